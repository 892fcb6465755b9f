// The maker page's WebAssembly: the content checks and conversion of
// `intro make` (src/hosts/content) and its two writers (src/hosts/make),
// called by the page (maker_shell.html) for each field as it changes. Each
// check returns "" when the input is accepted, else the line `intro make`
// prints after "intro make: ".
#include <emscripten.h>

#include <cstring>
#include <string>
#include <vector>

#include "assets/content.h"
#include "hosts/content/content_image.h"
#include "hosts/content/credits_input.h"
#include "hosts/content/message_input.h"
#include "hosts/content/picture_input.h"
#include "hosts/display/cp437.h"
#include "hosts/make/dos_program.h"
#include "hosts/make/intro_com_data.h"
#include "hosts/make/web_page.h"
#include "hosts/make/web_page_data.h"
#include "hosts/web/browser_png.h"

namespace {

// What the form holds, each input as its last accepted value and whether
// the last one given was accepted.
struct Form {
  std::vector<uint8_t> picture;  // empty: the built-in one
  std::string picture_name;
  std::string picture_notice;  // what converting a PCX cost, as intro make says it
  bool picture_ok = true;
  std::vector<uint8_t> message;
  bool message_ok = false;
  hosts::CreditTexts credits;
  bool credits_ok = false;
  std::vector<uint8_t> program;
  std::string page;
};

Form& TheForm() {
  static Form form;
  return form;
}

const char* Kept(std::string text) {
  static std::string kept[4];
  static int next = 0;
  next = (next + 1) % 4;
  kept[next] = std::move(text);
  return kept[next].c_str();
}

// The built-in record with what the form replaces, as LoadContent makes it.
hosts::LoadedContent FormContent(const Form& form) {
  hosts::LoadedContent content;
  content.record = assets::BuiltInContent();
  const uint8_t* built_in = assets::BuiltInPicture();
  content.picture.assign(built_in, built_in + content.record.picture_length);
  if (!form.picture.empty()) {
    content.picture = form.picture;
    content.record.picture_length = uint32_t(form.picture.size());
  }
  std::memset(content.record.message, 0, sizeof content.record.message);
  content.record.message[0] = uint8_t(form.message.size());
  std::memcpy(content.record.message + 1, form.message.data(), form.message.size());
  content.record.message_checksum = assets::MessageChecksum(content.record.message);
  for (size_t i = 0; i < form.credits.size(); ++i) {
    assets::CreditLine& line = content.record.credits[i];
    std::memset(&line, 0, sizeof line);
    line.length = uint8_t(form.credits[i].size());
    std::memcpy(line.text, form.credits[i].data(), form.credits[i].size());
  }
  return content;
}

std::string Utf8Of(const char* codes, size_t length) {
  std::string text;
  for (size_t i = 0; i < length; ++i) text += hosts::Utf8(hosts::Cp437Character(uint8_t(codes[i])));
  return text;
}

}  // namespace

extern "C" {

// The file's bytes and, for a PNG, what the browser decoded of it:
// `width` x `height` from its header, `rgba` (or null, `failure` then
// saying why).
EMSCRIPTEN_KEEPALIVE const char* maker_picture(const uint8_t* file, size_t length, const char* name, int width,
                                               int height, const uint8_t* rgba, const char* failure) {
  Form& form = TheForm();
  std::vector<uint8_t> decoded;
  if (rgba) decoded.assign(rgba, rgba + size_t(width) * size_t(height) * 4);
  hosts::SetBrowserDecodedPng(width, height, std::move(decoded), failure);
  std::vector<uint8_t> pcx;
  std::string error;
  form.picture_notice.clear();
  form.picture_ok =
      hosts::PictureFromBytes(std::vector<uint8_t>(file, file + length), name, pcx, error, form.picture_notice);
  if (form.picture_ok) {
    form.picture = std::move(pcx);
    form.picture_name = name;
  }
  return Kept(error);
}

// The line intro make prints about the last picture accepted, or "".
EMSCRIPTEN_KEEPALIVE const char* maker_picture_notice() { return TheForm().picture_notice.c_str(); }

EMSCRIPTEN_KEEPALIVE void maker_built_in_picture() {
  Form& form = TheForm();
  form.picture.clear();
  form.picture_name.clear();
  form.picture_notice.clear();
  form.picture_ok = true;
}

EMSCRIPTEN_KEEPALIVE const char* maker_message(const char* text) {
  Form& form = TheForm();
  std::string error;
  std::vector<uint8_t> message;
  form.message_ok = hosts::MessageFromText(text, "--message", message, error);
  if (form.message_ok) form.message = std::move(message);
  return Kept(error);
}

// The credit lines as the file `credits` would hold them.
EMSCRIPTEN_KEEPALIVE const char* maker_credits(const char* text) {
  Form& form = TheForm();
  std::string error;
  hosts::CreditTexts lines;
  form.credits_ok = hosts::CreditsFromText(text, "credits", lines, error);
  if (form.credits_ok) form.credits = std::move(lines);
  return Kept(error);
}

// Both files from the form, or the reason there are none.
EMSCRIPTEN_KEEPALIVE const char* maker_make() {
  Form& form = TheForm();
  form.program.clear();
  form.page.clear();
  if (!form.picture_ok || !form.message_ok || !form.credits_ok) return Kept("an input above is refused");
  const hosts::LoadedContent content = FormContent(form);
  const std::vector<uint8_t> intro_com(hosts::kIntroCom, hosts::kIntroCom + hosts::kIntroComLength);
  const std::string page(reinterpret_cast<const char*>(hosts::kWebPage), hosts::kWebPageLength);
  std::string error;
  if (!hosts::MadeDosProgram(intro_com, content, form.program, error)) return Kept(form.picture_name + ": " + error);
  if (!hosts::MadeWebPage(page, content, form.page, error)) return Kept(error);
  return Kept("");
}

EMSCRIPTEN_KEEPALIVE const uint8_t* maker_program() { return TheForm().program.data(); }
EMSCRIPTEN_KEEPALIVE size_t maker_program_length() { return TheForm().program.size(); }
EMSCRIPTEN_KEEPALIVE const char* maker_page() { return TheForm().page.data(); }
EMSCRIPTEN_KEEPALIVE size_t maker_page_length() { return TheForm().page.size(); }

// The built-in message and credit lines (0-2), for the form to start from.
EMSCRIPTEN_KEEPALIVE const char* maker_built_in_message() {
  const uint8_t* message = assets::BuiltInContent().message;
  return Kept(std::string(reinterpret_cast<const char*>(message + 1), message[0]));
}
EMSCRIPTEN_KEEPALIVE const char* maker_built_in_credit(int line) {
  const assets::CreditLine& credit = assets::BuiltInContent().credits[line];
  return Kept(Utf8Of(credit.text, credit.length));
}

// The character code page 437 shows for `code`, for the page's palette.
EMSCRIPTEN_KEEPALIVE uint32_t maker_cp437(int code) { return hosts::Cp437Character(uint8_t(code)); }
}
