// The run-time's error reports and exits, the same over every back end.
#include "platform/back_end.h"
#include "platform/exit_status.h"
#include "platform/platform.h"

namespace platform {

namespace {
constexpr char kHeapOverflowText[] = "Runtime error 203: heap overflow\r\n";
}  // namespace

void HeapOverflowError() {
  WriteStandardOutput(kHeapOverflowText, sizeof(kHeapOverflowText) - 1);
  EndProgram(exit_status::kHeapOverflow);
}

void BreakExit() {
  ConsoleWrite("^C", 2);
  back_end::ConsoleNewLine();
  EndProgram(exit_status::kBreak);
}

Frame AllocateFrame() {
  Frame frame;
  if (!back_end::AllocateFrame(frame)) HeapOverflowError();
  return frame;
}

void ConsoleLineEnd() {
  if (back_end::ConsoleNewLine()) BreakExit();
}

}  // namespace platform
