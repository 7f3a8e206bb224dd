// The software keyboard: a panel of 74 keys under a cursor that the lever moves and the decide
// button presses, with shortcut buttons for backspace, conversion, finishing, width and page.
// Its objects belong to the text entry record and are made again whenever its look changes.
#include <string.h>

#include "game/net/screen_objects.h"
#include "game/text_input/text_entry.h"
#include "port/records/module_range.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"

namespace text_entry {

// Runs a panel of objects whose handles sit in the KB_WORK record. skb_main reads the pad once a
// call and lets skb_on_ck turn held buttons into presses and repeats; the first check that fires
// runs a command or moves csr_key. The decide button goes through skb_shot_ck, where keys without
// a command type their character. skb_exec overwrites the handles without releasing old objects,
// so skb_kill has to run before it while the panel is up.
NET_EFF* make_object(int32_t picture, void (*move)(WORK*)) {
  WORK* w = tk_eff_set(1, picture, port_slot_of(move));
  if (w == nullptr) return nullptr;
  NET_EFF* e = net_eff(w);
  e->link = kb;
  return e;
}

// For a key past the table the object keeps its position; made_at ignores the result and still
// returns the object.
bool place_at_key(NET_EFF* e, uint32_t key) {
  if (key >= key_count) {
    port_asm_hole("csr_pos_tbl");
    return false;
  }
  e->x = net_float(csr_pos_tbl[2 * key]);
  e->y = ps2_float_add(net_float(csr_pos_tbl[2 * key + 1]), 30.0f);
  return true;
}

}  // namespace text_entry

using namespace text_entry;

namespace {

constexpr float panel_depth = 105.0f, mark_depth = 105.2f;
constexpr uint8_t picture_mark = 53, picture_cursor_other = 4;
constexpr uint32_t first_character_key = 10, characters_a_page = 64;
constexpr uint32_t pad_while_keys = 0x8F3F;
constexpr uint8_t repeat_start = 158, repeat_fire = 129, repeat_again = 132;

uint32_t made_at(int32_t picture, void (*move)(WORK*), uint32_t key, float depth, bool wide) {
  NET_EFF* e = make_object(picture, move);
  if (e == nullptr) return 0;
  place_at_key(e, key);
  e->z = depth;
  if (wide) {
    e->sx = 2.0f;
    e->sy = 1.0f;
    e->sz = 1.0f;
    e->flags |= eff_scaled;
  }
  return port_addr(e);
}

uint8_t cursor_picture(uint32_t key) { return key < key_count ? csr_pict_tbl[key] : picture_cursor_other; }

// The character of the key under the cursor on a page: two bytes of the full-width table, or
// one of the half-width table; false when the key types none or its table lies outside memory.
bool full_width_character(uint32_t key, uint32_t page, uint8_t out[2]) {
  // Ten keys come before the characters, so key 12 reads bytes 4 and 5 of the page. The 64 slots
  // reach the last key, 73.
  if (key < first_character_key || key >= key_count) return false;
  uint32_t at = skb_zen_moji[page] + 2 * (key - first_character_key);
  if (!port_in_module(skb_zen_moji[page], 2 * characters_a_page)) {
    port_asm_hole(port_hole_name_at("skb_zen_moji", static_cast<int32_t>(page)));
    return false;
  }
  memcpy(out, port_at<const uint8_t>(at), 2);
  return out[0] != 0 && out[1] != 0;
}

// page must be 2 or more, since page - 2 would wrap; skb_input_sub tests that first.
bool half_width_character(uint32_t key, uint32_t page, uint8_t* out) {
  if (key < first_character_key || key >= key_count) return false;
  uint32_t table = skb_han_moji[page - 2];
  if (!port_in_module(table, characters_a_page)) {
    port_asm_hole(port_hole_name_at("skb_han_moji", static_cast<int32_t>(page - 2)));
    return false;
  }
  *out = *port_at<const uint8_t>(table + key - first_character_key);
  return *out != 0;
}

}  // namespace

extern "C" {

void skb_exec() {
  KB_WORK* k = running("skb_exec: no text entry");
  if (k == nullptr) return;
  uint32_t page = k->mode & mode_page;
  // The page number doubles as the panel's picture number, and below as the key that carries the
  // page mark.
  if (NET_EFF* e = make_object(static_cast<int32_t>(page), &tk_eff_mv)) {
    e->z = panel_depth;
    k->obj_panel = port_addr(e);
  }
  k->obj_width = made_at(picture_mark, &tk_eff_mv, (k->mode & mode_full) ? key_full : key_half, mark_depth, false);
  k->obj_page = made_at(picture_mark, &tk_eff_mv, page, mark_depth, true);
  k->obj_cursor = made_at(cursor_picture(k->csr_key), &tk_eff_mv_cursor, k->csr_key, mark_depth, false);
  k->skb_on = 1;
}

void skb_kill() {
  KB_WORK* k = running("skb_kill: no text entry");
  if (k == nullptr) return;
  release(&k->obj_panel);
  release(&k->obj_cursor);
  release(&k->obj_width);
  release(&k->obj_page);
  k->skb_on = 0;
}

// A press returns 1 at once and repeats while held: the counter falls from 158 to 129, so the next
// 1 comes 30 calls later, then one every 4 calls from 132. The high bit means a repeat is running,
// owned by the set in rep_bits.
int32_t skb_on_ck(int32_t bits) {
  KB_WORK* k = running("skb_on_ck: no text entry");
  if (k == nullptr) return 0;
  uint32_t b = static_cast<uint32_t>(bits);
  // Any new press ends the running repeat, even that of a button outside these bits.
  if ((k->pad_now & ~k->pad_old) != 0) k->rep_ctr = 0;
  if ((k->pad_now & b) != 0) {
    if ((k->rep_ctr & 0x80) != 0) {
      if (static_cast<uint32_t>(k->rep_bits) != b) return 0;
      if (k->rep_ctr == repeat_fire) {
        k->rep_ctr = repeat_again;
        return 1;
      }
      k->rep_ctr--;
      return 0;
    }
    // A set of buttons watched as one starts on a new press of any of them.
    if ((k->pad_now & ~k->pad_old & b) == 0) return 0;
    k->rep_bits = bits;
    k->rep_ctr = repeat_start;
    return 1;
  }
  // Only the set that owns the repeat clears it, because other sets are checked in the same frame.
  if (static_cast<uint32_t>(k->rep_bits) == b) {
    k->rep_bits = 0;
    k->rep_ctr = 0;
  }
  return 0;
}

void skb_main() {
  KB_WORK* k = running("skb_main: no text entry");
  if (k == nullptr) return;
  // The old state is saved before the new read, as a press is the difference between the two.
  k->pad_old = k->pad_now;
  k->pad_now = pad_held();
  if (k->skb_on == 0) {
    // The button that brings the panel back does nothing more while held: its repeat is booked
    // under the whole mask, which the narrower checks below do not match until a new press.
    if (skb_on_ck(pad_while_keys)) {
      release(&k->obj_width);
      release(&k->obj_page);
      release(&k->obj_sub);
      release(&k->obj_frame);
      skb_exec();
    }
    return;
  }
  if (skb_on_ck(pad_decide)) {
    skb_shot_ck();
  } else if (skb_on_ck(pad_cancel)) {
    cmd_backspace(0);
    sound(sound_backspace);
  } else if (skb_on_ck(pad_convert)) {
    if (k->henkan_on) {
      next_candidate(k);
    } else if (inbuf_length() != 0) {
      cmd_henkan();
    }
    sound(sound_key);
  } else if (skb_on_ck(pad_finish)) {
    // Text still in the composition is committed first; only an empty composition ends the entry.
    if (inbuf_length() != 0) {
      cmd_kakutei_all();
      sound(sound_key);
    } else {
      k->result = 1;
      sound(sound_finish);
    }
  } else if (skb_on_ck(pad_width)) {
    cmd_han_zen();
    sound(sound_key);
  } else if (skb_on_ck(pad_page)) {
    cmd_mode_chg2();
    sound(sound_key);
  } else {
    // This order is the column order of csr_next, four entries a key.
    constexpr uint32_t directions[4] = {pad_left, pad_right, pad_up, pad_down};
    for (uint32_t d = 0; d < 4; d++) {
      if (!skb_on_ck(static_cast<int32_t>(directions[d]))) continue;
      uint32_t key = k->csr_key;
      uint32_t next = key < key_count ? csr_next[4 * key + d] : key_count;
      // A table entry past the keys leaves the cursor where it is.
      if (next < key_count) {
        k->csr_key = static_cast<uint8_t>(next);
      } else {
        port_asm_hole("csr_next");
      }
      // The cursor's picture and place depend on the key, so the objects are released and made
      // again.
      skb_kill();
      skb_exec();
      sound(sound_cursor);
      break;
    }
  }
}

void skb_shot_ck() {
  KB_WORK* k = running("skb_shot_ck: no text entry");
  if (k == nullptr) return;
  uint8_t key = k->csr_key;
  switch (key) {
    case 0: case 1: case 2: case 3: cmd_mode_chg(); break;
    case key_full: cmd_zenkaku(); break;
    // The qualifier picks the namespace's routine object over the global function of the same
    // name.
    case 5: text_entry::key_l_cursor(); break;
    case 6: text_entry::key_r_cursor(); break;
    case 7: cmd_prev_bun(); break;
    case 8: cmd_next_bun(); break;
    case 9: k->result = -1; break;
    case key_small: cmd_komoji(); break;
    case 62: cmd_dakuten(); break;
    case 63: cmd_handakuten(); break;
    case 69:
      if (k->henkan_on) {
        next_candidate(k);
      } else if (inbuf_length() != 0) {
        cmd_henkan();
      } else {
        type_key(k);
      }
      break;
    case 70:
      if (inbuf_length() != 0) {
        cmd_kakutei_all();
      } else {
        k->result = 1;
      }
      break;
    case key_half: cmd_hankaku(); break;
    case 72: cmd_delete(); break;
    case 73: cmd_backspace(1); break;
    default: type_key(k); break;
  }
  // Worked out after the switch, because key 70 sets the result only when the composition is
  // empty.
  bool finished = key == 9 || (key == 70 && k->result != 0);
  sound(finished ? sound_finish : sound_key);
}

// Half-width characters go straight into the committed text; full-width ones wait in the
// composition, except kb_marker_str. A conversion in progress is committed first, even if the key
// then types nothing.
void skb_input_sub() {
  KB_WORK* k = running("skb_input_sub: no text entry");
  if (k == nullptr) return;
  if (k->henkan_on) cmd_kakutei_all();
  uint32_t page = k->mode & mode_page;
  uint32_t went_in;
  if ((k->mode & mode_full) == 0) {
    uint8_t c;
    if (page <= 1 || !half_width_character(k->csr_key, page, &c) || !half_width_ok(k->limit, c)) return;
    went_in = insert_committed(k, &c, 1);
  } else {
    uint8_t unit[2];
    if (!full_width_character(k->csr_key, page, unit)) return;
    if (memcmp(unit, kb_marker_str, 2) == 0) {
      went_in = insert_committed(k, unit, 2);
    } else {
      went_in = insert_composition(k, unit, 2);
      // in_pos above 1 means there is room for a whole two-byte unit before the cursor.
      if (k->komoji_on && k->in_pos > 1) pair_replace(ko_moji, "ko_moji");
    }
  }
  if (went_in != 0) k->blink = 0;
  // The small-kana switch lasts for one typed character; the early returns above leave it on.
  small_kana_end(k);
}

}  // extern "C"
