// Each host's row against what its host reads: a shared group a row takes
// must reach the host's options, or its options would be accepted and do
// nothing.
#include <gtest/gtest.h>

#include "hosts/command/intro_command.h"
#include "hosts/door/door_host.h"
#include "hosts/headless/headless_host.h"
#include "hosts/record/record_host.h"
#include "hosts/terminal/terminal_host.h"
#include "hosts/window/window_host.h"

namespace {

using hosts::HostRow;
using hosts::Invocation;
using hosts::SharedGroup;

struct RowCase {
  const char* name;
  hosts::HostEntry row;
};

class HostRowTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(HostRowTest, ReadsEverySharedGroupItTakes) {
  const HostRow& row = GetParam().row();
  EXPECT_EQ(hosts::UnusedGroups(row), std::vector<SharedGroup>{}) << row.name;
}

TEST_P(HostRowTest, SaysWhenItRunsByDefault) {
  const HostRow& row = GetParam().row();
  EXPECT_EQ(row.by_default == hosts::ByDefault::kInTurn, row.default_rule != nullptr) << row.name;
}

INSTANTIATE_TEST_SUITE_P(Each, HostRowTest,
                         ::testing::Values(RowCase{"window", hosts::WindowHost},
                                           RowCase{"terminal", hosts::TerminalHost}, RowCase{"door", hosts::DoorHost},
                                           RowCase{"headless", hosts::HeadlessHost},
                                           RowCase{"record", hosts::RecordHost}),
                         [](const auto& info) { return std::string(info.param.name); });

// The check itself: a row that takes the rate group and a host that never
// reads --fps is found; one that reads it is not.
TEST(UnusedGroupsTest, FindsAGroupTheHostIgnores) {
  static int fps_seen = 0;
  HostRow row{"test",
              {{"--test", "a test"}},
              nullptr,
              {SharedGroup::kRun, SharedGroup::kRate},
              hosts::ByDefault::kNo,
              nullptr,
              nullptr,
              [](const Invocation& invocation) { (void)invocation.Run(); },
              [](const Invocation&, std::string&) -> std::optional<int> { return 0; }};
  EXPECT_EQ(hosts::UnusedGroups(row), std::vector<SharedGroup>{SharedGroup::kRate});
  row.prepare = [](const Invocation& invocation) {
    (void)invocation.Run();
    fps_seen = invocation.Fps();
  };
  EXPECT_EQ(hosts::UnusedGroups(row), std::vector<SharedGroup>{});
  EXPECT_EQ(fps_seen, 0);  // the probe is given nothing
}

}  // namespace
