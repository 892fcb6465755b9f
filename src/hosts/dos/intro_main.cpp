// INTRO.COM's body: the intro on the real machine, after the DOS start-up.
#include "intro/intro_sequence.h"
#include "platform/dos/program_main.h"

extern "C" void ProgramMain() { intro::RunIntro(); }
