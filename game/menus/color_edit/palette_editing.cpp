// The colour edit's palette editing: the colour select with copy and paste, the component edit
// one step at a time or all three at once, and the way into the extras.
#include <string.h>

#include "data_symbols.h"
#include "game/menus/color_edit/color_edit_work.h"
#include "game/menus/menu_calls.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/table_call.h"

namespace {

constexpr uint16_t copy_key = 0x100;
constexpr uint16_t paste_key = 0x200;
constexpr uint16_t all_keys = copy_key | paste_key;
// A shift above this leaves no room for a 5-bit channel in a 16-bit colour.
constexpr uint8_t last_shift = 11;

// The mask keeps the index inside the sixteen colours of the palette for any number passed in.
uint16_t& colour_at(int32_t i) { return plt_colours(plt_edit)[i & 15]; }

// Stays within 1 to 15, so colour 0 is never selected: left from 1 gives 15 and right from 15
// gives 1.
int8_t next_colour(int8_t c, uint16_t p) {
  return static_cast<int8_t>((p & menu_left) ? ((c + 13) % 15 + 15) % 15 + 1 : ((c % 15) + 15) % 15 + 1);
}

// The word the pad layer would fill for all three bars; nothing fills it, and past the records
// there is nothing to read.
uint16_t bars_word() {
  const uint32_t at = 60u + 20u * sys_work()->input_disp;
  if (at + 2 > sizeof Csw) return 0;
  uint16_t v;
  memcpy(&v, reinterpret_cast<const uint8_t*>(Csw) + at, 2);
  return v;
}

// Must pass before stepped is called, which uses the shifts unchecked.
bool shifts_ok() {
  for (uint8_t s : shift_tbl) {
    if (s > last_shift) {
      port_asm_hole("shift_tbl");
      return false;
    }
  }
  return true;
}

uint16_t stepped(uint16_t c, uint16_t p, int32_t component) {
  const uint32_t s = shift_tbl[component];
  const uint32_t v = c >> s & 31;
  // The limit is tested first because adding to a full channel would carry into the next one. With
  // shift 5, a channel of 30 gains 32 and becomes 31, and then stays.
  if (p & menu_up) return v == 31 ? c : static_cast<uint16_t>(c + (1u << s));
  if (p & menu_down) return v == 0 ? c : static_cast<uint16_t>(c - (1u << s));
  if ((p & all_keys) == 0) return c;
  uint32_t n = colour_opaque;
  // Each channel stops at its own limit: lowering 31, 10 and 0 gives 30, 9 and 0. The paste key
  // raises, the copy key lowers, and paste wins when both are down.
  for (uint8_t sk : shift_tbl) {
    uint32_t ck = c >> sk & 31;
    if ((p & paste_key) && ck != 31) ck++;
    if (!(p & paste_key) && ck != 0) ck--;
    n |= ck << sk;
  }
  return static_cast<uint16_t>(n);
}

}  // namespace

extern "C" {

void ce_pcng() { port_table_call<void()>(ce_pcng_jmp__242, ce_sub(), "ce_pcng_jmp__242"); }

void ce_pcng_00() {
  COLOR_EDIT_WORK* w = cew();
  const uint16_t p = op_swdata();
  if (p == 0) return;
  const uint16_t press = ce_presses();
  if (press & menu_cancel) {
    cs_snd_can(0);
    ce_item() = ce_sub() = 0;
    w->lit = 0;
    w->copy_source = 0;
    return;
  }
  if (press & menu_ok) {
    // This is the palette that cancel in ce_pcng_01 returns to, so it is taken before the first
    // step can change a colour.
    cs_c_edit_plt_backup();
    cs_snd_ok(0);
    ce_sub() = 1;
    w->copy_source = 0;
  }
  if (p & menu_start) {
    cs_snd_ok(0);
    ce_sub() = 2;
    // Comes before omake_init so that the extras can return to the palette as it was when they
    // were opened.
    cs_c_edit_plt_backup();
    omake_init();
    return;
  }
  if (p & (menu_left | menu_right)) {
    const int8_t c = next_colour(w->colour, p);
    if (c != w->colour) {
      w->colour = c;
      cs_snd_cur2(0);
      cs_c_edit_plt_kage();
    }
  }
  if (p & paste_key) {
    // Paste on the source colour itself drops the copy. A copy_source of 0 means nothing is
    // copied, which works because a selected colour is never 0.
    if (w->colour == w->copy_source) {
      cs_snd_can(0);
      w->copy_source = 0;
    } else if (w->copy_source != 0) {
      cs_snd_ok(0);
      colour_at(w->colour) = colour_at(w->copy_source);
      ColorRam[plt_edit].changed = 1;
      w->unsaved |= unsaved_colours;
    }
  } else if (p & copy_key) {
    cs_snd_ok(0);
    w->copy_source = w->colour;
  }
}

void ce_pcng_01() {
  COLOR_EDIT_WORK* w = cew();
  w->lit = (bars_word() & all_keys) ? 2 : 1;
  const uint16_t p = op_swdata();
  if (p == 0) return;
  const uint16_t press = ce_presses();
  if (press & menu_cancel) {
    // Drops every step made since the component edit was entered, in all three channels.
    cs_c_edit_plt_undo();
    cs_snd_can(0);
    ce_sub() = 0;
    w->lit = 0;
    return;
  }
  if (press & menu_ok) {
    cs_c_edit_plt_backup();
    cs_snd_ok(0);
    ce_sub() = 0;
    w->lit = 0;
    // Unsaved work is noted only on confirm, since cancel puts the old palette back.
    w->unsaved |= unsaved_colours;
    return;
  }
  if (p & menu_left) {
    // Adding 2 modulo 3 steps back, so left from component 0 goes to 2.
    w->component = static_cast<int8_t>((w->component + 2) % 3);
    cs_snd_cur(0);
    return;
  }
  if (p & menu_right) {
    w->component = static_cast<int8_t>((w->component + 1) % 3);
    cs_snd_cur(0);
    return;
  }
  if (!shifts_ok()) return;
  const uint16_t c = colour_at(w->colour);
  const uint16_t n = stepped(c, p, ((w->component % 3) + 3) % 3);
  // At a channel's limit stepped returns the same colour, so there is no sound and the palette is
  // not flagged as changed.
  if (n == c) return;
  cs_snd_cur2(0);
  ColorRam[plt_edit].changed = 1;
  colour_at(w->colour) = n;
}

}  // extern "C"
