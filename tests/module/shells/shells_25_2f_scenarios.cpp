// The shell starters of fighters 0x25-0x2f, the two-step vanish tables of 0x25-0x2d, 0x29's vanish
// effect, the placement, mirror and voice operations of 0x26, 0x2b and 0x2c and the shell hit
// marks, on the generator's character data (shell_fixture.h). The fighters' shell entries and
// kind tables are their own objects: the tests bind them to the fixture's test shell, which runs
// the template routines as the shells' set-ups and flights do.
// "shells_25_2f <dir>" prints "shells 25-2f ok".
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "game/chars/pl25.h"
#include "game/chars/pl29.h"
#include "game/chars/pl29_2d_common.h"
#include "game/chars/pl2d.h"
#include "game/player/char_frame.h"
#include "game/player/hit_boxes.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/guest_image.h"
#include "port/runtime/ps2_float.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/shells/shell_fixture.h"

using namespace shell_test;
using flow_test::hole_calls;

namespace {

// Entries of their own for the kind tables' cells, so a test sees which cell a starter took.
template <int K>
void kind_entry(HITCK_WORK* s) {
  // K is not used in the body. It exists to give each kind a function of its own, and so a slot of
  // its own, while the shell behaves like the fixture's test shell whichever entry drives it.
  test_move(s);
}
using entry_fn = void (*)(HITCK_WORK*);
// Index k is the entry for kind k. 0x2d's table takes all eleven and 0x25's takes the first eight,
// so the array must stay at least as long as the longer table.
const entry_fn kind_entries[] = {kind_entry<0>, kind_entry<1>, kind_entry<2>, kind_entry<3>,
                                 kind_entry<4>, kind_entry<5>, kind_entry<6>, kind_entry<7>,
                                 kind_entry<8>, kind_entry<9>, kind_entry<10>};

// The starters that go through a named entry. 0x25 and 0x2d are absent because they pick their
// mover from a kind table, which fill_kind_tables covers.
shell_entries::entry* const fixed_entries[] = {
    &shell_entries::pshl26_move, &shell_entries::pshl27_move, &shell_entries::pshl28_move,
    &shell_entries::pshl29_move, &shell_entries::pshl2b_move, &shell_entries::pshl2c_move,
    &shell_entries::pshl2f_move};

// The kind tables' cells as they were before the test entries went in. They are valid between
// start() and the matching stop(); a second start() without a stop() would save the test entries
// as if they were the real cells.
uint32_t saved25[8], saved2d[11];

// Must run after the fix-ups, so that the saved copies hold the cells as the fix-ups left them and
// stop() can put exactly those back.
void fill_kind_tables() {
  memcpy(saved25, pshl25_set_tbl__38, sizeof saved25);
  memcpy(saved2d, pshl2d_set_tbl__38, sizeof saved2d);
  for (uint32_t k = 0; k < 8; k++) pshl25_set_tbl__38[k] = port_slot_of(kind_entries[k]);
  for (uint32_t k = 0; k < 11; k++) pshl2d_set_tbl__38[k] = port_slot_of(kind_entries[k]);
}

// Sets up one case with fighter c. Each call needs a stop() before the next one, on early exits
// too, since the bindings and table cells changed here are global and would leak into the
// following case.
void start(uint8_t c) {
  fresh(c);
  port_apply_fixups(port_fixup_list1);
  for (shell_entries::entry* e : fixed_entries) port_test::bind(*e, test_move);
  fill_kind_tables();
}

// Undoes start(): the fixed entries lose their test mover and both kind tables get their saved
// cells back. Tables that a test changes by itself, such as 0x2b's phase table, are not covered
// here.
void stop() {
  for (shell_entries::entry* e : fixed_entries) port_test::unbind(*e);
  memcpy(pshl25_set_tbl__38, saved25, sizeof saved25);
  memcpy(pshl2d_set_tbl__38, saved2d, sizeof saved2d);
  finish();
}

HITCK_WORK* at(uint32_t a) { return port_at<HITCK_WORK>(a); }

// The pool with only `n` records left free.
void leave_free(int32_t n) {
  while (Hitck_free_ctr > n) Pull_hitck(nullptr, work_list_hitck, pull_top);
}

// The one record of the chain with entry `slot`, or nullptr.
HITCK_WORK* with_entry(uint32_t slot) {
  // The walk goes to the end of the chain, so with several matches the last one wins. The caller
  // uses it where a single shell has been started.
  HITCK_WORK* found = nullptr;
  for (uint32_t a = Hitck_chain_top; a != 0; a = at(a)->wk.next) {
    if (at(a)->wk.move == slot) found = at(a);
  }
  return found;
}

// A cell of a kind table names `fn`: its slot once built, its hole until then.
bool cell_names(const uint32_t* cell, const char* fn) {
  // A slot of 0 means that the function is not built. The cell is then judged by the name of the
  // hole it waits for, which lets the same check pass before and after a mover is added.
  uint32_t slot = port_function_slot(fn);
  if (slot != 0) return *cell == slot;
  const char* hole = port_cell_hole_name(cell);
  return hole != nullptr && strcmp(hole, fn) == 0;
}

// ---- Starters ----

void kind_tables_registered() {
  // Calls fresh() and the fix-ups directly, because start() would replace the very cells under
  // test with the test entries. Nothing is bound here, so finish() is enough at the end.
  CASE("the kind tables' cells name their movers", 0);
  fresh(0x25);
  port_apply_fixups(port_fixup_list1);
  // Eleven kinds share five movers: kinds 2-4, 5-7 and 8-10 each run one function, so a cell is
  // checked by function name and not by a name built from its index.
  static const char* const names2d[] = {"pshl2d_00_move", "pshl2d_01_move", "pshl2d_02_move", "pshl2d_02_move",
                                        "pshl2d_02_move", "pshl2d_05_move", "pshl2d_05_move", "pshl2d_05_move",
                                        "pshl2d_08_move", "pshl2d_08_move", "pshl2d_08_move"};
  for (uint32_t k = 0; k < 11; k++) EXPECT_TRUE(cell_names(&pshl2d_set_tbl__38[k], names2d[k]));
  char name[32];
  for (uint32_t k = 0; k < 8; k++) {
    snprintf(name, sizeof name, "pshl25_%02u_move", k);
    EXPECT_TRUE(cell_names(&pshl25_set_tbl__38[k], name));
  }
  // This table is a single variable, not an array, hence no index.
  EXPECT_EQ(pshl2b_jmp_tbl__44, port_slot_of(pshl2b_00_move));  // one cell
  EXPECT_EQ(pshl2d_00_die_tbl__146[1], port_slot_of(pshl2d_00_die1));
  // The second of 0x2c's two vanish tables starts with the step named for kind 1.
  EXPECT_EQ(pshl2c_00_die_tbl__207[0], port_slot_of(pshl2c_01_die0));
  finish();
}

// Kind 0 of 0x25 starts two shells in one call. The cases cover the call running out of records
// halfway, the complete pair, and a kind that starts a single shell.
void pshl25_pair() {
  CASE("0x25's pair with one free record: the upper shell starts, the books read 0", 0);
  start(0x25);
  PLW* o = p1();
  // One record is enough for the first shell and not for the second. The failed second start makes
  // the result and +registered_work 0, yet the first shell stays in flight and counted, so the
  // count reads 1.
  leave_free(1);
  uint32_t r = pshl25_set(o, 0, 5);
  EXPECT_EQ(r, 0u);
  EXPECT_EQ(o->registered_work, 0u);
  EXPECT_EQ(o->live_shells, 1);
  EXPECT_EQ(o->char_work[0], 1);
  EXPECT_EQ(Hitck_free_ctr, 0);
  HITCK_WORK* upper = with_entry(port_slot_of(kind_entries[0]));
  EXPECT_TRUE(upper != nullptr);
  // The caller passed 5. The pair ignores that argument and numbers its shells 0 and 1.
  if (upper != nullptr) EXPECT_EQ(upper->wk.kind[1], 0);
  stop();

  CASE("0x25's pair with a sub-kind argument: sub-kinds 0 and 1, the side of the owner's +140", 1);
  start(0x25);
  o = p1();
  // The two side fields differ on purpose: the shells must end with side 1, which shows that 0x25
  // reads wk.side and not side_no. Likewise the owner's stack of 5 must not reach the shells,
  // which get 2.
  o->wk.side = 1;
  o->side_no = 0;
  o->wk.stack = 5;
  o->wk.target = 0;
  HITCK_WORK* lower = at(pshl25_set(o, 0, 7));
  EXPECT_EQ(o->registered_work, port_addr(lower));
  EXPECT_EQ(o->live_shells, 2);
  EXPECT_EQ(Hitck_chain_ctr, 2);
  // The starter returns the second shell. The chain holds exactly two records, so the other one is
  // the first shell, whichever end of the chain new records join.
  HITCK_WORK* first = at(Hitck_chain_top) == lower ? at(lower->wk.next) : at(Hitck_chain_top);
  HITCK_WORK* const pair[] = {first, lower};
  for (HITCK_WORK* s : pair) {
    EXPECT_EQ(s->wk.kind[0], 0);
    EXPECT_EQ(s->wk.move, port_slot_of(kind_entries[0]));
    EXPECT_EQ(s->wk.stack, 2);
    EXPECT_EQ(s->wk.side, 1);
  }
  EXPECT_EQ(first->wk.kind[1], 0);
  EXPECT_EQ(lower->wk.kind[1], 1);

  CASE("0x25's other kinds: one shell of the kind's cell with the caller's sub-kind", 2);
  // Runs on the state the pair left: the count goes from 2 to 3, so this kind adds one shell, and
  // here the sub-kind argument of 3 is kept.
  HITCK_WORK* s = at(pshl25_set(o, 7, 3));
  EXPECT_EQ(s->wk.move, port_slot_of(kind_entries[7]));
  EXPECT_EQ(s->wk.kind[1], 3);
  EXPECT_EQ(o->live_shells, 3);
  stop();
}

// What each starter writes: the row's call, then the fields it must leave.
struct starter_row {
  const char* name;
  uint8_t c;
  uint32_t (*call)(PLW*);
  uint32_t entry;  // 0: the fixed entry's test shell
  uint8_t sub_kind, stack;  // stack 255: the owner's
  uint8_t wide;
  // How much the call itself adds to the owner's live_shells. It is 0 for both kinds of 0x27, for
  // 0x2b and for 0x2d, whose starters leave the count as it is.
  int32_t counted;
  // named: the call writes the shell's address to the owner's registered_work. names_move: it also
  // writes it to the owner's wk.target, which among these rows 0x26's does.
  bool named, names_move;
};

// The wrappers bring starters with different parameters to one signature, so that starters_fields
// and starters_without_records can share them.
uint32_t call25(PLW* p) { return pshl25_set(p, 3, 2); }
uint32_t call26(PLW* p) { return pshl26_set(p, 4); }
uint32_t call27_0(PLW* p) { return pshl27_set(p, 0); }
uint32_t call27_1(PLW* p) { return pshl27_set(p, 1); }
uint32_t call28(PLW* p) { return pshl28_set(p, 3, 2); }
// The result is taken from registered_work instead of from the starter. That works in both tests,
// since this starter writes the shell's address there on success and 0 when no record is free;
// call2b does the same.
uint32_t call29(PLW* p) {
  pshl29_set(p, 3, 2);
  return p->registered_work;
}
uint32_t call2b(PLW* p) {
  pshl2b_set(p, 0);
  return p->registered_work;
}
uint32_t call2c(PLW* p) { return pshl2c_set(p, 2); }
uint32_t call2d_3(PLW* p) { return pshl2d_set(p, 3); }
uint32_t call2d_6(PLW* p) { return pshl2d_set(p, 6); }
uint32_t call2d_10(PLW* p) { return pshl2d_set(p, 10); }
uint32_t call2f(PLW* p) { return pshl2f_set(p, 1, 9); }

void starters_fields() {
  // Slots of the test entries for kinds 3, 6 and 10, one from each group of 0x2d kinds that share
  // a mover. The test entries differ per kind, so a starter that took a neighbouring cell would be
  // noticed.
  const uint32_t kind2d[3] = {port_slot_of(kind_entries[3]), port_slot_of(kind_entries[6]),
                              port_slot_of(kind_entries[10])};
  const starter_row rows[] = {
      {"pshl25_set(3, 2)", 0x25, call25, port_slot_of(kind_entries[3]), 2, 2, 0, 1, true, false},
      {"pshl26_set(4)", 0x26, call26, 0, 0, 0, 0, 1, true, true},
      {"pshl27_set(0)", 0x27, call27_0, 0, 0, 0, 0, 0, true, false},
      {"pshl27_set(1)", 0x27, call27_1, 0, 0, 0, 0, 0, false, false},
      {"pshl28_set(3, 2)", 0x28, call28, 0, 2, 255, 0, 1, true, false},
      {"pshl29_set(3, 2)", 0x29, call29, 0, 2, 2, 0, 1, true, false},
      {"pshl2b_set(0)", 0x2B, call2b, 0, 0, 255, 0, 0, true, false},
      {"pshl2c_set(2)", 0x2C, call2c, 0, 0, 255, 0, 1, true, false},
      {"pshl2d_set(3)", 0x2D, call2d_3, kind2d[0], 0, 2, 0, 0, true, false},
      {"pshl2d_set(6)", 0x2D, call2d_6, kind2d[1], 0, 2, 0, 0, true, false},
      {"pshl2d_set(10)", 0x2D, call2d_10, kind2d[2], 0, 2, 0, 0, true, false},
      {"pshl2f_set(1, 9)", 0x2F, call2f, 0, 9, 2, 1, 1, true, false},
  };
  int32_t i = 0;
  for (const starter_row& r : rows) {
    CASE(r.name, i++);
    start(r.c);
    PLW* o = p1();
    // With side_no 0 and wk.side 1, a shell on side 0 proves the source of its side. For 0x25 both
    // are 1 here; pshl25_pair is where they differ for it.
    o->wk.side = 1;  // the side comes from +1352 for all but 0x25
    o->side_no = r.c == 0x25 ? 1 : 0;
    o->wk.stack = 6;
    o->strength = 2;
    o->wk.player_no = 0;
    o->cc_timer = 77;
    o->vitality_level = 3;
    o->live_shells = 4;
    // 0x1234 and 0x5678 are markers, not addresses of shells. A field that still holds its marker
    // was not written, which tells "left alone" apart from "cleared to 0".
    o->registered_work = 0x1234;
    o->wk.target = 0x5678;
    HITCK_WORK* s = nullptr;
    uint32_t result = r.call(o);
    // Leaves s at the last record of the chain. None of the rows uses 0x25's pair, so the call
    // adds one shell and that record is it.
    for (uint32_t a = Hitck_chain_top; a != 0; a = at(a)->wk.next) s = at(a);
    EXPECT_TRUE(s != nullptr);
    // stop() has to run before the continue, or the next row would save the test entries as the
    // original table cells.
    if (s == nullptr) {
      stop();
      continue;
    }
    EXPECT_EQ(result, port_addr(s));
    EXPECT_EQ(o->registered_work, r.named ? port_addr(s) : 0x1234u);
    // For example 0x28 goes from 4 to 5 while 0x2b stays at 4.
    EXPECT_EQ(o->live_shells, 4 + r.counted);
    EXPECT_EQ(o->wk.target, r.names_move ? port_addr(s) : 0x5678u);
    EXPECT_EQ(s->wk.move, r.entry != 0 ? r.entry : port_slot_of(test_move));
    EXPECT_EQ(s->wk.owner, port_addr(o));
    EXPECT_EQ(s->wk.char_id, r.c);
    EXPECT_EQ(s->wk.live, 1);
    EXPECT_EQ(s->wk.shown, 0);
    EXPECT_EQ(s->wk.phase, 0);
    EXPECT_EQ(s->wk.kind[1], r.sub_kind);
    EXPECT_EQ(s->wk.stack, r.stack == 255 ? 6 : r.stack);
    EXPECT_EQ(s->wk.wide_flag, r.wide);
    EXPECT_EQ(s->wk.side, r.c == 0x25 ? 1 : 0);
    EXPECT_EQ(s->strength, 2);
    EXPECT_EQ(s->cc_timer, 77);
    EXPECT_EQ(s->vitality_level, 3);
    stop();
  }
}

// With the pool empty a starter returns 0 and leaves the count alone. It still clears
// registered_work, except for 0x27's kind 1, which never names its shell and so keeps the marker
// 0x1234.
void starters_without_records() {
  struct row {
    const char* name;
    uint8_t c;
    uint32_t (*call)(PLW*);
    bool clears;
  } rows[] = {{"pshl25_set", 0x25, call25, true},  {"pshl26_set", 0x26, call26, true},
              {"pshl27_set(0)", 0x27, call27_0, true}, {"pshl27_set(1)", 0x27, call27_1, false},
              {"pshl28_set", 0x28, call28, true},  {"pshl29_set", 0x29, call29, true},
              {"pshl2b_set", 0x2B, call2b, true},  {"pshl2c_set", 0x2C, call2c, true},
              {"pshl2d_set", 0x2D, call2d_3, true}, {"pshl2f_set", 0x2F, call2f, true}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    start(r.c);
    leave_free(0);
    PLW* o = p1();
    o->live_shells = 2;
    o->registered_work = 0x1234;
    EXPECT_EQ(r.call(o), 0u);
    EXPECT_EQ(o->registered_work, r.clears ? 0u : 0x1234u);
    EXPECT_EQ(o->live_shells, 2);
    stop();
  }
  CASE("0x25's pair with no record: nothing, +960 untouched", i++);
  start(0x25);
  leave_free(0);
  // Compare pshl25_pair, where one free record is enough to set this byte to 1. With none, the
  // pair gives up before writing it.
  p1()->char_work[0] = 0;
  EXPECT_EQ(pshl25_set(p1(), 0, 0), 0u);
  EXPECT_EQ(p1()->char_work[0], 0);
  EXPECT_EQ(p1()->live_shells, 0);
  stop();
}

void starters_waiting() {
  CASE("an entry not built: nothing starts, one hole names it", 0);
  start(0x26);
  // Takes back the binding that start() made, so the entry is empty unless the real mover is
  // linked in. In that case there is no hole to observe and the checks are skipped.
  port_test::unbind(shell_entries::pshl26_move);
  if (!shell_entries::pshl26_move.present()) {
    uint32_t before = hole_calls("pshl26_move");
    p1()->registered_work = 0x1234;
    EXPECT_EQ(pshl26_set(p1(), 0), 0u);
    EXPECT_EQ(hole_calls("pshl26_move"), before + 1);
    // No record has left the pool: the missing entry stops the start before a shell joins the
    // chain, and the books read as they do after a failed pull.
    EXPECT_EQ(Hitck_chain_ctr, 0);
    EXPECT_EQ(p1()->registered_work, 0u);
    EXPECT_EQ(p1()->live_shells, 0);
  }
  stop();

  CASE("a kind past a kind table or an empty cell: nothing starts, one hole names table and index", 1);
  start(0x2D);
  // 11 is the first index past 0x2d's kinds 0-10, and 8 the first past 0x25's kinds 0-7. Counts
  // are compared with a reading taken just before the call, so holes reported earlier do not
  // matter.
  uint32_t before = hole_calls("pshl2d_set_tbl__38[11]");
  EXPECT_EQ(pshl2d_set(p1(), 11), 0u);
  EXPECT_EQ(hole_calls("pshl2d_set_tbl__38[11]"), before + 1);
  before = hole_calls("pshl25_set_tbl__38[8]");
  EXPECT_EQ(pshl25_set(p1(), 8, 0), 0u);
  EXPECT_EQ(hole_calls("pshl25_set_tbl__38[8]"), before + 1);
  // Empties a cell inside the table. The hole's name depends on the build: the mover's name if the
  // cell is registered as waiting for one, otherwise the table name with its index. stop()
  // restores the cell.
  pshl25_set_tbl__38[4] = 0;
  const char* waiting = port_cell_hole_name(&pshl25_set_tbl__38[4]);  // a cell waiting for its mover
  if (waiting == nullptr) waiting = "pshl25_set_tbl__38[4]";
  before = hole_calls(waiting);
  EXPECT_EQ(pshl25_set(p1(), 4, 0), 0u);
  EXPECT_EQ(hole_calls(waiting), before + 1);
  EXPECT_EQ(Hitck_chain_ctr, 0);
  EXPECT_EQ(p1()->live_shells, 0);
  stop();
}

// The landed callers reach the built starters with their own declared types.
void callers() {
  // pl27_init makes the start itself, so the test calls no starter. The shell is kind 0, which
  // matches the pshl27_set(0) row: named and not counted.
  CASE("0x27's round set-up starts the pet: named, not counted", 0);
  start(0x27);
  pl27_init(p1());
  EXPECT_EQ(Hitck_chain_ctr, 1);
  EXPECT_EQ(p1()->registered_work, Hitck_chain_top);
  EXPECT_EQ(p1()->live_shells, 0);
  EXPECT_EQ(at(Hitck_chain_top)->wk.kind[0], 0);
  stop();

  CASE("the callers of 0x29's, 0x2b's, 0x2c's and 0x2d's starters", 1);
  start(0x29);
  // One player starts all five shells here, whatever its own fighter number. The count goes 1 for
  // 0x29, still 1 after 0x2b, 2 after 0x2c; 0x2d's start is not counted, and 0x25's kind 1 brings
  // the chain to five.
  pl29_call::pshl29_set(p1(), 1, 0);
  EXPECT_EQ(p1()->live_shells, 1);
  pl29_2d_call::pshl2b_set(p1(), 0);
  EXPECT_EQ(p1()->live_shells, 1);
  uint32_t c = pl29_2d_call::pshl2c_set(p1(), 2);
  EXPECT_EQ(c, p1()->registered_work);
  EXPECT_EQ(p1()->live_shells, 2);
  uint32_t d = pl2d_call::pshl2d_set(p1(), 9);
  EXPECT_EQ(at(d)->wk.move, port_slot_of(kind_entries[9]));
  EXPECT_EQ(pl25_call::pshl25_set(p1(), 1, 0) != 0, true);
  EXPECT_EQ(Hitck_chain_ctr, 5);
  stop();
}

// ---- Vanish steps ----

// A shell of p1 in its die phase at step 0, standing on animation `anim`.
HITCK_WORK* vanishing(uint8_t kind = 0, uint32_t anim = 7) {
  // shell_to_die moves the shell to phase 2 at step 0, the state in which a vanish table's first
  // cell is called. The animation matters to the caller: 7 suits the tests of an ending animation,
  // 1 those that look for a single step.
  HITCK_WORK* s = flying(p1(), 0, 0, 0, anim, kind);
  shell_to_die(s);
  return s;
}

void detach_rules() {
  CASE("a reflected shell counts off its owner's opponent", 0);
  start(0x28);
  PLW* o = p1();
  PLW* q = p2();
  HITCK_WORK* s = vanishing();
  // Both players name this shell and have a count, so the checks show which side the step touches:
  // the opponent goes from 2 to 1 and loses the name, while the owner keeps 3 and its name.
  s->reflected = 1;
  o->live_shells = 3;
  o->registered_work = port_addr(s);
  q->live_shells = 2;
  q->registered_work = port_addr(s);
  pshl28_00_die0(s);
  EXPECT_EQ(s->wk.rtn[0], 1);
  EXPECT_EQ(q->live_shells, 1);
  EXPECT_EQ(q->registered_work, 0u);
  EXPECT_EQ(o->live_shells, 3);
  EXPECT_EQ(o->registered_work, port_addr(s));
  s = vanishing();
  s->reflected = 1;
  // The opponent now names another shell. Its count still drops from 1 to 0, but the name stays,
  // so a reflected shell clears the name just when it is its own. An ordinary shell clears it in
  // any case, as the next case shows.
  q->registered_work = 0x1234;
  pshl28_00_die0(s);
  EXPECT_EQ(q->live_shells, 0);
  EXPECT_EQ(q->registered_work, 0x1234u);

  CASE("an ordinary shell clears its owner's +940 even after a newer start, and counts off once", 1);
  s = vanishing();
  o->live_shells = 2;
  o->registered_work = 0x1234;
  pshl2c_00_die0(s);
  EXPECT_EQ(o->registered_work, 0u);
  EXPECT_EQ(o->live_shells, 1);
  pshl2c_00_die1(s);  // step 1 gives nothing back again
  EXPECT_EQ(o->live_shells, 1);

  CASE("a count already 0 stays 0", 2);
  // The detach does not take the byte below 0, where it would wrap to 255.
  o->live_shells = 0;
  pshl2d_00_die0(vanishing());
  EXPECT_EQ(o->live_shells, 0);
  stop();
}

// Step 0 of every table: the detach, then what the step adds.
void steps_0() {
  // The expected effects of step 0 on top of the detach. 0x2b's and 0x2d's first steps depend on
  // the hit result and the kind, so pshl2b_hit_or_miss and pshl2d_growth check them.
  struct row {
    const char* name;
    uint8_t c;
    const uint32_t* table;
    int32_t anim;  // -1: the frame left as it was, -2: stepped once
    // Whether the step leaves bit 0x20 set in disp_flags.
    bool alpha_flag;
    int16_t timer;  // -1 untouched
    // half_alpha: alpha drops from 1.0 to 0.5. releases_move: the owner's wk.target is cleared.
    // hides: shown becomes 0.
    bool half_alpha, releases_move, hides;
  } rows[] = {
      {"pshl25_01_die0", 0x25, pshl25_01_die_tbl__206, -2, false, -1, false, false, false},
      {"pshl25_02_die0", 0x25, pshl25_02_die_tbl__253, -2, false, -1, false, false, false},
      {"pshl25_03_die0", 0x25, pshl25_03_die_tbl__353, -2, false, -1, false, false, false},
      {"pshl25_05_die0", 0x25, pshl25_05_die_tbl__474, 12, false, -1, false, false, false},
      {"pshl25_06_die0", 0x25, pshl25_06_die_tbl__529, -2, false, -1, false, false, false},
      {"pshl26_00_die0", 0x26, pshl26_00_die_tbl__87, 12, true, -1, false, true, false},
      {"pshl26_01_die0", 0x26, pshl26_01_die_tbl__152, -1, true, 10, true, true, false},
      {"pshl26_02_die0", 0x26, pshl26_02_die_tbl__261, -1, false, 1, false, true, true},
      {"pshl26_04_die0", 0x26, pshl26_04_die_tbl__385, 12, false, 1, false, true, false},
      {"pshl27_00_die0", 0x27, pshl27_00_die_tbl__742, -1, true, -1, false, false, false},
      {"pshl28_00_die0", 0x28, pshl28_00_die_tbl__145, -1, false, -1, false, false, false},
      {"pshl28_03_die0", 0x28, pshl28_03_die_tbl__216, -1, false, -1, false, false, false},
      {"pshl2c_00_die0", 0x2C, pshl2c_00_die_tbl__138, -1, false, -1, false, false, false},
      {"pshl2c_01_die0", 0x2C, pshl2c_00_die_tbl__207, -1, false, -1, false, false, false},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    start(r.c);
    PLW* o = p1();
    HITCK_WORK* s = vanishing(0, 1);  // animation 1: a 1-frame frame, then a 3-frame frame
    // 55 and alpha 1.0 are known starting values, so a step that does not write these fields can
    // be told from one that does.
    s->wk.timer0 = 55;
    s->wk.alpha = 1.0f;
    o->live_shells = 1;
    o->registered_work = port_addr(s);
    o->wk.target = port_addr(s);
    uint32_t frame = s->wk.frame;
    // Called through the table's cell and not by function name, so a cell holding the wrong step
    // fails as well.
    port_slot_call<void(HITCK_WORK*)>(r.table[0], r.name, s);
    // Step 0 moves on to step 1 within the die phase; the change to phase 3 is left to step 1.
    EXPECT_EQ(s->wk.rtn[0], 1);
    EXPECT_EQ(s->wk.phase, 2);
    EXPECT_EQ(o->live_shells, 0);
    EXPECT_EQ(o->registered_work, 0u);
    if (r.anim == -1) EXPECT_EQ(s->wk.frame, frame);
    // Animation 1's first frame lasts one frame, so a single step reaches the next frame record,
    // 20 bytes further on.
    if (r.anim == -2) EXPECT_EQ(s->wk.frame, frame + 20);
    if (r.anim >= 0) EXPECT_EQ(anim_of(s), r.anim);
    EXPECT_EQ((s->wk.disp_flags & 0x20) != 0, r.alpha_flag);
    EXPECT_EQ(s->wk.timer0, r.timer >= 0 ? r.timer : 55);
    EXPECT_EQ(s->wk.alpha, r.half_alpha ? 0.5f : 1.0f);
    EXPECT_EQ(o->wk.target, r.releases_move ? 0u : port_addr(s));
    EXPECT_EQ(s->wk.shown, r.hides ? 0 : 1);
    stop();
  }

  CASE("0x26's kinds 2 and 3 forget their names at +960 and +964", i++);
  start(0x26);
  const uint8_t kinds[] = {2, 3};
  for (uint8_t kind : kinds) {
    PLW* o = p1();
    // Fills both words with a pattern, so that each kind is seen to clear its own word and leave
    // the other: kind 2 the one at +960, kind 3 the one at +964.
    memset(o->char_work, 0xAA, 8);
    HITCK_WORK* s = vanishing(kind);
    // The release is conditional. In the table above the owner's target was this shell and was
    // cleared; here it names something else and must survive.
    o->wk.target = 0x1234;  // another shell is current
    pshl26_02_die0(s);
    EXPECT_EQ(o->wk.target, 0x1234u);
    uint32_t w960, w964;
    memcpy(&w960, &o->char_work[0], 4);
    memcpy(&w964, &o->char_work[4], 4);
    EXPECT_EQ(w960, kind == 2 ? 0u : 0xAAAAAAAAu);
    EXPECT_EQ(w964, kind == 2 ? 0xAAAAAAAAu : 0u);
  }
  stop();
}

// Step 1 from animation 7 (a 1-frame frame, then a hold, whose arrival sets the end bit): the
// calls until the erase phase, one more for the steps that act on the bit a call later.
void steps_1() {
  struct row {
    const char* name;
    const uint32_t* table;
    int32_t calls;
    bool hides;
  } rows[] = {
      {"pshl25_01_die1", pshl25_01_die_tbl__206, 1, true}, {"pshl25_02_die1", pshl25_02_die_tbl__253, 1, true},
      {"pshl25_03_die1", pshl25_03_die_tbl__353, 1, true}, {"pshl25_05_die1", pshl25_05_die_tbl__474, 1, true},
      {"pshl25_06_die1", pshl25_06_die_tbl__529, 1, true}, {"pshl26_00_die1", pshl26_00_die_tbl__87, 2, false},
      {"pshl26_04_die1", pshl26_04_die_tbl__385, 2, true}, {"pshl27_00_die1", pshl27_00_die_tbl__742, 2, false},
      {"pshl28_00_die1", pshl28_00_die_tbl__145, 2, false}, {"pshl28_03_die1", pshl28_03_die_tbl__216, 2, false},
      {"pshl2b_00_die1", pshl2b_00_die_tbl__85, 2, false}, {"pshl2c_00_die1", pshl2c_00_die_tbl__138, 2, false},
      {"pshl2c_01_die1", pshl2c_00_die_tbl__207, 2, false}, {"pshl2d_00_die1", pshl2d_00_die_tbl__146, 2, false},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    // All rows run under fighter 0x25, since the steps are called straight from their cells and
    // the shells are built by the fixture.
    start(0x25);
    HITCK_WORK* s = vanishing(0, 7);
    // Enters step 1 directly, skipping the detach of step 0. The count of 1 must therefore still
    // be 1 at the end, as step 1 never counts off.
    s->wk.rtn[0] = 1;
    p1()->live_shells = 1;
    int32_t calls = 0;
    // The limit of 10 turns a step that never reaches the erase phase into a failed check instead
    // of an endless loop.
    while (s->wk.phase == 2 && calls < 10) {
      port_slot_call<void(HITCK_WORK*)>(r.table[1], r.name, s);
      calls++;
    }
    EXPECT_EQ(calls, r.calls);
    EXPECT_EQ(s->wk.phase, 3);
    EXPECT_EQ(s->wk.rtn[0], 0);
    EXPECT_EQ(s->wk.shown, r.hides ? 0 : 1);
    EXPECT_EQ(p1()->live_shells, 1);
    stop();
  }

  CASE("pshl26_01_die1: ten calls from a timer of 10, each shrinking by 0.1", i++);
  start(0x26);
  HITCK_WORK* s = vanishing(1, 0);
  pshl26_01_die0(s);
  s->wk.scale_x = 1.5f;
  s->wk.scale_y = 1.0f;
  // The expected scales repeat the same subtraction as often as the step runs. 0.1 has no exact
  // binary form, so ten subtractions from 1.0 end near 0 and not necessarily on it; the bits are
  // compared, and closeness to 0 is checked separately.
  float x = 1.5f, y = 1.0f;
  int32_t calls = 0;
  while (s->wk.phase == 2 && calls < 20) {
    pshl26_01_die1(s);
    x = ps2_float_sub_aligned(x, 0.1f);
    y = ps2_float_sub_aligned(y, 0.1f);
    calls++;
  }
  EXPECT_EQ(calls, 10);
  EXPECT_EQ(s->wk.rtn[0], 0);
  EXPECT_EQ(ps2_float_bits(s->wk.scale_x), ps2_float_bits(x));
  EXPECT_EQ(ps2_float_bits(s->wk.scale_y), ps2_float_bits(y));
  EXPECT_TRUE(s->wk.scale_y < 0.01f && s->wk.scale_y > -0.01f);
  stop();

  CASE("pshl26_02_die1: waits out its timer without stepping the animation", i++);
  start(0x26);
  s = vanishing(2, 1);
  pshl26_02_die0(s);
  uint32_t frame = s->wk.frame;
  uint8_t timer = s->wk.frame_timer;
  // pshl26_02_die0 set the timer to 1, so a single call ends the phase. Unlike the steps in the
  // table above, this one leaves rtn[0] at 1.
  pshl26_02_die1(s);
  EXPECT_EQ(s->wk.phase, 3);
  EXPECT_EQ(s->wk.rtn[0], 1);
  EXPECT_EQ(s->wk.frame, frame);
  EXPECT_EQ(s->wk.frame_timer, timer);
  stop();
}

void pshl2d_growth() {
  // The factors are float bit patterns: 0x40000000 is 2.0 and 0x3FCCCCCD is about 1.6. Kind 3 at
  // scale 1.5 thus ends at 3.0, and kind 9 at 1.25 at about 2.0. Kinds 1 and 9 take the smaller
  // factor, and each group of kinds has its own animation.
  struct row {
    uint8_t kind;
    float scale;
    uint32_t anim, factor;
  } rows[] = {{0, 1.0f, 15, 0x40000000}, {1, 1.0f, 16, 0x3FCCCCCD}, {3, 1.5f, 17, 0x40000000},
              {6, 1.0f, 18, 0x40000000}, {9, 1.0f, 19, 0x3FCCCCCD}, {9, 1.25f, 19, 0x3FCCCCCD}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("pshl2d_00_die0 by kind", i++);
    start(0x2D);
    PLW* o = p1();
    o->wk.scale_x = r.scale;
    o->wk.scale_y = r.scale;
    // z differs from x and y to show that the growth is flat: it must still be 0.75 afterwards,
    // with no factor applied.
    o->wk.scale_z = 0.75f;
    HITCK_WORK* s = vanishing(r.kind);
    pshl2d_00_die0(s);
    uint32_t want = ps2_float_mul(ps2_float_bits(r.scale), r.factor);
    EXPECT_EQ(anim_of(s), static_cast<int32_t>(r.anim));
    EXPECT_EQ(ps2_float_bits(s->wk.scale_x), want);
    EXPECT_EQ(ps2_float_bits(s->wk.scale_y), want);
    EXPECT_EQ(s->wk.scale_z, 0.75f);
    // Multiplying by 1.0 gives the factor back unchanged, which pins the expected bits without
    // relying on ps2_float_mul alone.
    if (r.kind == 9 && r.scale == 1.0f) EXPECT_EQ(want, 0x3FCCCCCDu);
    stop();
  }
}

void pshl2b_hit_or_miss() {
  // The shell starts at x 7. A result of 1 moves it to the player that was hit, at 100 or, when
  // reflected, at its owner's -100; it also picks animation 3 and stretches scale_y to 1.2.
  // Results 0 and -2 leave it at 7 with animation 4.
  struct row {
    const char* name;
    int8_t result;
    uint8_t reflected, flag34;
    int16_t x;
    uint32_t anim;
    int32_t voices;
  } rows[] = {{"a hit: at the opponent, the voice", 1, 0, 0, 100, 3, 1},
              {"a reflected hit: at its own owner", 1, 1, 0, -100, 3, 1},
              {"a hit with +34 set: no voice", 1, 0, 1, 100, 3, 0},
              {"a miss", 0, 0, 0, 7, 4, 0},
              {"a clash", -2, 0, 0, 7, 4, 0}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    start(0x2B);
    HITCK_WORK* s = vanishing();
    s->wk.x_int = 7;
    s->wk.scale_y = 1.0f;
    s->hit_result = r.result;
    s->reflected = r.reflected;
    s->wk.kind[2] = r.flag34;
    // Both counts start at 1, so the last check shows that the right player is counted off: the
    // owner, or the opponent for a reflected shell.
    p1()->live_shells = 1;
    p2()->live_shells = 1;
    pshl2b_00_die0(s);
    EXPECT_EQ(s->wk.trans_type, 4);
    EXPECT_EQ(s->wk.trans_no, 1);
    EXPECT_EQ(s->wk.x_int, r.x);
    EXPECT_EQ(anim_of(s), static_cast<int32_t>(r.anim));
    EXPECT_EQ(s->wk.scale_y, r.result == 1 ? 1.2f : 1.0f);
    EXPECT_EQ(requests_of(51 + 17 * s->wk.side, 42), r.voices);
    EXPECT_EQ((r.reflected ? p2() : p1())->live_shells, 0);
    stop();
  }
}

void vanish_effect_29() {
  CASE("ef_delshl29_set: a list-0 object of kind 7 at the shell, over its owner", 0);
  start(0x29);
  PLW* o = p1();
  o->side_no = 1;
  o->wk.prio = 20;
  HITCK_WORK* s = vanishing();
  // Both halves of x and y are non-zero, so copying just one half of a coordinate would be caught.
  s->wk.x = 0x00420001;
  s->wk.y = 0x00100002;
  s->wk.z = 3;
  s->wk.facing = 1;
  WORK* w = ef_delshl29_set(s);
  EXPECT_TRUE(w != nullptr);
  if (w != nullptr) {
    EXPECT_EQ(w->kind[0], 7);
    EXPECT_EQ(w->move, port_slot_of(pls29_move));
    EXPECT_EQ(w->live, 1);
    EXPECT_EQ(w->list, 0);
    EXPECT_EQ(w->owner, port_addr(o));
    EXPECT_EQ(w->char_id, 0x29);
    EXPECT_EQ(w->side, 1);
    EXPECT_EQ(w->wide_flag, 0);
    EXPECT_EQ(w->x, s->wk.x);
    EXPECT_EQ(w->y, s->wk.y);
    EXPECT_EQ(w->z, 3);
    EXPECT_EQ(w->facing, 1);
    EXPECT_EQ(w->stack, 2);
    // One below the owner's priority of 20.
    EXPECT_EQ(w->prio, 19);
  }

  CASE("ef_delshl29_set with the work pool empty", 1);
  // Pulls until the pool has nothing left; the loop ends on the first null result and needs no
  // body.
  while (Pull_work(nullptr, 0, 0) != nullptr) {
  }
  EXPECT_TRUE(ef_delshl29_set(s) == nullptr);
  stop();
}

// ---- 0x26, 0x2b and 0x2c's operations ----

void pshl26_place() {
  // The offset is scaled, cut toward zero and mirrored by facing. 11 * 1.5 = 16.5 gives 16, so x
  // is 116, or 84 when facing is 1. -11 gives -16 and also 84, where rounding down would give 83.
  // y is never mirrored: 50 + 4 * 1.5 = 56.
  struct row {
    uint8_t facing;
    int16_t dx, dy;
    float scale;
    int16_t x, y;
  } rows[] = {{0, 11, 4, 1.5f, 116, 56}, {0, -11, -4, 1.5f, 84, 44}, {1, 11, 4, 1.5f, 84, 56}, {1, 3, 0, 1.0f, 97, 50}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("pshl26_04_pos", i++);
    start(0x26);
    PLW* o = p1();
    o->wk.x_int = 100;
    o->wk.y_int = 50;
    o->wk.facing = r.facing;
    o->wk.scale_x = o->wk.scale_y = r.scale;
    // The table holds x, y pairs indexed by the owner's frame code, so code 5 reads cells 10 and
    // 11.
    o->wk.frame_b2 = 5;
    pshl26_04_pos_tbl__304[10] = r.dx;
    pshl26_04_pos_tbl__304[11] = r.dy;
    HITCK_WORK* s = vanishing();
    pshl26_04_pos(s);
    EXPECT_EQ(s->wk.x_int, r.x);
    EXPECT_EQ(s->wk.y_int, r.y);
    stop();
  }
  CASE("pshl26_04_pos with a frame code past the table: not moved, one hole", i++);
  start(0x26);
  HITCK_WORK* s = vanishing();
  s->wk.x_int = 9;
  s->wk.y_int = 8;
  // 6 is the first code past the table. The byte 0xFF must be read as signed: the hole's name
  // carries -1, not 255.
  const int8_t codes[] = {6, -1};
  for (int8_t code : codes) {
    p1()->wk.frame_b2 = static_cast<uint8_t>(code);
    char name[40];
    snprintf(name, sizeof name, "pshl26_04_pos_tbl__304[%d]", code);
    uint32_t before = hole_calls(name);
    pshl26_04_pos(s);
    EXPECT_EQ(hole_calls(name), before + 1);
    EXPECT_EQ(s->wk.x_int, 9);
    EXPECT_EQ(s->wk.y_int, 8);
  }
  stop();
}

int32_t phase_calls[4];
template <int P>
void phase_model(HITCK_WORK*) {
  phase_calls[P]++;
}

void pshl2b_mover() {
  CASE("pshl2b_00_move runs kind 0's phase table by +4", 0);
  start(0x2B);
  uint32_t saved[4];
  // This table is not among those stop() restores, so the test saves it here and puts it back
  // itself before stopping.
  memcpy(saved, pshl2b_00_jmp_tbl__52, sizeof saved);
  const entry_fn phases[] = {phase_model<0>, phase_model<1>, phase_model<2>, phase_model<3>};
  for (int k = 0; k < 4; k++) pshl2b_00_jmp_tbl__52[k] = port_slot_of(phases[k]);
  memset(phase_calls, 0, sizeof phase_calls);
  HITCK_WORK* s = vanishing();
  // Phase 1 runs twice and phase 2 not at all, so the counters show that the mover goes by the
  // phase byte and does not advance by itself.
  const uint8_t phases_run[] = {0, 1, 1, 3};
  for (uint8_t ph : phases_run) {
    s->wk.phase = ph;
    pshl2b_00_move(s);
  }
  EXPECT_EQ(phase_calls[0], 1);
  EXPECT_EQ(phase_calls[1], 2);
  EXPECT_EQ(phase_calls[2], 0);
  EXPECT_EQ(phase_calls[3], 1);
  s->wk.phase = 9;
  uint32_t before = hole_calls("pshl2b_00_jmp_tbl__52[9]");
  pshl2b_00_move(s);
  EXPECT_EQ(hole_calls("pshl2b_00_jmp_tbl__52[9]"), before + 1);
  memcpy(pshl2b_00_jmp_tbl__52, saved, sizeof saved);
  stop();
}

void pshl2c_mirror() {
  CASE("pshl2c_char_set2: beyond the opponent, copying the owner's frame code", 0);
  start(0x2C);
  PLW* o = p1();
  o->wk.x_int = 100;
  o->wk.y_int = 30;
  p2()->wk.x_int = 300;
  HITCK_WORK* s = vanishing(1, 7);
  o->wk.frame_b2 = 9;
  pshl2c_char_set2(s);
  // The owner is mirrored about the opponent: 2 * 300 - 100 = 500. The height is taken from the
  // owner as it is.
  EXPECT_EQ(s->wk.x_int, 500);
  EXPECT_EQ(s->wk.y_int, 30);
  EXPECT_EQ(anim_of(s), 9);
  EXPECT_EQ(s->wk.kind[2], 9);
  // Steps the animation away from its first frame. If the next call restarted it for the unchanged
  // code 9, the frame would jump back and the comparison would fail.
  shell_char_move(s);
  uint32_t moved = s->wk.frame;
  pshl2c_char_set2(s);  // the same code: the animation runs on
  EXPECT_EQ(s->wk.frame, moved);

  CASE("a frame code 0 forgets the number: the same code restarts its animation", 1);
  // Code 0 clears the remembered number in kind[2] without touching the running animation. The
  // next 9 then counts as a change and starts animation 9 over.
  o->wk.frame_b2 = 0;
  pshl2c_char_set2(s);
  EXPECT_EQ(s->wk.kind[2], 0);
  EXPECT_EQ(s->wk.frame, moved);
  o->wk.frame_b2 = 9;
  pshl2c_char_set2(s);
  EXPECT_TRUE(s->wk.frame != moved);
  EXPECT_EQ(anim_of(s), 9);
  EXPECT_EQ(s->wk.ss_char, 90);

  CASE("pshl2c_char_set starts animation n of list 2", 2);
  pshl2c_char_set(s, 12);
  EXPECT_EQ(anim_of(s), 12);
  stop();
}

void pshl2c_voices() {
  CASE("pshl2c_se_set: once per change of index, 0 re-arms, past 8 ignored", 0);
  start(0x2C);
  // Index v reads cell v - 1, so index 3 asks for 62 and index 8 for 67.
  for (int k = 0; k < 8; k++) pshl2c_se_tbl__287[k] = static_cast<uint8_t>(60 + k);
  static CHAR_FRAME frame;
  HITCK_WORK* s = vanishing();
  s->wk.frame = port_addr(&frame);
  // The first 3 speaks, the second is the same index and stays silent, 0 re-arms, and the last 3
  // speaks again: two requests. timer1 holds the index last accepted.
  const uint8_t indexes[] = {3, 3, 0, 3};
  for (uint8_t v : indexes) {
    frame.b15[0] = v;
    pshl2c_se_set(s);
  }
  EXPECT_EQ(requests_of(17, 62), 2);
  EXPECT_EQ(s->wk.timer1, 3);
  // 9 is past the eight cells. It is ignored and does not replace the remembered 3, so the 8 that
  // follows is a change and makes the third request.
  frame.b15[0] = 9;
  pshl2c_se_set(s);
  EXPECT_EQ(s->wk.timer1, 3);
  frame.b15[0] = 8;
  pshl2c_se_set(s);
  EXPECT_EQ(requests_of(17, 67), 1);
  EXPECT_EQ(player_test::request_count, 3);
  stop();
}

// ---- Hit marks ----

void hit_marks() {
  static ATCK_BOX record;
  // The owner's mark is n and the defender's is -n as a byte: 2 and 254 for a record of kind 2, 1
  // and 255 for the others. The starting value 7 is none of these, so an untouched mark is
  // recognisable.
  struct row {
    const char* name;
    bool player_attack;
    uint8_t byte19;
    uint8_t owner_mark, defender_mark, shell_hit;
  } rows[] = {{"a player's own attack changes nothing", true, 2, 7, 7, 0},
              {"a super's record", false, 2, 2, 254, 1},
              {"a normal record", false, 0, 1, 255, 1},
              {"a special's record", false, 1, 1, 255, 1},
              {"a record of kind 3", false, 3, 1, 255, 1}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    start(0x28);
    PLW* o = p1();
    PLW* d = p2();
    record.kind = r.byte19;
    // The record is reached through the defender, not through the shell or its owner.
    d->zero_920 = port_addr(&record);
    o->reaction_402[2] = 7;
    d->reaction_402[2] = 7;
    d->shell_hit = 0;
    HITCK_WORK* s = vanishing();
    WORK* attacker = r.player_attack ? &o->wk : &s->wk;
    EXPECT_EQ(shl_slow_ck(attacker, d), 0);
    EXPECT_EQ(o->reaction_402[2], r.owner_mark);
    EXPECT_EQ(d->reaction_402[2], r.defender_mark);
    EXPECT_EQ(d->shell_hit, r.shell_hit);
    stop();
  }
}

}  // namespace

// Each test sets up and tears down its own state, so they do not depend on their order. If the
// data cannot be loaded, the scenario returns before any test and before scenario_finish.
SCENARIO(shells_25_2f) {
  if (port_test::scenario_usage("usage: shells_25_2f <dir>\n")) return;
  if (!load(port_test::scenario_argv[0])) return;
  kind_tables_registered();
  pshl25_pair();
  starters_fields();
  starters_without_records();
  starters_waiting();
  callers();
  detach_rules();
  steps_0();
  steps_1();
  pshl2d_growth();
  pshl2b_hit_or_miss();
  vanish_effect_29();
  pshl26_place();
  pshl2b_mover();
  pshl2c_mirror();
  pshl2c_voices();
  hit_marks();
  port_test::scenario_finish("shells 25-2f");
}
