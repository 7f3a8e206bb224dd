// The battle cockpit's set-ups (frame, gauges and marks of each player, timer, score, win
// counters, round marks), the gauge routines its gauge works run every frame, the two cockpit
// layers' drawing, and two fight routines kept with the cockpit: the silent groove-point credit
// and the hit-stop set-up.
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/cockpit.h"
#include "game/flow/hud_services.h"
#include "game/flow/sys.h"
#include "game/graphics/draw_steps.h"
#include "game/graphics/fl_render_state.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/module_address.h"

using namespace hud;

namespace {

constexpr uint32_t gauge_list = 5;
constexpr uint32_t front_list = 6;

WORK* take(uint32_t list) { return Pull_work(nullptr, list, pull_end); }

void scale_vec0(WORK* w) { set_scale(w, vec0[0], vec0[1], vec0[2]); }

void place(WORK* w, const float* xyz) {
  for (uint32_t i = 0; i < 3; i++) w->pos[i] = xyz[i];
}

uint8_t side_of(WORK* w) { return w->kind[0]; }

// The first step shared by the vitality, trail and guard gauges.
void bar_start(WORK* w, int32_t sprite) {
  w->disp_flags = 0x4000;
  w->model = cockpit_model();
  w->phase = 1;
  w->shown = 1;
  w->count143 = 0;
  w->timer0 = 0;
  w->timer1 = 0;
  w->frame_no = static_cast<int16_t>(sprite);
}

float low_vitality_shift(float r) {
  if (r > 0.75f) return 0.0f;
  if (r <= 0.25f) return -0.015f;
  if (r <= 0.5f) return -0.01f;
  return -0.005f;
}

// A pulse of the shift: the counter at +28 runs 0..6..0, the direction in bit 0 of +30.
void pulse_step(WORK* w) {
  if ((w->timer1 & 1) == 0) {
    w->timer0 = static_cast<int16_t>(w->timer0 + 1);
    if (w->timer0 >= 6) w->timer1 = static_cast<int16_t>(w->timer1 | 1);
  } else {
    w->timer0 = static_cast<int16_t>(w->timer0 - 1);
    if (w->timer0 <= 0) w->timer1 = static_cast<int16_t>(w->timer1 & ~1);
  }
  w->tex_scroll[1] = fsub(0.006f, fmul(0.003f, fint(w->timer0)));
}

void win_counters() {
  SYSTEM_WORK* s = sys_work();
  for (uint32_t p = 0; p < 2; p++) {
    for (uint8_t d = 0; d < 4; d++) {
      WORK* w = take(gauge_list);
      if (w == nullptr) return;
      w->move = port_slot_of(&pit02_mv04);
      w->kind[0] = d;
      w->owner = port_addr(&player_work[p]);
      place(w, &win_pos_tbl[(d == 0 ? p : 2u * d + p) * 3]);
      if (d != 0 && s->config_choice != 0) w->pos[1] = 60.8f;
    }
  }
}

bool score_group(PLW* p) {
  WORK* score = take(gauge_list);
  if (score == nullptr) return false;
  score->move = port_slot_of(&pit02_mv02);
  score->target = port_addr(p);
  WORK* ref = score;
  for (uint8_t i = 0; i < 12; i++) {
    WORK* w = Pull_work(ref, gauge_list, pull_next);
    if (w == nullptr) return false;
    w->move = port_slot_of(&pit02_mv02_sub);
    w->kind[3] = i;
    w->disp_flags |= 0x1;
    place(w, &gp_score_pos[i * 3u]);
    w->owner = port_addr(score);
    w->shown = 1;
    w->target = port_addr(p);
    ref = w;
  }
  void (*const sides[2])(WORK*) = {&pit02_mv06, &pit02_mv05};
  for (auto step : sides) {
    WORK* w = take(gauge_list);
    if (w == nullptr) return false;
    w->move = port_slot_of(step);
    w->target = port_addr(p);
    w->side = p->side_no;
  }
  return true;
}

void draw_layer(uint32_t list) {
  SYSTEM_WORK* s = sys_work();
  if (s->hide_hud != 0 || (s->finish_kind == 4 && s->ko_hold != 0)) return;
  flClear(0, 0);  // the pending frame clear, then a depth-only clear on either path
  draw_steps::camera_set_on_gauge_grid();
  draw_steps::draw_work_model(list);
}

}  // namespace

extern "C" {

void Pit00_set() {
  uint8_t n = sys_work()->versus == 0 ? 6 : 5;
  for (uint8_t i = 0; i < n; i++) {
    WORK* w = take(gauge_list);
    if (w == nullptr) return;
    w->move = port_slot_of(&pit00_mv);
    w->kind[0] = i;
    w->disp_flags |= 0x1;
  }
}

void Pit01_set(PLW* player) {
  SYSTEM_WORK* s = sys_work();
  uint8_t side = player->side_no;
  for (uint8_t k = 0; k < 6; k++) {
    WORK* w = take(gauge_list);
    if (w == nullptr) return;
    w->move = port_slot_of(&pit01_mv00);
    w->target = port_addr(player);
    w->owner = port_addr(player);
    w->kind[3] = k < 4 ? k : 4;
    if (k >= 4) w->kind[1] = static_cast<uint8_t>(k - 4);
    w->disp_flags |= 0x401;
    w->kind[0] = side;
    scale_vec0(w);
  }

  int32_t marks = s->match_format == 1
                      ? 1
                      : static_cast<int8_t>(player->team_count) - static_cast<int8_t>(player->team_member);
  for (int32_t k = 0; k < marks; k++) {
    for (uint8_t half = 0; half < 2; half++) {
      WORK* w = take(gauge_list);
      if (w == nullptr) return;
      w->move = port_slot_of(&pit01_mv01);
      w->disp_flags |= 0x1;
      w->kind[3] = half;
      w->kind[0] = side;
      w->shown = 1;
      show_object(w, 50 + 6 * static_cast<int32_t>(side) + 2 * k + half);
    }
  }

  WORK* g = take(front_list);
  if (g == nullptr) return;
  g->move = port_slot_of(&pit01_mv02);
  g->target = port_addr(player);
  g->kind[3] = 0;
  g->disp_flags |= 0x1;
  g->kind[1] = side;
  g->kind[0] = side;
  g->char_id = player->wk.char_id;
  g->rtn[2] = player->groove_kind;
}

void Pit02_set() {
  SYSTEM_WORK* s = sys_work();
  efct_req_flag = 0;
  efct_req_type = 0;
  WORK* w = take(gauge_list);
  if (w == nullptr) return;
  w->move = port_slot_of(&pit02_mv01);
  w->kind[3] = 0;
  w->disp_flags |= 0x1;

  if (s->timer_type == 3) {
    w = take(gauge_list);
    if (w == nullptr) return;
    w->move = port_slot_of(&pit02_mv00);
  } else {
    for (uint8_t i = 0; i < 3; i++) {
      w = take(gauge_list);
      if (w == nullptr) return;
      w->move = port_slot_of(&pit02_mv00);
      w->kind[3] = i;
      w->disp_flags |= 0x1;
      place(w, &pit02_pos_tbl[i * 3u]);
    }
  }

  if (s->game_mode == 3 || s->versus != 0) {
    w = take(gauge_list);
    if (w == nullptr) return;
    w->move = port_slot_of(&pit02_mv03);
    win_counters();
  } else {
    if (!score_group((s->sides_in & 1) != 0 ? &player_work[0] : &player_work[1])) return;
    if (s->game_mode == 1) win_counters();
  }

  if (s->game_mode != 1 && s->match_format == 1 && s->rounds_to_win > 0) {
    for (uint32_t p = 0; p < 2; p++) {
      for (int32_t j = 0; j < s->rounds_to_win; j++) {
        w = take(gauge_list);
        if (w == nullptr) return;
        w->move = port_slot_of(&pit02_mv07);
        w->kind[1] = static_cast<uint8_t>(j);
        w->owner = port_addr(&player_work[p]);
        w->kind[0] = static_cast<uint8_t>(j & 1);
      }
    }
  }

  for (uint32_t p = 0; p < 2; p++) {
    w = take(gauge_list);
    if (w == nullptr) return;
    w->move = port_slot_of(&pit02_mv08);
    w->target = port_addr(&player_work[p]);
    w->side = player_work[p].side_no;
  }
}

void gauge_pull(WORK* parent, int32_t kind) {
  if (kind < 0 || kind >= 8) {
    port_asm_hole("pull_size_tbl");
    return;
  }
  uint32_t n = pull_size_tbl[kind];
  // The records come from the disc: a list that leaves module memory makes no pieces.
  if (!port_in_memory(pull_tbl_tbl[kind], 4 * n)) {
    port_asm_hole("pull_tbl_tbl");
    return;
  }
  const uint8_t* part = port_at<uint8_t>(pull_tbl_tbl[kind]);
  for (uint32_t i = 0; i < n; i++, part += 4) {
    uint32_t program = part[0];
    if (program >= 12) {
      port_asm_hole("work_prog_adrs");
      continue;
    }
    WORK* w = take(front_list);
    if (w == nullptr) return;
    w->move = work_prog_adrs[program];
    w->kind[0] = part[1];
    w->kind[1] = parent->kind[1];
    w->char_id = parent->char_id;
    w->rtn[2] = parent->rtn[2];
    w->target = parent->target;
    w->disp_flags = static_cast<uint32_t>(part[2] | part[3] << 8);
    scale_vec0(w);
  }
}

void pit01_00(WORK* w, PLW* p) {
  w->tex_scroll[1] = 0.0f;
  float r = fdiv(fint(p->vitality), fint(p->vitality_max));
  w->tex_scroll[0] = fmul(0.5f, fsub(1.0f, r));
  bool at_threshold = p->vitality_threshold >= p->vitality;
  switch (w->phase) {
    case 0: bar_start(w, 4 * side_of(w)); break;
    case 1:
      w->tex_scroll[1] = low_vitality_shift(r);
      if (p->groove_kind != 3 || !at_threshold) break;
      w->phase = 2;
      [[fallthrough]];
    case 2:
      if (!at_threshold) {
        w->tex_scroll[1] = low_vitality_shift(r);
        w->phase = 1;
        break;
      }
      pulse_step(w);
      break;
    default: break;
  }
}

void pit01_01(WORK* w, PLW* p) {
  if (w->phase == 0) {
    bar_start(w, 4 * side_of(w) + 1);
    w->tex_scroll[1] = 0.0f;
  }
  w->tex_scroll[0] = fill_u(p->vitality_round, p->vitality_max);
  if (p->vitality < p->vitality_round) {
    p->vitality_round = static_cast<int16_t>(p->vitality_round - 50);
  } else {
    p->vitality_round = p->vitality;
  }
}

void pit01_02(WORK* w, PLW* p) {
  if (w->phase == 0) bar_start(w, 4 * side_of(w) + 10);
  int32_t value = p->guard_value < 0 ? 0 : p->guard_value;  // a crushed gauge reads empty
  w->tex_scroll[0] = fill_u(value, p->guard_size);
}

void pit01_03(WORK* w, PLW* p) {
  if (w->phase == 0) {
    set_rgb(w, 1.0f, 1.0f, 1.0f);
    w->phase = 1;
    w->shown = 0;
    show_object(w, 4 * side_of(w) + 11);
  }
  if (p->guard_value > 16) {
    w->shown = 0;
    return;
  }
  w->shown = 1;
  const float* c = (sys_work()->lamp & 0x4) != 0 ? vec1 : vec0;
  set_rgb(w, c[0], c[1], c[2]);
}

void pit01_04(WORK* w) {
  switch (w->phase) {
    case 0:
      show_object(w, frame_mdl__142[2u * side_of(w) + w->kind[1]]);
      w->tex_scroll[0] = 0.0f;
      w->tex_scroll[1] = 0.0f;
      w->phase = 1;
      w->shown = 1;
      set_rgb(w, 1.0f, 1.0f, 1.0f);
      w->timer0 = 0;
      w->timer1 = 0;
      break;
    case 2:
      w->phase = 3;
      w->timer0 = 2;
      if ((w->timer1 & 1) != 0) {
        set_rgb(w, 1.0f, 1.0f, 1.0f);
      } else {
        set_rgb(w, 1.0f, 0.1875f, 0.0f);
      }
      break;
    case 3:
      w->timer0 = static_cast<int16_t>(w->timer0 - 1);
      if (w->timer0 < 0) {
        w->phase = 2;
        w->timer1 = static_cast<int16_t>(w->timer1 ^ 1);
      }
      break;
    default: break;  // phase 1: the blink waits to be started
  }
}

void draw_cockpit_back() { draw_layer(gauge_list); }
void draw_cockpit_front() { draw_layer(front_list); }

void judge_mark_add(PLW* p, int32_t points, int32_t type) { svc.pl_gp_calc(p, points, type); }

void hs_timer_set(PLW* a, PLW* b) {
  int32_t k = port_at<int8_t>(b->zero_920)[16];
  uint8_t ca = 0, cb = 0;
  // A level past the table counts as no hit-stop, as a negative one does.
  if (k >= 0 && static_cast<uint32_t>(k) * 4 < port_data_size_hs_timer_tbl) {
    uint32_t i = 4u * static_cast<uint32_t>(k) + (b->hit_kind == -1 ? 2u : 0u);
    ca = hs_timer_tbl[i];
    cb = hs_timer_tbl[i + 1];
    if (b->crush_417 != 0) {
      if (ca < 16) ca = 16;
      if (cb < 16) cb = 16;
    }
  }
  a->hit_stop = ca;
  b->hit_stop = cb;
  if (a->cc_timer != 0) {
    a->hit_stop = static_cast<uint8_t>(static_cast<int8_t>(ca) / 2);
    b->hit_stop = static_cast<uint8_t>(static_cast<int8_t>(cb) / 2);
  }
}

}  // extern "C"
