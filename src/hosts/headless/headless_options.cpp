/*
 * Registers the headless host's own options with CLI11, which checks each value's form before
 * storing it. The text options are written straight into the HeadlessOptions given, while --shot
 * goes through SplitShot and adds an entry for each value. The options are held by reference, so
 * the object must outlive the parsing.
 */
#include "hosts/headless/headless_options.h"

#include <CLI/CLI.hpp>

#include "hosts/ansi/ansi_recording.h"
#include "hosts/run/option_checks.h"
#include "hosts/run/output_file.h"

namespace hosts {

namespace {
// K:FILE.png or K:FILE.ans with K from 1; only the first colon separates.
bool SplitShot(const std::string& text, Shot& shot) {
  // With 5:C:\a.png the frame is 5 and the path C:\a.png, its own colon kept.
  const size_t colon = text.find(':');
  // On false `shot` may be left half filled and is not to be used.
  if (colon == std::string::npos || !ParseDecimal(text.substr(0, colon), shot.frame) || shot.frame == 0) return false;
  shot.path = text.substr(colon + 1);
  return IsPngName(shot.path) || IsAnsiName(shot.path);
}
}  // namespace

void AddHeadlessOptions(CLI::App& app, HeadlessOptions& options) {
  app.add_option_function<std::vector<std::string>>(
         "--shot",
         [&options](const std::vector<std::string>& values) {
           // The result can be dropped here: the check below runs SplitShot on each value first,
           // and a bad one stops the parsing before this is called.
           for (const std::string& value : values) SplitShot(value, options.shots.emplace_back());
         },
         "after frame K, write the display as a 320x200 indexed PNG with the DAC as its palette, or as FILE.ans "
         "the door caller's screen of it (ANSI-BBS, with a SAUCE record); repeatable")
      ->option_text("K:FILE.png")
      ->expected(1)
      ->take_all()
      ->check(ValueCheck(
          [](const std::string& text) {
            Shot shot;
            return SplitShot(text, shot);
          },
          "K:FILE.png or K:FILE.ans with K a frame number from 1"))
      ->group(kHeadlessGroup);
  // Given twice, the last one counts, as with --text-png; --shot keeps them all.
  app.add_option("--text-shot", options.text_shot,
                 "at the end, write the text screen as 25 lines of text (- to standard output), or as FILE.ans the "
                 "door's closing screen (ANSI-BBS, with a SAUCE record)")
      ->option_text("FILE.txt")
      ->check(ValueCheck(
          [](const std::string& path) {
            return path == kStandardOutputName || HasExtension(path, ".txt") || IsAnsiName(path);
          },
          "a file name ending in .txt or .ans, or - for standard output"))
      ->take_last()
      ->group(kHeadlessGroup);
  app.add_option("--text-png", options.text_png, "at the end, write the text screen as a 720x400 PNG")
      ->option_text("FILE.png")
      ->check(PngName())
      ->take_last()
      ->group(kHeadlessGroup);
}

}  // namespace hosts
