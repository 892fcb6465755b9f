// Ctrl-Break, taken over from DOS: the BIOS keyboard handler raises INT 1Bh,
// whose handler here only notes it. The console acts on it at a line end.
#pragma once

namespace dos {

void InstallBreakHandler();
// Puts the vector found at installation back; nothing if none was installed.
void RestoreBreakHandler();
bool BreakPending();
void ClearBreak();

}  // namespace dos
