// The special-move routines of fighters 0x0f-0x1d and their sub-dispatchers: recorders stand in
// the cells, so each routine shows which table it reads, by which byte, and what its form adds
// before or after the cell. Also the timer tests of the move steps.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/chars/move_framework.h"
#include "game/chars/step_timers.h"
#include "game/player/step_table.h"
#include "game/player/throw_calls.h"
#include "port/runtime/guest_image.h"
#include "port/runtime/slot_call.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"
#include "tests/module/chars/move_harness.h"
#include "tests/module/player/dispatch_fixture.h"

using dispatch_test::hole_reached;

namespace {

// What ran, in order: "a" and "b" for the two recorders of the cells, "h0" / "h1" for the two
// corrections, "m" when +412 was already set as a cell ran.
char ran[64];
void ran_add(const char* s) { strncat(ran, s, sizeof ran - strlen(ran) - 1); }

int32_t cell_a(PLW* p) {
  ran_add(p->roll_mark ? "m" : "");
  ran_add("a");
  return 0;
}
int32_t cell_b(PLW*) {
  ran_add("b");
  return 0;
}
void rec_hosei0(PLW*) { ran_add("h0"); }
void rec_hosei1(PLW*) { ran_add("h1"); }

uint32_t* cells_of(uint32_t address) { return port_at<uint32_t>(address); }

// The byte of the record a routine reads its cell by.
enum by : uint8_t { by_step, by_strength, by_32, by_33, by_962, by_963, by_964 };
void set_byte(PLW* p, by b, uint8_t v) {
  switch (b) {
    case by_step:
      p->wk.rtn[2] = v;
      break;
    case by_strength:
      p->strength = v;
      break;
    case by_32:
      p->wk.kind[0] = v;
      break;
    case by_33:
      p->wk.kind[1] = v;
      break;
    case by_962:
    case by_963:
    case by_964:
      p->char_work[2 + (b - by_962)] = v;
      break;
  }
}

}  // namespace

TEST(special_moves_0f_1d, each_routine_runs_its_cell_by_its_byte_in_its_form) {
  struct row {
    const char* label;
    int32_t (*routine)(PLW*);
    uint32_t table;
    by byte;
    uint8_t index;
    int8_t marker;    // +176 after the cell
    const char* ran;  // the recorder of cell `index` is "a"; cell `index` - 1 holds "b"
  } rows[] = {
      {"pl0f_sp07", pl0f_sp07, port_data_addr_pl0f_sp07_tbl, by_step, 7, 0, "ah0"},
      {"pl10_sp4", pl10_sp4, port_data_addr_pl10_sp4_tbl, by_step, 4, 0, "ah0"},
      {"em17_spa", em17_spa, port_data_addr_em17_spa_tbl, by_step, 5, 0, "ah0"},
      {"pl18_sp9_em", pl18_sp9_em, port_data_addr_pl18_sp9_em_tbl, by_step, 9, 0, "ah0"},
      {"pl1a_sp3 at marker 7", pl1a_sp3, port_data_addr_pl1a_sp3_tbl, by_step, 3, 7, "ah1"},
      {"pl1a_sp3 at marker 6", pl1a_sp3, port_data_addr_pl1a_sp3_tbl, by_step, 3, 6, "ah0"},
      {"pl1a_sp2", pl1a_sp2, port_data_addr_pl1a_sp2_tbl, by_step, 1, 7, "a"},
      {"pl1b_sp7", pl1b_sp7, port_data_addr_pl1b_sp7_tbl, by_step, 6, 0, "ma"},
      {"pl1b_sp6", pl1b_sp6, port_data_addr_pl1b_sp6_tbl, by_step, 2, 0, "a"},
      {"pl0f_sp0c", pl0f_sp0c, port_data_addr_pl0f_sp0c_tbl, by_step, 3, 0, "a"},
      {"pl13_sp7", pl13_sp7, port_data_addr_pl13_sp7_jp, by_step, 13, 0, "ah0"},
      {"pl15_sp7", pl15_sp7, port_data_addr_pl15_sp6_tbl__689, by_step, 10, 0, "ah0"},
      {"pl15_sp0_em", pl15_sp0_em, port_data_addr_pl15_sp0_tbl__445, by_step, 5, 0, "a"},
      {"pl19_sp1", pl19_sp1, port_data_addr_pl19_sp0_tbl__438, by_step, 4, 0, "a"},
      {"pl11_sp42", pl11_sp42, port_data_addr_pl11_sp42_tbl, by_962, 2, 0, "a"},
      {"pl11_win2", pl11_win2, port_data_addr_pl11_win2_tbl, by_963, 3, 0, "a"},
      {"pl17_spa9", pl17_spa9, port_data_addr_pl17_spa9_tbl, by_strength, 2, 0, "a"},
      {"pl17_spa_L2", pl17_spa_L2, port_data_addr_pl17_spa_L2_tbl, by_33, 2, 0, "a"},
      {"pl18_spc4", pl18_spc4, port_data_addr_pl18_spc_each_tbl, by_strength, 1, 0, "a"},
      {"pl16_app_mov", pl16_app_mov, port_data_addr_app_move_tbl__87, by_32, 4, 0, "a"},
      {"pl16_nage_mov", pl16_nage_mov, port_data_addr_pl16_nage_mov_tbl, by_32, 1, 0, "a"},
      {"type01_app_0020DF70", type01_app_0020DF70, port_data_addr_type01_app_tbl__121, by_964, 3, 0, "a"},
  };
  port_test::bind(throw_call::catch_hosei0, rec_hosei0);
  port_test::bind(throw_call::catch_hosei1, rec_hosei1);
  for (const row& r : rows) {
    CASE(r.label, r.index);
    PLW* p = dispatch_test::fresh(0x0f);  // the cells as boot fills them
    uint32_t* cells = cells_of(r.table);
    cells[r.index] = port_slot_of(&cell_a);
    cells[r.index - 1] = port_slot_of(&cell_b);
    // The step byte points at the other recorder wherever another byte picks the cell.
    if (r.byte != by_step) p->wk.rtn[2] = static_cast<uint8_t>(r.index - 1);
    set_byte(p, r.byte, r.index);
    p->wk.frame_b3 = static_cast<uint8_t>(r.marker);
    p->roll_mark = 0;
    ran[0] = 0;
    const char* hole = hole_reached([&] { r.routine(p); });
    EXPECT_TRUE(hole == nullptr);
    EXPECT_STREQ(ran, r.ran);
  }
  CASE(nullptr, 0);
  port_test::unbind(throw_call::catch_hosei0);
  port_test::unbind(throw_call::catch_hosei1);
  port_apply_fixups(port_fixup_list1);
}

// An index one past the filled cells, or any byte past them, runs no cell: the one hole names the
// table and the index.
TEST(special_moves_0f_1d, an_index_past_the_table_is_one_hole_and_runs_nothing) {
  struct row {
    int32_t (*routine)(PLW*);
    uint32_t table, cells;
    by byte;
    uint8_t index;
    const char* hole;
  } rows[] = {
      {pl0f_sp06, port_data_addr_pl0f_sp06_tbl, 2, by_step, 2, "pl0f_sp06_tbl[2]"},
      {pl1d_spb, port_data_addr_pl1d_spb_tbl, 6, by_step, 0xFF, "pl1d_spb_tbl[-1]"},  // a signed step
      {pl11_sp41, port_data_addr_pl11_sp41_tbl, 3, by_962, 3, "pl11_sp41_tbl[3]"},
      {pl17_spa_L1, port_data_addr_pl17_spa_L1_tbl, 2, by_33, 200, "pl17_spa_L1_tbl[200]"},
      {pl18_spc4, port_data_addr_pl18_spc_each_tbl, 3, by_strength, 3, "pl18_spc_each_tbl[3]"},
      {type04_app_0020E250, port_data_addr_type04_app_tbl__184, 2, by_964, 2, "type04_app_tbl__184[2]"},
  };
  for (const row& r : rows) {
    CASE(r.hole, r.index);
    PLW* p = dispatch_test::fresh(0x0f);
    uint32_t* cells = cells_of(r.table);
    for (uint32_t i = 0; i < r.cells; i++) cells[i] = port_slot_of(&cell_a);
    set_byte(p, r.byte, r.index);
    ran[0] = 0;
    EXPECT_STREQ(hole_reached([&] { r.routine(p); }), r.hole);
    EXPECT_STREQ(ran, "");
  }
  CASE(nullptr, 0);
  port_apply_fixups(port_fixup_list1);
}

TEST(step_timers, a_timer_of_n_lets_each_test_go_on_at_its_own_call) {
  struct row {
    const char* label;
    bool (*test)(int16_t&);
    int16_t n;
    int32_t over_on;  // the call that first reports the end
  } rows[] = {
      {"expiry", mv_timer_expired, 3, 3},
      {"expiry", mv_timer_expired, 1, 1},
      {"count", mv_count_over, 3, 4},
      {"count", mv_count_over, 0, 1},
      {"spent", mv_count_spent, 3, 3},
      {"spent", mv_count_spent, 1, 1},
      {"voice countdown", mv_speech_countdown_over, 3, 3},
      {"voice countdown", mv_speech_countdown_over, 0, 1},
      {"voice countdown", mv_speech_countdown_over, -5, 1},
  };
  for (const row& r : rows) {
    CASE(r.label, r.n);
    int16_t t = r.n;
    int32_t call = 0;
    bool over = false;
    while (!over && call < 100) {
      over = r.test(t);
      call++;
    }
    EXPECT_EQ(call, r.over_on);
  }
  CASE(nullptr, 0);
  // The plain expiry of a timer at 0 passes 1 only after wrapping round.
  int16_t t = 0;
  EXPECT_TRUE(!mv_timer_expired(t));
  EXPECT_EQ(t, -1);
}

namespace {
int32_t speech_answer, speech_line;
int32_t rec_speech(PLW*, int32_t line) {
  speech_line = line;
  return speech_answer;
}
}  // namespace

// A line longer than 32,767 frames turns negative in the s16 timer, so its countdown ends on the
// first call as a line of 0 frames does; 32,767 is the longest line that is waited for.
TEST(step_timers, the_voice_countdown_ends_a_line_past_the_timer_at_once) {
  struct row {
    int32_t frames;
    int16_t stored;
    bool over_at_once;
  } rows[] = {{40, 40, false},         {0, 0, true},          {32767, 32767, false},
              {32768, -32768, true},   {40000, -25536, true}, {-3, -3, true}};
  port_test::bind(move_call::pl_speech, rec_speech);
  PLW* p = dispatch_test::fresh(0x10);
  for (const row& r : rows) {
    CASE("frames", r.frames);
    speech_answer = r.frames;
    speech_line = -1;
    mv_speech_countdown(p, p->wk.timer0, 5);
    EXPECT_EQ(speech_line, 5);
    EXPECT_EQ(p->wk.timer0, r.stored);
    EXPECT_EQ(mv_speech_countdown_over(p->wk.timer0), r.over_at_once);
  }
  CASE(nullptr, 0);
  port_test::unbind(move_call::pl_speech);
}

// Every special of 0x0f-0x1d, through the cell of its special table (the player's and the CPU's),
// starts on cell 0 of its own step table: by the naming rule the step plNN_spX0 of plNN_spX. A
// step not built yet is the hole of its name; a built one runs, reaching no step-table hole.
TEST(special_moves_0f_1d, every_special_starts_on_cell_0_of_its_own_steps) {
  struct exception {
    const char* routine;
    const char* first;
  } exceptions[] = {
      {"pl15_sp0_em", "pl15_sp00_em"},  {"pl18_sp4_em", "pl18_sp40_em"},
      {"pl18_sp8_em", "pl18_sp70"},     {"pl18_sp9_em", "pl18_sp70"},
      {"em17_spa", "pl17_spa0"},
  };
  pl_step_table tables[0x1d - 0x0f + 1 + 3];
  uint32_t n = 0;
  for (uint32_t c = 0x0f; c <= 0x1d; c++) tables[n++] = pl_special_tables[c];
  tables[n++] = MV_STEP_TABLE(pl15_sp_tbl__381);
  tables[n++] = MV_STEP_TABLE(em17_sp_tbl);
  tables[n++] = MV_STEP_TABLE(pl18_emsp_tbl);
  port_test::bind(throw_call::catch_hosei0, rec_hosei0);
  port_test::bind(throw_call::catch_hosei1, rec_hosei1);
  port_apply_fixups(port_fixup_list1);
  int32_t checked = 0;
  for (const pl_step_table& t : tables) {
    for (uint32_t m = 0; m < t.count; m++) {
      CASE(t.name, m);
      const port_guest_symbol* s = nullptr;
      uint32_t slot = port_at<const uint32_t>(t.address)[m];
      for (uint32_t i = 0; i < port_guest_symbol_count; i++) {
        const port_guest_symbol& g = port_guest_symbols[i];
        if (g.kind == port_guest_symbol_function && g.value == slot) {
          s = &g;
          break;
        }
      }
      EXPECT_TRUE(s != nullptr);
      if (s == nullptr) continue;
      char first[40];
      snprintf(first, sizeof first, "%s0", s->name);
      for (const exception& e : exceptions) {
        if (strcmp(e.routine, s->name) == 0) snprintf(first, sizeof first, "%s", e.first);
      }
      // A built first step stands in cell 0 of the move's own step table, named by the rule;
      // a move whose table goes by another name is run instead (below).
      const port_guest_symbol* built = port_guest_symbol_find(first);
      if (built != nullptr && built->kind == port_guest_symbol_function) {
        const port_guest_symbol* steps = nullptr;
        const char* suffixes[] = {"_tbl", "_jp"};
        for (const char* suffix : suffixes) {
          char table[48];
          snprintf(table, sizeof table, "%s%s", s->name, suffix);
          if ((steps = port_guest_symbol_find(table)) != nullptr) break;
        }
        if (steps != nullptr) {
          EXPECT_EQ(port_at<const uint32_t>(steps->value)[0], built->value);
          checked++;
          continue;
        }
      }
      PLW* p = dispatch_test::fresh(static_cast<uint8_t>(0x0f));
      p->special_no = static_cast<uint16_t>(m);
      const char* hole = hole_reached([&] { pl_step_table_call(t, static_cast<int32_t>(m), p); });
      if (port_function_slot(first) != 0) {
        // A built first step runs: neither its own name nor a step table is the hole it reaches.
        EXPECT_TRUE(hole == nullptr || (strcmp(hole, first) != 0 && strstr(hole, "_tbl") == nullptr));
      } else {
        EXPECT_STREQ(hole, first);
      }
      checked++;
    }
  }
  CASE(nullptr, 0);
  EXPECT_TRUE(checked >= 200);
  port_test::unbind(throw_call::catch_hosei0);
  port_test::unbind(throw_call::catch_hosei1);
}

// The voice lines of the harness, read by the game's own pl_speech: a line longer than the timer
// holds turns negative in it and ends at once, as a line of 0 frames does.
TEST(step_timers, voice_countdowns_from_the_characters_voice_lines) {
  const uint8_t voice[] = {7, 8, 9, 255};
  const uint16_t frames[] = {40, 40000, 0, 12};
  PLW* p = dispatch_test::fresh(0x12);
  move_test::set_voice_lines(0x12, voice, frames, 4);
  struct row {
    int32_t line;
    int16_t stored;
    int32_t over_on;
  } rows[] = {{0, 40, 40}, {1, -25536, 1}, {2, 0, 1}, {3, 0, 1}};  // voice 255: no line, 0 frames
  for (const row& r : rows) {
    CASE("line", r.line);
    hole_reached([&] { mv_speech_countdown(p, p->wk.timer1, r.line); });
    EXPECT_EQ(p->wk.timer1, r.stored);
    int32_t call = 1;
    while (!mv_speech_countdown_over(p->wk.timer1) && call < 40000) call++;
    EXPECT_EQ(call, r.over_on);
  }
  CASE(nullptr, 0);
}

// The harness's world for the later fighters: an emptied pool gives the creators nothing until
// it is refilled; the camera's x shows its integer part at scroll_work +6.
TEST(move_harness, pools_empty_and_refill_and_the_camera_keeps_its_pixels) {
  dispatch_test::fresh(0x14);
  move_test::refill_pools();
  EXPECT_TRUE(move_test::empty_work_pool() > 0);
  EXPECT_TRUE(Pull_work(nullptr, 3, pull_end) == nullptr);
  EXPECT_TRUE(move_test::empty_hitck_pool() > 0);
  EXPECT_TRUE(Pull_hitck(nullptr, 0, pull_end) == nullptr);
  move_test::refill_pools();
  EXPECT_TRUE(Pull_work(nullptr, 3, pull_end) != nullptr);
  EXPECT_TRUE(Pull_hitck(nullptr, 0, pull_end) != nullptr);
  move_test::refill_pools();
  move_test::set_camera_x(-0x00C88000);  // -200.5
  EXPECT_EQ(move_test::camera_x_int(), -201);
}
