// Character 0x27's companion keeping its place, on the generator's character data
// (shell_fixture.h), made as its starter makes it and run through its kind entry: the home strip
// and the walk's hysteresis, the run home, the commands of the owner's frame (byte 19 of a frame
// record of the test's own), the entry's freeze, hiding and release, and the damage and hit
// checks against an attack record and shell box of the test's own. "pshl27_pet <dir>" prints
// "pshl27_pet ok".
#include <stdint.h>
#include <string.h>

#include "game/player/char_frame.h"
#include "game/player/hit_boxes.h"
#include "game/shells/pshl27.h"
#include "port/runtime/guest_image.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/shells/shell_fixture.h"

using namespace shell_test;
using flow_test::hole_calls;

namespace {

constexpr int32_t one = 0x10000;

CHAR_FRAME owner_frame, opponent_frame;
void command(uint8_t c) { owner_frame.b15[4] = c; }

// The opponent's attack record 1 and the companion's box 1 (both 10 x 10 half sizes at the
// works' positions), named by a box-set byte of the test's own.
ATCK_BOX attacks[2];
HIT_BOX boxes[2];
uint8_t box_index[8];

void start() {
  fresh(0x27);
  port_apply_fixups(port_fixup_list1);
  for (int32_t i = 0; i < 32; i++) pshl27_hit_sd_tbl__807[i] = static_cast<uint8_t>(60 + i);
  memset(&owner_frame, 0, sizeof owner_frame);
  memset(&opponent_frame, 0, sizeof opponent_frame);
  memset(attacks, 0, sizeof attacks);
  memset(boxes, 0, sizeof boxes);
  memset(box_index, 0, sizeof box_index);
  attacks[1].box = {0, 0, 10, 10};
  attacks[1].hit_sound = 3;
  boxes[1] = {0, 0, 10, 10};
  box_index[0] = 1;
  PLW* o = p1();
  o->wk.frame = port_addr(&owner_frame);
  o->wk.shown = 1;
  o->wk.x_int = 200;
  o->wk.facing = 1;
  PLW* t = p2();
  t->wk.frame = port_addr(&opponent_frame);
  t->box_tables[atck_box_table] = port_addr(attacks);
  t->wk.x_int = 400;
}

void stop() { finish(); }

// The companion as the starter makes it (no hit check, not counted), its set-up run and its
// first idle frame taken: standing at the home point facing like its owner.
HITCK_WORK* pet() {
  PLW* o = p1();
  HITCK_WORK* s = shell_create(o, {port_slot_of(pshl27_move), 0, false});
  s->wk.live = 0;
  step(s);
  step(s);
  return s;
}

// Its place and box for the checks of the test's own records.
void at(HITCK_WORK* s, int16_t x) {
  s->wk.x_int = x;
  s->wk.x_frac = 0;
}
void own_box(HITCK_WORK* s) {
  s->vs_boxes = port_addr(boxes);
  s->box_set = port_addr(box_index);
}

uint8_t state_of(HITCK_WORK* s) { return pshl27::state(s); }

// ---- Place ----

void home_strip() {
  struct row {
    uint8_t facing;
    int16_t x;
    bool runs;
  } rows[] = {{1, 73, false}, {1, 72, true}, {1, 199, false}, {1, 200, true},
              {0, 201, false}, {0, 200, true}, {0, 327, false}, {0, 328, true}};
  int i = 0;
  for (const row& r : rows) {
    CASE("owner at 200: the strip is 73..199 facing larger x, 201..327 facing smaller x", i++);
    start();
    p1()->wk.facing = r.facing;
    HITCK_WORK* s = pet();
    EXPECT_EQ(s->wk.x_int, r.facing != 0 ? 136 : 264);  // set up at the home point
    at(s, r.x);
    EXPECT_EQ(pet_run_ck(s), r.runs ? 1 : 0);
    EXPECT_EQ(state_of(s), r.runs ? pshl27::state_run_home : 0);
  }
  stop();
}

void walk_hysteresis() {
  // d: pixels the companion stands short of the home point (home x - its x).
  struct row {
    uint8_t facing, state;
    int16_t d;
    int32_t speed_before;
    uint8_t state_after;
    int32_t speed_after;
    int32_t anim;  // -1: unchanged
  } rows[] = {
      {1, 0, 47, 0, 0, 0, -1},                    // idle within 48: stays
      {1, 0, 48, 0, 1, 0x18000, 1},               // walks toward its facing
      {1, 0, -48, 0, 1, -0x18000, 2},             // walks backward
      {0, 0, 48, 0, 1, 0x18000, 2},
      {0, 0, -48, 0, 1, -0x18000, 1},
      {1, 1, 33, 0x18000, 1, 0x18000, -1},        // walking 33 away: goes on unchanged
      {1, 1, 32, 0x18000, 1, 0x18000, -1},
      {1, 1, 31, 0x18000, 0, 0, -1},              // within 32: stops
      {1, 1, -31, -0x18000, 0, 0, -1},
      {1, 1, 40, -0x18000, 1, 0x18000, 1},        // walking the wrong way: turned round
  };
  int i = 0;
  for (const row& r : rows) {
    CASE("idle walks at 48 from home, a walk stops within 32; animation 1 forward, 2 backward", i++);
    start();
    p1()->wk.facing = r.facing;
    HITCK_WORK* s = pet();
    int16_t home = s->wk.x_int;
    at(s, static_cast<int16_t>(home - r.d));
    pshl27::to_state(s, r.state);
    pshl27::sub(s) = 1;
    s->wk.speed_x = r.speed_before;
    shell_anim(s, 9);
    int32_t res = pet_walk_ck(s);
    EXPECT_EQ(res, r.state_after == 1 ? 1 : 0);
    EXPECT_EQ(state_of(s), r.state_after);
    EXPECT_EQ(s->wk.speed_x, r.speed_after);
    EXPECT_EQ(anim_of(s), r.anim < 0 ? 9 : r.anim);
  }

  CASE("idle frames: 48 from home the idle step hands over to the walk, which moves it next frame", 0);
  start();
  HITCK_WORK* s = pet();
  int16_t home = s->wk.x_int;
  at(s, static_cast<int16_t>(home - 48));
  step(s);
  EXPECT_EQ(state_of(s), 1);
  EXPECT_EQ(s->wk.x_int, home - 48);
  step(s);
  EXPECT_EQ(s->wk.x, (home - 48) * one + 0x18000);
  stop();
}

void run_home() {
  struct row {
    int16_t b;
    int32_t speed;
    uint8_t facing;
  } rows[] = {{150, 4 * one, 1}, {-10, -4 * one, 0}, {300, 4 * one, 1}};
  int i = 0;
  for (const row& r : rows) {
    CASE("outside the strip it runs at 4.0 and stops within 15 of home, facing like its owner", i++);
    start();
    HITCK_WORK* s = pet();
    at(s, static_cast<int16_t>(200 - r.b));
    step(s);  // the run check
    EXPECT_EQ(state_of(s), pshl27::state_run_home);
    step(s);  // run step 0
    EXPECT_EQ(s->wk.speed_x, r.speed);
    EXPECT_EQ(s->wk.facing, r.facing);
    EXPECT_EQ(s->wk.live, 2);
    EXPECT_EQ(anim_of(s), 7);
    int32_t frames = 0;
    while (state_of(s) == pshl27::state_run_home && frames < 200) {
      step(s);
      frames++;
    }
    int16_t b = static_cast<int16_t>(200 - s->wk.x_int);
    EXPECT_EQ(state_of(s), 0);
    EXPECT_TRUE(b >= 49 && b <= 79);
    EXPECT_EQ(s->wk.speed_x, 0);
    EXPECT_EQ(s->wk.facing, 1);
  }

  CASE("a run that moves away from home goes back to its step 0, which turns it round", 0);
  start();
  HITCK_WORK* s = pet();
  at(s, 200 - 150);
  pshl27::to_state(s, pshl27::state_run_home);
  pshl27::sub(s) = 1;
  s->wk.speed_x = -4 * one;
  step(s);
  EXPECT_EQ(pshl27::sub(s), 0);
  EXPECT_EQ(s->wk.x_int, 200 - 150 - 4);
  step(s);
  EXPECT_EQ(s->wk.speed_x, 4 * one);
  stop();
}

// ---- Commands ----

void commands() {
  struct row {
    uint8_t command;
    int16_t vitality;
    uint8_t opponent;
    uint8_t state;
    int32_t anim;  // -1: the idle animation stays
  } rows[] = {
      {1, 0, 0x00, 2, 4},    {2, 0, 0x00, 2, 5},   {2, 0, 0x15, 2, 40},  {7, 0, 0x00, 2, 6},
      {10, 0, 0x00, 17, 41}, {11, 0, 0x00, 10, 42}, {12, 0, 0x00, 0, -1}, {12, -1, 0x00, 11, 43},
      {13, 0, 0x00, 12, 39}, {14, 0, 0x00, 13, 44}, {15, 0, 0x00, 14, 45}, {16, 0, 0x00, 15, -1},
      {17, 0, 0x00, 16, 47}, {8, 0, 0x00, 0, -1},   {3, 0, 0x00, 3, -1},  {4, 0, 0x00, 4, -1},
      {6, 0, 0x00, 6, -1},   {9, 0, 0x00, 9, -1},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE("the owner's frame commands poses and actions; 12 only with the owner knocked out", i++);
    start();
    HITCK_WORK* s = pet();
    int32_t idle_anim = anim_of(s);
    p1()->vitality = r.vitality;
    p1()->strength = 2;
    p2()->wk.char_id = r.opponent;
    s->hit_result = 5;
    s->no_more_hits = 1;
    command(r.command);
    step(s);
    EXPECT_EQ(state_of(s), r.state);
    EXPECT_EQ(pshl27::sub(s), r.state == 0 ? 1 : 0);
    EXPECT_EQ(anim_of(s), r.anim >= 0 ? r.anim : idle_anim);
    bool attack = r.command == 3 || r.command == 4 || r.command == 6 || r.command == 9;
    EXPECT_EQ(s->strength, attack ? 2 : 0);
    EXPECT_EQ(s->wk.live, r.command == 10 ? 1 : 2);
    EXPECT_EQ(s->hit_result, r.command == 10 ? 0 : 5);
    EXPECT_EQ(s->no_more_hits, r.command == 10 ? 0 : 1);
  }

  CASE("command 5: the hop with the owner's strength, its hit result and hit stop cleared", 0);
  start();
  HITCK_WORK* s = pet();
  p1()->strength = 1;
  s->hit_result = 4;
  s->hit_stop = 3;
  command(5);
  step(s);
  EXPECT_EQ(state_of(s), 5);
  EXPECT_EQ(s->strength, 1);
  EXPECT_EQ(s->hit_result, 0);
  EXPECT_EQ(s->hit_stop, 0);

  CASE("no command: the turn check before the run and walk checks", 0);
  start();
  s = pet();
  p1()->wk.facing = 0;  // the companion now faces away and stands outside the new strip
  step(s);
  EXPECT_EQ(state_of(s), 2);
  EXPECT_EQ(s->wk.facing, 0);
  EXPECT_EQ(anim_of(s), 3);
  stop();
}

// ---- Entry ----

void entry() {
  CASE("the owner's opponent in hit stop freezes the companion and the kind-1 shell", 0);
  start();
  HITCK_WORK* s = pet();
  HITCK_WORK* k1 = shell_create(p1(), {port_slot_of(pshl27_move), 1, false});
  at(s, 200 - 64 - 60);
  p2()->super_freeze = 1;
  step(s);
  step(k1);
  EXPECT_EQ(state_of(s), 0);
  EXPECT_EQ(k1->wk.phase, 0);
  p2()->super_freeze = 0;
  step(s);
  step(k1);
  EXPECT_EQ(state_of(s), 1);
  EXPECT_EQ(k1->wk.phase, 1);

  CASE("the owner's +394 of 5 hides the companion while its states run", 0);
  start();
  s = pet();
  at(s, 200 - 64 - 60);
  p1()->element_running = 5;
  p1()->cc_timer = 77;
  step(s);
  step(s);
  EXPECT_EQ(s->wk.shown, 0);
  EXPECT_EQ(s->cc_timer, 77);
  EXPECT_EQ(s->wk.x, (200 - 64 - 60) * one + 0x18000);
  p1()->element_running = 0;
  step(s);
  EXPECT_EQ(s->wk.shown, 1);

  CASE("an owner that changed character releases the companion at once, its books untouched", 0);
  start();
  s = pet();
  p1()->live_shells = 1;
  uint32_t named = p1()->registered_work;
  int16_t free_before = Hitck_free_ctr;
  p1()->wk.char_id = 0x26;
  step(s);
  EXPECT_EQ(Hitck_free_ctr, free_before + 1);
  EXPECT_EQ(p1()->live_shells, 1);
  EXPECT_EQ(p1()->registered_work, named);
  stop();
}

// ---- Damage ----

void damage() {
  struct row {
    const char* label;
    uint8_t attack;     // opponent's frame byte 9
    int16_t gap;        // opponent x - companion x
    int8_t sound;       // the record's sound class
    int8_t result;      // the companion's +339
    uint8_t owner_hit;  // the owner's +402
    int32_t answer;
    int32_t voice;      // requested voice, -1 none
    bool sparks;
    uint8_t step5;      // +5 after
  } rows[] = {
      {"a touching attack: its sound class's voice, knocked back with sparks", 1, 20, 3, 0, 0, 1, 63, true, 1},
      {"a touching attack of no sound: knocked back silently", 1, 20, -1, 0, 0, 1, -1, true, 1},
      {"an attack 21 away does not touch", 1, 21, 3, 0, 0, 0, -1, false, 1},
      {"no attack box", 0, 0, 3, 0, 0, 0, -1, false, 1},
      {"met another shell (253): voice 22, sparks, +5 cleared", 0, 0, 3, -3, 0, 1, 22, true, 0},
      {"a clash of 254 is not a blow", 0, 0, 3, -2, 0, 0, -1, false, 1},
      {"the owner hit: knocked back alone", 0, 0, 3, 0, 1, 1, -1, false, 1},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.label, i++);
    start();
    HITCK_WORK* s = pet();
    own_box(s);
    pshl27::to_state(s, 3);
    pshl27::sub(s) = 2;
    s->wk.rtn[0] = 1;
    s->hit_result = r.result;
    opponent_frame.opp_clear = r.attack;
    attacks[1].hit_sound = r.sound;
    p2()->wk.x_int = static_cast<int16_t>(s->wk.x_int + r.gap);
    p2()->wk.facing = 1;  // the box sits at its position either way
    p1()->reaction_402[0] = r.owner_hit;
    int32_t sounds = player_test::request_count;
    int16_t works = Work_free_ctr;
    EXPECT_EQ(pet_damage_ck(s), r.answer);
    EXPECT_EQ(state_of(s), r.answer != 0 ? pshl27::state_knocked : 3);
    EXPECT_EQ(pshl27::sub(s), r.answer != 0 ? 0 : 2);
    EXPECT_EQ(s->wk.rtn[0], r.step5);
    EXPECT_EQ(player_test::request_count - sounds, r.voice >= 0 ? 1 : 0);
    if (r.voice >= 0) EXPECT_EQ(requests_of(17, r.voice), 1);
    EXPECT_EQ(Work_free_ctr < works, r.sparks);
    if (r.answer != 0 && r.owner_hit == 0) EXPECT_EQ(s->hit_result, 0);
  }

  CASE("the hit check: the same touch and voice, no state changed", 0);
  start();
  HITCK_WORK* s = pet();
  own_box(s);
  pshl27::to_state(s, 4);
  opponent_frame.opp_clear = 1;
  p2()->wk.x_int = s->wk.x_int;
  EXPECT_EQ(pshl27_hit_ck(s), 1);
  EXPECT_EQ(requests_of(17, 63), 1);
  EXPECT_EQ(state_of(s), 4);
  p2()->wk.x_int = static_cast<int16_t>(s->wk.x_int + 40);
  EXPECT_EQ(pshl27_hit_ck(s), 0);

  CASE("a box index that leads out of module memory: no touch, one hole", 0);
  start();
  s = pet();
  s->vs_boxes = 0xFFFFFF00u;
  s->box_set = port_addr(box_index);
  opponent_frame.opp_clear = 1;
  p2()->wk.x_int = s->wk.x_int;
  int32_t before = hole_calls("pshl27 box");
  EXPECT_EQ(pshl27_hit_ck(s), 0);
  EXPECT_EQ(hole_calls("pshl27 box"), before + 1);

  CASE("a sound class past the voice table: no voice, one hole", 0);
  start();
  s = pet();
  own_box(s);
  opponent_frame.opp_clear = 1;
  attacks[1].hit_sound = 40;
  p2()->wk.x_int = s->wk.x_int;
  before = hole_calls("pshl27_hit_sd_tbl__807[40]");
  int32_t sounds = player_test::request_count;
  EXPECT_EQ(pshl27_hit_ck(s), 1);
  EXPECT_EQ(hole_calls("pshl27_hit_sd_tbl__807[40]"), before + 1);
  EXPECT_EQ(player_test::request_count, sounds);
  stop();
}

}  // namespace

SCENARIO(pshl27_pet) {
  if (port_test::scenario_usage("usage: pshl27_pet <dir>\n")) return;
  if (!load(port_test::scenario_argv[0])) return;
  home_strip();
  walk_hysteresis();
  run_home();
  commands();
  entry();
  damage();
  port_test::scenario_finish("pshl27_pet");
}
