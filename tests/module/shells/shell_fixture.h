// Shells on the generator's character data (description shells.json in
// tests/module/player/characters, written by tools/make_synth_character.py): two player records
// linked as opponents on that image, the camera at 0 with the round's span, the sound requests
// (player_fixture's hook) and the effects' creators recorded, the frame sound event bound to a
// model of the effects' own rules, the damage dispatch recorded, and a fight frame in the fight
// update's order (players, check, Hitck_move, Hitck_trans). A test shell object run by the shared
// template routines stands in for an object whose own issue has not landed.
//
// Shell animations of the image (cells name the animation and frame):
//   0  flight: two 2-frame frames with box set 1 and attack record 1, looping
//   1  a 1-frame frame, a 3-frame frame (box set 2), then a hold
//   2  a 0-frame frame, then a hold;   3  a hold;   5  one 3-frame frame followed by a loop record
//   4  a 1-frame frame, a 1-frame frame followed by a loop record into a hold without bit 7 whose
//      event is 0x1005
//   6  flight without an attack (attack index 0);   7-63  a 1-frame frame (cell 10n), a hold (10n+1)
//   64 six 2-frame frames with box set 1 and attack record 1, markers 0, 1, 1, 2, 3, 4, then a hold
//      marked 4 (cells 640-646)
// Hit data: kind 0 has records for hits left 0-3 from four tables (boxes 12, 13, 14, 15 half
// sizes); kinds 1-15 twelve records of table 0. Box set 1 names box 1, box set 2 box 2.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/screen_scroll.h"
#include "game/player/hit_aftermath.h"
#include "game/player/hit_check.h"
#include "game/shells/shell_frame.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"
#include "tests/module/player/player_fixture.h"

namespace shell_test {

using player_test::requests_of;

constexpr uint32_t image_cap = 16384;
alignas(16) inline uint8_t image[image_cap];
alignas(16) inline uint8_t pristine[image_cap];
inline uint32_t image_size;

inline PLW* p1() { return &player_work[0]; }
inline PLW* p2() { return &player_work[1]; }

// ---- Recorders and models ----

inline int32_t sound_events, last_sound_group, last_sound_id;

// A frame's sound event: 0x1000-0x1fff sound (low byte) of bank 17, 0x3000-0x3fff of bank 51 +
// 17 x the work's +140; only while the sound option is on.
inline void model_wk_chr_tbl_sd(WORK* w, int32_t event) {
  if (CS_Option_Work[12] == 0) return;
  switch (event & 0xF000) {
    case 0x1000:
      last_sound_group = 17;
      break;
    case 0x3000:
      last_sound_group = 51 + 17 * w->side;
      break;
    default:
      return;
  }
  last_sound_id = event & 0xFF;
  sound_events++;
}

inline int32_t companion_effects;
inline void rec_efct0e_set(HITCK_WORK*) { companion_effects++; }

inline int32_t damage_calls;
inline void rec_dm_data_set(PLW*, PLW*) { damage_calls++; }
inline void rec_gp_at_checker(PLW*, PLW*, uint8_t*) {}

// ---- The test shell: the template routines in a phase table of its own ----

inline int32_t test_speeds[4] = {0x30000, 0x40000, 0x50000, 0};
inline void test_int(HITCK_WORK* s) {
  int32_t speed = s->strength < 4 ? test_speeds[s->strength] : 0;
  shell_int(s, {shell_kind_u8(s), 0, speed, 40, 50, 180, 1, 0});
}
inline void test_die(HITCK_WORK* s) { shell_call(pshl00_00_die_tbl__129, s->wk.rtn[0], "test die", s); }
inline uint32_t test_phases[4];
inline void test_move(HITCK_WORK* s) { shell_phase_entry(s, test_phases, "test shell phases"); }

// ---- Set-up ----

inline bool load(const char* dir) {
  image_size = player_test::load_character(dir, "shells.bin", image, image_cap);
  memcpy(pristine, image, image_cap);
  return image_size != 0;
}

inline void camera(int16_t x) {
  SCROLL_WORK* c = reinterpret_cast<SCROLL_WORK*>(scroll_work);
  c->x.whole = x;
  c->left_limit = -192;
  c->right_limit = 192;
}

// Both players of character c on a fresh image, at x -100 / 100 facing each other, in routine 0
// mode 0, unit scales; the pool emptied, the recorders bound, the sound option on.
inline void fresh(uint8_t c) {
  memcpy(image, pristine, image_cap);
  player_test::fresh_players(port_addr(image), c);
  pl_type_set(p1());
  pl_type_set(p2());
  for (int s = 0; s < 2; s++) {
    PLW& p = player_work[s];
    p.wk.live = 1;
    p.wk.list = work_list_player;
    p.wk.phase = 1;
    p.wk.x_int = static_cast<int16_t>(s == 0 ? -100 : 100);
    p.wk.y_int = 0;
    p.wk.facing = static_cast<uint8_t>(s == 0 ? 1 : 0);
    p.wk.player_no = static_cast<uint8_t>(s);
    p.wk.side = static_cast<uint8_t>(s);
    p.wk.scale_x = p.wk.scale_y = p.wk.scale_z = 1.0f;
    p.live_shells = 0;
    p.registered_work = 0;
    pl_char_set(&p, 0, 0);
  }
  Hitck_init();
  Work_init();
  camera(0);
  player_test::watch_sounds(true);
  port_test::bind(shell_calls::wk_chr_tbl_sd, model_wk_chr_tbl_sd);
  port_test::bind(shell_calls::efct0e_set, rec_efct0e_set);
  port_test::bind(aftermath::calls.dm_data_set, rec_dm_data_set);
  port_test::bind(aftermath::calls.gp_at_checker, rec_gp_at_checker);
  sound_events = last_sound_group = last_sound_id = 0;
  companion_effects = damage_calls = 0;
  test_phases[0] = port_slot_of(test_int);
  test_phases[1] = port_slot_of(shell_mov);
  test_phases[2] = port_slot_of(test_die);
  test_phases[3] = port_slot_of(shell_ers);
}

inline void finish() {
  player_test::unwatch_sounds();
  port_test::unbind(shell_calls::wk_chr_tbl_sd);
  port_test::unbind(shell_calls::efct0e_set);
  port_test::unbind(aftermath::calls.dm_data_set);
  port_test::unbind(aftermath::calls.gp_at_checker);
  Hitck_init();
}

// A shell of `owner` with the common creator fields and entry `entry`.
inline HITCK_WORK* shell_of(PLW* owner, uint32_t entry, uint8_t kind = 0) {
  return shell_create(owner, {entry, kind, false});
}
inline HITCK_WORK* test_shell(PLW* owner, uint8_t kind = 0) {
  return shell_of(owner, port_slot_of(test_move), kind);
}

// A shell standing in flight at (x, y): shown, in the checks, hit record of `hits` left of its
// kind, animation `anim`.
inline HITCK_WORK* flying(PLW* owner, int16_t x, int16_t y, int16_t hits = 0, uint32_t anim = 0, uint8_t kind = 0) {
  HITCK_WORK* s = test_shell(owner, kind);
  s->wk.char_data = owner->wk.char_data;
  s->wk.phase = 1;
  s->wk.shown = 1;
  s->wk.x_int = x;
  s->wk.y_int = y;
  s->wk.facing = owner->wk.facing;
  s->hit_count = hits;
  pshl_tbl_set(s, kind);
  shell_anim(s, anim);
  return s;
}

// The animation a shell stands on, by its cells' numbering (10 x animation + frame).
inline int32_t anim_of(const HITCK_WORK* s) { return s->wk.ss_char / 10; }

// One shell update as Hitck_move makes it.
inline void step(HITCK_WORK* s) { port_slot_call<void(HITCK_WORK*)>(s->wk.move, "shell entry", s); }

// The shell made by a creator with strength `strength`, and its set-up run.
inline HITCK_WORK* made(HITCK_WORK* (*creator)(PLW*, int32_t), PLW* o, int32_t kind, uint8_t strength) {
  o->strength = strength;
  HITCK_WORK* s = creator(o, kind);
  step(s);
  return s;
}

// A hit on the shell as the checks make it.
inline void hit(HITCK_WORK* s) {
  s->wk.live++;
  shell_to_reaction(s);
  if (--s->hit_count < 0) shell_to_die(s);
}

// One fight frame in the fight update's order after the players' steps.
inline void frame() {
  check();
  Hitck_move(work_list_hitck);
  WorkStackClear();
  Hitck_trans(work_list_hitck);
}

// The chain walked: its records, or -1 when the walk does not end within the pool.
inline int32_t chain_walk() {
  int32_t n = 0;
  for (uint32_t a = Hitck_chain_top; a != 0; a = port_at<WORK>(a)->next) {
    if (++n > static_cast<int32_t>(hitck_pool_size)) return -1;
  }
  return n;
}

// ---- Mutation runs ----

// One fight frame of a mutation run after its random writes, then the books: used and free
// hit-check records always the pool, the chain as long as its count, and the owners' live-shell
// counts (`counts` the last frame's) moving by less than a wrap; every 500th frame the round's
// reset of the pool and the counts. 0 when all hold, else the first that failed (1-3).
inline int32_t mutation_frame(int32_t f, uint8_t (&counts)[2]) {
  frame();
  int32_t bad = 0;
  if (Hitck_chain_ctr + Hitck_free_ctr != static_cast<int16_t>(hitck_pool_size)) bad = 1;
  if (bad == 0 && chain_walk() != Hitck_chain_ctr) bad = 2;
  for (int k = 0; k < 2; k++) {
    int32_t d = player_work[k].live_shells - counts[k];
    if (bad == 0 && (d > 64 || d < -64)) bad = 3;
    counts[k] = player_work[k].live_shells;
  }
  if (f % 500 == 499) {
    Hitck_init();
    Work_init();
    for (PLW& p : player_work) p.live_shells = p.registered_work = 0;
    counts[0] = counts[1] = 0;
  }
  return bad;
}

// A run's random numbers (a linear congruential sequence from its seed) and the records they
// pick.
struct random_run {
  uint32_t seed;
  uint32_t next() {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  }
  uint8_t byte() { return static_cast<uint8_t>(next()); }
  PLW* player() { return &player_work[next() & 1]; }
  // A record of the hit-check chain, or nullptr when it is empty.
  HITCK_WORK* live_shell() {
    int32_t n = Hitck_chain_ctr;
    if (n <= 0) return nullptr;
    uint32_t a = Hitck_chain_top;
    for (int32_t k = static_cast<int32_t>(next() % static_cast<uint32_t>(n)); k > 0 && a != 0; k--) {
      a = port_at<WORK>(a)->next;
    }
    return a != 0 ? port_at<HITCK_WORK>(a) : nullptr;
  }
};

}  // namespace shell_test
