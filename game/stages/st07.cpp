// Stage 0x07 follows the match. In the first two rounds its light falls in steps: objects lower
// their colour and alpha, swap one model for another, raise the colour of others. From the third
// round on it plays an event instead (objects slide in with two stage sounds, a stage voice sounds
// three times while the lights come up) and then shows the round on a board, each player's
// vitality and condition on lamps and the round results on side marks. The stage is set up once
// for the whole match, so its light state, event and counters go on from round to round.
#include <math.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/screen_scroll.h"
#include "game/flow/sys.h"
#include "game/stages/stage_calls.h"
#include "game/stages/stage_work.h"
#include "port/runtime/module_address.h"
#include "port/runtime/ps2_float.h"
#include "port/runtime/slot_call.h"

namespace {

namespace sc = stage_call;

float add(float a, float b) { return ps2_float_add_aligned(a, b); }
float sub(float a, float b) { return ps2_float_sub_aligned(a, b); }
float mul(float a, float b) { return ps2_float_mul(a, b); }
float div(float a, float b) { return ps2_float_div(a, b); }

// The routine's bytes in scroll_work: +61 the light state, +62 the event state, +64 (s16) the
// stage timer T, +66 (s16) the event step C.
constexpr uint32_t light_at = 61 - 61, event_at = 62 - 61, timer_at = 64 - 61, step_at = 66 - 61;

uint8_t light() { return stage_scroll()->stage_state[light_at]; }
uint8_t event() { return stage_scroll()->stage_state[event_at]; }
int16_t state_s16(uint32_t at) {
  int16_t v;
  memcpy(&v, &stage_scroll()->stage_state[at], 2);
  return v;
}
int32_t event_step() { return state_s16(step_at); }

// Rounds already fought in the match; the first two rounds darken, later ones play the event.
int32_t rounds() { return sys_work()->round_no; }
bool early_rounds() { return rounds() <= 1; }

int32_t variant(const STAGE_WORK* w) { return static_cast<int8_t>(w->param); }
int32_t base_model(const STAGE_WORK* w) { return static_cast<int8_t>(w->base_model); }
// The slide-in step of the objects that come from the left (even variants) or the right.
int32_t side_step(int32_t v) { return (v & 1) ? 2 : -2; }

void show_model(STAGE_WORK* w, int32_t model) {
  w->model = port_data_addr_model_work;
  w->model_no = static_cast<uint16_t>(model);
}

void set_colour(STAGE_WORK* w, float k) {
  for (float& c : w->colour) c = k;
}

// The event's slide-in: the object stands (50 - T) x d from its base x until the event reaches
// state 2; true on the frame it arrives (at its base x).
bool slide_in(STAGE_WORK* w, int32_t d) {
  if (event() < 2) {
    w->pos[0] = add(w->pos0[0], stage_f32((50 - state_s16(timer_at)) * d));
    return false;
  }
  w->pos[0] = w->pos0[0];
  return true;
}

// The light's fall that kinds 1 and 15 share: waiting while the light is at or below
// `threshold`, then a count from 999 down to 0 (+28) until the light reaches its last state.
enum fall_state { fall_waiting, fall_running, fall_done, fall_other };
fall_state light_fall(STAGE_WORK* w, int32_t threshold) {
  int32_t c;
  switch (w->phase) {
    case 0:
      if (light() <= threshold) return fall_waiting;
      w->phase = 1;
      c = 999;
      break;
    case 1:
      c = w->counter - 1;
      break;
    case 2:
      return fall_done;
    default:
      return fall_other;
  }
  w->counter = static_cast<int16_t>(c > 0 ? c : 0);
  if (light() < 3) return fall_running;
  w->phase++;
  return fall_done;
}
float fall_part(const STAGE_WORK* w, float span) { return div(mul(span, stage_f32(w->counter)), 1000.0f); }

// A count that falls by one a frame from its start and stops at 0.
void count_down(STAGE_WORK* w) { w->counter = static_cast<int16_t>(w->counter >= 2 ? w->counter - 1 : 0); }

float fade_level_of(int32_t v) {
  if (v < 0 || static_cast<uint32_t>(v) >= port_data_size_st07_s000_fad / 4) return 1.0f;
  return st07_s000_fad[v];
}

// Kind 1's colour in the first two rounds: full until the light drops, then a 1000-frame fall to
// the fade level.
float early_fade(STAGE_WORK* w, int32_t v, float f) {
  switch (light_fall(w, v == 2 ? 0 : 1)) {
    case fall_running:
      return add(f, fall_part(w, sub(1.0f, f)));
    case fall_done:
      return f;
    default:
      return 1.0f;
  }
}

// Kind 1's colour in the third round: the lit variants (v > 2) switch model and brighten with
// the event's steps, the others darken a tenth further.
float event_fade(STAGE_WORK* w, int32_t v, float f) {
  const float steps = stage_f32(event_step());
  if (v > 2) {
    switch (w->phase6) {
      case 0: {
        w->phase6 = 1;
        int32_t model = 22;
        if (v != 3) {
          w->base_model = static_cast<uint8_t>(w->base_model + 6);
          model = base_model(w);
        }
        show_model(w, model);
      }
        [[fallthrough]];
      case 1:
        if (event() < 3) return 0.5f;
        w->phase6 = 2;
        [[fallthrough]];
      case 2: {
        const float k = add(f, div(mul(sub(1.0f, f), steps), 12.0f));
        if (event() > 3) w->phase6 = 3;
        return k;
      }
      default:
        return 1.0f;
    }
  }
  switch (w->phase6) {
    case 0:
      w->phase6 = 1;
      [[fallthrough]];
    case 1:
      if (event() < 3) return f;
      w->phase6 = 2;
      [[fallthrough]];
    case 2:
      if (event() < 4) return sub(f, mul(0.1f, div(steps, 12.0f)));
      w->phase6 = 3;
      [[fallthrough]];
    case 3:
      return sub(f, 0.1f);
    default:
      return 1.0f;
  }
}

// The player's vitality as a lamp's model: 12 after a knock-out, without full vitality and
// below the lamp's half step; 14 from the half step, 13 from the full one.
int32_t vitality_lamp(const PLW* p, int32_t n) {
  const int32_t v = p->vitality, full = p->vitality_max;
  if (v < 0 || full <= 0) return 12;
  int32_t r = (9 * v - 9) / full;
  if (r < 0) r = 0;
  if (r >= 3 * (3 - n) - 2) return 13;
  if (r >= 3 * (2 - n)) return 14;
  return 12;
}

// A lamp's state: 0 or 1 blinking by the cycle, 2 below a quarter of full vitality, 3 while the
// opponent's combo shows, 4 once the round is decided for this side.
int32_t lamp_state(const STAGE_WORK* w, const PLW* p) {
  int32_t s = p->vitality < p->vitality_max / 4 ? 2 : (w->timer > 180 ? 1 : 0);
  if (p->opponent != 0 && port_at<const PLW>(p->opponent)->reaction_388 >= 2) s = 3;
  const SYSTEM_WORK* sys = sys_work();
  if (sys->round_over != 0 && sys->winner == static_cast<int32_t>(p->side_no)) s = 4;
  return s;
}

// Kind 10's side from the scroll position: position, angles and slide step of the right-hand or
// left-hand record. A control record or angle record outside its table keeps what it had.
int32_t choose_side(STAGE_WORK* w) {
  const int32_t v = variant(w);
  if (v < 0 || static_cast<uint32_t>(v) >= port_data_size_st07_s036_control / 4) {
    return static_cast<int8_t>(w->stack) == 1 ? 2 : -2;
  }
  const int8_t* c = &st07_s036_control[4 * v];
  const bool right = c[0] < stage_scroll()->x.whole;
  w->stack = static_cast<uint8_t>(right ? 1 : -1);
  const int32_t place = right ? v : 6 + v;
  if (static_cast<uint32_t>(place) < port_data_size_st07_s036_pos / 12) {
    memcpy(w->pos0, &st07_s036_pos[3 * place], sizeof w->pos0);
    memcpy(w->pos, &st07_s036_pos[3 * place], sizeof w->pos);
  }
  const int32_t turn = right ? c[1] : c[2];
  if (turn >= 0 && static_cast<uint32_t>(turn) < port_data_size_st07_s036_ang / 12) {
    memcpy(w->ang0, &st07_s036_ang[3 * turn], sizeof w->ang0);
    memcpy(w->ang, &st07_s036_ang[3 * turn], sizeof w->ang);
  }
  return right ? 2 : -2;
}

// Kind 12's keyed path of one variant.
struct path {
  const float *pos_x, *pos_z, *ang_x, *ang_y;
  int32_t total;
};

float keyed(const float* table, int32_t total, int32_t t) { return stg_tblmove_calc(port_addr(table), total, t, 3); }

}  // namespace

extern "C" {

void st07_move(uint32_t address) {
  uint8_t* state = stage_state_of(address);
  int16_t t;
  int16_t c;
  memcpy(&t, &state[timer_at], 2);
  memcpy(&c, &state[step_at], 2);
  if (early_rounds()) {
    switch (state[light_at]) {
      case 0:
        t--;
        if (t > -600) break;
        state[light_at] = 1;
        [[fallthrough]];
      case 1:
        t--;
        if (t <= -800) state[light_at] = 2;
        break;
      case 2:
        t--;
        if (t <= -1800) state[light_at] = 3;
        break;
      default:
        break;
    }
  } else {
    switch (state[event_at]) {
      case 0:
        t = 0;
        state[light_at] = 3;
        state[event_at] = 1;
        [[fallthrough]];
      case 1:
        t++;
        if (t < 50) break;
        state[event_at] = 2;
        [[fallthrough]];
      case 2:
        t++;
        if (t >= 90) {
          t = 0;
          c = 0;
          state[event_at] = 3;
        }
        break;
      case 3:
        t++;
        if (t >= 4) {
          t = 0;
          c++;
          if (c >= 12) state[event_at] = 4;
          if (c % 4 == 0) sc::VorqSnd_st_vo_Req(10);
        }
        break;
      default:
        break;
    }
  }
  memcpy(&state[timer_at], &t, 2);
  memcpy(&state[step_at], &c, 2);
}

void st07_00_move(WORK*) {}

void st07_01_check_sub(WORK* work, PLW* player) {
  if (player->reaction_402[0] != 0 && player->airborne == 0 && player->edge_pushed != 0) {
    stage_work_of(work)->timer = 10;
  }
}

void st07_01_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  const int32_t v = variant(w);
  w->draw_flags = 0x400;
  if (w->fade_phase == 0) {
    w->fade_phase = 1;
    w->fade_level = fade_level_of(v);
  }
  const float f = w->fade_level;
  float k;
  if (early_rounds()) {
    k = early_fade(w, v, f);
  } else if (rounds() == 2) {
    k = event_fade(w, v, f);
  } else {
    k = v > 2 ? 1.0f : sub(f, 0.1f);
  }
  set_colour(w, k);
  if (v != 4) return;
  // Mirrored by the scroll's side, and shaken while a player is pinned against the screen edge.
  float a;
  int32_t m;
  if (stage_scroll()->x.whole < 0) {
    w->pos[0] = -w->pos0[0];
    w->ang[2] = -w->ang0[1];
    a = -w->ang0[1];
    m = base_model(w);
  } else {
    w->pos[0] = w->pos0[0];
    w->ang[2] = w->ang0[1];
    a = w->ang0[1];
    m = base_model(w) + 3;
  }
  show_model(w, m);
  w->draw_flags = 0x401;
  if (w->timer != 0) {
    w->draw_flags = 0x405;
    w->timer = static_cast<int16_t>(w->timer - 1);
    const float turn = div(mul(stage_f32(9 * w->timer), 3.1415927f), 180.0f);
    w->ang[1] = mul(a, sinf(turn));
    return;
  }
  for (uint32_t i = 0; i < 2; i++) st07_01_check_sub(work, &player_work[i]);
}

void st07_02_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  if (!early_rounds()) {
    w->shown = 0;
    sc::Push_work(work);
    return;
  }
  switch (w->phase) {
    case 0:
      if (light() < 2) break;
      w->draw_flags = 0x20;
      w->phase = 1;
      w->counter = 1000;
      [[fallthrough]];
    case 1:
      count_down(w);
      w->alpha = add(0.3f, fall_part(w, 0.7f));
      if (light() >= 3) {
        w->phase = 2;
        w->alpha = 0.3f;
      }
      break;
    case 2:
      w->alpha = 0.3f;
      break;
    default:
      break;
  }
}

void st07_03_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  const bool early = early_rounds() && light() != 3;
  if (variant(w) != 0 && !early) {
    w->shown = 0;
    sc::Push_work(work);
    return;
  }
  if (variant(w) == 0 && early) {
    w->shown = 0;
    return;
  }
  w->counter = static_cast<int16_t>(w->counter - 1);
  w->ang[1] = div(stage_f32(w->counter), 10.0f);
}

void st07_04_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  const int32_t round_model = sys_work()->final_round != 0 ? 82 : 78 + rounds();
  // Each model of the board's lead-in holds for its count of frames.
  auto lead = [w](int32_t frames, int32_t model) {
    w->counter = static_cast<int16_t>(w->counter + 1);
    if (w->counter < frames) return false;
    w->model_no = static_cast<uint16_t>(model);
    w->counter = 0;
    w->phase++;
    return true;
  };
  switch (w->phase) {
    case 0:
      w->phase = 1;
      w->timer = 8;
      w->board_round = static_cast<uint8_t>(rounds());
      show_model(w, round_model);
      break;
    case 1:
      lead(120, 83);
      break;
    case 2:
      lead(6, 84);
      break;
    case 3:
      if (lead(6, 85)) w->timer = 8;
      break;
    case 4:
      if (lead(120, 32)) w->counter = 12;
      break;
    case 5: {
      w->counter = static_cast<int16_t>(w->counter - 1);
      if (w->counter > 0) break;  // a record of a x b <= 0 shows for one frame
      w->phase7 = static_cast<uint8_t>(w->phase7 + 1 >= 16 ? 0 : w->phase7 + 1);
      const int8_t* e = &st07_s032_chr[4 * w->phase7];
      show_model(w, e[0] == 78 ? round_model : e[0]);
      w->counter = static_cast<int16_t>(e[1] * e[3]);
      w->timer = e[2];
      break;
    }
    default:
      break;
  }
  if (rounds() != w->board_round) {
    w->counter = 0;
    w->phase = 0;
  }
  if (w->timer != 0) {
    w->pos[1] = (w->timer & 1) ? add(w->pos0[1], 10.0f) : sub(w->pos0[1], 10.0f);
    w->timer = static_cast<int16_t>(w->timer - 1);
  } else {
    w->pos[1] = w->pos0[1];
  }
}

void st07_05_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  switch (w->phase) {
    case 0:
      w->shown = 0;
      if (early_rounds()) break;
      w->phase = 1;
      [[fallthrough]];
    case 1:
      w->shown = 0;
      if (event() < 3) break;
      w->counter = static_cast<int16_t>(w->counter - 1);
      if (w->counter != 0) break;
      w->ang[0] = 160.0f;
      w->draw_flags = variant(w) != 0 ? 0 : 3;
      w->phase = 2;
      [[fallthrough]];
    case 2:
      if (event() > 3 && variant(w) != 0) w->phase = 3;
      break;
    default:
      break;
  }
}

void st07_06_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  if (!early_rounds()) {
    w->draw_flags = 0;
    show_model(w, base_model(w));
    return;
  }
  switch (w->phase) {
    case 0:
      w->counter = 1000;
      w->phase = 1;
      show_model(w, base_model(w) - 10);
      [[fallthrough]];
    case 1:
      if (light() < 2) break;
      w->draw_flags = 0x400;
      count_down(w);
      set_colour(w, add(0.5f, fall_part(w, 0.5f)));
      if (light() >= 3) {
        w->draw_flags = 0;
        w->phase = 2;
        show_model(w, base_model(w));
      }
      break;
    default:
      break;
  }
}

void st07_07_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  if (w->phase != 0) return;
  if (early_rounds()) {
    w->shown = 0;
    return;
  }
  if (w->fade_phase == 0) {
    w->fade_phase = 1;
    sc::VorqSnd_sw_vo_Req(work, 8);
  }
  w->draw_flags = 1;
  if (event() > 1) {
    sc::VorqSnd_sw_vo_Req(work, 9);
    w->draw_flags = 0;
    w->pos[0] = w->pos0[0];
    w->phase = 1;
    return;
  }
  slide_in(w, side_step(variant(w)));
}

void st07_08_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  float k = 0.5f;
  if (w->phase == 0) {
    if (early_rounds()) {
      w->shown = 0;
      return;
    }
    w->draw_flags = 0x401;
    if (slide_in(w, side_step(variant(w)))) {
      w->phase = 1;
      w->draw_flags = 0x400;
    }
  } else if (w->phase == 1) {
    switch (w->fade_phase) {
      case 0:
        if (event() <= 2) break;
        w->fade_phase = 1;
        [[fallthrough]];
      case 1:
        if (event() < 4) {
          k = add(0.5f, div(mul(0.5f, stage_f32(event_step())), 12.0f));
          break;
        }
        w->fade_phase = 2;
        [[fallthrough]];
      case 2:
        w->draw_flags = 0;
        k = 1.0f;
        break;
      default:
        k = 0.0f;
        break;
    }
  }
  set_colour(w, k);
}

void st07_09_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  if (w->phase == 0) {
    if (early_rounds()) {
      w->shown = 0;
      return;
    }
    if (slide_in(w, side_step(variant(w)))) w->phase = 1;
    return;
  }
  w->timer = static_cast<int16_t>(w->timer + 1 >= 360 ? 0 : w->timer + 1);
  const int32_t e = w->counter;
  if (e < 0 || e > 11) {  // no lamp of either player
    w->shown = 0;
    return;
  }
  const PLW* p = &player_work[e / 6];
  const int32_t s = lamp_state(w, p);
  int32_t model;
  if (e & 1) {
    model = vitality_lamp(p, e / 2 - 3 * (e / 6));
    if (s == 4) w->shown = 0;
  } else {
    model = st07_s005_chr[e / 2 + 12 * (e / 6) + 3 * s];
  }
  show_model(w, model);
}

void st07_0a_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  const int32_t d = choose_side(w);
  if (w->phase == 0) {
    if (early_rounds()) {
      w->shown = 0;
      return;
    }
    w->draw_flags = 0x0F;
    if (!slide_in(w, d)) return;
    w->scale[2] = 1.0f;
    w->draw_flags = 0x1F;
    w->phase = 1;
    w->scale[0] = w->scale[1] = 1.0f;
    w->phase7 = w->index & 7;
    return;
  }
  if (w->phase != 1) return;
  const int32_t h = w->counter;
  w->counter = static_cast<int16_t>(h + 1);
  int32_t g = w->timer;
  if (h > 30) {
    w->counter = 0;
    w->timer = 8;
    w->phase7 = static_cast<uint8_t>(w->phase7 >= 7 ? 0 : w->phase7 + 1);
    g = 8;
  }
  if (g != 0) {
    if (h > 30 || (g & 4) == 0) w->scale[1] = add(0.85f, mul(0.15f, stage_f32(g & 1)));
    w->timer = static_cast<int16_t>(g - 1);
  }
  show_model(w, base_model(w) + w->phase7);
}

void st07_0b_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  const int32_t v = variant(w), side = v / 3, k = v % 3;
  if (w->phase == 0) {
    if (early_rounds()) {
      w->shown = 0;
      return;
    }
    if (slide_in(w, 4 * side - 2)) w->phase = 1;
  }
  if (w->fade_phase != 0 || (side != 0 && side != 1)) return;
  const PLW* p = &player_work[side == 0 ? 1 : 0];
  const bool won = k < static_cast<int8_t>(p->team_member) || (sys_work()->match_won >> side & 1) != 0;
  if (!won) return;
  w->fade_phase = 1;
  show_model(w, base_model(w) + 1);
}

void st07_0c_pull_sub(WORK* parent, int32_t i) {
  if (i < 0 || static_cast<uint32_t>(i) >= port_data_size_st07_0c_pull_type_tbl / 2) return;
  WORK* made = sc::Pull_work(parent, work_list_stage, pull_next);
  if (made == nullptr) return;
  STAGE_WORK* c = stage_work_of(made);
  const int8_t model = static_cast<int8_t>(st07_0c_pull_type_tbl[2 * i]);
  c->move = port_slot_of(stage_wk_move);
  c->base_model = static_cast<uint8_t>(model);
  c->model_no = static_cast<uint16_t>(model);
  c->model = port_data_addr_model_work;
  c->kind = st07_0c_pull_type_tbl[2 * i + 1];
  c->owner_matrix = port_addr(parent) + 192;
  c->draw_flags = 0x1000;
  c->counter = 0;
  c->owner = port_addr(parent);
}

void st07_0c_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  const int32_t v = variant(w);
  switch (w->phase) {
    case 0:
      if (early_rounds()) {
        w->shown = 0;
        return;
      }
      w->draw_flags = 7;
      w->phase = 1;
      st07_0c_pull_sub(work, 2 * v);
      st07_0c_pull_sub(work, 2 * v + 1);
      [[fallthrough]];
    case 1:
      if (slide_in(w, side_step(v))) w->phase = 2;
      return;
    case 2:
      break;
    default:
      return;
  }
  const int32_t x1 = player_work[0].wk.x_int, x2 = player_work[1].wk.x_int;
  path p;
  if (v != 0) {
    p = {st07_s028_pos_x, st07_s028_pos_z, st07_s028_ang_x, st07_s028_ang_y, 480};
    if (x1 < 160 || x2 < 160) {
      w->counter = static_cast<int16_t>(w->counter + 1 < 319 ? w->counter + 1 : 319);
    } else {
      w->counter = static_cast<int16_t>(w->counter - 1 > 0 ? w->counter - 1 : 0);
    }
  } else {
    p = {st07_s030_pos_x, st07_s030_pos_z, st07_s030_ang_x, st07_s030_ang_y, 360};
    if (x1 < -159 && x2 < -159) {
      w->counter = static_cast<int16_t>(w->counter - 1 > 0 ? w->counter - 1 : 0);
    } else {
      w->counter = static_cast<int16_t>(w->counter + 1 < 239 ? w->counter + 1 : 239);
    }
  }
  w->pos[0] = keyed(p.pos_x, p.total, w->counter);
  w->pos[2] = keyed(p.pos_z, p.total, w->counter);
  w->ang[0] = keyed(p.ang_x, p.total, w->counter);
  w->ang[1] = keyed(p.ang_y, p.total, w->counter);
}

void st07_0d_move(WORK*) {}

void st07_0e_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  const int32_t t = stage_cycle(&w->counter, 128);
  // A counter set below 0 by its record reads the table within its sixteen entries.
  show_model(w, base_model(w) + st07_s044_chr[(t / 8) & 15]);
}

void st07_0f_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  if (!early_rounds()) {
    w->draw_flags = 3;
    return;
  }
  w->draw_flags = 0x400;
  float k = 0.5f;
  switch (light_fall(w, 1)) {
    case fall_running:
      k = sub(1.0f, fall_part(w, 0.5f));
      break;
    case fall_done:
      w->draw_flags = 0;
      k = 1.0f;
      break;
    default:
      break;
  }
  set_colour(w, k);
  w->draw_flags |= 3;
}

}  // extern "C"
