// How the window's picture gets drawn: by SDL's renderer or by the CPU.
#pragma once

#include <string>

#include "hosts/display/image.h"

namespace hosts {

class PictureCanvas {
 public:
  virtual ~PictureCanvas() = default;
  // Draws `picture` at 4:3 and presents it.
  virtual void Show(const IndexedImage& picture) = 0;
  // The last picture again, all of it (after a resize or an expose).
  virtual void Redraw() = 0;
  virtual std::string Name() const = 0;
  // Whether presents wait for the display's vsync, where the canvas can.
  virtual void WaitForVsync(bool) {}
};

}  // namespace hosts
