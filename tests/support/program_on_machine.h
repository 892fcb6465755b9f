// Runs a piece of test code as the program of a software PC, so that the
// platform calls it makes reach that machine.
#pragma once

#include <functional>
#include <utility>

#include "platform/pc/machine.h"
#include "platform/pc/program_runner.h"

namespace testing_support {

inline std::function<void()> program_body;

// The machine logs every DAC port access; tests clear the log right before
// the call they look at.
inline pc::MachineConfig LoggingConfig(uint8_t start_mode = 0x03) {
  pc::MachineConfig config;
  config.start_mode = start_mode;
  config.log_dac_ports = true;
  return config;
}

inline void RunAsProgram(pc::Machine& machine, std::function<void()> body) {
  program_body = std::move(body);
  pc::RunProgram(machine, [] { program_body(); });
  program_body = nullptr;
}

}  // namespace testing_support
