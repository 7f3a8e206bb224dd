// Shared set-up of the easy select tests: the select screen's clean records and recorders, the
// step lists and type bytes, a small diamond grid and a colour table.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/menus/easy_select/easy_select_item.h"
#include "game/menus/easy_select/easy_select_work.h"
#include "tests/module/flow/game_flow_fixture.h"
#include "tests/module/menus/select/select_fixture.h"

namespace easy_test {

using select_test::set_pad;

// Step-list offsets in esel_mode_tbl (bytes): the lists the game data gives.
constexpr uint32_t list_arcade = 16, list_versus = 32, list_groove_char = 56, list_training = 80, list_network = 112;

// Column, row of the end cell, the random cells and two start cells of the test grid.
constexpr int32_t end_x = 5, end_y = 6;

inline uint32_t cell_index(int32_t x, int32_t y) { return static_cast<uint32_t>(y * 12 + x); }

// The 48 characters over columns 2-9 of rows 2-9, random cells 49 at (2, 2) and 50 at (9, 9),
// the end cell at (5, 6); walls (52) everywhere else.
inline void test_grid() {
  memset(cursor_id_003D71D0, 52, sizeof cursor_id_003D71D0);
  uint8_t ch = 0;
  for (int32_t y = 2; y < 10; y++) {
    for (int32_t x = 2; x < 10; x++) {
      uint8_t v;
      if (x == end_x && y == end_y) v = 48;
      else if (x == 2 && y == 2) v = 49;
      else if (x == 9 && y == 9) v = 50;
      else if (ch < 48) v = ch++;
      else continue;
      cursor_id_003D71D0[cell_index(x, y)] = v;
    }
  }
  // Start cells: side 0 at row 4, column 3; side 1 at row 7, column 8.
  const uint8_t starts[4] = {4, 3, 7, 8};
  memcpy(anon_256_003F1878, starts, 4);
}

inline void lists() {
  const uint32_t cells[36] = {
      0, 0, 0, 0,
      port_slot_of(&esel_gr), port_slot_of(&esel_char), port_slot_of(&esel_ratio), port_slot_of(&esel_end),
      port_slot_of(&esel_stg), port_slot_of(&esel_gr), port_slot_of(&esel_char), port_slot_of(&esel_ratio),
      port_slot_of(&esel_handi), port_slot_of(&esel_end),
      port_slot_of(&esel_gr), port_slot_of(&esel_char), port_slot_of(&esel_end), 0, 0, 0,
      port_slot_of(&esel_stg), port_slot_of(&esel_gr), port_slot_of(&esel_char), port_slot_of(&esel_tr_ratio),
      port_slot_of(&esel_cng), port_slot_of(&esel_end), 0, 0,
      port_slot_of(&esel_netstg), port_slot_of(&esel_gr), port_slot_of(&esel_char), port_slot_of(&esel_ratio),
      port_slot_of(&esel_end), 0, 0, 0};
  memcpy(esel_mode_tbl, cells, sizeof cells);
  const uint8_t types[16] = {0, 0, 1, 3, 1, 5, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  memcpy(esel_mode_tbl, types, 16);
  const uint32_t per_type[8] = {list_arcade, list_versus, list_groove_char, list_training,
                                list_groove_char, list_network, list_arcade, list_arcade};
  for (uint32_t t = 0; t < 8; t++) esel_type_jmp[t] = port_data_addr_esel_mode_tbl + per_type[t];
}

// Entry n: alpha 1 (entry 4 0.5), and red, green, blue that tell the entries apart.
inline void colours() {
  for (uint32_t n = 0; n < 19; n++) {
    float* c = &esel_fad_tbl[4 * n];
    c[0] = n == 4 ? 0.5f : 1.0f;
    c[1] = static_cast<float>(n) / 32.0f;
    c[2] = 0.5f;
    c[3] = 1.0f - static_cast<float>(n) / 32.0f;
  }
}

// A running easy select of the given type: the select screen's records, both players linked,
// side 0 taking part, every character selectable, sounds caught.
inline SYSTEM_WORK* fresh_easy(int8_t type = 0) {
  SYSTEM_WORK* s = select_test::fresh_select();
  test_grid();
  lists();
  colours();
  memset(cursor_point, 0, sizeof cursor_point);
  memset(NET_EDITCOL_WORK, 0, sizeof NET_EDITCOL_WORK);
  stage_type = 0;
  s->scene_step = 1;
  s->game_mode = 2;
  s->input_disp = 1;
  ESEL_WORK* e = esel_work();
  e->type = type;
  e->phase = 2;
  e->sides = 1;
  e->timer = -1;
  for (uint32_t side = 0; side < 2; side++) {
    PLW* p = &player_work[side];
    p->opponent = port_addr(&player_work[side ^ 1]);
    esel_sanka_ini(p, static_cast<int32_t>(side));
  }
  select_test::event_count = 0;
  flow_test::watch_sounds();
  return s;
}

// The last sound request's id, or -1.
inline int32_t last_sound() {
  int32_t n = flow_test::sound_count;
  if (n == 0) return -1;
  return flow_test::sounds[(n > 8 ? 8 : n) - 1].id;
}

}  // namespace easy_test
