// The characters' win dispatchers, cells of pl_move4_jmp: each runs the step of the player's
// step byte in its character's win table. The steps choose the pose by +473 and end in
// score_wait_wait.
#include "data_symbols.h"
#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/table_call.h"

namespace {

using step_fn = int32_t(PLW*);

template <size_t N>
int32_t win_step(const uint32_t (&table)[N], const char* name, PLW* p) {
  port_table_call<step_fn>(table, static_cast<int8_t>(p->wk.rtn[2]), name, p);
  return 0;
}

// Character 0x22's win steps have no table symbol of their own (in the game data they follow
// another table), so the dispatcher keeps its own copy.
port_named<step_fn> pl22_win_steps[] = {{"pl22_win0"}, {"pl22_win1"}, {"pl22_win2"}, {"pl22_win3"}};
constexpr int32_t pl22_win_count = sizeof pl22_win_steps / sizeof pl22_win_steps[0];

}  // namespace

#define WIN_DISPATCH(id, table) \
  int32_t pl##id##_win(PLW* p) { return win_step(table, #table, p); }

extern "C" {

WIN_DISPATCH(00, pl00_win_tbl__42)
WIN_DISPATCH(01, pl01_win_tbl__42)
WIN_DISPATCH(02, pl02_win_tbl__42)
WIN_DISPATCH(03, pl03_win_tbl__42)
WIN_DISPATCH(04, pl04_win_tbl__42)
WIN_DISPATCH(05, pl05_win_tbl__42)
WIN_DISPATCH(06, pl06_win_tbl__42)
WIN_DISPATCH(07, pl07_win_tbl__42)
WIN_DISPATCH(08, pl08_win_tbl__38)
WIN_DISPATCH(09, pl09_win_tbl__42)
WIN_DISPATCH(0a, pl0a_win_tbl__42)
WIN_DISPATCH(0b, pl0b_win_tbl__42)
WIN_DISPATCH(0c, pl0c_win_tbl__42)
WIN_DISPATCH(0d, pl0d_win_tbl__42)
WIN_DISPATCH(0e, pl0e_win_tbl__47)
WIN_DISPATCH(0f, pl0f_win_tbl__42)
WIN_DISPATCH(10, pl10_win_tbl__42)
WIN_DISPATCH(11, pl11_win_tbl__42)
WIN_DISPATCH(12, pl12_win_tbl__42)
WIN_DISPATCH(13, pl13_win_tbl__42)
WIN_DISPATCH(14, pl14_win_tbl__42)
WIN_DISPATCH(15, pl15_win_tbl__42)
WIN_DISPATCH(16, pl16_win_tbl__42)
WIN_DISPATCH(17, pl17_win_tbl__42)
WIN_DISPATCH(18, pl18_win_tbl__42)
WIN_DISPATCH(19, pl19_win_tbl__42)
WIN_DISPATCH(1a, pl1a_win_tbl__42)
WIN_DISPATCH(1b, pl1b_win_tbl__47)
WIN_DISPATCH(1c, pl1c_win_tbl__42)
WIN_DISPATCH(1d, pl1d_win_tbl__42)
WIN_DISPATCH(1e, pl1e_win_tbl__38)
WIN_DISPATCH(1f, pl1f_win_tbl__42)
WIN_DISPATCH(20, pl20_win_tbl__42)
WIN_DISPATCH(21, pl21_win_tbl__42)
WIN_DISPATCH(23, pl23_win_tbl__42)
WIN_DISPATCH(24, pl24_win_tbl__42)
WIN_DISPATCH(25, pl25_win_tbl__42)
WIN_DISPATCH(26, pl26_win_tbl__42)
WIN_DISPATCH(27, pl27_win_tbl__42)
WIN_DISPATCH(28, pl28_win_tbl__42)
WIN_DISPATCH(29, pl29_win_tbl__42)
WIN_DISPATCH(2a, pl2a_win_tbl__42)
WIN_DISPATCH(2b, pl2b_win_tbl__42)
WIN_DISPATCH(2c, pl2c_win_tbl__42)
WIN_DISPATCH(2d, pl2d_win_tbl__44)
WIN_DISPATCH(2e, pl2e_win_tbl__42)
WIN_DISPATCH(2f, pl2f_win_tbl__42)

int32_t pl22_win(PLW* p) {
  int32_t step = static_cast<int8_t>(p->wk.rtn[2]);
  if (step < 0 || step >= pl22_win_count) {
    port_slot_call<step_fn>(0, port_hole_name_at("pl22_win", step), p);
  } else {
    pl22_win_steps[step](p);
  }
  return 0;
}

}  // extern "C"
