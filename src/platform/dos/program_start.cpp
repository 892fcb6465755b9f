// The C++ side of the start-up: dynamic initialisers, then the program.
#include "program_main.h"

using Initializer = void (*)();

// Laid out by com.ld.
extern "C" Initializer __init_array_start[];
extern "C" Initializer __init_array_end[];

extern "C" [[noreturn]] void StartProgram() {
  for (Initializer* init = __init_array_start; init != __init_array_end; ++init) (*init)();
  ProgramMain();
}
