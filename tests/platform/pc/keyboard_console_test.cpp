/*
 * Tests the keyboard buffer, the text console and the machine's starting state. The buffer tests
 * cover looking at keys, the limit on stored keys and Ctrl-Break. The console tests share a
 * fixture that runs ConsoleStartUp on a machine with a chosen screen attribute, then follow
 * attributes, cursor and scrolling through console calls. A Ctrl-Break links the two halves: the
 * keyboard records it and the console reports it at the next line end.
 */
#include <gtest/gtest.h>

#include "platform/pc/console.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/machine.h"

namespace {

TEST(KeyboardBufferTest, TestingNeverConsumesAKey) {
  pc::Machine machine;
  machine.Keyboard().Press(0x1E61);
  EXPECT_TRUE(machine.KeyAvailable());
  EXPECT_TRUE(machine.KeyAvailable());
  EXPECT_EQ(machine.Keyboard().Size(), 1u);
}

TEST(KeyboardBufferTest, HoldsFifteenKeysAndDropsTheRest) {
  pc::KeyboardBuffer buffer;
  // The first word pressed is 0, so a zero word takes up a place like any other key.
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(buffer.Press(uint16_t(i)));
  EXPECT_FALSE(buffer.Press(99));
  EXPECT_EQ(buffer.Size(), 15u);
}

TEST(KeyboardBufferTest, CtrlBreakLeavesAZeroWordAndAPendingBreak) {
  pc::KeyboardBuffer buffer;
  buffer.Press(0x1E61);
  // The key pressed before is discarded: one word remains, and it is the zero.
  buffer.CtrlBreak();
  EXPECT_TRUE(buffer.BreakPending());
  ASSERT_EQ(buffer.Size(), 1u);
  EXPECT_EQ(buffer.Front(), 0x0000);
}

class ConsoleTest : public ::testing::Test {
 protected:
  // Config is static because it is called while machine_ is still being built. The start attribute
  // must be on the screen before ConsoleStartUp reads it.
  ConsoleTest() : machine_(Config()) { pc::ConsoleStartUp(machine_); }
  static pc::MachineConfig Config() {
    pc::MachineConfig c;
    c.start_attribute = 0x9E;  // blinking yellow on blue
    return c;
  }
  pc::Machine machine_;
};

TEST_F(ConsoleTest, StartUpTakesTheAttributeUnderTheCursorWithoutBlink) {
  // Clearing the top bit, which is blink, turns 0x9E into 0x1E.
  EXPECT_EQ(machine_.ConsoleState().normal_attribute, 0x1E);
  EXPECT_EQ(machine_.ConsoleState().current_attribute, 0x1E);
  EXPECT_TRUE(machine_.ConsoleState().break_checking);
}

TEST_F(ConsoleTest, ColourOperationsTouchOnlyTheirBits) {
  // 0x0C keeps only its low three bits, 4, which replace the background in 0x1E and give 0x4E. The
  // text colour then replaces the low four bits, giving 0x41.
  pc::ConsoleTextBackground(machine_, 0x0C);  // only three bits count
  EXPECT_EQ(machine_.ConsoleState().current_attribute, 0x4E);
  pc::ConsoleTextColor(machine_, 1);
  EXPECT_EQ(machine_.ConsoleState().current_attribute, 0x41);
}

TEST_F(ConsoleTest, WritingWrapsAtTheWindowEdgeAndTheLastLineEndScrolls) {
  pc::ConsoleClearScreen(machine_);
  // 85 characters fill the 80 columns of row 0 and put five on row 1.
  std::string long_line(85, 'a');
  pc::ConsoleWrite(machine_, long_line.data(), long_line.size());
  EXPECT_EQ(machine_.Text().cursor_row, 1);
  EXPECT_EQ(machine_.Text().cursor_column, 5);
  // From row 1, 23 line ends reach row 24, the bottom. The 24th scrolls, which moves the five
  // characters from row 1 to row 0.
  for (int i = 0; i < 24; ++i) EXPECT_EQ(pc::ConsoleLineEnd(machine_), pc::LineEndResult::kContinue);
  EXPECT_EQ(machine_.Text().cursor_row, 24);
  EXPECT_EQ(machine_.Text().RowText(0), "aaaaa");  // the first row scrolled away
}

// What the run-time then writes is in tests/platform/run_time_test.cpp.
TEST_F(ConsoleTest, PendingBreakIsTakenAtTheLineEnd) {
  pc::ConsoleClearScreen(machine_);
  pc::ConsoleWrite(machine_, "one", 3);
  machine_.Keyboard().CtrlBreak();
  // The line end is still carried out, so the cursor moves to row 1. Reporting the break also
  // clears it, and the next line end continues as usual.
  EXPECT_EQ(pc::ConsoleLineEnd(machine_), pc::LineEndResult::kBreak);
  EXPECT_EQ(machine_.Text().cursor_row, 1);
  EXPECT_FALSE(machine_.Keyboard().BreakPending());
  EXPECT_EQ(pc::ConsoleLineEnd(machine_), pc::LineEndResult::kContinue);
}

TEST(MachineStartTest, StartsInTextModeWithAPromptAndTheCursorBelowIt) {
  pc::Machine machine;
  EXPECT_EQ(machine.Mode(), 0x03);
  EXPECT_EQ(machine.Text().RowText(0), "C:\\>INTRO");
  EXPECT_EQ(machine.Text().cursor_row, 1);
  EXPECT_EQ(machine.Text().cursor_column, 0);
}

TEST(MachineHeapTest, SuppliesTheOneBlockOnlyWhenConfiguredTo) {
  pc::Machine machine;
  EXPECT_NE(machine.AllocateFrame(), nullptr);
  // The default configuration supplies the block; with the flag off, the caller gets a null
  // pointer and has to check for it.
  pc::MachineConfig no_heap;
  no_heap.heap_can_supply_frame = false;
  pc::Machine starved(no_heap);
  EXPECT_EQ(starved.AllocateFrame(), nullptr);
}

}  // namespace
