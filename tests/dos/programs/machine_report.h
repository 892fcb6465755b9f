// Fills a RunReport with what the screen, the cursor and the keyboard
// buffer hold now.
#pragma once

#include "programs/run_report.h"

namespace testing_support {

void ReadMachine(RunReport& report);

}  // namespace testing_support
