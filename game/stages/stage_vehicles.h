// Steps the stages' vehicles share: keyed channel values turned into degrees and units, engine
// volumes truncated as the console converts them and held to the sound layer's range, the
// engine sound started again silent for each new round, and a child's owner.
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/stages/stage_calls.h"
#include "game/stages/stage_work.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/module_address.h"
#include "port/runtime/ps2_float.h"

// The sound layer takes volumes 0..127.
constexpr uint32_t stage_volume_max = 127;
constexpr int32_t stage_engine_sound = 8;

// A keyed angle channel's value in degrees: 16,384 is a full turn.
inline float stage_key_degrees(float k) {
  return ps2_float_mul(ps2_float_mul(ps2_float_mul(k, 4.0f), 360.0f), 1.0f / 65536.0f);
}
// A keyed place or scale channel's value: sixteenths.
inline float stage_key_units(float k) { return ps2_float_mul(k, 0.0625f); }

// A float truncated to an unsigned integer: negatives and NaN give 0, 2^32 or more 0xFFFFFFFF.
inline uint32_t stage_unsigned(float v) {
  if (!(v >= 0.0f)) return 0;
  if (v >= 4294967296.0f) return 0xFFFFFFFFu;
  return static_cast<uint32_t>(v);
}
inline int32_t stage_volume_sent(uint32_t v) {
  return static_cast<int32_t>(v > stage_volume_max ? stage_volume_max : v);
}

// The rounds already fought in the match.
inline int32_t stage_rounds_fought() { return static_cast<int8_t>(sys_work()->round_no); }

// The engine sound starts again, silent, when the round count differs from the one last seen.
inline void stage_engine_round(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  if (w->round_seen == stage_rounds_fought()) return;
  w->round_seen = stage_rounds_fought();
  stage_call::VorqSnd_sw_vo_Req(work, stage_engine_sound);
  stage_call::VorqSnd_st_vol_Req(work, stage_engine_sound, 0);
}

// The owner of a made child; a child without one is a hole and keeps still.
inline STAGE_WORK* stage_owner_of(const STAGE_WORK* w, const char* who) {
  if (w->owner == 0) {
    port_asm_hole(who);
    return nullptr;
  }
  return stage_work_of(work_at(w->owner));
}

inline void stage_copy_scale(STAGE_WORK* w, const STAGE_WORK* owner) {
  for (int32_t k = 0; k < 3; k++) w->scale[k] = owner->scale[k];
}

// A made child's common fields: the stage dispatcher, the stage's model set, its owner.
inline STAGE_WORK* stage_child_of(WORK* owner, uint8_t kind) {
  WORK* made = stage_call::Pull_work(owner, work_list_stage, pull_next);
  if (made == nullptr) return nullptr;
  STAGE_WORK* c = stage_work_of(made);
  c->move = port_slot_of(stage_wk_move);
  c->model = port_data_addr_model_work;
  c->kind = kind;
  c->owner = port_addr(owner);
  return c;
}
