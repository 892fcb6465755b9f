// The run-time's error exits as the program meets them, on the software PC.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "support/program_on_machine.h"

namespace {

using testing_support::RunAsProgram;

// The code after ConsoleLineEnd runs only if the call returns, so the flag staying false shows
// that the program ended inside it.
TEST(RunTimeTest, PendingBreakAtALineEndWritesCaretCAndEndsWith255) {
  pc::Machine machine;
  bool returned = false;
  RunAsProgram(machine, [&] {
    platform::ConsoleStartUp();
    platform::ConsoleClearScreen();
    platform::ConsoleWrite("one", 3);
    // The break is merely pending here: nothing acts on it until the line end below, so "one"
    // stays whole on its row.
    machine.Keyboard().CtrlBreak();
    platform::ConsoleLineEnd();
    returned = true;
  });
  EXPECT_FALSE(returned);
  EXPECT_EQ(machine.ExitCode(), 255);
  EXPECT_EQ(machine.Text().RowText(0), "one");
  EXPECT_EQ(machine.Text().RowText(1), "^C");
  EXPECT_EQ(machine.Text().cursor_row, 2);
  EXPECT_EQ(machine.Text().cursor_column, 0);
  EXPECT_FALSE(machine.Keyboard().BreakPending());
  // The ^C goes to the text screen alone, unlike the heap overflow message below, which is
  // expected on standard output.
  EXPECT_EQ(machine.StandardOutput(), "");
}

TEST(RunTimeTest, LineEndWithoutABreakReturns) {
  pc::Machine machine;
  bool returned = false;
  RunAsProgram(machine, [&] {
    platform::ConsoleStartUp();
    platform::ConsoleClearScreen();
    platform::ConsoleLineEnd();
    // Set before EndProgram, so that the flag vouches for the line end alone.
    returned = true;
    platform::EndProgram(0);
  });
  EXPECT_TRUE(returned);
  EXPECT_EQ(machine.Text().cursor_row, 1);
}

TEST(RunTimeTest, FrameTheHeapCannotSupplyIsAHeapOverflow) {
  pc::MachineConfig no_heap;
  no_heap.heap_can_supply_frame = false;
  pc::Machine machine(no_heap);
  bool returned = false;
  RunAsProgram(machine, [&] {
    // The machine's heap refuses the frame, and the error exit must leave from within this call.
    platform::AllocateFrame();
    returned = true;
  });
  EXPECT_FALSE(returned);
  EXPECT_EQ(machine.ExitCode(), 203);
  EXPECT_EQ(machine.StandardOutput(), "Runtime error 203: heap overflow\r\n");
}

}  // namespace
