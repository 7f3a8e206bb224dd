// Character 0x1e's companion creature on its own: a work of list 0 beside two bare player
// records, its animation calls and shells pointed at recorders, the perch points and the other
// tables of game data the test's own values. Frames run the companion's move slot as list 0 does,
// after the players.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/chars/pl1e.h"
#include "game/objects/attached.h"
#include "port/runtime/ps2_float.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"
#include "tests/module/player/dispatch_fixture.h"

namespace {

namespace f = pl1e_field;

// ---- Recorders ----

int32_t anim_starts, anim_steps, last_anim;
uint8_t step_flags;  // what each animation step leaves in +179
int32_t shell_calls, last_shell_kind, last_shell_variant, pl_voices, wk_voices;
uint32_t shell_answer;

void rec_char_set(WORK* w, uint32_t, uint32_t n) {
  anim_starts++;
  last_anim = static_cast<int32_t>(n);
  w->frame_flags = 0;
}
int32_t rec_char_move(WORK* w) {
  anim_steps++;
  w->frame_flags = step_flags;
  return step_flags & 0x80;
}
uint32_t rec_shell(WORK*, int32_t kind, int32_t variant) {
  shell_calls++;
  last_shell_kind = kind;
  last_shell_variant = variant;
  return shell_answer;
}
void rec_pl_voice(PLW*, int32_t id) { pl_voices = pl_voices * 100 + id; }
void rec_wk_voice(WORK*, int32_t id) { wk_voices = wk_voices * 100 + id; }

// ---- The world ----

int16_t saved_points[16];
int8_t saved_sway[16];
uint8_t saved_draws[32], saved_hold[3];
int32_t saved_rates[4][12];
int32_t saved_sine[256];

// Perch points 0-8 as (dx, dy) pairs.
constexpr int16_t points[16] = {20, 70, -20, 30, 10, 96, -90, 150, 30, 0};

struct world {
  PLW* o;
  PLW* p;
  WORK* c;
};

world set_up(uint8_t routine, uint8_t mode) {
  PLW* o = dispatch_test::fresh(0x1e);
  PLW* p = pl_opponent(o);
  Work_init();
  Hitck_init();
  o->wk.phase = 1;
  o->wk.x = 100 << 16;
  o->wk.y = 0;
  o->floor_y = 0;
  o->wk.facing = 1;
  o->wk.scale_x = o->wk.scale_y = 1.0f;
  o->strength = 2;
  p->wk.x = 200 << 16;
  WORK* c = Pull_work(nullptr, 0, pull_top);
  c->live = 255;
  c->char_id = 0x1e;
  c->owner = port_addr(o);
  c->move = port_slot_of(pet1e_move);
  c->phase = 1;
  c->rtn[0] = routine;
  c->rtn[1] = mode;
  c->scale_x = c->scale_y = 1.0f;
  c->x = 90 << 16;  // on perch point 4 of the fighter facing +x
  c->y = 96 << 16;
  o->wk.target = port_addr(c);
  memcpy(tomari_pos_t, points, sizeof points);
  memset(foot_yure_t, 0, sizeof saved_sway);
  // The dives descend: 3.0 forward and 4.0 down (the pecking dive slowed by 0.25 a frame).
  for (int32_t k = 0; k < 3; k++) {
    const int32_t dive[2] = {-0x30000, -0x40000}, peck[4] = {-0x30000, 0, -0x40000, 0x4000};
    memcpy(&mv01_00_rate_t[2 * k], dive, sizeof dive);
    memcpy(&mv03_00_rate_t[4 * k], peck, sizeof peck);
  }
  // A sine of 32 directions by a triangle: 1.0 along direction 8, -1.0 along 24.
  for (int32_t j = 0; j < 32; j++) aaSin_tbl[8 * j] = (j <= 8 ? j : j <= 24 ? 16 - j : j - 32) * 0x2000;
  using port_test::bind;
  bind(obj_call::ef_char_set, rec_char_set);
  bind(obj_call::ef_char_move, rec_char_move);
  bind(pl1e_call::pshl1e_set, rec_shell);
  bind(move_call::VorqSnd_pl_vo_Req, rec_pl_voice);
  bind(pl1e_call::VorqSnd_wk_vo_Req, rec_wk_voice);
  anim_starts = anim_steps = shell_calls = pl_voices = wk_voices = 0;
  last_anim = last_shell_kind = last_shell_variant = -1;
  step_flags = 0;
  shell_answer = 0;
  return {o, p, c};
}

void save_tables() {
  memcpy(saved_points, tomari_pos_t, sizeof saved_points);
  memcpy(saved_sway, foot_yure_t, sizeof saved_sway);
  memcpy(saved_draws, foot_char_t, sizeof saved_draws);
  memcpy(saved_rates[0], mv01_00_rate_t, sizeof mv01_00_rate_t);
  memcpy(saved_rates[1], mv03_00_rate_t, sizeof mv03_00_rate_t);
  memcpy(saved_hold, mv03_time_t, sizeof saved_hold);
  memcpy(saved_sine, aaSin_tbl, sizeof saved_sine);
}

void restore() {
  memcpy(tomari_pos_t, saved_points, sizeof saved_points);
  memcpy(foot_yure_t, saved_sway, sizeof saved_sway);
  memcpy(foot_char_t, saved_draws, sizeof saved_draws);
  memcpy(mv01_00_rate_t, saved_rates[0], sizeof mv01_00_rate_t);
  memcpy(mv03_00_rate_t, saved_rates[1], sizeof mv03_00_rate_t);
  memcpy(mv03_time_t, saved_hold, sizeof saved_hold);
  memcpy(aaSin_tbl, saved_sine, sizeof saved_sine);
  using port_test::unbind;
  unbind(obj_call::ef_char_set);
  unbind(obj_call::ef_char_move);
  unbind(pl1e_call::pshl1e_set);
  unbind(move_call::VorqSnd_pl_vo_Req);
  unbind(pl1e_call::VorqSnd_wk_vo_Req);
}

// One frame of list 0; the hole it reached, or nullptr.
const char* frame(WORK* c) {
  return dispatch_test::hole_reached([&] { pet1e_move(c); });
}

// A shell of this companion in the hit-check pool, in phase `phase`.
HITCK_WORK* own_shell(WORK* c, uint8_t phase) {
  HITCK_WORK* s = Pull_hitck(nullptr, 0, pull_end);
  s->wk.live = 1;
  s->wk.char_id = c->char_id;
  s->wk.side = c->side;
  s->wk.target = port_addr(c);
  s->wk.phase = phase;
  return s;
}
uint8_t& shell_hit_stop(HITCK_WORK* s) { return s->hit_data333[334 - 333]; }

}  // namespace

// Each command the perched companion takes starts its routine in that frame with the fighter's
// strength, clearing the fighter's perched flag and command; command 10 waits for its object.
TEST(pet1e, commands_from_the_perch) {
  save_tables();
  struct row {
    const char* label;
    uint8_t command;
    uint32_t object;
    uint8_t signal;
    uint8_t routine;  // 0: not taken
  } rows[] = {
      {"dive", 1, 0, 0, 1},          {"peck", 2, 0, 0, 3},       {"ride", 3, 0, 0, 4},
      {"swoop", 4, 0, 0, 5},         {"fly away", 5, 0, 0, 6},   {"win perch", 6, 0, 0, 7},
      {"intro", 7, 0, 0, 9},         {"second dive", 9, 0, 0, 11},
      {"object ready", 10, 1, 2, 12}, {"object not signalled", 10, 1, 1, 0},
      {"no object", 10, 0, 2, 0},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.label, i++);
    world w = set_up(0, 1);
    WORK* t = Pull_work(nullptr, 0, pull_end);
    f::win_object::set(w.o, r.object != 0 ? port_addr(t) : 0);
    f::win_signal::set(w.o, r.signal);
    f::command::set(w.o, r.command);
    f::ready::set(w.o, 1);
    EXPECT_TRUE(frame(w.c) == nullptr);
    EXPECT_EQ(w.c->rtn[0], r.routine);
    EXPECT_EQ(f::command::get(w.o), r.routine == 0 ? r.command : 0);
    EXPECT_EQ(f::ready::get(w.o), r.routine == 0 ? 1 : 0);
    if (r.routine != 0) EXPECT_EQ(static_cast<uint8_t>(w.c->colour), 2);
    // The dive makes its shell and the fighter's voice in the same frame.
    EXPECT_EQ(shell_calls, r.routine == 1 || r.routine == 11 || r.routine == 3 ? 1 : 0);
    if (r.routine == 1) {
      EXPECT_EQ(last_shell_kind, 0);
      EXPECT_EQ(last_shell_variant, 0);
      EXPECT_EQ(pl_voices, 41);
    }
  }
  // The fighter lost: the lose perch, the command byte left as it was.
  CASE("lost", 0);
  world w = set_up(0, 1);
  w.o->wk.rtn[0] = 5;
  f::command::set(w.o, 8);
  f::ready::set(w.o, 1);
  frame(w.c);
  EXPECT_EQ(w.c->rtn[0], 8);
  EXPECT_EQ(f::command::get(w.o), 8);
  EXPECT_EQ(f::ready::get(w.o), 0);
  CASE(nullptr, 0);
  restore();
}

// The idle command comes on the 302nd frame in a row of standing in mode 0, not the 301st; a
// frame in another mode starts the count again.
TEST(pet1e, idle_at_the_feet_after_302_frames) {
  save_tables();
  world w = set_up(0, 1);
  for (int32_t n = 1; n <= 301; n++) frame(w.c);
  EXPECT_EQ(w.c->rtn[0], 0);
  frame(w.c);
  EXPECT_EQ(w.c->rtn[0], 10);
  EXPECT_EQ(f::idle_count::get(w.o), 0);
  EXPECT_EQ(f::command::get(w.o), 0);

  w = set_up(0, 1);
  for (int32_t n = 1; n <= 200; n++) frame(w.c);
  w.o->wk.rtn[1] = 5;
  frame(w.c);
  EXPECT_EQ(f::idle_count::get(w.o), 0);
  w.o->wk.rtn[1] = 0;
  for (int32_t n = 1; n <= 301; n++) frame(w.c);
  EXPECT_EQ(w.c->rtn[0], 0);
  frame(w.c);
  EXPECT_EQ(w.c->rtn[0], 10);
  // A crouching fighter does not count.
  w = set_up(0, 1);
  w.o->crouching = 1;
  for (int32_t n = 1; n <= 400; n++) frame(w.c);
  EXPECT_EQ(w.c->rtn[0], 0);
  restore();
}

// The start puts the companion 128 scaled pixels above the fighter, by the console's product
// truncated: 128 at 1.0, 192 at 1.5, 38 at 0.3 (38.4 in the console's single precision). Perch
// point 4 is put there too, so the perch that runs in the same frame does not fly.
TEST(pet1e, start_above_the_fighter_by_its_scale) {
  save_tables();
  struct row {
    float scale;
    int16_t above;
  } rows[] = {{1.0f, 128}, {1.5f, 192}, {0.3f, 38}};
  for (const row& r : rows) {
    CASE("scale", r.above);
    world w = set_up(0, 0);
    int16_t pts[16] = {0, 0, 0, 0, 0, 128};
    memcpy(tomari_pos_t, pts, sizeof pts);
    w.c->phase = 0;
    w.c->x = w.c->y = 0;
    w.o->wk.scale_x = w.o->wk.scale_y = r.scale;
    w.o->wk.y_int = 10;
    w.o->wk.shown = 1;
    EXPECT_TRUE(frame(w.c) == nullptr);
    EXPECT_EQ(w.c->phase, 1);
    EXPECT_EQ(last_anim, 3);
    EXPECT_EQ(f::companion_anim::get(w.o), 3);
    EXPECT_EQ(f::ready::get(w.o), 1);
    EXPECT_EQ(w.c->rtn[1], 1);
    EXPECT_EQ(w.c->shown, 1);
    EXPECT_EQ(w.c->x_int, 100);
    EXPECT_EQ(w.c->y_int, 10 + r.above);
  }
  CASE(nullptr, 0);
  restore();
}

// A perch point with dx 0 lies where it is for both facings, one with dx 10 mirrors; the
// distance classes to the win pose's object.
TEST(pet1e, points_and_distances) {
  save_tables();
  world w = set_up(0, 1);
  int16_t pts[16] = {0, 40, 10, 40};
  memcpy(tomari_pos_t, pts, sizeof pts);
  int32_t pt[3];
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("facing", facing);
    w.o->wk.facing = facing;
    pet1e_pos_set(w.c, w.o, pt, 0);
    EXPECT_EQ(pt[0] >> 16, 100);
    EXPECT_EQ(pt[1] >> 16, 40);
    pet1e_pos_set(w.c, w.o, pt, 2);
    EXPECT_EQ(pt[0] >> 16, facing ? 90 : 110);
  }
  WORK* t = Pull_work(nullptr, 0, pull_end);
  t->x_int = 50;
  t->y_int = 0;
  t->facing = 0;
  t->scale_x = t->scale_y = 1.0f;  // target (56, 52)
  f::win_object::set(w.o, port_addr(t));
  struct row {
    int16_t x, y;
    int32_t want;
  } rows[] = {{56, 52, 1}, {58, 50, 1}, {57, 55, 2}, {54, 67, 2}, {56, 68, 0}, {72, 52, 0}, {71, 52, 2}};
  for (const row& r : rows) {
    CASE("basho_ck3", r.x * 100 + r.y);
    w.c->x_int = r.x;
    w.c->y_int = r.y;
    EXPECT_EQ(basho_ck3(w.c, w.o), r.want);
  }
  CASE(nullptr, 0);
  restore();
}

// Its shell's hit-stop holds a dive still; a hit of the pecking dive's shell starts the pecking.
TEST(pet1e, dives_share_their_shell) {
  save_tables();
  world w = set_up(1, 1);
  HITCK_WORK* s = own_shell(w.c, 1);
  w.c->target = port_addr(s);
  w.c->speed_y = -0x40000;
  w.c->y_int = 80;
  shell_hit_stop(s) = 3;
  for (int32_t n = 0; n < 3; n++) {
    frame(w.c);
    shell_hit_stop(s)--;
  }
  EXPECT_EQ(anim_steps, 0);
  EXPECT_EQ(w.c->y_int, 80);
  frame(w.c);
  EXPECT_EQ(anim_steps, 1);
  EXPECT_EQ(w.c->y_int, 76);
  // Someone else's shell does not hold it.
  s->wk.target = 0;
  shell_hit_stop(s) = 3;
  frame(w.c);
  EXPECT_EQ(w.c->y_int, 72);

  w = set_up(3, 0);
  mv03_time_t[2] = 30;
  s = own_shell(w.c, 1);
  shell_answer = port_addr(s);
  w.c->colour = 2;
  w.c->y_int = 90;
  frame(w.c);
  EXPECT_EQ(w.c->rtn[1], 1);
  EXPECT_EQ(wk_voices, 4243);
  EXPECT_EQ(w.c->kind[1], 2);  // two re-attacks at strength 2
  s->hit_result = 1;
  frame(w.c);
  EXPECT_EQ(w.c->rtn[1], 2);
  EXPECT_EQ(w.c->timer1, 20);
  EXPECT_EQ(f::peck_count::get(w.o), 20);
  EXPECT_EQ(w.c->timer0, 30);
  EXPECT_EQ(w.c->kind[2], 28);  // facing +x: aimed back down at the opponent
  // A guarded dive goes back.
  w = set_up(3, 0);
  s = own_shell(w.c, 1);
  shell_answer = port_addr(s);
  w.c->y_int = 90;
  frame(w.c);
  s->hit_result = -1;
  frame(w.c);
  EXPECT_EQ(w.c->rtn[0], 2);
  restore();
}

// Without a shell (an empty pool) the dive flies its path, lands and flies back.
TEST(pet1e, dive_without_a_shell_lands_and_returns) {
  save_tables();
  world w = set_up(0, 1);
  f::command::set(w.o, 1);
  frame(w.c);
  EXPECT_EQ(w.c->rtn[0], 1);
  EXPECT_EQ(w.c->target, 0u);
  EXPECT_EQ(w.c->speed_x, 0x30000);  // facing 1: forward along +x
  int32_t n = 0;
  for (; n < 60 && w.c->rtn[0] == 1; n++) frame(w.c);
  EXPECT_EQ(w.c->rtn[0], 2);
  EXPECT_EQ(w.c->y_int, 0);
  EXPECT_EQ(w.c->target, 0u);
  // Back on point 4 it perches again.
  for (n = 0; n < 400 && w.c->rtn[0] == 2; n++) frame(w.c);
  EXPECT_EQ(w.c->rtn[0], 0);
  EXPECT_EQ(basho_ck(w.c, w.o, 4), 1);
  restore();
}

// A routine byte past the routines or a phase past the phases is one hole and the companion
// stands still that frame; the opponent's freeze stops everything but the copies of the
// fighter's display fields.
TEST(pet1e, bad_bytes_and_freezes) {
  save_tables();
  for (uint8_t r = 13; r < 16; r++) {
    CASE("routine", r);
    world w = set_up(r, 0);
    int32_t x = w.c->x;
    const char* hole = frame(w.c);
    EXPECT_TRUE(hole != nullptr && strcmp(hole, "several holes") != 0);
    EXPECT_EQ(w.c->x, x);
    EXPECT_EQ(anim_steps, 0);
  }
  CASE("phase", 4);
  world w = set_up(0, 1);
  w.c->phase = 4;
  EXPECT_TRUE(frame(w.c) != nullptr);
  EXPECT_EQ(anim_steps, 0);

  w = set_up(0, 1);
  w.p->super_freeze = 1;
  w.o->wk.disp_flags = 0x1234;
  w.o->wk.scale_x = 2.0f;
  f::command::set(w.o, 1);
  EXPECT_TRUE(frame(w.c) == nullptr);
  EXPECT_EQ(w.c->disp_flags, 0x1234u);
  EXPECT_EQ(w.c->scale_x, 2.0f);
  EXPECT_EQ(w.c->rtn[0], 0);
  EXPECT_EQ(anim_steps, 0);
  // The fighter's own freeze stops every routine but the flight away.
  w = set_up(0, 1);
  w.o->super_freeze = 1;
  frame(w.c);
  EXPECT_EQ(anim_steps, 0);
  w = set_up(6, 0);
  w.o->super_freeze = 1;
  frame(w.c);
  EXPECT_EQ(anim_steps, 1);
  // Another character in the owner's record releases the companion.
  w = set_up(0, 1);
  w.o->wk.char_id = 0x1f;
  frame(w.c);
  EXPECT_EQ(w.c->shown, 0);
  EXPECT_EQ(Work_chain_top[0], 0u);
  CASE(nullptr, 0);
  restore();
}

// The ride point's test adds dx(4) whatever the fighter's facing while the flight aims at the
// mirrored perch x: facing -x both agree, facing +x the companion keeps flying about the point
// until the fighter rides. Ridden, it follows the fighter 88 above it.
TEST(pet1e, ride_point_and_ride) {
  save_tables();
  struct row {
    uint8_t facing;
    int16_t x;
    bool moves;
  } rows[] = {{0, 110, false}, {1, 110, false}, {1, 90, true}, {0, 90, true}};
  for (const row& r : rows) {
    CASE("ride point", r.facing * 1000 + r.x);
    world w = set_up(4, 1);
    w.o->wk.facing = r.facing;
    w.c->x_int = r.x;
    int32_t x = w.c->x, y = w.c->y;
    frame(w.c);
    EXPECT_EQ(w.c->x != x || w.c->y != y, r.moves);
    EXPECT_EQ(w.c->rtn[1], 1);
  }
  world w = set_up(4, 1);
  f::riding::set(w.o, 1);
  frame(w.c);
  EXPECT_EQ(w.c->rtn[1], 2);
  EXPECT_EQ(last_anim, 7);
  w.o->wk.y_int = 40;
  w.o->opponent_side = 0;
  frame(w.c);
  EXPECT_EQ(w.c->x_int, 100);
  EXPECT_EQ(w.c->y_int, 40 + 88);
  EXPECT_EQ(w.c->facing, 0);
  // The dive ordered from the ride is taken there; the end of the ride sends it back.
  f::command::set(w.o, 1);
  frame(w.c);
  EXPECT_EQ(w.c->rtn[0], 1);
  EXPECT_EQ(shell_calls, 1);
  w = set_up(4, 2);
  frame(w.c);
  EXPECT_EQ(w.c->rtn[0], 2);
  // Out of play (hit), the ride breaks off.
  w = set_up(4, 1);
  w.o->wk.rtn[0] = 1;
  frame(w.c);
  EXPECT_EQ(w.c->rtn[0], 2);
  CASE(nullptr, 0);
  restore();
}

// The return speeds up once it is more than 80 away and stays fast for the rest of that return.
TEST(pet1e, return_to_the_perch) {
  save_tables();
  world w = set_up(2, 0);
  w.c->x_int = 100 + 85;
  frame(w.c);
  EXPECT_EQ(f::fast_return::get(w.o), 1);
  EXPECT_EQ(last_anim, 6);
  int32_t n = 0;
  for (; n < 100 && w.c->rtn[0] == 2; n++) {
    frame(w.c);
    EXPECT_EQ(f::fast_return::get(w.o), 1);
  }
  EXPECT_EQ(w.c->rtn[0], 0);
  EXPECT_TRUE(n < 40);  // about 3 pixels a frame over some 100
  // The second dive can be ordered on the way back.
  w = set_up(2, 1);
  f::command::set(w.o, 9);
  frame(w.c);
  EXPECT_EQ(w.c->rtn[0], 11);
  EXPECT_EQ(last_shell_kind, 4);
  restore();
}

// At the feet: a drawn idle value above 3 holds the last frame and draws again next frame; the
// fighter leaving mode 0 sends the companion back.
TEST(pet1e, idle_at_the_feet) {
  save_tables();
  world w = set_up(10, 3);
  step_flags = 0x80;
  memset(foot_char_t, 5, sizeof saved_draws);
  frame(w.c);
  EXPECT_EQ(anim_starts, 0);
  memset(foot_char_t, 1, sizeof saved_draws);
  frame(w.c);
  EXPECT_EQ(last_anim, 17);
  EXPECT_EQ(w.c->x_int, 100 - 0);  // the sway table's first pair is the test's zero
  w.o->wk.rtn[1] = 5;
  f::idle_count::set(w.o, 9);
  frame(w.c);
  EXPECT_EQ(w.c->rtn[0], 2);
  EXPECT_EQ(f::idle_count::get(w.o), 0);
  restore();
}
