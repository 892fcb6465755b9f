// TESTRUN.COM: starts INTRO.COM under conditions a batch file cannot set up
// and writes what the run left behind into REPORT.BIN (run_report.h). The
// intro's standard output goes to STDOUT.TXT. The exit code comes from
// INT 21h AH = 4Dh, not from ERRORLEVEL.
//
// Options, letters in the command tail:
//   k  a key waits in the BIOS buffer from the start
//   m  64000 bytes stay free, for the intro and its heap: too little
//   s  only the intro's file and its environment fit into free memory
//   b  a Ctrl-Break during the intro's start-up fade
//   n  the same Ctrl-Break, where the BIOS leaves no word in the buffer
//   a  blinking yellow on blue under the cursor at the start
//   g  started from graphics mode 13h
#include "frame_access.h"
#include "interrupt_call.h"
#include "interrupt_vectors.h"
#include "program_main.h"
#include "programs/dos_calls.h"
#include "programs/machine_report.h"
#include "programs/run_report.h"
#include "programs/start_conditions.h"

namespace {
using namespace testing_support;

constexpr char kIntroPath[] = "INTRO.COM";
constexpr char kOutputPath[] = "STDOUT.TXT";
constexpr char kReportPath[] = "REPORT.BIN";
constexpr uint8_t kBreakVector = 0x1B;
constexpr uint16_t kFrameParagraphs = 64000 / 16;
// The intro's environment, a copy of the runner's, and DOS's block headers.
constexpr uint16_t kEnvironmentParagraphs = 0x40;

struct Options {
  bool key = false, memory = false, small_memory = false, ctrl_break = false, no_break_word = false, mark = false,
       graphics = false;
};

Options ReadOptions() {
  Options options;
  const uint16_t psp = dos::DataSegment();
  const uint8_t length = platform::PeekByte(psp, 0x80);
  for (uint16_t i = 0; i < length; ++i) {
    switch (platform::PeekByte(psp, uint16_t(0x81 + i))) {
      case 'k': options.key = true; break;
      case 'm': options.memory = true; break;
      case 's': options.small_memory = true; break;
      case 'b': options.ctrl_break = true; break;
      case 'n': options.ctrl_break = options.no_break_word = true; break;
      case 'a': options.mark = true; break;
      case 'g': options.graphics = true; break;
    }
  }
  return options;
}

// The PSP and the file's bytes, rounded up to whole paragraphs.
uint16_t ImageParagraphs(const char* path) { return uint16_t((0x100 + FileSize(path) + 15) / 16); }

uint16_t HeldMemory(const Options& options) {
  if (options.memory) return HoldBackMemory(kFrameParagraphs);
  if (options.small_memory) return HoldBackMemory(uint16_t(ImageParagraphs(kIntroPath) + kEnvironmentParagraphs));
  return 0;
}

uint32_t AsDword(dos::FarPointer pointer) { return uint32_t(pointer.segment) << 16 | pointer.offset; }
}  // namespace

extern "C" void ProgramMain() {
  const Options options = ReadOptions();
  RunReport report = {};

  const uint16_t output = CreateFile(kOutputPath);
  const uint16_t saved_output = RedirectStandardOutput(output);
  CloseFile(output);

  if (options.mark) MarkCellUnderCursor();
  if (options.graphics) EnterGraphicsMode();
  if (options.key) PutKeyInBuffer();
  const uint16_t held = HeldMemory(options);
  if (options.ctrl_break) ArmCtrlBreak(!options.no_break_word);
  report.break_vector_before = AsDword(dos::GetInterruptVector(kBreakVector));

  const uint32_t start = TimerTicks();
  report.exec_error = ExecProgram(kIntroPath);
  report.elapsed_ticks = TimerTicks() - start;
  const uint16_t return_code = ChildReturnCode();
  report.exit_code = uint8_t(return_code);
  report.termination_type = uint8_t(return_code >> 8);

  report.break_vector_after = AsDword(dos::GetInterruptVector(kBreakVector));
  if (options.ctrl_break) DisarmCtrlBreak();
  if (held != 0) ReleaseMemory(held);
  RestoreStandardOutput(saved_output);
  ReadMachine(report);

  const uint16_t file = CreateFile(kReportPath);
  WriteFile(file, &report, sizeof(report));
  CloseFile(file);
  Exit(0);
}
