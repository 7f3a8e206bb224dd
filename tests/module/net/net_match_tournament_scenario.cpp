// net_match_tournament: a network match's result screen and the tournament board on the disc's
// network scene sets, drawn by the software path. The result screen is the landed set-up over
// records of a finished match (the user on side 0 won; a rematch can be asked); the board is
// made by a double of the network mode's board builder over eight entries (entry 2 lost, the
// user's entry on row 5) with the entry's time left at 130 seconds. The flip writes the shots
// PORT_BOOT_SHOTS asks for. Prints, for each shot, the shown pieces' parts, places and scales,
// then the holes of the run.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "game/net/screen_objects.h"
#include "port/hal/raster.h"
#include "port/records/sys.h"
#include "port/runtime/boot_aids.h"
#include "port/runtime/flip_count.h"
#include "port/runtime/pacing.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/hal/raster_fixture.h"
#include "tests/module/net/net_scene_boot.h"

namespace {

constexpr uint32_t background = 0xFF201810;
constexpr int32_t board_frame = 61, last_frame = 110;
constexpr int32_t shot_frames[] = {40, 100};

struct tour_entry {
  uint8_t b0, block, number, b3, progress, lost, rest[26];
};
tour_entry entries[8];

NET_EFF* piece(int32_t part, void (*move)(WORK*), int8_t kind = 0, int8_t group = 0) {
  WORK* w = tk_eff_set(1, part, port_slot_of(move));
  if (w == nullptr) return nullptr;
  NET_EFF* e = net_eff(w);
  e->kind = kind;
  w->kind[1] = static_cast<uint8_t>(group);
  e->shown = 0;
  return e;
}

void scaled(NET_EFF* e, float sx, float sy) {
  if (e == nullptr) return;
  e->sx = sx;
  e->sy = sy;
  e->sz = 1.0f;
  e->flags |= eff_scaled;
}

void match_records() {
  USER_PL_ID = 0;
  sys_work()->winner = 0;
  Play_Junle = 0;
  BATTLE_CNT = 0;
  MAX_REBATTLE = 3;
  strcpy(reinterpret_cast<char*>(USER_HANDLE), "PLAYER ONE");
  strcpy(reinterpret_cast<char*>(VS_USER_HANDLE), "RIVAL");
  strcpy(reinterpret_cast<char*>(USER_ID), "ID0001");
  strcpy(reinterpret_cast<char*>(VS_USER_ID), "ID0002");
  USER_WIN = 12, USER_LOSE = 5, USER_DRAW = 1;
  VS_USER_WIN = 30, VS_USER_LOSE = 2, VS_USER_DRAW = 0;
  WIN_CNT = 2, LOSE_CNT = 1, DRAW_CNT = 0;
  net_cursor[0] = 0;
  net_cursor[1] = 1;
  rebattle_timer = 600;
}

// The board as the network mode's builder makes it, every piece hidden until its routine runs.
void set_tournament_double() {
  for (int i = 0; i < 8; i++) {
    entries[i] = {};
    entries[i].block = static_cast<uint8_t>(3 + i % 2);
    entries[i].number = static_cast<uint8_t>(i + 1);
    entries[i].progress = static_cast<uint8_t>(i % 4);
  }
  entries[2].lost = 1;
  DispEntryPtr = port_addr(entries);
  CurrentBlockType = 8;
  DispBlockLevel = 1;
  DispBlockNumber = 4;
  MyEntryInfo[1] = static_cast<int8_t>(entries[5].block);
  MyEntryInfo[2] = static_cast<int8_t>(entries[5].number);
  Tr_matching_chat = 0;
  for (int8_t r = 0; r < 8; r++) {
    piece(tournament_char_tbl[0] + r, tk_tournament_mv, r, 0);
    if (NET_EFF* e = piece(117, tk_block_mv, r, 0)) e->x = -272.0f;
    if (NET_EFF* e = piece(108, tk_number_mv, r, 0)) e->x = -242.0f;
    if (NET_EFF* e = piece(117, tk_block_mv, r, 1)) {
      e->x = 60.0f;
      e->y = tk_tor_ent_tbl[r];
      scaled(e, 0.55f, 0.55f);
    }
    if (NET_EFF* e = piece(108, tk_number_mv, r, 1)) {
      e->x = 80.0f;
      e->y = tk_tor_ent_tbl[r];
      scaled(e, 0.55f, 0.55f);
    }
    if (NET_EFF* e = piece(66, tk_lose_mv, r)) e->x = -255.0f;
  }
  piece(tournament_char_tbl[1], tk_dummy_mv, 0, 0);
  for (int8_t k = 0; k < 4; k++) piece(tournament_char_tbl[2] + k, tk_tournament_mv, k, 1);
  piece(tournament_char_tbl[3], tk_dummy_mv, 0, 1);
  for (int8_t k = 0; k < 2; k++) piece(tournament_char_tbl[4] + k, tk_tournament_mv, k, 2);
  piece(tournament_char_tbl[5], tk_dummy_mv, 0, 2);
  piece(133, tk_medal_mv);
  const struct {
    int32_t part;
    void (*move)(WORK*);
  } heads[] = {{116, tk_tor_plate_mv}, {137, tk_tor_honsen_mv}, {138, tk_tor_number_mv}};
  for (const auto& h : heads) {
    if (NET_EFF* e = piece(h.part, h.move)) {
      e->x = -80.0f;
      e->y = 120.0f;
    }
  }
  if (NET_EFF* e = piece(58, tk_tor_waku_mv)) {
    e->x = 0.0f;
    e->z = 0.5f;
  }
  // The time left, as the entrance screen places it.
  rest_entry_time = 130;
  TASK_ACT_FLAG = 0;
  kbd_act_flag = 0;
  if (NET_EFF* e = piece(43, rest_time_move)) {
    e->x = 28.0f;
    e->y = -207.0f;
    scaled(e, 2.15f, 1.0f);
  }
}

}  // namespace

SCENARIO(net_match_tournament) {
  net_test::net_scene_boot();
  hal_test::frame_scope frame(640, 448);
  AR_camera_init();
  const int32_t holes_before = port_hole_count;
  memset(tk_dc_sw, 0, sizeof tk_dc_sw);
  TASK_ACT_FLAG = 0;
  dialog_act = 0;
  match_records();
  result_char_set();
  for (int32_t n = 1; n <= last_frame; n++) {
    if (n == board_frame) {
      Work_chain_init(3);
      set_tournament_double();
    }
    net_test::net_scene_frame(n, background, shot_frames);
  }
  net_test::net_scene_report(background, holes_before);
}
