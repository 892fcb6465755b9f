// INTRO.COM, or a program made in its place, started by TESTRUN.COM in
// DOSBox, and what the run left: the report and standard output.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "dosbox_session.h"
#include "programs/run_report.h"

namespace testing_support {

inline constexpr uint16_t kRunnerKey = 0x2D78;  // TESTRUN.COM's waiting 'x'
inline constexpr uint8_t kGraphicsMode = 0x13;
inline constexpr uint8_t kTextMode = 0x03;

struct IntroRun {
  testing_support::RunReport report;
  std::string standard_output;
};

// `program`, when given, runs as INTRO.COM. A failure is a test failure.
std::optional<IntroRun> RunIntro(const std::string& options, int cycles = kTestCycles,
                                 const std::vector<uint8_t>* program = nullptr);

struct TextRow {
  int row;  // from 0
  const char* text;
  uint8_t attribute;
};

// Every cell: the rows' texts in their attributes, blanks in
// `blank_attribute` everywhere else.
void ExpectScreen(const testing_support::RunReport& report, std::span<const TextRow> rows, uint8_t blank_attribute);

}  // namespace testing_support
