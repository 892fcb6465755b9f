#include "hosts/door/nearest_ascii.h"

namespace hosts {

namespace {
// Codes 128-255, sixteen to a line: accented letters, then the symbols of
// A0h-AFh, the box drawing and blocks of B0h-DFh, Greek and mathematics.
constexpr char kHighHalf[129] =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--?\?!<>"
    "###|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#####"
    "aBGpSsutFOOd8fen"
    "=+><()/~o..vn2# ";
}  // namespace

char NearestAscii(uint8_t code) {
  if (code >= 0x20 && code < 0x7F) return char(code);
  if (code >= 0x80) return kHighHalf[code - 0x80];
  return code == 0 ? ' ' : '?';
}

}  // namespace hosts
