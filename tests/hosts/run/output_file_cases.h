// What the output files' tests write: a text, and an image busy enough that
// its PNG is several kilobytes, each through its writer.
#pragma once

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "hosts/display/png_file.h"
#include "hosts/run/output_file.h"

namespace output_file_cases {

namespace fs = std::filesystem;

inline std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::set<std::string> Listing(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Busy enough that its PNG is several kilobytes.
inline hosts::IndexedImage TestImage() {
  hosts::IndexedImage image;
  image.width = 320;
  image.height = 200;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) image.pixels.push_back(uint8_t((x * 7) ^ (y * 13) ^ (x * y)));
  for (int i = 0; i < 256; ++i) image.palette[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 3)};
  return image;
}

inline const std::string kText(5000, 't');

struct Writer {
  const char* name;
  std::string (*write)(const std::string& path);
};

inline const Writer kWriters[] = {
    {"text", [](const std::string& path) { return hosts::WriteWholeFile(path, kText); }},
    {"png", [](const std::string& path) { return hosts::WriteIndexedPng(path, TestImage()); }},
};

}  // namespace output_file_cases
