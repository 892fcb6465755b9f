// What the intro relies on in the picture it embeds: its size, the black rows
// the animation runs in, and the palette entries the balls and the scroller's
// dots take their colours from.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace hosts {

inline constexpr int kPictureWidth = 320;
inline constexpr int kPictureHeight = 200;
inline constexpr int kPicturePixels = kPictureWidth * kPictureHeight;
// Rows 62-181 hold the animation band and the black frame around it.
inline constexpr int kBlackFirstRow = 62;
inline constexpr int kBlackLastRow = 181;

inline constexpr std::size_t kPcxHeaderBytes = 128;
inline constexpr std::size_t kPcxPaletteBytes = 768;
inline constexpr std::uint8_t kPcxPaletteMarker = 12;

using Rgb6 = std::array<std::uint8_t, 3>;  // a DAC colour, 0-63 each

struct ReservedEntry {
  int entry;
  Rgb6 colour;
  const char* user;  // what needs it, for messages
};

// Entry 0 is the band's background; the others are the ball sprite's and the
// scroller dots' colours, which are drawn with these indices whatever the
// picture is.
inline constexpr std::array<ReservedEntry, 27> kReservedEntries{{
    {0, {0, 0, 0}, "the animation's background"}, {32, {3, 6, 24}, "the ball sprite"},
    {40, {3, 7, 27}, "the ball sprite"},          {41, {3, 7, 28}, "the ball sprite"},
    {48, {4, 8, 32}, "the ball sprite"},          {50, {4, 9, 34}, "the ball sprite"},
    {51, {4, 9, 36}, "the ball sprite"},          {56, {4, 10, 38}, "the ball sprite"},
    {57, {5, 10, 40}, "the ball sprite"},         {61, {5, 11, 42}, "the ball sprite"},
    {67, {5, 12, 44}, "the ball sprite"},         {70, {6, 12, 46}, "the ball sprite"},
    {74, {6, 13, 48}, "the ball sprite"},         {77, {6, 13, 51}, "the ball sprite"},
    {81, {6, 14, 52}, "the ball sprite"},         {92, {9, 16, 55}, "the ball sprite"},
    {112, {13, 21, 59}, "the ball sprite"},       {125, {16, 23, 57}, "the ball sprite"},
    {239, {43, 44, 23}, "the scroller's dots"},   {241, {46, 44, 24}, "the scroller's dots"},
    {243, {44, 46, 25}, "the scroller's dots"},   {245, {45, 45, 45}, "the scroller's dots"},
    {247, {49, 49, 49}, "the scroller's dots"},   {249, {52, 52, 52}, "the scroller's dots"},
    {251, {56, 56, 56}, "the scroller's dots"},   {252, {54, 56, 63}, "the ball sprite"},
    {253, {58, 58, 58}, "the scroller's dots"},
}};

// "8 bits per pixel in 3 planes", "1 bit per pixel in 1 plane": a PCX's
// layout in messages.
std::string PcxLayoutText(int bits, int planes);

// "" when `pcx` meets every condition, else the first one it fails, as the
// part of a message after the file's name.
std::string UnmetEmbeddingCondition(const std::vector<std::uint8_t>& pcx);

}  // namespace hosts
