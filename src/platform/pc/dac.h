// The VGA DAC: 256 entries of three 6-bit intensities behind a write index,
// a read index and a data port, each index stepping on to the next entry
// after its third data access, as the hardware does.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace pc {

using Rgb6 = std::array<uint8_t, 3>;
using DacColours = std::array<Rgb6, 256>;

struct PortAccess {
  uint16_t port;
  uint8_t value;
  bool write;
  bool operator==(const PortAccess&) const = default;
};

class Dac {
 public:
  void WriteIndexForWrite(uint8_t index);
  void WriteIndexForRead(uint8_t index);
  void WriteData(uint8_t value);
  uint8_t ReadData();

  const DacColours& Colours() const { return colours_; }
  void Load(const DacColours& colours) { colours_ = colours; }

 private:
  DacColours colours_{};
  uint8_t write_index_ = 0;
  uint8_t write_component_ = 0;
  uint8_t read_index_ = 0;
  uint8_t read_component_ = 0;
};

}  // namespace pc
