#include "hosts/window/variable_refresh.h"

namespace hosts {

// Windows tells no program whether a display can vary its refresh: its
// driver (G-SYNC, FreeSync) decides that for a fullscreen window by itself.
VariableRefresh DetectVariableRefresh(SDL_Window*) {
  return {std::nullopt, "Windows does not tell whether the display can"};
}

// Nothing to ask: the driver's own settings decide.
void AskForVariableRefresh(SDL_Window*) {}

}  // namespace hosts
