#include "hosts/window/presentation_stats.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace hosts {

namespace {
// Every thread of the process: the renderer may draw on threads of its own.
double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double MsBetween(PresentationStats::TimePoint a, PresentationStats::TimePoint b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}
}  // namespace

void PresentationStats::BeginPicture() {
  begun_ = std::chrono::steady_clock::now();
  begun_cpu_ms_ = ProcessCpuMs();
}

void PresentationStats::EndPicture() {
  const TimePoint now = std::chrono::steady_clock::now();
  const double wall = MsBetween(begun_, now);
  if (count_ == 0) first_ms_ = MsBetween(process_start_, now);
  ++count_;
  wall_total_ms_ += wall;
  wall_max_ms_ = std::max(wall_max_ms_, wall);
  cpu_total_ms_ += ProcessCpuMs() - begun_cpu_ms_;
}

std::string PresentationStats::Summary(const std::string& scaling, uint64_t pictures_posted) const {
  // The scaling may name the GL renderer, of any length: it is not formatted.
  char figures[256];
  const double n = count_ ? double(count_) : 1.0;
  std::snprintf(figures, sizeof figures,
                "; first picture presented %.1f ms after start; %llu of %llu pictures "
                "presented; per picture %.2f ms wall mean, %.2f ms max, %.2f ms CPU mean",
                first_ms_, static_cast<unsigned long long>(count_), static_cast<unsigned long long>(pictures_posted),
                wall_total_ms_ / n, wall_max_ms_, cpu_total_ms_ / n);
  return "window: scaling " + scaling + figures;
}

}  // namespace hosts
