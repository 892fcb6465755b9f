// The headless host's command line: the run, and the files to write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/ansi/ansi_options.h"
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
  std::vector<Shot> shots;  // .png, or .ans
  std::string text_shot;    // .txt, or .ans
  std::string text_png;
  // For the .ans files: the caller's screen, the SAUCE record's names.
  BbsScreenOptions screen;
  SauceOptions sauce;
};

inline constexpr const char* kHeadlessGroup = "Headless options";

// The files to write; the run's own options are AddRunOptions'.
void AddHeadlessOptions(CLI::App& app, HeadlessOptions& options);

}  // namespace hosts
