// Why no window could be had, in the user's terms: which variable is
// missing, or which server could not be reached.
#pragma once

#include <string>

namespace hosts {

// The reason to report once SDL has found no display; `sdl_error` is SDL's
// own, used when nothing more precise is known.
std::string DisplayProblem(const std::string& sdl_error);

}  // namespace hosts
