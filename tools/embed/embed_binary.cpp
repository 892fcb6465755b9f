// Turns a binary file into a C++ array and a length constant, so that the
// intro carries its data built in on every target.
//
//   embed_binary INPUT HEADER SOURCE NAMESPACE ARRAY LENGTH_CONSTANT
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 7) {
    std::cerr << "usage: embed_binary INPUT HEADER SOURCE NAMESPACE ARRAY LENGTH_CONSTANT\n";
    return 2;
  }
  const std::string input = argv[1], header = argv[2], source = argv[3];
  const std::string ns = argv[4], array = argv[5], length = argv[6];

  std::ifstream in(input, std::ios::binary);
  if (!in) {
    std::cerr << "embed_binary: cannot read " << input << "\n";
    return 1;
  }
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
  if (bytes.empty() || bytes.size() > 65535) {
    std::cerr << "embed_binary: " << input << " must hold 1 to 65535 bytes\n";
    return 1;
  }

  std::ofstream h(header);
  h << "// Generated from " << input << " by embed_binary; do not edit.\n#pragma once\n\n#include <stdint.h>\n\n"
    << "namespace " << ns << " {\n\ninline constexpr uint16_t " << length << " = " << bytes.size() << ";\n"
    << "extern const uint8_t " << array << "[" << length << "];\n\n}  // namespace " << ns << "\n";

  std::ofstream s(source);
  s << "// Generated from " << input << " by embed_binary; do not edit.\n#include \"" << header << "\"\n\n"
    << "namespace " << ns << " {\n\nconst uint8_t " << array << "[" << length << "] = {";
  for (size_t i = 0; i < bytes.size(); ++i) s << (i % 16 == 0 ? "\n    " : " ") << unsigned(bytes[i]) << ",";
  s << "\n};\n\n}  // namespace " << ns << "\n";

  if (!h || !s) {
    std::cerr << "embed_binary: cannot write " << header << " or " << source << "\n";
    return 1;
  }
  return 0;
}
