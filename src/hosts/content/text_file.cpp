/*
 * Reads a whole file of at most kLargestTextFile bytes through ReadInputFile, turning each refusal
 * into one line that opens with the printable path.
 */
#include "hosts/content/text_file.h"

#include "hosts/content/input_file.h"
#include "hosts/run/printable_text.h"

namespace hosts {

bool ReadTextFile(const std::string& path, std::string& text, std::string& error) {
  std::string reason;
  std::size_t size = 0;
  switch (ReadInputFile(path, kLargestTextFile, text, reason, size)) {
    case InputRead::kRead: return true;
    case InputRead::kRefused: error = PrintablePath(path) + ": cannot read it: " + reason; return false;
    case InputRead::kTooLarge:
      error = PrintablePath(path) + ": " + std::to_string(size) + " bytes, more than a message or credits can hold";
      return false;
  }
  // Reached only by a value outside the three cases.
  return false;
}

}  // namespace hosts
