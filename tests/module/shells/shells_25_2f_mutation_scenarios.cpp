// The starters and vanish steps of the shells of fighters 0x25-0x2f under bad input, for N fight
// frames in the fight update's order. The fighters' shell entries are a model of their bodies: the
// owner test, a straight flight of the template routines, and a die phase that runs the kind's
// two-step vanish table by +5 (0x29's: the erase phase, its vanish effect, the detach).
// Two runs: a random one (starter kinds 0-255 and sub-kinds, random +337, +339, +34 and +5 on
// vanishing shells, owners replaced mid-flight, the pool filled to 31 and 32 records) with no
// trap, used and free records always 32 and works 300, and no live-shell count wrapped; and a
// clean one whose shells start only as the moves start them (the steps of 0x2b and 0x2d count
// their shell after the call), in which every owner's count equals its shells not yet counted
// off. 0x27 stays out of the clean run: neither its pet nor its kind 1 is counted at the start,
// yet their vanish counts them off, which the count's floor at 0 absorbs.
// "shells_25_2f_mutation <dir> [frames]" prints "shells 25-2f mutation ok".
#include <stdlib.h>
#include <string.h>

#include "port/runtime/guest_image.h"
#include "tests/module/shells/shell_fixture.h"

using namespace shell_test;

namespace {

random_run run{0x252Fu};
uint32_t next() { return run.next(); }
uint8_t byte() { return run.byte(); }

// ---- The model of the fighters' shell bodies ----

const uint32_t* die_table(uint8_t c, uint8_t kind) {
  switch (c) {
    case 0x25:
      return kind == 2 ? pshl25_02_die_tbl__253
             : kind == 3 || kind == 4 ? pshl25_03_die_tbl__353
             : kind == 5 ? pshl25_05_die_tbl__474
             : kind == 6 ? pshl25_06_die_tbl__529
                         : pshl25_01_die_tbl__206;
    case 0x26:
      return kind == 1 ? pshl26_01_die_tbl__152
             : kind == 2 || kind == 3 ? pshl26_02_die_tbl__261
             : kind == 4 ? pshl26_04_die_tbl__385
                         : pshl26_00_die_tbl__87;
    case 0x27: return kind == 0 ? pshl27_00_die_tbl__742 : pshl28_00_die_tbl__145;
    case 0x28: return kind == 3 ? pshl28_03_die_tbl__216 : pshl28_00_die_tbl__145;
    case 0x2B: return pshl2b_00_die_tbl__85;
    case 0x2C: return kind == 1 ? pshl2c_00_die_tbl__207 : pshl2c_00_die_tbl__138;
    case 0x2D: return pshl2d_00_die_tbl__146;
    default: return pshl28_00_die_tbl__145;
  }
}

void model_int(HITCK_WORK* s) {
  int16_t life = static_cast<int16_t>(8 + (s->wk.kind[0] * 7 + s->wk.kind[1]) % 40);
  shell_int(s, {0, 0, 0x20000, 40, 50, life, 1, 0});
}

void model_die(HITCK_WORK* s) {
  if (s->wk.char_id == 0x29) {
    s->wk.phase = work_phase_erase;
    if (s->hit_result != 0 || s->wk.shown == 0) ef_delshl29_set(s);
    shell_detach(s);
    return;
  }
  port_table_call<void(HITCK_WORK*)>(die_table(s->wk.char_id, s->wk.kind[0]), 2, s->wk.rtn[0], "model die", s);
}

uint32_t model_phases[4];
void model_move(HITCK_WORK* s) { shell_phase_entry(s, model_phases, "model phases"); }

shell_entries::entry* const fixed_entries[] = {
    &shell_entries::pshl26_move, &shell_entries::pshl27_move, &shell_entries::pshl28_move,
    &shell_entries::pshl29_move, &shell_entries::pshl2b_move, &shell_entries::pshl2c_move,
    &shell_entries::pshl2f_move};
uint32_t saved25[8], saved2d[11];

void bind_models() {
  model_phases[0] = port_slot_of(model_int);
  model_phases[1] = port_slot_of(shell_mov);
  model_phases[2] = port_slot_of(model_die);
  model_phases[3] = port_slot_of(shell_ers);
  for (shell_entries::entry* e : fixed_entries) port_test::bind(*e, model_move);
  memcpy(saved25, pshl25_set_tbl__38, sizeof saved25);
  memcpy(saved2d, pshl2d_set_tbl__38, sizeof saved2d);
  for (uint32_t& c : pshl25_set_tbl__38) c = port_slot_of(model_move);
  for (uint32_t& c : pshl2d_set_tbl__38) c = port_slot_of(model_move);
}

void unbind_models() {
  for (shell_entries::entry* e : fixed_entries) port_test::unbind(*e);
  memcpy(pshl25_set_tbl__38, saved25, sizeof saved25);
  memcpy(pshl2d_set_tbl__38, saved2d, sizeof saved2d);
}

// ---- Starting ----

const uint8_t fighters[] = {0x25, 0x26, 0x27, 0x28, 0x29, 0x2B, 0x2C, 0x2D, 0x2F};
const uint8_t clean_fighters[] = {0x25, 0x26, 0x28, 0x29, 0x2B, 0x2C, 0x2D, 0x2F};
const uint8_t kinds_of[] = {8, 5, 2, 4, 4, 1, 3, 11, 3};  // by fighters[]

// A start as the fighter's move makes it; `wild` takes any kind and sub-kind.
void start_shell(PLW* p, bool wild) {
  uint8_t c = p->wk.char_id;
  uint32_t n = 0;
  while (n + 1 < sizeof fighters && fighters[n] != c) n++;
  int32_t kind = wild && next() % 2 == 0 ? byte() : static_cast<int32_t>(next() % kinds_of[n]);
  int32_t sub = wild ? byte() : static_cast<int32_t>(next() % 3);
  switch (c) {
    case 0x25: pshl25_set(p, kind, sub); break;
    case 0x26: pshl26_set(p, kind); break;
    case 0x27: pshl27_set(p, kind); break;
    case 0x28: pshl28_set(p, kind, sub); break;
    case 0x29: pshl29_set(p, kind, 0); break;
    case 0x2B: {
      uint32_t before = p->registered_work;
      pshl2b_set(p, kind);
      if (p->registered_work != 0 && p->registered_work != before) shell_count_up(p);
      break;
    }
    case 0x2C: pshl2c_set(p, kind); break;
    case 0x2D:
      if (pshl2d_set(p, kind) != 0) shell_count_up(p);
      break;
    default: pshl2f_set(p, kind, sub); break;
  }
}

// A player of fighter c: its own record on the image, in the round's set-up state.
void become(PLW* p, uint8_t c) {
  p->wk.char_id = c;
  p->live_shells = 0;
  p->registered_work = 0;
}

// ---- The random run's mutations ----

void mutate_vanishing() {
  HITCK_WORK* s = run.live_shell();
  if (s == nullptr || s->wk.phase != work_phase_die) return;
  switch (next() % 4) {
    case 0: s->reflected = byte() & 1; break;
    case 1: s->hit_result = static_cast<int8_t>(next() % 3 == 0 ? byte() : next() % 2); break;
    case 2: s->wk.kind[2] = byte(); break;
    default: s->wk.rtn[0] = static_cast<uint8_t>(next() % 3 == 0 ? byte() : next() % 2); break;
  }
}

// Fills the pool to 31 or 32 records with the players' starts.
void fill_pool() {
  int16_t left = static_cast<int16_t>(next() % 2);
  for (int32_t n = 0; n < 64 && Hitck_free_ctr > left; n++) start_shell(run.player(), true);
}

// A count that wrapped below 0: small before the frame, near 255 after it.
uint8_t counts_before[2];
bool wrapped() {
  for (int s = 0; s < 2; s++) {
    if (counts_before[s] <= 64 && player_work[s].live_shells >= 192) return true;
  }
  return false;
}

int32_t pools_broken() {
  if (Hitck_chain_ctr + Hitck_free_ctr != static_cast<int16_t>(hitck_pool_size)) return 1;
  if (chain_walk() != Hitck_chain_ctr) return 2;
  int32_t works = 0;
  for (uint32_t l = 0; l < work_list_count; l++) works += Work_chain_ctr[l];
  if (works + Work_free_ctr != static_cast<int32_t>(work_pool_size)) return 3;
  return 0;
}

// The shells still counted for p: its own, not yet past their vanish's first step.
int32_t counted_for(const PLW* p) {
  int32_t n = 0;
  for (uint32_t a = Hitck_chain_top; a != 0; a = port_at<WORK>(a)->next) {
    const HITCK_WORK* s = port_at<HITCK_WORK>(a);
    bool counted = s->wk.phase < work_phase_die || (s->wk.phase == work_phase_die && s->wk.rtn[0] == 0);
    if (s->wk.owner == port_addr(p) && counted) n++;
  }
  return n;
}

void fresh_run(uint8_t c1, uint8_t c2) {
  fresh(c1);
  port_apply_fixups(port_fixup_list1);
  bind_models();
  become(p1(), c1);
  become(p2(), c2);
}

int32_t random_run_frames(int32_t frames) {
  fresh_run(0x25, 0x2D);
  int32_t bad = 0;
  for (int32_t f = 0; f < frames && bad == 0; f++) {
    for (int s = 0; s < 2; s++) counts_before[s] = player_work[s].live_shells;
    for (uint32_t n = next() % 3; n > 0; n--) start_shell(run.player(), true);
    if (next() % 40 == 0) fill_pool();
    for (uint32_t n = next() % 4; n > 0; n--) mutate_vanishing();
    // A new fighter for one side mid-flight; its shells go at their next step.
    if (next() % 60 == 0) become(run.player(), fighters[next() % sizeof fighters]);
    frame();
    bad = pools_broken();
    if (bad == 0 && wrapped()) bad = 4;
    // Reflections and replaced owners leave counts behind; the run clears them now and then.
    if (f % 100 == 99) {
      for (PLW& p : player_work) p.live_shells = 0;
    }
    if (f % 500 == 499) {
      Hitck_init();
      Work_init();
    }
  }
  unbind_models();
  return bad;
}

int32_t clean_run_frames(int32_t frames) {
  int32_t bad = 0;
  for (int32_t round = 0; round * 500 < frames && bad == 0; round++) {
    fresh_run(clean_fighters[round % sizeof clean_fighters], clean_fighters[(round + 3) % sizeof clean_fighters]);
    for (int32_t f = 0; f < 500 && round * 500 + f < frames && bad == 0; f++) {
      if (next() % 6 == 0) start_shell(run.player(), false);
      frame();
      bad = pools_broken();
      for (const PLW& p : player_work) {
        if (bad == 0 && p.live_shells != counted_for(&p)) bad = 5;
      }
    }
    unbind_models();
  }
  return bad;
}

}  // namespace

SCENARIO(shells_25_2f_mutation) {
  if (port_test::scenario_usage("usage: shells_25_2f_mutation <dir> [frames]\n")) return;
  if (!load(port_test::scenario_argv[0])) return;
  int32_t frames = port_test::scenario_argc >= 2 ? atoi(port_test::scenario_argv[1]) : 2000;
  CASE("random starts, vanishing bytes, owners and a full pool", 0);
  EXPECT_EQ(random_run_frames(frames), 0);
  finish();
  CASE("starts as the moves make them: every count equals its shells", 1);
  EXPECT_EQ(clean_run_frames(frames), 0);
  finish();
  port_test::scenario_finish("shells 25-2f mutation");
}
