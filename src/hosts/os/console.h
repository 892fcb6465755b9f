// The console the user sits at, whatever standard output goes to.
#pragma once

#include <string>

namespace os {

// Writes `text` to the controlling terminal (POSIX) or the console window
// (Windows); nothing where there is none.
void WriteToConsole(const std::string& text);

}  // namespace os
