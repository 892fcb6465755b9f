// The one size of picture the intro shows, and the refusal of any other.
#pragma once

#include <string>

#include "hosts/content/embedding_conditions.h"

namespace hosts {

// "" for 320x200, else the reason naming both sizes.
inline std::string PictureSizeProblem(long width, long height) {
  if (width == kPictureWidth && height == kPictureHeight) return "";
  return std::to_string(width) + "x" + std::to_string(height) + " pixels; the picture must be 320x200";
}

}  // namespace hosts
