// The door host: the intro played to a bulletin-board system's caller over
// the connection the board hands over.
#pragma once

#include <iosfwd>

#include "hosts/door/door_options.h"

namespace hosts {

// Plays the intro and returns its exit code; exit_status::kBadCommandLine (one line
// on `log`, nothing sent) for a drop file that cannot be used. A dropped
// connection ends the process with exit_status::kConnectionLost. One line on `log`
// says who is called, on what.
int RunDoor(const DoorOptions& options, std::ostream& log);

}  // namespace hosts
