#include "hosts/record/record_options.h"

#include <charconv>

namespace hosts {

namespace {
// Headless options that decide the run, with whether each takes a value.
struct ForwardedOption {
  const char* name;
  bool takes_value;
};
constexpr ForwardedOption kForwarded[] = {
    {"--key-after", true}, {"--break-after", true}, {"--start-attribute", true}, {"--no-heap", false}};

template <typename Number>
bool ParseNumber(const std::string& text, Number& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return !text.empty() && text[0] != '-' && text[0] != '+' && ec == std::errc() && ptr == end;
}

bool ParseRange(const std::string& text, RefreshRange& range) {
  const size_t dash = text.find('-');
  if (dash == std::string::npos) return false;
  return ParseNumber(text.substr(0, dash), range.first) && ParseNumber(text.substr(dash + 1), range.last) &&
         range.first >= 1 && range.last >= range.first;
}
}  // namespace

RecordParseOutcome ParseRecordOptions(const std::vector<std::string>& args) {
  RecordParseOutcome out;
  RecordOptions& o = out.options;
  std::vector<std::string> forwarded;
  bool have_path = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool has_value = i + 1 < args.size();
    const std::string value = has_value ? args[i + 1] : "";
    if (arg == "--hold") {
      if (!has_value) return {o, "--hold needs a number of seconds"};
      if (!ParseNumber(value, o.hold_seconds) || !(o.hold_seconds <= kLongestHoldSeconds))
        return {o, "--hold: '" + value + "' is not a number of seconds from 0 to 600"};
      ++i;
    } else if (arg == "--frames") {
      RefreshRange range{};
      if (!has_value) return {o, "--frames needs A-B"};
      if (!ParseRange(value, range)) return {o, "--frames: '" + value + "' is not A-B with 1 <= A <= B"};
      o.frames = range;
      ++i;
    } else if (arg == "--scale") {
      if (!has_value) return {o, "--scale needs a whole number"};
      if (!ParseNumber(value, o.scale) || o.scale < 1 || o.scale > kLargestScale)
        return {o, "--scale: '" + value + "' is not a whole number from 1 to 20"};
      ++i;
    } else if (arg.starts_with("-")) {
      const ForwardedOption* known = nullptr;
      for (const ForwardedOption& option : kForwarded)
        if (arg == option.name) known = &option;
      if (!known) return {o, "unknown option '" + arg + "'"};
      forwarded.push_back(arg);
      if (known->takes_value && has_value) forwarded.push_back(args[++i]);
    } else {
      if (have_path) return {o, "more than one file: '" + o.path + "' and '" + arg + "'"};
      o.path = arg;
      have_path = true;
    }
  }
  const ParseOutcome run = ParseHeadlessOptions(forwarded);
  if (!run.error.empty()) return {o, run.error};
  o.run = run.options;
  return out;
}

}  // namespace hosts
