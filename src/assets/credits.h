// The closing screen's lines.
#pragma once

#include <stdint.h>

namespace assets {

struct CreditLine {
  const char* text;
  uint8_t length;
};

extern const CreditLine kCreditAuthor;
extern const CreditLine kCreditBoard;
extern const CreditLine kCreditOffer;

}  // namespace assets
