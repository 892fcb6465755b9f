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

bool ShownPicture::TakeChange() {
  const bool changed = changed_;
  changed_ = false;
  return changed;
}

}  // namespace hosts
