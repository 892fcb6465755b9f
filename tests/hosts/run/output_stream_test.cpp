// A FIFO to write to is waited on for a reader only so long, and says so;
// a signal ends the wait; a device opens at once.
#include "hosts/run/output_stream.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;

class OutputStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fifo_ = fs::temp_directory_path() / ("intro-stream-" + std::to_string(getpid()) + "-" +
                                         testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_EQ(mkfifo(fifo_.c_str(), 0600), 0);
  }
  void TearDown() override { fs::remove(fifo_); }
  fs::path fifo_;
};

TEST_F(OutputStreamTest, AFifoNobodyReadsIsGivenUpAfterTheBoundWithANotice) {
  testing::internal::CaptureStderr();
  std::string error;
  const int fd = hosts::OpenOutputStream(fifo_.string(), error, 1);
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_EQ(fd, -1);
  EXPECT_EQ(error, "no reader opened the FIFO within 1 s");
  EXPECT_EQ(told, "intro: waiting for a reader of " + fifo_.string() + " (at most 1 s)\n");
}

TEST_F(OutputStreamTest, AReaderThatComesWhileItWaitsGetsTheBytes) {
  std::string read;
  std::thread reader([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    FILE* in = fopen(fifo_.c_str(), "r");
    char buffer[16];
    for (size_t n; in && (n = fread(buffer, 1, sizeof buffer, in)) > 0;) read.append(buffer, n);
    if (in) fclose(in);
  });
  testing::internal::CaptureStderr();
  std::string error;
  const int fd = hosts::OpenOutputStream(fifo_.string(), error, 10);
  const std::string told = testing::internal::GetCapturedStderr();
  ASSERT_GE(fd, 0) << error;
  EXPECT_EQ(write(fd, "bytes", 5), 5);  // a blocking descriptor again
  close(fd);
  reader.join();
  EXPECT_EQ(read, "bytes");
  EXPECT_EQ(told, "intro: waiting for a reader of " + fifo_.string() + " (at most 10 s)\n");
}

void Ignore(int) {}

TEST_F(OutputStreamTest, ACaughtSignalEndsTheWait) {
  struct sigaction action {
  }, old{};
  action.sa_handler = Ignore;
  action.sa_flags = SA_RESTART;  // as the recorder's own handlers are
  sigaction(SIGUSR1, &action, &old);
  const pthread_t waiting = pthread_self();
  std::thread signaller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    pthread_kill(waiting, SIGUSR1);
  });
  std::string error;
  const int fd = hosts::OpenOutputStream(fifo_.string(), error, 10);
  signaller.join();
  sigaction(SIGUSR1, &old, nullptr);
  EXPECT_EQ(fd, -1);
  EXPECT_EQ(error, "interrupted while waiting for a reader");
}

TEST(OutputDeviceTest, OpensAtOnceWithoutANotice) {
  testing::internal::CaptureStderr();
  std::string error;
  const int fd = hosts::OpenOutputStream("/dev/null", error);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ASSERT_GE(fd, 0) << error;
  close(fd);
}

}  // namespace
