/*
 * Builds the validators that command-line options attach to their values. Each pairs a yes-or-no
 * test with a phrase for a good value, and ValueCheck turns the pair into a CLI11 validator. The
 * numeric tests accept a text only if the parse consumes all of it, so trailing characters are
 * refused.
 */
#include "hosts/run/option_checks.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <charconv>

#include "hosts/run/output_file.h"

namespace hosts {

CLI::Validator ValueCheck(std::function<bool(const std::string&)> is_good, const std::string& what) {
  // CLI11 takes an empty string as success and any other as the error text.
  return CLI::Validator(
      [is_good = std::move(is_good), what](std::string& text) {
        return is_good(text) ? std::string() : "'" + text + "' is not " + what;
      },
      "");
}

// 4294967296 fails as out of range; `value` is set only on success.
bool ParseDecimal(const std::string& text, uint32_t& value) {
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
    return false;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

// `extension` must be in lower case, since only the path's end is lowered before comparing.
bool HasExtension(const std::string& path, const std::string& extension) {
  if (path.size() <= extension.size()) return false;
  std::string end = path.substr(path.size() - extension.size());
  std::transform(end.begin(), end.end(), end.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return end == extension;
}

CLI::Validator FrameNumber() {
  return ValueCheck(
      [](const std::string& text) {
        uint32_t n;
        return ParseDecimal(text, n);
      },
      "a frame number");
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
        // The sign test is needed for "-0", which would pass as not below 0. An exponent is
        // accepted, so "1e1" is 10, while "inf" fails the upper bound.
        return !text.empty() && text[0] != '-' && text[0] != '+' && ec == std::errc() && ptr == end && value >= 0 &&
               value <= longest;  // false for NaN
      },
      std::string("a number of seconds from 0 to ") + bound);
}

// No 0x prefix: in "0xFF" the parse stops at the x, short of the end.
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

CLI::Validator TextName() {
  return ValueCheck([](const std::string& path) { return path == kStandardOutputName || HasExtension(path, ".txt"); },
                    "a file name ending in .txt, or - for standard output");
}

}  // namespace hosts
