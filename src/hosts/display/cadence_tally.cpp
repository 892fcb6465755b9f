/*
 * Keeps a running count of holds for the refresh on screen and files it in the histogram when a
 * different number arrives; Summary prints the totals.
 */
#include "hosts/display/cadence_tally.h"

#include <algorithm>

namespace hosts {

void CadenceTally::Close(uint64_t holds) { ++histogram_[std::min<uint64_t>(holds, kLongest)]; }

void CadenceTally::Shown(uint64_t number) {
  if (current_ && number == *current_) {
    ++repeated_;
    ++holds_;
    return;
  }
  if (current_) {
    Close(holds_);
    // From 3 to 6 two refreshes were missed, 4 and 5, each a hold of 0; a number that goes back
    // counts none.
    const uint64_t missed = number > *current_ ? number - *current_ - 1 : 0;
    skipped_ += missed;
    histogram_[0] += missed;
  }
  current_ = number;
  holds_ = 1;
  ++presented_;
}

std::string CadenceTally::Summary() const {
  std::string text = "presented " + std::to_string(presented_) + ", repeated " + std::to_string(repeated_) +
                     ", skipped " + std::to_string(skipped_) + "; cadence";
  for (int n = 0; n <= kLongest; ++n) {
    text += " " + std::to_string(n) + (n == kLongest ? "+:" : ":") + std::to_string(histogram_[n]);
  }
  return text;
}

}  // namespace hosts
