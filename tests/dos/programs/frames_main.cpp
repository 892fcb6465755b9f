// FRAMES.COM: the intro's own set-up and frame steps on the DOS back end,
// without the start-up fade, the key and the closing screen; the result
// goes to FRAMES.BIN (frames_dump.h).
#include "platform/platform.h"
#include "program_main.h"
#include "programs/dos_calls.h"
#include "programs/frames_sequence.h"

namespace {
using namespace testing_support;

constexpr char kDumpPath[] = "FRAMES.BIN";

DrawingState state;
}  // namespace

extern "C" void ProgramMain() {
  DrawFirstFrames();
  const uint16_t file = CreateFile(kDumpPath);
  WriteFarFile(file, platform::VideoMemory(), 0, 64000);
  RecordState(state);
  state.path_hash = HashOfPath();
  WriteFile(file, &state, sizeof(state));
  CloseFile(file);
  platform::SetVideoMode(platform::kTextMode);
  Exit(0);
}
