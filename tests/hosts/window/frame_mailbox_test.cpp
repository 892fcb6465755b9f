// The picture hand-over from the program's thread to the window's.
#include "hosts/window/frame_mailbox.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameMailboxTest, OnlyTheNewestPictureIsTakenAndOnlyOnce) {
  hosts::FrameMailbox mailbox;
  hosts::IndexedImage taken;
  EXPECT_FALSE(mailbox.TakeNewest(taken));
  for (int width : {1, 2, 3}) {
    hosts::IndexedImage picture;
    picture.width = width;
    mailbox.Post(std::move(picture));
  }
  ASSERT_TRUE(mailbox.TakeNewest(taken));
  EXPECT_EQ(taken.width, 3);
  // A failed take leaves `taken` as it was, so the width is still 3 afterwards. The count of 3
  // includes the two pictures that were replaced before anyone took them.
  EXPECT_FALSE(mailbox.TakeNewest(taken));
  EXPECT_EQ(taken.width, 3);
  EXPECT_EQ(mailbox.PostedCount(), 3u);
}

}  // namespace
