// The rank presentation after a change of rank: the old emblem fades in, holds and goes; the new
// one shrinks into place; the rank-up or rank-down emblem spins and scales through its keys,
// holds and fades; eight cubes fly out of it and fade with it. Angles are in 1/65,536 of a turn.
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "game/net/net_calls.h"
#include "game/net/screen_objects.h"
#include "port/runtime/ps2_float.h"
#include "port/runtime/slot_call.h"

namespace {

constexpr int32_t scale_keys = 5;
constexpr uint32_t cubes = 8;
constexpr int16_t emblem_spin_frames = 121, emblem_hold = 120, fade_time = 20;
constexpr int32_t rankup_sound = 105, rankup_pan = 8;

// The fade of the rank-up emblem and the cubes: 1.0 at a timer of 20 down to 0 at 0.
float fade_alpha(int16_t timer) { return net_sin(timer * 4096 / 5); }

void spin_and_scale(NET_EFF* e) {
  e->rot[2] = ps2_float_add_aligned(e->rot[2], e->spin);
  e->sx = ps2_float_add_aligned(e->sx, e->scale_speed[0]);
  e->sy = ps2_float_add_aligned(e->sy, e->scale_speed[1]);
}

// A start delay counts down and ends on the frame it reaches 0 (or had none left).
bool delay_over(NET_EFF* e) {
  e->delay = static_cast<int16_t>(e->delay - 1);
  return e->delay <= 0;
}

// The scale keys of step 1: false once the keys are done (the emblem then holds).
bool next_key(NET_EFF* e) {
  if (!net_index_ok("dm09_02_0000_tm_003B9B48", e->key, scale_keys)) return true;
  const int16_t* t = dm09_02_0000_tm_003B9B48;
  if (e->timer2 >= t[e->key]) e->key = static_cast<int8_t>(e->key + 1);
  if (e->key >= scale_keys) {
    e->timer = emblem_hold;
    e->step = 2;
    return false;
  }
  const float* s = dm09_02_0000_scl_003B9B20 + 2 * e->key;
  float frames = net_float(t[e->key] - e->timer2);
  e->scale_speed[0] = ps2_float_div(ps2_float_sub(s[0], e->sx), frames);
  e->scale_speed[1] = ps2_float_div(ps2_float_sub(s[1], e->sy), frames);
  e->sx = ps2_float_add_aligned(e->sx, e->scale_speed[0]);
  e->sy = ps2_float_add_aligned(e->sy, e->scale_speed[1]);
  return true;
}

// The emblem a cube flies from, while that piece is still the rank-up emblem on list 3; a pool
// work handed to another piece since, or an address that is no pool work, reads as gone.
const NET_EFF* live_emblem(const NET_EFF* cube) {
  uint32_t offset = cube->parent - port_data_addr_Global_work;
  if (cube->parent < port_data_addr_Global_work || offset >= port_data_size_Global_work || offset % sizeof(WORK) != 0) {
    return nullptr;
  }
  const WORK* w = work_at(cube->parent);
  if (!work_linked(w) || w->list != 3 || w->move != port_slot_of(&tk_rankup_eff)) return nullptr;
  return reinterpret_cast<const NET_EFF*>(w);
}

}  // namespace

extern "C" {

// The old rank's emblem: fades in over 10 frames, holds, and goes on its 64th frame.
void tk_rank_mark(WORK* w) {
  NET_EFF* e = net_eff(w);
  switch (e->step) {
    case 0:
      e->step = 1;
      e->shown = 1;
      e->alpha = 0.0f;
      e->timer = 0;
      e->z = 5.0f;
      e->flags |= eff_alpha;
      break;
    case 1:
      e->timer++;
      e->alpha = net_sin(e->timer * 8192 / 5);
      if (e->timer >= 10) {
        e->timer = 0;
        e->step = 2;
      }
      break;
    case 2:
      if (e->timer++ >= 30) {
        e->timer = fade_time;
        e->step = 3;
      }
      break;
    case 3:
      if (--e->timer < 0) {
        e->step = 4;
        e->shown = 0;
      }
      break;
    default:
      net_release(e);
      break;
  }
}

// The new rank's emblem: shrinks from 50 times its size into place after its delay.
void tk_rank_mark2(WORK* w) {
  NET_EFF* e = net_eff(w);
  if (e->step == 0) {
    if (!delay_over(e)) return;
    e->step = 1;
    e->shown = 1;
    e->timer = 0;
    e->flags |= eff_scaled | eff_alpha;
    e->alpha = 1.0f;
    e->z = rrank_pos[1];
    e->sx = e->sy = 50.0f;
  } else if (e->step == 1) {
    e->sx = ps2_float_sub_aligned(e->sx, test_rank[2]);
    e->sy = ps2_float_sub_aligned(e->sy, test_rank[2]);
    if (e->sx <= 1.0f) {
      e->sx = e->sy = 1.0f;
      e->step = 2;
    }
  }
}

// The rank-up or rank-down emblem.
void tk_rankup_eff(WORK* w) {
  NET_EFF* e = net_eff(w);
  e->timer2++;
  switch (e->step) {
    case 0:
      if (!delay_over(e)) return;
      e->shown = 1;
      e->step = 1;
      e->sub_step = 0;
      e->sx = e->sy = 2.5f;
      e->flags = eff_placed | eff_scaled;
      e->key = 0;
      e->z = -9.0f;
      e->timer = e->timer2 = 0;
      net_call::VorqSnd_cm_sd_Req(rankup_sound, rankup_pan);
      [[fallthrough]];
    case 1:
      if (e->sub_step == 0) {
        e->sub_step = 1;
        e->spin = 3.0f;
        e->flags |= eff_rot_z;
      }
      if (e->sub_step <= 1) {
        if (e->timer2 >= emblem_spin_frames) {
          e->sub_step = 2;
        } else {
          e->rot[2] = ps2_float_add_aligned(e->rot[2], e->spin);
        }
      }
      next_key(e);
      break;
    case 2:
      if (--e->timer < 0) {
        e->timer = fade_time;
        e->step = 3;
        e->alpha = 1.0f;
        e->flags |= eff_alpha;
      }
      spin_and_scale(e);
      break;
    default:
      spin_and_scale(e);
      e->timer--;
      e->alpha = fade_alpha(e->timer);
      if (e->timer < 0) net_release(e);
      break;
  }
}

// A cube flying out of the rank-up emblem, fading with it; a cube whose emblem has gone fades at
// once and never reads it again.
void dm09_00_move(WORK* w) {
  NET_EFF* e = net_eff(w);
  switch (e->step) {
    case 0:
      if (e->delay >= 0) e->delay = static_cast<int16_t>(e->delay - 1);
      if (e->delay >= 0 || --e->timer >= 0) return;
      e->alpha = 1.0f;
      e->shown = 1;
      e->step = 1;
      break;
    case 1:
      if (--e->timer2 < 0) {
        e->step = 2;
      } else if (net_index_ok("cube_tbl", e->kind, cubes)) {
        const float* d = cube_tbl + 6 * e->kind;
        e->x = ps2_float_sub_aligned(e->x, d[0]);
        e->y = ps2_float_sub_aligned(e->y, d[1]);
        e->z = ps2_float_sub_aligned(e->z, d[2]);
        e->sx = ps2_float_sub_aligned(e->sx, d[3]);
        e->sy = ps2_float_sub_aligned(e->sy, d[4]);
        e->sz = ps2_float_sub_aligned(e->sz, d[5]);
      }
      break;
    case 2: {
      const NET_EFF* emblem = live_emblem(e);
      if (emblem == nullptr || emblem->step >= 3) {
        e->timer = fade_time;
        e->step = 3;
      }
      break;
    }
    default:
      e->timer--;
      e->alpha = fade_alpha(e->timer);
      if (e->timer < 0) net_release(e);
      break;
  }
}

}  // extern "C"
