// Prints the console's state that the terminal host changes while it plays:
// the output code page, the output and input modes and whether the cursor
// shows, on one line.
#include <windows.h>

#include <cstdio>

int main() {
  DWORD output_mode = 0, input_mode = 0;
  GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &output_mode);
  GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &input_mode);
  std::printf("CONSOLE code page %u, output mode %lx, input mode %lx\n", GetConsoleOutputCP(), output_mode, input_mode);
  return 0;
}
