/*
 * Binds the command-line options of a scheduled run to the fields of a RunDescription. The
 * callbacks and the flag write straight into the caller's object, so an option that is not given
 * leaves the value already there, and the object must outlive the parsing.
 */
#include "hosts/run/run_options.h"

#include <CLI/CLI.hpp>

#include "hosts/run/option_checks.h"

namespace hosts {

namespace {
// `into` gets a value only when the option is given, which tells frame 0 from no frame at all.
CLI::Option* AddFrameOption(CLI::App& app, const std::string& name, std::optional<uint32_t>& into,
                            const std::string& help) {
  return app
      .add_option_function<uint32_t>(
          name, [&into](const uint32_t& frame) { into = frame; }, help)
      ->option_text("N")
      ->check(FrameNumber())
      ->take_last()
      ->group(kRunGroup);
}
}  // namespace

void AddRunOptions(CLI::App& app, RunDescription& run) {
  AddFrameOption(app, "--key-after", run.key_after,
                 "a key becomes available right after frame N (frames count from 1; 0: a key is waiting from "
                 "the start). Default, headless and recording: 766, ten seconds of animation after the fade-in; in "
                 "the terminal none, the keys being typed");
  AddFrameOption(app, "--break-after", run.break_after,
                 "Ctrl-Break right after frame N (0: before the program starts)");
  // The check runs before the callback, which reads the text in base 16: "1F" becomes 0x1F.
  // Without it, stoul would throw on text with no digits.
  app.add_option_function<std::string>(
         "--start-attribute",
         [&run](const std::string& text) { run.start_attribute = uint8_t(std::stoul(text, nullptr, 16)); },
         "text attribute of the screen the intro starts from (hexadecimal, default 07)")
      ->option_text("HH")
      ->check(HexByte())
      ->take_last()
      ->group(kRunGroup);
  app.add_flag("--no-heap", run.no_heap, "the 64000-byte frame buffer cannot be allocated")->group(kRunGroup);
}

}  // namespace hosts
