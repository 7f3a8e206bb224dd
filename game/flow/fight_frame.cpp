// One fight update: the slow-motion gate, the players, pushing, hit checks, palettes, scroll and
// camera, then the work lists in an order that depends on a custom-combo freeze; the round clock
// with the KO test; and the transfer of the fight's works to the draw stacks.
#include "game/flow/fight_frame.h"

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "port/plugins/rule_hook_call.h"
#include "port/runtime/absent_services.h"

namespace fight_call {

port_routine<void()> oshi_move_vanilla{::oshi_move_vanilla, ::oshi_move_vanilla};
port_routine<void()> check{::check, ::check};
port_routine<void()> ScrollMainMove{::ScrollMainMove, ::ScrollMainMove};
port_routine<void(int32_t)> camera_move{::camera_move, ::camera_move};
port_routine<void()> stage_set_move{::stage_set_move, ::stage_set_move};

}  // namespace fight_call

namespace {

constexpr int32_t hook_oshi_move = 9;
constexpr int8_t timer_type_none = 3;
constexpr int32_t fight_frames_max = 2147483647;

bool cc_freeze() { return player_work[0].cc_flash != 0 || player_work[1].cc_flash != 0; }

// Frames per timer count by timer speed; a speed past the table is a hole and counts every frame.
int16_t timer_frames_of(int8_t speed) {
  uint32_t cells = port_data_size_round_timer_tbl / sizeof(int16_t);
  if (speed < 0 || static_cast<uint32_t>(speed) >= cells) {
    port_asm_hole(port_hole_name_at("round_timer_tbl", speed));
    return 0;
  }
  return round_timer_tbl[speed];
}

}  // namespace

extern "C" {

// Rule hook 9, the push-apart of the two players.
void oshi_move() {
  if (port_rule_hook_set(hook_oshi_move)) {
    port_rule_hook_run(hook_oshi_move);
    return;
  }
  fight_call::oshi_move_vanilla();
}

void game_move_sub() {
  SYSTEM_WORK* s = sys_work();
  s->frozen = 0;
  if (s->slow_cycles != 0) {
    s->slow_frames--;
    if (s->slow_frames != 0) {
      s->frozen = 1;
    } else {
      s->slow_cycles--;
      s->slow_frames = s->slow_len;
    }
  }
  player_move();
  if (s->frozen == 0) {
    oshi_move();
    fight_call::check();
    plt_move();
    fight_call::ScrollMainMove();
    fight_call::camera_move(1);
    if (cc_freeze()) {
      // Attached objects and effects keep moving through a custom-combo flash.
      Work_move(0);
      Work_move(3);
    } else {
      fight_call::stage_set_move();
      Hitck_move(work_list_hitck);
      Work_move(1);
      Work_move(4);
      Work_move(7);
      Work_move(0);
      Work_move(3);
    }
  }
  Work_move(2);
  Work_move(5);
  Work_move(6);
  suv_disp_timer();
  SerifuMove();
}

void game_round_end_ck() {
  SYSTEM_WORK* s = sys_work();
  if (s->timer_type != timer_type_none && s->ko_hold == 0 && !cc_freeze()) {
    s->timer_frames--;
    if (s->timer_frames < 0) {
      s->timer_frames = timer_frames_of(s->timer_speed);
      s->round_timer--;
    }
    if (s->round_timer < 0) {
      s->time_over = 1;
      s->round_over = 1;
      s->round_timer = 0;
      s->timer_frames = 0;
    }
  }
  if (s->fight_frames < fight_frames_max) s->fight_frames++;
  if (player_work[0].vitality < 0 || player_work[1].vitality < 0) {
    s->ko = 1;
    s->round_over = 1;
  }
}

void game_sort_sub() {
  WorkStackClear();
  Player_trans();
  Hitck_trans(work_list_hitck);
  for (uint32_t list = 0; list <= 4; list++) Work_trans(list);
  WorkStackSort();
}

}  // extern "C"
