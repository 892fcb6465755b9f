/*
 * Turns the page's URL fragment into a PageRun, one item between '&' signs at a time. The two
 * named choices go through their lookups; the frame numbers share one path that picks the field,
 * checks the range and stores the value. A rejected item leaves its field as it was, adds a line
 * to the error text if the caller gave one, and parsing goes on. When a name is repeated, the last
 * valid value wins.
 */
#include "hosts/web/url_fragment.h"

#include <charconv>

namespace hosts {

namespace {
std::optional<uint32_t> Number(std::string_view text) {
  uint32_t value = 0;
  const auto [end, result] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so comparing the end rejects "12x"; a
  // number too large for 32 bits comes back as an error.
  if (result != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}
}  // namespace

PageRun ParseFragment(std::string_view fragment, std::string* error) {
  PageRun options;
  if (!fragment.empty() && fragment.front() == '#') fragment.remove_prefix(1);
  while (!fragment.empty()) {
    const size_t end = fragment.find('&');
    const std::string_view item = fragment.substr(0, end);
    fragment = end == std::string_view::npos ? std::string_view() : fragment.substr(end + 1);
    if (item.empty()) continue;
    const size_t equals = item.find('=');
    const std::string_view name = item.substr(0, equals);
    const std::string_view text = equals == std::string_view::npos ? std::string_view() : item.substr(equals + 1);
    if (name == "present" || name == "look") {
      const std::optional<PresentMode> mode = PresentModeNamed(text);
      const std::optional<Look> look = LookNamed(text);
      if (name == "present" && mode) {
        options.present = *mode;
      } else if (name == "look" && look) {
        options.look = *look;
      } else if (error) {
        *error += "ignored in the URL fragment: " + std::string(item) + "\n";
      }
      continue;
    }
    const std::optional<uint32_t> value =
        equals == std::string_view::npos ? std::nullopt : Number(item.substr(equals + 1));
    std::optional<uint32_t>* slot = name == "key-after"     ? &options.run.key_after
                                    : name == "break-after" ? &options.run.break_after
                                    : name == "hold-at"     ? &options.hold_at
                                                            : nullptr;
    // A null `why` accepts the item; any string rejects it and ends the report. The order matters:
    // *value is read only once the first test has ruled out a missing number. key-after=0 passes,
    // hold-at=0 does not.
    const char* why = slot == nullptr || !value                 ? ""
                      : *value > kLastPageFrame                 ? " (frames up to 252000, an hour)"
                      : slot == &options.hold_at && *value == 0 ? " (frames count from 1)"
                                                                : nullptr;
    if (why) {
      if (error) *error += "ignored in the URL fragment: " + std::string(item) + why + "\n";
      continue;
    }
    *slot = value;
  }
  return options;
}

}  // namespace hosts
