// The names of the edited colours: eight character codes (code c is the character c + 32), the
// copies between the name being edited, the stored names and the default names, the name entry's
// frames and the banned-name check.
#include <string.h>

#include "data_symbols.h"
#include "game/menus/color_edit/color_edit_work.h"
#include "game/menus/menu_calls.h"
#include "game/menus/message_window.h"

namespace {

constexpr int32_t name_x = 276;
constexpr int32_t name_step = 16;
constexpr int32_t name_y = 345;
constexpr int32_t colour_entering = 16;
constexpr int32_t colour_shown = 19;
constexpr uint8_t item_name = 1;

uint8_t* stored_name(uint32_t id) { return PlayerName + edit_name_bytes * id; }
const uint8_t* default_name(uint32_t id) { return player_name_init_tbl + edit_name_bytes * id; }

// The one-character format of the game data when it converts one text and nothing else.
const char* char_format() {
  const uint8_t* f = anon_1018;
  int32_t texts = 0;
  for (uint32_t i = 0; i < sizeof anon_1018; i++) {
    if (f[i] == 0) return texts == 1 ? reinterpret_cast<const char*>(f) : "%s";
    if (f[i] != '%') continue;
    if (++i >= sizeof anon_1018) break;
    if (f[i] == '%') continue;
    if (f[i] != 's' || ++texts > 1) break;
  }
  return "%s";
}

// The end of the readable bytes from `address`: the data block's end for a word inside it, else
// module memory's; 0 for an address outside both.
uint32_t readable_end(uint32_t address) {
  const uint32_t block_end = port_data_block_start + port_data_block_size;
  if (address >= port_data_block_start && address < block_end) return block_end;
  if (address < port_data_block_start || !port_in_memory(address, 1)) return 0;
  return static_cast<uint32_t>(port_memory_end() > UINT32_MAX ? UINT32_MAX : port_memory_end());
}

// The text at `address` as a string of at most `most` characters: it ends at its NUL or at the
// end of what may be read. False when nothing may be read there.
bool bounded_text(uint32_t address, char* out, uint32_t most) {
  const uint32_t end = readable_end(address);
  if (end == 0) return false;
  uint32_t n = 0;
  const char* t = port_at<const char>(address);
  while (n < most && address + n < end && t[n] != 0) {
    out[n] = t[n];
    n++;
  }
  out[n] = 0;
  return true;
}

bool removed(char c, const char* removal) { return c != 0 && strchr(removal, c) != nullptr; }

}  // namespace

extern "C" {

void cs_c_edit_def_name() { memcpy(cew()->name, default_name(ce_player_char()), edit_name_bytes); }

void cs_c_edit_init_name() {
  const uint32_t id = ce_player_char();
  memcpy(cew()->name, ce_player().wk.colour < 8 ? default_name(id) : stored_name(id), edit_name_bytes);
}

void cs_c_edit_loadinit_name() { memcpy(cew()->name, stored_name(ce_player_char()), edit_name_bytes); }

void cs_c_edit_save_name() { memcpy(stored_name(ce_player_char()), cew()->name, edit_name_bytes); }

void cs_c_edit_draw_name() {
  const int32_t colour = ce_item() == item_name ? colour_entering : colour_shown;
  const char* format = char_format();
  for (int32_t i = 0; i < 8; i++) {
    uint8_t text[4];
    no2codeOne(cew()->name[i], text);
    GTrPrint(name_x + name_step * i, name_y, colour, format, reinterpret_cast<const char*>(text));
  }
}

void ce_name_00() {
  COLOR_EDIT_WORK* w = cew();
  const uint16_t p = op_swdata();
  if (p & (menu_left | menu_right)) {
    cs_snd_cur(0);
    w->name_cursor = static_cast<int8_t>((w->name_cursor + ((p & menu_left) ? 7 : 1)) & 7);
  }
  uint8_t& code = w->name[w->name_cursor & 7];
  if (p == menu_up || p == menu_down) {
    cs_snd_cur2(0);
    code = static_cast<uint8_t>(SelCharcode(p == menu_up ? 1 : 0, code));
  }
}

void ce_name_01() {
  COLOR_EDIT_WORK* w = cew();
  mes_window(window_name_reset, 1);
  if (op_swdata() & (menu_left | menu_right)) {
    w->answer = static_cast<int8_t>(1 - w->answer);
    cs_snd_cur2(0);
  }
  const uint16_t press = ce_presses();
  if (press & menu_cancel) {
    ce_sub()--;
    cs_snd_can(0);
  } else if (press & menu_ok) {
    ce_sub()--;
    cs_snd_ok(0);
    if (w->answer == 1) {
      w->unsaved |= unsaved_name;
      cs_c_edit_def_name();
      cs_c_edit_save_name();
    }
  }
}

void ce_name_02() {
  uint8_t& code = cew()->name[cew()->name_cursor & 7];
  if (code > 64) {
    code = 0;
  } else if (code > 32) {
    code = 65;
  } else if (code < 16) {
    code = 16;
  } else {
    code = 33;
  }
}

void EditNameSlangCheck(uint8_t* name, int32_t id) {
  if (id < 0 || static_cast<uint32_t>(id) >= edit_chars) return;
  char copy[9];
  uint32_t n = 0;
  for (uint32_t i = 0; i < 8; i++) {
    copy[i] = static_cast<char>(name[i] + 32);
    if (name[i] != 0) n = i + 1;
  }
  copy[n] = 0;
  uint32_t k = 0;
  for (uint32_t i = 0; copy[i] != 0; i++) {
    if (copy[i] != ' ') copy[k++] = copy[i];
  }
  copy[k] = 0;
  if (k == 0) {
    memcpy(name, default_name(static_cast<uint32_t>(id)), edit_name_bytes);
    return;
  }
  char removal[sizeof anon_201_003E2040 + 1];
  bounded_text(port_data_addr_anon_201_003E2040, removal, sizeof anon_201_003E2040);
  k = 0;
  for (uint32_t i = 0; copy[i] != 0; i++) {
    if (!removed(copy[i], removal)) copy[k++] = copy[i];
  }
  copy[k] = 0;
  if (k == 0) return;  // a name of removed characters only stays as typed
  for (uint32_t i = 0; i < k; i++) {
    if (copy[i] >= 'a' && copy[i] <= 'z') copy[i] = static_cast<char>(copy[i] - 32);
  }
  for (uint32_t cell = 0; cell < sizeof editname_slang_tbl / 4; cell++) {
    // One more character than a name holds, so a longer word never equals it.
    char word[10];
    if (!bounded_text(editname_slang_tbl[cell], word, sizeof word - 1)) continue;
    if (strcmp(copy, word) == 0) {
      memcpy(name, default_name(static_cast<uint32_t>(id)), edit_name_bytes);
      return;
    }
  }
}

// The name entry: the first frame keeps the name to fall back on; cancel restores it, confirm
// checks the name, 0x100 asks the reset question, else one frame of the character step.
void ce_name() {
  COLOR_EDIT_WORK* w = cew();
  switch (ce_sub()) {
    case 0:
      cs_c_edit_save_name();
      ce_sub() = 1;
      [[fallthrough]];
    case 1: {
      const uint16_t press = ce_presses();
      if (press & menu_cancel) {
        cs_snd_can(0);
        cs_c_edit_loadinit_name();
        ce_item() = ce_sub() = 0;
        return;
      }
      if (press & menu_ok) {
        cs_snd_ok(0);
        w->unsaved |= unsaved_name;
        EditNameSlangCheck(w->name, static_cast<uint8_t>(w->char_id));
        ce_item() = ce_sub() = 0;
        return;
      }
      const uint16_t p = op_swdata();
      if (p & 0x100) {
        cs_snd_ok(0);
        ce_sub() = 2;
        w->answer = 0;
        return;
      }
      ce_name_00();
      if (p & 0x200) {
        cs_snd_cur2(0);
        ce_name_02();
      }
      return;
    }
    case 2:
      ce_name_01();
      return;
    default:
      return;
  }
}

}  // extern "C"
