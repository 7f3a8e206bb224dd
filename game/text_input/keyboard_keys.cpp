// A USB keyboard in a text entry: the key bytes served once a frame, the dispatcher that the key
// repeat runs, the keyboard-mode indicators that replace the software keyboard on the first key,
// the typing of a key's character and the key handlers. The keyboard service is absent, so in
// play no key arrives and only the two cursor handlers the software keyboard shares run.
#include <string.h>

#include "game/net/network_mode.h"
#include "game/net/screen_objects.h"
#include "game/text_input/char_codes.h"
#include "game/text_input/text_entry.h"
#include "port/records/module_range.h"
#include "port/records/sys.h"
#include "port/runtime/absent_services.h"

using namespace text_entry;

namespace {

// Modifier bits of byte 3 (either side's key).
constexpr uint8_t kbd_ctrl = 0x11, kbd_shift = 0x22, kbd_alt = 0x44;
// The counter runs down to 129, not 0, because 0 means the held key is not armed. From 158 it
// takes 29 frames to reach 129 and fires on the 30th; reloaded with 132 it needs 3 frames and
// fires on the 4th.
constexpr uint8_t repeat_start = 158, repeat_fire = 129, repeat_again = 132;
// The character tables hold an entry for every typing key code up to 0x38; 0x87 and 0x89 use
// entries 0 and 1.
constexpr uint32_t key_table_entries = 0x39;
// Indexes into kbd_zen_dat: 0 to 3 are the pages typed directly, 4 is romaji input, and adding 5
// gives the shifted table of the same kind, so shifted romaji is 9.
constexpr uint32_t zen_romaji = 4, zen_shifted = 5;
constexpr float indicator_depth = 5.0f, frame_depth = 4.8f;
constexpr uint8_t picture_half = 44, picture_full = 45, picture_page0 = 46, picture_romaji = 50,
                  picture_kana = 51, picture_frame = 52;
constexpr int32_t game_mode_network = 5;
constexpr uint8_t task_running = 1;
constexpr uint8_t key_delete_code = 0x4C;

bool ctrl_held() { return (kbd[3] & kbd_ctrl) != 0; }
bool shift_held() { return (kbd[3] & kbd_shift) != 0; }
bool alt_held() { return (kbd[3] & kbd_alt) != 0; }

// The key repeat: fires on a new key, 30 frames later and every 4 frames while it stays held; a
// key held since before the entry started (counter 0) does nothing until pressed again.
bool key_repeat(KB_WORK* k) {
  if (k->key_now == 0) {
    k->key_rep = 0;
    return false;
  }
  if (k->key_now != k->key_old) {
    k->key_rep = repeat_start;
    return true;
  }
  if (k->key_rep == 0) return false;
  if (k->key_rep == repeat_fire) {
    k->key_rep = repeat_again;
    return true;
  }
  k->key_rep--;
  return false;
}

// Gives the object's address for a KB_WORK field, or 0 when no object could be made.
uint32_t object_at(int32_t picture, float depth) {
  NET_EFF* e = make_object(picture, &tk_eff_mv);
  if (e == nullptr) return 0;
  e->z = depth;
  return port_addr(e);
}

// The old objects must go first: kbd_exec overwrites the four fields without looking at them, so
// their addresses would be lost.
void rebuild_indicators() {
  kbd_kill();
  kbd_exec();
}

// A key's two bytes from the address held in a table of tables; false when the table lies
// outside module memory (a hole) or the key has no entry.
bool table_entry(uint32_t table, uint32_t width, uint32_t key, uint8_t* out, const char* name) {
  if (key >= key_table_entries) return false;
  // The range test covers the whole table, not just the wanted entry: with two-byte entries, 57 *
  // 2 = 114 bytes must lie in module memory.
  if (!port_in_module(table, width * key_table_entries)) {
    port_asm_hole(name);
    return false;
  }
  memcpy(out, port_at<const uint8_t>(table + width * key), width);
  return true;
}

// The width of the character starting at byte p of the committed text.
uint32_t width_at(uint32_t p) { return text_codes::lead_byte(basebuf[p]) ? 2 : 1; }

bool in_conversion(const KB_WORK* k) { return k->henkan_on != 0; }
bool composing() { return inbuf_length() != 0; }
bool full_width(const KB_WORK* k) { return (k->mode & mode_full) != 0; }

// The page in `mode` replaced by p, the other bits kept.
uint8_t with_page(uint8_t mode, uint32_t p) { return static_cast<uint8_t>((mode & ~mode_page) | p); }

// The voicing keys: the mark in kana-layout input, the key's own character otherwise.
void voicing_key(const char* who, void (*mark)()) {
  // During a conversion the voicing keys do nothing, so the candidate on show is neither changed
  // nor committed.
  KB_WORK* k = running(who);
  if (k == nullptr || in_conversion(k)) return;
  if (k->mode & mode_kana) {
    mark();
  } else {
    type_key(k);
  }
}

}  // namespace

extern "C" {

// The last frame's key and modifiers move to kbd[1] and kbd[4] before the current bytes are
// cleared. Clearing before the fetch means that a frame which delivers nothing reads as no key and
// no modifiers, not as the last key still held.
void kbdExecServer() {
  kbd[1] = kbd[0];
  kbd[4] = kbd[3];
  kbd[0] = kbd[2] = kbd[3] = 0;
  getPS2KbData();
}

// These three return the masked bits, not 0 or 1: shift gives 0x02, 0x20 or 0x22 depending on the
// side held. Test the result against zero.
int32_t shift_key_ck() { return kbd[3] & kbd_shift; }
int32_t ctrl_key_ck() { return kbd[3] & kbd_ctrl; }
int32_t alt_key_ck() { return kbd[3] & kbd_alt; }

// Ctrl+Alt+Delete, accepted only in the network game mode while its task is at the running step.
// It reads kbd[2] directly and so does not depend on the key repeat or on a text entry.
int32_t kbd_reset_ck() {
  if (sys_work()->game_mode != game_mode_network) return 0;
  if (dcon_task_rec()->task_step != task_running) return 0;
  return ctrl_held() && alt_held() && kbd[2] == key_delete_code ? 1 : 0;
}

void kbd_main() {
  KB_WORK* k = running("kbd_main: no text entry");
  if (k == nullptr) return;
  // The old key must be saved before the new one is read, since key_repeat recognises a fresh
  // press by the difference between the two.
  k->key_old = k->key_now;
  k->key_now = kbd[0];
  if (key_repeat(k)) text_entry::kbd_input();
}

// Builds the indicators from mode alone, so it has to run again after a mode change. Full-width
// romaji input on page 1 shows pictures 45, 47, 50 and the frame 52. Pages 2 and 3 have no romaji
// or kana indicator, and obj_sub is then 0.
void kbd_exec() {
  KB_WORK* k = running("kbd_exec: no text entry");
  if (k == nullptr) return;
  uint32_t page = k->mode & mode_page;
  k->obj_width = object_at(full_width(k) ? picture_full : picture_half, indicator_depth);
  k->obj_page = object_at(static_cast<int32_t>(picture_page0 + page), indicator_depth);
  k->obj_sub = page <= 1 ? object_at((k->mode & mode_kana) ? picture_kana : picture_romaji, indicator_depth) : 0;
  k->obj_frame = object_at(picture_frame, frame_depth);
}

void kbd_kill() {
  KB_WORK* k = running("kbd_kill: no text entry");
  if (k == nullptr) return;
  release(&k->obj_width);
  release(&k->obj_page);
  release(&k->obj_sub);
  release(&k->obj_frame);
}

void kbd_input() {
  KB_WORK* k = running("kbd_input: no text entry");
  if (k == nullptr) return;
  // Every key press hides the software keyboard, also one that does nothing else.
  if (k->skb_on) {
    small_kana_end(k);
    skb_kill();
    kbd_exec();
  }
  uint8_t c = k->key_now;
  // Codes without a function leave here silently, but after the switch to the indicators above:
  // 0x46 makes no sound yet still hides the software keyboard.
  if (c <= 0x03 || (c >= 0x41 && c <= 0x48) || (c >= 0x53 && c <= 0x86) || c >= 0x8C) return;
  int32_t sound_after = sound_key;
  switch (c) {
    case 0x28:
      key_enter();
      // Enter may merely commit a composition, which leaves result at 0 and keeps the ordinary key
      // sound. The test therefore has to follow the call.
      if (k->result != 0) sound_after = sound_finish;
      break;
    case 0x29:
      key_esc();
      sound_after = sound_finish;
      break;
    case 0x2A: key_backspace(); break;
    case 0x2C: key_space(0); break;
    case 0x2F: key_dakuten(); break;
    case 0x30: key_handakuten(); break;
    case 0x35: key_han_zen(); break;
    case 0x39: key_eisuu(); break;
    case 0x3A: key_f1(); break;
    case 0x3B: key_f2(); break;
    case 0x3F: key_f6(); break;
    case 0x40: key_f7(); break;
    case 0x4A: key_home(); break;
    case 0x4C: key_delete(); break;
    case 0x4D: key_end(); break;
    case 0x4F: ::key_r_cursor(); break;
    case 0x50: ::key_l_cursor(); break;
    case 0x51: cmd_next_bun(); break;
    case 0x52: cmd_prev_bun(); break;
    case 0x88: key_kata_hira(); break;
    case 0x8A: key_henkan(); break;
    case 0x8B: key_muhenkan(); break;
    // Returning instead of breaking skips the sound for these keys.
    case 0x31: case 0x3C: case 0x3D: case 0x3E: case 0x49: case 0x4B: case 0x4E: return;
    default: cmd_input(); break;
  }
  sound(sound_after);
}

// Types the current key's character. Full-width units go into the composition, half-width
// characters straight into the committed text. A key that yields no character returns early,
// leaving the blink counter and the small-kana state alone, though a running conversion has been
// committed by then.
void kbd_input_sub() {
  KB_WORK* k = running("kbd_input_sub: no text entry");
  if (k == nullptr) return;
  if (k->henkan_on) cmd_kakutei_all();
  // Entries 0 and 1 are free for these two keys because kbd_input drops the codes up to 0x03.
  uint32_t key = k->key_now == 0x87 ? 0 : k->key_now == 0x89 ? 1 : k->key_now;
  bool shift = shift_held();
  uint32_t page = k->mode & mode_page;
  uint32_t went_in;
  if (full_width(k)) {
    // Kana layout and pages 2 and 3 take the unit as the table has it; romaji on pages 0 and 1
    // shares one table. Kana layout on page 1 with shift reads table 1 + 5 = 6, while romaji on
    // page 1 with shift reads 4 + 5 = 9.
    bool direct = (k->mode & mode_kana) != 0 || page >= 2;
    uint32_t table = (direct ? page : zen_romaji) + (shift ? zen_shifted : 0);
    uint8_t unit[2];
    if (!table_entry(kbd_zen_dat[table], 2, key, unit, port_hole_name_at("kbd_zen_dat", static_cast<int32_t>(table))))
      return;
    bool letter = (unit[0] >= 'A' && unit[0] <= 'Z') || (unit[0] >= 'a' && unit[0] <= 'z');
    // A romaji letter carries its page in the second byte, plus one so that page 0 gives 1: a zero
    // there would be refused by the test below.
    if (!direct && letter) unit[1] = static_cast<uint8_t>(page + 1);
    // An entry that is empty, or the marker, types nothing.
    if (unit[0] == 0 || unit[1] == 0 || memcmp(unit, kb_marker_str, 2) == 0) return;
    went_in = insert_composition(k, unit, 2);
    // The romaji check comes after the insertion, so that it finds the new letter in the
    // composition.
    if (!direct) roma_ck(static_cast<int32_t>(page));
  } else {
    if (page <= 1) return;
    // Half-width has tables for pages 2 and 3 only: they map to 0 and 1, or with shift to 2 and 3.
    uint32_t table = (page - 2) + (shift ? 2 : 0);
    uint8_t c;
    if (!table_entry(kbd_han_moji[table], 1, key, &c, port_hole_name_at("kbd_han_moji", static_cast<int32_t>(table))))
      return;
    if (c == 0 || !half_width_ok(k->limit, c)) return;
    went_in = insert_committed(k, &c, 1);
  }
  if (went_in != 0) k->blink = 0;
  small_kana_end(k);
}

// Backs out one stage per press: the first ends a conversion and keeps the composition, the next
// empties the composition, and with nothing left the entry is cancelled.
void key_esc() {
  KB_WORK* k = running("key_esc: no text entry");
  if (k == nullptr) return;
  if (in_conversion(k)) {
    k->henkan_on = 0;
    k->blink = 0;
  } else if (!composing()) {
    k->result = -1;
  } else {
    k->in_pos = 0;
    k->blink = 0;
    memset(inbuf, 0, sizeof inbuf);
  }
}

// With ctrl, everything before the cursor goes: at 6 in a 10-byte composition the last 4 bytes
// move to the front and the cursor becomes 0. During a conversion ctrl makes no difference.
void key_backspace() {
  KB_WORK* k = running("key_backspace: no text entry");
  if (k == nullptr) return;
  if (in_conversion(k) || !ctrl_held()) {
    cmd_backspace(1);
    sound(sound_backspace);
    return;
  }
  if (composing()) {
    if (k->in_pos == 0) return;
    backspace_all(inbuf, k->in_pos <= inbuf_length() ? k->in_pos : static_cast<int32_t>(inbuf_length()));
    k->in_pos = 0;
  } else if (k->base_pos > 0) {
    backspace_all(basebuf, k->base_pos <= basebuf_length() ? k->base_pos : static_cast<int32_t>(basebuf_length()));
    k->base_pos = 0;
  }
}

// A nonzero n suppresses the typed space when there is nothing to convert; the key dispatcher
// passes 0.
void key_space(int32_t n) {
  KB_WORK* k = running("key_space: no text entry");
  if (k == nullptr) return;
  if (in_conversion(k)) {
    next_candidate(k);
  } else if (composing()) {
    cmd_henkan();
  } else if (n == 0) {
    type_key(k);
  }
}

void key_dakuten() { voicing_key("key_dakuten: no text entry", &cmd_dakuten); }
void key_handakuten() { voicing_key("key_handakuten: no text entry", &cmd_handakuten); }

void key_han_zen() {
  KB_WORK* k = running("key_han_zen: no text entry");
  if (k == nullptr || (k->limit & (limit_no_half | limit_no_full)) != 0) return;
  if (full_width(k)) {
    // The composition is committed before the switch, because half-width typing goes to the
    // committed text and bypasses it.
    if (composing()) cmd_kakutei_all();
    // The mask drops the page bits, then the XOR clears full-width and sets page 3: 0x05 becomes
    // 0x04, then 0x03. The way back below lands on page 0.
    k->mode = static_cast<uint8_t>((k->mode & (mode_full | mode_kana)) ^ 0x07);
  } else {
    k->mode = static_cast<uint8_t>((k->mode & mode_kana) | mode_full);
  }
  rebuild_indicators();
}

// In half-width only shift acts, switching between pages 3 and 2. In full-width the plain key
// leads from pages 0 and 1 to 3, and shift switches as in half-width.
void key_eisuu() {
  KB_WORK* k = running("key_eisuu: no text entry");
  if (k == nullptr) return;
  uint32_t p = k->mode & mode_page;
  bool shift = shift_held();
  if (!full_width(k)) {
    if (!shift || (k->limit & limit_tabs_locked) != 0) return;
    k->mode = p != 3 ? static_cast<uint8_t>((k->mode & mode_kana) | 3) : with_page(k->mode, 2);
  } else if (!shift) {
    if (p >= 2) return;
    k->mode = with_page(k->mode, 3);
  } else {
    k->mode = with_page(k->mode, p != 3 ? 3 : 2);
  }
  rebuild_indicators();
}

// Steps forward through the input modes. Full-width goes romaji 0, romaji 1, kana 0, kana 1, page
// 2, page 3 and back to romaji 0; half-width alternates between 2 and 3. With limit_filters set,
// page 2 is where it stops.
void key_f1() {
  KB_WORK* k = running("key_f1: no text entry");
  if (k == nullptr) return;
  switch (k->mode & mode_page) {
    case 0: k->mode = with_page(k->mode, 1); break;
    case 1: k->mode = (k->mode & mode_kana) ? with_page(k->mode, 2) : with_page(k->mode | mode_kana, 0); break;
    case 2:
      if (k->limit & limit_filters) return;
      k->mode = with_page(k->mode, 3);
      break;
    default: k->mode = full_width(k) ? mode_full : static_cast<uint8_t>((k->mode & mode_kana) | 2); break;
  }
  rebuild_indicators();
}

// Runs the cycle of key_f1 backwards, so a change to the order of one needs the same change in the
// other.
void key_f2() {
  KB_WORK* k = running("key_f2: no text entry");
  if (k == nullptr) return;
  uint8_t no_kana = static_cast<uint8_t>(k->mode & ~mode_kana);
  switch (k->mode & mode_page) {
    case 0: k->mode = with_page(no_kana, (k->mode & mode_kana) ? 1 : 3); break;
    case 1: k->mode = with_page(k->mode, 0); break;
    case 2:
      if (k->limit & limit_filters) return;
      k->mode = full_width(k) ? static_cast<uint8_t>(mode_full | mode_kana | 1) : static_cast<uint8_t>((k->mode & mode_kana) | 3);
      break;
    default: k->mode = with_page(k->mode, 2); break;
  }
  rebuild_indicators();
}

void key_kata_hira() {
  KB_WORK* k = running("key_kata_hira: no text entry");
  if (k == nullptr || !full_width(k)) return;
  uint32_t p = k->mode & mode_page;
  if (alt_held()) {
    k->mode ^= mode_kana;
  } else if (shift_held() && p != 1) {
    // Shift on page 1 fails this test and falls to the next branch, which returns to page 0; shift
    // thus toggles the two pages.
    k->mode = with_page(k->mode, 1);
  } else if (p != 0) {
    k->mode = with_page(k->mode, 0);
  }
  rebuild_indicators();
}

void key_f6() {
  KB_WORK* k = running("key_f6: no text entry");
  if (k == nullptr || !full_width(k) || !composing()) return;
  if (!in_conversion(k)) {
    // The conversion has to be started first, since the calls that follow work on its candidates.
    cmd_henkan();
    apiask_33_LongerKouho(kouho, kouzoku);
  }
  cmd_muhenkan();
}

void key_f7() {
  KB_WORK* k = running("key_f7: no text entry");
  if (k == nullptr || !full_width(k) || !composing()) return;
  if (!in_conversion(k)) {
    cmd_henkan();
    apiask_33_LongerKouho(kouho, kouzoku);
  }
  apiask_37_FirstHenkanToKata(kouho, kouzoku);
  kata_kouho_set();
}

void key_delete() {
  KB_WORK* k = running("key_delete: no text entry");
  if (k == nullptr || in_conversion(k)) return;
  if (!ctrl_held()) {
    cmd_delete();
  } else if (composing()) {
    // Cuts the text at the cursor, so the cursor stays valid as the new end: at 4 in a 10-byte
    // text the first 4 bytes remain.
    delete_all(inbuf, k->in_pos);
  } else {
    delete_all(basebuf, k->base_pos);
  }
}

void key_end() {
  KB_WORK* k = running("key_end: no text entry");
  if (k == nullptr || in_conversion(k) || composing()) return;
  k->base_pos = static_cast<uint8_t>(basebuf_length());
  k->blink = 0;
}

void key_home() {
  KB_WORK* k = running("key_home: no text entry");
  if (k == nullptr || in_conversion(k) || composing() || k->base_pos == 0) return;
  k->base_pos = 0;
  k->blink = 0;
}

// With a composition, enter commits it and the entry goes on; it takes another press with nothing
// composed to confirm the entry.
void key_enter() {
  KB_WORK* k = running("key_enter: no text entry");
  if (k == nullptr) return;
  if (composing()) {
    cmd_kakutei_all();
  } else {
    k->result = 1;
  }
}

void key_r_cursor() {
  KB_WORK* k = running("key_r_cursor: no text entry");
  if (k == nullptr) return;
  uint32_t length = inbuf_length();
  if (in_conversion(k)) {
    apiask_33_LongerKouho(kouho, kouzoku);
  } else if (length != 0) {
    if (k->in_pos < length) {
      // Composition units are two bytes wide, so a step of 2 keeps in_pos even.
      k->in_pos = static_cast<uint8_t>(ctrl_held() ? length : k->in_pos + 2u);
      k->blink = 0;
    }
  } else {
    length = basebuf_length();
    uint32_t cursor = k->base_pos;
    if (cursor < length) {
      if (ctrl_held()) {
        cursor = length;
      } else {
        // A Shift-JIS trail byte can look like a lead byte or a single character, so boundaries
        // are found by walking from the start. With widths 1 and 2, a cursor at 1 moves to 3, and
        // one at 2, inside the second character, goes back to 1.
        uint32_t p = 0;
        while (p + width_at(p) <= cursor) p += width_at(p);
        // A cursor inside a double-byte character steps back onto its first byte.
        cursor = p == cursor ? p + width_at(p) : cursor - 1;
      }
      k->base_pos = static_cast<uint8_t>(cursor);
      k->blink = 0;
    }
  }
  small_kana_end(k);
}

void key_l_cursor() {
  KB_WORK* k = running("key_l_cursor: no text entry");
  if (k == nullptr) return;
  uint32_t length = inbuf_length();
  if (in_conversion(k)) {
    apiask_34_ShorterKouho(kouho, kouzoku);
  } else if (length != 0) {
    if (k->in_pos > 0) {
      // Positions below 2 go to 0 directly, as the unsigned subtraction would wrap.
      k->in_pos = static_cast<uint8_t>(ctrl_held() || k->in_pos < 2 ? 0 : k->in_pos - 2u);
      k->blink = 0;
    }
  } else if (k->base_pos > 0) {
    uint32_t cursor = k->base_pos <= basebuf_length() ? k->base_pos : basebuf_length();
    uint32_t start = 0;
    if (!ctrl_held()) {
      // Ends with the start of the last character that begins before the cursor: with widths 1 and
      // 2, a cursor at 3 or at 2 goes to 1.
      for (uint32_t p = 0; p < cursor; p += width_at(p)) start = p;
    }
    k->base_pos = static_cast<uint8_t>(start);
    k->blink = 0;
  }
  small_kana_end(k);
}

// Starts a conversion, or steps back to the previous candidate in a running one, where the space
// key steps forward.
void key_henkan() {
  KB_WORK* k = running("key_henkan: no text entry");
  if (k == nullptr) return;
  if (in_conversion(k)) {
    apiask_20_PrevKouho(kouho, kouzoku);
    k->kouho_step = 0;
  } else if (composing()) {
    cmd_henkan();
  }
}

void key_muhenkan() {
  KB_WORK* k = running("key_muhenkan: no text entry");
  if (k == nullptr || !full_width(k) || !composing()) return;
  if (in_conversion(k)) {
    cmd_muhenkan();
  } else {
    // Without a conversion the composition is committed as it was typed.
    cmd_kakutei_all();
  }
}

}  // extern "C"
