// The selection rules: a character already in the player's team, a character already in a side's
// opponent sequence, and the select-grid cells open to a player.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "port/records/module_range.h"

namespace {

constexpr uint32_t team_most = 3;
constexpr uint32_t sequence_length = 15;
constexpr uint32_t select_chosen = 6;      // SelectWork +6 + side: members chosen so far
constexpr uint32_t select_mode_kind = 31;  // SelectWork +31
constexpr uint8_t kind_without_extra_cells = 4;
constexpr uint32_t cell_team = 48;  // closed for team play and for a player with no team yet
constexpr uint32_t cell_extra_a = 49;
constexpr uint32_t cell_extra_b = 50;
constexpr uint32_t cell_count = 64;

uint32_t members(uint32_t count) { return count < team_most ? count : team_most; }

void set_cell(uint32_t* words, uint32_t cell, bool open) {
  uint32_t bit = 1u << (cell % 32);
  if (open) words[cell / 32] |= bit;
  else words[cell / 32] &= ~bit;
}

}  // namespace

extern "C" {

int32_t same_char_ck(PLW* player, int32_t character) {
  if (sys_work()->same_char_ok != 0) return 1;
  uint32_t n = members(SelectWork[select_chosen + (player->side_no & 1)]);
  for (uint32_t i = 0; i < n; i++) {
    if (player->team_char[i] == static_cast<uint8_t>(character)) return 0;
  }
  return 1;
}

int32_t same_em_check(int32_t character, int32_t row, int32_t selector) {
  const uint8_t* sequence = (selector != 0 ? Enemy_seq_work2 : Enemy_seq_work) + sequence_length * (row & 1);
  for (uint32_t i = 0; i < sequence_length; i++) {
    if (sequence[i] == static_cast<uint8_t>(character)) return -1;
  }
  return character;
}

int32_t setbit_sel_ok_player(PLW* player, uint32_t mask) {
  SYSTEM_WORK* s = sys_work();
  uint32_t words[2] = {s->unlock_bits[0], s->unlock_bits[1]};
  set_cell(words, cell_team, s->team_style == 0 && player->team_count != 0);
  if (SelectWork[select_mode_kind] != kind_without_extra_cells) {
    set_cell(words, cell_extra_a, true);
    set_cell(words, cell_extra_b, true);
  }
  if (s->same_char_ok == 0) {
    uint32_t n = members(player->team_count);
    for (uint32_t i = 0; i < n; i++) {
      uint32_t member = player->team_char[i];
      if (member < cell_count) set_cell(words, member, false);
    }
  }
  if (port_in_module(mask, sizeof words)) memcpy(port_at<void>(mask), words, sizeof words);
  return 0;
}

}  // extern "C"
