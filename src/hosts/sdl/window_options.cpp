/*
 * Walks the arguments once, filling the options over their defaults; the first bad one sets the
 * error and ends the parse, with the options read so far still in the outcome.
 */
#include "hosts/sdl/window_options.h"

namespace hosts {

WindowParseOutcome ParseWindowOptions(const std::vector<std::string>& args) {
  WindowParseOutcome out;
  WindowOptions& o = out.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--integer-scale") {
      o.integer_scale = true;
    } else if (arg == "--exit-at-end") {
      o.exit_at_end = true;
    } else if (arg == "--stats") {
      o.stats = true;
    } else if (arg == "--scaling") {
      // The ++i consumes the value, so the loop does not read it as an option; a trailing
      // --scaling gets "" and ends in the error below.
      const std::string value = i + 1 < args.size() ? args[++i] : "";
      if (value == "gpu") {
        o.scaling = Scaling::kGpu;
      } else if (value == "cpu") {
        o.scaling = Scaling::kCpu;
      } else {
        out.error = "--scaling needs gpu or cpu";
        return out;
      }
    } else {
      out.error = "the window host does not take '" + arg + "'";
      return out;
    }
  }
  return out;
}

}  // namespace hosts
