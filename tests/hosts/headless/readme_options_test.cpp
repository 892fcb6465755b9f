// The README's option tables and the help list the same options in the
// same groups.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../../support/temporary_folder.h"

namespace {

using Groups = std::map<std::string, std::vector<std::string>>;

// A heading line ("Hosts:") and the left column of each option line below.
Groups HelpGroups(const std::string& help) {
  Groups groups;
  std::istringstream lines(help);
  std::string line, group;
  while (std::getline(lines, line)) {
    if (!line.empty() && line[0] != ' ' && line.back() == ':') {
      group = line.substr(0, line.size() - 1);
    } else if (line.rfind("  -", 0) == 0) {
      groups[group].push_back(line.substr(2, line.find("  ", 2) - 2));
    }
  }
  return groups;
}

// Under "### Options": a bold line names the group, the first cell of each
// table row the option.
Groups ReadmeGroups(const std::string& readme) {
  Groups groups;
  std::istringstream lines(readme);
  std::string line, group;
  bool in_options = false;
  while (std::getline(lines, line)) {
    if (line.rfind("#", 0) == 0) in_options = line == "### Options";
    if (!in_options) continue;
    if (line.size() > 4 && line.rfind("**", 0) == 0 && line.substr(line.size() - 2) == "**") {
      group = line.substr(2, line.size() - 4);
    } else if (line.rfind("| `", 0) == 0) {
      std::string cell = line.substr(3, line.find('`', 3) - 3);
      for (size_t at = cell.find("\\|"); at != std::string::npos; at = cell.find("\\|")) cell.erase(at, 1);
      groups[group].push_back(cell);
    }
  }
  return groups;
}

TEST(ReadmeOptionsTest, TheTablesListWhatTheHelpLists) {
  const std::string out = ::testing::TempDir() + "/intro-readme-help." + std::to_string(::getpid());
  ASSERT_EQ(std::system(("'" INTRO_BINARY "' --help >'" + out + "'").c_str()), 0);
  const Groups help = HelpGroups(testing_support::Slurp(out));
  std::remove(out.c_str());
  ASSERT_GE(help.size(), 5u);  // the parse found the groups
  EXPECT_EQ(ReadmeGroups(testing_support::Slurp(INTRO_README)), help);
}

}  // namespace
