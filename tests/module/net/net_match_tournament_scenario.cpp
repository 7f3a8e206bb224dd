// net_match_tournament: a network match's result screen and the tournament board on the disc's
// network scene sets, drawn by the software path. The result screen is the landed set-up over
// records of a finished match (the user on side 0 won; a rematch can be asked); the board is
// made by its builder over eight entries (entry 2 lost, the user's entry on row 5) with the
// entry's time left at 130 seconds. The flip writes the shots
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

// The board as its builder makes it, with the entry's time left as the entrance screen places it.
void board_with_time_left() {
  net_test::eight_entry_board();
  rest_entry_time = 130;
  TASK_ACT_FLAG = 0;
  kbd_act_flag = 0;
  if (WORK* w = tk_eff_set(1, 43, port_slot_of(&rest_time_move))) {
    NET_EFF* e = net_eff(w);
    e->x = 28.0f;
    e->y = -207.0f;
    e->sx = 2.15f;
    e->sy = e->sz = 1.0f;
    e->flags |= eff_scaled;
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
      board_with_time_left();
    }
    net_test::net_scene_frame(n, background, shot_frames);
  }
  net_test::net_scene_report(background, holes_before);
}
