/*
 * Turns a Windows error code into one line of text with its number behind it.
 */
#include "hosts/door/windows/system_message.h"

#include <windows.h>

namespace hosts {

std::string SystemMessage(unsigned long code) {
  char text[512] = {};
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                      text, sizeof text, nullptr);
  std::string message(text, length);
  // Line breaks become blanks first, so the loop below can strip the one that ends a system
  // message.
  for (char& c : message)
    if (c == '\r' || c == '\n') c = ' ';
  while (!message.empty() && message.back() == ' ') message.pop_back();
  return (message.empty() ? std::string("error") : message) + " (" + std::to_string(code) + ")";
}

}  // namespace hosts
