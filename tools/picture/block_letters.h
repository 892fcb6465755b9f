#pragma once

#include "geometry.h"

namespace artwork {

// A heavy, chamfered capital drawn in units where the cap height is 100 and y grows downwards.
struct BlockLetter {
  double width;
  Shape shape;
};

// The letters of the board's name and of the "BBS" stamp.
const BlockLetter& LetterShape(char c);

}  // namespace artwork
