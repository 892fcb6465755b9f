// The user's picture, read, checked against what the intro needs of an
// embedded PCX, and converted when it does not meet that already.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hosts {

// The user's picture as the intro embeds it: a PCX file that meets the embedding
// conditions, byte for byte the file when it already does, else the conversion.
// false with `error` one line (no newline): the file, the place (row, column...), the reason.
// `notice` is one line when a PCX was converted rather than embedded as it
// is (the condition it missed and what the conversion cost), else empty.
bool LoadPicture(const std::string& path, std::vector<std::uint8_t>& pcx, std::string& error, std::string& notice);
// The same for bytes already read; `name` names them in the messages.
bool PictureFromBytes(const std::vector<std::uint8_t>& bytes, const std::string& name, std::vector<std::uint8_t>& pcx,
                      std::string& error, std::string& notice);

}  // namespace hosts
