/*
 * Runs the intro to its end on a software PC and writes the pictures asked for. During the run the
 * machine calls HeadlessObserver after a completed frame, and the shots are written then; the text
 * screen is taken afterwards from the machine's final state. A failed write is reported,
 * remembered in the observer and returned as files_ok, but stops nothing. A frame never reached,
 * or a text screen not shown, brings only a warning and leaves files_ok true.
 */
#include "hosts/headless/headless_run.h"

#include <ostream>

#include "hosts/ansi/ansi_recording.h"
#include "hosts/ansi/ansi_screen.h"
#include "hosts/display/display_capture.h"
#include "hosts/display/png_file.h"
#include "hosts/display/text_renderer.h"
#include "hosts/run/command_line.h"
#include "hosts/run/output_file.h"
#include "hosts/run/run_intro.h"

namespace hosts {

namespace {
// Keeps references to the options and the stream, which must outlive it. files_ok_ starts true and
// can only turn false, so one failure is not covered by a later success.
class HeadlessObserver final : public pc::MachineObserver {
 public:
  HeadlessObserver(const HeadlessOptions& options, std::ostream& diagnostics)
      : options_(options), diagnostics_(diagnostics) {}

  void OnFrameCompleted(pc::Machine& machine, uint32_t frame) override {
    // The whole list is searched, in no assumed order, since a frame may be asked for more than
    // once: 5:a.png and 5:b.ans are both written.
    for (const Shot& shot : options_.shots) {
      if (shot.frame != frame) continue;
      if (IsAnsiName(shot.path)) {
        WriteAnsi(shot.path, AnsiPicture(machine, options_.screen));
      } else {
        Write(shot.path, CaptureGraphics(machine));
      }
    }
  }

  void WriteAnsi(const std::string& path, std::string body) {
    const std::string error =
        WriteWholeFile(path, AnsiFile(std::move(body), SauceFor(options_.sauce, options_.screen)));
    if (!error.empty()) {
      diagnostics_ << "intro: cannot write " << PrintablePath(path) << ": " << error << "\n";
      files_ok_ = false;
    }
  }

  void Write(const std::string& path, const IndexedImage& image) {
    const std::string error = WriteIndexedPng(path, image);
    if (!error.empty()) {
      diagnostics_ << "intro: cannot write " << PrintablePath(path) << ": " << error << "\n";
      files_ok_ = false;
    }
  }

  bool files_ok() const { return files_ok_; }
  void NoteFailure() { files_ok_ = false; }

 private:
  const HeadlessOptions& options_;
  std::ostream& diagnostics_;
  bool files_ok_ = true;
};

// Drops the carriage returns of DOS line ends, and lone ones too, leaving plain line feeds.
std::string WithoutCarriageReturns(std::string text) {
  std::erase(text, '\r');
  return text;
}
}  // namespace

HeadlessResult RunHeadless(const HeadlessOptions& options, std::ostream& standard_output, std::ostream& diagnostics) {
  pc::Machine machine(MachineConfigFor(options.run));
  HeadlessObserver observer(options, diagnostics);
  HeadlessResult result;
  result.exit_code = RunIntroOn(machine, options.run, &observer);
  result.frames_drawn = machine.FramesCompleted();
  standard_output << WithoutCarriageReturns(machine.StandardOutput()) << std::flush;

  for (const Shot& shot : options.shots) {
    // If the run drew 100 frames, a shot of frame 100 has been written by the observer and one of
    // 101 is warned of here.
    if (shot.frame > result.frames_drawn)
      diagnostics << "intro: warning: frame " << shot.frame << " was never drawn (the run drew " << result.frames_drawn
                  << "); " << PrintablePath(shot.path) << " not written\n";
  }
  // A run that ends in the graphics mode (the heap failure's message) left
  // only a text screen nobody sees.
  const bool text_shown = machine.InTextMode();
  // This warns once for each of the two files; the writing below tests text_shown again and skips
  // them.
  for (const std::string* path : {&options.text_shot, &options.text_png}) {
    if (!path->empty() && !text_shown)
      diagnostics << "intro: warning: the run ended in the graphics mode, with no text screen shown; "
                  << PrintablePath(*path) << " not written\n";
  }
  // The name for standard output is tested first, then .ans; whatever other name is left is
  // written as plain text.
  if (options.text_shot == kStandardOutputName && text_shown) {
    standard_output << TextScreenAsText(machine.Text()) << std::flush;
  } else if (IsAnsiName(options.text_shot) && text_shown) {
    std::string body;
    AppendClosingScreen(body, machine, options.screen);
    observer.WriteAnsi(options.text_shot, std::move(body));
  } else if (!options.text_shot.empty() && text_shown) {
    const std::string error = WriteWholeFile(options.text_shot, TextScreenAsText(machine.Text()));
    if (!error.empty()) {
      diagnostics << "intro: cannot write " << PrintablePath(options.text_shot) << ": " << error << "\n";
      observer.NoteFailure();
    }
  }
  if (!options.text_png.empty() && text_shown)
    observer.Write(options.text_png, RenderTextScreen(machine, kStillRefresh));
  // Read only now, so that it covers the shots and the text screen's files alike.
  result.files_ok = observer.files_ok();
  return result;
}

}  // namespace hosts
