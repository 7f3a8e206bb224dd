// Characters 0x01's and 0x03's move chains played frame by frame on the synthetic character
// "moves0103" (tests/module/player/characters/moves0103.json): every animation is the generic one
// of moves.json (2-frame frames with the markers 1, 0, 2, 0, 3, 0, 0x80, 4, 0x81, 5, 6, 7, then a
// hold frame) but for three loops of group 2 (2/10-12: markers 1, 0, then a 1-frame frame that
// jumps back) and 2/18, whose markers 0, 3, 5, 0 index 0x01's height table. The unit's data
// tables take the test's own rows. Usage: character_moves_0103 FIXTURES TRACE.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "tests/module/chars/move_harness.h"

using namespace move_test;

namespace {

// These numbers go to start as the routine and mode a chain runs in, and again to play_until_back,
// which needs the same pair to tell when the chain has handed back. The mode is the value found in
// wk.rtn[1].
constexpr uint8_t routine_play = 0, routine_throw = 2, routine_intro = 7;
constexpr uint8_t mode_normal = 5, mode_special = 7, mode_super = 8, mode_throw = 3, mode_intro = 1;

bool ended_before;  // bit 7 of +179 as the previous frame left it

// The end flag is sampled before the frame runs, because the frame itself may restart the
// animation and clear it. The result is the string from frame: the text of a table read that fell
// outside its rows, such as "pl01_sp40_tbl__610[3]", or null when there was none.
const char* play(PLW* p, int32_t (*d)(PLW*)) {
  ended_before = pl_anim_ended(p);
  return frame(p, d);
}

// Number and strength must be set before the first frame, since the chain picks its animation,
// speeds and table row from them there. The numbers listed as supers start in mode_super and the
// others in mode_special; super_01 and super_03 repeat the same lists for the sweep and must agree
// with them.
PLW* move(uint8_t c, uint16_t number, uint8_t strength, uint8_t facing, const char* label) {
  trace_case = label;
  PLW* p = set_up(c, facing);
  p->special_no = number;
  p->strength = strength;
  bool super = c == 0x01 ? number == 4 || number == 5 || number == 9 : number == 2 || number == 3 || number == 5;
  start(p, routine_play, super ? mode_super : mode_special);
  return p;
}

// Frames until the step byte is `step` (at most 300); false when it never got there.
bool to_step(PLW* p, int32_t step, int32_t (*d)(PLW*)) {
  // The step is tested before a frame is played, so a chain already in the wanted step plays
  // nothing. A step entered and left within one frame is never seen here.
  for (int32_t n = 0; n < 300 && mv_step(p) != step; n++) play(p, d);
  return mv_step(p) == step;
}

// Frames spent in the current step until it changes (at most 300).
int32_t frames_in_step(PLW* p, int32_t (*d)(PLW*)) {
  // The frame that changes the step is counted too: a step left on the eighth play gives 8. The
  // frame that entered the step was played by the caller and is not counted.
  int32_t step = mv_step(p), n = 0;
  while (mv_step(p) == step && n < 300) {
    play(p, d);
    n++;
  }
  return n;
}

// In the air at height `y` (integer part), falling under gravity, as a jump leaves a player.
void airborne_at(PLW* p, int16_t y) {
  // Only the integer half of y is written, and the y speed is left as it was. Speeds are 16.16
  // fixed point, so -0x6000 is a pull of 0.375 per frame.
  p->airborne = 1;
  p->wk.y_int = y;
  p->wk.accel_y = -0x6000;
}

// ---- 0x01 special 0: the rising attack ----

void rising_attack() {
  // Each strength adds seven frames of travel. The count includes the frame on which step 2 is
  // left, the same frame that must zero the x speed.
  const int32_t travel_frames[3] = {8, 15, 22};
  for (uint8_t s = 0; s < 3; s++) {
    CASE("strength", s);
    PLW* p = move(0x01, 0, s, 1, "0x01 special 0");
    play(p, pl01_special);
    // calls_of counts over the whole case so far, while frame_called looks at the frame just
    // played. Only strength 2 makes the pls01_set calls, 0 at the start and 1 when the travel
    // stops.
    EXPECT_EQ(calls_of("pls01_set(0)"), s == 2 ? 1 : 0);
    EXPECT_EQ(calls_of("super_add(4)"), 1);
    EXPECT_TRUE(to_step(p, 2, pl01_special));
    EXPECT_EQ(p->airborne, 1);
    EXPECT_EQ(frames_in_step(p, pl01_special), travel_frames[s]);
    EXPECT_EQ(p->wk.speed_x, 0);
    EXPECT_EQ(calls_of("pls01_set(1)"), s == 2 ? 1 : 0);
    EXPECT_EQ(frame_called("pls01_set(1)"), s == 2);  // on the frame the travel stops
    EXPECT_TRUE(to_step(p, 4, pl01_special));
    // All of the landing must happen on the one frame that enters step 4: y back to zero, the
    // attack flag cleared, the landing animation chosen by strength (3, 4 or 5), and the sound and
    // ground effect called.
    EXPECT_EQ(p->wk.y, 0);
    EXPECT_EQ(p->attacking, 0);
    EXPECT_EQ(p->anim_no, 3u + s);
    EXPECT_TRUE(frame_called("pl_land_sd") && frame_called("ef_gr_set(0,0)"));
    EXPECT_TRUE(play_until_back(p, pl01_special, routine_play, mode_special, 100, nullptr) > 0);
    // Counted again after the chain has handed back, so that an extra call made during the
    // recovery would also fail.
    EXPECT_EQ(calls_of("pls01_set(0)") + calls_of("pls01_set(1)"), s == 2 ? 2 : 0);
  }
  CASE(nullptr, 0);
}

// ---- The projectiles: 0x01 counts a shell only when one was made, 0x03's creator counts its own ----

void projectiles() {
  // The answer is what the recorded shell creator hands back, zero meaning that no shell was made.
  // The creator is expected to be called once in every row; only live_shells tells the rows apart.
  struct row {
    uint8_t c;
    uint32_t answer;
    const char* made;
    uint8_t shells;
  } rows[] = {
      {0x01, 0, "pshl01_set(0)", 0},
      {0x01, 0x400000, "pshl01_set(0)", 1},
      {0x03, 0x400000, "pshl03_00_set(0)", 0},
  };
  for (const row& r : rows) {
    CASE(r.made, r.answer);
    PLW* p = move(r.c, 1, 1, 1, "projectile");
    // The answer has to be in place before the chain reaches step 2, because the creator is called
    // on the way there.
    shell_answer = r.answer;
    play(p, r.c == 0x01 ? pl01_special : pl03_special);
    EXPECT_EQ(p->anim_no, r.c == 0x01 ? 7u : 9u);
    EXPECT_TRUE(to_step(p, 2, r.c == 0x01 ? pl01_special : pl03_special));
    EXPECT_EQ(calls_of(r.made), 1);
    EXPECT_EQ(p->live_shells, r.shells);
  }
  CASE(nullptr, 0);
}

// ---- 0x01 special 2: the loop plays once, four or five times at one height ----

void hop_loop() {
  const int32_t loops[3] = {1, 4, 5};
  for (uint8_t s = 0; s < 3; s++) {
    CASE("strength", s);
    PLW* p = move(0x01, 2, s, 0, "0x01 special 2");
    play(p, pl01_special);
    // Facing 0 makes the speed negative. Strength 1 gives 0x28000 + 0xA000 = 0x32000, or 3.125 per
    // frame; strengths 0 and 2 give 2.5 and 3.75.
    EXPECT_EQ(p->wk.speed_x, -(0x28000 + 0xA000 * s));
    EXPECT_EQ(p->attack_attribute, 1);
    EXPECT_TRUE(to_step(p, 2, pl01_special));
    // Animations 10 to 12 are the short loops of the fixture, so they end again and again while
    // the step goes on.
    EXPECT_EQ(p->anim_no, 10u + s);
    int32_t ends = 0, y = p->wk.y, x = p->wk.x;
    while (mv_step(p) == 2 && trace_frame < 300) {
      play(p, pl01_special);
      // The chain acts on the end flag left by the frame before, so that is the flag counted. The
      // count stands outside the step test because the last end is the one that moves the chain
      // out of step 2: with strength 1, the fourth end both counts and leaves.
      if (ended_before) ends++;
      // The position is compared only while the step lasts, as the frame that leaves it already
      // belongs to the next motion.
      if (mv_step(p) == 2) {
        EXPECT_EQ(p->wk.y, y);
        EXPECT_TRUE(p->wk.x < x);  // drifting along its facing (negative x)
        x = p->wk.x;
      }
    }
    EXPECT_EQ(ends, loops[s]);
    EXPECT_EQ(p->anim_no, 13u);
    EXPECT_TRUE(to_step(p, 4, pl01_special));
    EXPECT_EQ(p->anim_group, 0);
    EXPECT_EQ(p->anim_no, 17u);
  }
  CASE(nullptr, 0);
}

// ---- 0x01 special 4: the height rule, the hit budget and the cut frames ----

void rising_super() {
  // The table is indexed by the frame's marker, and markers 3 and 5 are the nonzero ones in the
  // animation this move uses.
  pl01_sp42_1_tbl__628[3] = 40;
  pl01_sp42_1_tbl__628[5] = 70;
  // The rise speeds are 6.0, 7.0 and 8.0 for the three strengths. These tables are globals that
  // set_up leaves alone, so the rows stay for every later move until written again.
  for (int32_t s = 0; s < 3; s++) pl01_sp40_tbl__610[s] = 0x60000 + 0x10000 * s;

  PLW* p = move(0x01, 4, 0, 1, "0x01 special 4 height");
  // A floor other than zero shows that the height is taken from the floor: y becomes floor_y minus
  // the marker's row, 10 - 40 = -30. With a floor of 0 a chain that ignored it would pass as well.
  p->floor_y = 10;
  play(p, pl01_special);
  EXPECT_EQ(p->wk.speed_y, 0x60000);
  EXPECT_EQ(p->wk.accel_y, -0x6000);
  EXPECT_EQ(calls_of("combo_calc"), 1);
  EXPECT_TRUE(to_step(p, 2, pl01_special));
  // The freeze must be on during step 2, with 9 frames left on the timer, and be gone once step 3
  // is reached.
  EXPECT_EQ(p->super_freeze, 1);
  EXPECT_EQ(p->wk.timer0, 9);
  EXPECT_EQ(calls_of("pl_spcom_ef(-14,26)"), 1);
  EXPECT_EQ(p->wk.y_int, 10 - 40);
  EXPECT_TRUE(to_step(p, 3, pl01_special));
  EXPECT_EQ(p->super_freeze, 0);
  EXPECT_EQ(calls_of("super_time_set"), 1);
  EXPECT_EQ(p->anim_no, 19u);

  // A marker past the table's signed range reads nothing: +66 stays, one hole.
  p = move(0x01, 4, 0, 1, "0x01 special 4 bad marker");
  EXPECT_TRUE(to_step(p, 2, pl01_special));
  int16_t y = p->wk.y_int;
  // As a signed byte 0x81 is -127, the index named in the expected string. The frame timer is
  // raised along with it so that the animation stays on this frame and the planted marker is the
  // one read.
  p->wk.frame_b3 = 0x81;
  p->wk.frame_timer = 5;
  EXPECT_STREQ(play(p, pl01_special), "pl01_sp42_1_tbl__628[-127]");
  EXPECT_EQ(p->wk.y_int, y);

  // A strength past the table's rows reads none: the y speed stays, one hole.
  p = move(0x01, 4, 3, 1, "0x01 special 4 bad strength");
  // A value no row holds is planted first, so an unchanged speed proves that nothing was written.
  // The chain still goes on to step 1.
  p->wk.speed_y = 0x1234;
  EXPECT_STREQ(play(p, pl01_special), "pl01_sp40_tbl__610[3]");
  EXPECT_EQ(p->wk.speed_y, 0x1234);
  EXPECT_EQ(mv_step(p), 1);

  // The budget: in a custom combo the light version's ninth connecting frame spends it.
  struct row {
    uint8_t s;
    int16_t cc;
    int32_t spent_at;  // 0: never
  } rows[] = {{0, 30, 9}, {1, 30, 0}, {0, 0, 0}};
  for (const row& r : rows) {
    CASE("budget", r.s * 100 + r.cc);
    p = move(0x01, 4, r.s, 1, "0x01 special 4 budget");
    p->cc_timer = r.cc;
    EXPECT_TRUE(to_step(p, 3, pl01_special));
    int32_t hits = 0, spent_at = 0;
    while ((mv_step(p) == 3 || mv_step(p) == 4) && trace_frame < 300) {
      // The hit result is planted again before each frame, so every frame of steps 3 and 4 counts
      // as connecting and the number of frames is the number of hits.
      p->attack_result = 1;
      play(p, pl01_special);
      hits++;
      if (p->hits_spent && spent_at == 0) spent_at = hits;
    }
    // Without at least nine connecting frames the rows that expect no spending would pass merely
    // because the move had ended too early.
    EXPECT_TRUE(hits >= 9);
    EXPECT_EQ(spent_at, r.spent_at);
  }
  CASE(nullptr, 0);

  // A human changing any input every frame shortens each frame of step 4 to one frame (a rise
  // short enough to stay inside the animation).
  pl01_sp40_tbl__610[2] = 0x30000;
  for (int changing = 0; changing < 2; changing++) {
    CASE("input changing", changing);
    p = move(0x01, 4, 2, 1, "0x01 special 4 input");
    EXPECT_TRUE(to_step(p, 4, pl01_special));
    int32_t frames = 0, moved = 0;
    while (mv_step(p) == 4 && frames < 100) {
      // The animation position is taken before the frame and compared after it. The frame that
      // leaves step 4 counts in frames but not in moved, so a change on every frame gives moved =
      // frames - 1.
      uint32_t at = p->wk.frame;
      p->lever_face[lever_changed] = changing ? 0x10 : 0;
      play(p, pl01_special);
      frames++;
      if (mv_step(p) == 4) {
        if (p->wk.frame != at) moved++;
        // Animation frames in the fixture last two frames, so a timer of 2 after each play means a
        // new one has just been loaded.
        if (changing) EXPECT_EQ(p->wk.frame_timer, 2);  // each frame a new one
      }
    }
    // A step that lasted only a few frames would make the two comparisons below say very little.
    EXPECT_TRUE(frames > 4);
    if (changing) {
      EXPECT_EQ(moved, frames - 1);
    } else {
      // With the input still, each animation frame lasts its full two frames, so the position
      // changes on only some of the plays.
      EXPECT_TRUE(moved < frames - 1);
    }
  }
  CASE(nullptr, 0);
}

// ---- 0x01 special 5: the dash restarts on marker 2; the leap from the strength row ----

void dashing_super() {
  // Each row is an x and a y speed, stored flat as entries 2 * s and 2 * s + 1. Strength 1
  // therefore uses entries 2 and 3, which are 3.5 and 6.0.
  const int32_t rows[3][2] = {{0x30000, 0x50000}, {0x38000, 0x60000}, {0x40000, 0x70000}};
  for (int32_t s = 0; s < 3; s++) {
    pl01_sp52_tbl__691[2 * s] = rows[s][0];
    pl01_sp52_tbl__691[2 * s + 1] = rows[s][1];
  }
  for (uint8_t s = 0; s < 3; s++) {
    CASE("strength", s);
    PLW* p = move(0x01, 5, s, 1, "0x01 special 5");
    play(p, pl01_special);
    EXPECT_EQ(pl_direction(p), 1);
    EXPECT_EQ(p->wk.speed_x, 0x80000);
    EXPECT_TRUE(to_step(p, 2, pl01_special));
    EXPECT_EQ(calls_of("pl_spcom_ef(-14,26)"), 1);
    bool restarted = false;
    int32_t before = p->wk.speed_x;
    while (mv_step(p) == 2 && trace_frame < 200) {
      play(p, pl01_special);
      // Marker 2: 8.0 written, the marker cleared, then the marker-0 dash takes its 0.5.
      if (mv_step(p) == 2 && p->wk.speed_x > before) {
        EXPECT_EQ(p->wk.speed_x, 0x80000 - 0x8000);
        EXPECT_EQ(p->wk.frame_b3, 0);
        restarted = true;
      }
      before = p->wk.speed_x;
    }
    // The checks on the restart sit inside a condition, and this shows that they ran at least
    // once.
    EXPECT_TRUE(restarted);
    EXPECT_EQ(calls_of("super_time_set"), 1);
    EXPECT_EQ(calls_of("ef_smoke_attack_set(16)"), 1);
    EXPECT_EQ(p->super_freeze, 0);
    // On the frame that leaves step 2 the leap holds the row's exact speeds, before any gravity or
    // braking has been taken from them.
    EXPECT_EQ(p->wk.speed_x, rows[s][0]);
    EXPECT_EQ(p->wk.speed_y, rows[s][1]);
    EXPECT_EQ(p->wk.accel_y, -0x6000);
    EXPECT_TRUE(play_until_back(p, pl01_special, routine_play, mode_super, 300, nullptr) > 0);
  }
  CASE(nullptr, 0);
  // Only strengths 0 to 2 have rows. The reported index is the row, 3, and not the flat entry 6.
  PLW* p = move(0x01, 5, 3, 1, "0x01 special 5 bad strength");
  EXPECT_TRUE(to_step(p, 2, pl01_special));
  const char* hole = nullptr;
  for (int32_t n = 0; n < 100 && mv_step(p) == 2; n++) {
    int32_t vy = p->wk.speed_y;
    const char* h = play(p, pl01_special);
    // The bad read happens on one frame somewhere in step 2, so its string is kept until the loop
    // is over. The y speed is compared around that very frame.
    if (h) {
      hole = h;
      EXPECT_EQ(p->wk.speed_y, vy);
    }
  }
  EXPECT_STREQ(hole, "pl01_sp52_tbl__691[3]");
  EXPECT_EQ(mv_step(p), 3);
}

// ---- 0x01's air throw: 10 frames hanging, then a slide at 6.0 against the facing ----

void air_throw_01() {
  trace_case = "0x01 air throw";
  PLW* p = set_up(0x01, 1);
  // A nonzero stance together with airborne selects the air throw; the ground throws leave both as
  // set_up made them.
  p->attack_stance = 1;
  airborne_at(p, 60);
  p->wk.speed_x = 0x20000;  // moving toward positive x: the throw faces negative x
  start(p, routine_throw, mode_throw);
  // The player is set up facing positive x and moves the same way, so a facing of 0 after the
  // first frame shows that the throw itself turned it.
  play(p, pl01_nage);
  EXPECT_EQ(p->wk.facing, 0);
  EXPECT_EQ(p->scroll_hold, 1);
  EXPECT_EQ(p->anim_no, 59u);
  int32_t x = p->wk.x, y = p->wk.y;
  EXPECT_EQ(frames_in_step(p, pl01_nage), 10);
  // Compared after the tenth frame, the one that leaves the hang, so that frame must not move the
  // player either.
  EXPECT_TRUE(p->wk.x == x && p->wk.y == y);
  EXPECT_EQ(p->wk.accel_x, 0);
  EXPECT_TRUE(to_step(p, 3, pl01_nage));
  EXPECT_EQ(p->wk.y, 0);
  EXPECT_EQ(p->scroll_hold, 0);
  EXPECT_EQ(calls_of("pl_down1_sd"), 1);
  EXPECT_EQ(p->wk.speed_x, 0x60000);
  x = p->wk.x;
  int32_t slide = 0;
  while (mv_step(p) == 3 && slide < 100) {
    play(p, pl01_nage);
    slide++;
    // The distance is measured from the start of the slide, so frame 3 must stand at 18.0, and the
    // last frame of the step has to move as well.
    EXPECT_EQ(p->wk.x - x, 0x60000 * slide);
  }
  EXPECT_EQ(p->anim_no, 60u);
  EXPECT_TRUE(play_until_back(p, pl01_nage, routine_throw, mode_throw, 100, nullptr) > 0);
  EXPECT_EQ(calls_of("catch_out(113)"), 1);
}

// ---- 0x01's intro against 0x00: a hop that moves only x, onto x = -100 or +100 ----

void intro_against_0x00() {
  for (uint32_t side = 0; side < 2; side++) {
    CASE("side", side);
    trace_case = "0x01 intro against 0x00";
    set_up(0x01, 1);
    // The intro is played from either player's slot, with side 0 facing positive x and side 1
    // negative x, so that all its positions and speeds must be mirrored.
    PLW* p = &player_work[side];
    p->wk.facing = static_cast<uint8_t>(side ^ 1);
    pl_opponent(p)->wk.char_id = 0x00;
    start(p, routine_intro, mode_intro);
    play(p, pl01_appear);
    EXPECT_EQ(p->wk.x_int, side ? 30 : -30);
    EXPECT_EQ(p->scroll_hold, 1);
    EXPECT_TRUE(to_step(p, 3, pl01_appear));
    EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(59)"), 1);
    // 0x58000 is 5.5 per frame.
    EXPECT_EQ(p->wk.speed_x, side ? 0x58000 : -0x58000);  // backwards
    int32_t y = p->wk.y;
    while (mv_step(p) == 3 && trace_frame < 300) {
      play(p, pl01_appear);
      if (mv_step(p) == 3) EXPECT_EQ(p->wk.y, y);
    }
    // 0x640000 is exactly 100.0. Steps of 5.5 from 30 reach 96 and then 101.5, so the chain has to
    // place the player on the end point rather than stop where the last step falls.
    EXPECT_EQ(p->wk.x, side ? 0x640000 : -0x640000);
    EXPECT_EQ(p->wk.y, 0);
    EXPECT_EQ(p->airborne, 0);
    EXPECT_EQ(p->scroll_hold, 0);
    EXPECT_TRUE(play_until_back(p, pl01_appear, routine_intro, mode_intro, 100, nullptr) > 0);
    EXPECT_EQ(p->wk.x, side ? 0x640000 : -0x640000);
  }
  CASE(nullptr, 0);
}

// ---- 0x01's normals, win voices and the follow-up kick ----

void normals_and_voices_01() {
  // The rows come in pairs on both sides of a distance limit, such as 31 and 32 for the light
  // punch. Forward changes only the two stronger kicks, to normals 30 and 31, whether near or far;
  // the rows with forward on a punch and on the light kick keep the distance rule.
  struct row {
    uint8_t kick, s;
    int16_t distance;
    bool forward;
    int32_t normal;
  } rows[] = {
      {0, 0, 31, false, 0},  {0, 0, 32, false, 1},  {0, 1, 45, false, 2},  {0, 1, 46, true, 3},
      {0, 2, 57, false, 4},  {0, 2, 58, false, 5},  {1, 0, 47, true, 6},   {1, 0, 48, false, 7},
      {1, 1, 47, false, 8},  {1, 1, 48, false, 9},  {1, 2, 55, false, 10}, {1, 2, 56, false, 11},
      {1, 1, 90, true, 30},  {1, 2, 10, true, 31},
  };
  for (const row& r : rows) {
    CASE("normal", r.normal * 1000 + r.distance);
    trace_case = "0x01 standing normal";
    PLW* p = set_up(0x01, 1);
    p->strength = r.s;
    p->attack_kind = r.kick;
    p->distance = r.distance;
    p->input_copy = r.forward ? pl_lever_forward : 0;
    start(p, routine_play, mode_normal);
    play(p, pl01_atck);
    char nml[24];
    snprintf(nml, sizeof nml, "pl_atck_nml(%d)", r.normal);
    EXPECT_EQ(calls_of(nml), 1);
    EXPECT_EQ(mv_step(p), 1);
  }
  CASE(nullptr, 0);

  // A voice of -1 means that the pose must stay silent.
  const int32_t voice[7] = {4, -1, 5, 4, -1, 5, -1};
  for (uint8_t pose = 0; pose < 7; pose++) {
    CASE("pose", pose);
    trace_case = "0x01 win";
    PLW* p = set_up(0x01, 1);
    p->win_random = pose;
    // The win chain is entered by setting its routine numbers directly. It is not among the
    // sweep's chains, so these seven poses are its whole coverage here.
    pl_routine_set(p, 4, 2, 2);
    play(p, pl01_win);
    char line[24];
    snprintf(line, sizeof line, "pl_speech(%d)", voice[pose]);
    EXPECT_EQ(calls_of(line), voice[pose] < 0 ? 0 : 1);
    // For a silent pose the count of "pl_speech(-1)" proves little, so the recorded calls are
    // searched for a pl_speech with any argument.
    EXPECT_EQ(strstr(chain_calls, "pl_speech") != nullptr, voice[pose] >= 0);
    EXPECT_EQ(p->anim_no, 44u + pose);
  }
  CASE(nullptr, 0);

  // Specials 11-13: the follow-up on a marker frame with a kick held.
  for (int kick = 0; kick < 2; kick++) {
    CASE("kick held", kick);
    PLW* p = move(0x01, 12, 1, 0, "0x01 special 12");
    int16_t x = p->wk.x_int;
    play(p, pl01_special);
    EXPECT_EQ(p->wk.x_int, x - 8);
    EXPECT_EQ(p->anim_no, 50u);
    p->input_copy = kick ? 0x20 : 0x01;
    int32_t last = 0;
    bool follow_up = false;
    while (p->wk.rtn[1] == mode_special && trace_frame < 200) {
      // The step is read before the frame is played, because the frame that hands back leaves the
      // mode and its steps behind. After the loop, last is the step the chain ended from.
      last = mv_step(p);
      play(p, pl01_special);
      if (p->anim_no == 56u) follow_up = true;
    }
    EXPECT_EQ(follow_up, kick == 1);
    EXPECT_EQ(last, kick ? 3 : 1);  // the follow-up ends through pl_suki_move
    EXPECT_EQ(calls_of("pl_to_normal"), 1);
  }
  CASE(nullptr, 0);
}

// ---- 0x03's standing kicks by strength, lever and distance ----

void kicks_03() {
  constexpr uint16_t fwd = pl_lever_forward, back = pl_lever_back;
  // Pairs such as 53 and 54, or 71 and 72 with forward held, lie on both sides of a distance
  // limit. The light kick with either lever gives normal 33, but a chained one ignores the lever
  // and picks 6 or 7 by distance, changing at 48.
  struct row {
    uint8_t s;
    uint16_t lever;
    int16_t distance;
    uint8_t chained;
    int32_t normal, step;
    uint8_t airborne;
  } rows[] = {
      {2, 0, 53, 0, 10, 1, 0},    {2, 0, 54, 0, 11, 3, 1},    {2, fwd, 71, 0, 32, 1, 0},
      {2, fwd, 72, 0, 11, 3, 1},  {2, back, 10, 0, 32, 1, 0}, {0, fwd, 10, 0, 33, 5, 0},
      {0, back, 60, 0, 33, 5, 0}, {0, fwd, 47, 1, 6, 1, 0},   {0, fwd, 48, 1, 7, 1, 0},
      {0, 0, 10, 0, 6, 1, 0},     {1, 0, 45, 0, 8, 1, 0},     {1, 0, 46, 0, 9, 1, 0},
      {1, fwd, 10, 0, 31, 2, 0},  {1, back, 10, 0, 31, 2, 0},
  };
  for (const row& r : rows) {
    CASE("kick", r.s * 100000 + r.lever * 1000 + r.distance);
    trace_case = "0x03 standing kick";
    PLW* p = set_up(0x03, 1);
    p->strength = r.s;
    p->attack_kind = 1;
    p->distance = r.distance;
    p->input_copy = static_cast<int16_t>(r.lever);
    start(p, routine_play, mode_normal);
    // The chained flag has to be set before the first frame, which is where the kick is chosen.
    p->chained = r.chained;
    play(p, pl03_atck);
    char nml[24];
    snprintf(nml, sizeof nml, "pl_atck_nml(%d)", r.normal);
    EXPECT_EQ(calls_of(nml), 1);
    EXPECT_EQ(mv_step(p), r.step);
    EXPECT_EQ(p->airborne, r.airborne);
    if (r.step == 3) {
      EXPECT_EQ(p->wk.speed_y, 0x20000);
      EXPECT_EQ(p->wk.accel_y, -0x9C00);
      // The player starts at x = -60, so moving 6.0 on the first frame leaves it at -54.
      EXPECT_EQ(p->wk.x, -60 * 0x10000 + 0x60000);  // moved at once
    }
    // The first frame already takes the braking off the speed: 0x30000 - 0x1800 = 0x2E800 with
    // forward, and the mirrored value with back.
    if (r.step == 2) EXPECT_EQ(p->wk.speed_x, (r.lever == fwd ? 0x30000 : -0x30000) - (r.lever == fwd ? 0x1800 : -0x1800));
    EXPECT_EQ(calls_of("ef_jmp_set"), r.step == 3 || r.step == 2 || r.normal == 32 ? 1 : 0);
    const char* hole = nullptr;
    EXPECT_TRUE(play_until_back(p, pl03_atck, routine_play, mode_normal, 300, &hole) > 0);
    EXPECT_TRUE(hole == nullptr);
  }
  CASE(nullptr, 0);
}

// ---- 0x03 special 5 waits for its shell; special 2's hops by strength ----

void shell_super_and_hops_03() {
  PLW* p = move(0x03, 5, 0, 1, "0x03 special 5");
  shell_answer = 0x400000;
  play(p, pl03_special);
  // The move is asked for with strength 0 and has to raise it to 2 by itself.
  EXPECT_EQ(p->strength, 2);
  EXPECT_EQ(p->cpu_guard_hint, 1);
  EXPECT_TRUE(to_step(p, 4, pl03_special));
  EXPECT_EQ(calls_of("pl_spcom_ef(-12,61)"), 1);
  EXPECT_EQ(calls_of("pshl03_00_set(1)"), 1);
  EXPECT_EQ(p->registered_work, 0x400000u);
  // Fifty frames is far longer than the fixture's generic animation, so the step cannot be waiting
  // for the animation to end.
  for (int32_t n = 0; n < 50; n++) play(p, pl03_special);
  EXPECT_EQ(mv_step(p), 4);  // held while +940 names the shell
  p->registered_work = 0;
  play(p, pl03_special);
  EXPECT_EQ(mv_step(p), 5);
  EXPECT_EQ(p->anim_no, 40u);

  for (uint8_t s = 0; s < 3; s++) {
    CASE("strength", s);
    p = move(0x03, 2, s, 1, "0x03 special 2");
    EXPECT_TRUE(to_step(p, 3, pl03_special));
    EXPECT_EQ(calls_of("pl_spcom_ef(-10,101)"), 1);
    EXPECT_EQ(calls_of("super_time_set"), 1);
    while (mv_step(p) == 3 && trace_frame < 100) play(p, pl03_special);
    // Only strength 2 goes through step 4, where it hangs at one height before joining the others
    // in step 6.
    EXPECT_EQ(mv_step(p), s == 2 ? 4 : 6);
    EXPECT_EQ(p->airborne, 1);
    if (s == 2) {
      int32_t y = p->wk.y;
      while (mv_step(p) == 4 && trace_frame < 200) {
        play(p, pl03_special);
        EXPECT_EQ(p->wk.y, y);
      }
      EXPECT_TRUE(to_step(p, 6, pl03_special));
    }
    EXPECT_TRUE(to_step(p, 7, pl03_special));
    EXPECT_EQ(p->anim_no, 27u + s);
    EXPECT_TRUE(to_step(p, 9, pl03_special));
    EXPECT_EQ(p->anim_no, 30u + s);
    EXPECT_TRUE(play_until_back(p, pl03_special, routine_play, mode_super, 200, nullptr) > 0);
    EXPECT_EQ(calls_of("pl_to_sit"), 1);
  }
  CASE(nullptr, 0);
}

// ---- 0x03's throws: the air throw's direction, the kick throw's hit ----

void throws_03() {
  // For the CPU the thrower ends facing the camera: 1 when the camera is at or beyond its x, 0
  // when it is behind, whatever it faced before. For a human the lever decides: in the last row
  // the camera at 0 would give 0, but holding forward gives 1.
  struct row {
    const char* label;
    uint8_t cpu, facing;
    int16_t x, camera;
    uint16_t opponent_lever;
    uint8_t want;
  } rows[] = {
      {"CPU facing +x, camera behind", 1, 1, 100, 0, 0, 0},
      {"CPU facing +x, camera ahead", 1, 1, 100, 150, 0, 1},
      {"CPU facing -x, camera ahead", 1, 0, 100, 150, 0, 1},
      {"CPU facing -x, camera behind", 1, 0, 100, 0, 0, 0},
      {"CPU at the camera", 1, 1, 100, 100, 0, 1},
      {"human holding back", 0, 1, 100, 0, pl_lever_back, 0},
      {"human holding forward", 0, 1, 100, 0, pl_lever_forward, 1},
  };
  for (const row& r : rows) {
    for (uint8_t kick = 0; kick < 2; kick++) {
      CASE(r.label, kick);
      trace_case = "0x03 air throw";
      PLW* p = set_up(0x03, r.facing);
      p->cpu = r.cpu;
      p->attack_stance = 1;
      p->throw_kind = kick;
      airborne_at(p, 50);
      p->wk.x_int = r.x;
      // The camera's x is a 16-bit value kept at scroll_work + 6.
      memcpy(scroll_work + 6, &r.camera, 2);
      p->lever_opponent[lever_current] = r.opponent_lever;
      start(p, routine_throw, mode_throw);
      play(p, pl03_nage);
      EXPECT_EQ(p->wk.facing, r.want);
      EXPECT_EQ(p->anim_no, kick ? 3u : 2u);
      const char* hole = nullptr;
      EXPECT_TRUE(play_until_back(p, pl03_nage, routine_throw, mode_throw, 300, &hole) > 0);
      EXPECT_TRUE(hole == nullptr);
      EXPECT_EQ(calls_of(kick ? "catch_out(84)" : "catch_out(83)"), 1);
      if (kick) {
        // One string with both calls checks their order, 86 before 85, and that no other recorded
        // call came between them.
        EXPECT_TRUE(strstr(chain_calls, "catch_dm_calc(86);catch_dm_calc(85);") != nullptr);
        EXPECT_EQ(calls_of("ef_phit_set(-21,72)"), 1);
        EXPECT_EQ(calls_of("ef_sp_gr_hit_set(0,0)"), 1);
      }
    }
  }
  CASE(nullptr, 0);

  for (uint8_t kick = 0; kick < 2; kick++) {
    CASE("ground kick throw", kick);
    trace_case = "0x03 ground throw";
    PLW* p = set_up(0x03, 1);
    p->throw_kind = kick;
    // The hold is switched on beforehand, so finding it off after the kick throw shows that the
    // throw released it.
    p->scroll_hold = 1;
    start(p, routine_throw, mode_throw);
    play(p, pl03_nage);
    EXPECT_EQ(p->wk.facing, kick ? 1 : 0);  // the punch throw turns about at once
    EXPECT_EQ(mv_step(p), kick ? 4 : 2);
    EXPECT_TRUE(play_until_back(p, pl03_nage, routine_throw, mode_throw, 300, nullptr) > 0);
    // Both throws must end with the facing they began with, so the punch throw has to turn back
    // before it hands over.
    EXPECT_EQ(p->wk.facing, 1);
    if (kick) {
      // The 16-bit 0xFF90 reaches the effect as -112: 112 in front of the thrower.
      EXPECT_EQ(calls_of("ef_sp_gr_hit_set(-112,0)"), 1);
      EXPECT_EQ(calls_of("catch_dm_calc(82)"), 1);
      EXPECT_EQ(calls_of("cam_shake_set(0)"), 1);
      EXPECT_EQ(calls_of("catch_out(81)"), 1);
      EXPECT_EQ(p->scroll_hold, 0);
    } else {
      EXPECT_EQ(calls_of("catch_out(80)"), 1);
    }
  }
  CASE(nullptr, 0);
}

// ---- 0x03's intro against 0x19 unless the stage is of type 8 ----

void intro_against_0x19() {
  const uint8_t stages[2] = {0, 8};
  for (uint8_t stage : stages) {
    CASE("stage type", stage);
    trace_case = "0x03 intro against 0x19";
    PLW* p = set_up(0x03, 1);
    pl_opponent(p)->wk.char_id = 0x19;
    stage_type = stage;
    start(p, routine_intro, mode_intro);
    play(p, pl03_appear);
    EXPECT_EQ(p->anim_no, stage == 8 ? 36u : 80u);
    const char* hole = nullptr;
    EXPECT_TRUE(play_until_back(p, pl03_appear, routine_intro, mode_intro, 300, &hole) > 0);
    EXPECT_TRUE(hole == nullptr);
    // The shell belongs to the special intro alone, so on stage type 8 it must not be created at
    // all.
    EXPECT_EQ(calls_of("pshl03_00_set(2)") > 0, stage != 8);
  }
  // The stage type is a global, and the sweep plays the same intro afterwards, so it is put back
  // here.
  stage_type = 0;
  CASE(nullptr, 0);
}

// ---- The sweep: every chain of 0x01's and 0x03's tables from step 0 hands back ----

bool super_01(uint16_t m) { return m == 4 || m == 5 || m == 9; }
bool super_03(uint16_t m) { return m == 2 || m == 3 || m == 5; }

void sweep() {
  // After the label come the routine and mode; the last three numbers are punch or kick, the
  // stance (crouching for normals, in the air for throws) and the opponent's character.
  const sweep_chain chains_01[] = {
      {"0x01 intro", routine_intro, mode_intro, 0, 0, 0, 0x02},
      {"0x01 intro against 0x00", routine_intro, mode_intro, 0, 0, 0, 0x00},
      {"0x01 intro against 0x12", routine_intro, mode_intro, 0, 0, 0, 0x12},
      {"0x01 standing punch", routine_play, mode_normal, 0, 0, 0, 0},
      {"0x01 standing kick", routine_play, mode_normal, 0, 1, 0, 0},
      {"0x01 crouching punch", routine_play, mode_normal, 0, 0, 1, 0},
      {"0x01 crouching kick", routine_play, mode_normal, 0, 1, 1, 0},
      {"0x01 punch throw", routine_throw, mode_throw, 0, 0, 0, 0},
      {"0x01 kick throw", routine_throw, mode_throw, 0, 1, 0, 0},
      {"0x01 air throw", routine_throw, mode_throw, 0, 0, 1, 0},
  };
  const sweep_chain chains_03[] = {
      {"0x03 intro", routine_intro, mode_intro, 0, 0, 0, 0x02},
      {"0x03 intro against 0x19", routine_intro, mode_intro, 0, 0, 0, 0x19},
      {"0x03 standing punch", routine_play, mode_normal, 0, 0, 0, 0},
      {"0x03 standing kick", routine_play, mode_normal, 0, 1, 0, 0},
      {"0x03 crouching punch", routine_play, mode_normal, 0, 0, 1, 0},
      {"0x03 crouching kick", routine_play, mode_normal, 0, 1, 1, 0},
      {"0x03 punch throw", routine_throw, mode_throw, 0, 0, 0, 0},
      {"0x03 kick throw", routine_throw, mode_throw, 0, 1, 0, 0},
      {"0x03 air punch throw", routine_throw, mode_throw, 0, 0, 1, 0},
      {"0x03 air kick throw", routine_throw, mode_throw, 0, 1, 1, 0},
  };
  const sweep_fighter f01 = {0x01, pl01_atck, pl01_special, pl01_nage, pl01_appear, 15, super_01, set_up};
  const sweep_fighter f03 = {0x03, pl03_atck, pl03_special, pl03_nage, pl03_appear, 7, super_03, set_up};
  int32_t played = sweep_character(f01, chains_01, 10) + sweep_character(f03, chains_03, 10);
  // Every chain and special is played twelve times: 12 * 25 = 300 for 0x01 and 12 * 17 = 204 for
  // 0x03, 504 in all. A chain added to a table must be added to this sum, and one that was skipped
  // makes it fail.
  EXPECT_EQ(played, 12 * (10 + 15) + 12 * (10 + 7));
}

}  // namespace

SCENARIO(character_moves_0103) {
  if (port_test::scenario_usage("usage: character_moves_0103 FIXTURES TRACE\n")) return;
  EXPECT_TRUE(port_test::scenario_argc >= 2);
  // A failed expectation does not stop the scenario, so the arguments need a return of their own
  // before they are read.
  if (port_test::scenario_argc < 2) return;
  if (player_test::load_character(port_test::scenario_argv[0], "moves0103.bin", image, sizeof image) == 0) return;
  trace = fopen(port_test::scenario_argv[1], "w");
  EXPECT_TRUE(trace != nullptr);
  rising_attack();
  projectiles();
  hop_loop();
  rising_super();
  dashing_super();
  air_throw_01();
  intro_against_0x00();
  normals_and_voices_01();
  kicks_03();
  shell_super_and_hops_03();
  throws_03();
  intro_against_0x19();
  // The sweep comes last and plays specials 4 and 5 of 0x01 on the table rows that rising_super
  // and dashing_super left behind, so moving it before them would change its moves.
  sweep();
  unbind_recorders();
  if (trace) fclose(trace);
  trace = nullptr;
  port_test::scenario_finish("character moves 0x01 and 0x03");
}
