// The options that describe a run on the virtual clock, shared by the
// headless host and the recorder.
#pragma once

#include "hosts/run/cli_app.h"
#include "hosts/run/run_description.h"

namespace hosts {

inline constexpr const char* kRunGroup = "Run options";

void AddRunOptions(CLI::App& app, RunDescription& run);

}  // namespace hosts
