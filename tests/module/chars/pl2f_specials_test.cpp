// Fighter 0x2f's shell supers, three-stage rush and specials 4 to 12, step by step on the small
// character of the play-step tests (every animation two frames, the second holding; the third
// advance reports the end). The shell and object creators take records from the real pools, so
// an emptied pool refuses them; voices, sounds and gauges are logged.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/chars/pl2f.h"
#include "game/chars/pl2f_specials.h"
#include "game/cpu/em2f_specials.h"
#include "game/player/command_entry.h"
#include "tests/module/chars/move_harness.h"
#include "tests/module/player/dispatch_fixture.h"
#include "tests/module/player/play_steps_fixture.h"

using dispatch_test::hole_reached;
using namespace pl2f_field;

namespace {

constexpr uint16_t MP = 0x200, HP = 0x400, LK = 0x10, MK = 0x20, HK = 0x40;

// The shells made, in order.
uint32_t shells[16];
int32_t shell_count;
int32_t command_answer;

void log(const char* name, int32_t arg = -1) { play_test::calls.add(name, arg); }
uint32_t rec_pshl2f(PLW*, int32_t kind, int32_t sub_kind) {
  log("pshl2f_set", kind * 100 + sub_kind);
  uint32_t s = port_addr(Pull_hitck(nullptr, 0, pull_top));
  if (s != 0 && shell_count < 16) shells[shell_count++] = s;
  return s;
}
uint32_t rec_pls2f(PLW*, int32_t kind, int32_t sub_kind) {
  log("pls2f_set", kind * 100 + sub_kind);
  return port_addr(Pull_work(nullptr, 0, pull_top));
}
int32_t rec_cmd(PLW*, CMD_REC*) {
  log("cmd_236p_check");
  return command_answer;
}
void rec_voice(PLW*, int32_t id) { log("voice", id); }
void rec_sound(PLW*, int32_t id) { log("sound", id); }
void rec_super_add(PLW*, int32_t n) { log("super_add", n); }
void rec_plain(PLW*) { log("call"); }
void rec_shl_time(PLW*) { log("shl_super_time_set"); }
void rec_spcom(PLW*, int32_t dx, int32_t dy) { log("pl_spcom_ef", (dx + 100) * 100 + dy); }
void rec_special_set(PLW*) { log("pl_special_set"); }
void rec_sliding(PLW*) { log("pl_sliding_sd"); }

// The moves' tables as the tests set them (the synthetic disc's values), put back afterwards.
struct tables {
  uint8_t types[7];
  int32_t volley[14], lunge[6], leap[8], path[12];
  int8_t roll[4];
  tables() {
    memcpy(types, sp2_type_tbl__849, sizeof types);
    memcpy(volley, sp2_data_tbl__848, sizeof volley);
    memcpy(lunge, sp3_rate_tbl__922, sizeof lunge);
    memcpy(leap, pl2f_sp41_tbl__968, sizeof leap);
    memcpy(path, sp72_rate_tbl__1290, sizeof path);
    memcpy(roll, sp53_time_tbl__1074, sizeof roll);
    for (int32_t k = 0; k < 7; k++) {
      sp2_type_tbl__849[k] = static_cast<uint8_t>(k);
      sp2_data_tbl__848[2 * k] = 0x10000 * (k - 3);
      sp2_data_tbl__848[2 * k + 1] = 0x30000 + 0x8000 * k;
    }
    const int32_t leap_rows[8] = {0x70000, 0x78000, 0x80000, -0x4000, -0x4800, -0x5000, 0, 0};
    memcpy(pl2f_sp41_tbl__968, leap_rows, sizeof leap_rows);
    const int8_t roll_times[4] = {8, 12, 16, 0};
    memcpy(sp53_time_tbl__1074, roll_times, sizeof roll_times);
    for (int32_t s = 0; s < 3; s++) {
      sp3_rate_tbl__922[2 * s] = 0x40000 + 0x10000 * s;
      sp3_rate_tbl__922[2 * s + 1] = -0x8000;
      const int32_t row[4] = {-(0x40000 + 0x8000 * s), 0x1000, 0x50000 + 0x8000 * s, -0x5000};
      memcpy(&sp72_rate_tbl__1290[4 * s], row, sizeof row);
    }
  }
  ~tables() {
    memcpy(sp2_type_tbl__849, types, sizeof types);
    memcpy(sp2_data_tbl__848, volley, sizeof volley);
    memcpy(sp3_rate_tbl__922, lunge, sizeof lunge);
    memcpy(pl2f_sp41_tbl__968, leap, sizeof leap);
    memcpy(sp72_rate_tbl__1290, path, sizeof path);
    memcpy(sp53_time_tbl__1074, roll, sizeof roll);
  }
};

// Player 1 on the play-step character, facing `facing`, at step 0 of a move, with the tables set,
// the pools full and every callee of the moves recorded.
struct rig {
  play_test::session held;
  tables kept;
  PLW* p;
  explicit rig(uint8_t facing = 1) {
    p = play_test::fresh();
    mv_goto(p, 0);
    p->wk.facing = facing;
    using port_test::bind;
    bind(pl2f_call::pshl2f_set, rec_pshl2f);
    bind(pl2f_call::pls2f_set, rec_pls2f);
    bind(pl2f_call::cmd_236p_check, rec_cmd);
    bind(pl2f_call::pl_sliding_sd, rec_sliding);
    bind(move_call::VorqSnd_pl_vo_Req, rec_voice);
    bind(grab_call::VorqSnd_cm_vo_Req, rec_sound);
    bind(move_call::super_add, rec_super_add);
    bind(move_call::combo_calc, rec_plain);
    bind(move_call::provoke_gauge_up, rec_plain);
    bind(move_call::shl_super_time_set, rec_shl_time);
    bind(move_call::pl_spcom_ef, rec_spcom);
    bind(entry_call::pl_special_set, rec_special_set);
    move_test::refill_pools();
    shell_count = 0;
    command_answer = 0;
  }
  ~rig() {
    using port_test::unbind;
    unbind(pl2f_call::pshl2f_set);
    unbind(pl2f_call::pls2f_set);
    unbind(pl2f_call::cmd_236p_check);
    unbind(pl2f_call::pl_sliding_sd);
    unbind(move_call::VorqSnd_pl_vo_Req);
    unbind(grab_call::VorqSnd_cm_vo_Req);
    unbind(move_call::super_add);
    unbind(move_call::combo_calc);
    unbind(move_call::provoke_gauge_up);
    unbind(move_call::shl_super_time_set);
    unbind(move_call::pl_spcom_ef);
    unbind(entry_call::pl_special_set);
    move_test::refill_pools();
  }
};

void land_now(bool yes) { play_test::answer(play_call::land_pos_ck, yes ? 1 : 0); }
int32_t count_of(const char* item) {
  int32_t n = 0;
  size_t k = strlen(item);
  for (const char* s = play_test::calls.text; (s = strstr(s, item)) != nullptr; s += k) {
    bool starts = s == play_test::calls.text || s[-1] == ' ';
    bool ends = s[k] == 0 || s[k] == ' ';
    if (starts && ends) n++;
  }
  return n;
}
void press(PLW* p, uint16_t b) {
  p->lever_face[lever_pressed] = b;
  p->lever_face[lever_changed] = b;
}
int32_t fwd(const PLW* p, int32_t v) { return p->wk.facing != 0 ? v : -v; }
void frame_marker(uint32_t anim, uint8_t first, uint8_t second) {
  play_test::character.frames[anim][0].marker = first;
  play_test::character.frames[anim][1].marker = second;
}

}  // namespace

// ---- Special 1 ----

// Two to four bombs by level, sub-kinds counting up; the voice on the marker-1 frame that finds
// two made. A shell the pool refuses is not counted: the count and the sub-kind stay, and the
// voice never comes.
TEST(pl2f_supers, special_1_throws_a_bomb_a_marked_frame_by_level) {
  struct row {
    uint8_t level, facing;
    bool pool_runs_dry;
    const char* shells;
  } rows[] = {
      {0, 1, false, "pshl2f_set:100 pshl2f_set:101"},
      {1, 0, false, "pshl2f_set:100 pshl2f_set:101 pshl2f_set:102"},
      {2, 1, false, "pshl2f_set:100 pshl2f_set:101 pshl2f_set:102 pshl2f_set:103"},
      {2, 0, true, "pshl2f_set:100 pshl2f_set:101 pshl2f_set:101 pshl2f_set:101"},
  };
  for (const row& r : rows) {
    CASE("level", r.level * 10 + r.pool_runs_dry);
    rig g(r.facing);
    PLW* p = g.p;
    p->strength = r.level;
    frame_marker(47, 1, 0);
    pl2f_sp10(p);
    pl2f_sp11(p);  // the flash: marker 1 held at 2
    EXPECT_EQ(p->super_freeze, 1);
    EXPECT_EQ(mv_marker(p), 2);
    EXPECT_TRUE(play_test::calls.has("pl_spcom_ef:6358"));
    pl2f_sp11(p);  // the second frame has no marker: the drift and the first bomb
    EXPECT_EQ(mv_step(p), 2);
    EXPECT_EQ(p->super_freeze, 0);
    EXPECT_EQ(p->wk.speed_x, r.facing ? -0x50000 : 0x50000);
    EXPECT_TRUE(play_test::calls.has("sound:63"));
    if (r.pool_runs_dry) move_test::empty_hitck_pool();
    int32_t x = p->wk.x;
    for (int32_t n = 0; n < 10 && mv_step(p) == 2; n++) {
      p->wk.frame_b3 = 1;
      pl2f_sp12(p);
    }
    EXPECT_EQ(mv_step(p), 3);
    EXPECT_EQ(p->anim_no, 49u);
    EXPECT_EQ(p->wk.x, x + (r.level + 2) * (r.facing ? -0x50000 : 0x50000));
    char seen[256] = {0};
    for (const char* s = play_test::calls.text; (s = strstr(s, "pshl2f_set:")) != nullptr; s += 11) {
      if (seen[0] != 0) strcat(seen, " ");
      strncat(seen, s, 14);
    }
    EXPECT_STREQ(seen, r.shells);
    EXPECT_EQ(count_of("voice:26"), r.pool_runs_dry ? 0 : 1);
    if (!r.pool_runs_dry) {
      // The voice comes in the frame after the second shell's.
      const char* second = strstr(play_test::calls.text, "pshl2f_set:101");
      EXPECT_TRUE(second != nullptr && strstr(second, "voice:26") != nullptr);
    }
  }
  CASE(nullptr, 0);
}

// ---- Special 2 ----

// The flash from step 1's first frame unless its marker is 2; each marked frame of the next
// animation releases the whole volley: 3, 5 or 7 shells in table order, their speeds as stored
// whichever way the fighter faces. A level past 2 stops at the tables' end.
TEST(pl2f_supers, special_2_releases_a_volley_in_table_order) {
  struct row {
    uint8_t level, facing, first_marker;
    int32_t shells;
    const char* hole;
  } rows[] = {
      {0, 1, 0, 3, nullptr}, {1, 0, 0, 5, nullptr}, {2, 1, 1, 7, nullptr},
      {2, 0, 2, 7, nullptr}, {3, 1, 0, 7, "sp2_type_tbl__849[7]"},
  };
  for (const row& r : rows) {
    CASE("level", r.level * 10 + r.facing);
    rig g(r.facing);
    PLW* p = g.p;
    p->strength = r.level;
    frame_marker(62, r.first_marker, 0);
    frame_marker(63, 1, 0);
    pl2f_sp20(p);
    pl2f_sp21(p);
    EXPECT_EQ(p->super_freeze, r.first_marker == 2 ? 0 : 1);
    for (int32_t n = 0; n < 5 && mv_step(p) == 1; n++) pl2f_sp21(p);
    EXPECT_EQ(mv_step(p), 2);
    EXPECT_EQ(p->super_freeze, 0);
    EXPECT_EQ(count_of("shl_super_time_set"), 1);
    const char* hole = hole_reached([p] { pl2f_sp22(p); });
    if (r.hole == nullptr) {
      EXPECT_TRUE(hole == nullptr);
    } else {
      EXPECT_STREQ(hole, r.hole);
    }
    ASSERT_EQ(shell_count, r.shells);
    for (int32_t k = 0; k < r.shells; k++) {
      CASE("shell", k);
      char item[24];
      snprintf(item, sizeof item, "pshl2f_set:%d", sp2_type_tbl__849[k]);
      EXPECT_TRUE(play_test::calls.has(item));
      const WORK* s = port_at<WORK>(shells[k]);
      EXPECT_EQ(s->speed_x, sp2_data_tbl__848[2 * k]);
      EXPECT_EQ(s->speed_y, sp2_data_tbl__848[2 * k + 1]);
    }
    CASE("level", r.level * 10 + r.facing);
    // The next frame, the holding last one, has no marker: no second volley, and the end hands
    // back.
    EXPECT_EQ(count_of("pl_to_normal"), 0);
    pl2f_sp22(p);
    EXPECT_EQ(shell_count, r.shells);
    EXPECT_EQ(count_of("pl_to_normal"), 1);
  }
  CASE(nullptr, 0);
}

// ---- Special 3: the rush ----

namespace {

// Plays the rush's steps; `b2` the frame byte +177 that each frame leaves for the next.
void rush_frame(PLW* p, uint8_t b2) {
  p->wk.frame_b2 = b2;
  p->wk.frame_b3 = 0;
  switch (mv_step(p)) {
    case 1: pl2f_sp31(p); break;
    case 2: pl2f_sp32(p); break;
    case 3: pl2f_sp33(p); break;
    default: pl2f_sp34(p);
  }
}

}  // namespace

// Each stage left alone times out (60, 60 and 40 frames) into its ending; only stage 3's clears
// +581.
TEST(pl2f_rush, the_stages_time_out_into_their_endings) {
  struct row {
    int32_t stage;
    int32_t frames;
    uint32_t ending;
  } rows[] = {{1, 61, 22}, {2, 61, 23}, {3, 41, 24}};
  for (const row& r : rows) {
    CASE("stage", r.stage);
    rig g;
    PLW* p = g.p;
    pl2f_sp30(p);
    EXPECT_EQ(p->cc_jump_check, 1);
    EXPECT_EQ(p->wk.timer0, 60);
    EXPECT_EQ(p->wk.timer1, 60);
    EXPECT_TRUE(play_test::calls.has("super_add:4"));
    // Reach the stage with a command queued and a frame that allows it.
    for (int32_t s = 1; s < r.stage; s++) {
      command_answer = 1;
      rush_frame(p, 0);
      command_answer = 0;
      rush_frame(p, 1);
    }
    ASSERT_EQ(mv_step(p), r.stage);
    int32_t n = 0;
    while (mv_step(p) == r.stage && n < 100) {
      rush_frame(p, 0);
      n++;
    }
    EXPECT_EQ(n, r.frames);
    EXPECT_EQ(mv_step(p), 4);
    EXPECT_EQ(p->anim_no, r.ending);
    EXPECT_EQ(p->cc_jump_check, r.stage == 3 ? 0 : 1);
  }
  CASE(nullptr, 0);
}

// A command entered early waits for the first frame with +177 bit 0 and changes the stage in that
// frame; stage 2 cleared the request, so it needs a new entry; the window closes after 60 frames.
TEST(pl2f_rush, a_queued_stage_begins_at_the_first_allowed_frame) {
  rig g;
  PLW* p = g.p;
  pl2f_sp30(p);
  command_answer = 1;
  rush_frame(p, 0);
  EXPECT_EQ(shot_request::get(p), -1);
  EXPECT_EQ(pl2f_rush_record(p)->flag, 1);
  command_answer = 0;
  for (int32_t n = 0; n < 20; n++) rush_frame(p, 0);
  EXPECT_EQ(mv_step(p), 1);
  rush_frame(p, 1);
  EXPECT_EQ(mv_step(p), 2);
  EXPECT_EQ(p->anim_no, 20u);
  EXPECT_EQ(shot_request::get(p), 0);
  EXPECT_EQ(p->wk.timer0, 60);
  rush_frame(p, 1);  // allowed, but nothing queued
  EXPECT_EQ(mv_step(p), 2);
  command_answer = 1;
  rush_frame(p, 0);
  rush_frame(p, 1);
  EXPECT_EQ(mv_step(p), 3);
  EXPECT_EQ(p->anim_no, 21u);
  EXPECT_EQ(p->wk.timer0, 40);
  // Stage 3 reads no command.
  int32_t asked = count_of("cmd_236p_check");
  for (int32_t n = 0; n < 10; n++) rush_frame(p, 1);
  EXPECT_EQ(count_of("cmd_236p_check"), asked);

  // The window: 60 frames of asking, none after.
  rig h;
  p = h.p;
  pl2f_sp30(p);
  for (int32_t n = 0; n < 61; n++) rush_frame(p, 0);
  EXPECT_EQ(count_of("cmd_236p_check"), 60);
  // The CPU asks its variant's fire test (variant 2 fires at the first), not the command.
  rig c;
  p = c.p;
  p->cpu = 1;
  p->input_copy = 2;
  pl2f_sp30(p);
  rush_frame(p, 0);
  EXPECT_EQ(shot_request::get(p), -1);
  EXPECT_EQ(count_of("cmd_236p_check"), 0);
}

// The lunge acts on marked frames only: a positive marker nudges forward by its pixels and is
// cleared, a negative one only applies the speed; once speed and deceleration share a sign both
// stop. A strength past the table's rows gives no lunge.
TEST(pl2f_rush, the_lunge_moves_on_marked_frames_until_spent) {
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("facing", facing);
    rig g(facing);
    PLW* p = g.p;
    p->strength = 1;
    sp3_rate_set(p);
    EXPECT_EQ(p->wk.speed_x, fwd(p, sp3_rate_tbl__922[2]));
    EXPECT_EQ(p->wk.accel_x, fwd(p, sp3_rate_tbl__922[3]));
    int32_t x = p->wk.x;
    p->wk.frame_b3 = 0;
    sp3_rate_sub(p);
    EXPECT_EQ(p->wk.x, x);
    int32_t v = p->wk.speed_x;
    p->wk.frame_b3 = 0xFF;  // -1
    sp3_rate_sub(p);
    EXPECT_EQ(p->wk.x, x + v);
    EXPECT_EQ(mv_marker(p), -1);
    x = p->wk.x;
    v = p->wk.speed_x;
    p->wk.frame_b3 = 3;
    sp3_rate_sub(p);
    EXPECT_EQ(p->wk.x, x + v + fwd(p, 3 << 16));
    EXPECT_EQ(mv_marker(p), 0);
    int32_t marked = 0;
    while (p->wk.speed_x != 0 && marked < 100) {
      p->wk.frame_b3 = 0xFF;
      sp3_rate_sub(p);
      marked++;
    }
    // 0x40000 left, less 0x8000 a marked frame. A 0 speed counts as positive: backward (facing -x,
    // the deceleration positive) the signs agree at 0 and both clear; forward the speed stops at
    // 0 and, no longer applied, keeps the deceleration without moving.
    EXPECT_EQ(marked, 0x40000 / 0x8000);
    EXPECT_EQ(p->wk.accel_x, facing ? -0x8000 : 0);
    x = p->wk.x;
    p->wk.frame_b3 = 0xFF;
    sp3_rate_sub(p);
    EXPECT_EQ(p->wk.x, x);
    p->strength = 3;
    p->wk.speed_x = 7;
    EXPECT_STREQ(hole_reached([p] { sp3_rate_set(p); }), "sp3_rate_tbl__922[3]");
    EXPECT_EQ(p->wk.speed_x, 0);
    EXPECT_EQ(p->wk.accel_x, 0);
  }
  CASE(nullptr, 0);
}

// A voice-start frame plays voice 41 at once and twice more 16 frames apart; a start frame while
// repeats are left does not restart them.
TEST(pl2f_rush, the_voice_repeats_twice_sixteen_frames_apart) {
  rig g;
  PLW* p = g.p;
  int32_t at[4], heard = 0;
  for (int32_t f = 0; f < 80; f++) {
    p->wk.frame_b2 = (f == 0 || f == 20) ? 2 : 0;
    int32_t before = count_of("voice:41");
    sp3_se_set(p);
    if (count_of("voice:41") != before && heard < 4) at[heard++] = f;
  }
  ASSERT_EQ(heard, 3);
  EXPECT_EQ(at[0], 0);
  EXPECT_EQ(at[1], 16);
  EXPECT_EQ(at[2], 32);
  EXPECT_EQ(rush_voices::get(p), 0);
}

// ---- Special 4 ----

namespace {

// Special 4 up to its take-off.
PLW* jump_4(rig& g, uint8_t strength) {
  PLW* p = g.p;
  p->strength = strength;
  p->floor_y = 0;
  pl2f_sp40(p);
  p->wk.frame_b3 = 1;
  pl2f_sp41(p);
  return p;
}

}  // namespace

// No button: the jump lands on animation 18 with no shell. A shot asked 24 or less above the
// floor waits; higher it throws. With the pool empty the hang still lasts three frames, then the
// fall at -0.5.
TEST(pl2f_specials, special_4_throws_from_high_enough_and_hangs) {
  {
    rig g;
    PLW* p = jump_4(g, 1);
    EXPECT_EQ(mv_step(p), 2);
    EXPECT_EQ(p->airborne, 1);
    EXPECT_EQ(p->wk.speed_y, pl2f_sp41_tbl__968[1]);
    EXPECT_EQ(p->wk.accel_y, pl2f_sp41_tbl__968[4]);
    EXPECT_TRUE(play_test::calls.has("voice:8") && play_test::calls.has("sound:60"));
    for (int32_t n = 0; n < 5; n++) pl2f_sp42(p);
    land_now(true);
    pl2f_sp42(p);
    EXPECT_EQ(mv_step(p), 6);
    EXPECT_EQ(p->anim_no, 18u);
    EXPECT_EQ(p->airborne, 0);
    EXPECT_TRUE(play_test::calls.has("pl_land_sd"));
    EXPECT_EQ(count_of("pshl2f_set:0") + count_of("pshl2f_set:1") + count_of("pshl2f_set:2"), 0);
  }
  for (int32_t empty = 0; empty < 2; empty++) {
    CASE("empty pool", empty);
    rig g;
    PLW* p = jump_4(g, 2);
    press(p, MK);
    p->wk.speed_y = 0;
    p->wk.accel_y = 0;
    p->wk.y_int = 24;
    pl2f_sp42(p);
    EXPECT_EQ(shot_request::get(p), -1);
    EXPECT_EQ(pl2f_variant(p), 1);
    EXPECT_EQ(mv_step(p), 2);
    p->wk.y_int = 25;
    pl2f_sp42(p);
    EXPECT_EQ(mv_step(p), 3);
    EXPECT_EQ(p->anim_no, 17u);
    if (empty != 0) move_test::empty_hitck_pool();
    p->wk.speed_x = 0x10000;
    p->wk.speed_y = 0x20000;
    p->wk.frame_b3 = 1;
    pl2f_sp43(p);
    EXPECT_EQ(mv_step(p), 4);
    EXPECT_EQ(p->wk.timer0, 2);
    EXPECT_TRUE(play_test::calls.has("pshl2f_set:1"));
    EXPECT_EQ(shell_count, 1 - empty);
    if (empty == 0) {
      EXPECT_EQ(port_at<uint8_t>(shells[0])[322], 1);
      EXPECT_EQ(p->wk.speed_y, 0);
    } else {
      EXPECT_EQ(p->wk.speed_y, 0x20000);
    }
    // The throw's frame, then two frames held; the third falls.
    uint8_t held = p->wk.frame_timer;
    for (int32_t n = 0; n < 2; n++) pl2f_sp44(p);
    EXPECT_EQ(mv_step(p), 4);
    EXPECT_EQ(p->wk.frame_timer, held);
    pl2f_sp44(p);
    EXPECT_EQ(mv_step(p), 5);
    EXPECT_EQ(p->wk.accel_y, -0x8000);
    EXPECT_EQ(p->wk.speed_y, 0);
  }
  CASE(nullptr, 0);
  rig g;
  PLW* p = g.p;
  p->strength = 3;
  pl2f_sp40(p);
  p->wk.frame_b3 = 1;
  p->wk.speed_y = 5;
  EXPECT_STREQ(hole_reached([p] { pl2f_sp41(p); }), "pl2f_sp41_tbl__968[3]");
  EXPECT_EQ(p->wk.speed_y, 0);
  EXPECT_EQ(p->wk.accel_y, 0);
}

// ---- Special 5 ----

namespace {

// Special 5 to its landing with the request `asked` and shot strength `s`.
PLW* leap_5(rig& g, int8_t asked, int8_t s) {
  PLW* p = g.p;
  pl2f_sp50(p);
  p->wk.frame_b3 = 1;
  pl2f_sp51(p);
  shot_request::set(p, asked);
  pl2f_variant(p) = s;
  land_now(true);
  pl2f_sp52(p);
  land_now(false);
  for (int32_t n = 0; n < 4 && mv_step(p) == 3; n++) {
    p->wk.frame_b3 = 0;
    pl2f_sp53(p);
  }
  return p;
}

}  // namespace

// A kick during the leap asks nothing: the landing ends crouching. A punch rolls for the table's
// time and, meeting nothing, stops in the roll's T+1-th frame on animation 38 without the landing
// sound; a hit or the wall in front springs back at once.
TEST(pl2f_specials, special_5_rolls_after_a_punch_and_springs_back) {
  {
    rig g;
    PLW* p = g.p;
    pl2f_sp50(p);
    p->wk.frame_b3 = 1;
    pl2f_sp51(p);
    EXPECT_EQ(p->wk.speed_x, fwd(p, -0x50000));
    EXPECT_EQ(p->wk.speed_y, 0x48000);
    p->wk.frame_b3 = 0;
    press(p, HK);
    pl2f_sp52(p);
    EXPECT_EQ(shot_request::get(p), 0);
    land_now(true);
    p->attack_result = 1;
    pl2f_sp52(p);
    EXPECT_EQ(mv_step(p), 3);
    EXPECT_EQ(p->attack_result, 0);
    EXPECT_EQ(p->anim_no, 33u);
    for (int32_t n = 0; n < 4 && count_of("pl_to_sit") == 0; n++) pl2f_sp53(p);
    EXPECT_EQ(count_of("pl_to_sit"), 1);
    EXPECT_EQ(mv_step(p), 3);
  }
  struct row {
    int8_t s;
    int32_t frames;  // T + 1
    const char* hole;
  } rows[] = {{0, 9, nullptr}, {1, 13, nullptr}, {2, 17, nullptr}, {3, 1, nullptr}, {-1, 1, "sp53_time_tbl__1074[-1]"}};
  for (const row& r : rows) {
    CASE("roll strength", r.s);
    rig g;
    PLW* p = nullptr;
    const char* hole = hole_reached([&] { p = leap_5(g, 1, r.s); });
    if (r.hole != nullptr) EXPECT_STREQ(hole, r.hole);
    ASSERT_EQ(mv_step(p), 4);
    EXPECT_TRUE(play_test::calls.has("pl_sliding_sd") && play_test::calls.has("voice:29"));
    EXPECT_EQ(p->wk.speed_x, fwd(p, 0x30000));
    EXPECT_EQ(p->wk.timer1, 7);
    int32_t landings = count_of("pl_land_sd");
    p->wk.x |= 0x1234;
    int32_t n = 0;
    while (mv_step(p) == 4 && n < 40) {
      pl2f_sp54(p);
      n++;
    }
    EXPECT_EQ(n, r.frames);
    EXPECT_EQ(mv_step(p), 7);
    EXPECT_EQ(p->anim_no, 38u);
    EXPECT_EQ(p->wk.x & 0xFFFF, 0);
    EXPECT_EQ(count_of("pl_land_sd"), landings);
  }
  CASE(nullptr, 0);
  // A hit (set before the roll's first frame) or the wall in front: the spring at once.
  for (int32_t wall = 0; wall < 2; wall++) {
    CASE("wall", wall);
    rig g(static_cast<uint8_t>(wall));
    PLW* p = leap_5(g, 1, 2);
    if (wall != 0) {
      p->edge_pushed = static_cast<uint8_t>(p->wk.facing + 1);
    } else {
      p->attack_result = 1;
    }
    pl2f_sp54(p);
    EXPECT_EQ(mv_step(p), 5);
    EXPECT_EQ(p->airborne, 1);
    EXPECT_EQ(p->wk.speed_y, 0x80000);
    EXPECT_EQ(p->wk.speed_x, fwd(p, -0x20000));
    EXPECT_EQ(p->wk.accel_x, fwd(p, -0x1000));
  }
  CASE(nullptr, 0);
}

// ---- Special 6 ----

// The drift by distance: backward nearer than 384, straight up at 384, forward farther. No wall,
// or the wall lower than 48, lands on 43; the wall behind at 48 stops the jump against it.
TEST(pl2f_specials, special_6_drifts_by_distance_and_kicks_off_the_wall) {
  struct row {
    uint8_t facing;
    int32_t distance;
    int32_t forward;
  } rows[] = {{1, 320, -0x20000}, {1, 384, 0}, {1, 448, 0x20000}, {0, 320, -0x20000}, {0, 448, 0x20000}};
  for (const row& r : rows) {
    CASE("distance", r.distance * 10 + r.facing);
    rig g(r.facing);
    PLW* p = g.p;
    p->wk.x = 0x100000;
    pl_opponent(p)->wk.x = p->wk.x + (r.facing ? r.distance : -r.distance) * 0x10000;
    pl2f_sp60(p);
    p->wk.frame_flags = 0xFF;
    pl2f_sp61(p);
    EXPECT_EQ(mv_step(p), 2);
    EXPECT_EQ(p->wk.speed_x, fwd(p, r.forward));
    EXPECT_EQ(p->wk.speed_y, 0x68000);
    EXPECT_TRUE(play_test::calls.has("voice:6"));
  }
  CASE(nullptr, 0);
  struct wall_row {
    uint8_t facing, edge;
    int16_t y;
    uint8_t step;
    uint32_t anim;
  } walls[] = {{1, 0, 100, 2, 40}, {1, 2, 100, 2, 40}, {1, 1, 47, 2, 40}, {1, 1, 48, 3, 41}, {0, 2, 60, 3, 41},
               {0, 1, 60, 2, 40}, {1, 1, -1, 6, 43}};
  for (const wall_row& w : walls) {
    CASE("wall", w.edge * 1000 + w.y);
    rig g(w.facing);
    PLW* p = g.p;
    p->floor_y = 0;
    mv_goto(p, 2);
    mv_anim(p, 2, 40);
    p->edge_pushed = w.edge;
    mv_speeds(p, 0, 0, 0, 0);
    p->wk.y_int = w.y;
    pl2f_sp62(p);
    EXPECT_EQ(mv_step(p), w.step);
    EXPECT_EQ(p->anim_no, w.anim);
    EXPECT_EQ(count_of("pl_trijump_sd"), w.step == 3 ? 1 : 0);
  }
  CASE(nullptr, 0);
}

// In the forward leap a pair of kicks falling at 32 above the floor starts special 12 at once
// (even with a shot asked in that frame); at 33, or rising, nothing. Medium kick with the lever
// down gives the down kick at half speed, others the group-3 air attack.
TEST(pl2f_specials, special_6_leap_drops_or_attacks) {
  struct row {
    const char* label;
    int16_t y;
    int32_t vy;
    uint16_t buttons, lever;
    uint16_t special;
    int8_t variant;
  } rows[] = {
      {"32, forward", 32, -0x10000, LK | MK, pl_lever_forward, 12, 1},
      {"32, back", 32, -0x10000, MK | HK, pl_lever_back, 12, -1},
      {"32, no lever", 32, -0x10000, LK | HK, 0, 12, -1},
      {"33: the air attack", 33, -0x10000, LK | MK, pl_lever_forward, 6, 1},
      {"32, rising: the air attack", 32, 0x10000, LK | MK, pl_lever_forward, 6, 1},
  };
  for (const row& r : rows) {
    CASE(r.label, r.y);
    rig g(0);
    PLW* p = g.p;
    p->special_no = 6;
    p->floor_y = 0;
    p->airborne = 1;
    p->opponent_side = 1;
    p->attacking = 1;
    mv_goto(p, 4);
    mv_speeds(p, 0, r.vy, 0, 0);
    p->wk.y_int = r.y;
    p->wk.y &= ~0xFFFF;
    p->wk.y -= r.vy;  // the rate step brings it back to y
    press(p, r.buttons);
    p->lever_face[lever_current] = r.lever;
    pl2f_variant(p) = 0;
    pl2f_sp64(p);
    EXPECT_EQ(p->special_no, r.special);
    EXPECT_EQ(pl2f_variant(p), r.variant);
    if (r.special == 12) {
      EXPECT_EQ(p->attacking, 0);
      EXPECT_EQ(p->wk.facing, 1);
      EXPECT_EQ(count_of("pl_special_set"), 1);
    } else {
      EXPECT_EQ(mv_step(p), 5);  // the kicks fired the air attack instead
      EXPECT_EQ(p->anim_group, 3);
    }
  }
  CASE(nullptr, 0);
  struct attack_row {
    uint16_t button, lever;
    int32_t group;
    uint32_t anim;
  } attacks[] = {{MK, 0x2, 2, 57}, {LK, 0x2, 3, 27}, {HK, 0x2, 3, 29}, {MP, 0x2, 3, 25}, {MK, 0, 3, 28}};
  for (const attack_row& a : attacks) {
    CASE("button", a.button + a.lever);
    rig g;
    PLW* p = g.p;
    p->floor_y = 0;
    mv_goto(p, 4);
    mv_speeds(p, 0x60000, 0x10000, 0, 0);
    p->wk.y_int = 100;
    press(p, a.button);
    p->input_copy = static_cast<int16_t>(a.lever);
    pl2f_sp64(p);
    EXPECT_EQ(mv_step(p), 5);
    EXPECT_EQ(p->anim_group, a.group);
    EXPECT_EQ(p->anim_no, a.anim);
    EXPECT_EQ(p->wk.speed_x, a.anim == 57 ? 0x30000 : 0x60000);
  }
  CASE(nullptr, 0);
}

// ---- Special 7 ----

// A punch while a marker is set does not fire; on a marker-0 frame it starts the leaping attack
// by its strength, whose path is the table's row with the x values backward. The dash left alone
// ends crouching and sets the opponent's +400. The CPU's variant 5 with a request left fires at
// its first test, always with strength 0 (its changed word is clear).
TEST(pl2f_specials, special_7_dash_and_leaping_attack) {
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("facing", facing);
    rig g(facing);
    PLW* p = g.p;
    p->strength = 1;
    pl2f_sp70(p);
    EXPECT_EQ(p->anim_no, 26u);
    EXPECT_EQ(p->wk.speed_x, fwd(p, -0x50000));
    EXPECT_EQ(p->wk.timer0, 8);
    press(p, HP);
    p->wk.frame_b3 = 1;
    pl2f_sp71(p);
    EXPECT_EQ(mv_step(p), 1);
    p->wk.frame_b3 = 0;
    pl2f_sp71(p);
    EXPECT_EQ(mv_step(p), 2);
    EXPECT_EQ(pl2f_variant(p), 2);
    EXPECT_EQ(p->anim_no, 30u);
    p->wk.frame_b3 = 0;
    pl2f_sp72(p);
    EXPECT_EQ(mv_step(p), 3);
    EXPECT_EQ(p->wk.speed_x, -fwd(p, sp72_rate_tbl__1290[8]));
    EXPECT_EQ(p->wk.accel_x, -fwd(p, sp72_rate_tbl__1290[9]));
    EXPECT_EQ(p->wk.speed_y, sp72_rate_tbl__1290[10]);
    EXPECT_EQ(p->wk.accel_y, sp72_rate_tbl__1290[11]);
    land_now(true);
    pl2f_sp73(p);
    EXPECT_EQ(mv_step(p), 4);
    EXPECT_EQ(p->anim_no, 31u);
  }
  CASE(nullptr, 0);
  {
    rig g;
    PLW* p = g.p;
    pl2f_sp70(p);
    p->wk.frame_b3 = 0;
    for (int32_t n = 0; n < 4 && count_of("pl_to_sit") == 0; n++) pl2f_sp71(p);
    EXPECT_EQ(count_of("pl_to_sit"), 1);
    EXPECT_EQ(pl_opponent(p)->step_countdown, 5);
    EXPECT_TRUE(play_test::calls.has("pl_land_sd"));
  }
  {
    rig g;
    PLW* p = g.p;
    p->cpu = 1;
    p->input_copy = 5;
    p->strength = 0;
    pl2f_sp70(p);
    shot_request::set(p, -1);
    p->wk.frame_b3 = 0;
    pl2f_sp71(p);
    EXPECT_EQ(mv_step(p), 2);
    EXPECT_EQ(pl2f_variant(p), 0);
    EXPECT_EQ(p->anim_no, 28u);
    pl2f_variant(p) = 3;
    p->wk.speed_x = 9;
    EXPECT_STREQ(hole_reached([p] { pl2f_sp72(p); }), "sp72_rate_tbl__1290[3]");
    EXPECT_EQ(p->wk.speed_x, 0);
    EXPECT_EQ(mv_step(p), 3);
  }
}

// ---- Specials 8, 9, 11 and 12 ----

// A dive that connects ends crouching with the landing sound; one that misses stumbles on 2 with
// voice 43, hops at the end and hands over to the jump at the hop's first falling frame.
TEST(pl2f_specials, special_8_dive_ends_crouching_or_hops) {
  for (int32_t hit = 0; hit < 2; hit++) {
    CASE("hit", hit);
    rig g;
    PLW* p = g.p;
    p->wk.speed_x = 0x40000;
    pl2f_sp80(p);
    EXPECT_EQ(p->anim_no, 57u);
    EXPECT_EQ(p->wk.speed_x, 0x20000);
    EXPECT_EQ(dive_started::get(p), 1);
    p->attack_result = static_cast<uint8_t>(hit);
    land_now(true);
    pl2f_sp81(p);
    land_now(false);
    EXPECT_EQ(mv_step(p), 2);
    EXPECT_EQ(p->attacking, 0);
    EXPECT_EQ(count_of("pl_to_sit"), hit);
    EXPECT_EQ(count_of("pl_land_sd"), hit);
    EXPECT_EQ(count_of("voice:43"), 1 - hit);
    if (hit != 0) continue;
    EXPECT_EQ(p->anim_no, 2u);
    for (int32_t n = 0; n < 4 && mv_step(p) == 2; n++) pl2f_sp82(p);
    EXPECT_EQ(mv_step(p), 3);
    EXPECT_EQ(p->anim_no, 3u);
    EXPECT_EQ(p->wk.speed_x, 0x38000);
    EXPECT_EQ(p->wk.accel_y, -0x5000);
    int32_t rising = 0;
    while (p->wk.rtn[1] != 3 && rising < 40) {
      pl2f_sp83(p);
      rising++;
    }
    EXPECT_EQ(rising, 0x50000 / 0x5000 + 1);
    EXPECT_EQ(play_test::routine(p), 0x000301u);
  }
  CASE(nullptr, 0);
}

// The taunt's object first, the shell bound to it only when both pools give.
TEST(pl2f_specials, special_9_object_and_shell_by_the_pools) {
  struct row {
    bool works, shells;
    int32_t objects_asked, shells_made;
  } rows[] = {{true, true, 1, 1}, {true, false, 1, 0}, {false, true, 1, 0}};
  for (const row& r : rows) {
    CASE("works, shells", r.works * 10 + r.shells);
    rig g;
    PLW* p = g.p;
    pl2f_sp90(p);
    EXPECT_EQ(p->anim_no, 46u);
    EXPECT_TRUE(play_test::calls.has("voice:16") || play_test::calls.has("voice:17"));
    if (!r.works) move_test::empty_work_pool();
    if (!r.shells) move_test::empty_hitck_pool();
    p->wk.frame_b3 = 0;
    pl2f_sp91(p);
    EXPECT_EQ(count_of("pls2f_set:600"), 0);
    frame_marker(46, 0, 1);
    mv_anim(p, 2, 46);
    pl2f_sp91(p);
    pl2f_sp91(p);
    EXPECT_EQ(mv_step(p), 2);
    EXPECT_EQ(count_of("pls2f_set:600"), r.objects_asked);
    EXPECT_EQ(count_of("pshl2f_set:200"), r.works ? 1 : 0);
    EXPECT_EQ(shell_count, r.shells_made);
    if (r.shells_made != 0) EXPECT_TRUE(port_at<WORK>(shells[0])->target != 0);
    frame_marker(46, 0, 0);
  }
  CASE(nullptr, 0);
}

// Special 11 runs its own two steps: the take-off (the CPU's direction bit as +34) and, at the
// end, the long jump in the jump mode, backward only for a negative +34.
TEST(pl2f_specials, special_11_long_jump_by_direction) {
  struct row {
    uint8_t cpu, direction;
    int8_t variant;
    int32_t vx, vy;
    uint32_t anim;
  } rows[] = {{0, 0, 1, 0x78000, 0x70000, 10}, {0, 0, -1, -0x78000, 0x74000, 11}, {1, 1, -1, 0x78000, 0x70000, 10}};
  for (const row& r : rows) {
    CASE("cpu, variant", r.cpu * 10 + r.variant);
    rig g;
    PLW* p = g.p;
    p->cpu = r.cpu;
    p->cpu_direction = r.direction;
    pl2f_variant(p) = r.variant;
    p->crouching = 1;
    mv_goto(p, 0);
    pl2f_spb(p);
    EXPECT_EQ(mv_step(p), 1);
    EXPECT_EQ(p->anim_no, 8u);
    mv_goto(p, 9);
    p->wk.frame_flags = 0xFF;
    pl2f_spb(p);
    EXPECT_EQ(play_test::routine(p), 0x000301u);
    EXPECT_EQ(p->crouching, 0);
    EXPECT_EQ(p->wk.speed_x, fwd(p, r.vx));
    EXPECT_EQ(p->wk.speed_y, r.vy);
    EXPECT_EQ(p->anim_no, r.anim);
  }
  CASE(nullptr, 0);
}

// Dropping from 40 above the floor the animation runs down to 33, then holds 6 from 32 and 7
// from 16; the landing goes on to the hop.
TEST(pl2f_specials, special_12_poses_by_height) {
  rig g;
  PLW* p = g.p;
  p->floor_y = 0;
  mv_anim(p, 2, 50);
  p->wk.y = 41 << 16;
  mv_speeds(p, 0, -0x10000, 0, 0);
  pl2f_variant(p) = -1;
  mv_goto(p, 0);
  pl2f_spc0(p);
  EXPECT_EQ(mv_step(p), 1);
  EXPECT_EQ(p->wk.y_int, 40);
  EXPECT_EQ(p->wk.speed_y, -0x16000);
  EXPECT_TRUE(play_test::calls.has("super_add:4"));
  mv_speeds(p, 0, -0x10000, 0, 0);  // a steady pixel a frame
  for (int32_t h = 39; h >= 1; h--) {
    CASE("height", h);
    pl2f_spc1(p);
    EXPECT_EQ(p->wk.y_int, h);
    EXPECT_EQ(p->anim_no, h > 32 ? 50u : h > 16 ? 6u : 7u);
  }
  CASE(nullptr, 0);
  land_now(true);
  pl2f_spc1(p);
  EXPECT_EQ(mv_step(p), 2);
  EXPECT_EQ(p->anim_no, 2u);
  land_now(false);
  for (int32_t n = 0; n < 4 && mv_step(p) == 2; n++) pl2f_spc2(p);
  EXPECT_EQ(p->anim_no, 4u);
  EXPECT_EQ(p->wk.speed_x, fwd(p, -0x40000));
  pl2f_spc3(p);
  EXPECT_EQ(mv_step(p), 3);
  p->wk.speed_y = -1;
  pl2f_spc3(p);
  EXPECT_EQ(play_test::routine(p), 0x000301u);
}

// ---- Mutation run ----

namespace {

uint32_t mutation_state;
uint32_t next_random() {
  mutation_state = mutation_state * 1103515245u + 12345u;
  return mutation_state >> 8;
}

bool allowed_hole(const char* name) {
  static const char* const prefixes[] = {"pl_char_", "sp53_time_tbl__1074[", "sp72_rate_tbl__1290[",
                                         "pl2f_sp41_tbl__968[", "sp3_rate_tbl__922[", "sp2_type_tbl__849[",
                                         "rnd_time_tbl__1667[", "pl2f_lose36"};
  for (const char* p : prefixes) {
    if (strncmp(name, p, strlen(p)) == 0) return true;
  }
  return false;
}

}  // namespace

// Random steps, strengths, shot strengths, requests, inputs and CPU variants through every step
// of the moves: no trap, and the only holes the tables' rows and refused animations.
TEST(pl2f_specials, mutation_run_of_every_step) {
  using step_fn = int32_t (*)(PLW*);
  static const step_fn steps[] = {
      pl2f_sp10, pl2f_sp11, pl2f_sp12, pl2f_sp20, pl2f_sp21, pl2f_sp22, pl2f_sp30, pl2f_sp31, pl2f_sp32,
      pl2f_sp33, pl2f_sp34, pl2f_sp40, pl2f_sp41, pl2f_sp42, pl2f_sp43, pl2f_sp44, pl2f_sp45, pl2f_sp50,
      pl2f_sp51, pl2f_sp52, pl2f_sp53, pl2f_sp54, pl2f_sp55, pl2f_sp56, pl2f_sp60, pl2f_sp61, pl2f_sp62,
      pl2f_sp63, pl2f_sp64, pl2f_sp65, pl2f_sp66, pl2f_sp70, pl2f_sp71, pl2f_sp72, pl2f_sp73, pl2f_sp80,
      pl2f_sp81, pl2f_sp82, pl2f_sp83, pl2f_sp84, pl2f_sp90, pl2f_sp91, pl2f_spb,  pl2f_spc0, pl2f_spc1,
      pl2f_spc2, pl2f_spc3};
  rig g;
  mutation_state = 0x2F69;
  int32_t first_new = port_hole_count;
  for (int32_t n = 0; n < 6000; n++) {
    PLW* p = g.p;
    p->wk.rtn[2] = static_cast<uint8_t>(next_random() % 12);
    p->strength = static_cast<uint8_t>(next_random());
    pl2f_variant(p) = static_cast<int8_t>(next_random());
    shot_request::set(p, static_cast<int8_t>(next_random()));
    p->cpu = static_cast<uint8_t>(next_random() & 1);
    p->input_copy = static_cast<int16_t>(next_random());
    for (uint16_t& w : p->lever_face) w = static_cast<uint16_t>(next_random());
    p->wk.frame_b3 = static_cast<uint8_t>(next_random());
    p->wk.frame_b2 = static_cast<uint8_t>(next_random());
    p->wk.frame_flags = static_cast<uint8_t>(next_random() & 0x80);
    p->attack_result = static_cast<uint8_t>(next_random() & 1);
    p->edge_pushed = static_cast<uint8_t>(next_random() % 3);
    p->wk.y_int = static_cast<int16_t>(next_random() % 200 - 20);
    p->wk.speed_y = static_cast<int32_t>(next_random() << 4);
    land_now((next_random() & 3) == 0);
    steps[next_random() % (sizeof steps / sizeof steps[0])](p);
    if (next_random() % 64 == 0) move_test::refill_pools();
  }
  int32_t bad = 0;
  for (int32_t i = first_new; i < port_hole_count; i++) {
    if (!allowed_hole(port_holes[i].name)) {
      port_test::write(port_holes[i].name);
      bad++;
    }
  }
  EXPECT_EQ(bad, 0);
}
