// The continue screen: its five scene steps (load, set-up, the wait on the countdowns, the exit
// to the game over, the return to the game) and the steps of its pieces, which show the count
// of the side still counting down, flash for the side that pressed start and fade for the other.
#include "game/flow/continue_screen.h"

#include <string.h>

#include "data_symbols.h"
#include "game/flow/player_side_calls.h"
#include "game/flow/sys.h"
#include "game/graphics/camera.h"
#include "game/graphics/fl_render_state.h"
#include "game/graphics/resource_lists.h"
#include "game/sound/sound.h"
#include "game/sound/sound_requests.h"
#include "port/runtime/load_queue.h"
#include "port/runtime/ps2_float.h"
#include "port/runtime/scene_loaders.h"
#include "port/runtime/table_call.h"

namespace {

namespace sc = side_call;

constexpr int16_t scene_wait = 80;
constexpr uint32_t copy_from = 0x60000;
constexpr uint32_t copy_to = 0x360000;
constexpr uint32_t copy_size = 0x12B000;

// Select voice by the count a piece shows; 0 plays nothing.
constexpr uint8_t count_voice[7] = {4, 0, 3, 2, 0, 0, 1};

enum piece_kind : uint8_t { count_digit = 0, panel = 1, frame_digit = 2 };

// The side a piece shows this frame (kept in +1).
PLW* shown_player(WORK* w) {
  int32_t s = cont_player_id_return(w);
  w->char_id = static_cast<uint8_t>(s);
  return &player_work[s & 1];
}

bool counting(const SYSTEM_WORK* s) { return s->scene_step <= 1; }

void show_object(WORK* w, int32_t n) {
  w->speed_y = n;
  w->frame_no = static_cast<int16_t>(n);
}

// Leaving the countdown: every piece fades, except those of the side that pressed start, which
// stop and light up. True when the piece left step 1 this frame.
bool piece_leaves(WORK* w) {
  const SYSTEM_WORK* s = sys_work();
  uint32_t own = w->char_id + 1u;
  if (s->scene_step == 2 || (s->scene_step == 3 && s->challenger != own)) {
    w->phase = 2;
    if (w->kind[3] == frame_digit) show_object(w, w->speed_x);
    return true;
  }
  if (s->scene_step != 3) return false;
  w->phase = 4;
  w->timer0 = w->kind[3] == count_digit ? 10 : 80;
  if (w->kind[3] == panel) {
    continue_set02(w);
  } else {
    continue_set01(w);
  }
  return true;
}

// Steps 2 and 3 of the fading pieces.
void piece_fade(WORK* w) {
  if (w->phase == 2) {
    if (cont_fade_move(w) != 0) {
      w->shown = 0;
      w->phase = 3;
    }
  } else if (w->phase == 3) {
    Push_work(w);
  }
}

// Steps 0, 2 and 3 and the leaving check that the count digit, the panel and the frame digits
// share: the side shown, or nullptr when the piece's own step-1 work does not run this frame.
PLW* step_one(WORK* w) {
  if (w->phase == 0) {
    w->shown = 1;
    w->phase = 1;
    return nullptr;
  }
  if (w->phase != 1) {
    piece_fade(w);
    return nullptr;
  }
  PLW* p = shown_player(w);
  return piece_leaves(w) ? nullptr : p;
}

// The load work is idle: the step after the load, the join lock off. True when the screen shows.
bool screen_step_set(uint8_t shown_step) {
  SYSTEM_WORK* s = sys_work();
  if (load_w.busy != 0) return false;
  if (s->versus != 0) {
    s->scene_step = 2;
    cont_cnt = scene_wait;  // the exit's wait runs from here too
  } else {
    s->scene_step = shown_step;
  }
  s->flag46 = 0;
  return true;
}

// 80 frames of the scene's own wait; true in the frame they end.
bool wait_over() { return screen_timer_ends(cont_cnt); }

void play_on() {
  SYSTEM_WORK* s = sys_work();
  s->root_step = 2;
  s->scene_step = 0;
  s->body_step = 0;
  s->frozen = 0;
  s->rank_hold = 0;
  s->sub_step[2] = 0;
  s->sub_step[0] = 0;
  s->sub_step[1] = 0;
  s->ko_hold = 0;
  s->fight_frames = 0;
  s->join_hold = 0;
  s->no_boss = 0;
  s->cpu_challenger = 0;
  for (PLW& p : player_work) {
    p.team_order[0] = 0;
    p.team_order[1] = 1;
    p.team_order[2] = 2;
    p.team_member = 0;
  }
  uint8_t before = s->sides_in | s->challenger;
  s->sides_in = before;
  s->challenger = 0;
  if (s->game_mode == 0) s->boss_set = s->base_level;
  if (s->sides_in == 3) return;
  uint32_t h = (before & 1) != 0 ? 0 : 1;
  uint32_t c = 1 - h;
  sc::next_stage_set(&player_work[h]);
  PLW& other = player_work[c];
  for (int32_t k = 0; k < 3; k++) other.team_colour[k] = 255;
  for (int32_t k = 0; k < 3; k++) {
    other.team_colour[k] = static_cast<uint8_t>(sc::Pl_color_set(static_cast<int32_t>(c), k));
  }
  if (s->cpu_challenger != 0 || player_work[h].stages_cleared > 4) load_req_player_face(3u - s->sides_in);
}

}  // namespace

void screen_scene_reset() {
  Palette_Init();
  Texture_Init();
  Work_init_all();
  LoadReqKill();
  camera_init(0);
  bg_type = 0;
  flSetRenderState(20, bg_color_tbl[0]);
  sc::fog_init(0);
  sc::light_set(0);
}

void screen_memory_copy() {
  if (RAM_FREE_WORK_START == 0) {
    port_asm_hole("screen_memory_copy: no free work area");
    return;
  }
  uint8_t* area = port_at<uint8_t>(RAM_FREE_WORK_START);
  memmove(area + copy_to, area + copy_from, copy_size);
}

extern "C" {

void continue_init() {
  SYSTEM_WORK* s = sys_work();
  if (!screen_step_set(static_cast<uint8_t>(s->scene_step + 1))) return;
  if (s->scene_step != 2) sc::continue_set00();
}

void continue_load() {
  SYSTEM_WORK* s = sys_work();
  if (!screen_step_set(1)) return;
  screen_scene_reset();
  if (s->load_flag != 0) {
    screen_memory_copy();
    load_set(8);
    load_set(7);
    load_set(22);
    if (s->continue_opt != 0) load_req(6);
  } else {
    load(8);
    load(7);
    load(22);
  }
  sdContVoiceLoadN();
  if (s->scene_step != 2) sc::continue_set00();
}

void continue_move() {
  SYSTEM_WORK* s = sys_work();
  if (s->cont_side == 0) {
    s->scene_step = 2;
    cont_cnt = scene_wait;
    s->flag46 = 1;
    s->rank_hold = 1;
  }
  if (s->challenger != 0) {
    s->scene_step = 3;
    cont_cnt = scene_wait;
    s->flag46 = 1;
    VorqSnd_sl_vo_Req(7, 8);
    sdStreamStopN();
  }
  if (s->cont_side != 0) {
    WORK none = {};
    int32_t n = player_work[cont_player_id_return(&none) & 1].continue_count - 1;
    s->cont_count = static_cast<uint8_t>(n > 0 ? n : 0);
  }
}

void continue_exit() {
  if (!wait_over()) return;
  SYSTEM_WORK* s = sys_work();
  s->root_step = 5;
  s->scene_step = 1;
  s->rank_hold = 1;
  s->flag46 = 1;
  memset(&s->body_step, 0, 4);  // +4..+7
}

void continue_cont() {
  if (!wait_over()) return;
  SYSTEM_WORK* s = sys_work();
  if (s->continue_opt != 0 && (s->sides_at_stage & s->challenger) != 0) {
    play_on();
    return;
  }
  s->root_step = 0;
  s->scene_step = 0;
  s->body_step = 0;
  s->rank_hold = 0;
  s->sub_step[2] = 0;
  s->sub_step[0] = 0;
  s->sub_step[1] = 0;
}

void cont_set_move(WORK* w) {
  port_table_call<void(WORK*)>(cont_move_jp__150, w->kind[3], "cont_move_jp__150", w);
}

void cont_set_0000(WORK* w) {
  PLW* p = step_one(w);
  if (p == nullptr) return;
  int16_t count = p->continue_count;
  if (p->continue_frames == 120 && count >= 0 && count < 7 && count_voice[count] != 0) {
    VorqSnd_sl_vo_Req(count_voice[count], 8);
  }
  show_object(w, count > 0 ? w->speed_x + count - 1 : w->speed_x);
}

void cont_set_0001(WORK* w) {
  if (step_one(w) != nullptr && counting(sys_work())) cont_num_move(w);
}

void cont_set_0002(WORK* w) {
  if (w->phase == 0) {
    w->timer0 = 0;
    w->timer1 = 0;
  }
  if (step_one(w) != nullptr && counting(sys_work())) cont_set_0002_sub(w);
}

void cont_set_0003(WORK* w) {
  switch (w->phase) {
    case 0:
      w->timer0 = 10;
      w->shown = 1;
      w->phase = 1;
      break;
    case 1:
      if (!screen_timer_ends(w->timer0)) break;
      w->alpha = 1.0f;
      w->rate[0] = 0.05f;
      w->timer0 = 20;
      w->disp_flags |= 0x20;
      w->phase = 2;
      break;
    case 2:
      w->timer0 = static_cast<int16_t>(w->timer0 - 1);
      if (w->timer0 < 0) {
        w->shown = 0;
        w->phase = 3;
      } else {
        w->alpha = ps2_float_sub(w->alpha, w->rate[0]);
      }
      break;
    case 3:
      Push_work(w);
      break;
    default:
      break;
  }
}

}  // extern "C"
