// A made intro's DOS program: INTRO.COM's own code and data up to its
// content record, then the made record and picture, and the start-up's
// word at file offset 2 (the program's paragraphs, up to its stack's top)
// set for them. No compiler is involved.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/content/content_image.h"

namespace hosts {

// false with `error` one line: when INTRO.COM is not laid out as this tool
// knows, or when the content does not fit the .COM's 64 KB segment (then
// with what the picture takes and what is left for it).
// The longest picture a made program can carry; 0 when INTRO.COM is not
// laid out as this tool knows.
size_t LargestDosPicture(const std::vector<uint8_t>& intro_com);

bool MadeDosProgram(const std::vector<uint8_t>& intro_com, const LoadedContent& content, std::vector<uint8_t>& program,
                    std::string& error);

}  // namespace hosts
