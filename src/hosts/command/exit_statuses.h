// The help's paragraph on exit statuses: every status in
// platform/exit_status.h, each with its one meaning.
#pragma once

#include <string>

namespace hosts {

std::string ExitStatusNote();

}  // namespace hosts
