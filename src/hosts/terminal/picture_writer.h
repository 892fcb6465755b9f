// Draws what the monitor shows into the terminal: half blocks or sixel for
// the picture, text cells for text mode, only what changed, each picture in
// one write. On its own thread, so that a terminal that takes its time
// delays only the pictures, which are then skipped, and never the machine.
#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "hosts/cells/block_screen.h"
#include "hosts/cells/cell_painter.h"
#include "hosts/display/image.h"
#include "hosts/terminal/terminal_session.h"
#include "platform/pc/machine.h"

namespace hosts {

// What the monitor shows at one moment.
struct DisplaySnapshot {
  bool text_mode = false;
  IndexedImage graphics;  // in the graphics mode
  pc::TextScreen text;    // in text mode, with
  pc::DacColours dac{};
};

DisplaySnapshot TakeSnapshot(const pc::Machine& machine);

class PictureWriter {
 public:
  // `threaded`: draw on a thread of its own, always the newest picture
  // posted; otherwise each Post draws before it returns.
  PictureWriter(TerminalSession& session, bool sixel, ColourDepth depth, bool threaded, TerminalCharset charset = {});
  ~PictureWriter();  // Stop()
  PictureWriter(const PictureWriter&) = delete;
  PictureWriter& operator=(const PictureWriter&) = delete;

  // A newer picture replaces one not yet drawn. With `relayout` the
  // terminal's size is read again and everything redrawn.
  void Post(DisplaySnapshot snapshot, bool relayout = false);
  // Lets the picture being written finish; drops the rest.
  void Stop();

 private:
  void Run();
  void Relayout();
  void Present(const DisplaySnapshot& snapshot);
  void PresentSixel(const IndexedImage& picture, std::string& out);

  TerminalSession& session_;
  const bool sixel_;
  BlockScreen blocks_;
  CellPainter painter_;
  CellGrid grid_;
  TerminalSize size_;
  bool sixel_shown_ = false;
  IndexedImage last_sixel_;
  std::string frame_;

  std::mutex mutex_;
  std::condition_variable news_;
  std::optional<DisplaySnapshot> pending_;
  bool relayout_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace hosts
