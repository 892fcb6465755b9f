#include "hosts/web/shown_picture.h"

#include "hosts/common/display_capture.h"

namespace hosts {

bool ShownPicture::Take(const pc::Machine& machine) {
  const bool text = machine.InTextMode();
  const pc::DacColours& dac = machine.TheDac().Colours();
  if (held_ && text == text_ && dac == dac_ &&
      (text ? machine.Text().cells == cells_.cells : machine.VideoMemory() == video_))
    return false;
  held_ = true;
  text_ = text;
  dac_ = dac;
  if (text) {
    cells_ = machine.Text();
  } else {
    video_ = machine.VideoMemory();
  }
  image_ = CaptureDisplay(machine);
  changed_ = true;
  return true;
}

const uint8_t* ShownPicture::NewPixels() {
  if (!changed_) return nullptr;
  changed_ = false;
  rgba_.resize(image_.pixels.size() * 4);
  uint8_t* out = rgba_.data();
  for (const uint8_t index : image_.pixels) {
    const Rgb8& rgb = image_.palette[index];
    *out++ = rgb[0];
    *out++ = rgb[1];
    *out++ = rgb[2];
    *out++ = 255;
  }
  return rgba_.data();
}

}  // namespace hosts
