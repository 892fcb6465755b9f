// The console library's millisecond delay: a busy loop whose speed is
// measured once against the BIOS timer tick (about 55 ms).
#pragma once

#include <stdint.h>

namespace dos {

void CalibrateDelay();

}  // namespace dos
