/*
 * Compares the machine's display with the held copy and captures a new image only on a difference.
 * Take sets the change flag and TakeChange clears it, so several Takes between two paints count as
 * one change.
 */
#include "hosts/web/shown_picture.h"

#include "hosts/display/display_capture.h"
#include "hosts/display/text_renderer.h"

namespace hosts {

bool ShownPicture::Take(const pc::Machine& machine, uint64_t refresh) {
  const bool text = machine.InTextMode();
  const pc::DacColours& dac = machine.TheDac().Colours();
  const pc::TextScreen& screen = machine.Text();
  const bool cursor_on = CursorOn(refresh), blink_on = CharacterBlinkOn(refresh);
  const bool same_text = screen.cells == cells_.cells && screen.cursor_row == cells_.cursor_row &&
                         screen.cursor_column == cells_.cursor_column && cursor_on == cursor_on_ &&
                         blink_on == blink_on_;
  // Only the current mode's content is compared: cells, cursor and blink phases in text, video
  // memory in graphics. Without `held_`, a first display equal to the initial members would never
  // be captured.
  if (held_ && text == text_ && dac == dac_ && (text ? same_text : machine.VideoMemory() == video_)) return false;
  held_ = true;
  text_ = text;
  dac_ = dac;
  if (text) {
    cells_ = screen;
    cursor_on_ = cursor_on;
    blink_on_ = blink_on;
  } else {
    video_ = machine.VideoMemory();
  }
  image_ = CaptureDisplay(machine, refresh);
  changed_ = true;
  return true;
}

bool ShownPicture::TakeChange() {
  const bool changed = changed_;
  changed_ = false;
  return changed;
}

}  // namespace hosts
