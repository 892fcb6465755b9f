// Palettes for the palette tests, as the intro's 768-byte blocks and as the
// software DAC's colours.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "palette/dac.h"
#include "platform/pc/dac.h"

namespace testing_support {

// Every value drawn from 0 to 63, the DAC's whole range.
inline palette::Palette RandomPalette(uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> value(0, 63);
  palette::Palette p;
  for (uint8_t& byte : p.bytes) byte = uint8_t(value(random));
  return p;
}

inline palette::Palette UniformPalette(uint8_t value) {
  palette::Palette p;
  for (uint8_t& byte : p.bytes) byte = value;
  return p;
}

// All 256 entries through SetColor, from entry 0: what ReadPalette is
// checked against.
inline void WritePalette(const palette::Palette& p) {
  for (uint16_t i = 0; i <= 255; ++i)
    palette::SetColor(uint8_t(i), p.bytes[3 * i], p.bytes[3 * i + 1], p.bytes[3 * i + 2]);
}

inline pc::DacColours AsColours(const palette::Palette& p) {
  pc::DacColours colours;
  for (int i = 0; i < 256; ++i) colours[i] = {p.bytes[3 * i], p.bytes[3 * i + 1], p.bytes[3 * i + 2]};
  return colours;
}

inline ::testing::AssertionResult SamePalette(const palette::Palette& actual, const palette::Palette& expected) {
  for (int k = 0; k < 768; ++k) {
    if (actual.bytes[k] == expected.bytes[k]) continue;
    return ::testing::AssertionFailure() << "entry " << k / 3 << " channel " << k % 3 << ": " << int(actual.bytes[k])
                                         << ", expected " << int(expected.bytes[k]);
  }
  return ::testing::AssertionSuccess();
}

// The DAC's colours against a palette, for the same report.
inline ::testing::AssertionResult DacHolds(const pc::DacColours& dac, const palette::Palette& expected) {
  palette::Palette actual;
  for (int i = 0; i < 256; ++i)
    for (int c = 0; c < 3; ++c) actual.bytes[3 * i + c] = dac[i][c];
  return SamePalette(actual, expected);
}

}  // namespace testing_support
