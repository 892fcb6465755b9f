// Fills a RunReport with what the screen, the cursor and the keyboard
// buffer hold now.
#pragma once

#include "programs/run_report.h"

namespace testrunner {

void ReadMachine(RunReport& report);

}  // namespace testrunner
