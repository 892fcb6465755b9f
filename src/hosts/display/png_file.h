// Writes an indexed image as an 8-bit palette PNG, whole or not at all.
#pragma once

#include <string>

#include "hosts/display/image.h"

namespace hosts {

// Returns an empty string on success, else a one-line reason; libpng's own
// messages end up there, never on stderr.
std::string WriteIndexedPng(const std::string& path, const IndexedImage& image);

}  // namespace hosts
