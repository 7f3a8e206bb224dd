// Characters 0x16 and 0x17's move chains played frame by frame on the synthetic character
// "moves1617" (tests/module/player/characters/moves1617.json): moves0b with 110 animations in
// group 2, all of them the generic one (2-call frames with the markers 1, 0, 2, 0, 3, 0, 0x80,
// 4, 0x81, 5, 6, 7, the frame values 2, 1, 1 on the unmarked frames 3, 5 and marker 5's, then a
// hold frame), and in group 1 the loop 1/16 of markers 1, 2, 3, which 0x17's heavy charge plays
// (it charges 480 marker frames). The tables of game data are the test's rows (table_rows).
// Usage: character_moves_1617 FIXTURES TRACE.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "game/chars/grapple.h"
#include "game/chars/pl16.h"
#include "game/chars/pl17.h"
#include "game/player/groove_steps.h"
#include "game/player/throw_calls.h"
#include "tests/module/chars/move_harness.h"

using namespace move_test;

namespace {

// The routine constants are start()'s second argument and the mode constants its third. While a
// move runs, the loops below compare wk.rtn[1] with its mode to notice that it has ended; after a
// hand-back wk.rtn[0] is expected to be 0, which is routine_play.
constexpr uint8_t routine_play = 0, routine_throw = 2, routine_win = 4, routine_intro = 7;
constexpr uint8_t mode_special = 7, mode_super = 8, mode_throw = 3, mode_win = 2, mode_intro = 1;

// ---- Recorders of the units' own callees ----

int32_t grab_answer;  // catch_check's
// Holds 255 until the hand-back recorder runs. Real facings here are 0 and 1, so a comparison made
// without any hand-back fails instead of matching by chance.
uint8_t facing_at_hand_back;

// Logs the row asked for and answers with grab_answer. set_up_1617 resets that to 0, so grabs miss
// unless the scenario raises it after the set-up.
int32_t rec_catch_check(PLW*, int32_t row) {
  note("catch_check", 1, &row);
  return grab_answer;
}
// Hands the real opponent back, so the code that follows a successful grab has a victim to place
// and turn.
PLW* rec_ok_catch(PLW* p) {
  note("ok_catch");
  return pl_opponent(p);
}
void rec_catch_sd(PLW*, int32_t) { note("pl_catch_sd"); }
// Counted, not logged: the grabs call it every frame and would fill the chain's log.
int32_t hosei_calls;
void rec_hosei0(PLW*) { hosei_calls++; }
// Always answers with a catch, whatever grab_answer says, so the leaping grab succeeds as soon as
// it asks. The range goes into the log, where leaping_grab looks for 136.
int32_t rec_catch_check1(PLW*, int32_t range) {
  note("dm_catch_check1", 1, &range);
  return 1;
}
void rec_cm_voice(PLW*, int32_t id) { note("VorqSnd_cm_vo_Req", 1, &id); }
WORK* rec_object(PLW*, int32_t kind, int32_t sub) {
  int32_t a[2] = {kind, sub};
  note("pls16_set", 2, a);
  return nullptr;
}
// No shell object is made and null is returned, but live_shells still goes up, so a move that
// looks at the count sees its shot as out.
HITCK_WORK* rec_shell16(PLW* p, int32_t kind, int32_t sub) {
  int32_t a[2] = {kind, sub};
  note("pshl16_set", 2, a);
  p->live_shells++;
  return nullptr;
}
void rec_object17(PLW*, int32_t type) { note("pls17_set", 1, &type); }
HITCK_WORK* rec_shell17(PLW*, int32_t kind) {
  note("pshl17_00_set", 1, &kind);
  return nullptr;
}
void rec_super_calc(PLW*, int32_t n) { note("super_calc", 1, &n); }
void rec_spark(PLW*, int32_t dx, int32_t dy) {
  int32_t a[2] = {dx, dy};
  note("ef_phit_sup_set", 2, a);
}
void rec_bomb(WORK*, int32_t dx, int32_t dy) {
  int32_t a[2] = {dx, dy};
  note("ef_bomb_set", 2, a);
}
// Notes the facing before passing on to the shared recorder, so the value is the one the move
// itself left. counter_throw uses it to tell whether the throw turned the character.
int32_t rec_to_normal_facing(PLW* p) {
  facing_at_hand_back = p->wk.facing;
  return rec_to_normal(p);
}
// Steps the animation as well as logging, so a win pose that waits in this call keeps moving
// through its frames.
void rec_score_wait_animating(PLW* p) {
  note("score_wait_wait");
  pl_char_move(p);
}

// Builds a fresh character and puts every switch the scenarios change back to its default. The
// bindings come after set_up, so they replace whatever recorder it may have bound for the same
// call. Anything a case wants different, such as grab_answer, has to be set after this returns.
PLW* set_up_1617(uint8_t c, uint8_t facing) {
  PLW* p = set_up(c, facing);
  using port_test::bind;
  bind(throw_call::catch_check, rec_catch_check);
  bind(throw_call::ok_catch, rec_ok_catch);
  bind(throw_call::pl_catch_sd, rec_catch_sd);
  bind(throw_call::catch_hosei0, rec_hosei0);
  bind(grab_call::VorqSnd_cm_vo_Req, rec_cm_voice);
  bind(pl16_call::pls16_set, rec_object);
  bind(pl16_call::pshl16_set, rec_shell16);
  bind(pl17_call::pls17_set, rec_object17);
  bind(pl17_call::pshl17_00_set, rec_shell17);
  bind(groove_call::super_calc, rec_super_calc);
  bind(pl17_call::dm_catch_check1, rec_catch_check1);
  bind(pl17_call::ef_bomb_set, rec_bomb);
  bind(pl17_call::ef_phit_sup_set, rec_spark);
  bind(play_call::pl_to_normal, rec_to_normal_facing);
  bind(move_call::score_wait_wait, rec_score_wait_animating);
  grab_answer = 0;
  hosei_calls = 0;
  facing_at_hand_back = 255;
  sys_work()->intro_hold = 0;
  sys_work()->slow_cycles = 0;
  sys_work()->time_over = 0;
  return p;
}

// Runs once, after the last scenario. Between cases nothing is unbound: set_up_1617 just binds the
// same calls again.
void unbind_1617() {
  using port_test::unbind;
  unbind(throw_call::catch_check);
  unbind(throw_call::ok_catch);
  unbind(throw_call::pl_catch_sd);
  unbind(throw_call::catch_hosei0);
  unbind(grab_call::VorqSnd_cm_vo_Req);
  unbind(pl16_call::pls16_set);
  unbind(pl16_call::pshl16_set);
  unbind(pl17_call::pls17_set);
  unbind(pl17_call::pshl17_00_set);
  unbind(groove_call::super_calc);
  unbind(pl17_call::dm_catch_check1);
  unbind(pl17_call::ef_bomb_set);
  unbind(pl17_call::ef_phit_sup_set);
  unbind_recorders();
}

// The CPU's special table of 0x17 (its dispatcher belongs to the CPU opponent).
int32_t em17_play(PLW* p) {
  // special_no picks the row of the CPU table, so the same em17_play serves whichever special the
  // case started. It returns 0 to fit the signature frame() expects of a dispatcher.
  pl_step_table_call(MV_STEP_TABLE(em17_sp_tbl__486), p->special_no, p);
  return 0;
}

// The order is attack, special, throw, intro, win; dispatcher_of picks one of them for the
// character's current state.
constexpr fighter_dispatch f16 = {pl16_atck, pl16_special, pl16_nage, pl16_appear, pl16_win};
constexpr fighter_dispatch f17 = {pl17_atck, pl17_special, pl17_nage, pl17_appear, pl17_win};

// Any id other than 0x16 gets 0x17's routines, so a new fighter needs its own branch here.
const fighter_dispatch& fighter_of(const PLW* p) { return p->wk.char_id == 0x16 ? f16 : f17; }
// Plays one frame. The result is null on an ordinary frame and the hole's text when the code under
// test ran into one, which the chain, dance and rival intro cases compare word for word.
const char* play(PLW* p) { return frame(p, dispatcher_of(fighter_of(p), p)); }
// Plays nothing if the step is already reached, and gives up with false after 600 frames. It looks
// at the step between frames, so a step entered and left within a single frame goes unnoticed.
bool to_step(PLW* p, int32_t step) {
  for (int32_t n = 0; n < 600 && mv_step(p) != step; n++) play(p);
  return mv_step(p) == step;
}
bool back(PLW* p) { return play_to_hand_back(fighter_of(p), p); }

// The special numbers that run in mode_super. The sweep takes the same two functions, so both ways
// of starting a move agree on which are supers.
bool is_super16(uint16_t m) { return m == 3 || m == 7 || m == 8; }
bool is_super17(uint16_t m) { return m == 9 || m == 10; }

// Sets up the character and starts the special, but plays no frame. Callers can therefore still
// change cpu, distance, groove_kind or grab_answer before step 0 sees them.
PLW* move(uint8_t c, uint16_t number, uint8_t strength, uint8_t facing, const char* label) {
  trace_case = label;
  PLW* p = set_up_1617(c, facing);
  p->special_no = number;
  p->strength = strength;
  bool super = c == 0x16 ? is_super16(number) : is_super17(number);
  start(p, routine_play, super ? mode_super : mode_special);
  return p;
}

// A byte of the character's own work from +960 on.
uint8_t own_byte(const PLW* p, uint32_t offset) { return p->char_work[offset - 960]; }

// A random state whose next Rnd() & mask is `want`.
void draw_next(uint32_t mask, uint32_t want) {
  for (uint32_t seed = 1; seed < 256; seed++) {
    Krnd0 = static_cast<uint8_t>(seed);
    Krnd1 = 1;
    if ((Rnd() & mask) != want) continue;
    // The trial draw has moved the generator on, so the same seed is written again to make the
    // next draw repeat it.
    Krnd0 = static_cast<uint8_t>(seed);
    Krnd1 = 1;
    return;
  }
  EXPECT_TRUE(false);
}

int32_t generic_40;  // the cell of 2/40 as the image has it

// Has to run before loop_40(false), which writes generic_40 back into the image. Returns false
// when the character file can't be loaded, and the scenario then stops.
bool load_image(const char* fixtures) {
  if (player_test::load_character(fixtures, "moves1617.bin", image, sizeof image) == 0) return false;
  generic_40 = *anim_cell(2, 40);
  return true;
}

// 0x17's 2/40 (the heavy charge, super 9's first level) as a loop of markers 1, 2, 3, so the
// charge can run its 480 marker frames; 0x16's final blow needs it to end.
void loop_40(bool on) {
  if (on) {
    alias(2, 40, 1, 16);
  } else {
    *anim_cell(2, 40) = generic_40;
  }
}

// Indexed by the super's strength, then by the mash level reached, then by entry. The longest
// lists have five entries, so each row keeps at least one 0 as its end mark. The lone 93 is the
// list for strength 2 at mash level 3.
const int32_t dances[3][4][6] = {
    {{60, 67, 68, 61}, {60, 67, 68, 61}, {60, 67, 68, 61}, {60, 67, 68, 61}},
    {{79, 70, 81, 82, 71}, {79, 70, 81, 82, 71}, {79, 70, 81, 82, 71}, {79, 70, 81, 82, 71}},
    {{86, 72, 90, 91, 73}, {86, 72, 90, 91, 73}, {86, 72, 90, 91, 73}, {93}},
};

// In the game's table a list takes 13 entries, so strength 2 at level 3 starts at (2 * 4 + 3) * 13
// = 143. Clearing the whole table first supplies the end marks and also wipes the endless list
// dance_17 writes.
void write_dances() {
  memset(dancing_tbl, 0, sizeof dancing_tbl);
  for (int32_t s = 0; s < 3; s++) {
    for (int32_t m = 0; m < 4; m++) {
      for (int32_t i = 0; i < 6; i++) dancing_tbl[(s * 4 + m) * 13 + i] = dances[s][m][i];
      fessin_tbl[s * 4 + m] = m == 3;
    }
  }
}

// Fills the game data tables with values chosen so that a result shows which row it came from. It
// has to run before the scenarios; those that change a row put it back themselves.
void table_rows() {
  // Both win tables map an index to itself, so the number chosen stays readable in the pose that
  // is played.
  for (int32_t i = 0; i < 16; i++) win_chr_tbl__57_0038ECA0[i] = static_cast<uint8_t>(i);
  for (int32_t i = 0; i < 8; i++) win_chr_tbl[i] = static_cast<uint8_t>(i);
  for (int32_t s = 0; s < 3; s++) {
    int32_t* row = &sp21_rate_t[4 * s];
    row[0] = 0x20000;   // x speed
    row[1] = 0;         // x acceleration
    row[2] = 0x40000;   // y speed
    row[3] = -0x6000;   // y acceleration
    // The odd lowest bit makes rounding visible when the dash halves its speed: -0x60001 / 2 is
    // -0x30000, while an arithmetic shift would give -0x30001.
    sp41_rate_t[s] = 0x60001 + 0x10000 * s;
    sp41_time_t[s] = static_cast<int16_t>(10 + 2 * s);
    sp33_tamacnt_t[s] = static_cast<uint8_t>(2 + s);
    pl17_sp94_tbl0[s] = static_cast<int16_t>(20 + 4 * s);
  }
  // Eight stages, 50 to 57. The case without an end relies on the ninth stage having no animation
  // here.
  for (int32_t i = 0; i < 8; i++) dead_chr_t[i] = static_cast<uint8_t>(50 + i);
  for (int32_t i = 0; i < 16; i++) dead_sw_t[i] = 0;
  write_dances();
}

// ---- 0x16: the intro types ----

void intros_16() {
  // Checks which intro the opponent, CPU control and last winner select, then what that intro
  // starts. Against 0x03, a human on the winning side skips the intro, a CPU player off it gets
  // type 3, and a human off it gets type 0, where the draw chooses the speech.
  struct row {
    uint8_t opponent, cpu, on_side, odd_draw;
    int32_t type;    // -1: skipped
    uint32_t anim;   // after the second frame
    int32_t speech;  // -1: none
    int16_t hold;    // +28 after the second frame
  } rows[] = {
      {0x29, 0, 0, 0, 4, 82, -1, 0}, {0x29, 0, 1, 0, 4, 82, -1, 0}, {0x12, 0, 1, 0, 2, 81, -1, 0},
      {0x0a, 1, 1, 0, 1, 2, -1, 0},  {0x03, 0, 1, 0, -1, 0, -1, 0}, {0x03, 1, 0, 0, 3, 80, -1, 138},
      {0x03, 0, 0, 1, 0, 36, 0, 132}, {0x03, 0, 0, 0, 0, 36, 1, 138},
  };
  for (const row& r : rows) {
    // The case number packs the row: 0x03 with cpu 1 and an even draw shows as 3 * 100 + 10 = 310.
    CASE("0x16 intro", r.opponent * 100 + r.cpu * 10 + r.odd_draw);
    trace_case = "0x16 intro";
    PLW* p = set_up_1617(0x16, 1);
    pl_opponent(p)->wk.char_id = r.opponent;
    p->cpu = r.cpu;
    if (r.on_side) sys_work()->winner = static_cast<int8_t>(p->side_no);
    start(p, routine_intro, mode_intro);
    play(p);
    // A skipped intro must hand back within its first frame, so there is no second frame to check.
    if (r.type < 0) {
      EXPECT_EQ(p->wk.rtn[0], 0);
      EXPECT_EQ(calls_of("pl_to_normal"), 1);
      continue;
    }
    EXPECT_EQ(p->wk.kind[0], r.type);
    // The type is fixed in the first frame and the speech drawn in the second, so the generator is
    // prepared between them. An odd draw gives speech 0 with a hold of 132, an even one speech 1
    // with 138.
    draw_next(1, r.odd_draw);
    play(p);
    // Animation 2 is the one intro animation expected from group 2; the others come from group 0.
    EXPECT_EQ(p->anim_group, r.anim == 2 ? 2 : 0);
    EXPECT_EQ(p->anim_no, r.anim);
    EXPECT_EQ(calls_of("pl_speech(0)"), r.speech == 0 ? 1 : 0);
    EXPECT_EQ(calls_of("pl_speech(1)"), r.speech == 1 ? 1 : 0);
    if (r.hold != 0) EXPECT_EQ(p->wk.timer0, r.hold);
    EXPECT_TRUE(back(p));
    EXPECT_EQ(p->wk.rtn[0], 0);
  }
  CASE(nullptr, 0);
}

// ---- 0x16: the counter throw, entered by the fight resolution ----

void counter_throw() {
  // Plays one frame of special 1, then enters the counter through pl16_atemi_set and follows its
  // steps, which must come in the order 6, 4, 5. Strength 0 turns the character round, strength 2
  // deals no damage of its own, and the throw number is strength + 23.
  for (uint8_t s = 0; s < 3; s++) {
    CASE("0x16 counter", s);
    PLW* p = move(0x16, 1, s, 1, "0x16 counter throw");
    play(p);
    pl16_atemi_set(p);
    EXPECT_EQ(mv_step(p), 6);
    // Empties the log, so the counts below cover the counter alone and not the stance frame before
    // it.
    chain_calls[0] = 0;
    uint8_t facing = p->wk.facing;
    int32_t seen[8] = {}, order[4] = {}, n = 0;
    for (int32_t f = 0; f < 200 && p->wk.rtn[1] == mode_special; f++) {
      int32_t step = mv_step(p);
      // Records a step the first time it is seen. order has room for four although three are
      // expected, so one step too many shows up as n = 4. The step also indexes seen, so it must
      // stay below 8.
      if (seen[step]++ == 0 && n < 4) order[n++] = step;
      play(p);
    }
    EXPECT_EQ(n, 3);
    EXPECT_EQ(order[0], 6);
    EXPECT_EQ(order[1], 4);
    EXPECT_EQ(order[2], 5);
    char out[20];
    snprintf(out, sizeof out, "catch_out(%d)", s + 23);
    EXPECT_EQ(calls_of(out), 1);
    int32_t damage = calls_of("catch_dm_calc(50)") + calls_of("catch_dm_calc(51)") + calls_of("catch_dm_calc(52)");
    if (s == 2) {
      EXPECT_EQ(damage, 0);
    } else {
      EXPECT_TRUE(damage > 0);
      // One hit spark is expected for each damage call, in front or behind depending on strength:
      // 64 for strength 0 and -64 for strength 1.
      EXPECT_EQ(calls_of(s == 0 ? "ef_sp_gr_hit_set(64,0)" : "ef_sp_gr_hit_set(-64,0)"), damage);
    }
    EXPECT_EQ(facing_at_hand_back, s == 0 ? facing ^ 1 : facing);
  }
  CASE(nullptr, 0);
}

// ---- 0x16: the dash of special 4 ----

void dash_16() {
  // The distances sit on both sides of the contact limit: 55 and 20 make contact, 56 and 200 do
  // not. Between them the rows also cover all three strengths and both facings.
  struct row {
    uint8_t s, facing;
    int16_t distance;
  } rows[] = {{0, 0, 55}, {1, 1, 20}, {2, 0, 56}, {0, 1, 200}};
  for (const row& r : rows) {
    CASE("0x16 dash", r.s * 1000 + r.distance);
    PLW* p = move(0x16, 4, r.s, r.facing, "0x16 dash");
    p->distance = r.distance;
    EXPECT_TRUE(to_step(p, 2));
    // Facing 0 moves toward negative x, so the table's speed changes sign.
    int32_t rate = r.facing != 0 ? sp41_rate_t[r.s] : -sp41_rate_t[r.s];
    EXPECT_EQ(p->wk.speed_x, rate);
    int32_t frames = 0;
    while (mv_step(p) == 2 && frames < 100) {
      play(p);
      frames++;
    }
    if (r.distance < 56) {
      // Contact is noticed in the first dash frame, which goes to step 3 with the speed halved.
      EXPECT_EQ(frames, 1);
      EXPECT_EQ(mv_step(p), 3);
      EXPECT_EQ(p->anim_no, r.s + 18u);
      EXPECT_EQ(p->wk.speed_x, rate / 2);  // toward zero: -0x30000 for -0x60001
    } else {
      // Without contact the dash lasts one frame more than its table time: 11 frames for strength
      // 0 and 15 for strength 2.
      EXPECT_EQ(frames, sp41_time_t[r.s] + 1);
      EXPECT_EQ(mv_step(p), 4);
      EXPECT_EQ(p->anim_no, r.s + 21u);
    }
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
}

// ---- 0x16: the firing loop's count ----

void firing_loop() {
  // Shows that a table count of 0 is loaded as 1, the same as a count of 1, so the loop still
  // fires once. A count of 3 is loaded unchanged.
  struct row {
    uint8_t count;
    uint8_t loaded;
  } rows[] = {{0, 1}, {1, 1}, {3, 3}};
  for (const row& r : rows) {
    CASE("0x16 firing loop", r.count);
    sp33_tamacnt_t[0] = r.count;
    PLW* p = move(0x16, 3, 0, 1, "0x16 firing loop");
    EXPECT_TRUE(to_step(p, 4));
    EXPECT_EQ(own_byte(p, 965), r.loaded);
    EXPECT_TRUE(to_step(p, 5));
    EXPECT_EQ(own_byte(p, 960), 1);
    EXPECT_EQ(p->anim_no, 44u);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
  // Puts back the value from table_rows, since the sweep later plays this special from the same
  // row.
  sp33_tamacnt_t[0] = 2;
}

// ---- 0x16: the level-3 super's chain, CPU ----

// Plays special 7 to its chain (the dash made contact) and on; the stage animations started.
struct chain_run {
  // Room for more than the eight stages of dead_chr_t, so a chain that runs too long shows in
  // count instead of being cut off at the expected number.
  uint32_t anims[12];
  int32_t count;
  int32_t holes;
};
// Brings special 7 to step 4, reports a hit through attack_result, and records each change of
// animation from step 5 on. The animation already showing at step 5 is the starting point and is
// not recorded. The loop ends when the chain moves to another special or leaves the super mode.
chain_run play_chain(PLW* p) {
  chain_run run = {};
  EXPECT_TRUE(to_step(p, 4));
  p->attack_result = 1;
  EXPECT_TRUE(to_step(p, 5));
  uint32_t last = p->anim_no;
  for (int32_t f = 0; f < 400 && p->wk.rtn[1] == mode_super && p->special_no == 7; f++) {
    const char* hole = play(p);
    if (hole != nullptr) {
      EXPECT_STREQ(hole, "pl16_sp75: chain stage past dead_chr_t");
      run.holes++;
    }
    // Checked again after the frame: the frame that leaves the chain may already have started the
    // next move's animation, which must not count as a stage.
    bool in_chain = p->wk.rtn[1] == mode_super && p->special_no == 7;
    if (p->anim_no != last && in_chain && run.count < 12) run.anims[run.count++] = p->anim_no;
    last = p->anim_no;
  }
  return run;
}

void chain_16() {
  {
    CASE("0x16 chain", 3);
    // Two entries that continue and a 0 that ends the chain: stages 50 and 51 play, and then
    // special 8 takes over.
    dead_sw_t[0] = 0x100;
    dead_sw_t[1] = 0x200;
    dead_sw_t[2] = 0;
    PLW* p = move(0x16, 7, 0, 1, "0x16 CPU chain");
    p->cpu = 1;
    chain_run run = play_chain(p);
    EXPECT_EQ(run.count, 2);
    EXPECT_EQ(run.anims[0], 50u);
    EXPECT_EQ(run.anims[1], 51u);
    EXPECT_EQ(run.holes, 0);
    EXPECT_EQ(p->special_no, 8);
    EXPECT_EQ(mv_step(p), 0);
    EXPECT_EQ(p->wk.rtn[1], mode_super);  // straight on, not restarted by pl_super_set
    EXPECT_EQ(own_byte(p, 961), 2);
    EXPECT_TRUE(back(p));
    // A single hand-back for the whole run shows that special 7 passed to 8 without returning to
    // normal in between.
    EXPECT_EQ(calls_of("pl_to_normal"), 1);
  }
  {
    CASE("0x16 chain without an end", 8);
    // With no 0 in the table nothing stops the chain but the end of dead_chr_t: eight stages play,
    // the ninth is reported as one hole, and the move ends.
    for (int32_t i = 0; i < 16; i++) dead_sw_t[i] = 0x100;
    PLW* p = move(0x16, 7, 0, 0, "0x16 CPU chain without an end");
    p->cpu = 1;
    chain_run run = play_chain(p);
    EXPECT_EQ(run.count, 8);
    EXPECT_EQ(run.anims[7], 57u);
    EXPECT_EQ(run.holes, 1);
    EXPECT_EQ(own_byte(p, 961), 8);
    EXPECT_EQ(p->wk.rtn[1], 0);  // the move ended with its animation
  }
  for (int32_t i = 0; i < 16; i++) dead_sw_t[i] = 0;
  CASE(nullptr, 0);
}

// ---- 0x17: super 10's mash, human and CPU ----

extern "C" int32_t em17_spa5(PLW* p);

// Adds up the counters of all holes, so a caller can check that exactly one more was hit without
// knowing which.
uint64_t all_hole_calls() {
  uint64_t n = 0;
  for (int32_t i = 0; i < port_hole_count; i++) n += port_holes[i].calls;
  return n;
}

// grab_answer is raised after move(), whose set-up clears it; without the catch the super would
// not reach its mash.
PLW* to_mash(uint8_t cpu) {
  PLW* p = move(0x17, 10, 0, 1, cpu ? "0x17 CPU mash" : "0x17 mash");
  p->cpu = cpu;
  grab_answer = 1;
  return p;
}

void mash_17() {
  struct row {
    int32_t changes;
    uint8_t level;
    uint32_t anim;
  } rows[] = {{0, 0, 56}, {9, 0, 56}, {10, 1, 57}, {20, 2, 58}, {35, 3, 59}, {99, 3, 59}};
  for (const row& r : rows) {
    CASE("0x17 mash", r.changes);
    PLW* p = to_mash(0);
    EXPECT_TRUE(to_step(p, 5));
    EXPECT_EQ(p->wk.timer1, 100);
    uint32_t level_anim = p->anim_no;
    for (int32_t f = 1; f <= 100; f++) {
      // One lever change per frame for the first r.changes frames, then none. With r.changes = 10,
      // frames 1 to 10 count and the level must come out as 1; with 9 it stays at 0.
      p->lever_face[lever_changed] = f <= r.changes ? 0x100 : 0;
      play(p);
      // Keeps the last animation other than 56. At level 0 there is none, so the starting value of
      // 56 remains the answer.
      if (p->anim_no != 56) level_anim = p->anim_no;
      EXPECT_EQ(p->wk.timer1, 100 - f);
    }
    p->lever_face[lever_changed] = 0;
    EXPECT_EQ(p->wk.kind[0], r.level);
    EXPECT_EQ(level_anim, r.anim);
    // The last mash frame may stop at step 8 or already be at 9. One further frame must bring
    // either to 9.
    EXPECT_TRUE(mv_step(p) == 8 || mv_step(p) == 9);
    play(p);
    EXPECT_EQ(mv_step(p), 9);
    EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(18)"), r.level == 3 ? 1 : 0);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);

  // The CPU draws its level and shares the 100 frames among the poses up to it: 100 / (draw + 1)
  // gives 100, 50, 33 and 25. A draw of 0 has no further pose to reach and goes straight to step
  // 8.
  struct cpu_row {
    uint32_t draw;
    uint8_t step;
    int16_t time;
  } cpu_rows[] = {{0, 8, 100}, {1, 5, 50}, {2, 5, 33}, {3, 5, 25}};
  for (const cpu_row& r : cpu_rows) {
    CASE("0x17 CPU mash", r.draw);
    PLW* p = to_mash(1);
    // Stops at step 4 before it has run, so that the draw prepared next is the one this step uses.
    for (int32_t n = 0; n < 100 && mv_step(p) != 4; n++) frame(p, em17_play);
    EXPECT_EQ(mv_step(p), 4);
    draw_next(3, r.draw);
    for (int32_t n = 0; n < 100 && mv_step(p) == 4; n++) frame(p, em17_play);
    EXPECT_EQ(mv_step(p), r.step);
    EXPECT_EQ(p->wk.kind[0], r.draw);
    EXPECT_EQ(p->wk.timer1, r.time);
    EXPECT_EQ(p->anim_no, 56u);
    // Each level's pose plays up to the drawn one, then the list of that level.
    uint32_t last_pose = 56;
    for (int32_t n = 0; n < 400 && mv_step(p) != 9; n++) {
      frame(p, em17_play);
      if (mv_step(p) != 9 && p->anim_no >= 56 && p->anim_no <= 59) last_pose = p->anim_no;
    }
    EXPECT_EQ(mv_step(p), 9);
    EXPECT_EQ(last_pose, r.draw == 0 ? 56u : 56u + r.draw);
    EXPECT_TRUE(play_until_back(p, em17_play, routine_play, mode_super, 600, nullptr) > 0);
  }
  CASE(nullptr, 0);

  // A level byte past the four (a damaged +32) is a hole and a level of no frames, not a read
  // past the level table.
  {
    CASE("0x17 CPU mash, damaged level", 9);
    PLW* p = to_mash(1);
    for (int32_t n = 0; n < 100 && mv_step(p) != 4; n++) frame(p, em17_play);
    draw_next(3, 3);
    for (int32_t n = 0; n < 100 && mv_step(p) == 4; n++) frame(p, em17_play);
    EXPECT_EQ(mv_step(p), 5);
    p->wk.kind[0] = 9;
    // One frame left on the timer makes the next call finish this pose and look up the damaged
    // level.
    p->wk.timer1 = 1;
    uint64_t before = all_hole_calls();
    // Called directly instead of through frame(), so the hole counters before and after differ by
    // what this one step did.
    em17_spa5(p);
    EXPECT_EQ(all_hole_calls(), before + 1);
    EXPECT_EQ(mv_step(p), 6);
    EXPECT_EQ(p->wk.timer1, 0);
  }
  CASE(nullptr, 0);
}

// ---- 0x17: the final phase's lists ----

void dance_17() {
  // Level 1: the leap, the hold and its keep, the release with the victim turned.
  {
    CASE("0x17 dance", 1);
    PLW* p = move(0x17, 10, 1, 1, "0x17 dance level 1");
    grab_answer = 1;
    EXPECT_TRUE(to_step(p, 9));
    // Empties the log on entering step 9, so the catch that opened the super is not counted with
    // those of the dance.
    chain_calls[0] = 0;
    // Remembered across frames because kind[1] may hold its value of 1 for just part of the dance.
    bool leapt = false;
    for (int32_t n = 0; n < 400 && mv_step(p) == 9; n++) {
      play(p);
      leapt = leapt || p->wk.kind[1] == 1;
    }
    EXPECT_TRUE(leapt);
    EXPECT_EQ(calls_of("ok_catch"), 1);
    EXPECT_EQ(calls_of("catch_out(128)"), 1);
    EXPECT_EQ(p->wk.timer0, 5);  // five entries, then the end
    EXPECT_EQ(pl_opponent(p)->wk.facing, 0);
    EXPECT_EQ(mv_step(p), 11);
    EXPECT_EQ(p->anim_no, 102u);
    EXPECT_TRUE(back(p));
  }
  // Level 2's highest mash: entry 93 first grabs and throws at once.
  {
    CASE("0x17 dance", 93);
    PLW* p = move(0x17, 10, 2, 1, "0x17 dance 93");
    grab_answer = 1;
    for (int32_t n = 0; n < 100 && mv_step(p) != 5; n++) play(p);
    // Changes the lever on each frame of steps 5 to 7, which is enough for mash level 3 and so
    // selects the list {93}.
    for (int32_t n = 0; n < 100 && mv_step(p) >= 5 && mv_step(p) <= 7; n++) {
      p->lever_face[lever_changed] = 0x10;
      play(p);
    }
    p->lever_face[lever_changed] = 0;
    EXPECT_EQ(p->wk.kind[0], 3);
    EXPECT_TRUE(to_step(p, 9));
    chain_calls[0] = 0;
    for (int32_t n = 0; n < 100 && mv_step(p) == 9; n++) play(p);
    EXPECT_EQ(calls_of("ok_catch"), 1);
    EXPECT_EQ(calls_of("catch_out(131)"), 1);
    EXPECT_TRUE(back(p));
  }
  // A list with no 0 in its 13 entries ends after them, as at a 0, and never reads the next.
  {
    CASE("0x17 dance without an end", 13);
    // Fills the whole first list with 60 and the second with 67, leaving no 0 where the first
    // should end. The dance must stop after 13 entries and report one hole.
    for (int32_t i = 0; i < 13; i++) dancing_tbl[i] = 60;
    for (int32_t i = 0; i < 13; i++) dancing_tbl[13 + i] = 67;
    PLW* p = move(0x17, 10, 0, 1, "0x17 dance without an end");
    grab_answer = 1;
    EXPECT_TRUE(to_step(p, 9));
    chain_calls[0] = 0;
    int32_t holes = 0;
    for (int32_t n = 0; n < 600 && mv_step(p) == 9; n++) {
      const char* hole = play(p);
      if (hole != nullptr) {
        EXPECT_STREQ(hole, "dancing_tbl: a list without its end");
        holes++;
      }
    }
    EXPECT_EQ(holes, 1);
    EXPECT_EQ(p->wk.timer0, 13);
    EXPECT_EQ(calls_of("ok_catch"), 0);
    EXPECT_TRUE(back(p));
    write_dances();
  }
  CASE(nullptr, 0);
}

// ---- 0x17: the leaping grab's slide ----

void leaping_grab() {
  // Runs the strength-2 leaping grab in both facings, since the slide's speed and its braking have
  // to change sign together.
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("0x17 leaping grab", facing);
    PLW* p = move(0x17, 9, 2, facing, "0x17 leaping grab");
    EXPECT_TRUE(to_step(p, 3));
    p->attack_result = 1;
    // The grab frame runs step 4 at once: down on the floor there, into the level-2 hits.
    for (int32_t n = 0; n < 100 && mv_step(p) == 3; n++) play(p);
    EXPECT_EQ(calls_of("dm_catch_check1(136)"), 1);
    EXPECT_EQ(calls_of("ok_catch"), 1);
    EXPECT_TRUE(to_step(p, 7));
    EXPECT_EQ(p->wk.speed_x, facing != 0 ? 0x34000 : -0x34000);
    EXPECT_TRUE(to_step(p, 8));
    EXPECT_EQ(p->wk.timer0, 5);
    // The speed is divided over five frames and the division drops the remainder, so the slide
    // ends just short of standstill: 0x34000 is 212992, a fifth is 42598, and five steps leave 2.
    // That is why the check below asks for less than 5 and not for 0.
    EXPECT_EQ(p->wk.accel_x, -(p->wk.speed_x / 5));
    EXPECT_TRUE(to_step(p, 9));
    int32_t rest = p->wk.speed_x < 0 ? -p->wk.speed_x : p->wk.speed_x;
    EXPECT_TRUE(rest < 5);
    EXPECT_EQ(calls_of("catch_out(112)"), 1);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
}

// ---- 0x17: the win poses ----

void win_17() {
  // The pose normally gives animation 44 + pose. Pose 2 falls back to 44 after a time-over. Pose 3
  // against 0x1c becomes 48, but a time-over or a hit_kind of 34 keeps it at 47.
  struct row {
    uint8_t pose, time_over, opponent;
    int8_t hit_kind;
    uint8_t step;
    uint32_t anim;
  } rows[] = {
      {0, 0, 3, 0, 3, 44},  {1, 0, 3, 0, 3, 45},    {2, 0, 3, 0, 6, 46},    {5, 0, 3, 0, 6, 49},
      {2, 1, 3, 0, 3, 44},  {3, 0, 0x1c, 0, 3, 48}, {3, 1, 0x1c, 0, 3, 47},   {3, 0, 0x1c, 34, 3, 47},
  };
  for (const row& r : rows) {
    CASE("0x17 win", r.pose * 1000 + r.time_over * 100 + r.hit_kind);
    trace_case = "0x17 win";
    PLW* p = set_up_1617(0x17, 0);
    p->win_random = r.pose;
    PLW* o = pl_opponent(p);
    o->wk.char_id = r.opponent;
    o->hit_kind = r.hit_kind;
    sys_work()->time_over = r.time_over;
    start(p, routine_win, mode_win);
    EXPECT_TRUE(to_step(p, 2));
    play(p);
    EXPECT_EQ(mv_step(p), r.step);
    EXPECT_EQ(p->anim_no, r.anim);
    // Poses 2 and 5 go to step 6 and take hold of the opponent, so the position correction must
    // run on every later frame. The other poses must leave it alone.
    if (r.step == 6) {
      EXPECT_TRUE(to_step(p, 7));
      EXPECT_EQ(calls_of("ok_catch"), 1);
      EXPECT_EQ(p->wk.frame_b2, 0);
      // Cleared once the hold has begun, so that 40 frames must give exactly 40 corrections.
      hosei_calls = 0;
      for (int32_t n = 0; n < 40; n++) play(p);
      EXPECT_EQ(mv_step(p), 9);  // a speech of length 0 ends its wait at once
      EXPECT_EQ(hosei_calls, 40);
    } else {
      for (int32_t n = 0; n < 40; n++) play(p);
      EXPECT_EQ(mv_step(p), 5);
      EXPECT_EQ(hosei_calls, 0);
      EXPECT_EQ(calls_of("pls17_set(1)"), r.pose == 1 ? 1 : 0);
    }
    sys_work()->time_over = 0;
  }
  CASE(nullptr, 0);
}

// ---- 0x17: the hold stance ----

void hold_stance() {
  // Covers the ways out of the stance: letting it run to its limit as human or CPU, releasing
  // early or late, and kicking out of it. The kick is the one that leads to step 3.
  struct row {
    uint8_t cpu;
    int32_t release_after;  // marker-0 frames held; 0: never let go
    uint16_t kick_at;       // a kick pressed on that frame (human)
    int32_t voices;
    int16_t counted;
    uint8_t step;
  } rows[] = {{0, 0, 0, 3, 479, 2}, {1, 0, 0, 3, 479, 2}, {0, 11, 0, 0, 11, 2}, {0, 130, 0, 2, 130, 2},
              {0, 0, 5, 0, 4, 3}};
  for (const row& r : rows) {
    CASE("0x17 hold stance", r.cpu * 10000 + r.release_after * 10 + r.kick_at);
    PLW* p = move(0x17, 0, 0, 1, "0x17 hold stance");
    p->cpu = r.cpu;
    p->input_copy = 0x100;
    play(p);
    EXPECT_EQ(p->attack_attribute, 1);
    int32_t quiet = 0;
    for (int32_t n = 0; n < 700 && mv_step(p) == 1; n++) {
      if (r.release_after != 0 && quiet >= r.release_after) p->input_copy = 0;
      // quiet counts the marker-0 frames already played, so the kick is pressed on the frame about
      // to run: kick_at 5 fires when quiet is 4, which is also the count expected in timer1.
      p->lever_face[lever_pressed] = r.kick_at != 0 && quiet + 1 == r.kick_at ? 0x20 : 0;
      play(p);
      // Frames with another marker are not counted, which keeps quiet in step with the stance's
      // own counter.
      if (mv_marker(p) == 0) quiet++;
    }
    EXPECT_EQ(mv_step(p), r.step);
    EXPECT_EQ(p->wk.timer1, r.counted);
    EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(25)") + calls_of("VorqSnd_pl_vo_Req(26)") +
                  calls_of("VorqSnd_pl_vo_Req(27)"),
              r.voices);
    if (r.voices == 3) EXPECT_EQ(p->wk.timer0, 0);  // ended by itself after 480
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
}

// ---- 0x17: the command grab's five explosions ----

void command_grab() {
  CASE("0x17 command grab", 0);
  PLW* p = move(0x17, 5, 1, 1, "0x17 command grab");
  grab_answer = 1;
  EXPECT_TRUE(back(p));
  EXPECT_EQ(calls_of("catch_check(22)"), 1);
  EXPECT_EQ(calls_of("catch_out(141)"), 1);
  EXPECT_TRUE(calls_of("ef_bomb_set(-59,77)") >= 1);  // the release's (a scattered one may match)
  int32_t bombs = 0;
  // Moves on by one character after a match, or strstr would find the same entry again and the
  // loop would not end.
  for (const char* at = chain_calls; (at = strstr(at, "ef_bomb_set(")) != nullptr; at++) bombs++;
  EXPECT_EQ(bombs, 6);  // the release's and five scattered
  CASE(nullptr, 0);
}

// ---- 0x17: the absorber ----

void absorber() {
  // At strength 0 the absorbed shell feeds the super gauge by an amount that depends on the
  // groove, and groove 6 gives nothing. Strengths 1 and 2 send a shell back and add nothing to the
  // gauge.
  struct row {
    uint8_t s, groove;
    int32_t gain;  // 0: a shell returned
  } rows[] = {{0, 0, 11}, {0, 3, 7}, {0, 5, 5}, {0, 6, -1}, {1, 2, 0}, {2, 2, 0}};
  // The absorber's marker 1 comes on its fourth frame, after the first step has seen it.
  int32_t generic[3];
  for (uint32_t s = 0; s < 3; s++) {
    generic[s] = *anim_cell(2, 31 + s);
    alias(2, 31 + s, 1, 5);
  }
  for (const row& r : rows) {
    CASE("0x17 absorber", r.s * 10 + r.groove);
    PLW* p = move(0x17, 6, r.s, 1, "0x17 absorber");
    p->groove_kind = r.groove;
    // The first step has to run before the mark is set, so that the mark arrives while the
    // absorber is already active.
    play(p);
    p->char_work[961 - 960] = 1;  // the fight resolution's mark of a shell taken
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of("VorqSnd_cm_vo_Req(42)"), 1);
    char want[24];
    snprintf(want, sizeof want, "pshl17_00_set(%d)", r.s);
    EXPECT_EQ(calls_of(want), r.gain == 0 ? 1 : 0);
    if (r.gain > 0) {
      snprintf(want, sizeof want, "super_calc(%d)", r.gain);
      EXPECT_EQ(calls_of(want), 1);
    } else {
      EXPECT_EQ(strstr(chain_calls, "super_calc") == nullptr, true);
    }
  }
  CASE(nullptr, 0);
  // The image is shared by all scenarios, and the sweep later plays these three animations in
  // their generic form.
  for (uint32_t s = 0; s < 3; s++) *anim_cell(2, 31 + s) = generic[s];
}

// ---- 0x17: the intro against 0x02 waits for its rival, at most 600 frames ----

void rival_intro_17() {
  // With the signal set the wait ends after one frame. Without it the wait runs to
  // mv_intro_wait_limit and is reported as one hole. Both ways must go on to the same animation.
  for (int16_t signal = 0; signal < 2; signal++) {
    CASE("0x17 intro vs 0x02", signal);
    trace_case = "0x17 intro vs 0x02";
    PLW* p = set_up_1617(0x17, 1);
    PLW* o = pl_opponent(p);
    o->wk.char_id = 0x02;
    o->wk.timer1 = signal;
    start(p, routine_intro, mode_intro);
    play(p);
    int32_t frames = 0, holes = 0;
    // The bound of 700 lies above the limit, so a wait that fails to stop shows up as a wrong
    // frame count and does not hang the test.
    for (; frames < 700 && mv_step(p) == 1; frames++) {
      const char* hole = play(p);
      if (hole != nullptr) {
        EXPECT_STREQ(hole, "intro wait 0x17 vs02_appear1");
        holes++;
      }
    }
    EXPECT_EQ(frames, signal != 0 ? 1 : mv_intro_wait_limit);
    EXPECT_EQ(holes, signal != 0 ? 0 : 1);
    EXPECT_EQ(p->wk.timer0, 43);
    EXPECT_EQ(p->anim_group, 2);
    EXPECT_EQ(p->anim_no, 0u);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
}

// ---- The sweep: every chain of both fighters' tables from step 0 hands back ----

PLW* sweep_set_up(uint8_t c, uint8_t facing) {
  PLW* p = set_up_1617(c, facing);
  pl_opponent(p)->wk.timer1 = 1;  // the rival's signal of the intro against 0x02
  // Lets throws and grabs connect, so the sweep plays their full chains and not just the miss.
  grab_answer = 1;
  return p;
}

void sweep() {
  // After the label come routine, mode, strength, a flag for kick, a flag for crouching or
  // airborne, and the opponent's id. The literals 7 and 1 in the intro rows are routine_intro and
  // mode_intro.
  const sweep_chain chains16[] = {
      {"0x16 intro", 7, 1, 0, 0, 0, 0x03},           {"0x16 intro vs 0x29", 7, 1, 0, 0, 0, 0x29},
      {"0x16 intro vs 0x12", 7, 1, 0, 0, 0, 0x12},   {"0x16 intro vs 0x0a", 7, 1, 0, 0, 0, 0x0a},
      {"0x16 standing punch", routine_play, 5, 0, 0, 0, 0}, {"0x16 standing kick", routine_play, 5, 0, 1, 0, 0},
      {"0x16 crouching punch", routine_play, 5, 0, 0, 1, 0}, {"0x16 crouching kick", routine_play, 5, 0, 1, 1, 0},
      {"0x16 punch throw", routine_throw, mode_throw, 0, 0, 0, 0},
      {"0x16 kick throw", routine_throw, mode_throw, 0, 1, 0, 0},
  };
  const sweep_chain chains17[] = {
      {"0x17 intro", 7, 1, 0, 0, 0, 0x03},           {"0x17 intro vs 0x02", 7, 1, 0, 0, 0, 0x02},
      {"0x17 intro vs 0x12", 7, 1, 0, 0, 0, 0x12},   {"0x17 intro vs 0x24", 7, 1, 0, 0, 0, 0x24},
      {"0x17 standing punch", routine_play, 5, 0, 0, 0, 0}, {"0x17 standing kick", routine_play, 5, 0, 1, 0, 0},
      {"0x17 crouching punch", routine_play, 5, 0, 0, 1, 0}, {"0x17 crouching kick", routine_play, 5, 0, 1, 1, 0},
      {"0x17 punch throw", routine_throw, mode_throw, 0, 0, 0, 0},
      {"0x17 kick throw", routine_throw, mode_throw, 0, 1, 0, 0},
      {"0x17 air throw", routine_throw, mode_throw, 0, 0, 1, 0},
  };
  const sweep_fighter a = {0x16, pl16_atck, pl16_special, pl16_nage, pl16_appear, 10, is_super16, sweep_set_up};
  const sweep_fighter b = {0x17, pl17_atck, pl17_special, pl17_nage, pl17_appear, 12, is_super17, sweep_set_up};
  // The sweep returns how many runs it made: 12 for each listed chain and each special, so 12 *
  // (10 + 10) = 240 here and 12 * (11 + 12) = 276 for 0x17. A chain or special added to the tables
  // changes these numbers.
  EXPECT_EQ(sweep_character(a, chains16, 10), 12 * (10 + 10));
  // Switched on after 0x16 has been swept and off again at the end, as both fighters play from the
  // same image.
  loop_40(true);
  EXPECT_EQ(sweep_character(b, chains17, 11), 12 * (11 + 12));
  loop_40(false);
}

}  // namespace

SCENARIO(character_moves_1617) {
  if (port_test::scenario_usage("usage: character_moves_1617 FIXTURES TRACE\n")) return;
  EXPECT_TRUE(port_test::scenario_argc >= 2);
  // Leaves before scenario_argv[1] is read when the trace path is absent.
  if (port_test::scenario_argc < 2) return;
  if (!load_image(port_test::scenario_argv[0])) return;
  trace = fopen(port_test::scenario_argv[1], "w");
  EXPECT_TRUE(trace != nullptr);
  // After the image is loaded and before the first case, as the moves read their speeds, times and
  // lists from these rows.
  table_rows();
  intros_16();
  counter_throw();
  dash_16();
  firing_loop();
  chain_16();
  mash_17();
  dance_17();
  leaping_grab();
  win_17();
  rival_intro_17();
  hold_stance();
  absorber();
  command_grab();
  sweep();
  unbind_1617();
  // The trace may have failed to open; that fails the check above but does not stop the run, so
  // the pointer is tested before closing.
  if (trace) fclose(trace);
  trace = nullptr;
  port_test::scenario_finish("character moves 0x16 and 0x17");
}
