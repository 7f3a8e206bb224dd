// Character 0x0b's move chains played frame by frame on the synthetic character "moves0b"
// (tests/module/player/characters/moves0b.json): every animation the generic one (2-call frames
// with the markers 1, 0, 2, 0, 3, 0, 0x80, 4, 0x81, 5, 6, 7, then a hold frame) but for those of
// group 1 the cases point animations at: 1/12 the flip, a take-off marker and then frames naming
// attack row 10 (a box 10 wide either side of the player); 1/13 a loop of an unmarked and a
// marked frame (the hold throw's hits); 1/14 a kick whose frames stand 100 above the feet (so it
// ends before it lands); 1/15 a normal whose first frame, marked, lasts 3 calls. Attack row r of
// the image reaches r units. Shells are records of the hit-check pool set up by the cases, with
// box tables of their own; move 0's masks and move 6's leaps are the test's rows.
// Usage: character_moves_0b FIXTURES TRACE.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "game/chars/grapple.h"
#include "game/chars/pl0b.h"
#include "game/player/hit_boxes.h"
#include "game/player/round_end.h"
#include "tests/module/chars/move_harness.h"

using namespace move_test;

namespace {

constexpr uint8_t routine_play = 0, routine_throw = 2, routine_win = 4, routine_intro = 7;
constexpr uint8_t mode_neutral = 0, mode_normal = 5, mode_special = 7, mode_super = 8, mode_throw = 3,
                  mode_intro = 1, mode_win = 2;

// ---- Recorders of the unit's own callees ----

int32_t rec_dm_calc3(PLW*, int32_t row) {
  note("catch_dm_calc3", 1, &row);
  return 0;
}
void rec_vib(int32_t side, int32_t pattern) {
  int32_t a[2] = {side, pattern};
  note("Vib_req", 2, a);
}
void rec_score_wait_set(PLW*) { note("score_wait_set"); }
void rec_efct0b_set2(PLW*) { note("efct0b_set2"); }
HITCK_WORK* rec_pshl0b(PLW* p, int32_t kind) {
  note("pshl0b_set", 1, &kind);
  p->registered_work = shell_answer;
  return nullptr;
}

uint8_t own_byte(const PLW* p, uint32_t offset) { return p->char_work[offset - 960]; }
void own_set(PLW* p, uint32_t offset, uint8_t v) { p->char_work[offset - 960] = v; }

PLW* set_up_0b(uint8_t c, uint8_t facing) {
  PLW* p = set_up(c, facing);
  using port_test::bind;
  bind(grab_call::catch_dm_calc3, rec_dm_calc3);
  bind(grab_call::Vib_req, rec_vib);
  bind(round_end_call::score_wait_set, rec_score_wait_set);
  bind(pl0b_call::efct0b_set2, rec_efct0b_set2);
  bind(pl0b_call::pshl0b_set, rec_pshl0b);
  Hitck_chain_top = 0;
  return p;
}

void unbind_0b() {
  using port_test::unbind;
  unbind(grab_call::catch_dm_calc3);
  unbind(grab_call::Vib_req);
  unbind(round_end_call::score_wait_set);
  unbind(pl0b_call::efct0b_set2);
  unbind(pl0b_call::pshl0b_set);
  unbind_recorders();
}

bool is_super(uint16_t m) { return m >= 5 && m <= 7; }

PLW* move(uint16_t number, uint8_t strength, uint8_t facing, const char* label) {
  trace_case = label;
  PLW* p = set_up_0b(0x0b, facing);
  p->special_no = number;
  p->strength = strength;
  start(p, routine_play, is_super(number) ? mode_super : mode_special);
  return p;
}

constexpr fighter_dispatch dispatchers = {pl0b_atck, pl0b_special, pl0b_nage, pl0b_appear, pl0b_win};

const char* play(PLW* p) { return frame(p, dispatcher_of(dispatchers, p)); }
bool to_step(PLW* p, int32_t step) { return play_to_step(dispatchers, p, step); }
bool back(PLW* p) { return play_to_hand_back(dispatchers, p); }
bool in(const PLW* p, uint8_t routine, uint8_t mode) { return p->wk.rtn[0] == routine && p->wk.rtn[1] == mode; }

void press(PLW* p, uint16_t buttons) { p->lever_opponent[lever_pressed] = buttons; }

// ---- The image and the unit's tables ----

void table_rows() {
  for (int32_t s = 0; s < 3; s++) {
    sp01_tbl[s] = 0x100;  // light punch powers up at every strength
    sp62_tbl[2 * s] = 0x40000;
    sp62_tbl[2 * s + 1] = 0x60000;
  }
}

bool load_image(const char* fixtures) {
  if (player_test::load_character(fixtures, "moves0b.bin", image, sizeof image) == 0) return false;
  alias(2, 2, 1, 13);  // the hold
  for (uint32_t s = 0; s < 3; s++) alias(2, 66 + s, 1, 14);
  alias(3, 8, 1, 15);
  return true;
}

// ---- Shells of the hit-check chain ----

alignas(8) HIT_BOX shell_boxes[2] = {{0, 0, 0, 0}, {0, 0, 5, 300}};
uint8_t shell_box_index = 1;

HITCK_WORK* shell(uint32_t i, int16_t x, uint32_t next) {
  HITCK_WORK* s = &Hitck_work[i];
  memset(s, 0, sizeof *s);
  s->wk.live = 1;
  s->wk.shown = 1;
  s->wk.phase = 1;
  s->wk.x_int = x;
  s->wk.next = next;
  uint32_t table = port_addr(shell_boxes), set = port_addr(&shell_box_index);
  memcpy(reinterpret_cast<uint8_t*>(s) + 352, &table, 4);
  memcpy(reinterpret_cast<uint8_t*>(s) + 376, &set, 4);
  return s;
}

// ---- Normals: the distance limits and the forward medium kick ----

void normals() {
  struct row {
    uint8_t stance, kick, strength;
    int16_t distance;
    bool forward;
    int32_t normal;
  } rows[] = {
      {0, 0, 0, 31, false, 0},  {0, 0, 0, 32, false, 1},  {0, 0, 1, 43, false, 2},  {0, 0, 1, 44, false, 3},
      {0, 0, 2, 67, false, 4},  {0, 0, 2, 68, false, 5},  {0, 1, 0, 47, false, 6},  {0, 1, 0, 48, false, 7},
      {0, 1, 1, 47, false, 8},  {0, 1, 1, 48, false, 9},  {0, 1, 1, 10, true, 30},  {0, 1, 1, 90, true, 30},
      {0, 1, 2, 53, false, 10}, {0, 1, 2, 54, false, 11}, {0, 1, 2, 10, true, 10},  {0, 0, 0, 10, true, 0},
      {1, 0, 2, 10, false, 14}, {1, 1, 0, 90, false, 15},
  };
  for (const row& r : rows) {
    CASE("normal", r.stance * 10000 + r.kick * 1000 + r.strength * 100 + r.distance + (r.forward ? 50 : 0));
    PLW* p = set_up_0b(0x0b, 1);
    trace_case = "0x0b normal";
    p->attack_stance = r.stance;
    p->attack_kind = r.kick;
    p->strength = r.strength;
    p->distance = r.distance;
    p->input_copy = r.forward ? pl_lever_forward : 0;
    start(p, routine_play, mode_normal);
    play(p);
    char text[24];
    snprintf(text, sizeof text, "pl_atck_nml(%d)", r.normal);
    EXPECT_TRUE(frame_called(text));
    EXPECT_EQ(mv_step(p), 1);
    EXPECT_EQ(p->crouching, r.stance);
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);

  // The standing kick steps 2 forward on each call of a marked frame: 3 calls, 6 pixels, along
  // the facing.
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("kick step", facing);
    PLW* p = set_up_0b(0x0b, facing);
    trace_case = "0x0b kick step";
    p->attack_kind = 1;
    p->strength = 1;
    p->distance = 10;
    start(p, routine_play, mode_normal);
    int16_t x0 = p->wk.x_int;
    EXPECT_TRUE(back(p));
    EXPECT_EQ(p->wk.x_int - x0, facing != 0 ? 6 : -6);
  }
  CASE(nullptr, 0);
}

// ---- The hold throw ----

void hold_throw() {
  struct row {
    const char* label;
    bool mash;
    int16_t vitality;
  } rows[] = {{"breaks free", true, 100}, {"knocked out", false, 0}};
  for (const row& r : rows) {
    CASE(r.label, r.mash ? 1 : 0);
    trace_case = r.label;
    PLW* p = set_up_0b(0x0b, 1);
    PLW* o = pl_opponent(p);
    o->vitality = r.vitality;
    p->throw_kind = 0;
    start(p, routine_throw, mode_throw);
    play(p);
    EXPECT_EQ(p->step_timer, 180);
    EXPECT_EQ(p->wk.facing, 0);
    EXPECT_EQ(p->opponent_side, 0);
    // The first frame of the hold is unmarked: no escape test before the first hit.
    o->lever_face[lever_changed] = r.mash ? pl_lever_forward : 0;
    play(p);
    EXPECT_EQ(p->step_timer, 180);
    int32_t n = 0, free_at = 0;
    while (mv_step(p) == 1 && n++ < 300) {
      o->lever_face[lever_changed] = r.mash ? static_cast<uint16_t>(pl_lever_forward | 0x100) : 0;
      bool was_free = p->wk.timer1 != 0;
      play(p);
      if (!was_free && p->wk.timer1 != 0) free_at = n;
      // Once free, the hold goes on only to the next marker's hit.
      if (was_free && mv_step(p) == 1) EXPECT_FALSE(frame_called("catch_dm_calc3(2)"));
    }
    EXPECT_EQ(mv_step(p), 2);
    EXPECT_EQ(p->airborne, 1);
    EXPECT_EQ(p->anim_no, 3u);
    EXPECT_EQ(calls_of("catch_dm_calc3(3)"), 1);
    if (r.mash) {
      EXPECT_TRUE(free_at > 0 && free_at < 60);  // mashing shortens the 180 a lot
      EXPECT_TRUE(frame_called("catch_dm_calc3(2)"));  // the hit of the last marker
      EXPECT_TRUE(calls_of("catch_dm_calc3(2)") >= 2);
    } else {
      EXPECT_EQ(calls_of("catch_dm_calc3(2)"), 0);  // the hold ends at the first hit's marker
      EXPECT_EQ(p->step_timer, 180);
    }
    o->caught_or_out = 1;
    o->state_399 = 7;
    EXPECT_TRUE(to_step(p, 4));
    EXPECT_TRUE(frame_called("catch_out(1)"));
    EXPECT_TRUE(frame_called("Vib_req(0,3)"));
    EXPECT_TRUE(frame_called("ef_phit_set(28,70)"));
    EXPECT_EQ(o->state_399, 0);
    EXPECT_TRUE(back(p));
    EXPECT_EQ(p->wk.facing, 1);
    EXPECT_EQ(calls_of("pl_land_sd"), 1);
  }
  CASE(nullptr, 0);

  // The kick throw springs back against the facing.
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("kick throw", facing);
    PLW* p = set_up_0b(0x0b, facing);
    trace_case = "0x0b kick throw";
    p->throw_kind = 1;
    start(p, routine_throw, mode_throw);
    EXPECT_TRUE(to_step(p, 2));
    EXPECT_EQ(p->wk.speed_x, facing != 0 ? -0x36000 : 0x36000);
    EXPECT_TRUE(frame_called("catch_out(5)"));
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
}

// ---- Move 2's repeat: move 11 at the repeat's strength ----

void repeat_hop() {
  struct row {
    bool repeat;
    uint8_t strength;
    const char* ending;
  } rows[] = {{true, 0, "pl_to_normal"}, {true, 1, "pl_to_sit"}, {true, 2, "pl_to_sit"}, {false, 0, "pl_to_normal"}};
  for (const row& r : rows) {
    CASE("repeat", (r.repeat ? 10 : 0) + r.strength);
    PLW* p = move(2, 2, 1, "0x0b repeat hop");
    EXPECT_TRUE(to_step(p, 2));
    EXPECT_EQ(p->airborne, 1);
    own_set(p, 964, r.repeat ? 1 : 0);
    own_set(p, 965, r.strength);
    for (int32_t n = 0; n < 200 && mv_step(p) == 2; n++) play(p);
    if (!r.repeat) {
      EXPECT_EQ(mv_step(p), 3);
      EXPECT_EQ(p->anim_no, 24u);
      EXPECT_EQ(p->special_no, 2);
    } else {
      EXPECT_EQ(p->special_no, 11);
      EXPECT_EQ(mv_step(p), 0);
      EXPECT_EQ(p->strength, r.strength);
      play(p);
      EXPECT_EQ(p->anim_no, 66u + r.strength);
      EXPECT_EQ(p->attack_attribute, 1);
    }
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of(r.ending), 1);
    EXPECT_EQ(calls_of("super_add(4)"), r.repeat ? 2 : 1);
  }
  CASE(nullptr, 0);
}

// ---- Move 14: the follow-up window, the shell bounce ----

PLW* flip(const char* label) {
  PLW* p = move(14, 0, 1, label);
  alias(2, 36, 1, 12);
  EXPECT_TRUE(to_step(p, 2));
  EXPECT_EQ(p->airborne, 1);
  return p;
}

void follow_ups() {
  // A punch in the first frame of the window.
  PLW* p = flip("0x0b flip punch");
  press(p, 0x100);
  play(p);
  EXPECT_EQ(mv_step(p), 4);
  EXPECT_EQ(own_byte(p, 970), 1);
  EXPECT_EQ(p->wk.timer1, 2);

  // A kick drops only once 10 window frames have passed.
  p = flip("0x0b flip kick");
  int32_t dropped_at = 0;
  for (int32_t n = 1; n <= 12 && dropped_at == 0; n++) {
    press(p, 0x10);
    play(p);
    if (mv_step(p) == 9) dropped_at = n;
  }
  EXPECT_EQ(dropped_at, 11);
  EXPECT_EQ(p->wk.speed_x, 0);
  EXPECT_EQ(p->wk.accel_y, -0x5000);
  EXPECT_EQ(p->anim_group, 0);
  EXPECT_EQ(p->anim_no, 51u);
  EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(7)"), 1);
  press(p, 0);
  EXPECT_TRUE(back(p));

  // No kick after a punch follow-up: the punch, a bounce off the opponent, then kicks only.
  p = flip("0x0b flip punch then kick");
  press(p, 0x100);
  play(p);
  p->attack_result = 1;
  press(p, 0);
  play(p);
  EXPECT_EQ(mv_step(p), 8);
  play(p);
  EXPECT_EQ(mv_step(p), 2);
  EXPECT_EQ(p->anim_no, 44u);
  for (int32_t n = 0; n < 15 && mv_step(p) == 2; n++) {
    press(p, 0x10);
    play(p);
  }
  EXPECT_TRUE(mv_step(p) != 9);
  press(p, 0);
  EXPECT_TRUE(back(p));
  EXPECT_TRUE(calls_of("VorqSnd_pl_vo_Req(7)") == 0);

  // Three punch follow-ups, each bouncing off the opponent; then the fall to the landing 2/39.
  p = flip("0x0b three follow-ups");
  int32_t punches = 0;
  for (int32_t n = 0; n < 200 && in(p, routine_play, mode_special) && mv_step(p) != 3; n++) {
    press(p, mv_step(p) == 2 ? 0x100 : 0);
    if (mv_step(p) == 4) p->attack_result = 1;
    int32_t before = mv_step(p);
    play(p);
    if (before == 2 && mv_step(p) == 4) punches++;
  }
  EXPECT_EQ(punches, 3);
  EXPECT_EQ(p->wk.timer1, 0);
  EXPECT_EQ(mv_step(p), 3);
  EXPECT_EQ(p->anim_no, 39u);
  press(p, 0);
  EXPECT_TRUE(back(p));
}

// The punch follow-up over a chain of two shells: one 12 ahead (its box overlaps the attack box
// of row 10), one 100 ahead.
void shell_bounce() {
  struct row {
    const char* label;
    bool near_first, near_in_chain, own;
    bool bounce;
  } rows[] = {
      {"near shell first", true, true, false, true},
      {"near shell second", false, true, false, true},
      {"own shell", true, true, true, true},
      {"far shell alone", false, false, false, false},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    PLW* p = flip(r.label);
    int16_t x = p->wk.x_int;
    uint32_t a0 = port_addr(&Hitck_work[0]), a1 = port_addr(&Hitck_work[1]);
    HITCK_WORK* near_shell = nullptr;
    if (!r.near_in_chain) {
      shell(1, static_cast<int16_t>(x + 100), 0);
      Hitck_chain_top = a1;
    } else if (r.near_first) {
      near_shell = shell(0, static_cast<int16_t>(x + 12), a1);
      shell(1, static_cast<int16_t>(x + 100), 0);
      Hitck_chain_top = a0;
    } else {
      shell(0, static_cast<int16_t>(x + 100), a1);
      near_shell = shell(1, static_cast<int16_t>(x + 12), 0);
      Hitck_chain_top = a0;
    }
    if (near_shell != nullptr) near_shell->wk.y_int = p->wk.y_int;
    if (r.own && near_shell != nullptr) near_shell->wk.owner = port_addr(p);
    press(p, 0x100);
    play(p);
    press(p, 0);
    EXPECT_EQ(mv_step(p), 4);
    for (int32_t n = 0; n < 4 && mv_step(p) == 4; n++) play(p);
    EXPECT_EQ(mv_step(p), r.bounce ? 8 : 4);
    if (r.bounce) EXPECT_EQ(p->wk.speed_y, 0x58000 + p->wk.accel_y);
    EXPECT_TRUE(back(p));
    Hitck_chain_top = 0;
  }
  CASE(nullptr, 0);

  // A shell that is not live (+320 set), a chain that loops on a far shell (the walk stops after
  // the pool's 32 records) and a link outside module memory (one hole): no bounce.
  struct bad {
    const char* label;
    const char* hole;
  } bads[] = {{"shell not live", nullptr}, {"looping chain", nullptr}, {"bad link", "pl0b_spe4: shell link"}};
  for (const bad& b : bads) {
    CASE(b.label, 0);
    PLW* p = flip(b.label);
    int16_t x = p->wk.x_int;
    uint32_t a0 = port_addr(&Hitck_work[0]);
    if (b.hole == nullptr && strcmp(b.label, "shell not live") == 0) {
      shell(0, static_cast<int16_t>(x + 12), 0)->hit_data[0] = 1;
    } else if (b.hole == nullptr) {
      shell(0, static_cast<int16_t>(x + 100), a0);
    } else {
      shell(0, static_cast<int16_t>(x + 100), 0xFFFFFF00u);
    }
    Hitck_chain_top = a0;
    press(p, 0x100);
    play(p);
    press(p, 0);
    const char* hole = nullptr;
    for (int32_t n = 0; n < 4 && mv_step(p) == 4; n++) {
      const char* h = play(p);
      if (hole == nullptr) hole = h;
    }
    EXPECT_EQ(mv_step(p), 4);
    if (b.hole != nullptr) EXPECT_STREQ(hole, b.hole);
    if (b.hole == nullptr) EXPECT_TRUE(hole == nullptr);
    Hitck_chain_top = 0;
  }
  CASE(nullptr, 0);
}

// ---- The shots ----

void charged_shot() {
  struct row {
    const char* label;
    uint16_t presses;     // pressed on every frame of the charge
    uint8_t strength;     // the button that started the move
    uint32_t shell;       // the creator's answer
    uint8_t stage;
  } rows[] = {
      {"no press", 0, 2, 0x1000, 0},
      {"wrong button", 0x200, 0, 0x1000, 0},
      {"presses", 0x100, 0, 0x1000, 2},
      {"presses, pool empty", 0x100, 1, 0, 2},
  };
  for (const row& r : rows) {
    CASE(r.label, r.stage);
    PLW* p = move(0, r.strength, 1, r.label);
    shell_answer = r.shell;
    int32_t charges = 0;
    for (int32_t n = 0; n < 200 && mv_step(p) <= 1; n++) {
      press(p, r.presses);
      uint32_t before = p->anim_no;
      play(p);
      if (p->anim_no != before && (p->anim_no == 16 || p->anim_no == 17)) charges++;
    }
    press(p, 0);
    EXPECT_EQ(own_byte(p, 962), r.stage);
    EXPECT_EQ(charges, r.stage);
    EXPECT_EQ(p->strength, r.stage);
    EXPECT_EQ(p->anim_no, 18u + r.stage);
    EXPECT_EQ(p->cpu_guard_hint, 1);
    EXPECT_TRUE(back(p));
    EXPECT_EQ(calls_of("pshl0b_set(0)"), 1);
    EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(40)"), 1);
    EXPECT_EQ(p->live_shells, r.shell != 0 ? 1 : 0);
  }
  CASE(nullptr, 0);
}

void waiting_shot() {
  // The hit-check pool is empty: no shell, +470 unchanged, and the wait is over on the next frame.
  PLW* p = move(10, 1, 1, "0x0b shot, pool empty");
  EXPECT_TRUE(to_step(p, 3));
  EXPECT_EQ(calls_of("pshl0b_set(4)"), 1);
  EXPECT_EQ(p->live_shells, 0);
  EXPECT_EQ(own_byte(p, 963), 1);
  play(p);
  EXPECT_EQ(mv_step(p), 4);
  EXPECT_EQ(p->anim_no, 64u);
  EXPECT_TRUE(back(p));

  // A shell was made: the move waits until the shell sets +963.
  p = move(10, 0, 1, "0x0b shot, shell made");
  shell_answer = 0x2000;
  EXPECT_TRUE(to_step(p, 3));
  EXPECT_EQ(p->live_shells, 1);
  for (int32_t n = 0; n < 50; n++) play(p);
  EXPECT_EQ(mv_step(p), 3);
  own_set(p, 963, 1);
  play(p);
  EXPECT_EQ(mv_step(p), 4);
  EXPECT_EQ(p->anim_no, 63u);
  EXPECT_TRUE(back(p));
}

// ---- Win poses and intros ----

void win_poses() {
  struct row {
    uint8_t choice;
    uint32_t anim;
    const char* ender;
  } rows[] = {{1, 45, "score_wait_wait"}, {2, 46, "score_wait_wait"}, {3, 47, "score_wait_wait"},
              {4, 48, "score_wait_wait"}, {5, 49, "score_wait_wait"}};
  for (const row& r : rows) {
    CASE("win", r.choice);
    PLW* p = set_up_0b(0x0b, 0);
    trace_case = "0x0b win";
    p->win_random = r.choice;
    p->opponent_side = 1;
    start(p, routine_win, mode_win);
    for (int32_t n = 0; n < 4; n++) play(p);
    EXPECT_EQ(p->wk.facing, 1);
    EXPECT_EQ(p->anim_no, r.anim);
    for (int32_t n = 0; n < 60; n++) play(p);
    EXPECT_TRUE(calls_of(r.ender) > 0);
    EXPECT_EQ(calls_of("efct0b_set2"), r.choice == 2 ? 1 : 0);
  }
  CASE(nullptr, 0);

  // Choice 0 holds its 30-frame count, then asks for the score wait every frame.
  PLW* p = set_up_0b(0x0b, 0);
  trace_case = "0x0b win 0";
  p->win_random = 0;
  start(p, routine_win, mode_win);
  for (int32_t n = 0; n < 4; n++) play(p);
  EXPECT_EQ(p->anim_no, 44u);
  for (int32_t n = 0; n < 30; n++) play(p);
  EXPECT_EQ(calls_of("score_wait_set"), 0);
  for (int32_t n = 0; n < 5; n++) play(p);
  EXPECT_EQ(calls_of("score_wait_set"), 5);
  EXPECT_TRUE(p->anim_no == 88u || p->anim_no == 89u);
}

void intros() {
  struct row {
    uint8_t opponent;
    bool winner_side;
    bool plays;
    uint32_t anim;
  } rows[] = {{0x1c, true, true, 0}, {0x1c, false, true, 0}, {0x26, true, true, 0},
              {0x03, false, true, 36}, {0x03, true, false, 0}};
  for (const row& r : rows) {
    CASE("intro", r.opponent * 10 + (r.winner_side ? 1 : 0));
    PLW* p = set_up_0b(0x0b, 1);
    trace_case = "0x0b intro";
    pl_opponent(p)->wk.char_id = r.opponent;
    sys_work()->winner = r.winner_side ? static_cast<int8_t>(p->side_no) : static_cast<int8_t>(p->side_no ^ 1);
    start(p, routine_intro, mode_intro);
    play(p);
    EXPECT_EQ(in(p, routine_intro, mode_intro), r.plays);
    if (!r.plays) continue;
    EXPECT_EQ(mv_step(p), 1);
    EXPECT_EQ(p->anim_no, r.anim);
    // Held while SYSTEM_WORK +322 is set.
    sys_work()->intro_hold = 1;
    for (int32_t n = 0; n < 80; n++) play(p);
    EXPECT_EQ(mv_step(p), 1);
    sys_work()->intro_hold = 0;
    EXPECT_TRUE(back(p));
    EXPECT_TRUE(in(p, routine_play, mode_neutral));
    EXPECT_EQ(p->intro_state, 0);
    if (r.opponent == 0x1c) EXPECT_EQ(p->anim_no, 0u);
  }
  sys_work()->winner = -1;
  CASE(nullptr, 0);
}

// ---- The supers and the other specials, on their main paths ----

void supers() {
  // Move 5: the 50-frame flash, then a shell of kind strength + 1.
  PLW* p = move(5, 1, 1, "0x0b shooting super");
  shell_answer = 0x3000;
  EXPECT_TRUE(to_step(p, 2));
  EXPECT_EQ(p->super_freeze, 1);
  EXPECT_TRUE(calls_of("pl_spcom_ef(16,58)") == 1);
  for (int32_t n = 0; n < 49; n++) play(p);
  EXPECT_EQ(mv_step(p), 2);
  play(p);
  EXPECT_EQ(mv_step(p), 3);
  EXPECT_EQ(p->super_freeze, 0);
  EXPECT_EQ(calls_of("shl_super_time_set"), 1);
  EXPECT_TRUE(back(p));
  EXPECT_EQ(calls_of("pshl0b_set(2)"), 1);
  EXPECT_EQ(p->live_shells, 1);

  // Move 6 leaps with the test's speeds and lands with its attack over.
  p = move(6, 0, 1, "0x0b leap super");
  EXPECT_TRUE(to_step(p, 3));
  EXPECT_EQ(p->wk.speed_y, 0x60000);
  EXPECT_EQ(calls_of("super_time_set"), 1);
  EXPECT_TRUE(to_step(p, 6));
  EXPECT_EQ(p->attacking, 0);
  EXPECT_EQ(p->airborne, 0);
  EXPECT_TRUE(back(p));

  // Move 8 bounces back off a guard, and dives on after a hit.
  const uint8_t results[] = {255, 254, 1};
  for (uint8_t result : results) {
    CASE("dive", result);
    p = move(8, 0, 1, "0x0b dive");
    p->floor_y = -200;  // high above the floor
    play(p);
    p->attack_result = result;
    play(p);
    EXPECT_EQ(mv_step(p), result == 1 ? 1 : 2);
    if (result != 1) EXPECT_EQ(p->wk.speed_x, -0x8000);
    if (result != 1) EXPECT_EQ(p->anim_no, 76u);
    p->floor_y = 0;
    EXPECT_TRUE(back(p));
  }
  CASE(nullptr, 0);
}

// ---- The sweep: every chain of 0x0b's tables from step 0 hands back ----

// The air moves started from the ground fall as from a jump (moves 4 and 11 set no gravity).
PLW* sweep_set_up(uint8_t c, uint8_t facing) {
  PLW* p = set_up_0b(c, facing);
  p->wk.accel_y = -0x6000;
  return p;
}
bool super_0b(uint16_t m) { return is_super(m); }

void sweep() {
  const sweep_chain chains[] = {
      {"0x0b intro", routine_intro, mode_intro, 0, 0, 0, 0x03},
      {"0x0b intro vs 0x1c", routine_intro, mode_intro, 0, 0, 0, 0x1c},
      {"0x0b intro vs 0x26", routine_intro, mode_intro, 0, 0, 0, 0x26},
      {"0x0b standing punch", routine_play, mode_normal, 0, 0, 0, 0},
      {"0x0b standing kick", routine_play, mode_normal, 0, 1, 0, 0},
      {"0x0b crouching punch", routine_play, mode_normal, 0, 0, 1, 0},
      {"0x0b crouching kick", routine_play, mode_normal, 0, 1, 1, 0},
      {"0x0b hold throw", routine_throw, mode_throw, 0, 0, 0, 0},
      {"0x0b kick throw", routine_throw, mode_throw, 0, 1, 0, 0},
  };
  const sweep_fighter f = {0x0b, pl0b_atck, pl0b_special, pl0b_nage, pl0b_appear, 15, super_0b, sweep_set_up};
  EXPECT_EQ(sweep_character(f, chains, 9), 12 * (9 + 15));
}

}  // namespace

SCENARIO(character_moves_0b) {
  if (port_test::scenario_usage("usage: character_moves_0b FIXTURES TRACE\n")) return;
  EXPECT_TRUE(port_test::scenario_argc >= 2);
  if (port_test::scenario_argc < 2) return;
  if (!load_image(port_test::scenario_argv[0])) return;
  trace = fopen(port_test::scenario_argv[1], "w");
  EXPECT_TRUE(trace != nullptr);
  table_rows();
  normals();
  hold_throw();
  repeat_hop();
  follow_ups();
  shell_bounce();
  charged_shot();
  waiting_shot();
  win_poses();
  intros();
  supers();
  sweep();
  unbind_0b();
  if (trace) fclose(trace);
  trace = nullptr;
  port_test::scenario_finish("character moves 0x0b");
}
