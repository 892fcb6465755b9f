// The SAUCE 00 record every ANSI viewer and board reads at a file's end:
// an EOF byte (1Ah), then 128 bytes naming the title, author, group and
// date, the screen's size, whether blinking backgrounds are bright (iCE
// colour) and the font, so that the file is shown as it was made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace hosts {

inline constexpr size_t kSauceLength = 128;
inline constexpr size_t kSauceTitleLength = 35;
inline constexpr size_t kSauceAuthorLength = 20;
inline constexpr size_t kSauceGroupLength = 20;

struct SauceRecord {
  // In code page 437, at most the lengths above; shorter ones are padded
  // with spaces.
  std::string title, author, group;
  std::string date;  // CCYYMMDD
  uint16_t columns = 80, rows = 25;
  bool ice_colours = false;
};

// Appends the EOF byte and the record to `file`, whose length so far is
// the size the record states: data type character, file type ANSi, the
// VGA's 9-pixel letter spacing and 4:3 (legacy) aspect, font "IBM VGA".
void AppendSauce(std::string& file, const SauceRecord& record);

// A user's UTF-8 `text` as a field of at most `longest` characters of code
// page 437 (none of its control codes), in `cp437`; false with `error`, in
// words for "--title: ", when it is not one.
bool SauceText(const std::string& text, size_t longest, std::string& cp437, std::string& error);

// The date of the moment, CCYYMMDD in UTC, or of SOURCE_DATE_EPOCH where
// that is set (reproducible files).
std::string SauceDate();

}  // namespace hosts
