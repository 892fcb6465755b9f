// Options two hosts share, each declared once in a group of its own: how
// many pictures a second (the terminal's, a recording's) and the look (the
// window's, a recording's).
#pragma once

#include "hosts/display/crt_look.h"
#include "hosts/run/cli_app.h"

namespace hosts {

inline constexpr const char* kRateGroup = "Rate option";
inline constexpr const char* kLookGroup = "Look option";

// --fps N, 1 to 70; `fps` is left alone when it is not given. Each host
// checks what it takes of that range.
void AddFpsOption(CLI::App& app, int& fps);

// --look sharp|crt|crt-grille.
void AddLookOption(CLI::App& app, Look& look);

}  // namespace hosts
