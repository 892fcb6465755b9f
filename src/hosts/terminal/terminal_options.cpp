#include "hosts/terminal/terminal_options.h"

#include <charconv>

namespace hosts {

namespace {
bool ParseNumber(const std::string& text, uint32_t& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return !text.empty() && ec == std::errc() && ptr == end;
}
}  // namespace

TerminalParseOutcome ParseTerminalOptions(const std::vector<std::string>& args) {
  TerminalParseOutcome out;
  TerminalOptions& o = out.options;
  std::vector<std::string> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool takes_value = arg == "--graphics" || arg == "--colors" || arg == "--fps" || arg == "--pause-after";
    if (!takes_value) {
      rest.push_back(arg);
      if (arg == "--key-after" || arg == "--break-after" || arg == "--start-attribute") {
        if (i + 1 < args.size()) rest.push_back(args[++i]);
      }
      continue;
    }
    if (i + 1 >= args.size()) return {o, arg + " needs a value"};
    const std::string& v = args[++i];
    uint32_t n = 0;
    if (arg == "--graphics") {
      if (v == "blocks") {
        o.graphics = TerminalGraphics::kBlocks;
      } else if (v == "sixel") {
        o.graphics = TerminalGraphics::kSixel;
      } else {
        return {o, "--graphics: '" + v + "' is not blocks or sixel"};
      }
    } else if (arg == "--colors") {
      if (v == "16") {
        o.colours = ColourDepth::k16;
      } else if (v == "256") {
        o.colours = ColourDepth::k256;
      } else if (v == "truecolor") {
        o.colours = ColourDepth::kTrueColour;
      } else {
        return {o, "--colors: '" + v + "' is not 16, 256 or truecolor"};
      }
    } else if (arg == "--fps") {
      if (!ParseNumber(v, n) || n < 1 || n > 70) return {o, "--fps: '" + v + "' is not a number from 1 to 70"};
      o.pictures_per_second = int(n);
    } else {
      if (!ParseNumber(v, n) || n == 0) return {o, "--pause-after: '" + v + "' is not a frame number from 1"};
      o.pause_after = n;
    }
  }
  const ParseOutcome headless = ParseHeadlessOptions(rest);
  if (!headless.error.empty()) return {o, headless.error};
  if (!headless.options.shots.empty() || !headless.options.text_shot.empty() || !headless.options.text_png.empty())
    return {o, "--shot, --text-shot and --text-png are for --headless"};
  o.run = headless.options;
  return out;
}

}  // namespace hosts
