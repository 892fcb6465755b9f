#include "hosts/headless/headless_options.h"

#include <charconv>

namespace hosts {

namespace {
bool ParseCount(const std::string& text, uint32_t& value) {
  if (text.empty() || text[0] == '+' || text[0] == '-') return false;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

bool ParseAttribute(const std::string& text, uint8_t& value) {
  unsigned parsed = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, parsed, 16);
  if (text.empty() || ec != std::errc() || ptr != end || parsed > 0xFF) return false;
  value = uint8_t(parsed);
  return true;
}
}  // namespace

ParseOutcome ParseHeadlessOptions(const std::vector<std::string>& args) {
  ParseOutcome out;
  HeadlessOptions& o = out.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    std::string v;
    if (arg == "--no-heap") {
      o.no_heap = true;
    } else if (arg == "--key-after" || arg == "--break-after") {
      uint32_t n = 0;
      if (!value(v)) return {o, arg + " needs a frame number"};
      if (!ParseCount(v, n)) return {o, arg + ": '" + v + "' is not a frame number"};
      (arg == "--key-after" ? o.key_after : o.break_after) = n;
    } else if (arg == "--shot") {
      if (!value(v)) return {o, "--shot needs K:FILE.png"};
      const size_t colon = v.find(':');
      uint32_t k = 0;
      if (colon == std::string::npos || !ParseCount(v.substr(0, colon), k) || k == 0 || colon + 1 == v.size())
        return {o, "--shot: '" + v + "' is not K:FILE.png with K a frame number from 1"};
      o.shots.push_back(Shot{k, v.substr(colon + 1)});
    } else if (arg == "--text-shot" || arg == "--text-png") {
      if (!value(v) || v.empty()) return {o, arg + " needs a file name"};
      (arg == "--text-shot" ? o.text_shot : o.text_png) = v;
    } else if (arg == "--start-attribute") {
      if (!value(v)) return {o, "--start-attribute needs a hexadecimal attribute such as 1E"};
      if (!ParseAttribute(v, o.start_attribute)) return {o, "--start-attribute: '" + v + "' is not a hex byte"};
    } else {
      return {o, "unknown option '" + arg + "'"};
    }
  }
  return out;
}

}  // namespace hosts
