/*
 * Snapshots the machine's screen as palette indices plus an 8-bit palette: video memory and the
 * DAC in graphics mode, drawn character cells in text mode. CaptureDisplay picks the path from the
 * mode at the time of the call. RefreshNumber turns a time into a retrace count, and
 * TextScreenAsText gives the characters alone as UTF-8.
 */
#include "hosts/display/display_capture.h"

#include "hosts/display/cp437.h"
#include "hosts/display/text_renderer.h"

namespace hosts {

IndexedImage CaptureGraphics(const pc::Machine& machine) {
  IndexedImage image;
  image.width = kGraphicsWidth;
  image.height = kGraphicsHeight;
  image.pixels.assign(machine.VideoMemory().begin(), machine.VideoMemory().end());
  const pc::DacColours& dac = machine.TheDac().Colours();
  for (int i = 0; i < 256; ++i)
    image.palette[i] = {Expand6To8(dac[i][0]), Expand6To8(dac[i][1]), Expand6To8(dac[i][2])};
  return image;
}

IndexedImage RenderTextScreen(const pc::Machine& machine, uint64_t refresh) {
  IndexedImage image;
  image.width = kTextScreenWidth;
  image.height = kTextScreenHeight;
  // Sized before the call below, which writes all 720 x 400 indices through a bare pointer.
  image.pixels.resize(size_t(image.width) * image.height);
  image.palette_size = 16;
  const std::array<Rgb8, 16> colours = TextColours(machine.TheDac().Colours());
  for (int c = 0; c < 16; ++c) image.palette[c] = colours[c];
  RenderTextCells(machine.Text(), refresh, image.pixels.data());
  return image;
}

IndexedImage CaptureDisplay(const pc::Machine& machine, uint64_t refresh) {
  return machine.InTextMode() ? RenderTextScreen(machine, refresh) : CaptureGraphics(machine);
}

uint64_t RefreshNumber(const pc::RetraceSchedule& schedule, pc::Picoseconds when) {
  const pc::Picoseconds first = schedule.RetraceStart(0);
  // Times before the first retrace count as refresh 0, so the result never goes negative before
  // the unsigned cast.
  if (when <= first) return 0;
  // Estimate from the first period, then settle on the exact boundary.
  const pc::Picoseconds period = schedule.FrameStart(1) - schedule.FrameStart(0);
  // The division may land a refresh off where periods are rounded; the loops below leave
  // RetraceStart(k) <= when < RetraceStart(k + 1).
  int64_t k = (when - first) / period;
  while (k > 0 && schedule.RetraceStart(k) > when) --k;
  while (schedule.RetraceStart(k + 1) <= when) ++k;
  return uint64_t(k);
}

std::string TextScreenAsText(const pc::TextScreen& screen) {
  std::string text;
  for (int row = 0; row < pc::kTextRows; ++row) {
    for (const char code : screen.RowText(row)) text += Utf8(Cp437Character(uint8_t(code == 0 ? ' ' : code)));
    text += "\n";
  }
  return text;
}

}  // namespace hosts
