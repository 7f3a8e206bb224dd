// Small routines that rule modules reach by name: the step set-ups of the morivanda and frupa
// moves and of a bounce, the CPU's reaction delay, and the position, target, rate and animation
// steps of attached objects' kind objects. The game carries most of these inline; every table
// index and every address taken from character data is checked, and one that falls outside its
// table or module memory leaves the routine doing nothing, reported as a hole.
#include "game/effects/move_object_routines.h"

#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/system_work.h"
#include "game/flow/work.h"
#include "game/objects/attached.h"
#include "game/player/throw_calls.h"
#include "port/records/module_range.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"

namespace routine_call {

port_routine<int32_t(PLW*, int32_t, uint32_t)> pl_char_set{::pl_char_set, ::pl_char_set};
port_routine<void(PLW*)> pl_super_set{::pl_super_set, ::pl_super_set};
port_routine<void(PLW*)> pl_special_set{::pl_special_set, ::pl_special_set};
port_routine<void(PLW*, int32_t)> VorqSnd_pl_vo_Req{::VorqSnd_pl_vo_Req, ::VorqSnd_pl_vo_Req};

}  // namespace routine_call

namespace {

constexpr uint8_t step_byte = 2;  // rtn[2]: the player's +7
constexpr int32_t special_anim_group = 2;
constexpr uint32_t morivanda_anim = 8, s_morivanda_anim = 29;
constexpr uint8_t morivanda_step = 6;
constexpr uint16_t frupa_super = 13, frupa_super_after = 7, frupa_special_after = 3;
constexpr uint8_t frupa_super_step = 13;
constexpr int32_t frupa_voice = 19;
constexpr int32_t bounce_speed_x = -98304, bounce_speed_y = 655360;  // -1.5, +10.0 in 16.16
constexpr int32_t bounce_accel_x = 0, bounce_accel_y = -32768;       // 0, -0.5
constexpr uint8_t bounce_step_special = 8, bounce_step_plain = 4;
constexpr uint32_t bounce_anim = 9;

constexpr uint32_t cpu_levels = port_data_size_em_hansya__2098 / 2;
constexpr uint32_t ty01_places = port_data_size_ty01_pos_tbl__110 / 4;
constexpr uint32_t target_offsets = port_data_size_pls2902_offset / 2;
constexpr uint8_t anim_ended = 0x80;  // the owner's +179 bit 7
constexpr uint32_t type05_opponents = 48;
constexpr uint32_t type05_record_size = 8;
constexpr uint32_t frame_pos_byte = 16;  // byte of the owner's CHAR_FRAME naming the record
constexpr uint32_t char_data_block = 24;  // u32 of the character data record
constexpr uint32_t block_header = 16;     // u32 of that block: offset of the opponents' offsets

float f32_of(int32_t v) { return ps2_float_value(ps2_float_from_int(v)); }

// The object's owner as a work, or nullptr (a hole under `who`) when +24 leads outside memory.
WORK* owner_of(WORK* o, const char* who) {
  if (port_in_module(o->owner, sizeof(PLW))) return port_at<WORK>(o->owner);
  port_asm_hole(who);
  return nullptr;
}

// A u32 of module memory at base + off; false (a hole naming `what` and `index`) when it lies
// outside.
bool read_word(uint64_t at, uint32_t* out, const char* what, int32_t index) {
  if (at > 0xFFFFFFFFu || !port_in_module(static_cast<uint32_t>(at), 4)) {
    port_asm_hole(port_hole_name_at(what, index));
    return false;
  }
  *out = port_read32(static_cast<uint32_t>(at));
  return true;
}

}  // namespace

extern "C" {

// ---- Move step set-ups ----

void morivanda_set(PLW* p) {
  p->wk.rtn[step_byte] = morivanda_step;
  routine_call::pl_char_set(p, special_anim_group, p->strength + morivanda_anim);
}

void s_morivanda_set(PLW* p) {
  p->attacking = 1;
  p->wk.rtn[step_byte] = morivanda_step;
  routine_call::pl_char_set(p, special_anim_group, p->strength + s_morivanda_anim);
}

void r_frupa_set(PLW* p) {
  routine_call::pl_super_set(p);
  p->special_no = frupa_super_after;
  throw_call::ok_catch(p);
  throw_call::pl_catch_sd(p, throw_call::catch_sd_kind);
  routine_call::VorqSnd_pl_vo_Req(p, frupa_voice);
}

void frupa_set(PLW* p) {
  if (p->special_no == frupa_super) {
    r_frupa_set(p);
    p->wk.rtn[step_byte] = frupa_super_step;
    return;
  }
  routine_call::pl_special_set(p);
  p->special_no = frupa_special_after;
  throw_call::ok_catch(p);
  throw_call::pl_catch_sd(p, throw_call::catch_sd_kind);
}

void spike_bound_set(PLW* p) {
  p->state_416 = 1;
  p->wk.speed_x = bounce_speed_x;
  p->wk.speed_y = bounce_speed_y;
  p->wk.accel_x = bounce_accel_x;
  p->wk.accel_y = bounce_accel_y;
  p->wk.rtn[step_byte] = p->special_no != 0 ? bounce_step_special : bounce_step_plain;
  routine_call::pl_char_set(p, special_anim_group, bounce_anim);
}

// ---- The CPU's reaction delay ----

void hansya_set(PLW* p) {
  uint32_t level = p->cpu_difficulty;
  if (level >= cpu_levels) {
    port_asm_hole(port_hole_name_at("em_hansya__2098", static_cast<int32_t>(level)));
    return;
  }
  int32_t t = static_cast<int16_t>(em_hansya__2098[level]) + em_nando_adj__2097[Rnd() & 31];
  p->cpu_timer = static_cast<int16_t>(t < 0 ? 0 : t);
}

void smoke_sub() {}

// ---- Kind objects of attached objects ----

void ty01_ofst_sub(WORK* o) {
  WORK* p = owner_of(o, "ty01_ofst_sub: owner");
  if (p == nullptr) return;
  uint32_t m = p->frame_b2;
  if (m >= ty01_places) {
    port_asm_hole(port_hole_name_at("ty01_pos_tbl__110", static_cast<int32_t>(m)));
    return;
  }
  int16_t dx = ty01_pos_tbl__110[2 * m], dy = ty01_pos_tbl__110[2 * m + 1];
  o->x = p->x;
  o->y = p->y;
  o->z = p->z;
  o->x_int = static_cast<int16_t>(o->facing != 0 ? p->x_int - dx : p->x_int + dx);
  o->y_int = static_cast<int16_t>(p->y_int + dy);
}

int32_t type02_target_set(WORK* o, PLW* p, int32_t s) {
  int64_t i = static_cast<int64_t>(p->wk.char_id) + s;
  if (i < 0 || i >= static_cast<int64_t>(target_offsets)) {
    port_asm_hole(port_hole_name_at("pls2902_offset", static_cast<int32_t>(i)));
    return 0;
  }
  int8_t dx = pls2902_offset[2 * i], dy = pls2902_offset[2 * i + 1];
  auto tx = static_cast<int16_t>(ps2_float_to_int(ps2_float_mul(p->wk.scale_x, f32_of(dx))));
  auto ty = static_cast<int16_t>(ps2_float_to_int(ps2_float_mul(p->wk.scale_y, f32_of(dy))));
  o->timer0 = static_cast<int16_t>(p->wk.facing != 0 ? p->wk.x_int - tx : p->wk.x_int + tx);
  o->timer1 = static_cast<int16_t>(p->wk.y_int + ty);
  return dy;
}

void type03_mv00(WORK* o) {
  WORK* p = owner_of(o, "type03_mv00: owner");
  if (p == nullptr) return;
  if ((p->frame_flags & anim_ended) == 0) {
    ef_char_move(o);
    return;
  }
  uint32_t table = obj_anim_table(p);
  if (table == 0) {
    port_asm_hole(port_hole_name_at("type03_mv00: animation table", p->char_id));
    return;
  }
  o->rtn[0] = static_cast<uint8_t>(o->rtn[0] + 1);
  o->kind[2] = static_cast<uint8_t>(o->kind[2] + 2);
  ef_char_set(o, table, o->kind[2]);
}

void type03_mv01(WORK* o) { ef_char_move(o); }

void type05_pos_set(WORK* o) {
  WORK* p = owner_of(o, "type05_pos_set: owner");
  if (p == nullptr) return;
  uint32_t e_at = port_at<const PLW>(o->owner)->opponent;
  if (!port_in_module(e_at, sizeof(PLW))) {
    port_asm_hole("type05_pos_set: opponent");
    return;
  }
  const WORK* e = port_at<const WORK>(e_at);
  // block = character data +24; its +16 leads to 48 offsets by opponent, each to 8-byte
  // records by byte 16 of the owner's frame.
  uint32_t block, header, offset, rec_word;
  if (!read_word(static_cast<uint64_t>(p->char_data) + char_data_block, &block, "type05_pos_set: character data", p->char_id)) return;
  if (!read_word(static_cast<uint64_t>(block) + block_header, &header, "type05_pos_set: position block", p->char_id)) return;
  if (e->char_id >= type05_opponents) {
    port_asm_hole(port_hole_name_at("type05_pos_set: opponent offsets", e->char_id));
    return;
  }
  if (!read_word(static_cast<uint64_t>(block) + header + 4u * e->char_id, &offset, "type05_pos_set: opponent offsets", e->char_id)) return;
  if (!port_in_module(p->frame + frame_pos_byte, 1)) {
    port_asm_hole(port_hole_name_at("type05_pos_set: frame", static_cast<int32_t>(p->frame)));
    return;
  }
  uint32_t n = *port_at<const uint8_t>(p->frame + frame_pos_byte);
  uint64_t rec = static_cast<uint64_t>(block) + offset + type05_record_size * n;
  if (!read_word(rec, &rec_word, "type05_pos_set: position record", static_cast<int32_t>(n))) return;
  auto dx = static_cast<int16_t>(rec_word & 0xFFFF), dy = static_cast<int16_t>(rec_word >> 16);
  o->facing = e->facing;
  auto ox = static_cast<int16_t>(o->speed_x >> 16), oy = static_cast<int16_t>(o->speed_y >> 16);  // +146, +150
  int32_t v = ox + dx;
  o->x_int = static_cast<int16_t>(o->facing != 0 ? e->x_int - v : e->x_int + v);
  o->y_int = static_cast<int16_t>(oy + e->y_int + dy);
}

void type05_rate_set(WORK* o) {
  const int32_t* r = &type05_rate_tbl__254[4 * (Rnd() & 3)];
  o->speed_x = r[0];
  o->accel_x = r[1];
  o->speed_y = r[2];
  o->accel_y = r[3];
}

}  // extern "C"
