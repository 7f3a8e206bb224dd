// The named creators: what each stores, the pair of efct_set_k, the creators that run their
// first move step at once, move-table indexes and missing entries; and the follower steps.
#include "game/effects/effect_creators.h"

#include "tests/module/effects/effect_fixture.h"

using namespace effect_test;
using creator_call::entries;
using creator_call::move_entry;

namespace {

int32_t model_calls;
// Only counts its calls and leaves the work untouched, so whatever a test reads from the work
// afterwards was stored by the creator.
void model_move(WORK*) { model_calls++; }

// A marker for the stack column of creator_row, which the check turns into owner_stack. The prio
// column is compared as it stands, so the marker must not be used there.
constexpr int8_t owners = 99;  // the owner's draw stack or priority
// Stack 4 differs from the fixed stacks 0, 2 and 3 in the rows, so a creator that copies the
// owner's stack can be told from one that stores its own.
constexpr int8_t owner_stack = 4, owner_prio = 6;
constexpr uint8_t owner_own_side = 7;

// One creator call and what the new work must hold. The slot comes either from a named entry or
// from a table cell, never both. kind and sub are expected in kind[0] and kind[1], and placement
// in count143. own_side picks the owner's wk.side over its side_no, and position says that x, y
// and z are copied rather than left at 0.
struct creator_row {
  const char* name;
  void (*make)(PLW*);
  move_entry entries::*entry;  // or, with entry null, cell `cell` of `table`
  uint32_t* table;
  uint32_t cell;
  uint32_t list;
  uint8_t kind, sub;
  int8_t stack, prio;
  bool own_side, position;
  uint8_t placement;
};

// The built entries the creators store directly.
uint32_t built_entries[] = {port_slot_of(&efct_move),   port_slot_of(&efct_move_00180C90), port_slot_of(&free_move),
                            port_slot_of(&free_move_00180BC0), port_slot_of(&efct17_move), port_slot_of(&efct1b_move),
                            port_slot_of(&efct1f_move), port_slot_of(&free17_move), port_slot_of(&free1e_move),
                            port_slot_of(&free1f_move)};

// Each of these two macros fills three neighbouring fields of creator_row (entry, table, cell), so
// it must stand right after the lambda, and a change to the order of those fields has to be made
// here too.
#define NAMED(e) &entries::e, nullptr, 0
#define CELL(t, i) nullptr, t, i

// The arguments differ from each other so that a mix-up shows. In efct_set_00280BF0(o, 5, 2, 7)
// the 2 picks the table cell, the 5 must arrive in kind[0] and the 7 in kind[1]. The lambdas
// capture nothing, which is what lets them convert to plain function pointers.
const creator_row creator_rows[] = {
    {"efct_set", [](PLW* o) { efct_set(o); }, CELL(built_entries, 0), 0, 0, 0, 0, 0, false, false, 0},
    {"efct_set2", [](PLW* o) { efct_set2(o, 5); }, NAMED(pls17_move2), 0, 5, 1, 0, 0, false, false, 0},
    {"efct_set3", [](PLW* o) { efct_set3(o, 5); }, NAMED(pls17_move3), 0, 5, 1, 0, 0, false, false, 0},
    {"efct_set_0027DE20", [](PLW* o) { efct_set_0027DE20(o, 5); }, NAMED(pls17_move), 0, 5, 1, 0, 0, false, false, 0},
    {"efct_set_00180B50", [](PLW* o) { efct_set_00180B50(o); }, CELL(built_entries, 1), 0, 0, 0, 0, 0, false, false, 0},
    {"efct_set_00181EF0", [](PLW* o) { efct_set_00181EF0(o); }, CELL(built_entries, 4), 0, 0, 0, 0, 0, false, false, 0},
    {"efct_set_00182DB0", [](PLW* o) { efct_set_00182DB0(o); }, CELL(built_entries, 5), 0, 0, 0, 0, 0, false, false, 0},
    {"efct_set_00183380", [](PLW* o) { efct_set_00183380(o); }, CELL(built_entries, 6), 0, 0, 0, 0, 0, false, false, 0},
    {"efct_set_00286F90", [](PLW* o) { efct_set_00286F90(o); }, NAMED(efct_move_00287090), 0, 0, 0, 0, 0, false, false, 0},
    {"efct_set_0028A650", [](PLW* o) { efct_set_0028A650(o); }, NAMED(efct_move_0028A750), 0, 0, 0, 0, 0, true, false, 0},
    {"efct_set_0028D020", [](PLW* o) { efct_set_0028D020(o); }, NAMED(efct_move_0028D120), 0, 0, 0, 0, 0, false, false, 0},
    {"efct_set_00277C00", [](PLW* o) { efct_set_00277C00(o, 5); }, NAMED(pls0d_move), 0, 5, 0, 0, 0, false, false, 0},
    {"efct_set_0028F510", [](PLW* o) { efct_set_0028F510(o, 5); }, NAMED(pls2d_move), 0, 5, 0, 0, 0, false, false, 0},
    {"efct_set_00279880", [](PLW* o) { efct_set_00279880(o, 5, 1); }, CELL(efct_mv_tbl__70, 1), 0, 5, 0, 0, 0, false, false, 1},
    {"efct_set_0027B660", [](PLW* o) { efct_set_0027B660(o, 5, 0); }, CELL(&efct_mv_tbl__67, 0), 0, 5, 0, 0, 0, false, false, 1},
    {"efct_set_00284310", [](PLW* o) { efct_set_00284310(o, 5, 1); }, CELL(free_mv_tbl__68, 1), 0, 5, 0, owners, 1, false, false, 0},
    {"efct_set_00280BF0", [](PLW* o) { efct_set_00280BF0(o, 5, 2, 7); }, CELL(efct_mv_tbl__70_00393258, 2), 1, 5, 7, owners, 1, false, false, 0},
    {"free_set", [](PLW* o) { free_set(o); }, CELL(built_entries, 2), 0, 0, 0, 0, 0, false, false, 0},
    {"free_set_00180AE0", [](PLW* o) { free_set_00180AE0(o); }, CELL(built_entries, 3), 0, 0, 0, 0, 0, false, false, 0},
    {"free_set_00181E80", [](PLW* o) { free_set_00181E80(o); }, CELL(built_entries, 7), 0, 0, 0, 0, 0, false, false, 0},
    {"free_set_00182D40", [](PLW* o) { free_set_00182D40(o); }, CELL(built_entries, 8), 0, 0, 0, 0, 0, false, false, 0},
    {"free_set_00183310", [](PLW* o) { free_set_00183310(o); }, CELL(built_entries, 9), 0, 0, 0, 0, 0, false, false, 0},
    {"free_set_00286F20", [](PLW* o) { free_set_00286F20(o); }, NAMED(free_move_00287000), 0, 0, 0, 0, 0, false, false, 0},
    {"free_set_0028A5E0", [](PLW* o) { free_set_0028A5E0(o); }, NAMED(free_move_0028A6C0), 0, 0, 0, 0, 0, true, false, 0},
    {"free_set_0028CF20", [](PLW* o) { free_set_0028CF20(o); }, NAMED(free_move_0028D090), 0, 0, 0, 0, 0, false, false, 0},
    {"free_set2", [](PLW* o) { free_set2(o, 5); }, NAMED(pls0d_fr4_move), 2, 5, 0, 0, 0, false, false, 0},
    {"free_set_00341BB0", [](PLW* o) { free_set_00341BB0(o, 5); }, NAMED(pls0f_fr4_move), 2, 5, 0, 0, 0, false, false, 0},
    {"free_set2_00290560", [](PLW* o) { free_set2_00290560(o, 5); }, NAMED(pls2e_fr4_move), 2, 5, 0, 0, 0, false, false, 0},
    {"free_set2_0028F470", [](PLW* o) { free_set2_0028F470(o, 5, 7); }, NAMED(pls2d_fr5_move), 2, 5, 7, 0, 0, false, true, 0},
    {"free_set2_0027E340", [](PLW* o) { free_set2_0027E340(o, 5); }, NAMED(pls17_move5), 0, 5, 0, 0, 0, false, false, 0},
    {"free_set3", [](PLW* o) { free_set3(o, 5); }, NAMED(pls17_move), 0, 5, 0, 0, 0, false, false, 0},
    {"free_set4", [](PLW* o) { free_set4(o, 5); }, NAMED(pls17_move4), 0, 5, 0, 0, 0, false, false, 0},
    {"free_set_00275410", [](PLW* o) { free_set_00275410(o, 5); }, NAMED(pls00_move), 0, 5, 0, 2, 0, false, false, 0},
    {"free_set_00275780", [](PLW* o) { free_set_00275780(o, 5); }, NAMED(pls01_move), 0, 5, 0, 0, 0, false, false, 0},
    {"free_set_00275F70", [](PLW* o) { free_set_00275F70(o, 5); }, NAMED(pls04_move), 0, 5, 0, 2, 0, false, false, 0},
    {"free_set_00276950", [](PLW* o) { free_set_00276950(o, 5); }, NAMED(pls07_move), 0, 5, 0, 0, 0, false, false, 0},
    {"free_set_0027C770", [](PLW* o) { free_set_0027C770(o, 5); }, NAMED(pls12_move), 0, 5, 0, 3, 0, true, false, 0},
    {"free_set_00277AF0", [](PLW* o) { free_set_00277AF0(o, 3); }, CELL(free_mv_tbl__50, 3), 0, 3, 0, 0, 0, false, false, 0},
    {"free_set_002797D0 n 8", [](PLW* o) { free_set_002797D0(o, 5, 8); }, CELL(free_mv_tbl__61, 8), 0, 5, 0, 2, 0, false, false, 2},
    {"free_set_002797D0 n 2", [](PLW* o) { free_set_002797D0(o, 5, 2); }, CELL(free_mv_tbl__61, 2), 0, 5, 0, 0, 0, false, false, 0},
    {"free_set_0027B5C0", [](PLW* o) { free_set_0027B5C0(o, 5, 1); }, CELL(free_mv_tbl__60, 1), 0, 5, 0, 0, 0, false, false, 0},
    {"free_set_00280B50", [](PLW* o) { free_set_00280B50(o, 5, 4, 7); }, CELL(free_mv_tbl__63, 4), 0, 5, 7, 0, 0, false, false, 0},
    {"free_set_00282900", [](PLW* o) { free_set_00282900(o, 5, 2, 7); }, CELL(free_mv_tbl__46, 2), 0, 5, 7, 0, 0, false, false, 0},
    {"free_set_00284270", [](PLW* o) { free_set_00284270(o, 5, 3); }, CELL(free_mv_tbl__61_00393470, 3), 0, 5, 0, owners, -1, false, false, 0},
    {"free_set_0028F3C0", [](PLW* o) { free_set_0028F3C0(o, 4, 7); }, CELL(free_mv_tbl__53, 4), 0, 4, 7, 0, 0, false, true, 0},
};

// The slot a row's creator must store: the entry's own, or the model's where the entry is not
// built (the entry or cell is pointed at the model for the row).
struct row_slot {
  const creator_row& r;
  // Set only when the constructor replaced something. The destructor relies on it to leave entries
  // that were already there alone.
  bool bound = false;
  uint32_t saved = 0;
  // Has to be constructed before the row's creator runs, since the creator reads the entry or cell
  // at that moment.
  explicit row_slot(const creator_row& row) : r(row) {
    if (r.entry != nullptr) {
      move_entry& e = creator_call::entry.*r.entry;
      if (!e.present()) {
        port_test::bind(e, model_move);
        bound = true;
      }
    } else if (!port_slot_valid(r.table[r.cell])) {
      // The old cell value is kept because the tables are shared by all rows and tests; a named
      // entry needs no copy here, as unbind takes care of it.
      saved = r.table[r.cell];
      r.table[r.cell] = port_slot_of(&model_move);
      bound = true;
    }
  }
  // Reads the entry or cell at the time of the call, so it gives the right slot whether or not the
  // model was put in.
  uint32_t slot() const { return r.entry != nullptr ? (creator_call::entry.*r.entry).slot : r.table[r.cell]; }
  // Undoes the binding on every way out of the row's scope, so the next row finds the entry or
  // cell as it was.
  ~row_slot() {
    if (!bound) return;
    if (r.entry != nullptr) {
      port_test::unbind(creator_call::entry.*r.entry);
    } else {
      r.table[r.cell] = saved;
    }
  }
};

PLW* owner_for_creators() {
  PLW* o = fresh_effects();
  o->wk.stack = owner_stack;
  o->wk.prio = owner_prio;
  o->wk.side = owner_own_side;
  // The three coordinates differ from each other and from 0, so a swapped or missing copy shows.
  // The low half of x is not 0 either, so a copy of the upper half alone would show too.
  o->wk.x = 0x00123456;
  o->wk.y = 0x00330000;
  o->wk.z = 0x00040000;
  return o;
}

// Relies on the creators linking a new work at the top of its list. A top of 0 means an empty list
// and gives a null pointer.
WORK* newest_of(uint32_t list) { return Work_chain_top[list] ? work_at(Work_chain_top[list]) : nullptr; }

}  // namespace

TEST(effect_creators, each_creator_stores_its_entry_kinds_and_table_fields) {
  for (uint32_t i = 0; i < sizeof creator_rows / sizeof creator_rows[0]; i++) {
    const creator_row& r = creator_rows[i];
    CASE(r.name, static_cast<int32_t>(i));
    PLW* o = owner_for_creators();
    row_slot want(r);
    // Taken after the owner is set up and just before the creator runs, so the difference of 1
    // belongs to the creator alone: one work, no partner.
    int32_t free_before = Work_free_ctr;
    r.make(o);
    ASSERT_TRUE(Work_free_ctr == free_before - 1);
    WORK* w = newest_of(r.list);
    ASSERT_TRUE(w != nullptr);
    EXPECT_EQ(w->move, want.slot());
    EXPECT_EQ(w->owner, port_addr(o));
    EXPECT_EQ(w->live, 1);
    EXPECT_EQ(w->char_id, o->wk.char_id);
    EXPECT_EQ(w->kind[0], r.kind);
    EXPECT_EQ(w->kind[1], r.sub);
    EXPECT_EQ(w->stack, r.stack == owners ? owner_stack : r.stack);
    EXPECT_EQ(w->prio, r.prio);
    EXPECT_EQ(w->side, r.own_side ? owner_own_side : o->side_no);
    EXPECT_EQ(w->count143, r.placement);
    EXPECT_EQ(w->x, r.position ? o->wk.x : 0);
    EXPECT_EQ(w->y, r.position ? o->wk.y : 0);
    EXPECT_EQ(w->z, r.position ? o->wk.z : 0);
    // These creators only fill in the record. The work stays hidden in phase 0 because its move
    // entry has not run yet, unlike with the creators that take their first step at once.
    EXPECT_EQ(w->shown, 0);
    EXPECT_EQ(w->phase, 0);
  }
  Work_init();
}

TEST(effect_creators, efct_set_k_makes_a_linked_pair_or_the_first_alone) {
  for (int32_t free_works = 1; free_works <= 2; free_works++) {
    CASE("free works", free_works);
    // The setup must come before the draining loop, which parks spare works in list 9, away from
    // list 1 where the pair's first work is expected, until exactly free_works are left.
    PLW* o = owner_for_creators();
    while (Work_free_ctr > free_works) Pull_work(nullptr, 9, pull_top);
    // Of the arguments, 3 lands in kind[0], 1 picks the cell of efct_mv_tbl__77 and 4 lands in
    // kind[1].
    WORK* a = efct_set_k(o, 3, 1, 4);
    ASSERT_TRUE(a != nullptr);
    EXPECT_EQ(a->list, 1);
    EXPECT_EQ(a->move, efct_mv_tbl__77[1]);
    EXPECT_EQ(a->kind[0], 3);
    EXPECT_EQ(a->kind[1], 4);
    EXPECT_EQ(a->prio, 1);
    EXPECT_EQ(a->stack, owner_stack);
    // With a single free work the second one cannot be made. The first is still returned, with
    // target 0, so there is no partner to look at and the rest of the checks are skipped.
    if (free_works == 1) {
      EXPECT_EQ(a->target, 0u);
      continue;
    }
    // The partner is reachable only through the first work's target, as just the first is
    // returned. Its move entry and kinds 0x15 and 8 are its own and do not come from the arguments
    // 3, 1 and 4.
    WORK* b = work_at(a->target);
    EXPECT_EQ(b->move, port_slot_of(&pls1b_move7));
    EXPECT_EQ(b->kind[0], 0x15);
    EXPECT_EQ(b->kind[1], 8);
    EXPECT_EQ(b->prio, 1);
    EXPECT_EQ(b->stack, owner_stack);
    EXPECT_EQ(b->target, port_addr(a));
    EXPECT_EQ(b->owner, port_addr(o));
  }
  PLW* o = owner_for_creators();
  while (Work_free_ctr > 0) Pull_work(nullptr, 9, pull_top);
  // With nothing free, both creators must return null instead of writing to a work they did not
  // get.
  EXPECT_TRUE(efct_set_k(o, 3, 1, 4) == nullptr);
  EXPECT_TRUE(efct_set_00280BF0(o, 3, 1, 4) == nullptr);
  Work_init();
}

TEST(effect_creators, the_companion_creator_copies_the_owner_and_links_it) {
  PLW* o = owner_for_creators();
  o->wk.disp_flags = 0x420;
  o->wk.scale_x = 1.5f;
  o->wk.rgb[1] = 0.25f;
  efct_set_001AEBA0(o);
  WORK* w = newest_of(0);
  ASSERT_TRUE(w != nullptr);
  EXPECT_EQ(w->move, port_slot_of(&pet1e_move));
  // The companion is marked with live 255, where the creators in the table store 1.
  EXPECT_EQ(w->live, 255);
  // The link runs from the owner to the companion: the creator writes the owner's own target
  // field.
  EXPECT_EQ(o->wk.target, port_addr(w));
  EXPECT_EQ(w->stack, owner_stack);
  EXPECT_EQ(w->prio, owner_prio + 1);
  EXPECT_EQ(w->disp_flags, 0x420u);
  EXPECT_EQ(bits(w->scale_x), bits(1.5f));
  EXPECT_EQ(bits(w->rgb[1]), bits(0.25f));
  Work_init();
}

TEST(effect_creators, the_first_move_step_runs_in_the_creation_frame_unless_the_opponent_freezes) {
  for (int32_t freeze = 0; freeze <= 1; freeze++) {
    CASE("opponent freeze", freeze);
    PLW* o = owner_for_creators();
    o->wk.disp_flags = 0x400;
    o->wk.scale_x = 1.25f;
    o->wk.scale_y = 0.75f;
    o->wk.alpha = 0.5f;
    // The freeze has to be set before the creator is called, because the creator decides there and
    // then whether to take the first step.
    player_work[1].super_freeze = static_cast<uint8_t>(freeze);
    free_set_0027EB90(o, 0);
    WORK* w = newest_of(0);
    ASSERT_TRUE(w != nullptr);
    EXPECT_EQ(w->move, port_slot_of(&pls19_move));
    // Bit 0x400 is the owner's. Bit 0x20 is not set on the owner here, so it must come from the
    // creation itself. The mask leaves the other bits open.
    EXPECT_EQ(w->disp_flags & 0x420u, 0x420u);
    EXPECT_EQ(bits(w->scale_x), bits(1.25f));
    EXPECT_EQ(bits(w->scale_y), bits(0.75f));
    EXPECT_EQ(bits(w->alpha), bits(0.5f));
    // The kind routine's start moves the phase on (and places the object) only when it ran.
    EXPECT_EQ(w->phase != 0, freeze == 0);
    // Checked only under the freeze: without the first step the work still holds the stack the
    // creator stored, while a step that ran may have placed the object elsewhere.
    if (freeze != 0) EXPECT_EQ(w->stack, 2);
    // Cleared in each round, since a freeze left on would also hold back the first steps counted
    // below.
    player_work[1].super_freeze = 0;
  }
  // A model bound to a named entry runs once, at creation.
  PLW* o = owner_for_creators();
  // Both bindings last until the end of the test, so each creator finds its entry. The count then
  // goes from 0 to 1 to 2, one call per creation.
  port_test::bound<void(WORK*)> b1(creator_call::entry.pls2e_move, model_move);
  port_test::bound<void(WORK*)> b2(creator_call::entry.pls2b_move, model_move);
  model_calls = 0;
  free_set_002904D0(o, 1);
  EXPECT_EQ(model_calls, 1);
  EXPECT_EQ(newest_of(0)->stack, 2);
  free_set_0028DD70(o, 1);
  EXPECT_EQ(model_calls, 2);
  EXPECT_EQ(newest_of(0)->side, owner_own_side);
  Work_init();
}

TEST(effect_creators, a_bad_index_or_a_foreign_owner_creates_nothing_and_is_a_hole) {
  struct bad {
    const char* hole;
    void (*make)(PLW*);
  };
  // The table rows ask for indexes that have no cell, such as 9 where cell 8 is used by a valid
  // row above. The last row passes an address 8 bytes into a real player record: it is not null,
  // yet it is not the start of a record, so it must be refused as well.
  const bad rows[] = {
      {"free_mv_tbl__50[6]", [](PLW* o) { free_set_00277AF0(o, 6); }},
      {"free_mv_tbl__61[9]", [](PLW* o) { free_set_002797D0(o, 0, 9); }},
      {"efct_mv_tbl__77[200]", [](PLW* o) { efct_set_k(o, 0, 200, 0); }},
      {"free_mv_tbl__53[6]", [](PLW* o) { free_set_0028F3C0(o, 6, 0); }},
      {"effect creator: owner is not a player record",
       [](PLW* o) { free_set3(reinterpret_cast<PLW*>(work_at(port_addr(o) + 8)), 0); }},
  };
  for (const bad& r : rows) {
    CASE(r.hole, 0);
    PLW* o = owner_for_creators();
    // Clears the earlier counts, so the single hole expected below can only come from this row's
    // call.
    port_holes_reset();
    int32_t free_before = Work_free_ctr;
    r.make(o);
    EXPECT_EQ(Work_free_ctr, free_before);
    EXPECT_EQ(flow_test::hole_calls(r.hole), 1u);
  }
}

// ---- Follower steps ----

namespace {

// These have static storage because the works keep their addresses as plain 32-bit numbers, which
// must stay valid after follower_work has returned.
alignas(4) CHAR_FRAME owner_frame, partner_frame;

// byte is the offset in the frame of the animation number the member reads. waits says that
// hit-stop holds its animation. partner says that it reads the frame of the work in its target
// instead of its owner's.
struct follower {
  const char* name;
  void (*step)(WORK*);
  uint32_t byte;
  bool waits, partner;
};

const follower followers[] = {
    {"efct_char_set", efct_char_set, 19, true, false},
    {"efct_char_set_00181030", efct_char_set_00181030, 19, true, false},
    {"efct_char_set_00287440", efct_char_set_00287440, 19, false, false},
    {"efct_char_set_0028AAF0", efct_char_set_0028AAF0, 19, false, false},
    {"efct_char_set_0028DC80", efct_char_set_0028DC80, 19, false, false},
    {"efct_char_set_0017AC90", efct_char_set_0017AC90, 18, true, false},
    {"efct_char_set_001806F0", efct_char_set_001806F0, 18, false, true},
    {"free_char_set", free_char_set, 18, true, false},
    {"free_char_set_00180FA0", free_char_set_00180FA0, 18, true, false},
    {"free_char_set_002873C0", free_char_set_002873C0, 18, false, false},
    {"free_char_set_0028AA70", free_char_set_0028AA70, 18, false, false},
    {"free_char_set_0028DC00", free_char_set_0028DC00, 18, false, false},
    {"free_char_set_00293370", free_char_set_00293370, 18, false, false},
};

// The byte of the frame the follower reads (its partner's for the partner member); the other
// frame byte and the other frame are set to something else, so a step reading them shows.
void announce(const follower& f, uint8_t b) {
  uint8_t* read = reinterpret_cast<uint8_t*>(f.partner ? &partner_frame : &owner_frame);
  uint8_t* other = reinterpret_cast<uint8_t*>(f.partner ? &owner_frame : &partner_frame);
  read[f.byte] = b;
  // 37 - byte swaps the two offsets: 18 gives 19 and 19 gives 18. The 1 written there is itself a
  // playable number, so with b 2 a member reading the wrong place shows cell 110 instead of 120.
  read[37 - f.byte] = 1;
  other[f.byte] = other[37 - f.byte] = 1;
}

WORK* follower_work(PLW* o) {
  // The partner gets its frame for every member, also for those that ignore it, so that reading
  // the wrong frame gives a wrong number rather than nothing. No move entry is set on either work,
  // because the tests call the step directly.
  WORK* partner = Pull_work(nullptr, 0, pull_top);
  partner->frame = port_addr(&partner_frame);
  o->wk.frame = port_addr(&owner_frame);
  WORK* w = Pull_work(nullptr, 0, pull_top);
  w->owner = port_addr(o);
  w->target = port_addr(partner);
  w->char_data = o->wk.char_data;
  return w;
}

}  // namespace

TEST(effect_followers, the_frame_byte_shows_hides_and_restarts_the_animation) {
  for (const follower& f : followers) {
    CASE(f.name, 0);
    PLW* o = fresh_effects();
    WORK* w = follower_work(o);
    struct beat {
      uint8_t b, playing, shown;
      int16_t cell;
    };
    // Animation 2: frames 120, 121 of one game frame, then a hold on 122.
    const beat beats[] = {{2, 2, 1, 120}, {2, 2, 1, 121}, {0, 0, 0, 121}, {2, 2, 1, 120}};
    // The beats run in order on one work and depend on each other. The 0 hides the work and clears
    // kind[2] but leaves the cell at 121. The 2 after it therefore counts as a new number and
    // starts again at 120 instead of going on to 122.
    for (const beat& b : beats) {
      announce(f, b.b);
      f.step(w);
      EXPECT_EQ(w->kind[2], b.playing);
      EXPECT_EQ(w->shown, b.shown);
      EXPECT_EQ(w->ss_char, b.cell);
    }
  }
  Work_init();
}

TEST(effect_followers, hit_stop_holds_a_waiting_member_but_not_a_new_number) {
  for (const follower& f : followers) {
    CASE(f.name, 0);
    PLW* o = fresh_effects();
    WORK* w = follower_work(o);
    announce(f, 2);
    f.step(w);
    o->hit_stop_still = 3;
    f.step(w);
    // A waiting member is still on the first cell, 120; the others have moved on to 121 in spite
    // of the hit-stop.
    EXPECT_EQ(w->ss_char, f.waits ? 120 : 121);
    // The hit-stop is still set when the number changes from 2 to 1. Every member must start the
    // new animation at 110 at once, since only a number already playing is held.
    announce(f, 1);
    f.step(w);
    EXPECT_EQ(w->kind[2], 1);
    EXPECT_EQ(w->ss_char, 110);
  }
  Work_init();
}
