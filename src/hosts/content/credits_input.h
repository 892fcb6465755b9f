// The closing screen's lines a user gives: a UTF-8 file of up to three
// lines, shown on rows 1, 3 and 4, each at most 80 columns.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "assets/content.h"

namespace hosts {

// The lines as code page 437 codes, leading and trailing spaces kept;
// lines the file does not have are empty.
using CreditTexts = std::array<std::string, assets::kCreditLines>;

// `text` as credit lines: a leading byte-order mark and empty lines at the
// end are not part of them. false with `error` one line naming `source`, the
// line and the column (from 1) refused.
bool CreditsFromText(const std::string& text, const std::string& source, CreditTexts& lines, std::string& error);

bool LoadCreditsFile(const std::string& path, CreditTexts& lines, std::string& error);

}  // namespace hosts
