// The routines fighters 0x29-0x2d share, played frame by frame on the synthetic character
// "moves292d" (tests/module/player/characters/moves292d.json): every animation the generic one
// (marker 1 on its second frame, a hold frame last) unless a case points it at 2/1 (frame values
// 3 and 5 on its first two frames, marker 1 on the second) or 2/2 (frame flags exactly 1 on its
// second frame); 3/1 is 2/1 for the jump attacks.
// Usage: character_moves_292d FIXTURES TRACE.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "game/chars/pl29_2d_common.h"
#include "game/player/throw_calls.h"
#include "tests/module/chars/move_harness.h"

using namespace move_test;

namespace {

constexpr uint8_t mode_normal = 5, mode_special = 7;

// ---- Recorders of the fighters' callees ----

uint32_t rec_pls2a(PLW*, int32_t kind, int32_t sub) {
  int32_t a[2] = {kind, sub};
  note("pls2a_set", 2, a);
  return 0;
}
uint32_t rec_pls2c(PLW*, int32_t kind, int32_t sub) {
  int32_t a[2] = {kind, sub};
  note("pls2c_set", 2, a);
  return 0;
}
void rec_pls2d(PLW*, int32_t variant) { note("pls2d_set", 1, &variant); }
void rec_pshl2b(PLW* p, int32_t kind) {
  note("pshl2b_set", 1, &kind);
  p->registered_work = shell_answer;
}
uint32_t rec_pshl2c(PLW*, int32_t kind) {
  note("pshl2c_set", 1, &kind);
  return 0;
}
PLW* rec_ok_catch(PLW* p) {
  note("ok_catch");
  return pl_opponent(p);
}
void rec_catch_sd(PLW*, int32_t) { note("pl_catch_sd"); }

PLW* fighter(uint8_t c, uint8_t facing, const char* label) {
  trace_case = label;
  PLW* p = set_up(c, facing);
  using port_test::bind;
  bind(pl29_2d_call::pls2a_set, rec_pls2a);
  bind(pl29_2d_call::pls2c_set, rec_pls2c);
  bind(pl29_2d_call::pls2d_set, rec_pls2d);
  bind(pl29_2d_call::pshl2b_set, rec_pshl2b);
  bind(pl29_2d_call::pshl2c_set, rec_pshl2c);
  bind(throw_call::ok_catch, rec_ok_catch);
  bind(throw_call::pl_catch_sd, rec_catch_sd);
  return p;
}

void unbind_all() {
  using port_test::unbind;
  unbind(pl29_2d_call::pls2a_set);
  unbind(pl29_2d_call::pls2c_set);
  unbind(pl29_2d_call::pls2d_set);
  unbind(pl29_2d_call::pshl2b_set);
  unbind(pl29_2d_call::pshl2c_set);
  unbind(throw_call::ok_catch);
  unbind(throw_call::pl_catch_sd);
  unbind_recorders();
}

// A two-cell step table as the fighters' dispatchers run it: cell +7 of the chain.
int32_t (*chain_cells[2])(PLW*);
int32_t chain(PLW* p) {
  int32_t s = mv_step(p);
  if (s < 0 || s > 1) {
    port_asm_hole("test chain: step");
    return 0;
  }
  return chain_cells[s](p);
}
void use_chain(int32_t (*first)(PLW*), int32_t (*second)(PLW*)) {
  chain_cells[0] = first;
  chain_cells[1] = second;
}
// Frames of the chain until the routine bytes leave (routine, mode), without a hole.
bool play_back(PLW* p) {
  const char* hole = nullptr;
  bool ok = play_until_back(p, chain, p->wk.rtn[0], p->wk.rtn[1], 200, &hole) > 0;
  EXPECT_TRUE(hole == nullptr);
  if (hole) port_test::write(hole);
  return ok;
}

int32_t forward(const PLW* p, int32_t v) { return p->wk.facing != 0 ? v : -v; }

// Calls of the chain to `name`, whatever their arguments ("pls2a_set").
int32_t calls_named(const char* name) {
  size_t n = strlen(name);
  int32_t count = 0;
  for (const char* at = chain_calls; *at != 0;) {
    if (strncmp(at, name, n) == 0 && (at[n] == '(' || at[n] == ';')) count++;
    const char* end = strchr(at, ';');
    if (end == nullptr) break;
    at = end + 1;
  }
  return count;
}

// Animation 2/n (or 3/n) pointed at another for a case, and back.
struct pointed {
  uint32_t g, n;
  int32_t kept;
  pointed(uint32_t group, uint32_t number, uint32_t to_g, uint32_t to_n) : g(group), n(number), kept(*anim_cell(group, number)) {
    alias(group, number, to_g, to_n);
  }
  ~pointed() { *anim_cell(g, n) = kept; }
};

// ---- Normals: the distance picks near or far; strengths past 2 start nothing ----

void normals() {
  struct row {
    const char* label;
    uint8_t c;
    int32_t (*first)(PLW*);
    int32_t (*second)(PLW*);  // the fighter's own second step, or nullptr
    uint8_t stance, strength;
    int16_t distance;
    int32_t attack;  // -1: none
  } rows[] = {
      {"0x29 punch light near", 0x29, pl29_nml_p00, pl29_nml_p01, 0, 0, 31, 0},
      {"0x29 punch light far", 0x29, pl29_nml_p00, pl29_nml_p01, 0, 0, 32, 1},
      {"0x29 punch medium near", 0x29, pl29_nml_p00, nullptr, 0, 1, 43, 2},
      {"0x29 punch medium far", 0x29, pl29_nml_p00, nullptr, 0, 1, 44, 3},
      {"0x29 punch heavy near", 0x29, pl29_nml_p00, nullptr, 0, 2, 57, 4},
      {"0x29 punch heavy far", 0x29, pl29_nml_p00, nullptr, 0, 2, 58, 5},
      {"0x2d kick light", 0x2d, pl2d_nml_k00, nullptr, 0, 0, 47, 6},
      {"0x2d kick light far", 0x2d, pl2d_nml_k00, nullptr, 0, 0, 48, 7},
      {"0x2d kick medium near", 0x2d, pl2d_nml_k00, nullptr, 0, 1, 49, 8},
      {"0x2d kick medium far", 0x2d, pl2d_nml_k00, nullptr, 0, 1, 50, 9},
      {"0x2d kick heavy near", 0x2d, pl2d_nml_k00, nullptr, 0, 2, 51, 10},
      {"0x2d kick heavy far", 0x2d, pl2d_nml_k00, nullptr, 0, 2, 52, 11},
      {"0x2a crouching punch", 0x2a, pl2a_sit_p00, pl2a_sit_p01, 1, 0, 0, 12},
      {"0x2b crouching punch", 0x2b, pl2b_sit_p00, nullptr, 1, 1, 0, 13},
      {"0x2c crouching punch", 0x2c, pl2c_sit_p00, nullptr, 1, 2, 0, 14},
      {"0x2d crouching punch past 2", 0x2d, pl2d_sit_p00, nullptr, 1, 3, 0, -1},
      {"0x29 crouching kick", 0x29, pl29_sit_k00, pl29_sit_k01, 1, 0, 0, 15},
      {"0x2d crouching kick", 0x2d, pl2d_sit_k00, nullptr, 1, 1, 0, 16},
      {"0x2a crouching kick", 0x2a, pl2a_sit_k00, pl2a_sit_k01, 1, 2, 0, 17},
      {"0x29 crouching kick past 2", 0x29, pl29_sit_k00, nullptr, 1, 3, 0, -1},
  };
  for (const row& r : rows) {
    CASE(r.label, r.attack);
    PLW* p = fighter(r.c, 0, r.label);
    p->opponent_side = 1;  // the opponent behind: these starts do not turn
    p->strength = r.strength;
    p->distance = r.distance;
    p->attack_stance = r.stance;
    p->attacking = 0;
    start(p, 0, mode_normal);
    EXPECT_TRUE(frame(p, r.first) == nullptr);
    EXPECT_EQ(mv_step(p), 1);
    EXPECT_EQ(p->wk.facing, 0);
    char want[24];
    snprintf(want, sizeof want, "pl_atck_nml(%d)", r.attack);
    EXPECT_EQ(calls_of(want), r.attack < 0 ? 0 : 1);
    if (r.attack < 0) {
      EXPECT_EQ(calls_named("pl_atck_nml"), 0);
      EXPECT_EQ(frame_call_count, 0);
      EXPECT_EQ(p->attacking, 0);
      continue;
    }
    EXPECT_EQ(p->anim_group, 3);
    EXPECT_EQ(p->anim_no, static_cast<uint32_t>(r.attack));
    if (r.second == nullptr) continue;
    // The fighter's own second step is the common one: back to its stance at the end.
    use_chain(r.first, r.second);
    EXPECT_TRUE(play_back(p));
    EXPECT_EQ(p->wk.rtn[1], 0);
    EXPECT_EQ(p->crouching, r.stance);
  }
  CASE(nullptr, 0);
}

// ---- Taunts ----

void taunts() {
  struct row {
    const char* label;
    uint8_t c;
    int32_t (*first)(PLW*);
    uint32_t anim;
    bool voice;
  } rows[] = {
      {"0x29 taunt", 0x29, pl29_spa0, 0, false},   {"0x2a taunt", 0x2a, pl2a_sp80, 0, false},
      {"0x2b taunt", 0x2b, pl2b_sp60, 0, false},   {"0x2c taunt", 0x2c, pl2c_sp70, 0, true},
      {"0x2d taunt", 0x2d, pl2d_sp0c0, 44, false},
  };
  for (const row& r : rows) {
    CASE(r.label, r.c);
    PLW* p = fighter(r.c, 1, r.label);
    p->crouching = 1;
    p->attacking = 1;
    start(p, 0, mode_special);
    uint8_t k0 = Krnd0, k1 = Krnd1;
    int32_t voice = 16 + static_cast<int32_t>(Rnd() & 1);
    Krnd0 = k0;
    Krnd1 = k1;
    EXPECT_TRUE(frame(p, r.first) == nullptr);
    EXPECT_EQ(mv_step(p), 1);
    EXPECT_EQ(p->crouching, 0);
    EXPECT_EQ(p->attacking, 0);
    EXPECT_EQ(calls_of("provoke_gauge_up"), 1);
    EXPECT_EQ(p->anim_group, 2);
    EXPECT_EQ(p->anim_no, r.anim);
    char want[32];
    snprintf(want, sizeof want, "VorqSnd_pl_vo_Req(%d)", voice);
    EXPECT_EQ(calls_of(want), r.voice ? 1 : 0);
    EXPECT_EQ(calls_of("VorqSnd_pl_vo_Req(16)") + calls_of("VorqSnd_pl_vo_Req(17)"), r.voice ? 1 : 0);
  }
  // 0x2d's second step shakes the screen on the marked frame and hands back at the end.
  CASE("0x2d taunt's shake", 0);
  PLW* p = fighter(0x2d, 1, "0x2d taunt's shake");
  start(p, 0, mode_special);
  use_chain(pl2d_sp0c0, pl2d_sp0c1);
  EXPECT_TRUE(play_back(p));
  EXPECT_EQ(calls_of("cam_shake_set(1)"), 1);
  EXPECT_EQ(calls_of("pl_to_normal"), 1);
  CASE(nullptr, 0);
}

// ---- Specials ----

void starts() {
  // 0x2a's special 0: the pose and voice by +28 and strength; the heavy one marks +408.
  struct voiced {
    int16_t follow_up;
    uint8_t strength;
    int32_t voice;
    uint32_t anim;
    uint8_t attribute;
  } voiceds[] = {{0, 0, 24, 10, 0}, {0, 1, 24, 11, 0}, {0, 2, 25, 12, 1}, {1, 1, 25, 21, 0}, {-3, 2, 25, 22, 0}};
  for (const voiced& v : voiceds) {
    CASE("0x2a special 0", v.follow_up * 10 + v.strength);
    PLW* p = fighter(0x2a, 1, "0x2a special 0");
    p->wk.timer0 = v.follow_up;
    p->strength = v.strength;
    start(p, 0, mode_special);
    frame(p, pl2a_sp00);
    EXPECT_EQ(mv_step(p), 1);
    EXPECT_EQ(calls_of("super_add(4)"), 1);
    char want[32];
    snprintf(want, sizeof want, "VorqSnd_pl_vo_Req(%d)", v.voice);
    EXPECT_EQ(calls_of(want), 1);
    EXPECT_EQ(p->anim_no, v.anim);
    EXPECT_EQ(p->attack_attribute, v.attribute);
  }
  // The other first steps: a pose by strength, some paying 4 gauge points.
  struct plain {
    const char* label;
    uint8_t c;
    int32_t (*first)(PLW*);
    uint8_t strength;
    uint32_t anim;
    bool gauge;
  } plains[] = {
      {"0x2a special 2", 0x2a, pl2a_sp20, 1, 8, true},   {"0x2a guard cancel", 0x2a, pl2a_sp90, 2, 62, false},
      {"0x2b special 1", 0x2b, pl2b_sp10, 2, 5, true},   {"0x2b special 3", 0x2b, pl2b_sp30, 0, 18, false},
      {"0x2b special 3 medium", 0x2b, pl2b_sp30, 1, 19, false},
  };
  for (const plain& r : plains) {
    CASE(r.label, r.strength);
    PLW* p = fighter(r.c, 0, r.label);
    p->strength = r.strength;
    start(p, 0, mode_special);
    frame(p, r.first);
    EXPECT_EQ(mv_step(p), 1);
    EXPECT_EQ(p->anim_group, 2);
    EXPECT_EQ(p->anim_no, r.anim);
    EXPECT_EQ(calls_of("super_add(4)"), r.gauge ? 1 : 0);
  }
  // 0x2c's special 3: its object and shell first; the follow-up (+28 set) pays nothing.
  struct shell {
    int16_t follow_up;
    uint8_t strength;
    uint32_t anim;
  } shells[] = {{0, 0, 18}, {0, 2, 20}, {1, 0, 21}};
  for (const shell& s : shells) {
    CASE("0x2c special 3", s.follow_up * 10 + s.strength);
    PLW* p = fighter(0x2c, 1, "0x2c special 3");
    p->wk.timer0 = s.follow_up;
    p->strength = s.strength;
    start(p, 0, mode_special);
    frame(p, pl2c_sp30);
    EXPECT_TRUE(frame_call_count >= 2 && strcmp(frame_calls[0].text, "pls2c_set(2,0)") == 0 &&
                strcmp(frame_calls[1].text, "pshl2c_set(2)") == 0);
    EXPECT_EQ(calls_of("super_add(4)"), s.follow_up == 0 ? 1 : 0);
    EXPECT_EQ(p->anim_no, s.anim);
    EXPECT_EQ(p->live_shells, 0);  // the shell counts itself
  }
  CASE(nullptr, 0);
}

void chains() {
  {
    // 0x2a's special 0 makes an object of sub-kind value - 1 on each frame value, then hands back.
    CASE("0x2a special 0 objects", 0);
    pointed values(2, 10, 2, 1);
    PLW* p = fighter(0x2a, 1, "0x2a special 0 objects");
    start(p, 0, mode_special);
    use_chain(pl2a_sp00, pl2a_sp01);
    EXPECT_TRUE(play_back(p));
    EXPECT_EQ(calls_of("pls2a_set(1,2)"), 1);
    EXPECT_EQ(calls_of("pls2a_set(1,4)"), 1);
    EXPECT_EQ(calls_named("pls2a_set"), 2);
    EXPECT_EQ(calls_of("pl_to_normal"), 1);
  }
  {
    // 0x2c's special 3 shakes the screen on the frame whose flags are exactly 1.
    CASE("0x2c special 3 shake", 0);
    pointed flagged(2, 21, 2, 2);
    PLW* p = fighter(0x2c, 0, "0x2c special 3 shake");
    p->wk.timer0 = 1;
    start(p, 0, mode_special);
    use_chain(pl2c_sp30, pl2c_sp31);
    EXPECT_TRUE(play_back(p));
    EXPECT_EQ(calls_of("cam_shake_set(0)"), 1);
    EXPECT_EQ(calls_of("pl_to_normal"), 1);
  }
  CASE(nullptr, 0);
}

// The strike's speeds as the test sets them (entry v forward 0.5 v), put back afterwards.
struct strike_speeds {
  int32_t kept[port_data_size_pl2b_sp11_tbl__472 / 4];
  strike_speeds() {
    for (uint32_t v = 0; v < sizeof kept / 4; v++) {
      kept[v] = pl2b_sp11_tbl__472[v];
      pl2b_sp11_tbl__472[v] = static_cast<int32_t>(0x8000 * v);
    }
  }
  ~strike_speeds() {
    for (uint32_t v = 0; v < sizeof kept / 4; v++) pl2b_sp11_tbl__472[v] = kept[v];
  }
};

// 0x2b's strike: the speed of the frame value on the first frame of an animation frame, entry 0
// on the others; a shell counted only when one was made.
void strike() {
  strike_speeds speeds;
  struct row {
    uint8_t facing;
    uint32_t shell;  // what the creator leaves at +940
    uint8_t live_after;
  } rows[] = {{1, 0x2000, 1}, {0, 0x2000, 1}, {1, 0, 0}};
  for (const row& r : rows) {
    CASE("0x2b strike", r.facing * 10 + (r.shell != 0));
    pointed values(2, 3, 2, 1);
    PLW* p = fighter(0x2b, r.facing, "0x2b strike");
    shell_answer = r.shell;
    p->wk.accel_x = 0;
    start(p, 0, mode_special);
    use_chain(pl2b_sp10, pl2b_sp11);
    frame(p, chain);
    const int32_t want[5] = {0x18000, 0x28000, 0, 0, 0};
    for (int32_t i = 0; i < 5; i++) {
      CASE("0x2b strike frame", i);
      int32_t x = p->wk.x;
      frame(p, chain);
      EXPECT_EQ(p->wk.x - x, forward(p, want[i]));
      EXPECT_EQ(p->wk.frame_b2, 0);
    }
    EXPECT_EQ(calls_of("pshl2b_set(0)"), 1);
    EXPECT_EQ(p->live_shells, r.live_after);
    EXPECT_TRUE(play_back(p));
    EXPECT_EQ(calls_of("pl_to_normal"), 1);
  }
  // A frame value the table does not hold (it is read signed) moves nothing.
  struct fault {
    uint8_t value;
    const char* hole;
  } faults[] = {{0xF0, "pl2b_sp11_tbl__472[-16]"}, {8, "pl2b_sp11_tbl__472[8]"}};
  for (const fault& f : faults) {
    CASE(f.hole, f.value);
    PLW* p = fighter(0x2b, 1, "0x2b strike, bad value");
    p->wk.speed_x = 0x50000;
    start(p, 0, mode_special);
    frame(p, pl2b_sp10);
    p->wk.frame_b2 = f.value;
    int32_t x = p->wk.x;
    EXPECT_STREQ(frame(p, pl2b_sp11), f.hole);
    EXPECT_EQ(p->wk.speed_x, 0);
    EXPECT_EQ(p->wk.x, x);
  }
  CASE(nullptr, 0);
}

// ---- Jump attacks ----

PLW* in_the_air(uint8_t c, uint8_t facing, const char* label, uint8_t kick) {
  PLW* p = fighter(c, facing, label);
  start(p, 0, mode_normal);
  p->attack_stance = 2;
  p->attack_kind = kick;
  p->airborne = 1;
  p->wk.y_int = 40;
  return p;
}

void dive_kick() {
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("0x2c dive kick", facing);
    PLW* p = in_the_air(0x2c, facing, "0x2c dive kick", 1);
    mv_speeds(p, forward(p, 0x10000), -0x40000, 0, 0);
    mv_anim(p, 3, 1);
    p->stored_presses = 0x40;
    p->fall_attack2 = 1;
    // Frames with a frame value hold still.
    for (int32_t n = 0; n < 3; n++) frame(p, pl2c_jatck00);
    EXPECT_EQ(p->wk.y_int, 40);
    int32_t frames = 0, x = p->wk.x;
    while (mv_step(p) == 0 && frames < 40) {
      x = p->wk.x;
      frame(p, pl2c_jatck00);
      frames++;
    }
    EXPECT_EQ(frames, 11);  // 40 pixels at 4 a frame, and below the floor
    EXPECT_EQ(mv_step(p), 1);
    EXPECT_EQ(p->wk.x - x, forward(p, 0x10000 + 0x100000));  // its last move and 16 on
    EXPECT_EQ(p->wk.y_int, 0);
    EXPECT_EQ(p->airborne, 0);
    EXPECT_EQ(p->fall_attack2, 0);
    EXPECT_EQ(p->wk.speed_x, 0x100000);
    EXPECT_TRUE(frame_called("pl_atck_nml(32)") && frame_called("pl_land_sd") && frame_called("ef_gr_set(0,0)"));
    EXPECT_EQ(p->anim_group, 3);
    EXPECT_EQ(p->anim_no, 32u);
    EXPECT_EQ(p->wk.rtn[1], mode_normal);  // the landing attack's second step is the table's
  }
  CASE(nullptr, 0);
}

// The light jump punch turns into the rising punch only with all of: light, an open hit window,
// heavy punch among the buttons (stored ones first), a frame value and the lever nibble 4.
void punch_follow_up() {
  struct row {
    const char* label;
    uint8_t strength, result;
    uint16_t stored, pressed, lever;
    uint8_t value;
    bool follows;
  } rows[] = {
      {"pressed", 0, 1, 0, 0x400, 0x4, 3, true},
      {"stored", 0, 1, 0x400, 0, 0x4, 3, true},
      {"nibble 4 under other bits", 0, 0xFF, 0, 0x410, 0x7F4, 3, true},
      {"stored medium over pressed heavy", 0, 1, 0x200, 0x400, 0x4, 3, false},
      {"lever down-forward", 0, 1, 0, 0x400, 0x6, 3, false},
      {"lever nibble 0xC", 0, 1, 0, 0x400, 0xC, 3, false},
      {"no lever", 0, 1, 0, 0x400, 0x0, 3, false},
      {"no frame value", 0, 1, 0, 0x400, 0x4, 0, false},
      {"no hit", 0, 0, 0, 0x400, 0x4, 3, false},
      {"medium", 1, 1, 0, 0x400, 0x4, 3, false},
  };
  for (const row& r : rows) {
    CASE(r.label, r.follows);
    PLW* p = in_the_air(0x2c, 1, r.label, 0);
    mv_speeds(p, 0, -0x10000, 0, 0);
    mv_anim(p, 3, 1);
    p->wk.frame_b2 = r.value;
    p->strength = r.strength;
    p->attack_result = r.result;
    p->stored_presses = r.stored;
    p->lever_face[lever_pressed] = r.pressed;
    p->lever_face[lever_current] = r.lever;
    frame(p, pl2c_jatck00);
    EXPECT_EQ(calls_of("pl_atck_nml(36)"), r.follows ? 1 : 0);
    if (r.follows) {
      EXPECT_EQ(p->strength, 2);
      EXPECT_EQ(p->attack_result, 0);
      EXPECT_EQ(p->wk.y_int, 40);  // nothing more that frame
    } else {
      EXPECT_EQ(p->strength, r.strength);
      EXPECT_EQ(p->wk.y_int, 39);
    }
  }
  // Without the follow-up it falls and lands.
  CASE("0x2c jump punch landing", 0);
  PLW* p = in_the_air(0x2c, 0, "0x2c jump punch landing", 0);
  mv_speeds(p, 0, -0x40000, 0, 0);
  int32_t frames = 0;
  while (p->wk.rtn[1] == mode_normal && frames < 40) {
    frame(p, pl2c_jatck00);
    frames++;
  }
  EXPECT_TRUE(p->wk.rtn[0] == 0 && p->wk.rtn[1] == 3 && p->wk.rtn[2] == 2);  // the jump's landing
  EXPECT_EQ(p->wk.y_int, 0);
  EXPECT_TRUE(frame_called("pl_land_sd") && frame_called("ef_gr_set(0,0)"));
  EXPECT_EQ(p->anim_no, 17u);
  CASE(nullptr, 0);
}

void dive() {
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("0x2d dive", facing);
    PLW* p = in_the_air(0x2d, facing, "0x2d dive", 1);
    mv_speeds(p, 0x70000, 0x30000, 0x1000, -0x6000);
    frame(p, pl2d_jatck00);
    EXPECT_EQ(mv_step(p), 1);
    EXPECT_EQ(p->wk.speed_x, forward(p, 0x40000));
    EXPECT_EQ(p->wk.speed_y, -0x4C000);
    EXPECT_TRUE(p->wk.accel_x == 0 && p->wk.accel_y == 0);
    int32_t frames = 0;
    while (p->wk.rtn[1] == mode_normal && frames < 40) {
      frame(p, pl2d_jatck01);
      frames++;
    }
    EXPECT_TRUE(frames < 40);
    EXPECT_EQ(p->wk.y_int, 0);
    EXPECT_EQ(calls_of("pl_land_sd"), 1);
  }
  CASE(nullptr, 0);
}

// ---- 0x2d's intro ----

void intro() {
  struct row {
    const char* label;
    uint8_t side, cpu;
    int8_t skipped_side;
    int32_t anim;  // -1: no intro
  } rows[] = {
      {"side 0", 0, 0, -1, 80}, {"side 1", 1, 0, 0, 81},    {"CPU side 0", 0, 1, 1, 82},
      {"CPU side 1", 1, 1, -1, 83}, {"skipped side 0", 0, 0, 0, -1}, {"skipped CPU side 1", 1, 1, 1, -1},
  };
  for (const row& r : rows) {
    CASE(r.label, r.side);
    fighter(0x2d, 1, r.label);
    PLW* p = &player_work[r.side];
    p->cpu = r.cpu;
    p->wk.facing = 1;
    sys_work()->winner = r.skipped_side;
    start(p, 7, 1);
    EXPECT_TRUE(frame(p, pl2d_appear0) == nullptr);
    if (r.anim < 0) {
      EXPECT_EQ(calls_of("pl_to_normal"), 1);
      EXPECT_EQ(p->wk.rtn[0], 0);
      continue;
    }
    EXPECT_EQ(mv_step(p), 1);
    EXPECT_EQ(p->anim_group, 0);
    EXPECT_EQ(p->anim_no, static_cast<uint32_t>(r.anim));
    EXPECT_EQ(calls_of("pls2d_set(3)"), r.cpu ? 1 : 0);
    EXPECT_EQ(p->wk.facing, r.side == 0 ? 0 : 1);
  }
  // The second step holds while SYSTEM_WORK +322 is set, turns to the opponent on the marked
  // frame and at the end, and hands play back.
  CASE("0x2d intro end", 0);
  PLW* p = fighter(0x2d, 1, "0x2d intro end");
  start(p, 7, 1);
  frame(p, pl2d_appear0);
  EXPECT_EQ(p->wk.facing, 0);
  p->intro_state = 1;
  p->opponent_side = 1;
  sys_work()->intro_hold = 1;
  uint32_t held_frame = p->wk.frame;
  uint8_t held_timer = p->wk.frame_timer;
  for (int32_t n = 0; n < 5; n++) frame(p, pl2d_appear1);
  EXPECT_TRUE(p->wk.frame == held_frame && p->wk.frame_timer == held_timer && p->wk.facing == 0);
  sys_work()->intro_hold = 0;
  frame(p, pl2d_appear1);
  frame(p, pl2d_appear1);  // onto the marked frame
  EXPECT_EQ(p->wk.facing, 1);
  EXPECT_EQ(p->wk.frame_b3, 0);
  p->opponent_side = 0;
  int32_t frames = 0;
  while (p->wk.rtn[0] == 7 && frames < 20) {
    frame(p, pl2d_appear1);
    frames++;
  }
  EXPECT_TRUE(p->wk.phase == 1 && p->wk.rtn[0] == 0 && p->wk.rtn[1] == 0 && p->wk.rtn[2] == 0);
  EXPECT_EQ(p->wk.facing, 0);
  EXPECT_EQ(p->intro_state, 0);
  EXPECT_TRUE(p->anim_group == 0 && p->anim_no == 0);
  CASE(nullptr, 0);
}

// ---- 0x2d's named routines ----

void named_2d() {
  struct row {
    const char* label;
    int32_t (*fn)(PLW*);
    uint8_t routine, mode, step;  // after
    int16_t group;
    uint32_t anim;
    const char* call;
  } rows[] = {
      {"pl2d_sp03_e", pl2d_sp03_e, 0, mode_special, 4, 2, 17, "ef_gr_set(0,0)"},
      {"pl2d_sp0b3_ok", pl2d_sp0b3_ok, 0, mode_special, 4, 2, 42, "pl_catch_sd"},
      {"pl2d_sp0b3_ng", pl2d_sp0b3_ng, 0, mode_special, 7, 0, 0, "pl_land_sd"},
      {"pl2d_sp09_land_set", pl2d_sp09_land_set, 0, 0, 2, 0, 1, "pl_to_sit"},
      {"pl2d_sp4_land_set", pl2d_sp4_land_set, 0, 0, 2, 0, 1, "pl_to_sit"},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    PLW* p = fighter(0x2d, 1, r.label);
    pl_routine_set(p, 0, mode_special, 3);
    p->airborne = 1;
    p->attacking = 1;
    p->wk.y_int = 12;
    frame(p, r.fn);
    EXPECT_TRUE(p->wk.rtn[0] == r.routine && p->wk.rtn[1] == r.mode && mv_step(p) == r.step);
    EXPECT_TRUE(p->anim_group == r.group && p->anim_no == r.anim);
    EXPECT_TRUE(frame_called(r.call));
    if (r.fn == pl2d_sp0b3_ok) {
      EXPECT_EQ(p->wk.timer1, 30);
      EXPECT_TRUE(frame_called("ok_catch"));
      continue;
    }
    if (r.fn == pl2d_sp0b3_ng) {
      EXPECT_EQ(p->step_timer, 8);
      continue;
    }
    // The landings: on the floor with the dust, the attack over.
    EXPECT_EQ(p->wk.y_int, 0);
    EXPECT_EQ(p->airborne, 0);
    EXPECT_EQ(p->attacking, 0);
    EXPECT_TRUE(frame_called("ef_gr_set(0,0)"));
  }
  CASE(nullptr, 0);
}

}  // namespace

SCENARIO(character_moves_292d) {
  if (port_test::scenario_usage("usage: character_moves_292d FIXTURES TRACE\n")) return;
  EXPECT_TRUE(port_test::scenario_argc >= 2);
  if (port_test::scenario_argc < 2) return;
  if (player_test::load_character(port_test::scenario_argv[0], "moves292d.bin", image, sizeof image) == 0) return;
  trace = fopen(port_test::scenario_argv[1], "w");
  EXPECT_TRUE(trace != nullptr);
  normals();
  taunts();
  starts();
  chains();
  strike();
  dive_kick();
  punch_follow_up();
  dive();
  intro();
  named_2d();
  unbind_all();
  if (trace) fclose(trace);
  trace = nullptr;
  port_test::scenario_finish("character moves 0x29-0x2d");
}
