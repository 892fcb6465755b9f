// Runs test code as the program of a fresh software PC, after the set-up the
// intro does before its first frame: mode 13h, balls and path parameters,
// a zeroed back buffer and the scroller.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "platform/pc/machine.h"

namespace testing_support {

class EffectsTest : public ::testing::Test {
 protected:
  void RunAfterSetUp(std::function<void()> body);

  uint8_t* BackBuffer() { return back_buffer_; }
  pc::FrameBytes& Video() { return machine_.VideoMemory(); }

 private:
  pc::Machine machine_;
  uint8_t* back_buffer_ = nullptr;
};

}  // namespace testing_support
