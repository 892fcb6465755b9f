// Guards the scroller message against alteration: a checksum of its bytes,
// length byte included, against the value its content was made with.
#pragma once

#include "assets/content.h"

namespace intro {

bool MessageIntact(const assets::Content& content);

// Ends the program with exit_status::kMessageAltered when the shown message fails.
void GuardScrollMessage();

}  // namespace intro
