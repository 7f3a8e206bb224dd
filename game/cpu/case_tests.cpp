// The 31 tests of the SWITCH and CASE instructions, the cells of em_reada1_tbl__1201: the first 31
// IF tests with their operands, but a false one seeks the next case of its SWITCH, and several
// read the CPU player's own fields or compare the other way.
#include "game/cpu/script_tests.h"

using namespace script_tests;

extern "C" {

void em_reada00(PLW* p) {
  uint16_t n;
  if (kept_operand(p, n)) answer_case(p, p->distance <= n);
}
void em_reada01(PLW* p) {
  uint16_t n;
  if (kept_operand(p, n)) answer_case(p, p->distance >= n);
}
void em_reada02(PLW* p) { answer_case(p, (cpu_call::Rnd() & 1) == 0); }
void em_reada03(PLW* p) {
  uint16_t n;
  if (operand(n)) answer_case(p, super_ready(p, n));
}
void em_reada04(PLW* p) { answer_case(p, opp(p)->airborne != 0); }
void em_reada05(PLW* p) { answer_case(p, opp(p)->crouching != 0); }
void em_reada06(PLW* p) { answer_case(p, opp(p)->caught_or_out != 0); }
void em_reada07(PLW* p) { answer_case(p, shell_moving(p)); }
void em_reada08(PLW* p) {
  uint16_t n;
  if (!kept_operand(p, n)) return;
  int32_t gap;
  answer_case(p, shell_gap(p, gap) && gap <= n);
}
void em_reada09(PLW* p) {
  uint16_t n;
  if (!kept_operand(p, n)) return;
  int32_t gap;
  answer_case(p, !shell_gap(p, gap) || gap < n);
}
void em_reada0a(PLW* p) { answer_case(p, em_guard_ck(p) != 0); }
void em_reada0b(PLW* p) { answer_case(p, jumping(p, p, 1)); }
void em_reada0c(PLW* p) { answer_case(p, jumping(p, p, 0)); }
void em_reada0d(PLW* p) { answer_case(p, jumping(p, p, -1)); }
void em_reada0e(PLW* p) { answer_case(p, em_catch_ck(p) != 0); }
void em_reada0f(PLW* p) {
  uint16_t n;
  if (!kept_operand(p, n)) return;
  p->cpu_jump_control = n & 31;
  answer_case(p, (n & 31u) >= p->cpu_difficulty);
}
void em_reada10(PLW* p) {
  uint16_t n;
  if (!kept_operand(p, n)) return;
  p->cpu_jump_control = n & 31;
  answer_case(p, p->cpu_difficulty >= (n & 31u));
}
void em_reada11(PLW* p) { answer_case(p, p->live_shells == 0 && p->registered_work == 0); }
void em_reada12(PLW* p) {
  uint16_t n;
  if (operand(n)) answer_case(p, opp(p)->vitality < static_cast<int16_t>(n));
}
void em_reada13(PLW* p) { answer_case(p, opp(p)->vitality < p->vitality); }
void em_reada14(PLW* p) { answer_case(p, opp(p)->airborne != 0 && p->wk.speed_y >= 0); }
void em_reada15(PLW* p) { answer_case(p, opp(p)->airborne != 0 && p->wk.speed_y < 0); }
void em_reada16(PLW* p) {
  uint16_t n;
  if (operand(n)) answer_case(p, opp(p)->wk.y_int <= above(n, p->floor_y));
}
void em_reada17(PLW* p) {
  uint16_t n;
  if (operand(n)) answer_case(p, opp(p)->wk.y_int >= above(n, p->floor_y));
}
// The tests that are never true seek the next case.
void em_reada18(PLW* p) { sw_case_seek(p); }
void em_reada19(PLW* p) { sw_case_seek(p); }
void em_reada1a(PLW* p) {
  uint16_t n;
  if (operand(n)) answer_case(p, p->vitality < static_cast<int16_t>(n));
}
void em_reada1b(PLW* p) { answer_case(p, (cpu_call::Rnd() & 3) == 0); }
// The character tests compare the whole word.
void em_reada1c(PLW* p) {
  uint16_t n;
  if (operand(n)) answer_case(p, n == opp(p)->wk.char_id);
}
void em_reada1d(PLW* p) {
  uint16_t n;
  if (operand(n)) answer_case(p, n == p->wk.char_id);
}
void em_reada1e(PLW* p) { answer_case(p, p->attack_result != 0); }

}  // extern "C"
