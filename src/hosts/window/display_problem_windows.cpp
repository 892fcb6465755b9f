#include "hosts/window/display_problem.h"

namespace hosts {

// No variable names the desktop on Windows: SDL's own words are the best.
std::string DisplayProblem(const std::string& sdl_error) { return sdl_error; }

}  // namespace hosts
