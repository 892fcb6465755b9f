// Runs a piece of test code as the program of a software PC, so that the
// platform calls it makes reach that machine.
#pragma once

#include <functional>

#include "platform/pc/machine.h"
#include "platform/pc/program_runner.h"

namespace testing_support {

// The machine logs every DAC port access; tests clear the log right before
// the call they look at.
inline pc::MachineConfig LoggingConfig(uint8_t start_mode = 0x03) {
  pc::MachineConfig config;
  config.start_mode = start_mode;
  config.log_dac_ports = true;
  return config;
}

inline void RunAsProgram(pc::Machine& machine, const std::function<void()>& body) { pc::RunProgram(machine, body); }

}  // namespace testing_support
