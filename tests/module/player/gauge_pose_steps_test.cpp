// The gauge charged by hand (what ends it, the end pose), MAX activation (its three step lengths,
// the MAX timer, gauge cost, effects and sound), the custom-combo flash (its frozen frames and
// what it hands over, on the ground and in the air) and the two effect starters with a short pool.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/player/groove_fixture.h"

using namespace groove_test;

namespace {

// Puts the player at step 0 of the charge with animation 39 and both charge buttons held. Bit
// 0x040 of the lever word is the heavy kick, as the release test drops only that one.
PLW* charging() {
  PLW* p = fresh_groove();
  pl_routine_set(p, 0, 0x0B, 0);
  pl_char_set(p, 0, 39);
  lever(p, 0x440);
  return p;
}

// Reads trans_type and the byte after it as one number. The 260 the tests expect is 0x0104, so on
// a little-endian machine the two bytes are 4 and 1.
uint16_t trans(const WORK* w) {
  uint16_t v;
  memcpy(&v, &w->trans_type, 2);
  return v;
}

// The effect of list 3 with kind byte k, or nullptr.
WORK* effect_of_kind(uint8_t k) {
  WORK* made[8];
  int32_t n = effects(made, 8);
  for (int32_t i = 0; i < n; i++) {
    if (made[i]->kind[0] == k) return made[i];
  }
  return nullptr;
}

// Three rows of three, one for each effect j, read at 3 * j, 3 * j + 1 and 3 * j + 2. All nine
// numbers differ, so a swapped row or column can't pass unnoticed.
const uint8_t test_pms[9] = {10, 11, 3, 20, 21, 4, 30, 31, 5};

// The frames live at file level because own_animation is given their address and the animation is
// still played after flash_animation has returned.
CHAR_FRAME flash_frames[4];

// Animation n: two plain frames, the flash frame (byte 3 set), then a held last frame.
void flash_animation(uint32_t n) {
  memset(flash_frames, 0, sizeof flash_frames);
  // Each frame lasts one step, which makes the flash frame at index 2 arrive on a known call: the
  // start shows index 0 and two more steps reach index 2.
  for (CHAR_FRAME& f : flash_frames) {
    f.time = 1;
    f.event = char_frame_no_event;
  }
  flash_frames[2].marker = 1;
  flash_frames[3].flags = char_frame_hold;
  own_animation(n, flash_frames);
}

// Takes the place of the fall routine and logs its call. It leaves step 3 on purpose: the combo
// test expects routine 0x000301 in the air, so pl_mv0F has to set the step itself after this call,
// while animation 51 stays as set here.
void fake_ochi(PLW* p) {
  calls.add("pl_to_ochi");
  pl_routine_set(p, 0, 3, 3);
  pl_char_set(p, 0, 51);
}
int32_t rec_ochi(PLW* p) {
  fake_ochi(p);
  return 0;
}

}  // namespace

TEST(gauge_charge, release_ends_it_then_four_frames_of_end_pose) {
  groove_session held;
  PLW* p = charging();
  // Ten calls stay in step 0 and ask for the gauge ten times, once per call. The routine value
  // packs the three routine bytes, so 0x000B00 is routine 0x0B at step 0.
  for (int32_t f = 0; f < 10; f++) pl_mv0B(p);
  EXPECT_EQ(routine(p), 0x000B00u);
  EXPECT_STREQ(calls.text, "sp_gauge_up sp_gauge_up sp_gauge_up sp_gauge_up sp_gauge_up sp_gauge_up sp_gauge_up "
                           "sp_gauge_up sp_gauge_up sp_gauge_up");
  calls.clear();
  lever(p, 0x400);  // heavy kick let go
  // The call that sees the release already moves to the end pose and asks for no more gauge.
  pl_mv0B(p);
  EXPECT_EQ(routine(p), 0x000B01u);
  EXPECT_STREQ(calls.text, "");
  player_test::watch_sounds(true);
  // Three calls of the end pose change nothing and request no sound; the fourth one leaves it.
  for (int32_t f = 1; f < 4; f++) pl_mv0B(p);
  EXPECT_EQ(routine(p), 0x000B01u);
  EXPECT_EQ(player_test::request_count, 0);
  // Set just before the last call to show that leaving the pose clears it.
  p->crouching = 1;
  pl_mv0B(p);
  EXPECT_EQ(routine(p), 0x000001u);
  EXPECT_TRUE(started(p, 40));
  EXPECT_EQ(p->crouching, 0);
  EXPECT_STREQ(calls.text, "land_pos_set");
  EXPECT_TRUE(requested(51, 52));  // the charge voice stops
  EXPECT_TRUE(requested(17, 67));
  player_test::unwatch_sounds();
}

TEST(gauge_charge, what_ends_it_with_both_buttons_held) {
  groove_session held;
  struct row {
    const char* what;
    void (*set)(PLW*);
    // The first four reasons are tested before the gauge is raised, so sp_gauge_up is not called.
    // MAX is known only from that function's answer, so there the call must have been made.
    bool gauge_asked;
  } rows[] = {
      {"time over", [](PLW*) { sys_work()->time_over = 1; }, false},
      {"knock-out", [](PLW*) { sys_work()->ko = 1; }, false},
      {"challenger pose", [](PLW*) { sys_work()->join_hold = 1; }, false},
      {"round result", [](PLW* p) { p->round_result = 2; }, false},
      {"gauge at MAX", [](PLW*) { gauge_up_result = 1; }, true},
  };
  for (const row& r : rows) {
    CASE(r.what, &r - rows);
    PLW* p = charging();
    // The condition goes in after charging(), which starts from a fresh state and so clears what
    // the row before had set.
    r.set(p);
    pl_mv0B(p);
    EXPECT_EQ(routine(p), 0x000B01u);
    EXPECT_EQ(p->wk.timer0, 4);
    EXPECT_TRUE(advanced(p, 39));
    EXPECT_EQ(calls.has("sp_gauge_up"), r.gauge_asked);
  }
  // The charge step without the button test ends only at MAX.
  PLW* p = charging();
  // No button is held, yet step 2 goes on charging. Only the answer that the gauge is full sends
  // it to step 1, with the same four-frame timer as a release.
  lever(p, 0);
  pl_routine_set(p, 0, 0x0B, 2);
  pl_mv0B(p);
  EXPECT_EQ(routine(p), 0x000B02u);
  gauge_up_result = 1;
  pl_mv0B(p);
  EXPECT_EQ(routine(p), 0x000B01u);
  EXPECT_EQ(p->wk.timer0, 4);
}

TEST(max_activation, step_lengths_timer_cost_effects_and_sound) {
  groove_session held;
  PLW* p = fresh_groove();
  memcpy(pms_tbl, test_pms, sizeof test_pms);
  p->side_no = 0;
  p->wk.x_int = 40;
  p->wk.y_int = -8;
  max_start_set(p);
  player_test::watch_sounds(true);
  uint32_t frames[3] = {0, 0, 0};
  int32_t guard = 0;
  // The limit of 40 calls makes the loop end even if the routine never leaves 0x11. A good run
  // takes 1 + 7 + 12 = 20 calls.
  while (p->wk.rtn[1] == 0x11 && guard++ < 40) {
    // The step is read before the call, so a call that changes step still counts for the step it
    // ran in.
    uint8_t step = p->wk.rtn[2];
    if (step < 3) frames[step]++;
    pl_mv11(p);
    // The gauge cost, the MAX timer, the effects and the sounds all belong to the one call that
    // passes from step 1 to step 2, so they are checked right there.
    if (step == 1 && p->wk.rtn[2] == 2) {
      EXPECT_EQ(p->max_timer, 900);
      EXPECT_STREQ(calls.text, "super_calc-:72");
      EXPECT_TRUE(requested(17, 74));
      EXPECT_TRUE(requested(51, 66));
      WORK* made[4];
      EXPECT_EQ(effects(made, 4), 3);
    }
  }
  EXPECT_EQ(frames[0], 1u);
  EXPECT_EQ(frames[1], 7u);
  EXPECT_EQ(frames[2], 12u);
  EXPECT_EQ(routine(p), 0x000001u);
  EXPECT_TRUE(started(p, 70));
  EXPECT_EQ(p->max_timer, 900);
  for (uint8_t j = 0; j < 3; j++) {
    CASE("effect", j);
    WORK* w = effect_of_kind(j);
    ASSERT_TRUE(w != nullptr);
    EXPECT_EQ(w->owner, port_addr(p));
    EXPECT_EQ(w->char_id, test_char);
    EXPECT_EQ(w->kind[1], test_pms[3 * j]);
    EXPECT_EQ(w->frame_no, test_pms[3 * j]);
    EXPECT_EQ(w->kind[2], test_pms[3 * j + 1]);
    EXPECT_EQ(w->stack, test_pms[3 * j + 2]);
    EXPECT_EQ(w->disp_flags, j == 2 ? 96u : 64u);
    EXPECT_EQ(w->roll, j == 1 ? 0x4000 : 0);
    EXPECT_EQ(w->alpha, j == 2 ? 1.0f : 0.0f);
    EXPECT_EQ(w->timer1, 11);
    EXPECT_EQ(w->model, port_data_addr_model_work + 32);
    EXPECT_EQ(w->x_int, 40);
    // The effects stand 48 above the player: -8 + 48 = 40. The x position is the player's own 40.
    EXPECT_EQ(w->y_int, 40);
    EXPECT_EQ(w->facing, 1);
    EXPECT_EQ(trans(w), 260);
    EXPECT_EQ(w->scale_z, 1.0f);
  }
  player_test::unwatch_sounds();
}

TEST(max_activation, effects_stop_at_an_empty_pool_and_mirror_by_facing) {
  groove_session held;
  for (uint32_t free_works = 0; free_works < 3; free_works++) {
    CASE("free works", free_works);
    PLW* p = fresh_groove();
    p->wk.x_int = 40;
    // The facing follows the count of free works: with one work it is 1 and x is 40 - 10 = 30,
    // with two it is 0 and x is 40 + 10 = 50.
    p->wk.facing = static_cast<uint8_t>(free_works & 1);
    leave_free(free_works);
    ef_power_max_set(p, 10, 48);
    WORK* made[4];
    ASSERT_EQ(effects(made, 4), static_cast<int32_t>(free_works));
    for (int32_t i = 0; i < static_cast<int32_t>(free_works); i++) {
      EXPECT_EQ(made[i]->x_int, p->wk.facing != 0 ? 30 : 50);
    }
    // The effect of kind 0 is made first, so a short pool loses the later kinds.
    if (free_works == 1) EXPECT_TRUE(effect_of_kind(0) != nullptr);
  }
  // With no free work the activation runs the same.
  PLW* p = fresh_groove();
  leave_free(0);
  pl_routine_set(p, 0, 0x11, 1);
  // Starts step 1 on its last frame, so a single call does the activation. The timer is then 12,
  // the length of step 2 counted in the test before.
  p->wk.timer0 = 1;
  pl_mv11(p);
  EXPECT_EQ(routine(p), 0x001102u);
  EXPECT_EQ(p->max_timer, 900);
  EXPECT_EQ(p->wk.timer0, 12);
}

TEST(custom_combo, flash_then_29_frozen_frames_then_the_combo) {
  groove_session held;
  for (int8_t air = 0; air < 2; air++) {
    CASE("airborne", air);
    PLW* p = fresh_groove();
    port_test::bind(play_call::pl_to_ochi, &rec_ochi);
    // The start picks animation 67 on the ground and 68 in the air, so the made-up frames have to
    // go under the matching number.
    flash_animation(air ? 68 : 67);
    player_test::watch_sounds(true);
    p->airborne = air;
    // Starts facing 0. Only the start on the ground turns the player to 1; in the air the facing
    // is kept.
    p->wk.facing = 0;
    p->groove_gauge = 88;
    pl_routine_set(p, 0, 0x0F, 0);
    pl_mv0F(p);
    EXPECT_EQ(routine(p), 0x000F01u);
    EXPECT_EQ(p->anim_no, air ? 68u : 67u);
    EXPECT_EQ(p->wk.facing, air ? 0 : 1);
    pl_mv0F(p);
    EXPECT_EQ(routine(p), 0x000F01u);
    EXPECT_EQ(p->cc_flash, 0);
    pl_mv0F(p);  // the flash frame
    EXPECT_EQ(routine(p), 0x000F02u);
    EXPECT_EQ(p->cc_flash, 1);
    EXPECT_TRUE(requested(17, 98));
    EXPECT_TRUE(requested(51, 64));
    EXPECT_TRUE(requested(51, 53));
    for (uint8_t k = 5; k <= 7; k++) EXPECT_TRUE(effect_of_kind(k) != nullptr);
    // These are 28 calls that must stay frozen with the flash up and nothing yet logged. The next
    // call is the 29th and hands over to the combo.
    for (int32_t f = 1; f < 29; f++) pl_mv0F(p);
    EXPECT_EQ(routine(p), 0x000F02u);
    EXPECT_EQ(p->cc_flash, 1);
    EXPECT_STREQ(calls.text, "");
    pl_mv0F(p);
    EXPECT_EQ(p->cc_flash, 0);
    EXPECT_EQ(routine(p), air ? 0x000301u : 0x000000u);
    EXPECT_TRUE(started(p, air ? 51 : 0));
    // The log also fixes the order: first the landing or the fall, then the gauge cost, then the
    // afterimage.
    EXPECT_STREQ(calls.text, air ? "pl_to_ochi super_calc:72 ef_zanzo_set:5" : "land_pos_set super_calc:72 ef_zanzo_set:5");
    EXPECT_EQ(p2()->hit_stop_still, 6);
    EXPECT_EQ(p->countdown_597, 14);
    EXPECT_EQ(p->cc_subcounter, 3);
    // The combo timer takes over the gauge's value of 88, while the cost only shows up as a logged
    // call.
    EXPECT_EQ(p->cc_timer, 88);
    player_test::unwatch_sounds();
  }
}

TEST(custom_combo, effect_objects_and_a_short_pool) {
  groove_session held;
  PLW* p = fresh_groove();
  p->side_no = 1;
  p->wk.facing = 1;
  // Positions are 16.16: 0x0028 is 40 with the fraction 0x1234, and y is -8. Facing 1 puts the
  // effects at 40 - 10 = 30 with the fraction kept, and at -8 + 64 = 56.
  p->wk.x = 0x00281234;
  p->wk.y = -0x00080000;
  p->wk.z = 0x777;
  pl_oricom_ef(p, 10, 64);
  for (uint8_t k = 5; k <= 7; k++) {
    CASE("kind", k);
    WORK* w = effect_of_kind(k);
    ASSERT_TRUE(w != nullptr);
    EXPECT_EQ(w->owner, port_addr(p));
    EXPECT_EQ(w->shown, 0);
    EXPECT_EQ(w->kind[1], 0);
    EXPECT_EQ(w->side, 1);
    EXPECT_EQ(w->stack, 0);
    EXPECT_EQ(w->z, 0x777);
    EXPECT_EQ(w->x_frac, 0x1234);
    EXPECT_EQ(w->x_int, 30);
    EXPECT_EQ(w->y_int, 56);
    EXPECT_EQ(w->disp_flags, 1088u);
    EXPECT_EQ(trans(w), 260);
    EXPECT_EQ(w->rgb[1], 1.0f);
    EXPECT_EQ(w->scale_x, 1.0f);
    EXPECT_EQ(w->facing, 1);
  }
  CASE(nullptr, 0);
  // Each object that finds no work is skipped; the flash runs the same with none.
  p = fresh_groove();
  leave_free(1);
  pl_oricom_ef(p, 0, 64);
  WORK* made[4];
  EXPECT_EQ(effects(made, 4), 1);
  leave_free(0);
  flash_animation(67);
  // Begins at step 1 with the animation already set, so the two calls below go from frame 0 to 1
  // and then to the flash at 2.
  pl_routine_set(p, 0, 0x0F, 1);
  pl_char_set(p, 0, 67);
  pl_mv0F(p);
  pl_mv0F(p);
  EXPECT_EQ(routine(p), 0x000F02u);
  EXPECT_EQ(p->cc_flash, 1);
  // The step starts at 28 and yet lasts 29 calls, as the test above counts: the call after the
  // timer has run out is the one that leaves.
  EXPECT_EQ(p->wk.timer0, 28);
}
