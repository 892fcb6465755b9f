// Writes a set of two files, FOLDER/a and FOLDER/b, and holds it
// between its Prepare and its Commit for a minute, saying "prepared" on
// standard output meanwhile: the moment a console's Ctrl+C is sent in.
#include <windows.h>

#include <cstdio>
#include <string>

#include "hosts/os/files.h"
#include "hosts/run/output_file_set.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: file_set_writer FOLDER\n");
    return 2;
  }
  os::StandardStreamsAsBytes();
  const std::string folder = argv[1];
  hosts::OutputFileSet set({{folder + "/a", "new a"}, {folder + "/b", "new b"}});
  if (const std::string error = set.Prepare(); !error.empty()) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::printf("prepared\n");
  std::fflush(stdout);
  Sleep(60'000);
  return set.Commit().empty() ? 0 : 1;
}
