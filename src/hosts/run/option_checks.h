// Checks for option values: each rejects a value with "'VALUE' is not
// WHAT", which the command line prefixes with the option's name.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "hosts/run/cli_app.h"

namespace hosts {

// A check from a test and the phrase naming what a good value is.
CLI::Validator ValueCheck(std::function<bool(const std::string&)> is_good, const std::string& what);

// Decimal digits only: no sign, no spaces, no hexadecimal.
bool ParseDecimal(const std::string& text, uint32_t& value);
// A name that ends in `extension` (".png", any case) after at least one
// character.
bool HasExtension(const std::string& path, const std::string& extension);
inline bool IsPngName(const std::string& path) { return HasExtension(path, ".png"); }

CLI::Validator FrameNumber();                               // 0 to 4294967295
CLI::Validator WholeNumber(uint32_t first, uint32_t last);  // first to last
CLI::Validator Seconds(double longest);                     // decimal, 0 to longest
CLI::Validator HexByte();                                   // 00 to FF, any case
CLI::Validator PngName();
CLI::Validator TextName();  // ending in .txt, or -

}  // namespace hosts
