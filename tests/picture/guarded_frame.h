// A 64000-byte frame inside a larger block whose guard bytes on both sides
// show any write outside it. The guard after the frame reaches past offset
// 65535, so a 16-bit offset that wrapped would also show (in the frame's
// first bytes).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "picture/picture.h"

namespace testing_support {

class GuardedFrame {
 public:
  static constexpr size_t kGuard = 4096;
  static constexpr uint8_t kGuardByte = 0xA5;
  static constexpr uint8_t kUnwritten = 0x5A;

  GuardedFrame() : block_(kGuard + picture::kFramePixels + kGuard, kGuardByte) {
    std::fill(frame(), frame() + picture::kFramePixels, kUnwritten);
  }

  uint8_t* frame() { return block_.data() + kGuard; }
  const uint8_t* frame() const { return block_.data() + kGuard; }

  ::testing::AssertionResult GuardsIntact() const {
    for (size_t k = 0; k < block_.size(); ++k) {
      const bool guard = k < kGuard || k >= kGuard + picture::kFramePixels;
      if (guard && block_[k] != kGuardByte)
        return ::testing::AssertionFailure() << "written at frame offset " << long(k) - long(kGuard);
    }
    return ::testing::AssertionSuccess();
  }

 private:
  std::vector<uint8_t> block_;
};

}  // namespace testing_support
