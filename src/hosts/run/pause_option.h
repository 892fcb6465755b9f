// The option of the real-time hosts that holds a frame for a screenshot or
// a test.
#pragma once

#include <cstdint>
#include <optional>

#include "hosts/run/cli_app.h"

namespace hosts {

inline constexpr const char* kPauseGroup = "Real-time options";

// --pause-after N: after frame N the picture is drawn whole and held until a
// byte arrives from the keyboard's side, which is then typed as usual.
void AddPauseOption(CLI::App& app, std::optional<uint32_t>& pause_after);

}  // namespace hosts
