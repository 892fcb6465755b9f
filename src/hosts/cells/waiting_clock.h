// The machine's clock for a real-time host whose waits take in keys: real
// time, each wait handed to the host until its deadline; or, for a run
// with a scheduled key or Ctrl-Break, the virtual clock.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "platform/pc/clock.h"

namespace hosts {

using WaitUntilDeadline = std::function<void(std::chrono::steady_clock::time_point)>;

std::unique_ptr<pc::Clock> HostClock(bool virtual_clock, WaitUntilDeadline wait);

}  // namespace hosts
