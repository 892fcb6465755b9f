/*
 * Hands control from the DOS start-up to the intro for good.
 */
#include "intro/intro_sequence.h"
#include "program_main.h"

extern "C" void ProgramMain() { intro::RunIntro(); }
