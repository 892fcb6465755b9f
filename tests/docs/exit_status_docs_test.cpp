// The exit statuses as the documents and the help describe them against
// their one definition.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/exit_status.h"
#include "support/temporary_folder.h"

namespace {

const std::set<int> kDefined(std::begin(exit_status::kEveryStatus), std::end(exit_status::kEveryStatus));

// The first cell of each row of the table under "| Code |"; "128 + N" is
// read as 128.
std::vector<int> TableCodes(const std::string& markdown) {
  std::vector<int> codes;
  std::istringstream lines(markdown);
  bool in_table = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("| Code |", 0) == 0) {
      in_table = true;
    } else if (in_table && line.rfind("|---", 0) != 0) {
      if (line.rfind("| ", 0) != 0) break;
      codes.push_back(std::stoi(line.substr(2)));
    }
  }
  return codes;
}

// The paragraph that starts with "Exit status:", up to a blank line.
std::string ExitStatusParagraph(const std::string& text) {
  const size_t start = text.find("Exit status:");
  if (start == std::string::npos) return "";
  const size_t end = text.find("\n\n", start);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Every whole number in `text` that the header does not define.
std::vector<int> UndefinedCodes(const std::string& text) {
  std::vector<int> undefined;
  static const std::regex number(R"(\b\d+\b)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it) {
    const int code = std::stoi(it->str());
    if (!kDefined.count(code)) undefined.push_back(code);
  }
  return undefined;
}

TEST(ExitStatusDocsTest, TheTableListsEveryDefinedStatusOnceInOrder) {
  const std::vector<int> listed = TableCodes(testing_support::Slurp(INTRO_OPTIONS_PAGE));
  EXPECT_EQ(listed, std::vector<int>(std::begin(exit_status::kEveryStatus), std::end(exit_status::kEveryStatus)));
}

TEST(ExitStatusDocsTest, TheOtherDescriptionsNameOnlyDefinedStatuses) {
  EXPECT_TRUE(TableCodes(testing_support::Slurp(INTRO_README)).empty()) << "the README keeps a table of its own";

  const std::string window = ExitStatusParagraph(testing_support::Slurp(INTRO_DOCS "/window.md"));
  ASSERT_FALSE(window.empty());
  EXPECT_EQ(UndefinedCodes(window), std::vector<int>{}) << window;

  const std::string out = ::testing::TempDir() + "/intro-exit-help." + std::to_string(::getpid());
  ASSERT_EQ(std::system(("'" INTRO_BINARY "' --help >'" + out + "'").c_str()), 0);
  const std::string help = ExitStatusParagraph(testing_support::Slurp(out));
  std::remove(out.c_str());
  ASSERT_FALSE(help.empty());
  EXPECT_EQ(UndefinedCodes(help), std::vector<int>{}) << help;
}

// The checks above find a status the header does not define.
TEST(ExitStatusDocsTest, AnUndefinedStatusIsFound) {
  EXPECT_EQ(UndefinedCodes("Exit status: 0 normally, 9 when lost, 128+N"), std::vector<int>{9});
  EXPECT_EQ(TableCodes("| Code | When |\n|---|---|\n| 0 | a |\n| 128 + N | b |\n\nafter\n"),
            (std::vector<int>{0, 128}));
}

}  // namespace
