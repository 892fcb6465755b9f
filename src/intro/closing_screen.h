// The credit lines written in text mode before the program ends.
#pragma once

namespace intro {

void ShowCredits();

}  // namespace intro
