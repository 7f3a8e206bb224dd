// Special finishes on top of the round result: the special KO (a glowing core, nineteen arriving
// shards, a delayed flash and two rays) and the two finishing-move presentations, with the
// animation routines the finishing-move pieces call once a frame.
#include <string.h>

#include "data_symbols.h"
#include "game/demos/presentation/present_work.h"
#include "game/flow/sys.h"
#include "game/sound/sound_requests.h"
#include "port/runtime/ps2_float.h"

namespace {

// The special finishes draw in list 5, above the fight.
constexpr uint32_t finish_list = 5;

// The move steps read each shard's record as three floats, so the loop in dm09_spko_set_vanilla
// uses records 0 to 18.
constexpr uint32_t shard_count = 19;  // the arrive table holds a twentieth record nobody reads
// These checks count bytes: a record is three four-byte floats, so nineteen shards need 228 bytes
// and three finishing-move pieces need 36 from each table.
static_assert(sizeof dm09_01_04_arrive >= shard_count * 12);
static_assert(sizeof rimtaso_init_pos >= 3 * 12 && sizeof rimtaso_init_scl >= 3 * 12);
static_assert(sizeof rimtaso_init_ang >= 3 * 12);

// Animation states in +5.
constexpr uint8_t anim_setup = 0;
constexpr uint8_t anim_running = 1;
// Nothing in the routines below leaves this state; a piece runs again only if its move step puts
// state back to 0.
constexpr uint8_t anim_done = 2;

// A special-KO piece at the tail of list 5: hidden, centred, scale x and y 1.
PRESENT_WORK* ko_piece(uint32_t move, uint8_t kind, int32_t part, float z, float scale_z, uint32_t flags) {
  // Pieces are appended, so they stand in the list in the order they are made. A null result means
  // no work object was free, and the caller then stops, keeping the pieces it already has.
  PRESENT_WORK* p = present_pull(finish_list, pull_end, move, kind);
  if (p == nullptr) return nullptr;
  p->part = part;
  p->model_no = static_cast<int16_t>(part);
  p->draw_flags = flags;
  p->pos[2] = z;
  p->scale[0] = p->scale[1] = 1.0f;
  p->scale[2] = scale_z;
  return p;
}

float add(float a, float b) { return ps2_float_add_aligned(a, b); }
float from_frames(int32_t n) { return ps2_float_value(ps2_float_from_int(n)); }
// (to - value) / frames under the console rules.
float step_to(float to, float value, float frames) { return ps2_float_div(ps2_float_sub_aligned(to, value), frames); }

}  // namespace

extern "C" {

// Builds 23 pieces: one core, nineteen shards, one flash and two rays. The kind passed to ko_piece
// selects the step dm09_01_move runs. The result is 0 even when the pool runs dry halfway, so a
// caller can't tell a partial set from a full one.
int32_t dm09_spko_set_vanilla() {
  if (CS_Option_Work[12] != 0) VorqSnd_cm_sd_Req2(sys_work()->blocking_kind == 0 ? 134 : 133, 8);
  uint32_t move = port_slot_of(&dm09_01_move);
  constexpr uint32_t flags = draw_scale | draw_depth;

  PRESENT_WORK* p = ko_piece(move, 0, 26, -170.0f, 0.0f, flags);
  if (p == nullptr) return 0;
  // This is the z scale to reach: the core's first step divides the way from 0.0 by 100 frames,
  // giving 0.008 a frame.
  p->goal[2] = 0.8f;

  for (uint32_t i = 0; i < shard_count; i++) {
    p = ko_piece(move, 3, static_cast<int32_t>(30 + i), -170.0f, 1.0f, flags);
    if (p == nullptr) return 0;
    p->index = static_cast<uint8_t>(i);
    memcpy(p->goal, dm09_01_04_arrive + 3 * i, 12);
  }

  p = ko_piece(move, 1, 27, -170.0f, 0.0f, flags);
  if (p == nullptr) return 0;
  p->goal[2] = 0.8f;
  p->frame = 40;  // the flash waits this long

  static const int32_t ray_part[2] = {29, 28};
  static const float ray_x[2] = {-60.0f, -30.0f};
  static const float ray_angle[2] = {0.0f, 60.0f};
  // For a ray, goal holds the end values of the x angle, the x scale and the z position, in that
  // order. Over 160 frames the first ray turns from 0 to -60 degrees and the second from 60 to
  // -30, while z goes from -1000 to -770.
  for (uint32_t i = 0; i < 2; i++) {
    p = ko_piece(move, 2, ray_part[i], -1000.0f, 1.0f, draw_rot_x | flags);
    if (p == nullptr) return 0;
    p->index = static_cast<uint8_t>(i + 1);
    p->goal[0] = ray_x[i];
    p->goal[1] = 0.7f;
    p->goal[2] = -770.0f;
    p->angle[0] = ray_angle[i];
  }
  return 0;
}

int32_t dm09_rimtaso_set() {
  uint32_t move = port_slot_of(&dm09_02_move);
  for (uint32_t i = 0; i < 3; i++) {
    PRESENT_WORK* p = present_pull(finish_list, pull_top, move, 0);
    if (p == nullptr) return 0;
    // dm09_02_move picks the step by this index, not by kind; 0 to 2 are the pieces here and 3 is
    // the board.
    p->index = static_cast<uint8_t>(i);
    memcpy(p->pos, rimtaso_init_pos + 3 * i, 12);
    p->scale[0] = p->scale[1] = 1.0f;
    p->scale[2] = rimtaso_init_scl[3 * i + 2];
    memcpy(p->angle, rimtaso_init_ang + 3 * i, 12);
    p->draw_flags = draw_scale | draw_depth;
    p->frame = 0;
    p->part = static_cast<int32_t>(49 + i);
    p->model_no = static_cast<int16_t>(p->part);
  }
  return 0;
}

int32_t dm09_rimtaso_set2() {
  PRESENT_WORK* p = present_pull(finish_list, pull_top, port_slot_of(&dm09_02_move), 0);
  if (p == nullptr) return 0;
  // The board's own step never sets shown, so it has to be switched on here, unlike the other
  // three pieces.
  p->shown = 1;
  p->index = 3;
  p->pos[2] = 110.0f;
  p->draw_flags = draw_board | draw_colour | draw_alpha;
  p->alpha = 0.9f;
  p->frame = 0;
  return 0;
}

// The caller must raise life before each call. At life 10 the steps are spread over 20 frames:
// from an x scale of 1 that is 149 / 20 = 7.45 a frame. The setup call already adds the first
// step, and additions go on through life 30. The first call at or past life 10 must come before
// life 30, or the divisor is no longer positive.
int32_t scale_xy_move01(WORK* work) {
  PRESENT_WORK* p = present_of(work);
  if (p->state == anim_setup) {
    if (p->life < 10) return 0;
    float n = from_frames(30 - p->life);
    p->goal[0] = step_to(150.0f, p->scale[0], n);
    p->goal[1] = step_to(10.0f, p->scale[1], n);
    p->state = anim_running;
  }
  if (p->state == anim_running) {
    if (p->life > 30) {
      p->state = anim_done;
      return 0;
    }
    p->scale[0] = add(p->scale[0], p->goal[0]);
    p->scale[1] = add(p->scale[1], p->goal[1]);
  }
  return 0;
}

int32_t scale_xy_move02(WORK* work) {
  PRESENT_WORK* p = present_of(work);
  if (p->state == anim_setup) {
    if (p->life < 40) return 0;
    float n = from_frames(60 - p->life);
    // step[0] is left free on purpose of the fade: stretch_and_fade stores its alpha step there at
    // life 50, while this stretch still runs until 60. The angle steps therefore go into goal.
    p->step[1] = step_to(100.0f, p->scale[1], n);
    p->step[2] = step_to(100.0f, p->scale[2], n);
    p->goal[0] = step_to(225.0f, p->angle[0], n);
    p->goal[1] = step_to(90.0f, p->angle[1], n);
    p->state = anim_running;
  }
  if (p->state == anim_running) {
    if (p->life > 60) {
      p->state = anim_done;
      return 0;
    }
    p->scale[1] = add(p->scale[1], p->step[1]);
    p->scale[2] = add(p->scale[2], p->step[2]);
    p->angle[0] = add(p->angle[0], p->goal[0]);
    p->angle[1] = add(p->angle[1], p->goal[1]);
  }
  return 0;
}

int32_t scale_z_move00(WORK* work) {
  PRESENT_WORK* p = present_of(work);
  if (p->state == anim_setup) {
    // goal[2] is free because the scale keys of the same piece fill only goal[0] and goal[1].
    // Additions on lives 1 to 120 make 360 degrees, one full turn.
    p->goal[2] = 3.0f;  // degrees a frame
    p->draw_flags |= draw_rot_z;
    p->state = anim_running;
  }
  if (p->state == anim_running) {
    if (p->life > 120) {
      p->state = anim_done;
      return 0;
    }
    p->angle[2] = add(p->angle[2], p->goal[2]);
  }
  return 0;
}

// The game has this routine twice under two names.
int32_t scale_z_move00_00329330(WORK* work) { return scale_z_move00(work); }

int32_t alp_move03(WORK* work) {
  PRESENT_WORK* p = present_of(work);
  if (p->state == anim_setup) {
    if (p->life < 50) return 0;
    // The board's alpha of 0.9 at life 50 gives -0.9 / 190, about -0.0047 a frame. The step sits
    // in step[0] because the board's colour keys use all of goal. This call only sets the step;
    // lives 51 to 239 apply it.
    p->step[0] = ps2_float_div(-p->alpha, from_frames(240 - p->life));
    p->state = anim_running;
    return 0;
  }
  if (p->state == anim_running) {
    if (p->life >= 240) {
      p->state = anim_done;
      return 0;
    }
    p->alpha = add(p->alpha, p->step[0]);
  }
  return 0;
}

}  // extern "C"
