// The movement layer: rate steps in 16.16 with the facing's mirror, the stance setters' routine
// bytes and fields, the landing test's foot offset, the jump start, the fall that drops a throw
// partner too, and character 0x0e's fall and landing steps.
#include <string.h>

#include "data_symbols.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/player/play_steps_fixture.h"

using namespace play_test;

TEST(movement_rates, walk_rate_and_the_two_x_steps_mirror_by_facing) {
  session held;
  PLW* p = fresh();
  p->wk.facing = 1;
  p->wk.kind[2] = 0;
  p->wk.x = 100 << 16;
  pl_walk_rate(p);
  // Facing 1 stores the speed already negated, so pl_rate_add_x adds it as it is. pl_rate_dir_x
  // applies the facing itself and expects an unmirrored speed; using the wrong one of the two
  // would mirror twice or not at all.
  EXPECT_EQ(p->wk.speed_x, -walk_toward);
  pl_rate_add_x(p);
  EXPECT_EQ(p->wk.x, (100 << 16) - 0x18000);  // 1.5 pixels toward smaller x
  // The direction step moves by the facing itself: a positive speed goes toward larger x.
  p->wk.x = 100 << 16;
  p->wk.speed_x = 0x18000;
  p->wk.accel_x = -0x100;
  pl_rate_dir_x(p);
  EXPECT_EQ(p->wk.x, (100 << 16) + 0x18000);
  EXPECT_EQ(p->wk.speed_x, 0x18000 - 0x100);
  p->wk.facing = 0;
  pl_rate_dir_x(p);
  // Facing 0 subtracts the speed. That speed is now 0x17F00, so x goes from +0x18000 to +0x100.
  // The step moves with the old speed and adds the acceleration afterwards.
  EXPECT_EQ(p->wk.x, (100 << 16) + 0x100);
  // The back speed when walking back; unmirrored with facing 0.
  p->wk.kind[2] = 1;
  pl_walk_rate(p);
  EXPECT_EQ(p->wk.speed_x, walk_away);
  // rate_x_dir negates speed and acceleration only with facing 0.
  p->wk.speed_x = 0x20000;
  p->wk.accel_x = 0x300;
  rate_x_dir(p);
  EXPECT_EQ(p->wk.speed_x, -0x20000);
  EXPECT_EQ(p->wk.accel_x, -0x300);
  p->wk.facing = 1;
  rate_x_dir(p);
  // The second call has facing 1 and changes nothing, so the value is still the one negated by the
  // first call.
  EXPECT_EQ(p->wk.speed_x, -0x20000);
  // Both axes, x first; the clears.
  p->wk.y = 0;
  p->wk.speed_y = 0x10000;
  p->wk.accel_y = -0x4000;
  rate_add_nm(p);
  EXPECT_EQ(p->wk.y, 0x10000);
  // y took the full 0x10000 first; only then did the acceleration reduce the speed, 0x10000 -
  // 0x4000 = 0xC000.
  EXPECT_EQ(p->wk.speed_y, 0xC000);
  pl_rate_clr_x(p);
  EXPECT_EQ(p->wk.speed_x + p->wk.accel_x, 0);
  EXPECT_EQ(p->wk.speed_y, 0xC000);
  pl_rate_clr(p);
  EXPECT_EQ(p->wk.speed_y | p->wk.accel_y, 0);
}

TEST(movement_rates, crouch_walk_divides_the_mirrored_speed_toward_zero) {
  session held;
  PLW* p = fresh();
  // 5 is not a multiple of 3, so the quotient shows the rounding; a multiple such as 6 would give
  // the same result either way.
  character.walk[0] = 5;
  p->wk.facing = 1;
  pl_swalk_set(p);
  EXPECT_EQ(p->wk.speed_x, -1);  // -5 / 3, not -2
  EXPECT_EQ(routine(p), 0x000203u);
  EXPECT_EQ(p->crouching, 1);
  EXPECT_EQ(p->anim_no, 41u);
}

TEST(movement_rates, landing_test_uses_the_frames_foot_offset_outside_normal_attacks) {
  session held;
  PLW* p = fresh();
  CHAR_FRAME frame = {};
  // foot is an unsigned byte that holds a signed offset, so -4 is stored as 0xFC and has to be
  // sign-extended when read.
  frame.foot = static_cast<uint8_t>(-4);
  p->wk.frame = port_addr(&frame);
  p->floor_y = 40;
  struct row {
    int16_t y;
    uint8_t mode;
    int32_t landed;
  } rows[] = {{43, 0, 1}, {44, 0, 0}, {39, 5, 1}, {40, 5, 0}, {43, 5, 0}};
  // Landing means strictly below the floor at 40. In mode 0 the offset counts: 43 - 4 = 39 lands,
  // 44 - 4 = 40 does not. In mode 5 it is left out, so y itself decides: 39 lands, 40 and 43 do
  // not.
  for (const row& r : rows) {
    CASE("y", r.y);
    pl_routine_set(p, 0, r.mode, 0);
    p->wk.y_int = r.y;
    EXPECT_EQ(land_pos_ck(p), r.landed);
  }
  // The second test adds its extra to the foot offset, or uses the extra alone when attacking.
  pl_routine_set(p, 0, 0, 0);
  p->wk.y_int = 45;
  // 45 - 4 - 2 = 39 is below 40. With an extra of 0 the sum is 41, and in mode 5 only the extra
  // counts, 41 - 2 = 39.
  EXPECT_EQ(land_pos_ck2(p, -2), 1);
  EXPECT_EQ(land_pos_ck2(p, 0), 0);
  pl_routine_set(p, 0, 5, 0);
  p->wk.y_int = 41;
  EXPECT_EQ(land_pos_ck2(p, -2), 1);
  // A frame outside module memory counts no offset and is reported.
  pl_routine_set(p, 0, 0, 0);
  p->wk.frame = 0xFFFFFFF0u;
  uint32_t holes = hole_calls("land_pos_ck: animation frame outside module memory");
  p->wk.y_int = 39;
  EXPECT_EQ(land_pos_ck(p), 1);
  EXPECT_EQ(hole_calls("land_pos_ck: animation frame outside module memory"), holes + 1);
  // Setting the floor keeps no fraction.
  p->wk.y = 0x00123456;
  land_pos_set(p);
  EXPECT_EQ(p->wk.y, 40 << 16);
}

TEST(movement_rates, jump_start_hold_direction_and_speeds) {
  session held;
  // Lever 0x4 jumps forward and 0x8 back, stored as direction 1 and 0xFF, which is -1 in a byte.
  // Facing 1 negates the forward speed to -0x20000, while facing 0 leaves the back speed as it is.
  // Character 0x18 holds for 5 frames instead of 2, or 6 with the longest setting, and a super
  // jump enters step 9 instead of step 0.
  struct row {
    const char* label;
    uint8_t char_id;
    uint8_t longest;
    uint8_t jump_kind;
    uint16_t lever;
    uint8_t facing;
    int16_t hold;
    uint8_t step;
    uint8_t direction;
    int32_t speed_x;
    int32_t speed_y;
  } rows[] = {
      {"straight", 0x05, 0, 0, 0, 0, 2, 0, 0, 0, 0x70000},
      {"forward facing", 0x05, 0, 0, 0x4, 1, 2, 0, 1, -0x20000, 0x68000},
      {"back", 0x05, 0, 0, 0x8, 0, 2, 0, 0xFF, -0x18000, 0x60000},
      {"0x18", 0x18, 0, 0, 0, 0, 5, 0, 0, 0, 0x70000},
      {"0x18 longest", 0x18, 1, 0, 0, 0, 6, 0, 0, 0, 0x70000},
      {"super jump", 0x04, 0, 1, 0, 0, 5, 9, 0, 0, 0x70000},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    PLW* p = fresh();
    p->wk.char_id = r.char_id;
    p->groove_props490[4] = r.longest;
    p->jump_kind = r.jump_kind;
    p->lever_opponent[0] = r.lever;
    p->wk.facing = r.facing;
    // The stored presses and the timer of command 2 are filled so the test can see that a jump
    // start discards both.
    p->stored_presses = 0x70;
    p->common_cmd[2].timer = 9;
    pl_jump_set(p);
    EXPECT_EQ(p->step_timer, r.hold);
    EXPECT_EQ(routine(p), 0x000300u | r.step);
    EXPECT_EQ(p->wk.kind[2], r.direction);
    EXPECT_EQ(p->wk.speed_x, r.speed_x);
    EXPECT_EQ(p->wk.speed_y, r.speed_y);
    EXPECT_EQ(p->step_countdown, 8);
    EXPECT_EQ(p->stored_presses, 0);
    EXPECT_EQ(p->common_cmd[2].timer, 0);
    EXPECT_EQ(p->anim_no, 16u);
  }
}

TEST(movement_rates, landing_lag_after_a_short_hop) {
  session held;
  // Only kind 0xFF costs 7 frames of landing lag. The kind is also reset to 0 by the landing, so
  // the lag has to be chosen before that reset.
  static const uint8_t kinds[] = {0xFF, 0, 1};
  for (uint8_t kind : kinds) {
    CASE("jump kind", kind);
    PLW* p = fresh();
    p->jump_kind = kind;
    p->airborne = 1;
    p->floor_y = 12;
    pl_land_set(p);
    EXPECT_EQ(p->step_timer, kind == 0xFF ? 7 : 0);
    EXPECT_EQ(p->jump_kind, 0);
    EXPECT_EQ(p->airborne, 0);
    EXPECT_EQ(p->wk.y_int, 12);
    EXPECT_EQ(routine(p), 0x000302u);
    EXPECT_EQ(p->anim_no, 17u);
  }
}

TEST(movement_rates, a_fall_drops_the_throw_partner_too) {
  session held;
  PLW* p = fresh();
  PLW* o = p2();
  o->move_priority = 0xFF;  // being thrown
  o->wk.speed_x = 0x30000;
  o->wk.speed_y = 0x10000;
  o->wk.accel_x = 5;
  // The partner's direction and speeds must all be dropped, so that it falls straight down under
  // the new acceleration alone.
  o->wk.kind[2] = 1;
  p->jump_kind = 1;
  p->attacking = 1;
  p->rolls = p->dash_forward_seen = p->dash_back_seen = p->fall_attack = 1;
  p->state_466 = 7;
  p->pushback_taken = 7;
  p->crouching = 1;
  pl_to_ochi(p);
  EXPECT_EQ(routine(p), 0x000303u);
  EXPECT_EQ(p->anim_no, 51u);
  EXPECT_EQ(p->jump_kind + p->attacking + p->crouching, 0);
  EXPECT_EQ(p->rolls + p->dash_forward_seen + p->dash_back_seen + p->fall_attack, 0);
  EXPECT_EQ(p->state_466 + p->pushback_taken, 0);
  EXPECT_EQ(routine(o), 0x000303u);
  EXPECT_EQ(o->move_priority, 0);
  EXPECT_EQ(o->wk.speed_x | o->wk.speed_y | o->wk.accel_x, 0);
  // -20480 in 16.16 is -0.3125 pixels per frame, the same fall acceleration that character 0x0e's
  // steps set.
  EXPECT_EQ(o->wk.accel_y, -20480);
  EXPECT_EQ(o->wk.kind[2], 0);
  // Without a throw role the opponent is left alone.
  PLW* q = fresh();
  p2()->wk.speed_x = 0x30000;
  pl_to_ochi(q);
  EXPECT_EQ(p2()->wk.speed_x, 0x30000);
}

TEST(movement_rates, stances_and_small_tests) {
  session held;
  PLW* p = fresh();
  p->floor_y = 8;
  p->crouching = 1;
  pl_to_normal(p);
  EXPECT_EQ(routine(p), 0x000000u);
  EXPECT_EQ(p->crouching, 0);
  EXPECT_EQ(p->wk.y_int, 8);
  pl_to_sit(p);
  EXPECT_EQ(routine(p), 0x000002u);
  EXPECT_EQ(p->crouching, 1);
  EXPECT_EQ(p->anim_no, 1u);
  pl_sit_set(p);
  EXPECT_EQ(routine(p), 0x000100u);
  pl_stand_set(p);
  EXPECT_EQ(routine(p), 0x000102u);
  EXPECT_EQ(p->anim_no, 4u);
  // The presentation pose only while the system record asks for it.
  EXPECT_EQ(pl_here_ck(p), 0);
  EXPECT_EQ(routine(p), 0x000102u);
  // This flag alone turns the check from an answer of 0 with the routine untouched into the pose
  // at step 3.
  sys_work()->join_hold = 1;
  EXPECT_EQ(pl_here_ck(p), 1);
  EXPECT_EQ(routine(p), 0x000003u);
  EXPECT_EQ(p->round_flag, 1);
  // Lever tests: humans only.
  struct lever_row {
    uint16_t lever;
    uint8_t cpu;
    int32_t walk, sit;
  } levers[] = {{0x4, 0, 1, 0}, {0x8, 0, 1, 0}, {0x6, 0, 0, 1}, {0x9, 0, 0, 0}, {0x2, 0, 0, 1}, {0x4, 1, 0, 0}, {0x2, 1, 0, 0}};
  for (const lever_row& r : levers) {
    CASE("lever", r.lever);
    p->cpu = r.cpu;
    p->lever_face[0] = r.lever;
    EXPECT_EQ(pl_walk_ck(p), r.walk);
    EXPECT_EQ(pl_sit_ck(p), r.sit);
  }
  p->cpu = 0;
  // Walking into the screen edge the player touches.
  struct edge_row {
    uint8_t facing, direction, edge;
    int32_t stop;
  } edges[] = {{0, 0, 1, 1}, {0, 0, 2, 0}, {1, 1, 1, 1}, {1, 0, 2, 1}, {0, 1, 2, 1}, {0, 1, 0, 0}};
  for (const edge_row& r : edges) {
    CASE("edge", r.edge);
    p->wk.facing = r.facing;
    p->wk.kind[2] = r.direction;
    p->edge_pushed = r.edge;
    EXPECT_EQ(walk_stop_check(p), r.stop);
  }
  p->wk.facing = 1;
  p->opponent_side = 0;
  EXPECT_EQ(pl_turn_ck(p), 1);
  p->dash_forward_seen = 1;
  p->dash_back_seen = 1;
  // Both dashes have been seen by now, so the 0 comes from groove_props[0], which has to be set
  // before either is accepted.
  EXPECT_EQ(pl_fdash_ck(p), 0);  // dashes not allowed
  p->groove_props[0] = 1;
  EXPECT_EQ(pl_fdash_ck(p), 1);
  EXPECT_EQ(pl_bdash_ck(p), 1);
  p->cpu = 1;
  EXPECT_EQ(pl_bdash_ck(p), 0);
  EXPECT_EQ(pl_swalk_ck(p) + pl_r_check(p) + pl_screen_ck(p), 0);
}

TEST(movement_rates, displacement_contacts_and_character_0e_steps) {
  session held;
  PLW* p = fresh();
  p->wk.x_int = 50;
  p->wk.frame_b2 = 3;
  p->wk.facing = 0;
  pl_at_mv_x(p);
  // Facing 0 subtracts the displacement, 50 - 3 = 47, and facing 1 adds it, 47 - 2 = 45. The field
  // is zeroed once used, so the same displacement is not applied twice.
  EXPECT_EQ(p->wk.x_int, 47);
  EXPECT_EQ(p->wk.frame_b2, 0);
  p->wk.frame_b2 = static_cast<uint8_t>(-2);
  p->wk.facing = 1;
  pl_at_mv_x(p);
  EXPECT_EQ(p->wk.x_int, 45);
  dist_init(p);
  // The fields are read by byte offset, so this also pins their place in the player record. memcpy
  // keeps the reads free of alignment and aliasing trouble.
  const uint8_t* b = reinterpret_cast<const uint8_t*>(p);
  int32_t w;
  memcpy(&w, b + 556, 4);
  EXPECT_EQ(w, -1);
  int16_t h;
  memcpy(&h, b + 568, 2);
  EXPECT_EQ(h, -1);
  // The fall halves x toward zero and stops a rise.
  p->wk.speed_x = -3;
  p->wk.speed_y = 0x20000;
  rate0e_fall_set(p);
  // -3 / 2 gives -1; an arithmetic shift would give -2.
  EXPECT_EQ(p->wk.speed_x, -1);
  EXPECT_EQ(p->wk.speed_y, 0);
  EXPECT_EQ(p->wk.accel_y, -20480);
  EXPECT_EQ(p->wk.rtn[2], 4);
  p->wk.speed_y = -0x20000;
  rate0e_plus_fall_set(p);
  // Unlike rate0e_fall_set, which zeroed a rise above, this one keeps a downward speed and goes to
  // step 3 instead of 4.
  EXPECT_EQ(p->wk.speed_y, -0x20000);
  EXPECT_EQ(p->wk.rtn[2], 3);
  EXPECT_EQ(p->anim_no, 51u);
  p->airborne = 1;
  p->floor_y = 20;
  // Empties the log so that the comparison below covers the landing alone, with the sound before
  // the ground effect.
  calls.clear();
  rate0e_land_set(p);
  EXPECT_EQ(p->airborne, 0);
  EXPECT_EQ(p->wk.rtn[2], 5);
  EXPECT_EQ(p->wk.y_int, 20);
  EXPECT_EQ(p->anim_no, 38u);
  EXPECT_STREQ(calls.text, "pl_land_sd ef_gr_set:0");
}

TEST(movement_rates, effect_step_scales_by_the_works_float_scale) {
  WORK w = {};
  w.x = 1000;
  w.speed_x = 0x100;
  w.accel_x = 0x40;
  w.scale_x = 1.5f;
  w.y = 0;
  w.speed_y = -10;
  w.accel_y = 0;
  w.scale_y = 0.5f;
  // The last two entries are subtracted from the accelerations before anything else moves: 0x40 -
  // 0x10 = 0x30, and 0 - 1 = -1.
  int32_t rates[7] = {0, 0, 0, 0, 0, 0x10, 1};
  rate_add_sub(&w, rates);
  EXPECT_EQ(w.accel_x, 0x30);
  // The new acceleration goes into the speed first, 0x100 + 0x30 = 0x130, and the position then
  // moves by that speed times the scale: 304 * 1.5 = 456. This is the reverse of the player's
  // steps, which move first and accelerate afterwards.
  EXPECT_EQ(w.x, 1000 + (0x130 * 3) / 2);
  EXPECT_EQ(w.accel_y, -1);
  EXPECT_EQ(w.y, -5);  // -11 * 0.5 truncates toward zero
}
