// What the page shows: the display state taken at a retrace (or when the
// program stops), kept only when it differs from the one held, so that a
// picture that does not change is never drawn again.
#pragma once

#include <cstdint>
#include <vector>

#include "hosts/common/image.h"
#include "platform/pc/machine.h"

namespace hosts {

class ShownPicture {
 public:
  // Takes the machine's display; false when it equals the one held.
  bool Take(const pc::Machine& machine);
  // The held display as 32-bit RGBA pixels, once per change: nullptr when
  // it has not changed since the last call.
  const uint8_t* NewPixels();
  // Whether a change waits for NewPixels.
  bool Changed() const { return changed_; }
  int Width() const { return image_.width; }
  int Height() const { return image_.height; }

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
  IndexedImage image_;
  std::vector<uint8_t> rgba_;
  bool changed_ = false;
};

}  // namespace hosts
