/*
 * Finds the running program through /proc and loads modules with the dynamic linker.
 */
#include "hosts/os/module.h"

#include <dlfcn.h>

#include <system_error>

namespace os {

std::filesystem::path RunningProgram(std::string& error) {
  std::error_code failed;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
  if (failed) error = "/proc/self/exe: " + failed.message();
  return program;
}

// The module's libraries are found through its own run path.
void* OpenModule(const std::string& path, std::string& error) {
  // RTLD_NOW makes an unresolved function fail here, not at a later call; RTLD_LOCAL keeps the
  // module's symbols out of later lookups.
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) error = ::dlerror();
  return module;
}

void* FunctionIn(void* module, const char* name) { return ::dlsym(module, name); }

}  // namespace os
