// Routine 0, play: the hit-stop frames, the CPU script gate, the twenty mode handlers with their
// step tables, and the round-end check the play steps begin with.
#include "game/player/play_routine.h"

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/graphics/module_range.h"
#include "game/player/char_cell.h"
#include "game/player/player_calls.h"
#include "game/player/routine_word.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/module_address.h"
#include "port/runtime/table_call.h"

namespace {

constexpr uint8_t routine_throw = 2;
constexpr uint8_t routine_win = 4;
constexpr uint8_t routine_lose = 5;
constexpr uint8_t routine_ko = 6;
constexpr uint8_t char_own_run = 0x0e;
constexpr uint32_t anim_pose = 42;
constexpr uint8_t hs_bit_short = 0x01;
constexpr uint8_t hs_bit_long = 0x02;

using step_fn = int32_t(PLW*);

PLW* opponent(const PLW* p) { return port_at<PLW>(p->opponent); }

// The step of the player's step byte in a step table (a one-cell table is a plain variable).
int32_t run_step(const uint32_t* table, size_t cells, const char* name, PLW* p) {
  // The step byte is taken as signed, so 0xFF would arrive as index -1, not 255. The cell count
  // and the name go along with the index to the table call.
  return port_table_call<step_fn>(table, cells, static_cast<int8_t>(p->wk.rtn[2]), name, p);
}
template <size_t N>
int32_t run_step(const uint32_t (&table)[N], const char* name, PLW* p) {
  return run_step(table, N, name, p);
}
int32_t run_step(const uint32_t& table, const char* name, PLW* p) { return run_step(&table, 1, name, p); }

// T may be a whole table or a single cell, and overload resolution picks the matching run_step.
// The escape_block value is stored before the step runs, so a step may still change it. The step's
// own result is dropped.
template <typename T>
int32_t mode_steps(PLW* p, uint8_t escape_block, const T& table, const char* name) {
  p->escape_block = escape_block;
  run_step(table, name, p);
  return 0;
}

// The CPU script is not read in the modes that run on by themselves.
bool script_mode(uint8_t mode) {
  switch (mode) {
    case 0x09: case 0x0A: case 0x0C: case 0x0D: case 0x0E: case 0x0F: case 0x11: case 0x12: case 0x13:
      return false;
    default:
      return true;
  }
}

int32_t hit_stop_move(PLW* p, uint8_t bit) {
  // The flag bits are in byte 1 of the entry, hence the + 1. The address is range-checked before
  // it is read; if it is outside, the animation stands still but the result below is still taken
  // from frame_flags.
  uint32_t at = p->frame_attr + 1;
  if (!port_in_module(at, 1)) {
    port_asm_hole("hs_char_move: frame attribute outside module memory");
  } else if ((*port_at<uint8_t>(at) & bit) != 0) {
    pl_char_move(p);
  }
  return p->wk.frame_flags & 0x80;
}

// Modes 0x07 and 0x08: the character's special or super move.
int32_t special_mode(PLW* p) {
  p->clear_437 = 0;
  p->escape_block = 1;
  p->reaction_402[0] = 0;
  // CPU and human players use separate tables, both indexed by character. The oricom_atck_ck call
  // follows only the human player's move and comes after it, so it sees the state that the move
  // left.
  if (p->cpu != 0) {
    port_table_call<step_fn>(em_mv8_jmp, p->wk.char_id, "em_mv8_jmp", p);
  } else {
    port_table_call<step_fn>(pl_mv08_jmp, p->wk.char_id, "pl_mv08_jmp", p);
    player_call::oricom_atck_ck(p);
  }
  return 0;
}

void count_down(uint8_t& b) {
  if (b != 0) b--;
}

}  // namespace

extern "C" {

void pl_move0(PLW* p) {
  // The mode handlers do not run during hit-stop. Both counters fall together while hit_stop_still
  // lasts: with hit_stop 5 and hit_stop_still 3, three frames use hs_char_move2 and two more use
  // hs_char_move, five in all.
  if (p->hit_stop != 0 || p->hit_stop_still != 0) {
    if (p->hit_stop_still != 0) {
      p->hit_stop_still--;
      count_down(p->hit_stop);
      hs_char_move2(p);
    } else {
      p->hit_stop--;
      hs_char_move(p);
    }
    // Presses are collected with OR, so a button pressed in an early frozen frame is not lost when
    // later frames have none.
    p->stored_presses = static_cast<uint16_t>(p->stored_presses | p->lever_face[2]);
    player_call::pl_range_ck(p);
    return;
  }
  if (p->cpu != 0) {
    SYSTEM_WORK* s = sys_work();
    bool all_set = s->ko != 0 && s->time_over != 0 && s->join_hold != 0;
    if (!all_set && script_mode(p->wk.rtn[1])) {
      player_call::enemy_read(p);
      // The script started a throw: the throw routine runs in this frame.
      if (p->wk.phase == 1 && p->wk.rtn[0] == routine_throw) {
        // The script has rewritten the routine bytes, so wk.rtn[1] now belongs to the throw
        // routine. Without this return it would be used as an index into the play mode table.
        pl_move_2(p);
        return;
      }
    }
  }
  // The mode is read again after the script, so a mode that the script has just set runs in this
  // same frame.
  port_table_call<step_fn>(pl_move0_tbl, static_cast<int8_t>(p->wk.rtn[1]), "pl_move0_tbl", p);
  player_call::pl_range_ck(p);
}

int32_t hs_char_move(PLW* p) { return hit_stop_move(p, hs_bit_short); }
int32_t hs_char_move2(PLW* p) { return hit_stop_move(p, hs_bit_long); }

int32_t rate_dash(PLW* p) { return run_step(rate_dash_tbl__1263, "rate_dash_tbl__1263", p); }
int32_t rate_escape(PLW* p) { return run_step(rate_escape_tbl__1380, "rate_escape_tbl__1380", p); }
int32_t rate_run(PLW* p) { return run_step(rate_run_tbl__1309, "rate_run_tbl__1309", p); }
int32_t rate0e_run(PLW* p) { return run_step(rate_run_tbl__1171, "rate_run_tbl__1171", p); }

int32_t pl_mv00(PLW* p) { return mode_steps(p, 0, pl_mv00_tbl__896, "pl_mv00_tbl__896"); }
int32_t pl_mv01(PLW* p) { return mode_steps(p, 0, pl_mv01_tbl__1006, "pl_mv01_tbl__1006"); }
int32_t pl_mv02(PLW* p) { return mode_steps(p, 0, pl_mv02_tbl__1133, "pl_mv02_tbl__1133"); }
int32_t pl_mv03(PLW* p) { return mode_steps(p, 0, pl_mv03_tbl__1275, "pl_mv03_tbl__1275"); }
int32_t pl_mv04(PLW* p) { return mode_steps(p, 0, pl_mv04_tbl__1528, "pl_mv04_tbl__1528"); }
int32_t pl_mv06(PLW* p) { return mode_steps(p, 0, pl_mv06_jmp__1687, "pl_mv06_jmp__1687"); }
int32_t pl_mv07(PLW* p) { return special_mode(p); }
int32_t pl_mv08(PLW* p) { return special_mode(p); }

int32_t pl_mv09(PLW* p) {
  p->escape_block = 1;
  rate_dash(p);
  return 0;
}

int32_t pl_mv0A(PLW* p) {
  opponent(p)->roll_mark = 1;
  p->escape_block = 1;
  // The roll counters stop at zero; a plain decrement would wrap an unsigned byte to 255.
  count_down(p->rolls);
  count_down(p->rolls2);
  rate_escape(p);
  return 0;
}

int32_t pl_mv0B(PLW* p) { return mode_steps(p, 1, pl_mv0B_tbl__1877, "pl_mv0B_tbl__1877"); }
int32_t pl_mv0C(PLW* p) { return mode_steps(p, 1, pl_mv0C_tbl__1908, "pl_mv0C_tbl__1908"); }
int32_t pl_mv0D(PLW* p) { return mode_steps(p, 0, pl_mv0D_tbl__1940, "pl_mv0D_tbl__1940"); }
int32_t pl_mv0E(PLW* p) { return mode_steps(p, 1, pl_mv0E_tbl__2023, "pl_mv0E_tbl__2023"); }
int32_t pl_mv0F(PLW* p) { return mode_steps(p, 1, pl_mv0F_tbl__2120, "pl_mv0F_tbl__2120"); }

int32_t pl_mv10(PLW* p) {
  p->escape_block = 1;
  if (p->wk.char_id == char_own_run) {
    rate0e_run(p);
  } else {
    rate_run(p);
  }
  return 0;
}

int32_t pl_mv11(PLW* p) { return mode_steps(p, 1, pl_mv11_tbl__2154, "pl_mv11_tbl__2154"); }

int32_t pl_mv12(PLW* p) {
  // The countdown is set back to 6 on every call, before the step runs, so it cannot run down
  // while this mode lasts.
  p->step_countdown = 6;
  return mode_steps(p, 0, pl_mv12_tbl__2175, "pl_mv12_tbl__2175");
}

int32_t pl_mv13(PLW* p) { return mode_steps(p, 1, pl_mv13_tbl__2238, "pl_mv13_tbl__2238"); }

int32_t pl_round_end_ck(PLW* p, int32_t with_pose) {
  SYSTEM_WORK* s = sys_work();
  if (s->time_over != 0) {
    // Each player compares the winner with its own side. A value that matches neither side
    // therefore sends both players to the lose routine.
    bool won = s->winner == static_cast<int8_t>(p->side_no);
    pl_routine_set(p, won ? routine_win : routine_lose, 0, 0);
    if (p->cpu == 0) p->arcade_state[2] |= 1;
    p->round_flag = 1;
    p->wk.facing = p->opponent_side;
    pl_char_set(p, 0, 0);
    return 1;
  }
  // Time over has already returned by now, so it takes priority when the opponent is also knocked
  // out in that frame.
  const PLW* o = opponent(p);
  if (o->wk.phase == 1 && o->wk.rtn[0] == routine_ko && o->wk.rtn[1] == 1) {
    pl_win_set(p);
    return 1;
  }
  // The pose comes last and only on request: a caller passing 0 still gets both round-end tests
  // but keeps its step during join_hold.
  if (with_pose != 0 && s->join_hold != 0) {
    p->round_flag = 1;
    pl_routine_set(p, 0, 0, 3);
    pl_char_set(p, 0, anim_pose);
    pl_char_move(p);
    return 1;
  }
  return 0;
}

}  // extern "C"
