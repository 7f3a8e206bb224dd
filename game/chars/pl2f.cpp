// Character 0x2f's move dispatch and its normals: the step dispatchers of its thirteen
// special-move cells (three of them count frames in +992 first), the first steps of the normals
// with their close and far versions, the hop kick, and the slide both as the heavy crouching
// kick and as special 10.
#include "game/chars/pl2f.h"

#include "data_symbols.h"
#include "game/chars/move_framework.h"
#include "game/graphics/module_range.h"
#include "game/player/play_steps.h"
#include "port/runtime/absent_services.h"

namespace pl2f_call {

port_routine<void(PLW*)> pl_sliding_sd{::pl_sliding_sd, ::pl_sliding_sd};

}  // namespace pl2f_call

namespace {

using frame_count = mv_char_field<992, uint8_t>;  // frames of moves 2, 3 and 4, wrapping

// Moves 2, 3 and 4 count their frames before the step runs.
int32_t counted_spx(const pl_step_table& t, PLW* p) {
  frame_count::set(p, static_cast<uint8_t>(frame_count::get(p) + 1));
  return mv_spx(t, p);
}

}  // namespace

// ---- The special moves' step dispatchers ----

PL_SPX(pl2f_sp0, pl2f_sp0_tbl__642)
PL_SPX(pl2f_sp1, pl2f_sp1_tbl__773)
PL_SPX_WITH(pl2f_sp2, pl2f_sp2_tbl__812, counted_spx)
PL_SPX_WITH(pl2f_sp3, pl2f_sp3_tbl__857, counted_spx)
PL_SPX_WITH(pl2f_sp4, pl2f_sp4_tbl__959, counted_spx)
PL_SPX(pl2f_sp5, pl2f_sp6_tbl__1027)
PL_SPX(pl2f_sp6, pl2f_sp6_tbl__1142)
PL_SPX(pl2f_sp7, pl2f_sp7_tbl__1267)
PL_SPX(pl2f_sp8, pl2f_sp8_tbl__1321)
PL_SPX(pl2f_sp9, pl2f_sp9_tbl__1385)
PL_SPX(pl2f_spa, pl2f_sp3_tbl__1404)
PL_SPX(pl2f_spc, pl2f_spc_tbl__1450)

// Special 11 runs its own first step at step 0 and its second at every other.
extern "C" int32_t pl2f_spb(PLW* p) {
  if (mv_step(p) == 0) return pl2f_spb0(p);
  return pl2f_spb1(p);
}

// ---- Normals ----

namespace {

// {nearer than, near attack, far attack} by strength.
constexpr mv_normal_pick punch_picks[3] = {{32, 0, 1}, {44, 2, 3}, {60, 4, 5}};
constexpr mv_normal_pick kick_picks[3] = {{48, 6, 7}, {48, 8, 9}, {52, 10, 11}};

constexpr int32_t hop_attack = 30;
constexpr int32_t slide_attack = 17;
constexpr uint32_t slide_anim = 44;
constexpr int32_t slide_speed = 0xA0000;  // 10.0, forward
constexpr int32_t slide_brake = -0xA000;  // -0.625 a frame
constexpr uint32_t rate_accel_y = 12;     // the y acceleration's word in the record at +900

bool no_forward(PLW*, uint32_t) { return false; }

// Every first step counts as an attack and turns to the opponent before it picks the attack.
void normal_start(PLW* p) {
  p->attacking = 1;
  mv_face_opponent(p);
}

// The y acceleration of the fighter's rate record; a record outside module memory gives 0.
int32_t hop_accel_y(const PLW* p) {
  uint32_t rec = p->rates[0];
  if (!port_in_module(rec, static_cast<uint64_t>(rate_accel_y) + 4)) {
    port_asm_hole("hop kick rate outside module memory");
    return 0;
  }
  return static_cast<int32_t>(port_read32(rec + rate_accel_y));
}

// The medium kick with the hop variant (bit 0x4 of +518, which is a human's lever forward):
// off the ground in place on the record's gravity, ending in its own step 2.
bool hop_kick(PLW* p, uint32_t s) {
  if (s != 1) return false;
  p->airborne = 1;
  mv_goto(p, 2);
  mv_speeds(p, 0, 0, 0, hop_accel_y(p));
  move_call::pl_atck_nml(p, hop_attack);
  return true;
}

void slide_start(PLW* p) {
  bool ahead = p->wk.facing != 0;
  p->wk.speed_x = ahead ? slide_speed : -slide_speed;
  p->wk.accel_x = ahead ? slide_brake : -slide_brake;
  pl2f_call::pl_sliding_sd(p);
}

// The slide moves on marked frames only, its speed left to run past zero; it ends crouching.
int32_t slide_step(PLW* p) {
  if (mv_marker(p) != 0) pl_rate_add_x(p);
  if (mv_end_wait(p)) play_call::pl_to_sit(p);
  return 0;
}

}  // namespace

extern "C" int32_t pl2f_nml_p00(PLW* p) {
  normal_start(p);
  return mv_standing_normal(p, punch_picks, no_forward);
}

extern "C" int32_t pl2f_nml_k00(PLW* p) {
  normal_start(p);
  return mv_standing_normal(p, kick_picks, hop_kick);
}

extern "C" int32_t pl2f_nml_k02(PLW* p) {
  if (!mv_end_wait(p)) return 0;
  p->airborne = 0;
  play_call::pl_to_normal(p);
  return 0;
}

extern "C" int32_t pl2f_sit_p00(PLW* p) {
  normal_start(p);
  return mv_crouching_normal(p, 12);
}

extern "C" int32_t pl2f_sit_k00(PLW* p) {
  normal_start(p);
  if (mv_strength(p) != 2) return mv_crouching_normal(p, 15);
  mv_goto(p, 2);
  slide_start(p);
  move_call::pl_atck_nml(p, slide_attack);
  return 0;
}

extern "C" int32_t pl2f_sit_k02(PLW* p) { return slide_step(p); }

extern "C" int32_t pl2f_spa0(PLW* p) {
  mv_goto(p, 1);
  slide_start(p);
  mv_anim(p, 2, slide_anim);
  return 0;
}

extern "C" int32_t pl2f_spa1(PLW* p) { return slide_step(p); }
