// Writes an indexed image as an 8-bit palette PNG.
#pragma once

#include <string>

#include "hosts/common/image.h"

namespace hosts {

// Returns an empty string on success, else a one-line reason.
std::string WriteIndexedPng(const std::string& path, const IndexedImage& image);

}  // namespace hosts
