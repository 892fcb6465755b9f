// Prints the console's state that the terminal host changes while it plays:
// the output code page, the output and input modes and whether the cursor
// shows, on one line.
#include <windows.h>

#include <cstdio>

int main() {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD output_mode = 0, input_mode = 0;
  GetConsoleMode(output, &output_mode);
  GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &input_mode);
  CONSOLE_CURSOR_INFO cursor{};
  GetConsoleCursorInfo(output, &cursor);
  std::printf("CONSOLE code page %u, output mode %lx, input mode %lx, cursor shown %d\n", GetConsoleOutputCP(),
              output_mode, input_mode, int(cursor.bVisible));
  return 0;
}
