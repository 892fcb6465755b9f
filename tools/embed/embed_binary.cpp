// Turns a binary file into a C++ header: a constexpr array and its length,
// so that data built into a program can also be worked on at compile time.
//
//   embed_binary INPUT HEADER NAMESPACE ARRAY LENGTH_CONSTANT
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: embed_binary INPUT HEADER NAMESPACE ARRAY LENGTH_CONSTANT\n";
    return 2;
  }
  const std::string input = argv[1], header = argv[2];
  const std::string ns = argv[3], array = argv[4], length = argv[5];

  std::ifstream in(input, std::ios::binary);
  if (!in) {
    std::cerr << "embed_binary: cannot read " << input << "\n";
    return 1;
  }
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
  if (bytes.empty() || bytes.size() > (16u << 20)) {
    std::cerr << "embed_binary: " << input << " must hold 1 byte to 16 MB\n";
    return 1;
  }

  std::ofstream h(header);
  h << "// Generated from " << input << " by embed_binary; do not edit.\n#pragma once\n\n#include <stdint.h>\n\n"
    << "namespace " << ns << " {\n\ninline constexpr uint32_t " << length << " = " << bytes.size() << ";\n"
    << "inline constexpr uint8_t " << array << "[" << length << "] = {";
  for (size_t i = 0; i < bytes.size(); ++i) h << (i % 16 == 0 ? "\n    " : " ") << unsigned(bytes[i]) << ",";
  h << "\n};\n\n}  // namespace " << ns << "\n";
  if (!h) {
    std::cerr << "embed_binary: cannot write " << header << "\n";
    return 1;
  }
  return 0;
}
