// The headless host's command line: the run, and the files to write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/run/cli_app.h"
#include "hosts/run/command_line.h"
#include "hosts/run/run_description.h"

namespace hosts {

struct Shot {
  uint32_t frame;
  std::string path;
};

struct HeadlessOptions {
  RunDescription run = DefaultRun();
  std::vector<Shot> shots;
  std::string text_shot;
  std::string text_png;
};

inline constexpr const char* kHeadlessGroup = "Headless options";

// The files to write; the run's own options are AddRunOptions'.
void AddHeadlessOptions(CLI::App& app, HeadlessOptions& options);

}  // namespace hosts
