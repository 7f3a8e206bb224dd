// The colour edit's palettes: the one being edited and its copies in ColorRam, the default sets
// of the loaded colour file, the stored edits, the has-an-edit marks, and the edited palette and
// name a side fights with.
#include <string.h>

#include "data_symbols.h"
#include "game/menus/color_edit/color_edit_work.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/module_address.h"

uint8_t port_ce_resume_step;

namespace {

constexpr uint32_t colour_file_offset = 0x700000;
// A set is two palettes of 32 bytes, so loading two palettes from one set stays inside the range
// that colour_set has checked.
constexpr uint32_t colour_set_bytes = 64;
constexpr uint32_t replay_colours = 50;  // ReplayWork: 2 sides x 3 members x 32 bytes
constexpr uint32_t replay_names = 242;   // ReplayWork: 2 sides x 3 members x 8 bytes
constexpr int8_t edited_colour_first = 8;

// The module address of default colour set s of the loaded colour file, 0 when the file or the
// set lies outside memory.
uint32_t colour_set(int32_t s) {
  const uint32_t file = RAM_FREE_WORK_START + colour_file_offset;
  if (!port_in_memory(file, 4)) return 0;
  uint32_t offset;
  memcpy(&offset, port_at<uint8_t>(file), 4);
  // The sum is made in 64 bits so that a large offset read from the file cannot wrap round to a
  // low address that would pass the memory check. The mask keeps the set within 0 to 7; set 3
  // starts 192 bytes past the offset.
  const uint64_t at = static_cast<uint64_t>(file) + offset + colour_set_bytes * static_cast<uint32_t>(s & 7);
  if (at > UINT32_MAX || !port_in_memory(static_cast<uint32_t>(at), colour_set_bytes)) return 0;
  return static_cast<uint32_t>(at);
}

// count palettes of default set s into the entries from `first`.
void load_set(int32_t s, int32_t first, int32_t count) {
  const uint32_t source = colour_set(s);
  if (source == 0) {
    port_asm_hole("colour file");
    return;
  }
  vorqsprpltset(source, first, count);
}

uint8_t* stored_colours(uint32_t id) { return EditColor + edit_colour_bytes * id; }

// Entry 0 is skipped and keeps the value that was loaded or copied into it.
void set_bit15() {
  for (uint32_t i = 1; i < 16; i++) plt_colours(plt_edit)[i] |= colour_opaque;
}

// The editing side's colour number.
int8_t colour_number() { return ce_player().wk.colour; }

// The bits lie 32 to a word, lowest first: id 37 is bit 5 of word 1.
void mark_bit(uint32_t* words, uint32_t id, bool on) {
  if (on) {
    words[id / 32] |= 1u << (id % 32);
  } else {
    words[id / 32] &= ~(1u << (id % 32));
  }
}

uint32_t* col_player_words() { return reinterpret_cast<uint32_t*>(ColPlayer); }

}  // namespace

// A side whose pad record address is 0 or outside memory reads as having pressed nothing, so
// callers need no check of their own.
uint16_t ce_presses() {
  const uint32_t a = ce_player().psw;
  if (a == 0 || !port_in_memory(a, sizeof(PSW_REC))) return 0;
  return port_at<PSW_REC>(a)->sw_new;
}

uint16_t ce_held() {
  const uint32_t a = ce_player().psw;
  if (a == 0 || !port_in_memory(a, sizeof(PSW_REC))) return 0;
  return port_at<PSW_REC>(a)->sw;
}

extern "C" {

// plt_backup_a is the state that cs_c_edit_plt_undo returns to, so each call moves the undo point
// and gives up the earlier one.
void cs_c_edit_plt_backup() { plt_copy(plt_backup_a, plt_edit); }

void cs_c_edit_plt_undo() {
  ColorRam[plt_edit].changed = 1;
  plt_copy(plt_edit, plt_backup_a);
}

// Turns the colour being edited white and the other fourteen to bare colour_opaque. It reads the
// work's colour only when called, so it must run again after each change of that number.
void cs_c_edit_plt_kage() {
  ColorRam[plt_select].changed = 1;
  for (int32_t i = 1; i < 16; i++) plt_colours(plt_select)[i] = i == cew()->colour ? 0xFFFF : colour_opaque;
}

void cs_c_edit_plt_makage() {
  ColorRam[plt_shadow].changed = 1;
  for (int32_t i = 1; i < 16; i++) plt_colours(plt_shadow)[i] = colour_opaque;
}

void cs_c_edit_plt_init() {
  ColorRam[plt_edit].changed = 1;
  const int8_t c = colour_number();
  if (c < edited_colour_first) {
    // Set 0 fills two entries, then the side's own set replaces just the first. With colour 3,
    // plt_edit comes from set 3 and the entry after it from set 0; swapping the two loads would
    // lose set 3.
    load_set(0, plt_edit, 2);
    load_set(c, plt_edit, 1);
  } else {
    memcpy(plt_colours(plt_edit), stored_colours(ce_player_char()), edit_colour_bytes);
  }
  set_bit15();
  cs_c_edit_plt_kage();
  // Taken last, so that an undo brings back colours that already have their top bit set.
  cs_c_edit_plt_backup();
}

void cs_c_edit_plt_editinit() {
  ColorRam[plt_edit].changed = 1;
  load_set(0, plt_edit, 2);
  load_set(colour_number(), plt_edit, 1);
  // The stored edit goes in after both loads, so it is what plt_edit ends with, while the next
  // entry keeps the second palette of set 0.
  memcpy(plt_colours(plt_edit), stored_colours(ce_player_char()), edit_colour_bytes);
  set_bit15();
  cs_c_edit_plt_backup();
}

// The backup is not renewed here, so an undo still leads back to the palette last backed up, not
// to these defaults.
void cs_c_edit_plt_defcol() {
  ColorRam[plt_edit].changed = 1;
  load_set(cew()->base_colour, plt_edit, 1);
}

void cs_c_edit_plt_save() {
  uint8_t* stored = stored_colours(ce_player_char());
  // The old stored palette must be saved before the next copy overwrites it: ck_col_flag writes
  // plt_backup_b back to the store.
  memcpy(plt_colours(plt_backup_b), stored, edit_colour_bytes);
  memcpy(stored, plt_colours(plt_edit), edit_colour_bytes);
  cs_c_edit_plt_backup();
}

void cs_c_edit_00_sub() {
  COLOR_EDIT_WORK* w = cew();
  w->card_screen = 0;
  w->answer = 0;
  w->new_mark = 0;
  // Has to be set before cs_c_edit_plt_init below, which builds the selection palette from this
  // number.
  w->colour = 1;
  w->column = 0;
  w->row = 1;
  w->item = 2;
  w->name_cursor = 0;
  w->base_colour = w->component = w->lit = w->copy_source = 0;
  w->unsaved = 0;
  cs_c_edit_plt_init();
  cs_c_edit_init_name();
  w->mask = 0;
  w->extras_row = 0;
  if (colour_number() <= 7) w->base_colour = colour_number();
}

void set_col_flag() {
  const uint32_t id = ce_player_char();
  // The bit is tested before it is set, so new_mark records only a mark that this call added, and
  // ck_col_flag can withdraw it without touching an older one.
  if ((col_player_words()[id / 32] >> (id % 32) & 1) == 0) cew()->new_mark = 1;
  mark_bit(col_player_words(), id, true);
  mark_bit(sys_work()->edit_colour_bits, id, true);
}

// Takes a save back: it removes the mark if set_col_flag added it, then restores the stored
// colours. plt_backup_b must still hold what cs_c_edit_plt_save put there; omakeram_set writes the
// same entry.
void ck_col_flag() {
  COLOR_EDIT_WORK* w = cew();
  if (w->new_mark != 0) {
    const uint32_t id = ce_player_char();
    mark_bit(col_player_words(), id, false);
    mark_bit(sys_work()->edit_colour_bits, id, false);
    w->new_mark = 0;
  }
  memcpy(stored_colours(ce_edit_char()), plt_colours(plt_backup_b), edit_colour_bytes);
}

PLW* edit_player_set(PLW* p) {
  if (p->wk.colour < edited_colour_first) return p;
  const uint8_t mode = sys_work()->game_mode & 31;
  if (mode == 4 || mode == 6 || mode == 8) return p;
  const uint32_t side = p->side_no;
  const uint8_t member = p->team_member;
  if (side > 1 || member >= sizeof p->team_order) return p;
  const uint32_t m = p->team_order[member];
  const uint8_t *colours, *name;
  // Modes below 4 take the stored edit of the member's character; the others that get this far
  // take the replay's own copy, so a replay does not depend on the edits stored now.
  if (mode < 4) {
    if (m >= sizeof p->team_char || p->team_char[m] >= edit_chars) return p;
    colours = EditColor + edit_colour_bytes * p->team_char[m];
    name = PlayerName + edit_name_bytes * p->team_char[m];
  } else {
    if (m >= 3) return p;
    // Side 1, member 2 is slot 5: its colours start at byte 50 + 160 = 210 and end at 242, where
    // the names begin, and its name starts at 282.
    const uint32_t slot = 3 * side + m;
    colours = ReplayWork + replay_colours + edit_colour_bytes * slot;
    name = ReplayWork + replay_names + edit_name_bytes * slot;
  }
  SYSTEM_WORK* s = sys_work();
  memcpy(s->edit_palette + edit_colour_bytes * side, colours, edit_colour_bytes);
  memcpy(s->side_name[side], name, edit_name_bytes);
  return p;
}

}  // extern "C"
