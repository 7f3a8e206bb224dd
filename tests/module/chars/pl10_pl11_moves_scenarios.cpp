// Characters 0x10 and 0x11's move chains played frame by frame on the synthetic character
// "moves1011" (tests/module/player/characters/moves1011.json): every animation the generic one
// (2-call frames with the markers 1, 0, 2, 0, 3, 0, 0x80, 4, 0x81, 5, 6, 7, then a hold frame;
// frame values on frames 3, 5 and 9) but for those the cases point at group 1: 1/5 one marked
// frame, 1/16 a window (markers 1, 255, 1, 0, 2, 0), 1/17 the frame values 1, 2 and 255 of 0x11's
// intro against 0x10, 1/18 the frame values 1 and 2 before a marker (0x10's kick throw).
// The creators answer as each case says.
// Usage: character_moves_1011 FIXTURES TRACE.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "game/chars/pl10.h"
#include "game/chars/pl11.h"
#include "game/player/throw_calls.h"
#include "tests/module/chars/move_harness.h"

using namespace move_test;

namespace {

// The first row is compared with wk.rtn[0] and the second with wk.rtn[1] in in(). A finished move
// is expected back at routine 0, mode 0.
constexpr uint8_t routine_play = 0, routine_throw = 2, routine_win = 4, routine_intro = 7;
constexpr uint8_t mode_neutral = 0, mode_normal = 5, mode_special = 7, mode_super = 8, mode_throw = 3,
                  mode_intro = 1, mode_win = 2;

// ---- Recorders of the units' own callees ----

int32_t catch_answer;

// Each recorder writes its name and arguments through note(), so a case can look for the exact
// text, such as "pls10_set(6)", with calls_of or frame_called.
void rec_pls10(PLW*, int32_t kind) { note("pls10_set", 1, &kind); }
void rec_pls11(PLW*, int32_t kind) { note("pls11_set", 1, &kind); }
// The shell creators record their shell at +20 as well as at +940.
HITCK_WORK* rec_pshl10(PLW* p, int32_t kind) {
  // The recorder returns null whatever happens, so a move can learn of its shell only through the
  // fields written here. registered_work takes the answer even when it is 0, while wk.target keeps
  // its old value then.
  note("pshl10_set", 1, &kind);
  p->registered_work = shell_answer;
  if (shell_answer != 0) p->wk.target = shell_answer;
  return nullptr;
}
// Unlike rec_pshl10, this one leaves wk.target alone and only registers the shell.
HITCK_WORK* rec_pshl11(PLW* p, int32_t kind) {
  note("pshl11_set", 1, &kind);
  p->registered_work = shell_answer;
  return nullptr;
}
void rec_exp10(PLW*, int32_t layer, int32_t dx, int32_t dy) {
  int32_t a[3] = {layer, dx, dy};
  note("exp10_set", 3, a);
}
void rec_exp11(PLW*, int32_t kind, int32_t x, int32_t y) {
  int32_t a[3] = {kind, x, y};
  note("exp11_set", 3, a);
}
// catch_answer is set to 0 by set_up_1011 and no case here raises it, so the check answers 0
// throughout. The row asked for is still recorded.
int32_t rec_catch_check(PLW*, int32_t row) {
  note("catch_check", 1, &row);
  return catch_answer;
}
// Hands back the opponent without any test, so a grab that gets this far has its victim.
PLW* rec_ok_catch(PLW* p) {
  note("ok_catch");
  return pl_opponent(p);
}
void rec_catch_sd(PLW*, int32_t) { note("pl_catch_sd"); }
// The two position corrections are replaced by nothing at all: they neither move a player nor
// leave a note.
void rec_hosei0(PLW*) {}
void rec_hosei1(PLW*) {}
void rec_blade(PLW*, int32_t dx, int32_t dy) {
  int32_t a[2] = {dx, dy};
  note("ef_phit_blade_set", 2, a);
}
void rec_gr_hit(PLW*, int32_t dx, int32_t dy) {
  int32_t a[2] = {dx, dy};
  note("ef_gr_hit_set", 2, a);
}
// The one recorder that also runs the real function: the landing test must still work for moves
// that come down by it, while its calls can be counted.
int32_t rec_land_pos_ck(PLW* p) {
  note("land_pos_ck");
  return play_call::land_pos_ck.real(p);
}

// Binds this unit's recorders on top of the shared set-up and clears the state a former case may
// have left. It runs for each case without an unbind in between. A bind added here needs its
// partner in unbind_1011.
PLW* set_up_1011(uint8_t c, uint8_t facing) {
  PLW* p = set_up(c, facing);
  using port_test::bind;
  bind(pl10_call::pls10_set, rec_pls10);
  bind(pl10_call::pshl10_set, rec_pshl10);
  bind(pl10_call::exp10_set, rec_exp10);
  bind(pl11_call::pls11_set, rec_pls11);
  bind(pl11_call::pshl11_set, rec_pshl11);
  bind(pl11_call::exp11_set, rec_exp11);
  bind(throw_call::catch_check, rec_catch_check);
  bind(throw_call::ok_catch, rec_ok_catch);
  bind(throw_call::pl_catch_sd, rec_catch_sd);
  bind(throw_call::catch_hosei0, rec_hosei0);
  bind(throw_call::catch_hosei1, rec_hosei1);
  bind(play_call::land_pos_ck, rec_land_pos_ck);
  bind(pl11_call::ef_phit_blade_set, rec_blade);
  bind(down_call::ef_gr_hit_set, rec_gr_hit);
  catch_answer = 0;
  sys_work()->slow_cycles = 0;
  return p;
}

// Undoes the fourteen binds of set_up_1011 and then the shared recorders. The scenario calls it
// once, after its last case.
void unbind_1011() {
  using port_test::unbind;
  unbind(pl10_call::pls10_set);
  unbind(pl10_call::pshl10_set);
  unbind(pl10_call::exp10_set);
  unbind(pl11_call::pls11_set);
  unbind(pl11_call::pshl11_set);
  unbind(pl11_call::exp11_set);
  unbind(throw_call::catch_check);
  unbind(throw_call::ok_catch);
  unbind(throw_call::pl_catch_sd);
  unbind(throw_call::catch_hosei0);
  unbind(throw_call::catch_hosei1);
  unbind(play_call::land_pos_ck);
  unbind(pl11_call::ef_phit_blade_set);
  unbind(down_call::ef_gr_hit_set);
  unbind_recorders();
}

// The super numbers differ between the two: 6 is a super for both, 5 only for 0x10 and 7 only for
// 0x11. move() turns the answer into mode_super or mode_special, and the sweep takes the same
// functions.
bool super_10(uint16_t m) { return m == 5 || m == 6; }
bool super_11(uint16_t m) { return m == 6 || m == 7; }

constexpr fighter_dispatch fighter_10 = {pl10_atck, pl10_special, pl10_nage, pl10_appear, pl10_win};
constexpr fighter_dispatch fighter_11 = {pl11_atck, pl11_special, pl11_nage, pl11_appear, pl11_win};
// A char_id other than 0x10 gets 0x11's functions, so a case with a third character must keep that
// one as the opponent.
const fighter_dispatch& dispatchers(const PLW* p) { return p->wk.char_id == 0x10 ? fighter_10 : fighter_11; }

// Gives a player with the move chosen but no frame played: the caller's first play() runs step 0.
// The number and strength are in place before start(), and the label becomes the case name of the
// trace.
PLW* move(uint8_t c, uint16_t number, uint8_t strength, uint8_t facing, const char* label) {
  trace_case = label;
  PLW* p = set_up_1011(c, facing);
  p->special_no = number;
  p->strength = strength;
  bool super = c == 0x10 ? super_10(number) : super_11(number);
  start(p, routine_play, super ? mode_super : mode_special);
  return p;
}

// Plays one frame, choosing the dispatcher afresh from the player's present state. The result is
// null unless the frame reached a hole, whose name it then gives.
const char* play(PLW* p) { return frame(p, dispatcher_of(dispatchers(p), p)); }
bool to_step(PLW* p, int32_t step) { return play_to_step(dispatchers(p), p, step); }
bool back(PLW* p) { return play_to_hand_back(dispatchers(p), p); }
bool in(const PLW* p, uint8_t routine, uint8_t mode) { return p->wk.rtn[0] == routine && p->wk.rtn[1] == mode; }
// Frames while the step byte stays `step` (at most `limit`).
int32_t frames_in(PLW* p, int32_t step, int32_t limit) {
  int32_t n = 0;
  // The frame on which the step changes is counted too. The limit keeps a stuck move from looping
  // for ever, and a result equal to it can mean that the step never ended.
  while (mv_step(p) == step && n < limit) {
    play(p);
    n++;
  }
  return n;
}

// Offsets are counted from the start of PLW, and char_work begins at 960: offset 963 is
// char_work[3]. An offset below 960 would fall outside the array.
uint8_t work_byte(const PLW* p, uint32_t offset) { return p->char_work[offset - 960]; }
void set_work_byte(PLW* p, uint32_t offset, uint8_t v) { p->char_work[offset - 960] = v; }
// Mirrors a distance by the facing: forward(p, 29) is 29 when facing is non-zero and -29 when it
// is 0, so one expected value serves both sides.
int32_t forward(const PLW* p, int32_t d) { return p->wk.facing != 0 ? d : -d; }

// ---- The image ----

bool load_image(const char* fixtures) {
  if (player_test::load_character(fixtures, "moves1011.bin", image, sizeof image) == 0) return false;
  // alias makes the animation named first (group, number) play as the one named last: 2/48, 2/49
  // and 2/50, one for each strength, become the window 1/16.
  for (uint32_t s = 0; s < 3; s++) alias(2, 48 + s, 1, 16);  // the held super's release on 255
  return true;
}

// ---- 0x10: the taunt, the strike's follow-ups, the rapid-press super ----

void taunt_10() {
  struct row {
    bool odd;
    const char* voice;
    int16_t hold;
  } rows[] = {{false, "VorqSnd_pl_vo_Req(16)", 81}, {true, "VorqSnd_pl_vo_Req(17)", 47}};
  for (const row& r : rows) {
    CASE("taunt", r.odd);
    PLW* p = move(0x10, 0, 0, 1, "0x10 taunt");
    // The seed is reset just before the first frame, so the taunt's own draw is known: 200 is even
    // and gives voice 16, and one draw thrown away leaves 217, which is odd and gives voice 17.
    RndInit();  // first draw 200, then 217
    if (r.odd) Rnd();
    play(p);
    EXPECT_TRUE(frame_called(r.voice));
    EXPECT_TRUE(frame_called("provoke_gauge_up"));
    EXPECT_EQ(p->step_timer, r.hold);
    // The first play() has already entered step 1 with its timer set, so the step lasts exactly
    // the timer's value: 81 or 47 frames.
    EXPECT_EQ(frames_in(p, 1, 200), r.hold);
    EXPECT_EQ(mv_step(p), 2);
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of("super_add(4)"), 0);
  }
  CASE(nullptr, 0);
}

void strike_10() {
  // The first follow-up at the window (marker 255) of step 1, by the request the command list
  // stored.
  struct row {
    uint8_t request, step;
    uint32_t anim;
    const char* voice;
    int32_t dx;
  } rows[] = {{255, 3, 19, "VorqSnd_pl_vo_Req(32)", 0}, {1, 2, 16, "VorqSnd_pl_vo_Req(33)", 10}};
  for (const row& r : rows) {
    for (uint8_t s = 0; s < 2; s++) {
      for (uint8_t facing = 0; facing < 2; facing++) {
        // The case number packs the row: request 255 at strength 1 facing 0 is 25510.
        CASE("strike first follow-up", r.request * 100 + s * 10 + facing);
        PLW* p = move(0x10, 3, s, facing, "0x10 strike");
        // The opening animation is 2/13 or 2/14 by strength. As 1/16 it carries the marker 255 at
        // which a follow-up may start.
        alias(2, 13 + s, 1, 16);
        play(p);
        // Positions and speeds are 16.16 fixed point: 0x6C000 is 6.75 pixels a frame.
        EXPECT_EQ(p->wk.speed_x, facing != 0 ? 0x6C000 : -0x6C000);
        // The request is put in after the first frame, so it stands while step 1 runs towards the
        // window.
        set_work_byte(p, 960, r.request);
        int8_t marker = 0;
        int16_t x = 0;
        for (int32_t n = 0; n < 40 && mv_step(p) == 1; n++) {
          // x is taken before each frame, so after the loop it holds the place just before the
          // step changed. The difference checked below is then the shift of that single frame and
          // not the whole dash.
          x = p->wk.x_int;
          play(p);
          // The marker is kept only while step 1 lasts. The frame that reaches 255 already leaves
          // the step, so the last one kept is the 1 before it.
          marker = mv_step(p) == 1 ? mv_marker(p) : marker;
        }
        EXPECT_EQ(marker, 1);  // the frame before the window
        EXPECT_EQ(mv_step(p), r.step);
        // Byte 960 is the request, used up when it is taken. Byte 961 counts the follow-ups taken,
        // here the first.
        EXPECT_EQ(work_byte(p, 960), 0);
        EXPECT_EQ(work_byte(p, 961), 1);
        EXPECT_EQ(p->anim_no, r.anim + s);
        EXPECT_TRUE(frame_called(r.voice));
        EXPECT_EQ(p->wk.x_int - x, forward(p, r.dx));
      }
    }
  }
  CASE(nullptr, 0);

  // Without a request the window passes and the strike ends standing.
  PLW* p = move(0x10, 3, 0, 1, "0x10 strike alone");
  alias(2, 13, 1, 16);
  EXPECT_TRUE(back(p));
  // No follow-up was taken, so the count is still 0.
  EXPECT_EQ(work_byte(p, 961), 0);
  EXPECT_EQ(calls_of("pl_to_normal"), 1);

  // A second punch after the 236 follow-up: the chain closes (u16 512), step 3 on 2/(19 + s)
  // 29 pixels on; a third press is never taken.
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("strike second follow-up", facing);
    p = move(0x10, 3, 1, facing, "0x10 strike twice");
    alias(2, 14, 1, 16);
    play(p);
    set_work_byte(p, 960, 1);
    EXPECT_TRUE(to_step(p, 2));
    // The press is there for the first frame of step 2 only, because the loop clears it after each
    // frame.
    p->lever_face[lever_pressed] = 0x100;
    int16_t x = p->wk.x_int;
    for (int32_t n = 0; n < 40 && mv_step(p) == 2; n++) {
      x = p->wk.x_int;
      play(p);
      p->lever_face[lever_pressed] = 0;
    }
    EXPECT_EQ(mv_step(p), 3);
    uint16_t both;
    // Both bytes are read at once: 512 is 0x0200, which in little-endian order means request byte
    // 960 is 0 and count byte 961 is 2.
    memcpy(&both, &p->char_work[0], 2);
    EXPECT_EQ(both, 512);
    EXPECT_EQ(p->anim_no, 20u);
    EXPECT_EQ(p->wk.x_int - x, forward(p, 29));
    p->lever_face[lever_pressed] = 0x100;
    int32_t stayed = 0;
    // The press stays set through all the remaining frames. A third follow-up would change the
    // step or raise byte 961 above 2, and both are checked.
    while (in(p, routine_play, mode_special) && stayed < 100) {
      EXPECT_EQ(mv_step(p), 3);
      play(p);
      stayed++;
    }
    EXPECT_EQ(work_byte(p, 961), 2);
    EXPECT_TRUE(in(p, routine_play, mode_neutral));
  }
  CASE(nullptr, 0);

  // The kick follow-up from step 3: a dash at 0x6C000 for 17 frames, down with no landing test.
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("strike kick dash", facing);
    p = move(0x10, 3, 0, facing, "0x10 kick dash");
    alias(2, 13, 1, 16);
    play(p);
    set_work_byte(p, 960, 255);
    EXPECT_TRUE(to_step(p, 3));
    // Request 255 led to step 3, and from there the kick button 0x10 leads to step 5, where a
    // punch button would not.
    p->lever_face[lever_pressed] = 0x10;
    EXPECT_TRUE(to_step(p, 5));
    EXPECT_EQ(p->anim_no, 22u);
    EXPECT_EQ(p->wk.speed_x, facing != 0 ? 0x6C000 : -0x6C000);
    EXPECT_EQ(p->wk.accel_x, 0);
    // Taken before the hop, so that the equal count at the end shows that no landing test ran
    // during the dash.
    int32_t land_checks = calls_of("land_pos_ck");
    int16_t before_hop = p->wk.x_int;
    play(p);
    EXPECT_EQ(mv_step(p), 6);
    EXPECT_EQ(p->airborne, 1);
    // The frame that leaves the ground shifts the player 20 pixels forward. The run of 17 frames
    // is measured only after it.
    EXPECT_EQ(p->wk.x_int - before_hop, forward(p, 20));
    int32_t x = p->wk.x;
    EXPECT_EQ(frames_in(p, 6, 40), 17);
    // The full fixed-point x is compared, not whole pixels: 17 frames of 6.75 are 114.75 pixels.
    // speed_x is read after the dash, so it must still hold the dash's speed.
    EXPECT_EQ(p->wk.x - x, 17 * p->wk.speed_x);
    EXPECT_EQ(p->airborne, 0);
    EXPECT_EQ(calls_of("land_pos_set"), 1);
    EXPECT_EQ(calls_of("land_pos_ck"), land_checks);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
}

void rapid_press_10() {
  struct row {
    uint8_t cpu, difficulty, presses;
    bool holds;
  } rows[] = {{0, 0, 15, false}, {0, 0, 16, true}, {1, 9, 0, true}, {1, 10, 0, false}};
  for (const row& r : rows) {
    CASE("rapid press", r.cpu * 1000 + r.difficulty * 100 + r.presses);
    PLW* p = move(0x10, 6, 0, 1, "0x10 rapid press");
    p->cpu = r.cpu;
    p->cpu_difficulty = r.difficulty;
    EXPECT_TRUE(to_step(p, 6));
    EXPECT_EQ(calls_of("combo_calc"), 1);
    EXPECT_EQ(calls_of("pl_spcom_ef(-32,101)"), 1);
    // The count is written on arrival at step 6, and no button changes in this loop, so the row's
    // number is what the end of the step finds.
    set_work_byte(p, 963, r.presses);
    frames_in(p, 6, 100);
    if (!r.holds) {
      EXPECT_TRUE(in(p, routine_play, mode_neutral));
      continue;
    }
    EXPECT_EQ(mv_step(p), 12);
    EXPECT_EQ(p->step_timer, 104);
    EXPECT_EQ(p->anim_no, 58u);
    // One more than the timer: 104 frames count it down and one more finds it run out. The taunt's
    // step, by contrast, lasts just its timer.
    EXPECT_EQ(frames_in(p, 12, 200), 105);
    EXPECT_TRUE(in(p, routine_play, mode_neutral));
  }
  CASE(nullptr, 0);

  // The presses are the frames of steps 3-6 with a changed button.
  PLW* p = move(0x10, 6, 0, 1, "0x10 presses counted");
  EXPECT_TRUE(to_step(p, 3));
  int32_t changed = 0;
  // The limit of 200 also keeps the count within the byte that is compared with it below.
  while (mv_step(p) >= 3 && mv_step(p) <= 6 && changed < 200) {
    p->lever_face[lever_changed] = 0x100;
    play(p);
    changed++;
  }
  EXPECT_EQ(mv_step(p), 12);  // at least 16 presses
  EXPECT_EQ(work_byte(p, 963), changed - 1);  // not the frame the last animation ends on

  // Levels 1 and 2 end in the recovery on 2/89 unless the contact result is exactly 1.
  for (uint8_t level = 1; level < 3; level++) {
    CASE("rapid press level", level);
    p = move(0x10, 6, level, 1, "0x10 rapid press level");
    EXPECT_TRUE(to_step(p, 6));
    // 255 is non-zero but not 1, so a test for any contact at all would fail here.
    p->attack_result = 255;
    frames_in(p, 6, 100);
    EXPECT_EQ(mv_step(p), 11);
    EXPECT_EQ(p->anim_no, 89u);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
}

// The dashing grab: within 64 pixels it grabs; a contact result of 1 holds and throws with the
// explosions on the front layer.
void grab_10() {
  PLW* p = move(0x10, 4, 1, 1, "0x10 dashing grab");
  alias(2, 41, 1, 16);  // the throw's markers: 1, then 1 and 2 after the release
  p->wk.x = 0;
  // 150 pixels apart is out of reach at the start, so the dash has to close the distance before
  // step 4.
  pl_opponent(p)->wk.x = 150 * 0x10000;
  EXPECT_TRUE(to_step(p, 4));
  EXPECT_TRUE(pl_opponent(p)->wk.x_int - p->wk.x_int < 64);
  EXPECT_EQ(p->anim_no, 35u);
  // The contact is put in by hand between two frames, and the very next frame has to act on it.
  p->attack_result = 1;
  play(p);
  EXPECT_EQ(mv_step(p), 6);
  EXPECT_TRUE(frame_called("ok_catch"));
  EXPECT_TRUE(back(p));
  EXPECT_EQ(calls_of("exp10_set(0,-34,124)"), 1);
  EXPECT_EQ(calls_of("catch_out(112)"), 1);
  EXPECT_EQ(calls_of("exp10_set(0,-50,108)"), 1);
  EXPECT_EQ(calls_of("exp10_set(0,-18,116)"), 1);

  // Out of reach the dash lasts sp4_time_tbl[s] + 1 frames.
  p = move(0x10, 4, 0, 1, "0x10 dash runs out");
  // This replaces the 20 the scenario stored for strength 0, and the case does not put it back.
  // With 6 the step lasts 7 frames, the last one finding the time run out.
  sp4_time_tbl[0] = 6;
  p->wk.x = 0;
  // 2000 pixels is too far for a dash of a few frames, so only the timer can end it.
  pl_opponent(p)->wk.x = 2000 * 0x10000;
  EXPECT_TRUE(to_step(p, 2));
  EXPECT_EQ(frames_in(p, 2, 100), 7);
  EXPECT_EQ(mv_step(p), 3);
  EXPECT_EQ(p->anim_no, 31u);
}

// The held shell super: the player stays frozen while its shell is in hit-stop.
void held_shell_10() {
  // The record is static because its address is kept as a number in shell_answer and in the
  // player's fields, which outlive this function.
  alignas(16) static HITCK_WORK shell_rec;
  memset(&shell_rec, 0, sizeof shell_rec);
  shell_rec.wk.live = 1;
  // The shell's remaining hit-stop: any frame played while it is not 0 should leave the player
  // where it is.
  shell_rec.hit_data333[1] = 3;
  PLW* p = move(0x10, 5, 0, 1, "0x10 held shell");
  shell_answer = port_addr(&shell_rec);
  EXPECT_TRUE(to_step(p, 5));
  EXPECT_EQ(calls_of("pshl10_set(0)"), 1);
  EXPECT_EQ(p->live_shells, 1);
  int32_t x = p->wk.x;
  uint32_t f = p->wk.frame;
  // Both the position and the animation frame must stand still over ten frames. After the hit-stop
  // is cleared the move must still run to its end.
  for (int32_t n = 0; n < 10; n++) play(p);
  EXPECT_EQ(p->wk.x, x);
  EXPECT_EQ(p->wk.frame, f);
  shell_rec.hit_data333[1] = 0;
  EXPECT_TRUE(back(p));
}

// ---- 0x11: move 4's parts, the intro against 0x0a, the win sequence ----

void dash_parts_11() {
  struct row {
    uint16_t script;
    int32_t parts;
  } rows[] = {{0xA0, 1}, {0xA1, 2}, {0xA2, 3}, {0xA3, 2}, {0x1F, 2}};
  // The CPU's operand picks how many dashes follow one another: 0xA0 ends after the first, 0xA1
  // after the second and 0xA2 after the third.
  for (const row& r : rows) {
    CASE("dash parts", r.script);
    PLW* p = move(0x11, 4, 0, 1, "0x11 dash parts");
    p->cpu = 1;
    p->cpu_operand = r.script;
    int32_t parts = 0;
    for (int32_t n = 0; n < 600 && in(p, routine_play, mode_special); n++) {
      play(p);
      // The move may have handed back during this frame, and the step byte then no longer belongs
      // to it, so the mode is tested again before the step is read.
      if (in(p, routine_play, mode_special) && mv_step(p) > parts) parts = mv_step(p);
    }
    EXPECT_EQ(parts, r.parts);
    EXPECT_TRUE(in(p, routine_play, mode_neutral));
  }
  CASE(nullptr, 0);

  // A human's requested follow-up takes the strength of its own button: the dash of its row.
  PLW* p = move(0x11, 4, 0, 0, "0x11 dash follow-up");
  EXPECT_TRUE(to_step(p, 1));
  set_work_byte(p, 960, 1);
  // The strength is changed between the dashes, as a new button would. Row 2 starts at entry 2 * 2
  // = 4, whose rate is 0x50000 + 2 * 0x8000 = 0x60000, or 6 pixels a frame, negative because
  // facing is 0.
  p->strength = 2;
  EXPECT_TRUE(to_step(p, 2));
  EXPECT_EQ(p->anim_no, 17u);
  EXPECT_EQ(p->wk.speed_x, -dusmarl11_rate_tbl[4]);
  EXPECT_EQ(work_byte(p, 960), 0);
}

void intro_0a_11() {
  for (uint8_t side = 0; side < 2; side++) {
    CASE("intro against 0x0a", side);
    trace_case = "0x11 intro against 0x0a";
    PLW* p = set_up_1011(0x11, 1);
    // On the second pass the other player takes the part of 0x11, which tests the mirrored
    // positions and signs.
    if (side == 1) p = pl_opponent(p);
    pl_opponent(p)->wk.char_id = 0x0a;
    pl_opponent(p)->wk.timer1 = 0;
    const int32_t t = side == 0 ? -64 * 0x10000 : 64 * 0x10000;
    // The table has three entries for each side, the first being the x at which the player finally
    // stands. It must be written before the intro starts.
    pl_init_pos_tbl[3 * side] = t;
    // Any non-zero answer makes the shell count as created. This one is not the address of a
    // record.
    shell_answer = 0x1000;
    start(p, routine_intro, mode_intro);
    play(p);
    // The intro starts 128 pixels from its place, on the far side of the centre: from -64 it
    // starts at 64, and from 64 at -64.
    EXPECT_EQ(p->wk.x, side == 0 ? t + 0x800000 : t - 0x800000);
    EXPECT_EQ(p->scroll_hold, 1);
    for (int32_t n = 0; n < 20; n++) play(p);
    EXPECT_EQ(mv_step(p), 1);  // until the opponent's +30 signals
    pl_opponent(p)->wk.timer1 = 3;
    EXPECT_TRUE(to_step(p, 6));
    EXPECT_EQ(p->live_shells, 1);
    // The division rounds towards zero, so the two sides get the same speed with opposite signs. A
    // shift would round the negative one down.
    EXPECT_EQ(p->wk.speed_x, side == 0 ? -393215 : 393215);  // a shift would give -393,216
    EXPECT_TRUE(to_step(p, 7));
    // 128 pixels are not a whole number of frames at this speed, so the exact match shows that the
    // last frame puts the player on its place.
    EXPECT_EQ(p->wk.x, t);
    EXPECT_EQ(p->scroll_hold, 0);
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of("pl_speech(1)"), 1);
  }
  CASE(nullptr, 0);
}

void win_11() {
  struct row {
    uint8_t pose;
    bool parts;
  } rows[] = {{0, false}, {1, true}, {4, false}, {5, true}, {6, false}, {200, false}};
  for (const row& r : rows) {
    CASE("0x11 win", r.pose);
    trace_case = "0x11 win";
    PLW* p = set_up_1011(0x11, 0);
    p->opponent_side = 1;
    p->win_random = r.pose;
    start(p, routine_win, mode_win);
    play(p);
    // The winner turns towards opponent_side: it began with facing 0.
    EXPECT_EQ(p->wk.facing, 1);
    play(p);
    EXPECT_EQ(mv_step(p), 2);
    play(p);
    if (!r.parts) {
      // Even poses, and a pose past the six, go to the score wait at once.
      EXPECT_EQ(mv_step(p), 3);
      // The scenario fills the win table so that pose n gives n. Pose 4 therefore shows animation
      // 48.
      if (r.pose <= 5) EXPECT_EQ(p->anim_no, 44u + r.pose);
      play(p);
      EXPECT_TRUE(frame_called("score_wait_wait"));
      continue;
    }
    // Odd poses: two speeches of length 0 end their parts at once, then voice 61 for 136.
    EXPECT_EQ(work_byte(p, 963), 1);
    play(p);
    EXPECT_EQ(work_byte(p, 963), 2);
    EXPECT_EQ(p->anim_no, 82u);
    play(p);
    EXPECT_EQ(work_byte(p, 963), 3);
    EXPECT_TRUE(frame_called("VorqSnd_pl_vo_Req(61)"));
    // Byte 963 has reached the third part, and the voice's length alone now holds step 2.
    EXPECT_EQ(frames_in(p, 2, 300), 136);
    EXPECT_EQ(mv_step(p), 3);
    // The two speeches are added up because the pose decides which are spoken; their number is 2
    // for both rows.
    EXPECT_EQ(calls_of("pl_speech(3)") + calls_of("pl_speech(7)"), 2);
  }
  CASE(nullptr, 0);
}

// ---- The shells a move counts live ----

void shell_counts() {
  alignas(16) static HITCK_WORK spare_shell;  // a shell out of its hit-stop
  // An all-zero record has no hit-stop left, so a super that waits for its shell is not held up.
  memset(&spare_shell, 0, sizeof spare_shell);
  // The generic animation has several markers and could ask for a shell more than once. With one
  // marked frame the creator is called exactly once.
  for (uint32_t s = 0; s < 3; s++) alias(2, 57 + s, 1, 5);  // one marked frame: one shell
  struct row {
    uint8_t c;
    uint16_t number;
    uint8_t strength;
    const char* creator;
    bool counted;
  } rows[] = {
      {0x10, 5, 1, "pshl10_set(0)", true}, {0x10, 7, 0, "pshl10_set(1)", true},
      {0x11, 1, 2, "pshl11_set(0)", true}, {0x11, 7, 0, "pshl11_set(1)", true},
      {0x11, 7, 1, "pshl11_set(1)", false}, {0x11, 7, 2, "pshl11_set(1)", false},
  };
  for (const row& r : rows) {
    // Each row runs with a creator that fails and with one that succeeds. The call is made both
    // times, but only a shell that exists may raise live_shells, and not even that for 0x11's move
    // 7 at strengths 1 and 2.
    for (int32_t made = 0; made < 2; made++) {
      // The success pass adds 5 to the number, which cannot clash with another row because
      // strengths stop at 2.
      CASE(r.creator, r.c * 1000 + r.number * 10 + r.strength + (made ? 5 : 0));
      PLW* p = move(r.c, r.number, r.strength, 1, "shell count");
      shell_answer = made ? port_addr(&spare_shell) : 0;
      EXPECT_TRUE(back(p));
      EXPECT_EQ(calls_of(r.creator), 1);
      EXPECT_EQ(p->live_shells, made && r.counted ? 1 : 0);
    }
  }
  CASE(nullptr, 0);
}

// ---- The paired intros of 0x10 and 0x11 ----

void paired_intros() {
  trace_case = "paired intros";
  PLW* a = set_up_1011(0x10, 1);
  PLW* b = pl_opponent(a);
  b->wk.char_id = 0x11;
  // 0/80 gets the frame values 1, 2 and 255, by which the two intros signal to each other.
  alias(0, 80, 1, 17);
  a->intro_state = 1;
  b->intro_state = 1;
  start(a, routine_intro, mode_intro);
  start(b, routine_intro, mode_intro);
  int32_t a_step_as_b_left_1 = -1, b_step_as_a_left_3 = -1;
  const char* hole = nullptr;
  for (int32_t n = 0; n < 2000 && (in(a, routine_intro, mode_intro) || in(b, routine_intro, mode_intro)); n++) {
    // Both steps are read before either player moves. 0x10 plays first in each frame, so 0x10 sees
    // 0x11's old step (bs), while 0x11 already sees 0x10's new one. The two records below keep
    // just what each saw.
    int32_t as = mv_step(a), bs = mv_step(b);
    const char* h = nullptr;
    // Each side is played only while its own intro lasts, since one may finish before the other.
    if (in(a, routine_intro, mode_intro)) h = frame(a, pl10_appear);
    // Only the first hole is kept, and a run that works has none.
    if (h && !hole) hole = h;
    if (as == 3 && mv_step(a) != 3) b_step_as_a_left_3 = bs;
    h = nullptr;
    if (in(b, routine_intro, mode_intro)) h = frame(b, pl11_appear);
    if (h && !hole) hole = h;
    if (bs == 1 && mv_step(b) != 1) a_step_as_b_left_1 = mv_step(a);
  }
  EXPECT_TRUE(hole == nullptr);
  EXPECT_EQ(a_step_as_b_left_1, 3);
  EXPECT_EQ(b_step_as_a_left_3, 4);
  PLW* both[2] = {a, b};
  for (PLW* q : both) {
    EXPECT_EQ(q->intro_state, 0);
    EXPECT_EQ(q->wk.phase, 1);
    EXPECT_TRUE(q->wk.rtn[0] == 0 && q->wk.rtn[1] == 0 && q->wk.rtn[2] == 0);
  }
  // The two kinds are added, so this checks how many calls were made and not which kind was used.
  EXPECT_EQ(calls_of("pls11_set(1)") + calls_of("pls11_set(2)"), 2);

  // An opponent held out of its intro: each waits 600 frames counted while SYSTEM_WORK +322 is
  // 0, is reported once, and goes on.
  struct row {
    uint8_t c, opponent;
    int32_t waiting_step;
    const char* hole;
  } rows[] = {{0x10, 0x11, 3, "intro wait vs11_appear3"},
              {0x11, 0x10, 1, "intro wait vs10_appear1_001FEE10"},
              {0x11, 0x0a, 1, "intro wait vs0a_appear1"}};
  for (const row& r : rows) {
    CASE(r.hole, r.c);
    trace_case = "intro held out";
    PLW* p = set_up_1011(r.c, 1);
    // The opponent has the right character but never starts its intro, so the signal waited for
    // does not come.
    pl_opponent(p)->wk.char_id = r.opponent;
    start(p, routine_intro, mode_intro);
    EXPECT_TRUE(to_step(p, r.waiting_step));
    sys_work()->intro_hold = 1;
    // These 50 frames pass while the hold is on and must not count: the wait is still 600 frames
    // after it is lifted, 650 in all.
    for (int32_t n = 0; n < 50; n++) play(p);
    sys_work()->intro_hold = 0;
    int32_t waited = 0;
    const char* reported = nullptr;
    // The limit of 700 is above the expected 600, so a wait that is too long shows as a wrong
    // number and not as an endless loop.
    while (mv_step(p) == r.waiting_step && waited < 700) {
      const char* h = play(p);
      if (h) reported = h;
      waited++;
    }
    EXPECT_EQ(waited, 600);
    EXPECT_STREQ(reported, r.hole);
    EXPECT_TRUE(back(p));
    EXPECT_TRUE(in(p, routine_play, mode_neutral));
  }
  CASE(nullptr, 0);
}

// ---- 0x10's win poses, normals, air attack and throws ----

void basics_10() {
  for (uint8_t pose = 0; pose < 6; pose++) {
    CASE("0x10 win", pose);
    trace_case = "0x10 win";
    PLW* p = set_up_1011(0x10, 0);
    p->win_random = pose;
    start(p, routine_win, mode_win);
    for (int32_t n = 0; n < 4; n++) play(p);
    EXPECT_EQ(p->anim_no, 44u + pose);
    // Odd poses call it once and even ones not at all, which is the remainder of the pose by 2.
    EXPECT_EQ(calls_of("pls10_set(6)"), pose % 2);
    EXPECT_EQ(calls_of("score_wait_wait"), 1);
  }
  CASE(nullptr, 0);

  // The intro against 0x00: the speech on the marker-1 frame, the next pose 163 frames on.
  PLW* q = set_up_1011(0x10, 1);
  trace_case = "0x10 intro against 0x00";
  pl_opponent(q)->wk.char_id = 0x00;
  q->intro_state = 1;
  start(q, routine_intro, mode_intro);
  play(q);
  EXPECT_EQ(q->anim_no, 82u);
  EXPECT_TRUE(frame_called("pls10_set(6)"));
  play(q);
  EXPECT_TRUE(frame_called("pl_speech(2)"));
  int32_t waited = 0;
  // The animation number tells when the next pose starts, as the case does not check a step here.
  while (q->anim_no == 82 && waited < 300) {
    play(q);
    waited++;
  }
  EXPECT_EQ(waited, 163);
  EXPECT_TRUE(back(q));
  EXPECT_EQ(q->intro_state, 0);

  // index is the attack chosen. Standing punches take 0-5 and kicks 6-11, two for each strength,
  // near then far; crouching takes 12-14 and 15-17 without regard to distance. A heavy kick at 52
  // pixels is 6 + 2 * 2 + 1 = 11. The numbers from 30 up are the attacks with the lever forward.
  // Paired distances such as 31 and 32 stand on both sides of a limit.
  struct normal {
    uint8_t c, stance, kick, strength;
    int16_t distance;
    bool forward;
    int32_t index;
  } normals[] = {
      {0x10, 0, 0, 0, 31, false, 0},  {0x10, 0, 0, 0, 32, false, 1},  {0x10, 0, 0, 1, 43, false, 2},
      {0x10, 0, 0, 1, 44, false, 3},  {0x10, 0, 0, 2, 57, false, 4},  {0x10, 0, 0, 2, 58, false, 5},
      {0x10, 0, 0, 2, 10, true, 33},  {0x10, 0, 0, 2, 90, true, 33},  {0x10, 0, 0, 1, 10, true, 2},
      {0x10, 0, 1, 1, 10, true, 30},  {0x10, 0, 1, 1, 47, false, 8},  {0x10, 0, 1, 2, 52, false, 11},
      {0x10, 1, 1, 2, 10, true, 31},  {0x10, 1, 1, 2, 10, false, 17}, {0x10, 1, 0, 1, 10, true, 13},
      {0x11, 0, 0, 1, 10, true, 32},  {0x11, 0, 0, 1, 43, false, 2},  {0x11, 0, 0, 2, 65, false, 4},
      {0x11, 0, 0, 2, 66, false, 5},  {0x11, 0, 1, 1, 90, true, 31},  {0x11, 1, 1, 2, 10, true, 17},
  };
  for (const normal& r : normals) {
    CASE("normal", r.c * 100000 + r.stance * 10000 + r.kick * 1000 + r.strength * 100 + r.distance);
    trace_case = "normal";
    PLW* p = set_up_1011(r.c, 1);
    p->attack_stance = r.stance;
    p->attack_kind = r.kick;
    p->strength = r.strength;
    p->distance = r.distance;
    // The choice reads this copy of the input and is made on the first frame, so it must be set
    // before play().
    p->input_copy = r.forward ? pl_lever_forward : 0;
    start(p, routine_play, mode_normal);
    play(p);
    char text[24];
    snprintf(text, sizeof text, "pl_atck_nml(%d)", r.index);
    EXPECT_TRUE(frame_called(text));
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);

  // 0x11's medium punch: a human's forward medium punch after a connect chains into 3/33.
  struct chain {
    uint8_t cpu;
    uint8_t result;
    bool chains;
  } chains[] = {{0, 1, true}, {0, 0, false}, {1, 1, false}};
  // The first row chains; each of the others takes away one condition, the connect or the human
  // player.
  for (const chain& r : chains) {
    CASE("0x11 punch chain", r.cpu * 10 + r.result);
    trace_case = "0x11 punch chain";
    PLW* p = set_up_1011(0x11, 1);
    p->strength = 1;
    p->distance = 10;
    p->cpu = r.cpu;
    start(p, routine_play, mode_normal);
    play(p);
    EXPECT_EQ(mv_step(p), 2);
    p->attack_result = r.result;
    p->stored_presses = 0x200;
    // The lever goes forward only after the opening punch has been chosen, so it can only affect
    // the chain.
    p->lever_face[lever_current] = pl_lever_forward;
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of("pl_atck_nml(33)"), r.chains ? 1 : 0);
  }
  CASE(nullptr, 0);

  // The air attack held down lands into the jump's landing step.
  PLW* p = set_up_1011(0x10, 1);
  trace_case = "0x10 air attack";
  p->attack_stance = 2;
  p->airborne = 1;
  // The player starts 30 pixels up with a downward acceleration, so the attack is bound to meet
  // the ground.
  p->wk.y = 30 * 0x10000;
  p->wk.accel_y = -0x6000;
  start(p, routine_play, mode_normal);
  for (int32_t n = 0; n < 100 && in(p, routine_play, mode_normal); n++) play(p);
  // Under routine_play, mode 3 is the jump and has nothing to do with mode_throw, which has the
  // same number but belongs to routine_throw.
  EXPECT_TRUE(in(p, routine_play, 3));
  EXPECT_EQ(calls_of("pl_land_sd"), 1);
  EXPECT_EQ(calls_of("ef_gr_set(0,0)"), 1);

  // The kick throw turns about at its start and back at its end, hitting twice before the
  // release; the punch throw only releases.
  struct throw_row {
    uint8_t kind;
    uint32_t anim;
    const char* out;
    int32_t hits;
  } throws[] = {{1, 82, "catch_out(71)", 2}, {0, 83, "catch_out(45)", 0}};
  for (const throw_row& r : throws) {
    CASE("0x10 throw", r.kind);
    trace_case = "0x10 throw";
    p = set_up_1011(0x10, 1);
    // The kick throw's animation gets the frame values 1 and 2, one for each hit, ahead of the
    // marker that releases.
    alias(2, 82, 1, 18);
    p->throw_kind = r.kind;
    start(p, routine_throw, mode_throw);
    play(p);
    EXPECT_EQ(p->wk.facing, r.kind == 1 ? 0 : 1);
    EXPECT_EQ(p->anim_no, r.anim);
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of(r.out), 1);
    // The two hits may use different damage numbers, so their calls are added up.
    EXPECT_EQ(calls_of("catch_dm_calc(44)") + calls_of("catch_dm_calc(82)"), r.hits);
    EXPECT_EQ(p->wk.facing, 1);
  }
  CASE(nullptr, 0);
}

// 0x11's throws: the kick throw moves on at 4.0 along the facing; both release on marker 1 with
// the blade spark on the opponent.
void throw_11() {
  struct row {
    uint8_t kind;
    const char* out;
  } rows[] = {{1, "catch_out(44)"}, {0, "catch_out(43)"}};
  for (const row& r : rows) {
    CASE("0x11 throw", r.kind);
    trace_case = "0x11 throw";
    PLW* p = set_up_1011(0x11, 0);
    p->throw_kind = r.kind;
    // A value no throw would set: if it is still there after the first frame, the punch throw has
    // left the speed alone.
    p->wk.speed_x = 0x1234;
    start(p, routine_throw, mode_throw);
    play(p);
    EXPECT_EQ(p->anim_no, 60u);
    EXPECT_EQ(p->wk.speed_x, r.kind == 1 ? -0x40000 : 0x1234);
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of(r.out), 1);
    EXPECT_EQ(calls_of("ef_phit_blade_set(-30,67)"), 1);
  }
  CASE(nullptr, 0);
}

// ---- The sweep: every chain of both fighters' tables from step 0 hands back ----

PLW* sweep_set_up(uint8_t c, uint8_t facing) {
  PLW* p = set_up_1011(c, facing);
  // Without a downward acceleration the chains that leave the ground could not come down and hand
  // back.
  p->wk.accel_y = -0x6000;
  pl_opponent(p)->wk.timer1 = 1;  // the intro against 0x0a sees its opponent's signal
  return p;
}

void sweep() {
  const sweep_chain chains_10[] = {
      {"0x10 intro", routine_intro, mode_intro, 0, 0, 0, 0x03},
      {"0x10 intro against 0x00", routine_intro, mode_intro, 0, 0, 0, 0x00},
      {"0x10 standing punch", routine_play, mode_normal, 0, 0, 0, 0},
      {"0x10 standing kick", routine_play, mode_normal, 0, 1, 0, 0},
      {"0x10 crouching punch", routine_play, mode_normal, 0, 0, 1, 0},
      {"0x10 crouching kick", routine_play, mode_normal, 0, 1, 1, 0},
      {"0x10 throw", routine_throw, mode_throw, 0, 0, 0, 0},
      {"0x10 kick throw", routine_throw, mode_throw, 0, 1, 0, 0},
      {"0x10 air throw", routine_throw, mode_throw, 0, 2, 1, 0},
  };
  const sweep_fighter f10 = {0x10, pl10_atck, pl10_special, pl10_nage, pl10_appear, 12, super_10, sweep_set_up};
  // Nine listed chains and twelve moves, each played in 12 variants, make 252. A chain added to
  // the list changes both the count passed and the total expected.
  EXPECT_EQ(sweep_character(f10, chains_10, 9), 12 * (9 + 12));
  const sweep_chain chains_11[] = {
      {"0x11 intro", routine_intro, mode_intro, 0, 0, 0, 0x03},
      {"0x11 intro against 0x0a", routine_intro, mode_intro, 0, 0, 0, 0x0a},
      {"0x11 standing punch", routine_play, mode_normal, 0, 0, 0, 0},
      {"0x11 standing kick", routine_play, mode_normal, 0, 1, 0, 0},
      {"0x11 crouching punch", routine_play, mode_normal, 0, 0, 1, 0},
      {"0x11 crouching kick", routine_play, mode_normal, 0, 1, 1, 0},
      {"0x11 throw", routine_throw, mode_throw, 0, 0, 0, 0},
      {"0x11 kick throw", routine_throw, mode_throw, 0, 1, 0, 0},
  };
  const sweep_fighter f11 = {0x11, pl11_atck, pl11_special, pl11_nage, pl11_appear, 9, super_11, sweep_set_up};
  // The same sum for 0x11: eight chains and nine moves in 12 variants make 204.
  EXPECT_EQ(sweep_character(f11, chains_11, 8), 12 * (8 + 9));
}

}  // namespace

// The game data the two fighters read stand at the game's addresses.
TEST(moves_1011, the_tables_of_0x10_and_0x11_stand_at_their_places) {
  struct row {
    const char* name;
    uint32_t address, size;
  } rows[] = {
      {"win_chr_tbl__57_0038E1C0", 3727808, 16}, {"sp4_time_tbl", 3994328, 6},
      {"win_chr_tbl__62_003F08A0", 4130976, 8},  {"dusmarl11_rate_tbl", 3994400, 24},
      {"sp5_time_tbl__743", 3994424, 6},         {"pl_init_pos_tbl", 3971264, 24},
  };
  // The sizes stand in the order of rows, because the loop pairs them by index. 24 bytes hold six
  // 32-bit values and 6 bytes hold three 16-bit ones, one for each strength.
  uint32_t sizes[] = {port_data_size_win_chr_tbl__57_0038E1C0, port_data_size_sp4_time_tbl,
                      port_data_size_win_chr_tbl__62_003F08A0, port_data_size_dusmarl11_rate_tbl,
                      port_data_size_sp5_time_tbl__743,        port_data_size_pl_init_pos_tbl};
  for (uint32_t i = 0; i < 6; i++) {
    CASE(rows[i].name, rows[i].address);
    EXPECT_EQ(port_data_symbol_address(rows[i].name), rows[i].address);
    EXPECT_EQ(sizes[i], rows[i].size);
  }
  CASE(nullptr, 0);
  // The slot found by name must be the slot found by the function's address, so both ways lead to
  // the same function.
  EXPECT_EQ(port_function_slot("dusmarl11_rate_set"), port_slot_of(&dusmarl11_rate_set));
  EXPECT_EQ(port_function_slot("dusmarl11_rate_set2"), port_slot_of(&dusmarl11_rate_set2));
}

SCENARIO(character_moves_1011) {
  if (port_test::scenario_usage("usage: character_moves_1011 FIXTURES TRACE\n")) return;
  EXPECT_TRUE(port_test::scenario_argc >= 2);
  if (port_test::scenario_argc < 2) return;
  if (!load_image(port_test::scenario_argv[0])) return;
  trace = fopen(port_test::scenario_argv[1], "w");
  EXPECT_TRUE(trace != nullptr);
  // The tables get made-up values, in place before the first case. The rates are pairs of speed
  // and acceleration: 5, 5.5 and 6 pixels a frame, each slowing by 0x2000. The times grow by 4 for
  // each strength.
  for (int32_t s = 0; s < 3; s++) {
    dusmarl11_rate_tbl[2 * s] = 0x50000 + 0x8000 * s;
    dusmarl11_rate_tbl[2 * s + 1] = -0x2000;
    sp4_time_tbl[s] = static_cast<int16_t>(20 + 4 * s);
    sp5_time_tbl__743[s] = static_cast<int16_t>(24 + 4 * s);
  }
  // The first six poses stand for themselves and the rest are 0, so a case can work out the win
  // animation as 44 plus the pose.
  for (int32_t i = 0; i < 16; i++) win_chr_tbl__57_0038E1C0[i] = static_cast<uint8_t>(i < 6 ? i : 0);
  for (int32_t i = 0; i < 8; i++) win_chr_tbl__62_003F08A0[i] = static_cast<uint8_t>(i < 6 ? i : 0);
  taunt_10();
  strike_10();
  rapid_press_10();
  grab_10();
  held_shell_10();
  basics_10();
  dash_parts_11();
  intro_0a_11();
  win_11();
  shell_counts();
  throw_11();
  paired_intros();
  sweep();
  unbind_1011();
  if (trace) fclose(trace);
  trace = nullptr;
  port_test::scenario_finish("character moves 0x10 and 0x11");
}
