/*
 * Registers --pause-after, which stores a frame number of at least 1 in the caller's optional. The
 * callback keeps a reference to it, so it must outlive the parsing.
 */
#include "hosts/run/pause_option.h"

#include <CLI/CLI.hpp>

#include "hosts/run/option_checks.h"

namespace hosts {

void AddPauseOption(CLI::App& app, std::optional<uint32_t>& pause_after) {
  app.add_option_function<uint32_t>(
         "--pause-after", [&pause_after](const uint32_t& frame) { pause_after = frame; },
         "after frame N, draw the picture whole and hold it until a byte arrives on standard input (the door: "
         "from the caller), which is then typed as usual")
      ->option_text("N")
      ->check(WholeNumber(1, UINT32_MAX))
      ->take_last()
      ->group(kPauseGroup);
}

}  // namespace hosts
