// The intro's drawing on the DOS back end (FRAMES.COM in DOSBox, whose FPU
// computes in double precision) against the very same steps on the software
// PC: picture, first frames, DAC, wave table and ball paths, byte for byte.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "dosbox_session.h"
#include "effects/frame_step.h"
#include "platform/pc/machine.h"
#include "platform/pc/program_runner.h"
#include "platform/platform.h"
#include "programs/frames_sequence.h"

namespace {

using testing_support::DrawingState;

constexpr int kFrameBytes = 64000;

struct Drawing {
  std::vector<uint8_t> video_memory;
  DrawingState state{};
};

// DrawOnSoftwarePc takes no arguments, so it finds its destination through this pointer, which
// must be set before RunProgram starts it.
Drawing* software_pc_result = nullptr;

void DrawOnSoftwarePc() {
  testing_support::DrawFirstFrames();
  for (int i = 0; i < kFrameBytes; ++i)
    software_pc_result->video_memory.push_back(platform::PeekByte(platform::VideoMemory(), uint16_t(i)));
  testing_support::RecordState(software_pc_result->state);
  software_pc_result->state.path_hash = testing_support::HashOfPath();
  // EndProgram does not return, so everything the tests compare has to be stored before this call.
  platform::EndProgram(0);
}

class FramesOnDos : public testing::Test {
 protected:
  // Both drawings are made once for the whole suite, and the tests only read them.
  static void SetUpTestSuite() {
    testing_support::DosboxSession dosbox;
    const bool ran = dosbox.Run("FRAMES.COM");
    const auto dump = dosbox.ReadFile("FRAMES.BIN");
    // The dump is 64000 bytes of graphics memory followed by a raw DrawingState. The exact size
    // check turns away a partial dump before the copies below, which rely on the struct having the
    // same layout in the DOS program and here.
    if (ran && dump && dump->size() == kFrameBytes + sizeof(DrawingState)) {
      dos_ = new Drawing;
      dos_->video_memory.assign(dump->begin(), dump->begin() + kFrameBytes);
      std::memcpy(&dos_->state, dump->data() + kFrameBytes, sizeof(DrawingState));
    } else {
      // The log is copied now because the session's directory goes away with the local dosbox
      // object.
      log_ = dosbox.Log();
    }
    pc_ = new Drawing;
    software_pc_result = pc_;
    pc::Machine machine;
    pc::RunProgram(machine, DrawOnSoftwarePc);
  }
  static void TearDownTestSuite() {
    delete dos_;
    delete pc_;
    dos_ = pc_ = nullptr;
  }
  // A failed assertion here keeps the test body from running, so the tests can dereference dos_
  // without checking it.
  void SetUp() override { ASSERT_NE(dos_, nullptr) << "no FRAMES.BIN from FRAMES.COM\n" << log_; }

  static inline Drawing* dos_ = nullptr;
  static inline Drawing* pc_ = nullptr;
  static inline std::string log_;
};

TEST_F(FramesOnDos, GraphicsMemoryMatchesTheSoftwarePc) {
  int differences = 0;
  for (int i = 0; i < kFrameBytes; ++i) {
    if (dos_->video_memory[i] == pc_->video_memory[i]) continue;
    // Only the first five mismatches are printed, but all are counted, so a wholly different
    // picture does not flood the output with 64000 failures.
    if (++differences <= 5)
      ADD_FAILURE() << "pixel (" << i % 320 << ", " << i / 320 << "): " << int(dos_->video_memory[i]) << " on DOS, "
                    << int(pc_->video_memory[i]) << " on the software PC";
  }
  EXPECT_EQ(differences, 0);
  int band_pixels = 0;
  // The band's end is inclusive, hence <=.
  for (int i = effects::kAnimationBandStart; i <= effects::kAnimationBandEnd; ++i)
    band_pixels += dos_->video_memory[i] != 0;
  EXPECT_GT(band_pixels, 0) << "no ball drawn: the comparison proves nothing";
}

TEST_F(FramesOnDos, DacAfterTheFirstFadeInStepsMatches) {
  EXPECT_EQ(0, std::memcmp(dos_->state.dac, pc_->state.dac, sizeof(dos_->state.dac)));
}

TEST_F(FramesOnDos, WaveTableMatches) {
  for (int row = 0; row < 8; ++row)
    for (int column = 0; column < 80; ++column)
      EXPECT_EQ(dos_->state.wave_offsets[row][column], pc_->state.wave_offsets[row][column])
          << "row " << row + 1 << ", column " << column + 1;
}

TEST_F(FramesOnDos, BallPositionsMatch) {
  for (int i = 0; i < 80; ++i) {
    // The messages count from 1, so a mismatch at i = 0 is reported as BallX[1].
    EXPECT_EQ(dos_->state.ball_x[i], pc_->state.ball_x[i]) << "BallX[" << i + 1 << "]";
    EXPECT_EQ(dos_->state.ball_y[i], pc_->state.ball_y[i]) << "BallY[" << i + 1 << "]";
  }
}

// Only hashes are compared here, so a failure shows that the paths differ but not at which step.
TEST_F(FramesOnDos, BallPathAcrossThePhaseWrapMatches) { EXPECT_EQ(dos_->state.path_hash, pc_->state.path_hash); }

}  // namespace
