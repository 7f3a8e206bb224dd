// The colour edit screen's objects in work list 5: the character, the swatches, the component
// digits and bars, the cursors and marks, the menu labels and arrows. Each reads the edit's state
// every frame and sets its own place, visibility and brightness; none changes the edit.
#include <string.h>

#include "data_symbols.h"
#include "game/demo/work_move_dispatch.h"
#include "game/menus/color_edit/color_edit_work.h"
#include "game/menus/menu_calls.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/ps2_float.h"
#include "port/runtime/table_call.h"

namespace colour_edit_call {

port_named<void(WORK*, int32_t)> arrow_flash_move2{"arrow_flash_move2"};

}  // namespace colour_edit_call

namespace {

constexpr uint32_t screen_list = 5;
constexpr uint32_t record_bytes = 4;
constexpr float lit = 1.0f;
constexpr float dim = 0.5f;
constexpr uint8_t item_name = 1;
constexpr uint8_t item_palette = 2;
constexpr uint8_t item_base_colour = 3;

int8_t index_of(const WORK* w) { return static_cast<int8_t>(w->kind[3]); }  // +35
uint8_t& kind_of(WORK* w) { return w->kind[0]; }                            // +32
uint8_t& cached(WORK* w) { return w->kind[1]; }                             // +33
// The bytes at +112 hold the pulsing marker's alpha change per frame.
float& pulse_step(WORK* w) { return *reinterpret_cast<float*>(w->data112); }  // +112

void brightness(WORK* w, float v) { w->rgb[0] = w->rgb[1] = w->rgb[2] = v; }

// Entry i of a table of {x, y, z} places; false, with the work hidden, past the table.
bool place(WORK* w, const float* table, uint32_t floats, int32_t i) {
  // Negative indexes are refused before the cast to unsigned. Entry i needs floats 3i to 3i + 2: a
  // table of 18 floats takes i = 5 and refuses 6. On success shown is left alone, so the caller
  // decides on it.
  if (i < 0 || 3u * static_cast<uint32_t>(i) + 3 > floats) {
    w->shown = 0;
    return false;
  }
  memcpy(w->pos, table + 3 * i, 12);
  return true;
}
// The size comes from sizeof, so table must be a real array; a pointer would give a wrong limit.
#define PLACE(w, table, i) place(w, table, sizeof table / 4, i)

// The mask keeps the index inside the palette entry's 16 colours.
uint16_t edit_colour(int32_t i) { return plt_colours(plt_edit)[i & 15]; }

// Component k (0-2) of colour c, at its shift_tbl position.
uint32_t component(uint16_t c, int32_t k) {
  // The double remainder brings a negative k into 0-2 too, so -1 becomes 2. A shift of 16 or more
  // would lie outside the colour and gives 0 below.
  const uint32_t s = shift_tbl[((k % 3) + 3) % 3];
  return s < 16 ? (c >> s) & 31 : 0;
}

// Maps a 5-bit component to 0.0-1.0 and then scales it: 31 with factor 0.5 gives 0.5.
void colour_values(WORK* w, uint16_t c, float factor) {
  for (int32_t k = 0; k < 3; k++) {
    w->rgb[k] = ps2_float_mul(ps2_float_div(static_cast<float>(component(c, k)), 31.0f), factor);
  }
}

bool palette_editing() { return ce_item() == item_palette; }

// A component's bar and label are lit with all three bars or as the one under the cursor.
bool component_lit(int32_t k) { return cew()->lit == 2 || (cew()->lit == 1 && k == cew()->component); }

// Both table entries work as a pair: the phase 0 routine sets the object up and moves phase to 1,
// and the phase 1 routine then runs in each later frame.
void phase_call(WORK* w, const uint32_t* table, const char* name) {
  port_table_call<void(WORK*)>(table, 2, w->phase, name, w);
}

// The variant byte of the character object.
uint8_t character_variant(uint8_t id) { return id == 0x08 || id == 0x27 || id == 0x2a || id == 0x2b ? 1 : 0; }

// The tens (even index) or units (odd index) of the selected colour's component +33.
void show_digit(WORK* w) {
  const uint32_t v = component(edit_colour(cew()->colour), cached(w));
  // speed_x holds the sprite number from the object table, used here as the sprite of digit 0. A
  // component of 27 adds 2 at an even index and 7 at an odd one.
  w->frame_no = static_cast<int16_t>(w->speed_x + static_cast<int32_t>((index_of(w) & 1) ? v % 10 : v / 10));
}

// A timer counting up, and whether (timer / 30) is odd.
bool blink_odd(WORK* w) {
  w->timer0 = static_cast<int16_t>(w->timer0 + 1);
  return (w->timer0 / 30) & 1;
}

}  // namespace

extern "C" {

// Builds the screen from 4-byte records: a 16-bit sprite number, the object's index and its kind.
// A negative sprite ends the table. If no work is free it returns null, and the objects pulled
// before that stay in the list.
WORK* ce_work_set() {
  for (uint32_t at = 0; at + record_bytes <= sizeof dc09_tbl_00; at += record_bytes) {
    int16_t sprite;
    memcpy(&sprite, dc09_tbl_00 + at, 2);
    if (sprite < 0) break;
    WORK* w = Pull_work(nullptr, screen_list, pull_top);
    if (w == nullptr) return nullptr;
    w->move = port_slot_of(&ce_work_move);
    w->kind[3] = dc09_tbl_00[at + 2];
    kind_of(w) = dc09_tbl_00[at + 3];
    w->frame_no = sprite;
    // A second copy of the sprite number, kept because show_digit overwrites frame_no.
    w->speed_x = sprite;
    w->model = port_addr(&model_work[0]) + 64;
    w->shown = 1;
  }
  // A table without its ending record ends at its size.
  WORK* c = Pull_work(nullptr, screen_list, pull_end);
  if (c == nullptr) return nullptr;
  c->move = port_slot_of(&edit_player);
  // For the character object this byte carries the character id, not a kind from the table.
  kind_of(c) = ce_player().wk.char_id;
  return c;
}

void ce_work_move(WORK* w) { work_move_dispatch(w, 32, cedit_work_jmp__611, "cedit_work_jmp__611"); }

void edit_player(WORK* w) {
  // Set-up happens once; later frames return here, so a changed character id would not be picked
  // up.
  if (w->phase != 0) return;
  w->disp_flags = 0x8000;
  w->shown = 1;
  w->pos[2] = 12.0f;
  w->frame_no = character_variant(kind_of(w));
  w->phase = 1;
}

void ce_work_mov00(WORK*) {}

void ce_work_mov01(WORK* w) {
  w->disp_flags = 0x400;
  colour_values(w, edit_colour(index_of(w)), 1.0f);
}

// ---- Digits of the selected colour's components ----

void ce_work_mov02(WORK* w) { phase_call(w, ce_work_mov02_jmp__633, "ce_work_mov02_jmp__633"); }

void ce_work_mov02_00(WORK* w) {
  w->disp_flags = 0x401;
  PLACE(w, dc09_pos_01, index_of(w));
  brightness(w, dim);
  // Digits come in pairs, tens then units: indexes 0 and 1 show component 0, 2 and 3 component 1,
  // 4 and 5 component 2. show_digit needs this value, so it is stored first.
  cached(w) = static_cast<uint8_t>(index_of(w) / 2);
  w->model = port_addr(&model_work[0]) + 64;
  show_digit(w);
  w->phase = 1;
}

// Outside palette editing the digits are dimmed and keep the number they last showed.
void ce_work_mov02_01(WORK* w) {
  if (!palette_editing()) {
    brightness(w, dim);
    return;
  }
  brightness(w, lit);
  show_digit(w);
}

// ---- Menu labels and the markers of the running item ----

void ce_work_mov03(WORK* w) {
  // The index carries two values: index / 16 picks the routine and index % 16 is the menu item.
  // Index 19 means routine 1 for item 3.
  port_table_call<void(WORK*)>(ce_work_mov03_jmp, index_of(w) / 16, "ce_work_mov03_jmp", w);
}

void ce_work_mov03_00(WORK* w) {
  if (w->phase == 0) {
    w->disp_flags |= 0x401;
    PLACE(w, dc09_pos_xx, 1);
    w->phase = 1;
  }
  brightness(w, index_of(w) == cew()->item ? lit : dim);
}

// A marker has two modes: it pulses while the cursor is on its item, and flashes and then stays on
// while that item is running.
void ce_work_mov03_01(WORK* w) {
  const int32_t d = index_of(w) % 16;
  if (w->phase == 0) {
    PLACE(w, dc09_pos_xx, 2);
    w->disp_flags |= 0x421;
    w->alpha = 1.0f;
    w->rgb[0] = 1.0f;
    w->rgb[1] = 0.19f;
    w->rgb[2] = 0.0f;
    // Sixteen steps of 0.0625 take alpha from 1.0 to 0; the sign is turned around every 16 counted
    // frames.
    pulse_step(w) = -0.0625f;
    w->timer0 = w->timer1 = 0;
    w->phase = 1;
  }
  if (ce_item() == d) {
    // The first frame of a run drops the pulse's current alpha, so the flash is at full strength.
    if (w->timer1 == 0) w->alpha = 1.0f;
    w->timer1 = static_cast<int16_t>(w->timer1 + 1);
    // For 16 frames the marker is on for two and off for two: counts 1-2 show, 3-4 hide. From
    // count 17 it stays on.
    w->shown = w->timer1 > 16 || ((w->timer1 - 1) / 2 & 1) == 0;
    return;
  }
  // Cleared so that the next run of the item flashes from its start again.
  w->timer1 = 0;
  w->shown = cew()->item == d;
  w->alpha = ps2_float_add(w->alpha, pulse_step(w));
  w->timer0 = static_cast<int16_t>(w->timer0 + 1);
  if (w->timer0 % 16 == 0) pulse_step(w) = -pulse_step(w);
}

// ---- Component bars and labels ----

void ce_work_mov04(WORK* w) { phase_call(w, ce_work_mov04_jmp, "ce_work_mov04_jmp"); }

void ce_work_mov04_00(WORK* w) {
  w->disp_flags = 0x411;
  PLACE(w, dc09_pos_02, index_of(w));
  w->scale_x = dc09_scl_02[0];
  w->scale_y = dc09_scl_02[1];
  w->scale_z = dc09_scl_02[2];
  w->phase = 1;
}

void ce_work_mov04_01(WORK* w) {
  brightness(w, component_lit(index_of(w)) ? lit : dim);
  const uint32_t v = component(edit_colour(cew()->colour), index_of(w));
  // The bar's height is the component, 0-31, times the table's height per unit, so a component of
  // 0 gives a bar of no height.
  w->scale_y = ps2_float_mul(dc09_scl_02[4], static_cast<float>(v));
}

void ce_work_mov05(WORK* w) { phase_call(w, ce_work_mov05_jmp, "ce_work_mov05_jmp"); }

void ce_work_mov05_00(WORK* w) {
  w->disp_flags = 0x400;
  brightness(w, dim);
  w->phase = 1;
}

void ce_work_mov05_01(WORK* w) { brightness(w, component_lit(index_of(w)) ? lit : dim); }

// ---- The colour cursor and the copy mark ----

void ce_work_mov06(WORK* w) { phase_call(w, ce_work_mov06_jmp, "ce_work_mov06_jmp"); }

void ce_work_mov06_00(WORK* w) {
  if (index_of(w) == 0) {
    w->disp_flags = 0x1;
  } else {
    w->disp_flags = 0x401;
    w->rgb[0] = w->rgb[1] = 0.0f;
    w->rgb[2] = 1.0f;
  }
  // Hidden until the phase 1 routine has found a place for it.
  w->shown = 0;
  w->phase = 1;
}

void ce_work_mov06_01(WORK* w) {
  const COLOR_EDIT_WORK* e = cew();
  if (index_of(w) == 0) {
    // PLACE runs only while the palette is edited, and its result decides visibility, so a colour
    // index past the table hides the cursor.
    w->shown = palette_editing() && PLACE(w, dc09_pos_00, e->colour);
    return;
  }
  // Copy source 0 means none, so colour 0 is never marked. Hiding also restarts the blink.
  if (!palette_editing() || e->copy_source == 0 || !PLACE(w, dc09_pos_00, e->copy_source)) {
    w->shown = 0;
    w->timer0 = 0;
    return;
  }
  w->shown = 1;
  // PLACE has just copied the table's z again, so the 0.2 is taken off once and does not add up
  // over the frames.
  w->pos[2] = ps2_float_sub(w->pos[2], 0.2f);
  w->rgb[0] = w->rgb[1] = blink_odd(w) ? 0.8f : 0.5f;
}

void ce_work_mov07(WORK* w) {
  w->disp_flags = 0x400;
  brightness(w, palette_editing() ? lit : dim);
}

// ---- The name cursor and the name labels ----

void ce_work_mov08(WORK* w) { phase_call(w, ce_work_mov08_jmp, "ce_work_mov08_jmp"); }

void ce_work_mov08_00(WORK* w) {
  const COLOR_EDIT_WORK* e = cew();
  switch (index_of(w)) {
    case 0:
      w->disp_flags = 0x401;
      PLACE(w, dc09_pos_03, e->name_cursor);
      brightness(w, lit);
      // Remembers the cursor position, so that the phase 1 routine can tell when it moves.
      cached(w) = static_cast<uint8_t>(e->name_cursor);
      break;
    case 1:
    case 2:
      // Entries 0-7 of the table are the cursor's places; labels 1 and 2 use entries 8 and 9.
      PLACE(w, dc09_pos_03, 7 + index_of(w));
      brightness(w, dim);
      break;
    default:
      break;
  }
  w->phase = 1;
}

void ce_work_mov08_01(WORK* w) {
  port_table_call<void(WORK*)>(ce_work_mov08_01_jmp__808, index_of(w), "ce_work_mov08_01_jmp__808", w);
}

// Blinks 30 frames on and 30 off.
void ce_work_mov08_01_00(WORK* w) {
  const COLOR_EDIT_WORK* e = cew();
  if (ce_item() != item_name || !PLACE(w, dc09_pos_03, e->name_cursor)) {
    w->shown = 0;
    w->timer0 = 0;
    return;
  }
  if (cached(w) != static_cast<uint8_t>(e->name_cursor)) {
    cached(w) = static_cast<uint8_t>(e->name_cursor);
    // A move restarts the blink in its visible half, so the cursor can be followed while it
    // travels.
    w->timer0 = 1;
  } else {
    w->timer0 = static_cast<int16_t>(w->timer0 + 1);
  }
  w->shown = ((w->timer0 / 30) & 1) == 0;
}

// Lit while the name entry is running; ce_work_mov08_01_02 is lit as soon as the menu cursor rests
// on that item.
void ce_work_mov08_01_01(WORK* w) { brightness(w, ce_item() == item_name ? lit : dim); }

void ce_work_mov08_01_02(WORK* w) { brightness(w, cew()->item == item_name ? lit : dim); }

// ---- The palette panel and the large swatch ----

void ce_work_mov09(WORK* w) { port_table_call<void(WORK*)>(ce_work_mov09_jmp__839, index_of(w), "ce_work_mov09_jmp__839", w); }

void ce_work_mov09_00(WORK* w) { brightness(w, palette_editing() ? lit : dim); }

// Shows the selected colour itself, at half strength outside palette editing.
void ce_work_mov09_01(WORK* w) { colour_values(w, edit_colour(cew()->colour), palette_editing() ? 1.0f : 0.5f); }

// ---- Arrows, fixed items and the extras' mask marks ----

void ce_work_mov0a(WORK* w) {
  // The low bit gives the direction: even is left, odd is right, and -1 counts as odd.
  const int32_t dir = index_of(w) & 1;
  if (w->phase == 0) {
    w->disp_flags |= 0x21;
    memset(w->pos, 0, sizeof w->pos);
    brightness(w, 1.0f);
    w->alpha = 1.0f;
    w->shown = 0;
    w->phase = 1;
  }
  if (ce_item() != item_base_colour) {
    w->shown = 0;
    w->rtn[2] = 1;
    // The flash routine is called while the arrow is hidden too, with rtn[2] at 1 as when its
    // direction is not held.
    colour_edit_call::arrow_flash_move2(w, dir);
    return;
  }
  w->shown = 1;
  const int8_t i = index_of(w);
  // Indexes -1 to 1 are just shown; the others go on to the flash, where rtn[2] is 0 while their
  // direction is held.
  if (i >= -1 && i <= 1) return;
  w->pos[2] = -0.01f;
  const uint16_t held_bit = dir == 0 ? menu_left : menu_right;
  w->rtn[2] = (ce_held() & held_bit) ? 0 : 1;
  colour_edit_call::arrow_flash_move2(w, dir);
}

void ce_work_mov0b(WORK* w) {
  const uint16_t lr = ce_held() & (menu_left | menu_right);
  w->shown = 0;
  // Holding both directions or neither hides both marks; one alone shows index 0 for left or index
  // 1 for right.
  if (!palette_editing() || (lr != menu_left && lr != menu_right)) return;
  w->shown = (index_of(w) == 0 && lr == menu_left) || (index_of(w) == 1 && lr == menu_right);
}

void ce_work_mov0c(WORK* w) {
  const int8_t i = index_of(w);
  w->disp_flags |= 0x1;
  // The order matters: the index is checked before it reads item_etc_posno, and the place found
  // there is checked by PLACE.
  if (i < 0 || static_cast<uint32_t>(i) >= sizeof item_etc_posno || !PLACE(w, dc09_pos_xx, item_etc_posno[i])) {
    w->shown = 0;
    return;
  }
  w->shown = 1;
  if (i == 1) {
    w->disp_flags |= 0x400;
    brightness(w, cew()->lit != 0 ? lit : dim);
  }
}

void ce_work_mov0d(WORK* w) {
  const int8_t i = index_of(w);
  if (w->phase == 0) {
    w->disp_flags |= 0x411;
    // Done once at set-up, since this mark's place is not copied again in later frames.
    if (PLACE(w, dc09_pos_00, i)) w->pos[2] = ps2_float_sub(w->pos[2], 0.1f);
    w->scale_x = 0.7f;
    w->scale_y = 0.65f;
    w->scale_z = 1.0f;
    w->shown = 0;
    w->phase = 1;
  }
  // Counted even while the mark is hidden, so marks switched on at different times still blink
  // together.
  const bool odd = blink_odd(w);
  const uint16_t mask = cew()->mask;
  // One bit per colour: mask 0x0005 marks colours 0 and 2. A mask of 0 lets the tools change all
  // colours and shows no marks.
  w->shown = mask != 0 && i >= 0 && i < 16 && (mask >> i & 1) != 0;
  w->rgb[0] = w->rgb[2] = odd ? 0.8f : 0.5f;
}

}  // extern "C"
