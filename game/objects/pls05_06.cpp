// The one-animation objects of characters 0x05 and 0x06, played where the fighter stood when
// they were made. 0x05's intro object then sinks and fades out on its own alpha; 0x06's, drawn
// just behind the fighter, disappears at the end of its animation.
#include "game/objects/obj_display.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint8_t anim = 0;
constexpr uint8_t blend = 1;
constexpr int16_t fade_frames = 30;
constexpr int32_t sink_speed_y = -0x2000;  // 1/8 pixel a frame
constexpr uint32_t alpha_only = 0x20;
constexpr uint32_t thirtieth = 0x3D088889;  // 1/30
constexpr int16_t behind = 4;              // pls06's z below the owner's

// pls05 keeps its own display flags and colour, so its fade is not overwritten.
constexpr obj_follow follow05 = {true, true, false, 0, true, false, true};
constexpr obj_follow follow06 = {true, true, true, 0, true, true, true};

// Where the owner stands, its palette and facing, shown with blend 1; no margins.
void start(WORK* w) {
  const PLW* o = obj_owner(w);
  obj_begin(w, anim);
  obj_setup(w, blend, false);
  w->facing = o->wk.facing;
  obj_at_owner(w, o);
}

}  // namespace

extern "C" {

void pls05_set(PLW* owner, int32_t a, int32_t b) {
  if (!obj_kind_fits(obj_one_cell(pls05_jmp_tbl__44), a, "pls05_set: kind outside pls05_jmp_tbl__44")) return;
  obj_create(owner, "pls05_set: owner is not a player record",
             {obj_list, port_slot_of(pls05_move), -1, static_cast<uint8_t>(a), static_cast<uint8_t>(b)});
}

void pls05_move(WORK* w) {
  if (obj_entry(w, follow05) != obj_runs) return;
  obj_dispatch(obj_one_cell(pls05_jmp_tbl__44), w->kind[work_kind_byte], "pls05_jmp_tbl__44", w);
}

void type00_move_00276410(WORK* w) { obj_dispatch(pls05_jmp_tbl__53, obj_phase(w), "pls05_jmp_tbl__53", w); }

void type00_int_00276430(WORK* w) {
  start(w);
  ty00_m00_00276500(w);
}

void type00_mov_002764E0(WORK* w) { obj_dispatch(type00_mov_tbl__63, w->rtn[0], "type00_mov_tbl__63", w); }

void ty00_m00_00276500(WORK* w) {
  obj_step(w);
  if (!obj_end(w)) return;
  w->timer0 = fade_frames;
  w->speed_x = 0;
  w->speed_y = sink_speed_y;
  w->accel_x = 0;
  w->accel_y = 0;
  w->alpha = 1.0f;
  w->rtn[0] = 1;
}

// Sinking and fading; the animation holds the frame that ended it.
void ty00_m01_00276590(WORK* w) {
  pl_rate_add(w);
  w->disp_flags = alpha_only;
  w->alpha = ps2_float_value(ps2_float_sub_aligned(ps2_float_bits(w->alpha), thirtieth));
  if (obj_timer_out(w)) obj_hide_to_die(w);
}

void pls05_die(WORK* w) { obj_die_erase(w); }
void pls05_ers(WORK* w) { obj_ers(w); }

WORK* pls06_set(PLW* owner, int32_t a, int32_t b) {
  if (!obj_kind_fits(obj_one_cell(pls06_jmp_tbl__44), a, "pls06_set: kind outside pls06_jmp_tbl__44")) return nullptr;
  return obj_create(owner, "pls06_set: owner is not a player record",
                    {obj_list, port_slot_of(pls06_move), -1, static_cast<uint8_t>(a), static_cast<uint8_t>(b)});
}

void pls06_move(WORK* w) {
  if (obj_entry(w, follow06) != obj_runs) return;
  obj_dispatch(obj_one_cell(pls06_jmp_tbl__44), w->kind[work_kind_byte], "pls06_jmp_tbl__44", w);
}

void type00_move_00276770(WORK* w) { obj_dispatch(pls06_jmp_tbl__53, obj_phase(w), "pls06_jmp_tbl__53", w); }

void type00_int_00276790(WORK* w) {
  const PLW* o = obj_owner(w);
  start(w);
  int16_t z = static_cast<int16_t>((o->wk.z >> 16) - behind);
  w->z = static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint16_t>(z)) << 16) | (static_cast<uint32_t>(w->z) & 0xFFFFu));
}

void type00_mov_00276840(WORK* w) {
  obj_dispatch(obj_one_cell(type00_mov_tbl__63_003F0F54), w->rtn[0], "type00_mov_tbl__63_003F0F54", w);
}

void ty00_m00_00276860(WORK* w) {
  obj_step(w);
  if (obj_end(w)) obj_hide_to_die(w);
}

void pls06_die(WORK* w) { obj_die_erase(w); }
void pls06_ers(WORK* w) { obj_ers(w); }

}  // extern "C"
