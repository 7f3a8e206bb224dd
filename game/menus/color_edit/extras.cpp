// The colour edit's extras: a list of eight whole-palette tools and an exit entry, their start,
// end and dispatch, the three colour transforms, the tools' key routines and the values drawn
// beside the list.
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/int_format.h"
#include "game/menus/color_edit/color_edit_work.h"
#include "game/menus/menu_calls.h"
#include "game/menus/menu_sys.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"
#include "port/runtime/table_call.h"

namespace {

constexpr int32_t tools = 8;
constexpr int8_t exit_entry = 8;
constexpr int32_t entries = 9;
constexpr float list_x = 32.0f;
constexpr float list_depth = 6.0f;
constexpr float value_x = 152.0f;
constexpr float value_depth = 3.0f;
constexpr int32_t marker_colour = 2;
constexpr int32_t cursor_colour = 4;
constexpr uint8_t last_shift = 11;
// Component 0 is the channel at bits 10 to 14, component 1 the one at bits 5 to 9 and component 2
// the lowest five bits. The work's offsets use the same order.
constexpr uint8_t tint_shifts[3] = {10, 5, 0};
constexpr uint32_t black = 0xFF000000u;
constexpr uint32_t white = 0xFFFFFFFFu;

// Rows are 20 units apart: entry 0 is at 80 and the exit entry, 8, at 240. The value routines call
// this too, which keeps each value level with its row.
float entry_y(int32_t i) { return ps2_float_add(80.0f, 20.0f * static_cast<float>(i)); }

// The shifts come from the game data. One above 11 would push a 5-bit channel past bit 15, so it
// is reported and the caller gives its colour back unchanged.
bool channel_shifts(const uint8_t* shifts, const char* name) {
  for (int32_t k = 0; k < 3; k++) {
    if (shifts[k] > last_shift) {
      port_asm_hole(name);
      return false;
    }
  }
  return true;
}

// Each channel must already be within 0 to 31, or it would spill into its neighbour. The result
// has colour_opaque set whatever the source colour had.
uint16_t join(const uint8_t* shifts, const uint32_t* c) {
  return static_cast<uint16_t>(colour_opaque | c[0] << shifts[0] | c[1] << shifts[1] | c[2] << shifts[2]);
}

void split(uint16_t colour, const uint8_t* shifts, uint32_t* c) {
  for (int32_t k = 0; k < 3; k++) c[k] = colour >> shifts[k] & 31;
}

void draw_text(float x, float y, float depth, uint32_t address) {
  if (game_text(address) != nullptr) menu_call::nfDisp_Sprite(np, x, y, depth, address);
}

// A value's box: black at depth 5 inside a white frame 2 units wider at 5.1.
void value_box(float y, float right, float bottom) {
  menu_flat_box(146.0f, ps2_float_sub(y, 2.0f), right, ps2_float_add(y, bottom), 5.0f, black);
  menu_flat_box(144.0f, ps2_float_sub(y, 4.0f), ps2_float_add(right, 2.0f), ps2_float_add(y, ps2_float_add(bottom, 2.0f)),
                5.1f, white);
}

// A format of the game data that converts one text and then one integer, and nothing else.
bool label_format_ok(const uint8_t* f, uint32_t size) {
  int32_t texts = 0, ints = 0;
  for (uint32_t i = 0; i < size; i++) {
    if (f[i] == 0) return texts == 1 || ints == 0;
    if (f[i] != '%') continue;
    if (++i >= size) return false;
    if (f[i] == '%') continue;
    if (f[i] == 's') {
      // The label is passed before the number, so a text conversion is accepted once only and
      // never after the integer.
      if (texts++ > 0 || ints > 0) return false;
      continue;
    }
    while (i < size && (f[i] == '-' || f[i] == '+' || f[i] == ' ' || f[i] == '0' || f[i] == '#')) i++;
    while (i < size && f[i] >= '0' && f[i] <= '9') i++;
    if (i >= size || (f[i] != 'd' && f[i] != 'i') || ints++ > 0) return false;
  }
  return false;
}

// The tools write to plt_edit but read their source from plt_backup_b through base_colour, so
// using a tool again starts from the snapshot and not from its own last result.
uint16_t& edit_colour(int32_t i) { return plt_colours(plt_edit)[i]; }
uint16_t base_colour(int32_t i) { return plt_colours(plt_backup_b)[i]; }

bool usable(int32_t id) { return (sys_work()->unlock_bits[id / 32] >> (id % 32) & 1) != 0; }

// Left or right step to the next usable character, passing at most two unusable ones; false
// without left or right.
bool choose_character(uint16_t k) {
  int32_t step;
  if (k & menu_left) {
    // 47 is one step back modulo 48: from character 0, left gives 47.
    step = 47;
  } else if (k & menu_right) {
    step = 1;
  } else {
    return false;
  }
  COLOR_EDIT_WORK* w = cew();
  // Adding 48 before the last remainder keeps a negative answer from giving a negative index,
  // which usable and the name and colour copies could not take.
  int32_t d = ((w->answer % 48) + 48 + step) % 48;
  for (int32_t tries = 0; tries < 2 && !usable(d); tries++) d = (d + step) % 48;
  w->answer = static_cast<int8_t>(d);
  cs_snd_cur2(0);
  return true;
}

// Left and right do the same thing here, flipping between off and on. The palette is flagged as
// changed at once because the callers rewrite it right after a true result.
bool toggle(uint16_t k) {
  if ((k & (menu_left | menu_right)) == 0) return false;
  COLOR_EDIT_WORK* w = cew();
  w->answer = w->answer != 0 ? 0 : 1;
  cs_snd_cur2(0);
  ColorRam[plt_edit].changed = 1;
  return true;
}

// Every masked colour from the row's snapshot through `transform`, or the snapshot when off.
void convert(uint16_t (*transform)(uint16_t)) {
  COLOR_EDIT_WORK* w = cew();
  if (w->answer == 0) {
    plt_copy(plt_edit, plt_backup_b);
    return;
  }
  w->unsaved |= unsaved_colours;
  // Entry 0 is never transformed, and colours the mask leaves out keep what they have in plt_edit.
  for (int32_t i = 1; i < 16; i++) {
    if (ce_masked(static_cast<uint32_t>(i))) edit_colour(i) = transform(base_colour(i));
  }
}

// The offsets are totals from the snapshot, not steps. A channel of 28 shows 31 at offset 7 and 30
// again at offset 2, so clamping on the way up loses nothing.
void tint() {
  for (int32_t i = 1; i < 16; i++) {
    if (ce_masked(static_cast<uint32_t>(i))) edit_colour(i) = omake_set04_sub(base_colour(i));
  }
}

// One step of an offset within -31..31; true when it changed.
bool offset_step(int8_t& v, uint16_t k) {
  if (k & menu_left) {
    // At -30 one more step is still allowed and gives -31; at -31 the value stays and the caller
    // is told nothing changed.
    if (v < -30) return false;
    v--;
    return true;
  }
  if (k & menu_right) {
    if (v > 30) return false;
    v++;
    return true;
  }
  return false;
}

void leave() {
  // Makes the tools' result the new undo point, so a later cancel in the component edit does not
  // go back past the extras.
  cs_c_edit_plt_backup();
  omake_exit_set();
  ce_sub() = 0;
}

}  // namespace

extern "C" {

// ---- The list, its start, end and dispatch ----

void omake_window() {
  const COLOR_EDIT_WORK* w = cew();
  for (int32_t i = 0; i < entries; i++) {
    const float y = entry_y(i);
    int32_t colour = 0;
    if (i == w->extras_row) {
      // The marker shows only while keys still move the list. Once a tool has taken the keys, its
      // value routine may draw the marker beside its own line instead.
      if (ce_extras_flag() == 0) {
        menu_call::nfSetColor(marker_colour);
        draw_text(list_x, y, list_depth, port_data_addr_anon_1541);
      }
      colour = cursor_colour;
    }
    // Set after the marker is drawn, so that the marker's colour does not carry over to the
    // entry's text.
    menu_call::nfSetColor(colour);
    draw_text(list_x, y, list_depth, omake_menu_tbl[i]);
    if (i == w->extras_row) port_table_call<void(int32_t)>(omake_sub_mess_jmp_tbl__1545, i, "omake_sub_mess_jmp_tbl__1545", i);
  }
  mes_window_part(26.0f, 74.0f, 8.0f, black, 132.0f, 192.0f);
  // This part starts 2 units further left and up and is 4 units larger each way, which leaves a
  // 2-unit white frame round the black one.
  mes_window_part(24.0f, 72.0f, 8.1f, white, 136.0f, 196.0f);
}

void omakeram_set() { plt_copy(plt_backup_b, plt_edit); }

// Opens the extras on the first entry. The caller must have backed up the palette already, since
// omake_setxx takes plt_backup_a as the state to return to.
void omake_init() {
  COLOR_EDIT_WORK* w = cew();
  omakeram_set();
  ce_extras_flag() = 0;
  w->extras_row = 0;
  memset(w->offset, 0, sizeof w->offset);
  w->component = 0;
  w->copy_source = 0;
  w->mask = 0;
  // Noted before a tool can set the flags, so that omake_setxx can tell whether work was already
  // unsaved on entry.
  w->unsaved_at_open = w->unsaved;
  port_table_call<void(int32_t)>(omakeini_jmp_tbl__1177, 0, "omakeini_jmp_tbl__1177", 0);
  omakeram_set();
}

void omake_exit_set() {
  COLOR_EDIT_WORK* w = cew();
  w->mask = 0;
  w->component = 0;
  w->copy_source = 0;
  w->answer = 0;
  ce_extras_flag() = 0;
}

// The exit entry has no start routine: it changes no tool state.
void omake_menu_ini(int32_t value) {
  const int32_t e = cew()->extras_row;
  if (e >= 0 && e < tools) port_table_call<void(int32_t)>(omakeini_jmp_tbl__1177, e, "omakeini_jmp_tbl__1177", value);
  // Changing rows makes the current palette the new snapshot, so tools add up: a grey palette left
  // switched on is what the next tool starts from.
  omakeram_set();
}

void omake_set(int32_t value) {
  const int32_t e = cew()->extras_row;
  if (e >= 0 && e < tools) port_table_call<void(int32_t)>(omake_jmp_tbl__1194, e, "omake_jmp_tbl__1194", value);
}

void omake_sub_mess(int32_t entry) {
  const int32_t e = cew()->extras_row;
  // Only the selected row has a value to draw; a call for another row does nothing. Both numbers
  // are compared as bytes.
  if (static_cast<uint8_t>(entry) != static_cast<uint8_t>(e)) return;
  port_table_call<void(int32_t)>(omake_sub_mess_jmp_tbl__1545, e, "omake_sub_mess_jmp_tbl__1545", e);
}

// ---- Colour transforms ----

uint16_t edit_sp_set_00(uint16_t colour) {
  if (!channel_shifts(anon_950, "anon_950")) return colour;
  uint32_t c[3];
  split(colour, anon_950, c);
  // Channels 30, 15 and 6 add up to 51, so each becomes 17; the division rounds down.
  const uint32_t g = (c[0] + c[1] + c[2]) / 3;
  const uint32_t grey[3] = {g, g, g};
  return join(anon_950, grey);
}

uint16_t edit_sp_set_01(uint16_t colour) {
  if (!channel_shifts(anon_973, "anon_973")) return colour;
  uint32_t c[3];
  split(colour, anon_973, c);
  // 12 becomes 19 and 0 becomes 31. The result stays within 0 to 31, and a second pass gives the
  // first channels back.
  for (uint32_t& v : c) v = 31 - v;
  return join(anon_973, c);
}

uint16_t omake_set04_sub(uint16_t colour) {
  uint32_t c[3];
  split(colour, tint_shifts, c);
  for (int32_t k = 0; k < 3; k++) {
    const int32_t offset = cew()->offset[k];
    int32_t v = static_cast<int32_t>(c[k]) + offset;
    // A channel starts within 0 to 31, so only the limit on the offset's side can be crossed: 3
    // with offset -5 becomes 0, and 28 with offset 7 becomes 31.
    if (offset <= 0 && v < 0) v = 0;
    if (offset > 0 && v > 31) v = 31;
    c[k] = static_cast<uint32_t>(v);
  }
  return join(tint_shifts, c);
}

// ---- The list menu ----

void omake_select() {
  COLOR_EDIT_WORK* w = cew();
  // Drawn before the keys are looked at, so the list stays on screen in frames without input.
  omake_window();
  const uint16_t k = op_swdata();
  if (k == 0) return;
  // While the flag is set, every key goes to the tool: the list cannot move and start cannot leave
  // until the tool clears the flag.
  if (ce_extras_flag() != 0) {
    omake_set(w->extras_row);
    return;
  }
  if (k & (menu_up | menu_down)) {
    const int32_t row = ((w->extras_row % entries) + entries) % entries;
    // Adding 8 modulo 9 is one step up: row 0 goes to 8, the exit entry, and row 8 goes down to 0.
    w->extras_row = static_cast<int8_t>((row + ((k & menu_up) ? 8 : 1)) % entries);
    cs_snd_cur(0);
    // The new row's tool starts at once. There is no return, so other keys held in the same frame
    // already act on it.
    omake_menu_ini(0);
  }
  const uint16_t press = ce_presses();
  // Cancel does not leave the extras. It moves to the exit entry and keeps the palette as it
  // stands, and confirm there leaves; start leaves from whichever row is selected.
  if ((press & menu_cancel) && w->extras_row != exit_entry) {
    cs_snd_can(0);
    w->extras_row = exit_entry;
    omakeram_set();
    return;
  }
  if (((press & menu_ok) && w->extras_row == exit_entry) || (k & menu_start)) {
    cs_snd_ok(0);
    leave();
    return;
  }
  if (w->extras_row != exit_entry) omake_set(w->extras_row);
}

// ---- Start routines ----

void omake_set00ini(int32_t) { cew()->answer = cew()->char_id; }

void omake_setxxini(int32_t) { cew()->answer = 0; }

void omake_set05ini(int32_t) {
  COLOR_EDIT_WORK* w = cew();
  w->answer = 0;
  w->component = 0;
  memset(w->offset, 0, sizeof w->offset);
}

// ---- Key routines ----

void omake_set00(int32_t) {
  COLOR_EDIT_WORK* w = cew();
  const int8_t old = w->answer;
  // Without a change of character the name is left alone, so an edited name is not overwritten
  // until another one is really chosen.
  if (!choose_character(op_swdata()) || w->answer == old) return;
  memcpy(w->name, PlayerName + edit_name_bytes * static_cast<uint32_t>(w->answer), edit_name_bytes);
  w->unsaved |= unsaved_name;
}

void omake_set01(int32_t) {
  COLOR_EDIT_WORK* w = cew();
  const int8_t old = w->answer;
  if (!choose_character(op_swdata()) || w->answer == old) return;
  ColorRam[plt_edit].changed = 1;
  // Back on the character being edited, the snapshot is used and not the stored colours, so work
  // not yet saved comes back.
  if (w->answer == w->char_id) {
    plt_copy(plt_edit, plt_backup_b);
    return;
  }
  memcpy(plt_colours(plt_edit), EditColor + edit_colour_bytes * static_cast<uint32_t>(w->answer), edit_colour_bytes);
  w->unsaved |= unsaved_colours;
}

void omake_set02(int32_t) {
  if (toggle(op_swdata())) convert(edit_sp_set_00);
}

void omake_set03(int32_t) {
  if (toggle(op_swdata())) convert(edit_sp_set_01);
}

void omake_set04(int32_t) {
  COLOR_EDIT_WORK* w = cew();
  const uint16_t k = op_swdata();
  if ((k & (menu_left | menu_right)) == 0) return;
  if (offset_step(w->answer, k)) {
    cs_snd_cur2(0);
    w->unsaved |= unsaved_colours;
  }
  ColorRam[plt_edit].changed = 1;
  // All three channels get the same offset, so the whole palette becomes lighter or darker
  // together.
  w->offset[0] = w->offset[1] = w->offset[2] = w->answer;
  tint();
}

// Works in two states held in the extras flag. When it is clear, up and down move the list; when
// it is set, they choose the component. Confirm and cancel both flip it, and omake_select sends
// all keys here while it is set.
void omake_set05(int32_t) {
  COLOR_EDIT_WORK* w = cew();
  const uint16_t press = ce_presses();
  if (press & (menu_ok | menu_cancel)) {
    ce_extras_flag() = ce_extras_flag() != 0 ? 0 : 1;
    if (press & menu_ok) {
      cs_snd_ok(0);
    } else {
      cs_snd_can(0);
    }
    return;
  }
  const uint16_t k = op_swdata();
  if (ce_extras_flag() != 0 && (k & (menu_up | menu_down))) {
    const int32_t c = ((w->component % 3) + 3) % 3;
    // Adding 2 modulo 3 is one step back, so up from component 0 goes to 2.
    w->component = static_cast<int8_t>((c + ((k & menu_up) ? 2 : 1)) % 3);
    cs_snd_cur(0);
    w->unsaved |= unsaved_colours;
  }
  if ((k & (menu_left | menu_right)) == 0) return;
  // Changing a value opens the tool even without confirm, so the next up or down chooses a
  // component and does not leave the row.
  ce_extras_flag() = 1;
  if (!offset_step(w->offset[((w->component % 3) + 3) % 3], k)) return;
  cs_snd_cur2(0);
  ColorRam[plt_edit].changed = 1;
  tint();
}

// Switched on, it shows the palette from when the extras were opened; switched off, the row's
// snapshot. Either way the name is read again from the store and the offsets return to zero.
void omake_setxx(int32_t) {
  COLOR_EDIT_WORK* w = cew();
  if (!toggle(op_swdata())) return;
  if (w->answer != 0) {
    plt_copy(plt_edit, plt_backup_a);
    // The flags are cleared only if nothing was unsaved on entry; otherwise the restored palette
    // still holds earlier unsaved work.
    if (w->unsaved_at_open == 0) w->unsaved = 0;
  } else {
    plt_copy(plt_edit, plt_backup_b);
  }
  memcpy(w->name, PlayerName + edit_name_bytes * ce_edit_char(), edit_name_bytes);
  w->component = 0;
  memset(w->offset, 0, sizeof w->offset);
}

void omake_set07(int32_t) {
  COLOR_EDIT_WORK* w = cew();
  const uint16_t k = op_swdata();
  if (k & (menu_left | menu_right)) {
    const int32_t c = ((w->colour % 15) + 15) % 15;  // 15 is 0 here
    // Colours run from 1 to 15 and wrap: left from 1 gives 14 % 15 + 1 = 15, left from 15 gives 13
    // + 1 = 14, and right from 15 gives 1.
    w->colour = static_cast<int8_t>((k & menu_left) ? (c + 13) % 15 + 1 : c % 15 + 1);
    cs_snd_cur2(0);
    cs_c_edit_plt_kage();
    return;
  }
  if (ce_presses() & menu_ok) {
    // Bit n stands for colour n, so confirm on colour 3 flips the bit worth 8. A second confirm
    // takes the colour out again.
    w->mask = static_cast<uint16_t>(w->mask ^ (1u << (w->colour & 15)));
    cs_snd_ok(0);
  } else if ((k & 0x300) && w->mask != 0) {
    w->mask = 0;
    cs_snd_ok(0);
  }
}

// ---- Values beside the list ----

void omake_sub_mess00(int32_t row) {
  const float y = entry_y(row);
  uint8_t text[64];
  // The remainder keeps the answer inside the default name table. The name shown is the
  // character's default one, even if an edited name is stored.
  no2code2(player_name_init_tbl + edit_name_bytes * (static_cast<uint8_t>(cew()->answer) % edit_chars), text);
  menu_call::nfDisp_Sprite(np, value_x, y, value_depth, port_addr(text));
  value_box(y, 238.0f, 22.0f);
}

void omake_sub_mess02(int32_t row) {
  const float y = entry_y(row);
  draw_text(value_x, y, value_depth, cew()->answer != 0 ? port_data_addr_anon_1561 : port_data_addr_anon_1562);
  value_box(y, 188.0f, 22.0f);
}

void omake_sub_mess04(int32_t row) {
  const float y = entry_y(row);
  const int8_t v = cew()->answer;
  const uint8_t* f = v != 0 ? anon_1572 : anon_1571;
  char text[32];
  // The format is game data, so it is checked before snprintf uses it. If it is refused, the box
  // is still drawn, but empty.
  if (int_format_ok(f, 16, 1)) {
    snprintf(text, sizeof text, reinterpret_cast<const char*>(f), v);
    menu_call::nfDisp_Sprite(np, value_x, y, value_depth, port_addr(text));
  }
  value_box(y, 188.0f, 22.0f);
}

void omake_sub_mess05(int32_t row) {
  const COLOR_EDIT_WORK* w = cew();
  const float y = entry_y(row);
  for (int32_t j = 0; j < 3; j++) {
    const float yj = ps2_float_add(y, 20.0f * static_cast<float>(j));
    const int8_t v = w->offset[j];
    // The current component gets the cursor colour, and the marker as well once the tool has taken
    // the keys.
    if (j == w->component) {
      if (ce_extras_flag() != 0) {
        menu_call::nfSetColor(marker_colour);
        draw_text(value_x, yj, value_depth, port_data_addr_anon_1541);
      }
      menu_call::nfSetColor(cursor_colour);
    } else {
      menu_call::nfSetColor(0);
    }
    const uint8_t* f = v != 0 ? anon_1605 : anon_1604;
    const char* label = game_text(anon_1579[j]);
    if (label == nullptr || !label_format_ok(f, 16)) continue;
    char text[64];
    snprintf(text, sizeof text, reinterpret_cast<const char*>(f), label, v);
    menu_call::nfDisp_Sprite(np, value_x, yj, value_depth, port_addr(text));
  }
  menu_call::nfSetColor(0);
  // The third line starts 40 units down, and 22 more for its height make 62.
  value_box(y, 208.0f, 62.0f);
}

void omake_sub_messxx(int32_t) {}

}  // extern "C"
