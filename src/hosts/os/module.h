// Modules the program opens while it runs (the recorder's), and the file
// of the program itself, which they are looked for beside.
#pragma once

#include <filesystem>
#include <string>

namespace os {

// The running program's file; empty, with `error` set, where it cannot be
// found.
std::filesystem::path RunningProgram(std::string& error);

// Opens the module at `path` for the rest of the process; the libraries
// it links are looked for in its own folder first. nullptr, with `error`
// set in a few words, where it cannot be loaded.
void* OpenModule(const std::string& path, std::string& error);

// The address of the module's function `name`; nullptr where it has none.
void* FunctionIn(void* module, const char* name);

}  // namespace os
