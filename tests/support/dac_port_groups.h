// The port accesses the DAC protocol makes for a whole palette, entry 0
// first, and a comparison that names the first access that differs.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "platform/pc/dac.h"

namespace testing_support {

inline constexpr uint16_t kReadIndexPort = 0x3C7;
inline constexpr uint16_t kWriteIndexPort = 0x3C8;
inline constexpr uint16_t kDataPort = 0x3C9;

// One index write to 3C8h and three data writes per entry.
inline void AppendWriteGroups(std::vector<pc::PortAccess>& log, const pc::DacColours& colours) {
  for (int i = 0; i < 256; ++i) {
    log.push_back({kWriteIndexPort, uint8_t(i), true});
    for (uint8_t value : colours[i]) log.push_back({kDataPort, value, true});
  }
}

// One index write to 3C7h and three data reads per entry.
inline void AppendReadGroups(std::vector<pc::PortAccess>& log, const pc::DacColours& colours) {
  for (int i = 0; i < 256; ++i) {
    log.push_back({kReadIndexPort, uint8_t(i), true});
    for (uint8_t value : colours[i]) log.push_back({kDataPort, value, false});
  }
}

inline ::testing::AssertionResult SamePortAccesses(const std::vector<pc::PortAccess>& actual,
                                                   const std::vector<pc::PortAccess>& expected) {
  for (size_t k = 0; k < actual.size() && k < expected.size(); ++k) {
    const pc::PortAccess& a = actual[k];
    const pc::PortAccess& e = expected[k];
    if (a == e) continue;
    return ::testing::AssertionFailure() << "access " << k << " (entry " << k / 4 << "): got "
                                         << (a.write ? "write " : "read ") << std::hex << a.port << " = " << std::dec
                                         << int(a.value) << ", expected " << (e.write ? "write " : "read ") << std::hex
                                         << e.port << " = " << std::dec << int(e.value);
  }
  if (actual.size() != expected.size())
    return ::testing::AssertionFailure() << actual.size() << " accesses, expected " << expected.size();
  return ::testing::AssertionSuccess();
}

}  // namespace testing_support
