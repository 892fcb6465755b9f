#include "hosts/run/option_checks.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace hosts {

CLI::Validator ValueCheck(std::function<bool(const std::string&)> is_good, const std::string& what) {
  return CLI::Validator(
      [is_good = std::move(is_good), what](std::string& text) {
        return is_good(text) ? std::string() : "'" + text + "' is not " + what;
      },
      "");
}

bool ParseDecimal(const std::string& text, uint32_t& value) {
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
    return false;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

bool IsPngName(const std::string& path) {
  if (path.size() <= 4) return false;
  std::string extension = path.substr(path.size() - 4);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return extension == ".png";
}

CLI::Validator FrameNumber() {
  return ValueCheck([](const std::string& text) { uint32_t n; return ParseDecimal(text, n); }, "a frame number");
}

CLI::Validator WholeNumber(uint32_t first, uint32_t last) {
  return ValueCheck(
      [=](const std::string& text) {
        uint32_t n = 0;
        return ParseDecimal(text, n) && n >= first && n <= last;
      },
      "a whole number from " + std::to_string(first) + " to " + std::to_string(last));
}

CLI::Validator Seconds(double longest) {
  char bound[32];
  std::snprintf(bound, sizeof bound, "%g", longest);
  return ValueCheck(
      [=](const std::string& text) {
        double value = 0;
        const char* end = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data(), end, value);
        return !text.empty() && text[0] != '-' && text[0] != '+' && ec == std::errc() && ptr == end &&
               value >= 0 && value <= longest;  // false for NaN
      },
      std::string("a number of seconds from 0 to ") + bound);
}

CLI::Validator HexByte() {
  return ValueCheck(
      [](const std::string& text) {
        unsigned value = 0;
        const char* end = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data(), end, value, 16);
        return !text.empty() && ec == std::errc() && ptr == end && value <= 0xFF;
      },
      "a hex byte");
}

CLI::Validator PngName() { return ValueCheck(IsPngName, "a file name ending in .png"); }

CLI::Validator NonEmpty(const std::string& what) {
  return ValueCheck([](const std::string& text) { return !text.empty(); }, what);
}

}  // namespace hosts
