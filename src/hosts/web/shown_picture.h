// What the page shows: the display state taken at a retrace (or when the
// program stops), kept only when it differs from the one held, so that a
// picture that does not change is never drawn again.
#pragma once

#include <cstdint>

#include "hosts/display/image.h"
#include "platform/pc/machine.h"

namespace hosts {

class ShownPicture {
 public:
  // Takes the machine's display as refresh `refresh` since the mode set
  // shows it (the text screen's blink phases); false when it equals the one
  // held.
  bool Take(const pc::Machine& machine, uint64_t refresh);
  // True once per change: the held display changed since the last call.
  bool TakeChange();
  // The held display as a picture (nothing held: 0 x 0).
  const IndexedImage& Image() const { return image_; }

  // The held display state, for capture.
  bool Text() const { return text_; }
  const pc::FrameBytes& Video() const { return video_; }
  const pc::DacColours& Dac() const { return dac_; }
  const pc::TextScreen& Cells() const { return cells_; }

 private:
  bool held_ = false;
  bool text_ = false;
  pc::FrameBytes video_{};
  pc::DacColours dac_{};
  pc::TextScreen cells_;
  bool cursor_on_ = false, blink_on_ = false;
  IndexedImage image_;
  bool changed_ = false;
};

}  // namespace hosts
