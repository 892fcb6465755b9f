// What showing pictures costs: the time to the first one, and the wall and
// CPU time per picture, for --stats.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace hosts {

class PresentationStats {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  explicit PresentationStats(TimePoint process_start) : process_start_(process_start) {}

  // Brackets one picture's upload, scaling and present.
  void BeginPicture();
  void EndPicture();

  // One line, without a newline.
  std::string Summary(const std::string& scaling, uint64_t pictures_posted) const;

 private:
  TimePoint process_start_;
  TimePoint begun_{};
  double begun_cpu_ms_ = 0;
  double first_ms_ = -1;
  uint64_t count_ = 0;
  double wall_total_ms_ = 0, wall_max_ms_ = 0, cpu_total_ms_ = 0;
};

}  // namespace hosts
