// The VGA's DAC and status ports, read and written with IN and OUT.
#pragma once

#include <stdint.h>

namespace platform {

inline void OutPort(uint16_t port, uint8_t value) { asm volatile("outb %b0, %w1" : : "a"(value), "d"(port)); }

inline uint8_t InPort(uint16_t port) {
  uint8_t value;
  asm volatile("inb %w1, %b0" : "=a"(value) : "d"(port));
  return value;
}

}  // namespace platform
