// The door host in the Windows build, until its connection is there:
// refused in one line.
#include <ostream>

#include "hosts/door/door_run.h"
#include "platform/exit_status.h"

namespace hosts {

int RunDoor(const DoorOptions&, std::ostream& log) {
  log << "intro: the Windows build has no door host yet\n";
  return exit_status::kBadCommandLine;
}

}  // namespace hosts
