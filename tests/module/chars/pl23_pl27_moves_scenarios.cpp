// Characters 0x23 and 0x27 played frame by frame on the synthetic characters "moves23" and
// "moves27" (tests/module/player/characters/). Their frames carry what the steps wait for: voice
// bytes on 0x23's rush, supers and guard cancel; throw markers 16-19 (and 48, 2) before the
// release marker 1; signed markers 5 and 251 on the lunging super; rush and slam animations that
// loop on marked frames; the shell return's markers 2 and 3; 0x27's intro markers and two-marker
// normals. The win-pose offsets and the stance keys are the test's own values.
// Usage: character_moves_2327 FIXTURES TRACE.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "game/chars/grapple.h"
#include "game/chars/pl0a.h"
#include "game/chars/pl23.h"
#include "game/chars/pl27.h"
#include "game/player/damage_calls.h"
#include "game/player/down_steps.h"
#include "game/player/throw_calls.h"
#include "tests/module/chars/move_harness.h"

using namespace move_test;

namespace {

namespace f = pl23_field;

// These go to start as the routine, which the code then reads back from rtn[0]; the intro tests
// expect rtn[0] to equal routine_play once the pose has handed back.
constexpr uint8_t routine_play = 0, routine_throw = 2, routine_win = 4, routine_intro = 7;
constexpr uint8_t mode_normal = 5, mode_throw = 3, mode_win = 2, mode_intro = 1, mode_special = 7, mode_super = 8;

// ---- Recorders of the units' own callees ----

int32_t catch_answer, dm_catch_answer;
// Holds the shell last passed to pshl23_set. set_up_2327 resets it to null, so a pointer found
// here comes from the current case.
PLW* shell_seen;

// As in the other recorders, note appends the callee's name and its numbers to the chain text. The
// fighter pointer is left out, so the expected strings hold only numbers that are the same on each
// run.
void rec_cm_vo(PLW*, int32_t id) { note("VorqSnd_cm_vo_Req", 1, &id); }
void rec_vib(int32_t side, int32_t pattern) {
  int32_t a[2] = {side, pattern};
  note("Vib_req", 2, a);
}
void rec_spe_ctr(PLW*, int32_t dx, int32_t dy) {
  int32_t a[2] = {dx, dy};
  note("ef_phit_spe_ctr_set", 2, a);
}
void rec_gr_hit(PLW*, int32_t dx, int32_t dy) {
  int32_t a[2] = {dx, dy};
  note("ef_gr_hit_set", 2, a);
}
void rec_sup(PLW*, int32_t dx, int32_t dy) {
  int32_t a[2] = {dx, dy};
  note("ef_phit_sup_set", 2, a);
}
// Keeps the incoming shell as a PLW pointer because shell_return_23 compares it with the PLW
// pointer it gave to pl23_golf_set. The null result means that no new shell object exists in these
// tests.
HITCK_WORK* rec_pshl23(PLW*, HITCK_WORK* shell) {
  note("pshl23_set");
  shell_seen = reinterpret_cast<PLW*>(shell);
  return nullptr;
}
void rec_smoke(PLW*) { note("efct23_smoke_set"); }
uint32_t rec_pshl27(PLW*, int32_t kind) {
  note("pshl27_set", 1, &kind);
  return 0;
}
uint32_t rec_pls27(PLW*, int32_t kind, int32_t sub) {
  int32_t a[2] = {kind, sub};
  note("pls27_set", 2, a);
  return 0;
}
// Answers with the opponent, so the code that runs after a catch has a real fighter to work on.
PLW* rec_ok_catch(PLW* p) {
  note("ok_catch");
  return pl_opponent(p);
}
// Leaves no record, so a call to it never shows up in the chain strings that are compared word for
// word.
void rec_hosei0(PLW*) {}
void rec_catch_sd(PLW*, int32_t) { note("pl_catch_sd"); }
// The outcome is whatever the running case put in catch_answer. The recorded row number lets
// grab_27 check which row each strength asks for.
int32_t rec_catch_check(PLW*, int32_t row) {
  note("catch_check", 1, &row);
  return catch_answer;
}
int32_t rec_dm_catch_check(PLW*, int32_t row) {
  note("dm_catch_check", 1, &row);
  return dm_catch_answer;
}
// The release clears the hold +350 of both fighters, as the fight resolution's does.
void rec_release(PLW* p, int32_t row) {
  note("catch_out", 1, &row);
  // rush_super_27 sets this field to 1 on both fighters and then expects exactly one catch_out(76)
  // for the whole step, so the clearing has to cover both sides.
  p->move_priority = 0;
  pl_opponent(p)->move_priority = 0;
}

// Runs the harness set-up first, then binds the callees that are specific to these two fighters.
// Every case calls it again, directly or through special, so a case must write its own fields
// after this call. The sweeps receive it as their set-up function too.
PLW* set_up_2327(uint8_t c, uint8_t facing) {
  PLW* p = set_up(c, facing);
  using port_test::bind;
  bind(grab_call::VorqSnd_cm_vo_Req, rec_cm_vo);
  bind(grab_call::Vib_req, rec_vib);
  bind(grab_call::ef_phit_spe_ctr_set, rec_spe_ctr);
  bind(down_call::ef_gr_hit_set, rec_gr_hit);
  bind(pl0a_call::ef_phit_sup_set, rec_sup);
  bind(pl23_call::pshl23_set, rec_pshl23);
  bind(pl23_call::efct23_smoke_set, rec_smoke);
  bind(pl27_call::pshl27_set, rec_pshl27);
  bind(pl27_call::pls27_set, rec_pls27);
  bind(pl27_call::dm_catch_check, rec_dm_catch_check);
  bind(throw_call::ok_catch, rec_ok_catch);
  bind(throw_call::catch_hosei0, rec_hosei0);
  bind(throw_call::pl_catch_sd, rec_catch_sd);
  bind(throw_call::catch_check, rec_catch_check);
  bind(move_call::catch_out, rec_release);
  // Both checks answer "no catch" by default. A case that wants a catch must set the answer after
  // set-up; grab_27, for example, writes 1 only once special has returned.
  catch_answer = dm_catch_answer = 0;
  shell_seen = nullptr;
  SYSTEM_WORK* s = sys_work();
  // This is system-wide state rather than the fighter's, and intros_27 changes it, so it is put
  // back to a known value for each case.
  s->intro_hold = 0;
  s->slow_cycles = 0;
  return p;
}

// Undoes the binds of set_up_2327 one for one, then has the harness drop its own recorders. A
// callee bound above needs its line here as well, or its recorder stays bound after the scenario
// ends.
void unbind_2327() {
  using port_test::unbind;
  unbind(grab_call::VorqSnd_cm_vo_Req);
  unbind(grab_call::Vib_req);
  unbind(grab_call::ef_phit_spe_ctr_set);
  unbind(down_call::ef_gr_hit_set);
  unbind(pl0a_call::ef_phit_sup_set);
  unbind(pl23_call::pshl23_set);
  unbind(pl23_call::efct23_smoke_set);
  unbind(pl27_call::pshl27_set);
  unbind(pl27_call::pls27_set);
  unbind(pl27_call::dm_catch_check);
  unbind(throw_call::ok_catch);
  unbind(throw_call::catch_hosei0);
  unbind(throw_call::pl_catch_sd);
  unbind(throw_call::catch_check);
  unbind_recorders();
}

// The entries are positional: attack, special, throw, intro, win pose. A swapped pair would run
// the wrong routine for a given rtn[0].
constexpr fighter_dispatch f23 = {pl23_atck, pl23_special, pl23_nage, pl23_appear, pl23_win};
constexpr fighter_dispatch f27 = {pl27_atck, pl27_special, pl27_nage, pl27_appear, pl27_win};

// The dispatcher is looked up again for each frame, because a frame may move the fighter into
// another routine, as an intro does when it hands back to play.
const char* play23(PLW* p) { return frame(p, dispatcher_of(f23, p)); }
const char* play27(PLW* p) { return frame(p, dispatcher_of(f27, p)); }

// Counts the recorded calls of one callee whatever their arguments, where calls_of needs the full
// text. Only calls noted with arguments are found, since the search includes the opening
// parenthesis: "ok_catch;" would not count.
int32_t calls_named(const char* name) {
  char needle[40];
  // The buffer takes a name of up to 38 characters plus the parenthesis and the terminator; a
  // longer one would be cut and could match something else.
  snprintf(needle, sizeof needle, "%s(", name);
  int32_t n = 0;
  for (const char* at = chain_calls; (at = strstr(at, needle)) != nullptr; at += strlen(needle)) {
    // A match must begin the text or follow a semicolon. Without this, a search for catch_check
    // would also count the tail of "dm_catch_check(73)".
    if (at == chain_calls || at[-1] == ';') n++;
  }
  return n;
}

// A special started as the command list leaves it: number, strength, routine 0 mode 7 or 8.
PLW* special(uint8_t c, uint16_t number, uint8_t s, uint8_t facing, bool super = false) {
  // Set-up comes first and start last, so that the move number and strength are in place before
  // the first frame. No step is awaited here; callers play on from the start of the move.
  PLW* p = set_up_2327(c, facing);
  p->special_no = number;
  p->strength = s;
  start(p, routine_play, super ? mode_super : mode_special);
  return p;
}

// Frames while the step byte is `step` in the same routine, at most `limit`; the frames played.
int32_t frames_in_step(const fighter_dispatch& d, PLW* p, int32_t step, int32_t limit) {
  // The routine is remembered because step numbers repeat between routines: after a hand-back, the
  // same step value could belong to the next routine and would be counted wrongly.
  uint8_t routine = p->wk.rtn[0];
  int32_t n = 0;
  // The frame that leaves the step is counted too, as the test comes before the frame and the
  // count after it. A result equal to the limit means the step had not ended, so callers pass a
  // limit well above the expected number, such as 400 for at most 248.
  for (; mv_step(p) == step && p->wk.rtn[0] == routine && n < limit; n++) frame(p, dispatcher_of(d, p));
  return n;
}

// A random state whose next Rnd() & mask is `want`.
void draw_next(uint32_t mask, uint32_t want) {
  // Tries seeds 1 to 1023, split over the two state bytes: 0x1FF gives Krnd0 0xFF and Krnd1 1.
  // Testing a seed uses up its draw, so the matching seed is written again before returning. Any
  // draw made between this call and the code under test would spoil the choice.
  for (uint32_t seed = 1; seed < 1024; seed++) {
    Krnd0 = static_cast<uint8_t>(seed);
    Krnd1 = static_cast<uint8_t>(seed >> 8);
    if ((Rnd() & mask) != want) continue;
    Krnd0 = static_cast<uint8_t>(seed);
    Krnd1 = static_cast<uint8_t>(seed >> 8);
    return;
  }
  // Reached only when none of the seeds gives the wanted value, which fails the case instead of
  // letting it run with an arbitrary draw.
  EXPECT_TRUE(false);
}

// Both characters are read into the same image buffer, so all scenarios of one fighter have to run
// before the next is loaded.
bool load(const char* fixtures, const char* name) {
  return player_test::load_character(fixtures, name, image, sizeof image) != 0;
}

// ---- 0x23: normals by distance ----

void normals_23() {
  // Most standing rows come in pairs on either side of a distance limit: a light punch at 31 is
  // normal 0 and at 32 normal 1, a heavy punch changes from 4 to 5 between 65 and 66. Strength 3
  // is out of range and must start nothing.
  struct row {
    uint8_t kick, crouch, strength;
    int16_t distance;
    int32_t number;  // -1: none started
  } rows[] = {
      {0, 0, 0, 31, 0},  {0, 0, 0, 32, 1},  {0, 0, 1, 43, 2},  {0, 0, 1, 44, 3},  {0, 0, 2, 65, 4},
      {0, 0, 2, 66, 5},  {1, 0, 0, 47, 6},  {1, 0, 1, 48, 9},  {1, 0, 2, 69, 10}, {1, 0, 2, 70, 11},
      {0, 1, 1, 0, 13},  {1, 1, 2, 0, 17},  {0, 1, 3, 0, -1},  {0, 0, 3, 0, -1},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("0x23 normal", i++);
    trace_case = "0x23 normal";
    PLW* p = set_up_2327(0x23, 1);
    p->attack_kind = r.kick;
    p->attack_stance = r.crouch;
    p->strength = r.strength;
    p->distance = r.distance;
    start(p, routine_play, mode_normal);
    play23(p);
    char want[24];
    snprintf(want, sizeof want, "pl_atck_nml(%d)", r.number);
    // For the rows with -1 no normal of any number may have started, so the count goes by name
    // alone. The others need exactly one call with the expected number.
    EXPECT_EQ(r.number < 0 ? calls_named("pl_atck_nml") : calls_of(want), r.number < 0 ? 0 : 1);
    // The step moves on even for strength 3, where no normal was started; only the rows with a
    // number are then played to their end.
    EXPECT_EQ(mv_step(p), 1);
    if (r.number >= 0) EXPECT_TRUE(play_to_hand_back(f23, p));
  }
  CASE(nullptr, 0);
}

// ---- 0x23: the throw ----

void throw_23() {
  for (uint8_t kind = 0; kind < 2; kind++) {
    CASE("0x23 throw", kind);
    trace_case = kind ? "0x23 kick throw" : "0x23 punch throw";
    PLW* p = set_up_2327(0x23, 1);
    p->throw_kind = kind;
    // Gives the opponent a known side number; the expected chain below contains a Vib_req whose
    // first argument is 1.
    pl_opponent(p)->side_no = 1;
    start(p, routine_throw, mode_throw);
    play23(p);
    EXPECT_EQ(p->anim_no, kind ? 27u : 26u);
    // To the release: each of markers 16-19 acts once and is cleared, 48 only cleared.
    int32_t n = 0;
    // The cap of 20 frames keeps a throw that never releases from looping forever; the step check
    // after the loop then fails.
    for (; mv_step(p) == 1 && n < 20; n++) {
      uint32_t frame_before = p->wk.frame;
      // The marker has to be read before the frame is played, because that frame acts on it and
      // may clear it or move on.
      bool release = mv_marker(p) == 1;
      play23(p);
      if (release) EXPECT_EQ(p->wk.frame, frame_before);  // no animation step in that frame
      // Markers 16 to 19 are 0x10 to 0x13 and 48 is 0x30, so all of them carry bit 0x10 and must
      // have lost it after their frame. Markers 1 and 2 do not have the bit and are not covered by
      // this check.
      if (mv_step(p) == 1) EXPECT_TRUE((p->wk.frame_b3 & 0x10) == 0);
    }
    char want[400];
    // The whole chain is compared, so an extra, missing or reordered call fails. The two throws
    // differ only in the release row at the end, 52 for the punch and 53 for the kick.
    snprintf(want, sizeof want,
             "VorqSnd_cm_vo_Req(50);ef_gr_hit_set(-32,0);Vib_req(1,3);VorqSnd_pl_vo_Req(42);VorqSnd_pl_vo_Req(8);"
             "VorqSnd_cm_vo_Req(6);ef_phit_set(-32,16);catch_dm_calc(82);ef_sp_gr_hit_set(-32,0);"
             "ef_phit_set(-16,64);catch_out(%d);",
             kind ? 53 : 52);
    EXPECT_STREQ(chain_calls, want);
    EXPECT_EQ(p->wk.frame_b3, 1);  // the release marker stays: no bit 0x10
    EXPECT_EQ(calls_of(kind ? "catch_out(53)" : "catch_out(52)"), 1);
    EXPECT_EQ(mv_step(p), kind ? 2 : 3);
    EXPECT_EQ(p->throw_draw, kind ? 0 : -1);
    // Taken at the release, so that only the movement of the ending is measured and not that of
    // the hold before it.
    int16_t x0 = p->wk.x_int;
    EXPECT_TRUE(play_to_hand_back(f23, p));
    EXPECT_EQ(calls_of("pl_to_normal"), 1);
    // The second ending plays 2:43 and steps forward by its frame values 3 and 2.
    EXPECT_EQ(p->wk.x_int - x0, kind ? 0 : 5);
  }
  CASE(nullptr, 0);
}

// ---- 0x23: win pose and intros ----

void win_23() {
  // With all offsets at zero the pose is the base animation, 44, whatever win_random holds.
  for (int32_t i = 0; i < 16; i++) win_chr_tbl__57_00390610[i] = 0;
  trace_case = "0x23 win";
  // Starts facing 0 with the opponent on side 1, so the facing of 1 expected after the first frame
  // proves that the routine turned the fighter.
  PLW* p = set_up_2327(0x23, 0);
  p->opponent_side = 1;
  p->win_random = 5;
  start(p, routine_win, mode_win);
  play23(p);
  EXPECT_EQ(p->wk.facing, 1);
  play23(p);
  play23(p);
  EXPECT_EQ(p->anim_no, 44u);
  // Unmarked frames wait in step 3; the marker 3 sets the timer.
  play23(p);
  EXPECT_EQ(mv_step(p), 3);
  play23(p);
  EXPECT_EQ(mv_step(p), 4);
  EXPECT_EQ(p->wk.timer0, 3);
  // The timer of 3 runs out over three frames in which nothing is reported; score_wait_wait comes
  // on the fourth and only once.
  for (int32_t n = 0; n < 3; n++) play23(p);
  EXPECT_EQ(calls_of("score_wait_wait"), 0);
  play23(p);
  EXPECT_EQ(calls_of("score_wait_wait"), 1);
}

void intros_23() {
  // Against 0x27: 48 frames, the spoken pose (markers 1-3), the taunt, then play.
  {
    CASE("0x23 vs 0x27", 0);
    trace_case = "0x23 vs 0x27";
    PLW* p = set_up_2327(0x23, 1);
    pl_opponent(p)->wk.char_id = 0x27;
    start(p, routine_intro, mode_intro);
    play23(p);
    EXPECT_EQ(p->wk.timer0, 48);
    // The first frame only sets the timer. Its 48 counts then take 48 frames of step 1, the last
    // of which already starts the next pose.
    EXPECT_EQ(frames_in_step(f23, p, 1, 100), 48);
    EXPECT_EQ(p->anim_no, 17u);
    EXPECT_TRUE(play_to_step(f23, p, 3));
    EXPECT_STREQ(chain_calls, "VorqSnd_cm_vo_Req(42);VorqSnd_pl_vo_Req(42);VorqSnd_pl_vo_Req(28);");
    EXPECT_EQ(p->anim_no, 24u);
    EXPECT_TRUE(play_to_step(f23, p, 4));
    EXPECT_EQ(p->anim_no, 25u);
    EXPECT_TRUE(play_to_hand_back(f23, p));
    EXPECT_EQ(p->wk.rtn[0], routine_play);
    EXPECT_EQ(p->intro_state, 0);
  }
  // Against 0x04: the walk, bounced back at four times the speed for 5 counted frames, on at
  // the first speed for 20, then back to the start position.
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("0x23 vs 0x04", facing);
    trace_case = "0x23 vs 0x04";
    PLW* p = set_up_2327(0x23, facing);
    pl_opponent(p)->wk.char_id = 0x04;
    start(p, routine_intro, mode_intro);
    play23(p);
    // Speeds are 16.16 fixed point, so this is 1.5 pixels per frame, positive when facing is 1.
    int32_t walk = facing ? 0x18000 : -0x18000;
    EXPECT_EQ(p->wk.speed_x, walk);
    EXPECT_EQ(p->scroll_hold, 1);
    // With facing 1 the speeds are 1.5, then -6 for the bounce, then 1.5 again. Each phase is
    // checked against its own number of timer counts.
    struct phase {
      int32_t counted, speed;
    } phases[] = {{22, walk}, {5, -4 * walk}, {20, walk}};
    for (const phase& ph : phases) {
      // Frames in which the timer does not fall are played but not counted, so the loop may take
      // more frames than the phase has counts. The guard ends it after 200 if the timer stops for
      // good.
      int32_t counted = 0, guard = 0;
      while (p->wk.timer0 > 0 && guard++ < 200) {
        EXPECT_EQ(p->wk.speed_x, ph.speed);
        int16_t before = p->wk.timer0;
        play23(p);
        if (p->wk.timer0 < before) counted++;
      }
      EXPECT_EQ(counted, ph.counted);
      play23(p);  // the phase's turn
    }
    EXPECT_EQ(calls_of("ef_phit_spe_ctr_set(-67,88)"), 2);
    // The two sums accept either side number in the vibration call, because the side is not what
    // this case checks.
    EXPECT_EQ(calls_of("Vib_req(1,4)") + calls_of("Vib_req(0,4)"), 2);
    EXPECT_EQ(mv_step(p), 2);
    // The way back runs against the walk at twice its speed, 3 pixels per frame.
    EXPECT_EQ(p->wk.speed_x, facing ? -0x30000 : 0x30000);
    EXPECT_TRUE(play_to_step(f23, p, 3));
    // Compares the full fixed-point position, so the fighter has to be placed exactly on the start
    // point and not merely near it. The table holds three values per side, x being the first.
    EXPECT_EQ(p->wk.x, pl_init_pos_tbl[3 * pl_side(p)]);
    EXPECT_EQ(p->scroll_hold, 0);
    EXPECT_EQ(p->wk.timer0, 102);
    EXPECT_TRUE(play_to_hand_back(f23, p));
  }
  CASE(nullptr, 0);
}

// ---- 0x23: specials ----

// Move 0 repeats its marked hit s + 1 times, move 5 s + 3 times; the rush voices its frame
// again each time the loop comes back to it.
void rush_counts_23() {
  for (uint8_t s = 0; s < 3; s++) {
    CASE("0x23 rush", s);
    trace_case = "0x23 rush";
    PLW* p = special(0x23, 0, s, 1);
    play23(p);
    EXPECT_EQ(p->wk.timer0, s + 1);
    int32_t hits = 0;
    for (int32_t n = 0; n < 40 && mv_step(p) == 1; n++) {
      play23(p);
      // frame_called looks at the frame just played, so each return of the loop to the voiced
      // frame adds one: one, two and three hits for the three strengths.
      if (frame_called("VorqSnd_pl_vo_Req(7)")) hits++;
    }
    EXPECT_EQ(hits, s + 1);
    EXPECT_EQ(p->anim_no, s + 3u);
    EXPECT_TRUE(play_to_hand_back(f23, p));
  }
  for (uint8_t s = 0; s < 3; s++) {
    CASE("0x23 super rush", s);
    trace_case = "0x23 super rush";
    PLW* p = special(0x23, 5, s, 1, true);
    EXPECT_TRUE(play_to_step(f23, p, 3));
    EXPECT_EQ(calls_of("pl_spcom_ef(-40,96)"), 1);
    EXPECT_EQ(calls_of("super_time_set"), 1);
    EXPECT_EQ(p->super_freeze, 0);
    EXPECT_EQ(p->wk.timer0, s + 3);
    // Hits are read from the falling timer and voices from the recorded calls, because the two
    // differ by one: the heavy move counts 5 hits but only 4 voices.
    int32_t hits = 0, voiced = 0;
    for (int32_t n = 0; n < 60 && mv_step(p) == 3; n++) {
      int16_t before = p->wk.timer0;
      play23(p);
      if (p->wk.timer0 < before) hits++;
      if (frame_called("VorqSnd_pl_vo_Req(3)")) voiced++;
    }
    EXPECT_EQ(hits, s + 3);
    // The hit frame's voice plays after the step: the last hit has started the next animation.
    EXPECT_EQ(voiced, s + 2);
    EXPECT_EQ(calls_of("efct23_smoke_set"), 1);
    // Only the heavy version passes through step 4, where the grab is decided; the other two go
    // straight to the recovery in step 6.
    EXPECT_EQ(mv_step(p), s == 2 ? 4 : 6);
    EXPECT_TRUE(play_to_hand_back(f23, p));
    // attack_result stays 0 in this loop, so even the heavy version goes past the grab without
    // holding anyone.
    EXPECT_EQ(calls_named("catch_out"), 0);
  }
  CASE(nullptr, 0);
}

// Heavy move 5 grabs only when the last counted hit connected.
void super_rush_grab_23() {
  // The loop value serves both as the attack result given to the move and as the number of times
  // each grab call is expected.
  for (uint8_t hit = 0; hit < 2; hit++) {
    CASE("0x23 super rush grab", hit);
    trace_case = "0x23 super rush grab";
    PLW* p = special(0x23, 5, 2, 1, true);
    EXPECT_TRUE(play_to_step(f23, p, 4));
    EXPECT_EQ(p->attack_result, 0);
    // Written only once step 4 is reached, since the next frame is the one that reads it. The
    // check above makes sure that the result was not already set on the way.
    p->attack_result = hit;
    // A value other than zero makes the clearing visible: a grab must bring it to 0, a miss must
    // leave it at 3.
    pl_opponent(p)->air_reactions = 3;
    play23(p);
    EXPECT_EQ(mv_step(p), hit ? 5 : 6);
    EXPECT_EQ(calls_of("ok_catch"), hit);
    EXPECT_EQ(pl_opponent(p)->air_reactions, hit ? 0 : 3);
    EXPECT_TRUE(play_to_hand_back(f23, p));
    EXPECT_EQ(calls_of("catch_out(56)"), hit);
    EXPECT_EQ(calls_of("ef_phit_sup_set(8,190)"), hit);
    EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(25)"), hit);
  }
  CASE(nullptr, 0);
}

// The stance: 16 frames when the strength's keys are absent from the start, 76 when held
// throughout; voices 43 and 6 once; the last marker plays 42, and 10 unless a counter ran.
void stance_23() {
  struct row {
    bool held, countered;
    int32_t frames;
  } rows[] = {{false, false, 16}, {true, false, 76}, {false, true, 16}};
  for (uint8_t s = 0; s < 3; s++) {
    // Gives the strengths the keys 0x100, 0x200 and 0x400, one bit each, so that one strength's
    // key is never taken for another's.
    sp4key_tbl__525[s] = static_cast<uint16_t>(0x100u << s);
    for (const row& r : rows) {
      CASE("0x23 stance", s * 10 + (&r - rows));
      trace_case = "0x23 stance";
      PLW* p = special(0x23, 4, s, 1);
      // In the rows that do not hold, the key of the next strength is pressed instead (for heavy
      // that is 0x100). This shows that only the move's own key prolongs the stance.
      p->input_copy = static_cast<int16_t>(r.held ? 0x100u << s : 0x100u << ((s + 1) % 3));
      play23(p);
      // Set after the first frame, when the move is already in step 1, as a counter would happen
      // during the stance. The last check of the case expects the move to have cleared it again.
      if (r.countered) f::countered::set(p, 1);
      EXPECT_EQ(frames_in_step(f23, p, 1, 200), r.frames);
      EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(43)"), 1);
      EXPECT_TRUE(strstr(chain_calls, "VorqSnd_pl_vo_Req(43);VorqSnd_pl_vo_Req(6);") != nullptr);
      EXPECT_EQ(p->anim_no, s + 21u);
      EXPECT_EQ(p->wk.timer0, 0);
      EXPECT_EQ(p->wk.timer1, 0);
      EXPECT_TRUE(play_to_hand_back(f23, p));
      EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(42)"), 1);
      EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(10)"), r.countered ? 0 : 1);
      EXPECT_EQ(f::countered::get(p), 0);
    }
  }
  CASE(nullptr, 0);
}

// The shell return: a new shell always; the incoming one dies only with +336 or +380 set. The
// move plays voice 28 at its last marker only after a return.
void shell_return_23() {
  struct row {
    uint8_t f336, f380;
    bool dies;
  } rows[] = {{1, 0, true}, {0, 1, true}, {0, 0, false}};
  for (const row& r : rows) {
    CASE("pl23_golf_set", &r - rows);
    trace_case = "pl23_golf_set";
    PLW* p = special(0x23, 3, 0, 1);
    play23(p);
    // One zeroed block stands for the incoming shell and is viewed both as HITCK_WORK and as PLW.
    // It is cleared for each row so that nothing carries over from the row before.
    alignas(16) static uint8_t shell_bytes[sizeof(HITCK_WORK)];
    memset(shell_bytes, 0, sizeof shell_bytes);
    HITCK_WORK* s = reinterpret_cast<HITCK_WORK*>(shell_bytes);
    s->flag336 = r.f336;
    s->flag380 = r.f380;
    // The starting values 1, 4 and 3 differ from those of a dying shell, which are 2, 0 and -1, so
    // the checks can tell a changed field from an untouched one.
    s->wk.phase = 1;
    s->wk.rtn[0] = 4;
    s->hit_count = 3;
    PLW* shell = reinterpret_cast<PLW*>(shell_bytes);
    // Called through the damage-call table rather than by name, so the table entry is tested
    // together with the function.
    damage_call::calls.pl23_golf_set(p, shell);
    EXPECT_EQ(f::flag::get(p), 1);
    EXPECT_EQ(p->attacking, 1);
    EXPECT_STREQ(chain_calls, "super_add(4);VorqSnd_cm_vo_Req(42);pshl23_set;");
    EXPECT_TRUE(shell_seen == shell);
    // Both flags are cleared in every row, also in the one where they were already zero and the
    // shell lives on.
    EXPECT_EQ(s->flag336, 0);
    EXPECT_EQ(s->flag380, 0);
    EXPECT_EQ(s->wk.phase, r.dies ? 2 : 1);
    EXPECT_EQ(s->wk.rtn[0], r.dies ? 0 : 4);
    EXPECT_EQ(s->hit_count, r.dies ? -1 : 3);
    EXPECT_TRUE(play_to_hand_back(f23, p));
    EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(42)"), 1);
    EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(28)"), 1);
    EXPECT_EQ(f::flag::get(p), 0);
  }
  CASE("no return", 0);
  trace_case = "0x23 move 3 without a return";
  PLW* p = special(0x23, 3, 1, 1);
  EXPECT_TRUE(play_to_hand_back(f23, p));
  EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(42)"), 1);
  EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(28)"), 0);
  CASE(nullptr, 0);
}

// The lunging super moves by its markers as signed bytes: 5 forward, 251 five back.
void lunge_super_23() {
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("0x23 lunge super", facing);
    trace_case = "0x23 lunge super";
    PLW* p = special(0x23, 6, 0, facing, true);
    EXPECT_TRUE(play_to_step(f23, p, 3));
    EXPECT_EQ(calls_of("pl_spcom_ef(12,68)"), 1);
    int32_t d = facing ? 1 : -1;
    int16_t x0 = p->wk.x_int;
    // The steps of 5 forward and 5 back cancel out, so the final position alone would also pass if
    // neither marker were obeyed. This flag proves that the forward half took place.
    bool seen_forward = false;
    for (int32_t n = 0; n < 20 && mv_step(p) == 3; n++) {
      play23(p);
      if (p->wk.x_int == x0 + 5 * d) seen_forward = true;
    }
    EXPECT_TRUE(seen_forward);
    EXPECT_EQ(p->wk.x_int, x0);
    EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(4)"), 1);
    EXPECT_EQ(p->anim_no, 38u);
    EXPECT_TRUE(play_to_step(f23, p, 5));
    // The same positive 18 pixels per frame is expected for both facings, unlike the walk in the
    // intro, whose speed carries the sign of the facing.
    EXPECT_EQ(p->wk.speed_x, 0x120000);
    EXPECT_TRUE(play_to_step(f23, p, 6));
    EXPECT_EQ(p->wk.speed_x, 0);
    int16_t x1 = p->wk.x_int;
    EXPECT_TRUE(play_to_hand_back(f23, p));
    EXPECT_EQ(p->wk.x_int, x1 + 3 * d);
  }
  CASE(nullptr, 0);
}

// The guard-cancel attack's voice frame lasts three frames and plays once; the same voice on
// the frame after the silent one plays again.
void guard_cancel_voice_23() {
  trace_case = "0x23 guard cancel";
  PLW* p = special(0x23, 8, 1, 1);
  EXPECT_TRUE(play_to_hand_back(f23, p));
  // A voice repeated on every frame of the three-frame hold would give at least four calls; the
  // two expected are one for the hold and one after the silent frame.
  EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(9)"), 2);
}

// ---- 0x27 ----

void normals_27() {
  // The step column tells the plain normals, which wait in step 1, from those that travel, which
  // go to step 2. Holding forward turns the crouching heavy punch from 14 into 30 but leaves the
  // crouching light kick at 15.
  struct row {
    uint8_t kick, crouch, strength, forward, facing;
    int16_t distance;
    int32_t number;
    uint8_t step;
  } rows[] = {
      {0, 0, 0, 0, 1, 37, 0, 1},  {0, 0, 0, 0, 1, 38, 1, 1},  {0, 0, 1, 0, 1, 43, 2, 2},
      {0, 0, 1, 0, 0, 44, 3, 2},  {0, 0, 2, 0, 1, 57, 4, 1},  {0, 0, 2, 0, 1, 58, 5, 1},
      {1, 0, 1, 0, 1, 47, 8, 2},  {1, 0, 1, 0, 0, 48, 9, 2},  {1, 0, 2, 0, 1, 55, 10, 1},
      {1, 0, 2, 0, 1, 56, 11, 1}, {0, 1, 2, 0, 1, 0, 14, 1},  {0, 1, 2, 1, 1, 0, 30, 2},
      {0, 1, 2, 1, 0, 0, 30, 2},  {1, 1, 0, 1, 1, 0, 15, 1},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("0x27 normal", i++);
    trace_case = "0x27 normal";
    PLW* p = set_up_2327(0x27, r.facing);
    p->attack_kind = r.kick;
    p->attack_stance = r.crouch;
    p->strength = r.strength;
    p->distance = r.distance;
    p->input_copy = r.forward ? pl_lever_forward : 0;
    start(p, routine_play, mode_normal);
    play27(p);
    char want[24];
    snprintf(want, sizeof want, "pl_atck_nml(%d)", r.number);
    EXPECT_EQ(calls_of(want), 1);
    EXPECT_EQ(mv_step(p), r.step);
    int32_t sign = r.facing ? 1 : -1;
    // Step 2 is shared by the standing medium attacks and normal 30; only the standing ones use
    // the speeds below, which start at 6 pixels per frame and lose 0.375 each frame, so they reach
    // zero after 16.
    bool lunge = r.step == 2 && !r.crouch;
    if (lunge) {
      EXPECT_EQ(p->wk.speed_x, sign * 0x60000);
      EXPECT_EQ(p->wk.accel_x, sign * -0x6000);
    }
    if (r.number == 30) {
      // Normal 30 holds its speed unsigned: both facings expect 11 and a loss of 1 per frame, and
      // only the distance check further down depends on the direction.
      EXPECT_EQ(p->wk.speed_x, 0xB0000);
      EXPECT_EQ(p->wk.accel_x, -0x10000);
      EXPECT_EQ(calls_of(r.facing ? "ef_smoke_dash_set(1)" : "ef_smoke_dash_set(0)"), 1);
    }
    int32_t x0 = p->wk.x;
    EXPECT_TRUE(play_to_hand_back(f27, p));
    if (r.step == 2) EXPECT_EQ(calls_of(r.crouch ? "pl_to_sit" : "pl_to_normal"), 1);
    // The punch lunge steps 16 forward on each of its two markers besides its speed.
    if (lunge || r.number == 30) EXPECT_TRUE(sign * (p->wk.x - x0) > (r.kick || r.number == 30 ? 0 : 32 * 0x10000));
  }
  CASE(nullptr, 0);
}

void throws_27() {
  for (uint8_t kind = 0; kind < 2; kind++) {
    CASE("0x27 throw", kind);
    trace_case = "0x27 throw";
    PLW* p = set_up_2327(0x27, 0);
    p->opponent_side = 1;
    p->throw_kind = kind;
    // A mark that only the second throw clears, so the check below can tell clearing it from never
    // touching it.
    pl_opponent(p)->state_585 = 7;
    start(p, routine_throw, mode_throw);
    play27(p);
    EXPECT_EQ(p->wk.facing, kind ? 1 : 0);
    EXPECT_EQ(p->anim_no, kind ? 2u : 1u);
    EXPECT_TRUE(play_to_step(f27, p, 2));
    EXPECT_EQ(p->throw_draw, kind ? -1 : 0);
    EXPECT_EQ(pl_opponent(p)->state_585, kind ? 0 : 7);
    EXPECT_TRUE(play_to_hand_back(f27, p));
    EXPECT_STREQ(chain_calls, kind ? "catch_out(33);pl_to_normal;" : "catch_out(32);ef_phit_set(-80,76);pl_to_normal;");
  }
  CASE(nullptr, 0);
}

void intros_27() {
  struct row {
    const char* label;
    uint8_t opponent, sex;
    uint32_t first_anim;
    const char* speech;
  } rows[] = {
      {"speaking", 0x00, 1, 36, "pl_speech(1);"},
      {"waiting", 0x00, 0, 81, ""},
      {"waiting, sex 2", 0x01, 2, 81, ""},
      {"against 0x15", 0x15, 1, 80, "pl_speech(4);"},
      {"against 0x23", 0x23, 0, 83, "pl_speech(0);"},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    trace_case = r.label;
    PLW* p = set_up_2327(0x27, 1);
    PLW* o = pl_opponent(p);
    o->wk.char_id = r.opponent;
    o->sex = r.sex;
    start(p, routine_intro, mode_intro);
    // The random state is fixed after start and just before the first frame, so no other draw
    // comes in between.
    draw_next(1, 1);
    play27(p);
    EXPECT_EQ(p->anim_no, r.first_anim);
    bool waiting = r.first_anim == 81;
    if (waiting) {
      EXPECT_EQ(mv_step(p), 4);
      EXPECT_EQ(p->wk.timer0, 72);
      int32_t n = 0;
      // Counts the frames by the animation and not by the step, as the wait ends when animation 81
      // is replaced; that must take exactly the 72 counts of the timer.
      for (; p->anim_no == 81 && n < 100; n++) play27(p);
      EXPECT_EQ(n, 72);
    }
    // Held by SYSTEM_WORK +322 nothing moves.
    sys_work()->intro_hold = 1;
    // The step and the animation frame are noted before the held frames, since three frames played
    // under the hold must leave both unchanged. The waiting rows skip this check.
    uint8_t step = p->wk.rtn[2];
    uint32_t held = p->wk.frame;
    if (!waiting) {
      for (int32_t n = 0; n < 3; n++) play27(p);
      EXPECT_EQ(p->wk.rtn[2], step);
      EXPECT_EQ(p->wk.frame, held);
    }
    sys_work()->intro_hold = 0;
    EXPECT_TRUE(play_to_hand_back(f27, p));
    EXPECT_EQ(p->wk.rtn[0], routine_play);
    EXPECT_EQ(p->intro_state, 0);
    EXPECT_EQ(p->anim_no, 0u);
    EXPECT_EQ(p->anim_group, 0);
    if (r.first_anim == 36) {
      EXPECT_EQ(p->step_timer, 90);
      // The speaking intro makes two speeches, of which only the one listed in the row is checked
      // by number. The two special opponents get exactly one speech and no other recorded call.
      EXPECT_EQ(calls_named("pl_speech"), 2);
      EXPECT_TRUE(strstr(chain_calls, r.speech) != nullptr);
    } else if (!waiting) {
      EXPECT_STREQ(chain_calls, r.speech);
    } else {
      EXPECT_EQ(calls_named("pl_speech"), 0);
    }
  }
  // The intro against 0x23 ends on the taunt animation.
  CASE("against 0x23 taunt", 0);
  PLW* p = set_up_2327(0x27, 1);
  pl_opponent(p)->wk.char_id = 0x23;
  start(p, routine_intro, mode_intro);
  // This intro is stopped at step 4 because the row above, played to its end, can only see the
  // neutral animation that follows the taunt.
  EXPECT_TRUE(play_to_step(f27, p, 4));
  EXPECT_EQ(p->anim_group, 2);
  EXPECT_EQ(p->anim_no, 0u);
  CASE(nullptr, 0);
}

// Special 0: 4, 6 or 8 cycles of 31 frames; two punches changed together end it with voice 52
// (never for a CPU); the raw lever moves x by the speed 0.5.
void rapid_27() {
  for (uint8_t s = 0; s < 3; s++) {
    CASE("0x27 rapid", s);
    trace_case = "0x27 rapid";
    PLW* p = special(0x27, 0, s, 1);
    EXPECT_TRUE(play_to_step(f27, p, 2));
    EXPECT_EQ(calls_of("pshl27_set(1)"), 1);
    EXPECT_EQ(p->wk.speed_x, 0x8000);
    // The cycles come to 4, 6 and 8, which makes 124, 186 and 248 frames in the step.
    EXPECT_EQ(frames_in_step(f27, p, 2, 400), 31 * (2 * s + 4));
    EXPECT_EQ(p->anim_no, 6u + s);
    EXPECT_TRUE(play_to_hand_back(f27, p));
    EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(52)"), 0);
  }
  struct row {
    const char* label;
    uint8_t cpu;
    // Both are button or lever bits: 0x300 and 0x500 each hold two punches (0x100 with 0x200 or
    // 0x400), and 0x100 is a single one. Lever 0x4 moves x by minus half a pixel per frame and 0x8
    // by plus half.
    uint16_t changed, lever;
    bool ends;
    int32_t dx;  // per frame, 16.16
  } rows[] = {
      {"two punches", 0, 0x300, 0, true, 0},   {"the other two", 0, 0x500, 0, true, 0},
      {"one punch", 0, 0x100, 0x4, false, -0x8000}, {"a CPU", 1, 0x300, 0x8, false, 0},
      {"lever 0x8", 0, 0, 0x8, false, 0x8000},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    trace_case = r.label;
    // The heavy version stays longest in step 2, so if the step ends in the single frame played
    // here, the input ended it and not the cycle count.
    PLW* p = special(0x27, 0, 2, 1);
    EXPECT_TRUE(play_to_step(f27, p, 2));
    p->cpu = r.cpu;
    p->lever_face[lever_changed] = r.changed;
    p->lever_raw[lever_current] = r.lever;
    int32_t x0 = p->wk.x;
    play27(p);
    EXPECT_EQ(mv_step(p), r.ends ? 3 : 2);
    EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(52)"), r.ends ? 1 : 0);
    // The movement is compared only while the move goes on. The CPU row expects zero although its
    // lever is set, so the raw lever does nothing for a CPU.
    if (!r.ends) EXPECT_EQ(p->wk.x - x0, r.dx);
  }
  CASE(nullptr, 0);
}

// Special 1 at light strength does not move; medium and heavy lunge along the facing.
void charge_27() {
  for (uint8_t s = 0; s < 3; s++) {
    CASE("0x27 charge", s);
    PLW* p = special(0x27, 1, s, 0);
    play27(p);
    // Facing 0 turns the signs round: medium starts at -8 and gains 1 per frame, heavy starts at
    // -16 and gains 2, so both would come to rest after 8 frames.
    EXPECT_EQ(p->wk.speed_x, -0x80000 * s);
    EXPECT_EQ(p->wk.accel_x, 0x10000 * s);
    int32_t x0 = p->wk.x;
    EXPECT_TRUE(play_to_hand_back(f27, p));
    // Checks both directions at once: the light version must stay exactly where it was, and the
    // other two must have moved.
    EXPECT_EQ(s == 0, p->wk.x == x0);
  }
  CASE(nullptr, 0);
}

// Special 2: seven slams and the throw at the eighth marker; a miss recovers from step 4.
void grab_27() {
  for (uint8_t s = 0; s < 3; s++) {
    CASE("0x27 grab", s);
    trace_case = "0x27 grab";
    PLW* p = special(0x27, 2, s, 1);
    catch_answer = 1;
    EXPECT_TRUE(play_to_step(f27, p, 2));
    char row[24];
    // The strength picks the row: 34 to 36 for the check and the slam damage, 37 to 39 for the
    // final throw.
    snprintf(row, sizeof row, "catch_check(%d)", 34 + s);
    EXPECT_EQ(calls_of(row), 1);
    EXPECT_EQ(p->wk.timer0, 8);
    EXPECT_TRUE(strstr(chain_calls, "super_add(4);ok_catch;pl_catch_sd;VorqSnd_pl_vo_Req(8);") != nullptr);
    EXPECT_TRUE(play_to_step(f27, p, 3));
    snprintf(row, sizeof row, "catch_dm_calc(%d)", 34 + s);
    // Seven damage calls go with eight effects and eight voices, because the eighth marker
    // releases the opponent through catch_out instead of adding another slam.
    EXPECT_EQ(calls_of(row), 7);
    // The markers alternate 1, 2: effects at 48 and -48, the last one -48 with the throw.
    EXPECT_EQ(calls_of("ef_sp_gr_hit_set(48,0)"), 4);
    EXPECT_EQ(calls_of("ef_sp_gr_hit_set(-48,0)"), 4);
    EXPECT_EQ(calls_of("VorqSnd_cm_vo_Req(53)"), 8);
    snprintf(row, sizeof row, "catch_out(%d)", 37 + s);
    EXPECT_EQ(calls_of(row), 1);
    EXPECT_EQ(p->anim_no, 10u);
    EXPECT_TRUE(play_to_hand_back(f27, p));
    EXPECT_EQ(calls_of("pl_to_sit"), 1);
  }
  CASE("0x27 grab missed", 0);
  // The same move without a catch skips the hold: no ok_catch and no slam damage, and it goes to
  // step 4 for its recovery.
  PLW* p = special(0x27, 2, 1, 1);
  catch_answer = 0;
  EXPECT_TRUE(play_to_step(f27, p, 4));
  EXPECT_EQ(calls_named("catch_dm_calc"), 0);
  EXPECT_EQ(calls_of("ok_catch"), 0);
  EXPECT_TRUE(play_to_hand_back(f27, p));
  CASE(nullptr, 0);
}

// Special 6: the rush hit catches (step 6, ok_catch), the hold is let go once, and the end picks
// the finisher; guarded or timed out it hops; heavy catches again only a standing opponent.
void rush_super_27() {
  // A result of 255 stands for a guarded hit and takes the same way as no hit at all. Light and
  // medium choose the finisher by the draw, 0 to 3 giving steps 7 to 10; the heavy rows depend on
  // the second catch and on the opponent's vitality.
  struct row {
    const char* label;
    uint8_t s, result, draw, knocked_out, dm_catch;
    uint8_t finisher_step;  // 0: the hop
    uint32_t finisher_anim;
  } rows[] = {
      {"timed out", 1, 0, 0, 0, 0, 0, 21},
      {"guarded", 0, 255, 0, 0, 0, 0, 21},
      {"hit, draw 0", 0, 1, 0, 0, 0, 7, 27},
      {"hit, draw 1", 1, 1, 1, 0, 0, 8, 30},
      {"hit, draw 2", 0, 1, 2, 0, 0, 9, 31},
      {"hit, draw 3", 1, 1, 3, 0, 0, 10, 34},
      {"heavy, caught again", 2, 1, 0, 0, 1, 11, 35},
      {"heavy, not throwable", 2, 1, 0, 0, 0, 9, 38},
      {"heavy, knocked out", 2, 1, 0, 1, 1, 9, 38},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    trace_case = r.label;
    PLW* p = special(0x27, 6, r.s, 1, true);
    EXPECT_TRUE(play_to_step(f27, p, 3));
    EXPECT_EQ(calls_of("pl_spcom_ef(0,146)"), 1);
    EXPECT_EQ(p->wk.timer0, 10 * r.s + 10);
    EXPECT_EQ(p->wk.speed_x, 0x60000);
    p->attack_result = r.result;
    // Without a hit the rush must last its full timer of 10 or 20 frames, while any result other
    // than 0 ends step 3 on the very next frame.
    if (r.result == 0) {
      EXPECT_EQ(frames_in_step(f27, p, 3, 100), 10 * r.s + 10);
    } else {
      play27(p);
    }
    if (r.finisher_step == 0) {
      EXPECT_EQ(mv_step(p), 4);
      EXPECT_EQ(p->airborne, 1);
      EXPECT_EQ(p->wk.speed_y, 0x40000);
      EXPECT_EQ(p->wk.speed_x, 0x20000);
      EXPECT_TRUE(play_to_step(f27, p, 5));
      EXPECT_EQ(p->anim_no, 22u);
      EXPECT_TRUE(play_to_hand_back(f27, p));
      continue;
    }
    EXPECT_EQ(mv_step(p), 6);
    EXPECT_EQ(calls_of("ok_catch"), 1);
    EXPECT_EQ(p->anim_no, 24u + r.s);
    // The harness has no real grab to set the hold, so it is put on both fighters here;
    // rec_release clears it, and the single catch_out(76) below shows that it is let go once.
    p->move_priority = 1;
    pl_opponent(p)->move_priority = 1;
    pl_opponent(p)->vitality = r.knocked_out ? -1 : 50;
    dm_catch_answer = r.dm_catch;
    // Placed right before the frames of step 6, so the finisher's draw is the one chosen by the
    // row.
    draw_next(3, r.draw);
    int32_t n = 0;
    for (; mv_step(p) == 6 && n < 20; n++) play27(p);
    EXPECT_EQ(calls_of("catch_out(76)"), 1);
    EXPECT_EQ(calls_of("pls27_set(4,0)"), 1);
    EXPECT_EQ(mv_step(p), r.finisher_step);
    EXPECT_EQ(p->anim_no, r.finisher_anim);
    // The second catch is asked for only by the heavy version and only while the opponent still
    // has vitality. In the knocked-out row the answer is set to 1, yet it must not be consulted.
    EXPECT_EQ(calls_named("dm_catch_check"), r.s == 2 && !r.knocked_out ? 1 : 0);
    EXPECT_TRUE(play_to_hand_back(f27, p));
    if (r.finisher_step == 11) {
      EXPECT_EQ(calls_of("catch_dm_calc(73)"), 3);
      EXPECT_EQ(calls_of("catch_out(74)"), 1);
    }
  }
  CASE(nullptr, 0);
}

// ---- The sweeps: every chain from step 0 hands back ----

bool supers_23(uint16_t m) { return m == 5 || m == 6; }
// Names the move numbers the sweep treats as supers. Move 7 is played by no other scenario here,
// so the sweep is its only cover.
bool supers_27(uint16_t m) { return m == 6 || m == 7; }

void sweep_23() {
  // Sets the stance keys again, so the sweep does not depend on stance_23 having run before it.
  for (uint8_t s = 0; s < 3; s++) sp4key_tbl__525[s] = static_cast<uint16_t>(0x100u << s);
  const sweep_chain chains[] = {
      {"0x23 intro", routine_intro, mode_intro, 0, 0, 0, 0x00},
      {"0x23 intro vs 0x04", routine_intro, mode_intro, 0, 0, 0, 0x04},
      {"0x23 intro vs 0x27", routine_intro, mode_intro, 0, 0, 0, 0x27},
      {"0x23 standing punch", routine_play, mode_normal, 0, 0, 0, 0},
      {"0x23 standing kick", routine_play, mode_normal, 0, 1, 0, 0},
      {"0x23 crouching punch", routine_play, mode_normal, 0, 0, 1, 0},
      {"0x23 crouching kick", routine_play, mode_normal, 0, 1, 1, 0},
      {"0x23 punch throw", routine_throw, mode_throw, 0, 0, 0, 0},
      {"0x23 kick throw", routine_throw, mode_throw, 0, 1, 0, 0},
  };
  const sweep_fighter fighter = {0x23, pl23_atck, pl23_special, pl23_nage, pl23_appear, 9, supers_23, set_up_2327};
  // Nine listed chains and nine specials, each counted 12 times, make 216. Adding a chain means
  // changing the array, the count passed here and this total.
  EXPECT_EQ(sweep_character(fighter, chains, 9), 12 * (9 + 9));
}

void sweep_27() {
  const sweep_chain chains[] = {
      {"0x27 intro", routine_intro, mode_intro, 0, 0, 0, 0x00},
      {"0x27 intro vs 0x15", routine_intro, mode_intro, 0, 0, 0, 0x15},
      {"0x27 intro vs 0x23", routine_intro, mode_intro, 0, 0, 0, 0x23},
      {"0x27 standing punch", routine_play, mode_normal, 0, 0, 0, 0},
      {"0x27 standing kick", routine_play, mode_normal, 0, 1, 0, 0},
      {"0x27 crouching punch", routine_play, mode_normal, 0, 0, 1, 0},
      {"0x27 crouching kick", routine_play, mode_normal, 0, 1, 1, 0},
      {"0x27 punch throw", routine_throw, mode_throw, 0, 0, 0, 0},
      {"0x27 kick throw", routine_throw, mode_throw, 0, 1, 0, 0},
  };
  const sweep_fighter fighter = {0x27, pl27_atck, pl27_special, pl27_nage, pl27_appear, 10, supers_27, set_up_2327};
  // Ten specials instead of nine bring this total to 228.
  EXPECT_EQ(sweep_character(fighter, chains, 9), 12 * (9 + 10));
}

}  // namespace

SCENARIO(character_moves_2327) {
  if (port_test::scenario_usage("usage: character_moves_2327 FIXTURES TRACE\n")) return;
  EXPECT_TRUE(port_test::scenario_argc >= 2);
  // Repeats the test of the line above because the arguments are read right after it, and the
  // scenario must not go on without them.
  if (port_test::scenario_argc < 2) return;
  trace = fopen(port_test::scenario_argv[1], "w");
  EXPECT_TRUE(trace != nullptr);
  if (load(port_test::scenario_argv[0], "moves23.bin")) {
    normals_23();
    throw_23();
    win_23();
    intros_23();
    rush_counts_23();
    super_rush_grab_23();
    stance_23();
    shell_return_23();
    lunge_super_23();
    guard_cancel_voice_23();
    sweep_23();
  }
  // Loaded only after every 0x23 scenario has finished, since it replaces the character data they
  // play from.
  if (load(port_test::scenario_argv[0], "moves27.bin")) {
    normals_27();
    throws_27();
    intros_27();
    rapid_27();
    charge_27();
    grab_27();
    rush_super_27();
    sweep_27();
  }
  // The recorders stay bound from one case to the next and are removed once, after both fighters
  // are done.
  unbind_2327();
  if (trace) fclose(trace);
  // Reset after closing so that nothing can write to the closed file through this shared pointer.
  trace = nullptr;
  port_test::scenario_finish("character moves 0x23 and 0x27");
}
