// Prints the digest of the display after every frame of a whole intro run
// (tests/support/frame_digest.h): the default run, or with KEY_AFTER the
// key pressed right after that frame (0: waiting from the start).
#include "support/frame_digest.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "hosts/run/run_description.h"

int main(int argc, char** argv) {
  hosts::RunDescription run = hosts::DefaultRun();
  if (argc > 2 || (argc == 2 && std::string(argv[1]).find_first_not_of("0123456789") != std::string::npos)) {
    std::fprintf(stderr, "usage: frame_digest [KEY_AFTER]\n");
    return 2;
  }
  if (argc == 2) run.key_after = uint32_t(std::strtoul(argv[1], nullptr, 10));
  for (const std::string& line : testing_support::FrameDigests(run)) std::printf("%s\n", line.c_str());
  return 0;
}
