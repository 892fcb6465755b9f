// The headless host's command line: the run, and the files to write.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "hosts/common/run_description.h"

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

struct ParseOutcome {
  HeadlessOptions options;
  std::string error;  // one line, naming the bad option; empty when fine
};

// The host's options alone, the host flag excluded.
ParseOutcome ParseHeadlessOptions(const std::vector<std::string>& args);

}  // namespace hosts
