// The effect objects of a hit and of the move code: which sparks, particles, flashes, dust and
// explosion parts are made, what they are filled with, and what happens when the pool or a move
// routine is missing.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/player/effect_objects.h"
#include "game/player/hit_boxes.h"
#include "game/player/play_steps.h"
#include "port/pads/game_pad.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"
#include "tests/module/player/player_fixture.h"

using namespace player_test;
using effect_call::move;

namespace {

// One recording move routine per effect family, so an object's slot tells which it got.
uint32_t moved;
// Every N makes a function with a body of its own, so the twelve bindings land on different
// routines and a swapped one shows up as a different slot.
template <int N>
void mv(WORK*) {
  moved += N;
}
// The session destructor unbinds exactly what is listed here. A routine added to bind_all_moves
// must be added to this list too, or its binding outlives the test.
effect_call::move_fn* const all_moves[] = {
    &move.set02_mv,     &move.set02_ef_move,      &move.ef_guard_move, &move.ef_blocking_move,
    &move.ef_just_dif_move, &move.ef_gcancel_move, &move.ef_gr_hit_move, &move.ef_smoke_dash_move,
    &move.ef_jmp_move,  &move.ef_smoke_at_move,   &move.set04_mv,      &move.set09_mv,
};
// setup runs this again for every case, so a slot that a test has cleared is filled again by the
// next setup.
void bind_all_moves() {
  port_test::bind(move.set02_mv, &mv<1>);
  port_test::bind(move.set02_ef_move, &mv<2>);
  port_test::bind(move.ef_guard_move, &mv<3>);
  port_test::bind(move.ef_blocking_move, &mv<4>);
  port_test::bind(move.ef_just_dif_move, &mv<5>);
  port_test::bind(move.ef_gcancel_move, &mv<6>);
  port_test::bind(move.ef_gr_hit_move, &mv<7>);
  port_test::bind(move.ef_smoke_dash_move, &mv<8>);
  port_test::bind(move.ef_jmp_move, &mv<9>);
  port_test::bind(move.ef_smoke_at_move, &mv<10>);
  port_test::bind(move.set04_mv, &mv<11>);
  port_test::bind(move.set09_mv, &mv<12>);
}
// Reads the slot at the time of the call, so an expectation built from it holds only after setup
// has bound the routines.
uint32_t slot_of(effect_call::move_fn& m) { return m.slot; }

// setup puts -1 here, a value apart from the 0 the super flash passes, so a call that never came
// can't pass for a call with kind 0.
int32_t zanzo_kind;
int32_t rec_zanzo(PLW*, int32_t kind) {
  zanzo_kind = kind;
  return 0;
}

// Both players fresh, the pools empty, every table filled with values that tell cells apart.
ATCK_BOX box;
// Must run before each case, because objects left from the last one would be counted by collect.
// Tests also call it without taking the result and go on using their older pointer, so the pair
// has to stay at the same address.
PLW* setup() {
  flow_test::fresh_pools();
  PLW* p = fresh_pair();
  p->wk.char_id = 0x0c;
  p->side_no = 1;
  p->wk.side = 1;
  p->wk.x_int = 200;
  p->wk.y_int = 40;
  p->mark_x = 150;
  p->mark_y = 90;
  // The player holds the address of this one box, not a copy, so a test may change kind or
  // hit_sound after setup and the effect code sees it.
  memset(&box, 0, sizeof box);
  box.hit_sound = -1;
  p->zero_920 = port_addr(&box);
  // Row r fills each field with its own function of r. Row 14 holds model 0x30E, stack 6, priority
  // -14 and scales 15 and 16, so a spark built from the wrong row fails on several fields at once.
  for (int32_t r = 0; r < 26; r++) {
    set02_set_tbl[r] = {static_cast<int16_t>(0x300 + r), static_cast<uint8_t>(r & 7), static_cast<int8_t>(-r),
                        1.0f + r, 2.0f + r};
  }
  // With all counts 0 a hit makes sparks alone. Tests that want particles write their own entries
  // after setup.
  memset(particle_num, 0, sizeof particle_num);
  for (int32_t d = 0; d < 3; d++) model_tbl__242[d] = static_cast<uint8_t>(60 + d);
  for (int32_t i = 0; i < 3; i++) scale_tbl__243[i] = 0.5f + i;
  for (int32_t k = 0; k < 6; k++) set03_mdl_tbl[k] = static_cast<uint8_t>(30 + k);
  // Row 2, for example, becomes -12, 0, 3, 2, 42, 9, 0x200, 5.0 and 6.0, the numbers the ground
  // dust test looks for.
  for (int32_t k = 0; k < 11; k++) {
    ef_gr_hit_tbl[k] = {static_cast<int8_t>(-10 - k), 0, static_cast<uint8_t>(k + 1), 2, static_cast<uint8_t>(40 + k),
                        static_cast<int8_t>(7 + k), static_cast<int16_t>(0x100 * k), 3.0f + k, 4.0f + k};
  }
  set09_mdl_tbl[0] = 91;
  set09_mdl_tbl[1] = 92;
  bind_all_moves();
  port_test::bind(play_call::ef_zanzo_set, &rec_zanzo);
  zanzo_kind = -1;
  // A cleared timer and pattern let a test tell "no rumble" from a rumble started by its own call.
  memset(Vib_work, 0, sizeof Vib_work);
  CS_Option_Work[7] = 3;  // rumble on both pads
  return p;
}

// Declared first in each test, so its destructor takes the bindings, the sound watch and the
// rumble option back however the body is left. Calling unwatch_sounds earlier in the test as well
// is expected.
struct session {
  ~session() {
    for (effect_call::move_fn* m : all_moves) port_test::unbind(*m);
    port_test::unbind(play_call::ef_zanzo_set);
    unwatch_sounds();
    CS_Option_Work[7] = 0;
  }
};

// The objects of list 3 in the order they were made (the list links new works at its top).
WORK* made[64];
// Turns the walk round: works A, B, C made in that order are walked as C, B, A and stored as
// made[0] = A to made[2] = C. Entries from n upward keep pointers of earlier calls, which is why
// tests assert the count before they read made.
int32_t collect() {
  uint32_t at[64];
  int32_t n = flow_test::list_walk(3, at, 64);
  for (int32_t i = 0; i < n; i++) made[i] = work_at(at[n - 1 - i]);
  return n;
}

// Reads trans_type and the byte after it as one little-endian number. The usual 260 is therefore 4
// in trans_type and 1 in the next byte.
uint16_t trans(const WORK* w) {
  uint16_t v;
  memcpy(&v, &w->trans_type, 2);
  return v;
}

// The fill every object of a PLW owner gets unless its setter says otherwise.
void expect_owned(const WORK* w, const PLW* p, effect_call::move_fn& m) {
  EXPECT_EQ(w->move, slot_of(m));
  EXPECT_EQ(w->owner, port_addr(p));
  EXPECT_EQ(w->char_id, p->wk.char_id);
  EXPECT_EQ(w->side, p->side_no);
}
// Holds only for setters that leave the common fill alone. The parry, just-defend, dust and smoke
// tests check their differing flags or drawing mode themselves.
void expect_defaults(const WORK* w) {
  EXPECT_EQ(w->model, port_data_addr_model_work + 32);
  EXPECT_EQ(w->disp_flags, 1088u);
  EXPECT_EQ(trans(w), 260);
}

// r is the row of set02_set_tbl the spark is built from, s the value expected in its kind[3].
struct spark_want {
  uint8_t r, s;
};

}  // namespace

TEST(hit_sparks, by_attack_kind_hit_sound_and_counter) {
  session guard;
  struct row {
    const char* name;
    int8_t sound;
    uint8_t kind, counter, opp_char, opp_variant;
    int32_t n;
    spark_want want[4];
  };
  // Without a blade sound the attack kind gives a pair of rows, 0 and 3, 1 and 4, or 2 and 5.
  // Kinds 1 and 2 add row 7 and a counter adds row 6. With a blade sound the rows come in threes
  // from 8, 11 or 14, led by 7 or, on a counter, by 6 in its place. The last two rows show that
  // opponent character 8 gets blade sparks in variant 1 but plain ones in variant 0.
  const row rows[] = {
      {"normal", 1, 0, 0, 0, 0, 2, {{0, 0}, {3, 1}}},
      {"super", 1, 2, 0, 0, 0, 3, {{2, 0}, {5, 1}, {7, 2}}},
      {"special counter", 1, 1, 1, 0, 0, 4, {{1, 0}, {4, 1}, {7, 2}, {6, 2}}},
      {"normal counter", -1, 0, 1, 0, 0, 3, {{0, 0}, {3, 1}, {6, 2}}},
      {"blade counter", 6, 2, 1, 0, 0, 4, {{6, 2}, {14, 3}, {15, 3}, {16, 3}}},
      {"blade special", 21, 1, 0, 0, 0, 4, {{7, 2}, {11, 3}, {12, 3}, {13, 3}}},
      {"blade no-knock-out special", 8, 3, 0, 0, 0, 4, {{7, 2}, {11, 3}, {12, 3}, {13, 3}}},
      {"blade super", 7, 2, 0, 0, 0, 4, {{7, 2}, {14, 3}, {15, 3}, {16, 3}}},
      {"blade normal", 8, 0, 0, 0, 0, 3, {{8, 3}, {9, 3}, {10, 3}}},
      {"character 8 in mode 0", 6, 0, 0, 8, 0, 2, {{0, 0}, {3, 1}}},
      {"character 8 in mode 1", 6, 0, 0, 8, 1, 3, {{8, 3}, {9, 3}, {10, 3}}},
  };
  for (const row& r : rows) {
    PLW* p = setup();
    CASE(r.name, r.kind);
    box.hit_sound = r.sound;
    box.kind = r.kind;
    p->counter_hit = r.counter;
    player_work[1].wk.char_id = r.opp_char;
    player_work[1].variant = r.opp_variant;
    ef_hit_set(p);
    ASSERT_EQ(collect(), r.n);  // no particle: every count is 0
    for (int32_t i = 0; i < r.n; i++) {
      const WORK* w = made[i];
      uint8_t k = r.want[i].r;
      // Row 3 is the exception: its kind[0] is 1, while model, stack, priority and scales still
      // come from row 3, so frame_no is 0x303 and scale_x is 4.
      EXPECT_EQ(w->kind[0], k == 3 ? 1 : k);
      EXPECT_EQ(w->kind[3], r.want[i].s);
      EXPECT_EQ(w->frame_no, 0x300 + k);
      EXPECT_EQ(w->rtn[2], k);  // the model number's low byte
      EXPECT_EQ(w->stack, k & 7);
      EXPECT_EQ(w->prio, -k);
      EXPECT_EQ(w->scale_x, 1.0f + k);
      EXPECT_EQ(w->scale_y, 2.0f + k);
      EXPECT_EQ(w->scale_z, 1.0f);
      EXPECT_EQ(w->rgb[1], 1.0f);
      // Sparks of a hit stand on the mark at 150, 90 and not on the player at 200, 40.
      EXPECT_EQ(w->x_int, 150);
      EXPECT_EQ(w->y_int, 90);
      expect_owned(w, p, move.set02_mv);
      expect_defaults(w);
    }
  }
}

TEST(hit_sparks, particles_thin_out_as_the_combo_grows) {
  session guard;
  struct row {
    uint8_t kind, combo;
    uint16_t entries[3];
    int32_t counts[3];
  };
  // In the first row the combo is 5, so entry 6 gives 1, entry 0 would give -5 and is raised to 1,
  // and entry 9 gives 4. An entry of 0 thus makes nothing early in a combo but one particle from
  // the third hit on.
  const row rows[] = {
      {0, 5, {6, 0, 9}, {1, 1, 4}},  // f - n, at least 1 from the third hit on
      {0, 2, {0, 2, 3}, {0, 2, 3}},  // before it, the entry itself; 0 makes none
      {3, 3, {7, 3, 1}, {4, 1, 1}},  // a special that cannot knock out reads the special row
      {2, 0, {1, 0, 2}, {1, 0, 2}},
  };
  for (const row& r : rows) {
    PLW* p = setup();
    CASE("kind", r.kind * 100 + r.combo);
    // particle_num has three rows of three. Kind 3 shares row 1, so its entries go to cells 3 to
    // 5, and the model is expected from the same row, 61.
    uint32_t d = r.kind == 3 ? 1 : r.kind;
    for (int32_t i = 0; i < 3; i++) particle_num[d * 3 + i] = r.entries[i];
    box.kind = r.kind;
    p->reaction_388 = r.combo;
    // The position is taken as it is: the particles stand at -12, 77, with no player position
    // added and no mirroring.
    hit_efct_set(p, -12, 77);
    int32_t n = collect();
    int32_t total = r.counts[0] + r.counts[1] + r.counts[2];
    ASSERT_EQ(n, total);
    // Particles are made column by column and at runs on across the columns while kind[1] restarts
    // at 0. For counts 1, 1, 4 the third column is made[2] to made[5].
    int32_t at = 0;
    for (uint8_t i = 0; i < 3; i++) {
      for (int32_t j = 0; j < r.counts[i]; j++, at++) {
        const WORK* w = made[at];
        EXPECT_EQ(w->kind[0], i);
        EXPECT_EQ(w->kind[1], j);
        EXPECT_EQ(w->stack, 5);
        EXPECT_EQ(w->frame_no, 60 + static_cast<int32_t>(d));
        EXPECT_EQ(w->x_int, -12);
        // The start position is written to the speed fields as well as to the position.
        EXPECT_EQ(w->speed_x, -12);
        EXPECT_EQ(w->y_int, 77);
        EXPECT_EQ(w->speed_y, 77);
        EXPECT_EQ(w->scale_x, 0.5f + i);
        EXPECT_EQ(w->scale_y, 0.5f + i);
        uint32_t colour;
        // The colour lies in a byte array, hence the copy. Its four bytes are equal, so byte order
        // plays no part.
        memcpy(&colour, w->data168, 4);
        EXPECT_EQ(colour, 0x10101010u);
        expect_owned(w, p, move.set02_ef_move);
        expect_defaults(w);
      }
    }
  }
  CASE(nullptr, 0);

  // An attack kind past the table indexes nothing: no particle, reported once, the sparks stay.
  PLW* p = setup();
  // Every cell asks for two particles, so a read from any row of the table would raise the object
  // count above the sparks.
  for (uint16_t& e : particle_num) e = 2;
  box.kind = 4;
  // The hole counter keeps running between tests, so the growth is checked and not the total. Each
  // of the two calls adds one.
  uint32_t before = hole_calls("particle_num: attack kind[4]");
  ef_hit_set(p);
  ef_hit_set(p);
  EXPECT_EQ(hole_calls("particle_num: attack kind[4]"), before + 2);
  int32_t n = collect();
  EXPECT_EQ(n, 6);  // sparks 4, 7 and 7, twice
  for (int32_t i = 0; i < n; i++) EXPECT_EQ(made[i]->move, slot_of(move.set02_mv));
}

TEST(hit_sparks, a_move_routine_not_in_the_module_makes_no_object) {
  session guard;
  PLW* p = setup();
  // As a rule module's broken table or an entry not built leaves them: no slot by the name.
  effect_call::move_fn* absent[] = {&move.set09_mv, &move.ef_smoke_dash_move};
  // This has to follow setup, which binds the very slots being cleared here.
  for (effect_call::move_fn* m : absent) {
    m->slot = 0;
    m->looked_up = true;
  }
  EXPECT_TRUE(ef_explosion_set(&p->wk, 0, 0) == nullptr);
  // ef_jmp_move is still bound, yet no second object may appear: when the first object of the jump
  // can't be made, the setter stops and returns null.
  EXPECT_TRUE(ef_jmp_set(p) == nullptr);
  EXPECT_EQ(collect(), 0);
}

TEST(hit_sparks, move_code_sparks_at_an_offset) {
  session guard;
  struct row {
    const char* name;
    void (*fn)(PLW*, int32_t, int32_t);
    uint8_t counter, facing;
    int32_t n;
    spark_want want[4];
  };
  // Only ef_phit_set follows counter_hit. The plain special has it set and still gets no row 6,
  // while the counter version has it clear and gets row 6 all the same.
  const row rows[] = {
      {"throw hit", ef_phit_set, 0, 1, 2, {{0, 0}, {3, 1}}},
      {"throw hit, counter", ef_phit_set, 1, 0, 3, {{0, 0}, {3, 1}, {6, 2}}},
      {"special", ef_phit_spe_set, 1, 1, 3, {{1, 0}, {4, 1}, {7, 2}}},
      {"super", ef_phit_sup_set, 0, 0, 3, {{2, 0}, {5, 1}, {7, 2}}},
      {"special counter", ef_phit_spe_ctr_set, 0, 1, 4, {{1, 0}, {4, 1}, {7, 2}, {6, 2}}},
  };
  for (const row& r : rows) {
    PLW* p = setup();
    CASE(r.name, r.facing);
    p->counter_hit = r.counter;
    p->wk.facing = r.facing;
    r.fn(p, -21, 72);
    ASSERT_EQ(collect(), r.n);
    for (int32_t i = 0; i < r.n; i++) {
      EXPECT_EQ(made[i]->kind[0], r.want[i].r == 3 ? 1 : r.want[i].r);
      EXPECT_EQ(made[i]->kind[3], r.want[i].s);
      // The offset is mirrored by facing: with -21, facing 1 gives 200 + 21 = 221 and facing 0
      // gives 200 - 21 = 179. The height is 40 + 72 = 112 either way.
      EXPECT_EQ(made[i]->x_int, r.facing != 0 ? 221 : 179);
      EXPECT_EQ(made[i]->y_int, 112);
      expect_owned(made[i], p, move.set02_mv);
    }
  }
  CASE(nullptr, 0);

  // The blade sparks and their particles stand on the opponent and stay the owner's.
  PLW* p = setup();
  PLW* o = &player_work[1];
  o->wk.x_int = 400;
  o->wk.y_int = 10;
  o->wk.facing = 1;
  // One cell of 1 gives exactly one particle, made after the three blade sparks, so it is made[3].
  particle_num[0] = 1;
  ef_phit_blade_set(p, 30, 50);
  ASSERT_EQ(collect(), 4);
  for (int32_t i = 0; i < 4; i++) {
    CASE("blade", i);
    // Measured from the opponent and mirrored by the opponent's facing: 400 - 30 = 370 and 10 + 50
    // = 60. Owner and side still come from p.
    EXPECT_EQ(made[i]->x_int, 370);
    EXPECT_EQ(made[i]->y_int, 60);
    EXPECT_EQ(made[i]->owner, port_addr(p));
    EXPECT_EQ(made[i]->side, 1);
    if (i < 3) {
      EXPECT_EQ(made[i]->kind[0], 8 + i);
      EXPECT_EQ(made[i]->kind[3], 3);
    } else {
      EXPECT_EQ(made[i]->move, slot_of(move.set02_ef_move));
    }
  }
}

TEST(guard_effects, guard_and_crush_flashes) {
  session guard;
  struct row {
    uint8_t kind;
    int32_t n;
    uint8_t flashes[2];
  };
  // A normal attack makes flash 5 alone. Kinds 1 and 2 make flash 3 first and then 5, with models
  // 33 and 35 from the table setup filled.
  const row rows[] = {{0, 1, {5}}, {1, 2, {3, 5}}, {2, 2, {3, 5}}};
  for (const row& r : rows) {
    PLW* p = setup();
    CASE("attack kind", r.kind);
    p->wk.facing = 1;
    box.kind = r.kind;
    ef_guard_set(p);
    ASSERT_EQ(collect(), r.n);
    for (int32_t i = 0; i < r.n; i++) {
      const WORK* w = made[i];
      EXPECT_EQ(w->kind[0], r.flashes[i]);
      EXPECT_EQ(w->frame_no, 30 + r.flashes[i]);
      EXPECT_EQ(w->x_int, 150);
      EXPECT_EQ(w->y_int, 90);
      EXPECT_EQ(w->facing, 1);
      EXPECT_EQ(w->stack, 0);
      EXPECT_EQ(w->rgb[2], 1.0f);
      expect_owned(w, p, move.ef_guard_move);
      expect_defaults(w);
    }
  }
  CASE(nullptr, 0);

  PLW* p = setup();
  // Unlike the guard above, this takes an offset from the player's own position, 200 + 10 and 40 -
  // 5, and makes both flashes though the attack kind is 0.
  ef_pguard_sp_set(p, 10, -5);
  ASSERT_EQ(collect(), 2);
  EXPECT_EQ(made[0]->kind[0], 3);
  EXPECT_EQ(made[1]->kind[0], 5);
  EXPECT_EQ(made[1]->x_int, 210);
  EXPECT_EQ(made[1]->y_int, 35);

  // The crush flash and its sound.
  p = setup();
  // The watch starts after setup, so the one request counted comes from the crush call.
  watch_sounds(true);
  ef_gcrush_set(p);
  EXPECT_EQ(requests_of(17, 68), 1);
  ASSERT_EQ(collect(), 1);
  EXPECT_EQ(made[0]->kind[0], 4);
  unwatch_sounds();
}

TEST(guard_effects, parry_flash_by_stance_and_character) {
  session guard;
  struct row {
    const char* name;
    int8_t airborne;
    uint8_t crouching, facing;
    int16_t x, y;
  };
  // The first row is airborne and crouching at once and must use the air table, so airborne is
  // tested before the stance. The horizontal offset is subtracted at facing 1 and added at facing
  // 0.
  const row rows[] = {
      {"air", -1, 1, 1, 200 - 11, 40 + 21},
      {"crouching", 0, 1, 0, 200 + 12, 40 + 22},
      {"standing", 0, 0, 1, 200 - 13, 40 + 23},
  };
  const uint8_t model[3] = {125, 126, 138}, sub[3] = {0, 2, 5}, stack[3] = {0, 1, 1};
  for (const row& r : rows) {
    PLW* p = setup();
    CASE(r.name, 0);
    // The three tables differ in both numbers for character 0x0c, the id setup gives, so a read
    // from the wrong table moves the flash.
    pl_blocking_pos_air[0x0c] = {11, 21};
    pl_blocking_pos_sit[0x0c] = {12, 22};
    pl_blocking_pos_stand[0x0c] = {13, 23};
    p->airborne = r.airborne;
    p->crouching = r.crouching;
    p->wk.facing = r.facing;
    ef_blocking_set(p);
    ASSERT_EQ(collect(), 3);
    for (uint8_t i = 0; i < 3; i++) {
      const WORK* w = made[i];
      EXPECT_EQ(w->kind[0], i);
      EXPECT_EQ(w->kind[1], model[i]);
      EXPECT_EQ(w->frame_no, model[i]);
      EXPECT_EQ(w->kind[2], sub[i]);
      EXPECT_EQ(w->stack, stack[i]);
      EXPECT_EQ(w->timer1, 22);
      EXPECT_EQ(w->disp_flags, 1104u);
      EXPECT_EQ(w->x_int, r.x);
      EXPECT_EQ(w->y_int, r.y);
      EXPECT_EQ(w->facing, r.facing);
      EXPECT_EQ(trans(w), 260);
      expect_owned(w, p, move.ef_blocking_move);
    }
  }
  CASE(nullptr, 0);

  // A character id past the tables reads no entry: no flash, reported.
  PLW* p = setup();
  // Neither airborne nor crouching is set here, so the lookup goes to the standing table, and that
  // is the name the report carries.
  p->wk.char_id = 48;
  uint32_t before = hole_calls("pl_blocking_pos_stand[48]");
  ef_blocking_set(p);
  EXPECT_EQ(collect(), 0);
  EXPECT_EQ(hole_calls("pl_blocking_pos_stand[48]"), before + 1);
}

TEST(guard_effects, just_defend_and_guard_cancel_flashes) {
  session guard;
  const uint8_t model[3] = {123, 124, 127}, stack[3] = {1, 1, 2};
  for (uint8_t crouch = 0; crouch < 2; crouch++) {
    PLW* p = setup();
    CASE("crouching", crouch);
    p->crouching = crouch;
    // One loop variable drives both stance and facing, so two passes cover both heights, 40 + 64 =
    // 104 standing and 40 + 48 = 88 crouching, and both sides.
    p->wk.facing = crouch;  // facing 0 stands it 40 to the left, 1 to the right
    ef_just_dif_set(p);
    ASSERT_EQ(collect(), 3);
    for (uint8_t i = 0; i < 3; i++) {
      const WORK* w = made[i];
      EXPECT_EQ(w->kind[0], i);
      EXPECT_EQ(w->frame_no, model[i]);
      EXPECT_EQ(w->kind[3], model[i]);
      EXPECT_EQ(w->stack, stack[i]);
      EXPECT_EQ(w->disp_flags, 64u);
      EXPECT_EQ(w->x_int, crouch != 0 ? 240 : 160);
      EXPECT_EQ(w->y_int, crouch != 0 ? 88 : 104);
      expect_owned(w, p, move.ef_just_dif_move);
    }
  }
  CASE(nullptr, 0);

  PLW* p = setup();
  p->wk.facing = 1;
  watch_sounds(true);
  // The guard cancel takes an offset where the just-defend flash has fixed ones: 200 - 20 = 180 at
  // facing 1, and 40 + 30 = 70.
  ef_pgcancel_set(p, 20, 30);
  EXPECT_EQ(requests_of(17, 71), 1);
  ASSERT_EQ(collect(), 3);
  for (int32_t i = 0; i < 3; i++) {
    EXPECT_EQ(made[i]->x_int, 180);
    EXPECT_EQ(made[i]->y_int, 70);
    EXPECT_EQ(made[i]->move, slot_of(move.ef_gcancel_move));
    EXPECT_EQ(made[i]->disp_flags, 1104u);
  }
}

TEST(dust_effects, ground_and_wall_hits_with_their_rumble) {
  session guard;
  PLW* p = setup();
  p->wk.facing = 1;
  ef_gr_hit_tbl[2].trans = 5;  // drawing mode 5 keeps the display flags clear
  ef_gr_set(p, 8, -4);
  ASSERT_EQ(collect(), 1);
  const WORK* w = made[0];
  EXPECT_EQ(w->kind[0], 2);
  // The model number is signed and stays -12 in frame_no, while kind[3] keeps just its low byte,
  // 244.
  EXPECT_EQ(w->frame_no, -12);
  EXPECT_EQ(w->kind[3], static_cast<uint8_t>(-12));
  EXPECT_EQ(w->kind[2], 42);
  EXPECT_EQ(w->timer1, 9);
  EXPECT_EQ(w->stack, 3);
  EXPECT_EQ(w->trans_type, 4);
  EXPECT_EQ(w->trans_no, 5);
  EXPECT_EQ(w->disp_flags, 0u);
  EXPECT_EQ(w->roll, 0x200);
  EXPECT_EQ(w->scale_x, 5.0f);
  EXPECT_EQ(w->scale_y, 6.0f);
  // The dust does not take the owner's facing, which is 1 here, although the offset is still
  // mirrored by it: 200 - 8 = 192.
  EXPECT_EQ(w->facing, 0);
  EXPECT_EQ(w->x_int, 192);
  EXPECT_EQ(w->y_int, 36);
  EXPECT_EQ(w->model, port_data_addr_model_work + 32);
  expect_owned(w, p, move.ef_gr_hit_move);
  EXPECT_EQ(Vib_work[1].timer, 0);  // no rumble for dust

  setup();
  // Part 1 is made before part 0, and this version also starts the rumble. It goes to pad 1, the
  // player's side_no, although the player is entry 0 of player_work.
  ef_sp_gr_hit_set(p, 0, 0);
  ASSERT_EQ(collect(), 2);
  EXPECT_EQ(made[0]->kind[0], 1);
  EXPECT_EQ(made[1]->kind[0], 0);
  EXPECT_EQ(made[1]->disp_flags, 64u);
  EXPECT_EQ(Vib_work[1].timer, -1);
  EXPECT_EQ(Vib_work[1].pattern, 4);

  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("wall, facing", facing);
    setup();
    p->wk.facing = facing;
    // The wall dust is placed from this word of scroll_work and not from the player's x of 200:
    // 492 and 108 both lie 192 from 300. The height still follows the player, 40 + 15 = 55.
    int16_t centre = 300;
    memcpy(scroll_work + 6, &centre, 2);
    ef_sp_wall_hit_set(p, -112, 15);
    ASSERT_EQ(collect(), 1);
    EXPECT_EQ(made[0]->kind[0], 3);
    EXPECT_EQ(made[0]->x_int, facing != 0 ? 492 : 108);
    EXPECT_EQ(made[0]->y_int, 55);
    EXPECT_EQ(made[0]->facing, facing);
    EXPECT_EQ(Vib_work[1].pattern, 4);
  }
}

TEST(dust_effects, jump_dust_and_attack_smoke) {
  session guard;
  PLW* p = setup();
  p->wk.facing = 1;
  p->floor_y = 12;
  p->wk.stack = 6;
  // The jump makes two objects and hands back the second. The first is the visible dust, 2 below
  // floor_y at y 10. The second has no model and its x stays 0.
  WORK* second = ef_jmp_set(p);
  ASSERT_EQ(collect(), 2);
  EXPECT_EQ(second, made[1]);
  const WORK* d = made[0];
  EXPECT_EQ(d->move, slot_of(move.ef_smoke_dash_move));
  EXPECT_EQ(d->disp_flags, 16u);
  EXPECT_EQ(d->frame_no, 205);
  EXPECT_EQ(d->kind[1], 205);
  EXPECT_EQ(d->kind[2], 1);
  EXPECT_EQ(d->timer1, 8);
  EXPECT_EQ(d->stack, 3);
  EXPECT_EQ(d->prio, -1);
  EXPECT_EQ(d->x_int, 200);
  EXPECT_EQ(d->y_int, 10);
  EXPECT_EQ(d->scale_z, 4.0f);
  EXPECT_EQ(trans(d), 0);
  EXPECT_EQ(d->model, port_data_addr_model_work + 32);
  EXPECT_EQ(second->move, slot_of(move.ef_jmp_move));
  EXPECT_EQ(second->disp_flags, 16u);
  EXPECT_EQ(second->kind[2], 1);
  EXPECT_EQ(second->timer0, 10);
  EXPECT_EQ(second->timer1, 26);
  EXPECT_EQ(second->model, 0u);
  EXPECT_EQ(second->x_int, 0);
  EXPECT_EQ(second->side, 1);

  setup();
  p->wk.side = 0;  // the smoke takes the work's own side byte
  p->wk.stack = 6;
  p->floor_y = 12;
  // Here the floor height is used unchanged, 12, and the player's stack of 6 is passed on, where
  // the jump dust had 3.
  WORK* s = ef_smoke_attack_set(p, 16);
  ASSERT_EQ(collect(), 1);
  EXPECT_EQ(s, made[0]);
  EXPECT_EQ(s->move, slot_of(move.ef_smoke_at_move));
  EXPECT_EQ(s->side, 0);
  EXPECT_EQ(s->disp_flags, 17u);
  EXPECT_EQ(s->stack, 6);
  EXPECT_EQ(s->timer1, 16);
  EXPECT_EQ(s->y_int, 12);
  EXPECT_EQ(s->frame_no, 80);
  EXPECT_EQ(s->kind[1], 80);
  EXPECT_EQ(trans(s), 0);

  // An empty pool: nothing, and 0 back.
  setup();
  while (Work_free_ctr > 0) Pull_work(nullptr, 0, 0);
  // Draining the pool must come after setup, which fills it again. Both setters have to return
  // null without touching a work.
  EXPECT_TRUE(ef_jmp_set(p) == nullptr);
  EXPECT_TRUE(ef_smoke_attack_set(p, 16) == nullptr);
}

TEST(dust_effects, the_explosion_parts_share_one_draw) {
  session guard;
  for (int32_t round = 0; round < 4; round++) {
    PLW* p = setup();
    CASE("round", round);
    p->wk.facing = 1;
    Vib_work[0] = {0, 0};
    // A shell's work: its side byte +140, not a player's +1352.
    HITCK_WORK* shell = Pull_hitck(nullptr, work_list_hitck, pull_top);
    ASSERT_TRUE(shell != nullptr);
    shell->wk.side = 0;
    shell->wk.char_id = 0x2f;
    shell->wk.x_int = 100;
    shell->wk.y_int = 20;
    shell->wk.facing = round & 1;
    // Draws a different number of values first, so the rounds meet the generator at different
    // points and the shared draw is checked on more than one value.
    for (int32_t k = 0; k < round; k++) Rnd();
    ef_bomb_set(&shell->wk, 16, 4);
    EXPECT_EQ(Vib_work[0].pattern, 4);
    ASSERT_EQ(collect(), 2);
    const WORK* a = made[0];
    const WORK* b = made[1];
    EXPECT_EQ(a->kind[1], b->kind[1]);
    EXPECT_EQ(a->roll, b->roll);
    // The draw, 0 to 15, picks one of sixteen steps of a full turn, set half a step in: 3 gives
    // 14336 and 15 gives 63488, which still fits 16 bits.
    EXPECT_EQ(a->roll, static_cast<uint16_t>(a->kind[1] * 4096 + 2048));
    EXPECT_TRUE(a->kind[1] < 16);
    const WORK* both[2] = {a, b};
    for (const WORK* w : both) {
      EXPECT_EQ(w->move, slot_of(move.set09_mv));
      EXPECT_EQ(w->owner, port_addr(shell));
      EXPECT_EQ(w->side, 0);
      EXPECT_EQ(w->char_id, 0x2f);
      EXPECT_EQ(w->x_int, (round & 1) != 0 ? 84 : 116);
      EXPECT_EQ(w->y_int, 24);
      EXPECT_EQ(w->scale_x, 1.8f);
      EXPECT_EQ(trans(w), 260);
    }
    // The parts differ in model, stack, flags and colour. Part 0 comes first with full colour,
    // part 1 follows with none.
    EXPECT_EQ(a->kind[0], 0);
    EXPECT_EQ(a->frame_no, 91);
    EXPECT_EQ(a->stack, 5);
    EXPECT_EQ(a->disp_flags, 1088u);
    EXPECT_EQ(a->rgb[0], 1.0f);
    EXPECT_EQ(b->kind[0], 1);
    EXPECT_EQ(b->frame_no, 92);
    EXPECT_EQ(b->stack, 2);
    EXPECT_EQ(b->disp_flags, 64u);
    EXPECT_EQ(b->rgb[0], 0.0f);
  }
  CASE(nullptr, 0);
  // A player owner gives its parts the player's side; part 1 comes back.
  PLW* p = setup();
  // With a player as owner the side comes from side_no.
  WORK* second = ef_explosion_set(&p->wk, 0, 0);
  ASSERT_EQ(collect(), 2);
  EXPECT_EQ(second, made[1]);
  EXPECT_EQ(made[0]->side, 1);
}

TEST(super_flash, pieces_by_gauge_type_and_level) {
  session guard;
  struct piece {
    uint8_t kind, index;
  };
  struct row {
    int8_t type;
    uint8_t level;
    int32_t sound;
    int32_t n;
    piece want[14];
  };
  // In these rows types 0 to 2 share pieces 0, 1 and 2 and add three of kind 3 per level. Type 3
  // ends in one pair of kinds 4 and 8, and type 5 at level 2 in four pairs of 9 and 8 with a
  // rising index. The sound changes with the family too, 96 against 97.
  const row rows[] = {
      {0, 0, 96, 6, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {2, 0}}},
      {1, 1, 96, 9, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}}},
      {2, 2, 96, 12, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}}},
      {3, 0, 97, 7, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {4, 0}, {8, 0}}},
      {5, 2, 97, 13,
       {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {9, 0}, {8, 0}, {9, 1}, {8, 1}, {9, 2}, {8, 2}, {9, 3}, {8, 3}}},
  };
  for (const row& r : rows) {
    PLW* p = setup();
    CASE("type", r.type * 10 + r.level);
    p->groove_kind = static_cast<uint8_t>(r.type);
    p->strength = r.level;
    p->wk.facing = 1;
    // A fraction in x and a depth in z show that the pieces take over the full position and not
    // just its whole units.
    p->wk.x_frac = 0x8000;
    p->wk.z = 0x30000;
    // Both bytes start at 9 so that the clearing to 0 can be seen.
    pl_step_404(p) = 9;
    p->step_339 = 9;
    watch_sounds(true);
    pl_spcom_ef(p, -19, 90);
    EXPECT_EQ(pl_step_404(p), 0);
    EXPECT_EQ(p->step_339, 0);
    EXPECT_EQ(requests_of(17, r.sound), 1);
    EXPECT_EQ(zanzo_kind, 0);
    ASSERT_EQ(collect(), r.n);
    for (int32_t i = 0; i < r.n; i++) {
      const WORK* w = made[i];
      EXPECT_EQ(w->kind[0], r.want[i].kind);
      EXPECT_EQ(w->kind[1], r.want[i].index);
      EXPECT_EQ(w->x_int, 219);
      EXPECT_EQ(w->x_frac, 0x8000);
      EXPECT_EQ(w->y_int, 130);
      EXPECT_EQ(w->z, 0x30000);
      EXPECT_EQ(w->facing, 1);
      expect_owned(w, p, move.set04_mv);
      expect_defaults(w);
    }
    unwatch_sounds();
  }
  CASE(nullptr, 0);

  // Gauge type -1: the two bytes cleared, nothing else.
  PLW* p = setup();
  // groove_kind is unsigned, so -1 is stored as 255. The code has to read it back as signed to
  // take the early way out, which comes after the two bytes are cleared.
  p->groove_kind = 255;
  pl_step_404(p) = 9;
  p->step_339 = 9;
  watch_sounds(true);
  pl_spcom_ef2(p, 0, 0);
  EXPECT_EQ(pl_step_404(p), 0);
  EXPECT_EQ(p->step_339, 0);
  EXPECT_EQ(request_count, 0);
  EXPECT_EQ(collect(), 0);
}
