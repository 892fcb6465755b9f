// A FIFO to write to is waited on for a reader only so long, and says so;
// a signal ends the wait; a device opens at once.
#include "hosts/run/output_stream.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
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
  // The reader never blocks either, so that a fault fails the test instead
  // of hanging it: it comes after the notice, then reads for at most 5 s.
  std::string read;
  std::thread reader([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    const int in = open(fifo_.c_str(), O_RDONLY | O_NONBLOCK);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (in >= 0 && read.size() < 5 && std::chrono::steady_clock::now() < deadline) {
      pollfd ready{in, POLLIN, 0};
      char buffer[16];
      if (poll(&ready, 1, 100) <= 0) continue;
      const ssize_t n = ::read(in, buffer, sizeof buffer);
      if (n > 0) {
        read.append(buffer, size_t(n));
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));  // no writer yet
      }
    }
    if (in >= 0) close(in);
  });
  testing::internal::CaptureStderr();
  std::string error;
  const int fd = hosts::OpenOutputStream(fifo_.string(), error, 10);
  const std::string told = testing::internal::GetCapturedStderr();
  if (fd >= 0) {
    EXPECT_EQ(write(fd, "bytes", 5), 5);  // a blocking descriptor again
    EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
    close(fd);
  }
  reader.join();
  ASSERT_GE(fd, 0) << error;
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
