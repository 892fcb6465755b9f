// The record host's row in the intro command's list of hosts.
#pragma once

#include "hosts/command/host_row.h"

namespace hosts {

const HostRow& RecordHost();

}  // namespace hosts
