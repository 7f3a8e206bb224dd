// Characters 0x18 and 0x19's move chains played frame by frame on the synthetic character
// "moves1819" (tests/module/player/characters/moves1819.json): moves1617 with, in group 1, the
// animation 1/17 of markers 1, 0, 9, 1 that 0x18's rushing super waits for, and 32 animations
// in group 3 for 0x18's forward heavy crouching kick (normal 31). The win-pose tables and start
// positions are the test's rows.
// Usage: character_moves_1819 FIXTURES TRACE.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "game/chars/grapple.h"
#include "game/chars/pl18.h"
#include "game/chars/pl19.h"
#include "game/player/command_entry.h"
#include "game/player/throw_calls.h"
#include "tests/module/chars/move_harness.h"

using namespace move_test;

namespace {

// The first set goes to start() as the routine, the second as the mode. command_throw() also
// compares wk.rtn[1] with mode_special to see whether the move is still running. The rows in
// sweep() write some of these pairs as bare numbers, so a change here has to be carried over
// there.
constexpr uint8_t routine_play = 0, routine_throw = 2, routine_intro = 7;
constexpr uint8_t mode_special = 7, mode_super = 8, mode_throw = 3, mode_intro = 1;

// ---- Recorders of the units' own callees ----

int32_t grab_answer;    // catch_check's and jp_catch_ck0's
int32_t escape_answer;  // pl_nige_check's
// The vitality the opponent is left with by a recorded hit. A case sets it to choose between a
// knock-out and a survivor.
int16_t vitality_after_hit = 100;
// Sampled when a chain hands control back. set_up_1819() sets it to 255, which is neither facing,
// so a chain that never handed back cannot pass for one that did.
uint8_t facing_at_hand_back;

// note() gets the arguments as well as the name, so a test can count one exact call, such as
// "catch_dm_calc3(33)", apart from the same call with another row.
int32_t rec_catch_check(PLW*, int32_t row) {
  note("catch_check", 1, &row);
  return grab_answer;
}
int32_t rec_jp_catch(PLW*, PLW*, int32_t range) {
  note("jp_catch_ck0", 1, &range);
  return grab_answer;
}
// Hands the chain the opponent as the one caught, so the steps after a grab work on a real player
// object.
PLW* rec_ok_catch(PLW* p) {
  note("ok_catch");
  return pl_opponent(p);
}
void rec_catch_sd(PLW*, int32_t) { note("pl_catch_sd"); }
void rec_hosei0(PLW*) {}
// Writes the vitality outright instead of subtracting damage, so the outcome depends on the case's
// chosen value and not on the row or on how many hits came before.
int32_t rec_dm_calc3(PLW* p, int32_t row) {
  note("catch_dm_calc3", 1, &row);
  pl_opponent(p)->vitality = vitality_after_hit;
  return 0;
}
void rec_furi(PLW*) { note("pl_furi_check"); }
int32_t rec_nige(PLW*, PLW*) {
  note("pl_nige_check");
  return escape_answer;
}
void rec_vib(int32_t pad, int32_t pattern) {
  int32_t a[2] = {pad, pattern};
  note("Vib_req", 2, a);
}
void rec_cm_voice(PLW*, int32_t id) { note("VorqSnd_cm_vo_Req", 1, &id); }
// Unlike the other recorders this one also runs the real function, so the state chain() checks
// after a follow-up starts comes from the game's own code.
void rec_special_set(PLW* p) {
  note("pl_special_set");
  entry_call::pl_special_set.real(p);
}
int32_t rec_shell18(PLW*, int32_t kind) {
  note("pshl18_00_set", 1, &kind);
  return 0;
}
// The player's strength is noted beside the kind because charged_shot() tells the charge levels
// apart by it: "pshl19_set(1,2)" is a shot fired at strength 2. The null return means no
// projectile object is made.
HITCK_WORK* rec_shell19(PLW* p, int32_t kind) {
  int32_t a[2] = {kind, static_cast<int32_t>(p->strength)};
  note("pshl19_set", 2, a);
  return nullptr;
}
void rec_object19(PLW*, int32_t kind) { note("pls19_set", 1, &kind); }
void rec_guard_spark(PLW*, int32_t dx, int32_t dy) {
  int32_t a[2] = {dx, dy};
  note("ef_pguard_sp_set", 2, a);
}
void rec_bomb(WORK*, int32_t dx, int32_t dy) {
  int32_t a[2] = {dx, dy};
  note("ef_bomb_set", 2, a);
}
// The facing is read before rec_to_normal() runs, so it is the one the move itself ended with.
int32_t rec_to_normal_facing(PLW* p) {
  facing_at_hand_back = p->wk.facing;
  return rec_to_normal(p);
}
// Moves the animation on at each call, so a step that waits here still advances through its
// frames.
void rec_score_wait_animating(PLW* p) {
  note("score_wait_wait");
  pl_char_move(p);
}

PLW* set_up_1819(uint8_t c, uint8_t facing) {
  PLW* p = set_up(c, facing);
  using port_test::bind;
  bind(throw_call::catch_check, rec_catch_check);
  bind(throw_call::ok_catch, rec_ok_catch);
  bind(throw_call::pl_catch_sd, rec_catch_sd);
  bind(throw_call::catch_hosei0, rec_hosei0);
  bind(grab_call::catch_dm_calc3, rec_dm_calc3);
  bind(grab_call::Vib_req, rec_vib);
  bind(grab_call::VorqSnd_cm_vo_Req, rec_cm_voice);
  bind(entry_call::pl_special_set, rec_special_set);
  bind(pl18_call::pl_furi_check, rec_furi);
  bind(pl18_call::pl_nige_check, rec_nige);
  bind(pl18_call::jp_catch_ck0, rec_jp_catch);
  bind(pl18_call::pshl18_00_set, rec_shell18);
  bind(pl19_call::pshl19_set, rec_shell19);
  bind(pl19_call::pls19_set, rec_object19);
  bind(pl19_call::ef_pguard_sp_set, rec_guard_spark);
  bind(pl19_call::ef_bomb_set, rec_bomb);
  bind(play_call::pl_to_normal, rec_to_normal_facing);
  bind(move_call::score_wait_wait, rec_score_wait_animating);
  // The defaults are a grab that misses, no escape and a hit that is survived. They are restored
  // at every set-up so that no case inherits another's answers; for the same reason a case must
  // set its own answers after the set-up, or they are lost.
  grab_answer = 0;
  escape_answer = 0;
  vitality_after_hit = 100;
  facing_at_hand_back = 255;
  for (int s = 0; s < 2; s++) player_work[s].vitality = 100;
  sys_work()->intro_hold = 0;
  sys_work()->slow_cycles = 0;
  return p;
}

// Called once after the last test, not between cases: each case's set-up simply binds the same
// recorders again.
void unbind_1819() {
  using port_test::unbind;
  unbind(throw_call::catch_check);
  unbind(throw_call::ok_catch);
  unbind(throw_call::pl_catch_sd);
  unbind(throw_call::catch_hosei0);
  unbind(grab_call::catch_dm_calc3);
  unbind(grab_call::Vib_req);
  unbind(grab_call::VorqSnd_cm_vo_Req);
  unbind(entry_call::pl_special_set);
  unbind(pl18_call::pl_furi_check);
  unbind(pl18_call::pl_nige_check);
  unbind(pl18_call::jp_catch_ck0);
  unbind(pl18_call::pshl18_00_set);
  unbind(pl19_call::pshl19_set);
  unbind(pl19_call::pls19_set);
  unbind(pl19_call::ef_pguard_sp_set);
  unbind(pl19_call::ef_bomb_set);
  unbind_recorders();
}

// The CPU's special table of 0x18 (its dispatcher belongs to the CPU opponent).
int32_t em18_play(PLW* p) {
  // special_no picks the entry of the table. The signature matches pl18_special's, so leap() can
  // hold either one in the same function pointer.
  pl_step_table_call(MV_STEP_TABLE(pl18_emsp_tbl), p->special_no, p);
  return 0;
}

constexpr fighter_dispatch f18 = {pl18_atck, pl18_special, pl18_nage, pl18_appear, pl18_win};
constexpr fighter_dispatch f19 = {pl19_atck, pl19_special, pl19_nage, pl19_appear, pl19_win};

// Any id other than 0x18 gets the table of 0x19.
const fighter_dispatch& fighter_of(const PLW* p) { return p->wk.char_id == 0x18 ? f18 : f19; }
const char* play(PLW* p) { return frame(p, dispatcher_of(fighter_of(p), p)); }
// Plays no frame if the step is already the current one, and gives up after 600 frames with false.
// Steps are looked at between frames only, so a step entered and left within a single frame is not
// seen.
bool to_step(PLW* p, int32_t step) {
  for (int32_t n = 0; n < 600 && mv_step(p) != step; n++) play(p);
  return mv_step(p) == step;
}
bool back(PLW* p) { return play_to_hand_back(fighter_of(p), p); }
// Frames in the current step until it changes, at most `limit`.
int32_t frames_in_step(PLW* p, int32_t limit) {
  // The frame that changes the step is counted too: a step that leaves on its 120th frame gives
  // 120. A result equal to the limit can also mean that the step never ended.
  int32_t step = mv_step(p), n = 0;
  while (mv_step(p) == step && n < limit) {
    play(p);
    n++;
  }
  return n;
}

// These numbers start in mode_super instead of mode_special. The lists belong to one fighter each:
// 7 is a super for 0x19 but a plain special for 0x18.
bool is_super18(uint16_t m) { return m == 1 || m == 10 || m == 12; }
bool is_super19(uint16_t m) { return m == 7 || m == 9; }

// Sets a special up from step 0 without any command input. The set-up comes first because it
// resets the recorders' answers, and the caller changes those or the player's fields after this
// returns.
PLW* move(uint8_t c, uint16_t number, uint8_t strength, uint8_t facing, const char* label) {
  trace_case = label;
  PLW* p = set_up_1819(c, facing);
  p->special_no = number;
  p->strength = strength;
  bool super = c == 0x18 ? is_super18(number) : is_super19(number);
  start(p, routine_play, super ? mode_super : mode_special);
  return p;
}

// The offset is counted so that 960 is char_work[0]; own_byte(p, 961) is therefore char_work[1].
// It must not be below 960, since the unsigned subtraction would wrap.
uint8_t own_byte(const PLW* p, uint32_t offset) { return p->char_work[offset - 960]; }
// Turns a speed given along the player's facing into a signed x speed: facing 1 keeps the sign,
// facing 0 reverses it.
int32_t forward(const PLW* p, int32_t v) { return p->wk.facing != 0 ? v : -v; }

bool load_image(const char* fixtures) {
  return player_test::load_character(fixtures, "moves1819.bin", image, sizeof image) != 0;
}

// The rushing super's approach waits for marker 9, then its end for a marker (1/17).
int32_t saved_cells[3];
// Calls must come in pairs, on and then off. A second "on" would save the aliased cells over the
// originals, and "off" could no longer bring them back.
void alias_for_sweep(bool on) {
  for (uint32_t i = 0; i < 3; i++) {
    if (on) {
      saved_cells[i] = *anim_cell(2, 46 + i);
      alias(2, 46 + i, 1, 17);
    } else {
      *anim_cell(2, 46 + i) = saved_cells[i];
    }
  }
}

// Each win-pose entry holds its own index. The start positions are three values per side, and
// rival_intro_18() reads the first as x and the third as z, so side 0 begins at x -0x500000 and z
// 0x30000.
void table_rows() {
  for (int32_t i = 0; i < 16; i++) {
    win_chr_tbl__57_0038F0D0[i] = static_cast<uint8_t>(i);
    win_chr_tbl__57_0038F380[i] = static_cast<uint8_t>(i);
  }
  const int32_t starts[6] = {-0x500000, 0, 0x30000, 0x500000, 0, 0x30000};
  memcpy(pl_init_pos_tbl, starts, sizeof starts);
}

// ---- 0x18: the held kick throw ----

PLW* kick_throw_start() {
  trace_case = "0x18 kick throw";
  PLW* p = set_up_1819(0x18, 1);
  p->throw_kind = 1;
  p->attack_kind = 1;
  start(p, routine_throw, mode_throw);
  return p;
}

void kick_throw() {
  // The cell is saved before it is aliased and put back at the end, because the later tests play
  // from the same image.
  int32_t saved = *anim_cell(2, 52);
  alias(2, 52, 1, 10);
  {
    // An escape reported from the start counts only after the first hit; the next hit ends.
    CASE("0x18 kick throw escape", 0);
    PLW* p = kick_throw_start();
    escape_answer = 1;
    for (int32_t f = 1; f <= 8; f++) {
      // The hit markers are set by hand, so the hits fall on known frames: the first on frame 6,
      // the finishing one on frame 8.
      if (f == 6 || f == 8) p->wk.frame_b3 = 1;
      play(p);
      // Five frames have passed without a hit. The escape answer has been yes since the start, yet
      // the check has not been asked once.
      if (f == 5) {
        EXPECT_EQ(p->step_timer, 120);
        EXPECT_EQ(calls_of("pl_nige_check"), 0);
        EXPECT_EQ(p->wk.timer1, 0);
      }
    }
    EXPECT_EQ(calls_of("catch_dm_calc3(33)"), 1);
    EXPECT_EQ(calls_of("catch_dm_calc3(34)"), 1);
    EXPECT_EQ(calls_of("pl_nige_check"), 2);
    EXPECT_EQ(calls_of("pl_furi_check"), 7);  // not on the finishing hit's frame
    EXPECT_EQ(mv_step(p), 2);
    EXPECT_EQ(p->anim_no, 53u);
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of("catch_out(108)"), 1);
  }
  // A first hit that knocks out finishes at once; a surviving one holds on.
  const int16_t left[3] = {0, -1, 1};
  for (int16_t v : left) {
    CASE("0x18 kick throw knock-out", v);
    PLW* p = kick_throw_start();
    // Has to follow kick_throw_start(), whose set-up puts the value back to 100.
    vitality_after_hit = v;
    play(p);
    p->wk.frame_b3 = 1;
    play(p);
    EXPECT_EQ(calls_of("catch_dm_calc3(33)"), 1);
    // Zero counts as knocked out just as a negative value does; only the row with 1 stays in the
    // holding step.
    EXPECT_EQ(mv_step(p), v <= 0 ? 2 : 1);
    EXPECT_EQ(calls_of("pl_furi_check"), v <= 0 ? 1 : 2);
  }
  CASE(nullptr, 0);
  *anim_cell(2, 52) = saved;
}

// ---- 0x18: the leap, the player's and the CPU's ----

void leap() {
  // The player's leap takes its level from strength, the CPU's from the low digit of the operand:
  // 0x23 gives level 3 and so the same 14 frames and speeds as the player's row with strength 3.
  struct row {
    uint8_t cpu, strength;
    uint16_t operand;
    uint8_t frames;
    int32_t vy, vx;
  } rows[] = {
      {0, 3, 0, 14, 0x12000, 0xE0000}, {0, 0, 0, 8, 0x18000, 0x80000},
      {1, 0, 0x23, 14, 0x12000, 0xE0000}, {1, 0, 0x14, 0, 0x77, 0x77},  // strength 4: no speeds
  };
  for (const row& r : rows) {
    for (uint8_t facing = 0; facing < 2; facing++) {
      // Packs the row into one number for the report: strength 3 at facing 1 gives 10300, and the
      // CPU row with operand 0x23 at facing 0 gives 1035.
      CASE("0x18 leap", r.cpu * 1000 + r.strength * 100 + r.operand + facing * 10000);
      PLW* p = move(0x18, 13, r.strength, facing, "0x18 leap");
      p->cpu = r.cpu;
      p->cpu_operand = r.operand;
      p->special_no = r.cpu ? 17 : 13;  // the CPU's 17 is the leap too
      // Marks both speeds with 0x77 beforehand. The row without speeds expects to find this value
      // again, which shows that the move left them alone.
      mv_speeds(p, 0x77, 0x77, 0, 0);
      int32_t (*d)(PLW*) = r.cpu ? em18_play : pl18_special;
      EXPECT_TRUE(frame(p, d) == nullptr);
      EXPECT_EQ(own_byte(p, 961), r.frames);
      EXPECT_EQ(p->wk.speed_y, r.vy);
      EXPECT_EQ(p->wk.speed_x, r.vx == 0x77 ? forward(p, 0x77) : forward(p, r.vx));
      EXPECT_EQ(p->wk.accel_y, -0x1000);
      // The row without speeds is checked on its first frame only, since there is no leap to
      // follow.
      if (r.frames == 0) continue;
      for (int32_t n = 0; n < 100 && mv_step(p) != 2; n++) frame(p, d);
      // The pose follows the strength field even for the CPU: its row with operand 0x23 leaps at
      // level 3 but shows pose 14, because its strength is 0.
      EXPECT_EQ(p->anim_no, 14u + r.strength);
      // Low gravity for 8 + 2s frames of the fall step, then the full pull.
      int32_t light = 0;
      while (mv_step(p) == 2 && p->wk.accel_y == -0x1000 && light < 100) {
        frame(p, d);
        light++;
      }
      // The count is compared only while the fall is still going on. If the landing came first, it
      // cut the light phase short and the number says nothing.
      if (mv_step(p) == 2) EXPECT_EQ(light, r.frames);
      for (int32_t n = 0; n < 300 && mv_step(p) == 2; n++) frame(p, d);
      EXPECT_EQ(mv_step(p), 3);
      EXPECT_EQ(p->anim_no, 18u + r.strength);
      EXPECT_EQ(calls_of("cam_shake_set(0)"), 1);
      EXPECT_TRUE(play_until_back(p, d, routine_play, mode_special, 300, nullptr) > 0);
    }
  }
  CASE(nullptr, 0);
}

// ---- 0x18: the command throw whose opponent is still in the air after the landing ----

void command_throw() {
  for (uint8_t high = 0; high < 2; high++) {
    CASE("0x18 command throw", high);
    PLW* p = move(0x18, 6, 1, 1, "0x18 command throw");
    grab_answer = 1;
    EXPECT_TRUE(to_step(p, 6));
    PLW* o = pl_opponent(p);
    EXPECT_EQ(o->wk.speed_x, 0x50000);
    EXPECT_EQ(p->wk.speed_x, -0x30000);
    if (high) o->wk.y_int = 3000;  // far above: it lands long after the thrower
    bool waited = false;
    // The step is looked at before each frame, so step 8 is noticed on the pass after it is
    // entered. The loop ends when the mode leaves mode_special, and the 600 frames keep a stuck
    // chain from hanging the test.
    for (int32_t n = 0; n < 600 && p->wk.rtn[1] == mode_special; n++) {
      waited = waited || mv_step(p) == 8;
      play(p);
    }
    // The thrower passes through step 8 only when the opponent is still up; otherwise that step
    // never shows.
    EXPECT_EQ(waited, high != 0);
    EXPECT_EQ(p->wk.rtn[1], 0);
    EXPECT_EQ(own_byte(p, 969), 1);
    EXPECT_EQ(calls_of("catch_out(44)"), 1);
    EXPECT_EQ(calls_of("catch_out(89)"), 1);
    // When the thrower gets control back, the opponent must already be down.
    EXPECT_TRUE(play_call::land_pos_ck(o) != 0);
  }
  CASE(nullptr, 0);
}

// ---- 0x18: the chain ----

void chain() {
  struct row {
    uint8_t choice;
    uint16_t next;  // 0: the opener ends
  } rows[] = {{2, 9}, {1, 8}, {0, 0}};
  for (const row& r : rows) {
    CASE("0x18 chain", r.choice);
    PLW* p = move(0x18, 7, 1, 1, "0x18 chain");
    EXPECT_TRUE(to_step(p, 3));
    // Stands in for the player's choice of follow-up. It is the byte that own_byte(p, 960) reads,
    // which must be zero again once the follow-up has started.
    p->char_work[0] = r.choice;
    // The opener acts on the choice at this marker, so the choice has to be in place before the
    // frame is played.
    p->wk.frame_b3 = 2;
    play(p);
    if (r.next != 0) {
      EXPECT_EQ(calls_of("pl_special_set"), 1);
      EXPECT_EQ(p->special_no, r.next);
      EXPECT_EQ(own_byte(p, 960), 0);
      EXPECT_EQ(mv_step(p), 0);
    } else {
      EXPECT_EQ(calls_of("pl_special_set"), 0);
      EXPECT_EQ(p->special_no, 7);
      EXPECT_TRUE(to_step(p, 4));
      EXPECT_EQ(p->anim_no, 33u);
    }
    // Turned on only now, so that the grab in follow-up 9 connects while the opener was played
    // with grabs that miss.
    grab_answer = 1;
    EXPECT_TRUE(back(p));
    if (r.next == 9) {
      EXPECT_EQ(calls_of("ok_catch"), 1);
      EXPECT_EQ(facing_at_hand_back, 0);  // carried across, it faces the other way
      EXPECT_EQ(p->opponent_side, 0);
    }
  }
  // The rush's first speed: a ninth of 0x380000, truncated toward zero either way.
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("0x18 chain rush", facing);
    PLW* p = move(0x18, 7, 1, facing, "0x18 chain rush");
    EXPECT_TRUE(to_step(p, 2));
    // 0x380000 is 3670016, and a ninth of it is 407779 with a remainder of 5. forward() negates
    // after the division, so facing 0 expects -407779; rounding down would give -407780.
    EXPECT_EQ(p->wk.speed_x, forward(p, 0x380000 / 9));
  }
  CASE(nullptr, 0);
}

// ---- 0x18: the follow-up grab catches only on its first grab frame ----

void follow_up_grab() {
  for (int32_t first = 0; first < 2; first++) {
    CASE("0x18 follow-up grab", first);
    PLW* p = move(0x18, 9, 0, 1, "0x18 follow-up grab");
    EXPECT_TRUE(to_step(p, 3));
    grab_answer = first;
    play(p);
    EXPECT_EQ(mv_step(p), first ? 5 : 3);
    // From here on each grab would succeed. In the pass that missed first, the count of ok_catch
    // must still stay at 0 to the end, which shows that later frames no longer try.
    grab_answer = 1;
    play(p);
    EXPECT_EQ(calls_of("ok_catch"), first);
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of("ok_catch"), first);
  }
  CASE(nullptr, 0);
}

// ---- 0x18: the rival intro against 0x04 ----

void rival_intro_18() {
  for (uint8_t side = 0; side < 2; side++) {
    CASE("0x18 intro vs 0x04", side);
    trace_case = "0x18 intro vs 0x04";
    PLW* p = set_up_1819(0x18, side == 0);
    p->side_no = side;
    pl_opponent(p)->wk.char_id = 0x04;
    start(p, routine_intro, mode_intro);
    // Read before the first frame, because that frame already shifts the player by 37.
    int16_t x0 = p->wk.x_int;
    play(p);
    EXPECT_EQ(p->wk.x_int, x0 + (side == 0 ? 37 : -37));
    EXPECT_EQ(p->throw_draw, -1);
    sys_work()->intro_hold = 1;
    // While the intro is held the counter must stand at 156 and no vibration may be asked for. The
    // search is for the bare name, so a call with any pad or pattern would be found.
    for (int32_t n = 0; n < 20; n++) play(p);
    EXPECT_EQ(own_byte(p, 961), 156);
    EXPECT_EQ(strstr(chain_calls, "Vib_req") == nullptr, true);
    sys_work()->intro_hold = 0;
    EXPECT_EQ(frames_in_step(p, 300), 156);
    char vib[20];
    snprintf(vib, sizeof vib, "Vib_req(%d,3)", side);
    EXPECT_EQ(calls_of(vib), 155);  // the last counted frame takes off
    EXPECT_EQ(p->airborne, 1);
    for (int32_t n = 0; n < 300 && mv_step(p) == 2; n++) play(p);
    EXPECT_EQ(p->wk.x, pl_init_pos_tbl[3 * side]);
    EXPECT_EQ(p->wk.z, pl_init_pos_tbl[3 * side + 2]);
    EXPECT_EQ(p->throw_draw, 0);
    EXPECT_TRUE(back(p));
    EXPECT_EQ(p->scroll_hold, 0);
  }
  CASE(nullptr, 0);
}

// ---- 0x19: the general intro's pose ----

// A random state whose next Rnd() & 1 is `want`.
void draw_next(uint32_t want) {
  for (uint32_t seed = 1; seed < 256; seed++) {
    Krnd0 = static_cast<uint8_t>(seed);
    Krnd1 = 1;
    // Rnd() changes the state it draws from, so the seeds are written again before returning; the
    // next draw then repeats the one just tested.
    if ((Rnd() & 1) != want) continue;
    Krnd0 = static_cast<uint8_t>(seed);
    Krnd1 = 1;
    return;
  }
  EXPECT_TRUE(false);
}

void intro_19() {
  // An odd draw gives pose 36 against any opponent. An even draw gives 36 only when the opponent's
  // sex is 1, and 81 for 0 and 2.
  struct row {
    uint8_t odd, opponent_sex;
    uint32_t anim;
  } rows[] = {{1, 0, 36}, {1, 1, 36}, {0, 1, 36}, {0, 0, 81}, {0, 2, 81}};
  for (const row& r : rows) {
    CASE("0x19 intro", r.odd * 10 + r.opponent_sex);
    trace_case = "0x19 intro";
    PLW* p = set_up_1819(0x19, 1);
    pl_opponent(p)->wk.char_id = 0x05;
    pl_opponent(p)->sex = r.opponent_sex;
    start(p, routine_intro, mode_intro);
    // Comes after the set-up and directly before the first frame, so nothing in between can use up
    // the prepared draw.
    draw_next(r.odd);
    play(p);
    EXPECT_EQ(p->anim_no, r.anim);
    EXPECT_EQ(calls_of("pls19_set(2)"), 1);
    sys_work()->intro_hold = 1;
    for (int32_t n = 0; n < 100; n++) play(p);
    EXPECT_EQ(mv_step(p), 1);
    sys_work()->intro_hold = 0;
    EXPECT_TRUE(back(p));
  }
  // Against 0x03 its explosions by marker and the guard spark that ends them.
  {
    CASE("0x19 intro vs 0x03", 0);
    trace_case = "0x19 intro vs 0x03";
    PLW* p = set_up_1819(0x19, 1);
    pl_opponent(p)->wk.char_id = 0x03;
    set_stage_type(0);
    start(p, routine_intro, mode_intro);
    const char* hole = nullptr;
    EXPECT_TRUE(play_until_back(p, pl19_appear, routine_intro, mode_intro, 600, &hole) > 0);
    EXPECT_TRUE(hole == nullptr);
    EXPECT_EQ(calls_of("pls19_set(0)"), 1);
    const char* bombs[6] = {"ef_bomb_set(-96,0)", "ef_bomb_set(-80,80)", "ef_bomb_set(-96,48)",
                            "ef_bomb_set(-112,32)", "ef_bomb_set(-96,80)", "ef_bomb_set(-80,32)"};
    for (const char* b : bombs) EXPECT_EQ(calls_of(b), 1);
    EXPECT_EQ(calls_of("ef_pguard_sp_set(-8,64)"), 1);
    EXPECT_EQ(p->anim_no, 0u);
  }
  CASE(nullptr, 0);
}

// ---- 0x19: the charged projectile ----

void charged_shot() {
  // The level depends on how long the button was held, not on the strength the move began with:
  // release on frame 49 fires 0, on 50 fires 1, on 100 fires 2, and without a release the charge
  // ends itself on frame 150. The row that starts at strength 2 and lets go on frame 60 fires 1.
  struct row {
    uint8_t cpu, strength;
    uint16_t button;
    int32_t release;  // the frame of the charge step that finds the button let go; 0: never
    int32_t frames;   // frames in the charge step
    uint8_t shot;     // the strength it fires with
    uint32_t pose;    // the level's pose before the frame it fires
  } rows[] = {
      {0, 0, 0x100, 49, 49, 0, 4}, {0, 0, 0x100, 50, 50, 1, 4}, {0, 0, 0x100, 99, 99, 1, 5},
      {0, 0, 0x100, 100, 100, 2, 5}, {0, 0, 0x100, 0, 150, 2, 6}, {0, 2, 0x400, 60, 60, 1, 5},
      {0, 1, 0x100, 0, 1, 0, 4},  // another button than the strength's is no hold
      {1, 0, 0x100, 0, 1, 0, 4},
  };
  // The shot's pose fires on its marker 1 after the first frame (1/5).
  int32_t saved = *anim_cell(2, 7);
  alias(2, 7, 1, 5);
  for (const row& r : rows) {
    CASE("0x19 charged shot", r.cpu * 10000 + r.strength * 1000 + r.release);
    PLW* p = move(0x19, 1, r.strength, 1, "0x19 charged shot");
    p->cpu = r.cpu;
    EXPECT_TRUE(to_step(p, 2));
    EXPECT_EQ(p->clear_437, 1);
    int32_t n = 0;
    uint32_t top_pose = p->anim_no;
    while (mv_step(p) == 2 && n < 300) {
      n++;
      // n is already the number of the frame about to be played. With release 49 the button is
      // down for frames 1 to 48, and frame 49 is the first to find it up.
      p->lever_opponent[0] = r.release != 0 && n >= r.release ? 0 : r.button;
      play(p);
      // The firing frame changes the pose to 7, so only frames that stay in the step are kept.
      // That is why release on frame 50 fires level 1 but still expects pose 4, the one shown on
      // frame 49.
      if (mv_step(p) == 2) top_pose = p->anim_no;
    }
    EXPECT_EQ(n, r.frames);
    EXPECT_EQ(p->strength, r.shot);
    EXPECT_EQ(p->anim_no, 7u);
    EXPECT_EQ(p->clear_437, 0);
    EXPECT_EQ(p->attacking, 1);
    EXPECT_EQ(top_pose, r.pose);
    EXPECT_TRUE(back(p));
    char want[24];
    snprintf(want, sizeof want, "pshl19_set(1,%d)", r.shot);
    EXPECT_EQ(calls_of(want), 1);
  }
  CASE(nullptr, 0);
  *anim_cell(2, 7) = saved;
}

// ---- 0x19: the carries and their wall ----

// Special 4 (or 7) grabbed at once, the carry standing still at x.
PLW* carrying(uint16_t number, uint8_t s, uint8_t facing, int16_t x) {
  PLW* p = move(0x19, number, s, facing, "0x19 carry");
  EXPECT_TRUE(to_step(p, number == 4 ? 2 : 4));
  // The hit is reported for one frame only and then taken back, so the carry does not see it a
  // second time.
  p->attack_result = 1;
  play(p);
  p->attack_result = 0;
  // With no speed and not airborne, the player stays at the x given below, and a test of the wall
  // depends on that position alone.
  mv_speeds(p, 0, 0, 0, 0);
  p->airborne = 0;
  p->wk.x_int = x;
  return p;
}

void carries() {
  // The wall counts from 272 on the side the player faces: 272 at facing 1 ends the carry, 271
  // does not, and -272 lies behind the player and is ignored.
  struct wall_row {
    uint8_t facing;
    int16_t x;
    bool wall;
  } walls[] = {{1, 272, true}, {1, 271, false}, {1, 384, true}, {1, -272, false},
               {0, -272, true}, {0, -271, false}, {0, -384, true}, {0, 272, false}};
  for (const wall_row& r : walls) {
    CASE("0x19 wall", r.facing * 10000 + r.x);
    PLW* p = carrying(4, 0, r.facing, r.x);
    EXPECT_EQ(mv_step(p), 5);
    // The position was placed after the carry step began, so it takes this one further frame for
    // the wall to be noticed.
    play(p);
    EXPECT_EQ(mv_step(p), r.wall ? 6 : 5);
    if (r.wall) EXPECT_EQ(p->anim_no, 28u);
  }
  CASE(nullptr, 0);
  // No wall: the carry ends after 120 frames; the super's first carry throws back across.
  struct run_row {
    uint16_t number;
    uint8_t s, facing;
    uint8_t carry_step, next_step;
  } runs[] = {{4, 0, 1, 5, 6}, {4, 2, 0, 5, 6}, {7, 0, 1, 10, 11}, {7, 1, 0, 7, 8}};
  for (const run_row& r : runs) {
    CASE("0x19 carry", r.number * 100 + r.s * 10 + r.facing);
    PLW* p = carrying(r.number, r.s, r.facing, 0);
    EXPECT_EQ(mv_step(p), r.carry_step);
    EXPECT_EQ(frames_in_step(p, 300), 120);
    EXPECT_EQ(mv_step(p), r.next_step);
    if (r.next_step == 8) EXPECT_EQ(p->wk.speed_x, forward(p, 0xA0000));
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
  // At the wall the super's first carry throws back, and after the hit the player has turned.
  {
    CASE("0x19 super at the wall", 0);
    // 300 is past the limit of 272, so the carry ends on the next frame instead of after 120.
    PLW* p = carrying(7, 1, 1, 300);
    play(p);
    EXPECT_EQ(mv_step(p), 8);
    EXPECT_EQ(p->wk.speed_x, -0xA0000);
    EXPECT_TRUE(to_step(p, 10));
    EXPECT_EQ(p->wk.facing, 0);
    EXPECT_EQ(p->opponent_side, 0);
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of("catch_out(32)"), 1);
  }
  CASE(nullptr, 0);
}

// ---- The sweep: every chain of both fighters' tables from step 0 hands back ----

PLW* sweep_set_up(uint8_t c, uint8_t facing) {
  PLW* p = set_up_1819(c, facing);
  // Both answers are yes, so the sweep goes through the caught and the escaped branches; the
  // missed ones are left to the tests above.
  grab_answer = 1;
  escape_answer = 1;
  set_stage_type(0);
  return p;
}

void sweep() {
  const sweep_chain chains18[] = {
      {"0x18 intro", 7, 1, 0, 0, 0, 0x05},           {"0x18 intro vs 0x04", 7, 1, 0, 0, 0, 0x04},
      {"0x18 standing punch", routine_play, 5, 0, 0, 0, 0}, {"0x18 standing kick", routine_play, 5, 0, 1, 0, 0},
      {"0x18 crouching punch", routine_play, 5, 0, 0, 1, 0}, {"0x18 crouching kick", routine_play, 5, 0, 1, 1, 0},
      {"0x18 punch throw", routine_throw, mode_throw, 0, 0, 0, 0},
      {"0x18 kick throw", routine_throw, mode_throw, 0, 1, 0, 0},
  };
  const sweep_chain chains19[] = {
      {"0x19 intro", 7, 1, 0, 0, 0, 0x05},           {"0x19 intro vs 0x03", 7, 1, 0, 0, 0, 0x03},
      {"0x19 intro vs 0x0a", 7, 1, 0, 0, 0, 0x0a},   {"0x19 intro vs 0x1a", 7, 1, 0, 0, 0, 0x1a},
      {"0x19 standing punch", routine_play, 5, 0, 0, 0, 0}, {"0x19 standing kick", routine_play, 5, 0, 1, 0, 0},
      {"0x19 crouching punch", routine_play, 5, 0, 0, 1, 0}, {"0x19 crouching kick", routine_play, 5, 0, 1, 1, 0},
      {"0x19 punch throw", routine_throw, mode_throw, 0, 0, 0, 0},
      {"0x19 kick throw", routine_throw, mode_throw, 0, 1, 0, 0},
      {"0x19 air throw", routine_throw, mode_throw, 0, 2, 1, 0},
  };
  const sweep_fighter a = {0x18, pl18_atck, pl18_special, pl18_nage, pl18_appear, 18, is_super18, sweep_set_up};
  const sweep_fighter b = {0x19, pl19_atck, pl19_special, pl19_nage, pl19_appear, 12, is_super19, sweep_set_up};
  // The aliases serve 0x18's super only. They are taken off before 0x19 is swept, because both
  // fighters play from the same image.
  alias_for_sweep(true);
  // The total is 12 for each of the 8 listed chains and 18 specials, 312 in all. A new row needs
  // both the count passed in and this total raised, or it is not swept or the check fails.
  EXPECT_EQ(sweep_character(a, chains18, 8), 12 * (8 + 18));
  alias_for_sweep(false);
  EXPECT_EQ(sweep_character(b, chains19, 11), 12 * (11 + 12));
}

}  // namespace

SCENARIO(character_moves_1819) {
  if (port_test::scenario_usage("usage: character_moves_1819 FIXTURES TRACE\n")) return;
  EXPECT_TRUE(port_test::scenario_argc >= 2);
  // The check above only records the failure, so this return is what keeps the missing arguments
  // from being read.
  if (port_test::scenario_argc < 2) return;
  if (!load_image(port_test::scenario_argv[0])) return;
  // Opened before the first test. A failed open is reported but the tests still run, which is why
  // the close below is guarded.
  trace = fopen(port_test::scenario_argv[1], "w");
  EXPECT_TRUE(trace != nullptr);
  // Must run before the tests, as rival_intro_18() compares the landing place with these start
  // positions.
  table_rows();
  kick_throw();
  leap();
  command_throw();
  chain();
  follow_up_grab();
  rival_intro_18();
  intro_19();
  charged_shot();
  carries();
  sweep();
  unbind_1819();
  if (trace) fclose(trace);
  trace = nullptr;
  port_test::scenario_finish("character moves 0x18 and 0x19");
}
