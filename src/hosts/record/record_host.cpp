/*
 * Describes the record host to the intro command as one row of flag, option groups, texts and
 * callbacks. The callbacks meet in the RecordOptions that OptionsOf returns: AddRecordOptions ties
 * the command line to it, Prepare copies in the settings shared with other hosts, and Run hands it
 * to the recorder's module.
 */
#include "hosts/record/record_host.h"

#include <iostream>

#include "hosts/record/record_module_loader.h"
#include "hosts/record/record_options.h"

namespace hosts {

namespace {

void Prepare(const Invocation& invocation) {
  RecordOptions& options = OptionsOf<RecordOptions>();
  options.run = invocation.Run();
  options.video.fps = invocation.Fps();
  options.video.look = invocation.ChosenLook();
  options.screen = invocation.Screen();
  options.baud = invocation.Baud();
  options.sauce = invocation.Sauce();
  // A file given with the flag replaces the path; without one the path stays as the options left
  // it.
  if (!invocation.flag_value.empty()) options.path = invocation.flag_value;
}

std::optional<int> Run(const Invocation& invocation, std::string&) {
  // With --record=FILE, a word that is not an option is one file too many.
  if (!invocation.flag_value.empty())
    for (const GivenOption& option : invocation.given)
      if (option.group.starts_with(kRecordGroup) && !option.name.starts_with("-"))
        return BadCommandLine(UnexpectedArgument(option.name), std::cerr);
  // An empty flag means nobody asked for a recording, so the note says why there is no window and
  // where the file goes.
  if (invocation.flag.empty())
    std::cerr << "intro: no window (" << invocation.declined
              << "); recording the run to intro.mp4 in the current folder instead\n";
  return RunRecordingModule(OptionsOf<RecordOptions>(), *invocation.content, std::cout, std::cerr);
}

}  // namespace

const HostRow& RecordHost() {
  // Built on the first call, so it does not depend on the order in which other files' globals are
  // set up.
  static const HostRow row = {
      "record",
      {{"--record", "record the run as an animation file, FILE (default intro.mp4), whose extension picks the format",
        "[FILE]"}},
      kRecordGroup,
      {SharedGroup::kRun, SharedGroup::kRate, SharedGroup::kLook, SharedGroup::kBbsScreen, SharedGroup::kBaud,
       SharedGroup::kSauce},
      ByDefault::kInTurn,
      "the run is recorded to intro.mp4 in the current folder, with a one-line note on stderr saying so",
      [](CLI::App& app) { AddRecordOptions(app, OptionsOf<RecordOptions>()); },
      Prepare,
      Run};
  return row;
}

}  // namespace hosts
