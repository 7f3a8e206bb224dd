// The pause's command list: the moves of the pausing player's character, three entries at a
// time, scrolled with up and down; each entry has a coloured header with its number and name,
// and up to two description lines.
#include <string.h>

#include "data_symbols.h"
#include "game/menus/menu_calls.h"
#include "game/menus/pause_calls.h"
#include "game/menus/pause_text.h"
#include "game/menus/pause_work.h"

namespace {

// A command entry of the disc: name, two description lines, flags.
struct CMD_ENTRY {
  uint32_t name;
  uint32_t line1;
  uint32_t line2;
  uint32_t x12;
  uint8_t flags;
  uint8_t x17[3];
};
static_assert(sizeof(CMD_ENTRY) == 20);
static_assert(offsetof(CMD_ENTRY, flags) == 16);

constexpr int32_t entries_max = 128;
constexpr int32_t shown = 3;
constexpr uint32_t characters = 48;
constexpr uint8_t flag_blue = 0x80;
constexpr uint8_t flag_level3 = 0x20;
constexpr uint32_t name_bytes = 8;

int32_t list_side_of(const CS_PAUSE* p) { return p->list_side & 1; }

// The character whose list a side reads; a list position past the order table reads position 0.
uint8_t list_character(int32_t side) {
  uint8_t at = cmd_list[side];
  return cmd_order_tbl[at < sizeof cmd_order_tbl ? at : 0];
}

// The list of a character: an id past the table or an address of 0 is a list without entries.
uint32_t list_of(uint8_t character) { return character < characters ? cmdlist_tbl[character] : 0; }

// Entry i of a list, nullptr when it lies outside the game data.
const CMD_ENTRY* entry_at(uint32_t list, int32_t i) {
  if (list == 0 || i < 0) return nullptr;
  uint64_t at = static_cast<uint64_t>(list) + static_cast<uint64_t>(sizeof(CMD_ENTRY)) * static_cast<uint32_t>(i);
  if (at < port_game_data_start || at + sizeof(CMD_ENTRY) > port_game_data_end) return nullptr;
  return port_at<const CMD_ENTRY>(static_cast<uint32_t>(at));
}

// Entries before the first without a name, at most 128.
int32_t entry_count(uint32_t list) {
  int32_t n = 0;
  while (n < entries_max) {
    const CMD_ENTRY* e = entry_at(list, n);
    if (e == nullptr || e->name == 0) break;
    n++;
  }
  return n;
}

}  // namespace

extern "C" {

void CS_PauseMove040(uint32_t pw) {
  CS_PAUSE* p = pause_at(pw);
  p->list_side = static_cast<uint8_t>(pausing_side(p));
  p->pause_step = 1;
}

void CS_PauseMove041(uint32_t pw) {
  CS_PAUSE* p = pause_at(pw);
  int32_t s = list_side_of(p);
  int32_t n = entry_count(list_of(list_character(s)));
  uint16_t pressed = Psw[s].sw_new;
  uint16_t moved = static_cast<uint16_t>(pressed | Psw[s].repeat);
  if (pressed & (menu_ok | menu_cancel)) {
    p->pause_step = 2;
    pause_se(snd_cancel, 0);
  } else if (moved & menu_down) {
    if (cmd_top[s] + shown >= n) return;
    cmd_top[s] = static_cast<int8_t>(cmd_top[s] + 1);
    pause_se(snd_value, 0);
  } else if (moved & menu_up) {
    if (cmd_top[s] <= 0) return;
    cmd_top[s] = static_cast<int8_t>(cmd_top[s] - 1);
    pause_se(snd_value, 0);
  }
}

void CS_PauseMove042(uint32_t pw) { pause_back_to_menu(pause_at(pw)); }

void CS_PauseMove04(uint32_t pw) {
  static const pause_step_fn steps[3] = {CS_PauseMove040, CS_PauseMove041, CS_PauseMove042};
  pause_run_step(pw, steps);
  pause_queue(CS_PauseDraw04);
}

void command_draw(uint32_t pw, int32_t x, int32_t y, uint32_t entry, int32_t row) {
  const CMD_ENTRY* e = entry_at(entry, 0);
  if (e == nullptr || e->name == 0) return;
  int32_t top = y + 96 * row;
  uint32_t colour = 0xFFFF0000u;
  if (e->flags & flag_blue) {
    colour = 0xFF0000FFu;
  } else if (e->flags & flag_level3) {
    colour = 0xFFCF006Fu;
  }
  menu_flat_box(static_cast<float>(x), static_cast<float>(top), static_cast<float>(x + 512),
                static_cast<float>(top + 20), 1.0f, colour);
  pause_text number;
  pause_format(number, anon_1359, row + cmd_top[list_side_of(pause_at(pw))] + 1);
  pause_print_text(x + 8, top + 3, attr_small, number);
  pause_call::nfSetSize(1.0f);
  pause_call::nfSetTrnsl(1.0f);
  menu_call::nfSetColor(32);
  pause_print_word(x + 52, top + 3, attr_small, e->name);
  if ((e->flags & (flag_blue | flag_level3)) == flag_level3) pause_print_word(x + 366, top + 3, attr_small, lv3_max_msg);
  if (e->line1 != 0) pause_print_word(x + 12, top + 36, attr_small, e->line1);
  if (e->line2 != 0) pause_print_word(x + 12, e->line1 != 0 ? top + 66 : top + 36, attr_small, e->line2);
}

void CS_PauseDraw04() {
  uint32_t pw = port_data_addr_CS_Pause_Work;
  int32_t s = list_side_of(pause_work());
  uint8_t c = list_character(s);
  draw_mado(64, 72, 512, 32);

  // The title: the format with the page's label, then the name up to its first space and ")".
  pause_text label;
  pause_copy_text(label, pause_label(pause_str, 3));
  pause_text title;
  pause_format(title, anon_1378, static_cast<const char*>(label));
  char name[2 * name_bytes + 1] = {};
  if (c < characters) no2code(port_data_addr_player_name_init_tbl + name_bytes * c, port_addr(name));
  char* space = strchr(name, ' ');
  if (space != nullptr) *space = 0;
  size_t n = strlen(title);
  for (const char* t = name; *t != 0 && n + 2 < pause_text_size; t++) title[n++] = *t;
  if (n + 1 < pause_text_size) title[n++] = ')';
  title[n] = 0;
  pause_print_text(320 - 7 * static_cast<int32_t>(n), 80, attr_normal, title);

  draw_mado(64, 120, 512, 288);
  uint32_t list = list_of(c);
  int32_t count = entry_count(list);
  for (int32_t row = 0; row < shown; row++) {
    int32_t i = cmd_top[s] + row;
    if (i < 0 || i >= count) break;
    command_draw(pw, 64, 120, list + static_cast<uint32_t>(sizeof(CMD_ENTRY)) * static_cast<uint32_t>(i), row);
  }
}

}  // extern "C"
