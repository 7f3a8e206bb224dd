// The thirteen family readers of CPU instructions and the small operation sets: special and
// custom-combo attempts, IF/ELSE/ENDIF and SWITCH/CASE as they run, the attack script with a
// return, the flag operations, the guard and throw attempts and the library call.
#include "data_symbols.h"
#include "game/cpu/cpu_read.h"
#include "game/player/play_steps.h"
#include "port/runtime/slot_call.h"

using namespace cpu_read;

namespace {

constexpr uint8_t if_tests = 44;
constexpr uint16_t case_tests = 31;
constexpr int16_t combo_gauge_floor = 71;

uint8_t low_byte(const PLW* p) { return static_cast<uint8_t>(p->cpu_word); }
uint8_t low_nibble(const PLW* p) { return p->cpu_word & 0xF; }

// A family's operation table: its cells, their count and the error code of an index past them.
struct family {
  const uint32_t* cells;
  uint32_t bytes;
  const char* name;
  uint8_t count;
  uint8_t code;
};

void run_family(PLW* p, const family& f, uint8_t mask = 0xFF) {
  uint8_t index = static_cast<uint8_t>(p->cpu_word & mask);
  if (index >= f.count) {
    error(p, f.code, index);
    return;
  }
  call_cell(f.cells, f.bytes, index, f.name, p);
}

// The character's special-move check; a missing one stops the read and counts as a no.
uint32_t special_check(PLW* p) {
  uint32_t id = p->wk.char_id;
  uint32_t slot = id < port_data_size_em_sp_ck_jmp / 4 ? em_sp_ck_jmp[id] : 0;
  if (!port_slot_valid(slot)) {
    stop("em_sp_ck_jmp");
    return 0;
  }
  return port_slot_call<uint32_t(PLW*)>(slot, "em_sp_ck_jmp", p);
}

// The move starts of a special, a super and a custom combo turn the player to the opponent.
void face_opponent(PLW* p) { p->wk.facing = p->opponent_side; }

// Families 4 and 5/0: the attack word, then the character's check decides.
void special_attempt(PLW* p, uint8_t mode, uint8_t family) {
  uint16_t w = fetch_word();
  if (stopped()) return;
  p->cpu_operand = w;
  em_atck_read(p, w);
  uint32_t ok = special_check(p);
  if (stopped()) return;
  if (ok == 0) {
    go_on(p);
    return;
  }
  if (p->reaction_end2 == 1) p->reaction_end = 1;
  p->attacking = 1;
  routine(p, 1, 0, mode, 0);
  start_action(p, family, 0);
  p->crouching = 0;
  p->step_339 = 0;
  face_opponent(p);
}

// The word just loaded runs as the next instruction (a control word first through its handler).
void run_loaded(PLW* p, uint16_t w) {
  em_read_sub(p);
  if (w >= word_control) run_control(p, static_cast<uint8_t>(w));
}

void flag_operation(PLW* p, bool set) {
  uint16_t c = fetch_word();
  uint16_t f = fetch_word();
  if (stopped()) return;
  if (c < p->cpu_difficulty) {
    uint8_t bits = static_cast<uint8_t>(f);
    p->cpu_flags = set ? (p->cpu_flags | bits) : (p->cpu_flags & ~bits);
  }
  go_on(p);
}

}  // namespace

extern "C" {

// ---- Family readers ----
void em_read0(PLW* p) { run_family(p, {em_read0_tbl__342, port_data_size_em_read0_tbl__342, "em_read0_tbl__342", 19, 2}); }
void em_read1(PLW* p) { run_family(p, {em_read1_tbl__493, port_data_size_em_read1_tbl__493, "em_read1_tbl__493", 13, 3}); }
void em_read2(PLW* p) { run_family(p, {em_read2_tbl__601, port_data_size_em_read2_tbl__601, "em_read2_tbl__601", 4, 4}); }
void em_read3(PLW* p) { run_family(p, {em_read3_tbl__636, port_data_size_em_read3_tbl__636, "em_read3_tbl__636", 4, 7}); }
void em_read4(PLW* p) { special_attempt(p, 7, 4); }
// Families 5 and 6 ignore the high nibble of the operation byte.
void em_read5(PLW* p) { run_family(p, {em_read5_tbl__680, port_data_size_em_read5_tbl__680, "em_read5_tbl__680", 2, 8}, 0xF); }
void em_read6(PLW* p) { run_family(p, {em_read6_tbl__706, port_data_size_em_read6_tbl__706, "em_read6_tbl__706", 3, 9}, 0xF); }
void em_read7(PLW* p) { run_family(p, {em_read7_tbl__1135, port_data_size_em_read7_tbl__1135, "em_read7_tbl__1135", 2, 19}); }
void em_read8(PLW* p) {
  if (play_call::em_guard_ck(p) == 0) {
    go_on(p);
    return;
  }
  routine(p, 1, 0, 6, 4);
  start_action(p, 6, 0);
}
void em_read9(PLW* p) { run_family(p, {em_read9_tbl__1161, port_data_size_em_read9_tbl__1161, "em_read9_tbl__1161", 4, 20}); }
void em_reada(PLW* p) { run_family(p, {em_reada_tbl__1189, port_data_size_em_reada_tbl__1189, "em_reada_tbl__1189", 5, 21}); }

// Throw, or attack instead when no throw is possible.
void em_readb(PLW* p) {
  if (low_byte(p) != 0) {
    error(p, 23, p->cpu_word);
    return;
  }
  uint16_t e = fetch_word();
  if (stopped()) return;
  p->cpu_operand = e;
  p->throw_kind = static_cast<uint8_t>(e >> 8);
  p->attack_stance = static_cast<uint8_t>(e);
  if (pl_nage_on(p) != 0) {
    start_action(p, 7, 0);
    pl_nage_set(p);
    return;
  }
  routine(p, 1, 0, 5, 0);
  start_action(p, 3, 0);
  cancel_time_set(p);
  p->attacking = 1;
  p->cpu_direction = 1;
  p->input_copy = 8;
  p->step_339 = 0;
  p->strength = 1;
  face_opponent(p);
  __builtin_memcpy(&p->attack_stance, &e, 2);  // +504 as one 16-bit store
}

// Library scripts: a call keeps one return address per side, so a nested call replaces it.
void em_readc(PLW* p) {
  session hold(p);
  uint32_t s = side(p);
  uint8_t op = low_nibble(p);
  if (op == 1) {
    uint32_t back = lib_ptr[s];
    if (back == 0) {  // a return with no call made
      error(p, 1, 0x0C);
      return;
    }
    uint16_t w = load_instruction(p, back);
    if (stopped()) return;
    p->cpu_read_pos = back + 2;
    run_loaded(p, w);
    return;
  }
  if (op != 0) return;
  uint16_t e = fetch_word();
  if (stopped()) return;
  p->cpu_operand = e;
  uint32_t back = cursor_address();
  uint32_t id = p->wk.char_id;
  uint8_t limit = id < port_data_size_emlib_limit_tbl ? emlib_limit_tbl[id] : 0;
  if (e >= limit) {
    go_on(p);
    return;
  }
  lib_ptr[s] = back;
  uint32_t t = u32_at(p->wk.char_data + data_library);
  uint32_t script = t + u32_at(t + 4u * e);
  if (stopped()) return;
  uint16_t w = load_instruction(p, script);
  if (stopped()) return;
  p->cpu_read_pos = script + 2;
  run_loaded(p, w);
}

// ---- Family 5: special move in mode 8, custom combo ----
void em_read50(PLW* p) { special_attempt(p, 8, 5); }

void em_read51(PLW* p) {
  uint16_t w = fetch_word();
  if (stopped()) return;
  p->cpu_operand = w;
  if (p->groove_kind == 1 && p->groove_gauge > combo_gauge_floor && oricom_ok_ck(p) != 0) {
    p->attacking = 1;
    routine(p, 1, 0, 8, 0);
    start_action(p, 5, 1);
    p->reaction_end = 1;
    p->step_339 = 0;
    face_opponent(p);
    return;
  }
  go_on(p);
}

// ---- Family 6: IF, ELSE, ENDIF ----
// The test continues the read itself, or passes over the IF block when false.
void em_read60(PLW* p) {
  p->cpu_if_depth++;
  uint16_t t = fetch_word();
  if (stopped()) return;
  p->cpu_operand = t;
  uint8_t i = static_cast<uint8_t>(t);
  if (i >= if_tests) {
    error(p, 10, i);
    return;
  }
  call_cell(em_read60_tbl, port_data_size_em_read60_tbl, i, "em_read60_tbl", p);
}

void em_read61(PLW* p) { seek(p, p->cpu_if_depth, if_read_sub); }

void em_read62(PLW* p) {
  p->cpu_if_depth--;
  go_on(p);
}

// ---- Family 7: into an attack script that returns here ----
void em_read70(PLW* p) {
  p->cpu_stance = stance_attack;
  p->cpu_saved_reset_kind = p->cpu_reset_kind;
  p->cpu_avoid_lock = 0;
  p->cpu_saved_pos[stance_wait] = cursor_address();
  uint32_t script = attack_choice(p, "enemy_read: script outside module memory");
  if (stopped()) return;
  load_script(p, script);
  p->cpu_switch_depth = 0;
  p->cpu_if_depth = 0;
  p->cpu_saved_pos[stance_attack] = script + 2;
  go_on(p);
}

void em_read71(PLW* p) {
  if (chance(atck_ritu_tbl, port_data_size_atck_ritu_tbl, p->cpu_difficulty)) {
    em_read70(p);
  } else {
    go_on(p);
  }
}

// ---- Family 9: flags above a difficulty, the avoid-reaction lock ----
void em_read90(PLW* p) { flag_operation(p, true); }
void em_read91(PLW* p) { flag_operation(p, false); }
void em_read92(PLW* p) {
  p->cpu_avoid_lock = 0;
  go_on(p);
}
void em_read93(PLW* p) {
  p->cpu_avoid_lock = 1;
  go_on(p);
}

// ---- Family 10: SWITCH, CASE, DEFAULT, BREAK, END SWITCH ----
void em_reada0(PLW* p) {
  p->cpu_switch_depth++;
  em_reada1(p);
}

// The case test continues the read itself, or seeks the next case when false.
void em_reada1(PLW* p) {
  uint16_t t = fetch_word();
  if (stopped()) return;
  if (t >= case_tests) {
    error(p, 22, t);
    return;
  }
  call_cell(em_reada1_tbl__1201, port_data_size_em_reada1_tbl__1201, t, "em_reada1_tbl__1201", p);
}

void em_reada2(PLW* p) { go_on(p); }
void em_reada3(PLW* p) { sw_end_seek(p); }
void em_reada4(PLW* p) {
  p->cpu_switch_depth--;
  go_on(p);
}

}  // extern "C"
