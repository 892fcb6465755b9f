// docs/options.md and the help list the same options in the same groups,
// and every default the help states is the one the page gives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/temporary_folder.h"

namespace {

using Groups = std::map<std::string, std::vector<std::string>>;
using Descriptions = std::map<std::string, std::string>;  // by option, as its line names it

constexpr size_t kDescriptionColumn = 24;

// A heading line ("Hosts:"), the left column of each option line below and
// its description, continued on the lines indented to the description.
Groups HelpGroups(const std::string& help, Descriptions& descriptions) {
  Groups groups;
  std::istringstream lines(help);
  std::string line, group, option;
  while (std::getline(lines, line)) {
    if (!line.empty() && line[0] != ' ' && line.back() == ':') {
      group = line.substr(0, line.size() - 1);
      option.clear();
    } else if (line.rfind("  -", 0) == 0) {
      option = line.substr(2, line.find("  ", 2) - 2);
      groups[group].push_back(option);
      descriptions[option] = line.size() > kDescriptionColumn ? line.substr(kDescriptionColumn) : "";
    } else if (!option.empty() && line.rfind(std::string(kDescriptionColumn, ' '), 0) == 0) {
      descriptions[option] += (descriptions[option].empty() ? "" : " ") + line.substr(kDescriptionColumn);
    } else {
      option.clear();
    }
  }
  return groups;
}

// Under "## Options": a bold line names the group, the first cell of each
// table row the option, the second its meaning.
Groups PageGroups(const std::string& page, Descriptions& meanings) {
  Groups groups;
  std::istringstream lines(page);
  std::string line, group;
  bool in_options = false;
  while (std::getline(lines, line)) {
    if (line.rfind("#", 0) == 0) in_options = line == "## Options";
    if (!in_options) continue;
    if (line.size() > 4 && line.rfind("**", 0) == 0 && line.substr(line.size() - 2) == "**") {
      group = line.substr(2, line.size() - 4);
    } else if (line.rfind("| `", 0) == 0) {
      const size_t end = line.find('`', 3);
      std::string cell = line.substr(3, end - 3);
      for (size_t at = cell.find("\\|"); at != std::string::npos; at = cell.find("\\|")) cell.erase(at, 1);
      groups[group].push_back(cell);
      meanings[cell] = line.substr(end + 1);
    }
  }
  return groups;
}

// The value after "default" in a description ("Default: gpu", "default
// 35", "Default, headless and recording: 766"), not "by default ...".
std::vector<std::string> StatedDefaults(const std::string& text) {
  static const std::regex stated(R"((by )?[Dd]efault(, [a-z ]+)?:? ([0-9A-Za-z][0-9A-Za-z.]*[0-9A-Za-z]|[0-9]))");
  std::vector<std::string> values;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), stated); it != std::sregex_iterator(); ++it)
    if (!(*it)[1].matched) values.push_back((*it)[3]);
  return values;
}

class DocsOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef INTRO_WINDOW_HOST
    GTEST_SKIP() << "the page describes the intro with its window host";
#endif
    const std::string out = ::testing::TempDir() + "/intro-options-help." + std::to_string(::getpid());
    ASSERT_EQ(std::system(("'" INTRO_BINARY "' --help >'" + out + "'").c_str()), 0);
    help_ = HelpGroups(testing_support::Slurp(out), help_descriptions_);
    std::remove(out.c_str());
    page_ = PageGroups(testing_support::Slurp(INTRO_OPTIONS_PAGE), page_meanings_);
  }

  Groups help_, page_;
  Descriptions help_descriptions_, page_meanings_;
};

TEST_F(DocsOptionsTest, TheTablesListWhatTheHelpLists) {
  ASSERT_GE(help_.size(), 5u);  // the parse found the groups
  EXPECT_EQ(page_, help_);
}

TEST_F(DocsOptionsTest, EveryDefaultOfTheHelpIsThePagesDefault) {
  size_t defaults = 0;
  for (const auto& [option, description] : help_descriptions_) {
    for (const std::string& value : StatedDefaults(description)) {
      ++defaults;
      const std::vector<std::string> page = StatedDefaults(page_meanings_[option]);
      EXPECT_NE(std::find(page.begin(), page.end(), value), page.end())
          << option << ": the help's default is " << value << "; the page says: " << page_meanings_[option];
    }
  }
  EXPECT_GE(defaults, 8u) << "the help's defaults were not found";
}

}  // namespace
