/*
 * Describes the door as one host row: its flag, option groups and the functions that set it up and
 * run it. One DoorOptions object, reached through OptionsOf, carries the state between them. The
 * parser writes the door's own options straight into it, Prepare adds the shared ones, and Run
 * hands it to RunDoor, so Prepare has to come before Run.
 */
#include "hosts/door/door_host.h"

#include <iostream>

#include "hosts/door/door_options.h"
#include "hosts/door/door_run.h"

namespace hosts {

namespace {

void Prepare(const Invocation& invocation) {
  DoorOptions& options = OptionsOf<DoorOptions>();
  options.run = invocation.Run();
  options.pause_after = invocation.PauseAfter();
  const BbsScreenOptions& screen = invocation.Screen();
  options.columns = screen.columns;
  options.rows = screen.rows;
  options.ice_colours = screen.ice_colours;
  options.fit = screen.fit;
  options.baud = invocation.Baud();
  // With no value drop_file stays unset, and RunDoor then takes the caller from standard input and
  // output.
  if (!invocation.flag_value.empty()) options.drop_file = invocation.flag_value;
  // Keys come from the caller unless a schedule is asked for.
  if (!invocation.KeyScheduleGiven()) options.run.key_after.reset();
}

std::optional<int> Run(const Invocation&, std::string&) { return RunDoor(OptionsOf<DoorOptions>(), std::cerr); }

}  // namespace

const HostRow& DoorHost() {
  static const HostRow row = {
      "door",
      {{"--door",
        "to a bulletin-board system's caller, as a door: ANSI-BBS in code page 437 on standard input and output, "
        "or on the connection the DOOR32.SYS or DOOR.SYS DROPFILE names",
        "[DROPFILE]"}},
      kDoorGroup,
      {SharedGroup::kRun, SharedGroup::kPause, SharedGroup::kBbsScreen, SharedGroup::kBaud},
      ByDefault::kNo,
      nullptr,
      [](CLI::App& app) { AddDoorOptions(app, OptionsOf<DoorOptions>()); },
      Prepare,
      Run};
  return row;
}

}  // namespace hosts
