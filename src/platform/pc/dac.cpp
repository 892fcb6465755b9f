#include "platform/pc/dac.h"

namespace pc {

void Dac::WriteIndexForWrite(uint8_t index) {
  write_index_ = index;
  write_component_ = 0;
}

void Dac::WriteIndexForRead(uint8_t index) {
  read_index_ = index;
  read_component_ = 0;
}

// The DAC keeps six bits per channel; the top two of a written byte are lost.
void Dac::WriteData(uint8_t value) {
  colours_[write_index_][write_component_] = value & 0x3F;
  if (++write_component_ == 3) {
    write_component_ = 0;
    ++write_index_;
  }
}

uint8_t Dac::ReadData() {
  const uint8_t value = colours_[read_index_][read_component_];
  if (++read_component_ == 3) {
    read_component_ = 0;
    ++read_index_;
  }
  return value;
}

}  // namespace pc
