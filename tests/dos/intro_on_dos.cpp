/*
 * Runs a program as INTRO.COM in a fresh DOSBox session and checks the text screen it leaves.
 * RunIntro turns the two files left on drive C: into an IntroRun, and ExpectScreen compares the
 * report's screen with the expected rows. Both record mismatches without stopping the test, so a
 * caller has to check RunIntro's optional before using it.
 */
#include "intro_on_dos.h"

#include <gtest/gtest.h>

#include <cstring>

namespace testing_support {

std::optional<IntroRun> RunIntro(const std::string& options, int cycles, const std::vector<uint8_t>* program) {
  DosboxSession dosbox;
  // This comes before Run because TESTRUN.COM starts the INTRO.COM it finds on the drive.
  if (program) dosbox.PutFile("INTRO.COM", *program);
  const bool ran = dosbox.Run("TESTRUN.COM " + options, cycles);
  const auto report = dosbox.ReadFile("REPORT.BIN");
  const auto output = dosbox.ReadFile("STDOUT.TXT");
  if (!ran || !report || report->size() != sizeof(RunReport) || !output) {
    ADD_FAILURE() << "no report from TESTRUN.COM " << options << "\n" << dosbox.Log();
    return std::nullopt;
  }
  IntroRun run{};
  // The report is raw bytes in RunReport's layout; the size check above makes this copy exact.
  std::memcpy(&run.report, report->data(), sizeof(RunReport));
  run.standard_output.assign(output->begin(), output->end());
  EXPECT_EQ(run.report.exec_error, 0) << "DOS could not start INTRO.COM";
  EXPECT_EQ(run.report.termination_type, 0) << "INTRO.COM did not end through INT 21h AH=4Ch";
  return run;
}

void ExpectScreen(const RunReport& report, std::span<const TextRow> rows, uint8_t blank_attribute) {
  int wrong_cells = 0;
  for (int row = 0; row < kTextRows; ++row) {
    std::string expected_text;
    uint8_t text_attribute = 0;
    for (const TextRow& r : rows)
      if (r.row == row) expected_text = r.text, text_attribute = r.attribute;
    for (int column = 0; column < kTextColumns; ++column) {
      // Spaces inside a text, leading ones included, take the text's attribute; only cells past
      // its end take blank_attribute.
      const bool in_text = column < int(expected_text.size());
      const char character = in_text ? expected_text[column] : ' ';
      const uint8_t attribute = in_text ? text_attribute : blank_attribute;
      const uint8_t* cell = &report.text_screen[2 * (row * kTextColumns + column)];
      if (cell[0] == uint8_t(character) && cell[1] == attribute) continue;
      if (++wrong_cells <= 5)
        ADD_FAILURE() << "row " << row + 1 << ", column " << column + 1 << ": '" << char(cell[0]) << "' in " << std::hex
                      << int(cell[1]) << "h, expected '" << character << "' in " << int(attribute) << "h";
    }
  }
  EXPECT_EQ(wrong_cells, 0);
}

}  // namespace testing_support
