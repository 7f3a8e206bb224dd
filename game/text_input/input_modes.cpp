// The input mode of a text entry (page, full width, kana-layout input) and the restrictions of
// its field: the half-width filter and the software keyboard's mode commands. A refused change
// leaves the mode as it was and rebuilds nothing.
#include "game/text_input/text_entry.h"

namespace text_entry {

bool half_width_ok(uint8_t limit, uint8_t c) {
  bool digit = c >= '0' && c <= '9';
  if (!digit && (limit & 0x04) != 0) return false;
  if (c != '-' && (limit & 0x08) != 0) return digit;
  if (digit) return true;
  if ((limit & 0x10) != 0 && !(c >= 'A' && c <= 'Z')) return false;
  if ((limit & 0x40) != 0 && c != '#' && c != '*' && c != '-') return false;
  return true;
}

void rebuild() {
  skb_kill();
  skb_exec();
}

}  // namespace text_entry

using namespace text_entry;

namespace {

// A change of mode that ends small-kana mode and rebuilds the keyboard.
void change(KB_WORK* k, uint32_t mode) {
  k->mode = static_cast<uint8_t>(mode);
  small_kana_end(k);
  rebuild();
}

}  // namespace

extern "C" {

int32_t inp_mode_get() {
  KB_WORK* k = running("inp_mode_get: no text entry");
  return k == nullptr ? 0 : k->mode & mode_page;
}

int32_t inp_mode_set(int32_t page) {
  if (KB_WORK* k = running("inp_mode_set: no text entry")) {
    k->mode = static_cast<uint8_t>((k->mode & (mode_full | mode_kana)) | page);
  }
  return page;
}

int32_t kanainp_ck() {
  KB_WORK* k = running("kanainp_ck: no text entry");
  return k == nullptr ? 0 : k->mode & mode_kana;
}

void kanainp_set() {
  if (KB_WORK* k = running("kanainp_set: no text entry")) k->mode |= mode_kana;
}

void kanainp_clr() {
  if (KB_WORK* k = running("kanainp_clr: no text entry")) k->mode &= static_cast<uint8_t>(~mode_kana);
}

void kanainp_chg() {
  if (KB_WORK* k = running("kanainp_chg: no text entry")) k->mode ^= mode_kana;
}

// The page tabs: the tab under the cursor.
void cmd_mode_chg() {
  KB_WORK* k = running("cmd_mode_chg: no text entry");
  if (k == nullptr) return;
  uint32_t t = k->csr_key, p = k->mode & mode_page, full = k->mode & mode_full;
  if (t == p || t > 3) return;
  uint32_t mode;
  if (t <= 1) {
    if (k->limit & limit_no_full) return;
    mode = t | mode_full;
  } else if (t == 3) {
    if (k->limit & (limit_filters | limit_tabs_locked)) return;
    mode = 3 | full;
  } else {
    if (k->limit & limit_tabs_locked) return;
    mode = 2 | full;
  }
  change(k, mode);
}

// The page cycle of button 0x400.
void cmd_mode_chg2() {
  KB_WORK* k = running("cmd_mode_chg2: no text entry");
  if (k == nullptr) return;
  uint32_t p = k->mode & mode_page, kept = k->mode & (mode_full | mode_kana);
  uint32_t mode;
  if (p <= 1) {
    mode = kept | (p + 1);
  } else if (p == 2) {
    if (k->limit & limit_filters) return;
    mode = kept | 3;
  } else if (k->mode & mode_full) {
    mode = kept;
  } else {
    mode = (k->mode & mode_kana) | 2;
  }
  change(k, mode);
}

// The width toggle of button 0x800.
void cmd_han_zen() {
  KB_WORK* k = running("cmd_han_zen: no text entry");
  if (k == nullptr || (k->limit & (limit_no_half | limit_no_full)) != 0) return;
  uint32_t mode;
  if (k->mode & mode_full) {
    if (inbuf_length() != 0) cmd_kakutei_all();
    mode = (k->mode & (mode_full | mode_kana)) ^ 0x07;
  } else {
    mode = (k->mode & mode_kana) | mode_full;
  }
  change(k, mode);
}

void cmd_zenkaku() {
  KB_WORK* k = running("cmd_zenkaku: no text entry");
  if (k == nullptr || (k->limit & limit_no_full) != 0 || (k->mode & mode_full) != 0) return;
  k->mode = static_cast<uint8_t>((k->mode & mode_kana) | mode_full);
  rebuild();
}

void cmd_hankaku() {
  KB_WORK* k = running("cmd_hankaku: no text entry");
  if (k == nullptr || (k->limit & limit_no_half) != 0 || (k->mode & mode_full) == 0) return;
  if (inbuf_length() != 0) cmd_kakutei_all();
  if ((k->mode & mode_page) >= 2) {
    k->mode &= static_cast<uint8_t>(~mode_full);
  } else {
    k->mode = static_cast<uint8_t>((k->mode & mode_kana) | 3);
  }
  rebuild();
}

}  // extern "C"
