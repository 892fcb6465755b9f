#include "platform/platform.h"

namespace platform {

// Round to nearest, 64-bit significand, every exception masked.
void FloatingPointStartUp() {
  const uint16_t control_word = 0x037F;
  asm volatile("fninit\n\tfldcw %0" : : "m"(control_word));
}

}  // namespace platform
