// The 44 tests of the IF instruction, the cells of em_read60_tbl: each reads its operand, decides,
// and either reads on into the IF block or passes over it to the matching ELSE or ENDIF, in the
// same frame.
#include "game/cpu/script_tests.h"
#include "game/player/hit_boxes.h"
#include "port/records/module_range.h"

using namespace script_tests;

namespace script_tests {

// An opponent without a live or registered shell answers false, and so does a registered address
// outside module memory. The address is checked before it is read as a HITCK_WORK, and a bad one
// does not stop the script.
bool shell_moving(const PLW* p) {
  const PLW* o = opp(p);
  if (o->live_shells == 0 || o->registered_work == 0) return false;
  if (!port_in_module(o->registered_work, sizeof(HITCK_WORK))) return false;
  return port_at<HITCK_WORK>(o->registered_work)->wk.phase == work_phase_move;
}

// Writes gap only when it returns true, so callers must test the result first. The difference is
// cut to 16 bits before its sign is dropped: x 30000 against an edge of -10000 gives 40000, which
// wraps to -25536 and ends as 25536.
bool shell_gap(const PLW* p, int32_t& gap) {
  int16_t edge;
  if (!cpu_moves::shell_edge(p, true, edge)) return false;
  int16_t g = static_cast<int16_t>(p->wk.x_int - edge);
  gap = static_cast<int16_t>(g < 0 ? -g : g);  // -32768 stays negative
  return true;
}

}  // namespace script_tests

namespace {

constexpr uint8_t knocked_down = 4;

// Either condition of the first line is enough. Otherwise phase, routine and damage mode must all
// match, and from rtn[2] = 3 on the opponent no longer counts as down.
bool downed(const PLW* o) {
  if (o->caught_or_out != 0 || o->airborne == -1) return true;
  return o->wk.phase == 1 && o->wk.rtn[0] == 1 && o->wk.rtn[1] == 1 && o->damage_mode == knocked_down &&
         o->wk.rtn[2] <= 2;
}

}  // namespace

extern "C" {

// Equality passes both here and in em_read601. Without an operand the test returns with no answer,
// so nothing is queued from here.
void em_read600(PLW* p) {
  uint16_t n;
  if (kept_operand(p, n)) answer_if(p, p->distance <= n);
}
void em_read601(PLW* p) {
  uint16_t n;
  if (kept_operand(p, n)) answer_if(p, p->distance >= n);
}
void em_read602(PLW* p) { answer_if(p, (cpu_call::Rnd() & 1) != 0); }
void em_read603(PLW* p) {
  uint16_t n;
  if (operand(n)) answer_if(p, super_ready(p, n));
}
// Counts -1 as airborne too, while em_read614 and em_read615 accept only 1.
void em_read604(PLW* p) { answer_if(p, opp(p)->airborne != 0); }
void em_read605(PLW* p) { answer_if(p, opp(p)->crouching != 0); }
void em_read606(PLW* p) { answer_if(p, downed(opp(p))); }
void em_read607(PLW* p) { answer_if(p, shell_moving(p)); }
// The exact opposite of em_read609: with no shell edge this one is false and that one true. The &&
// also keeps an unset gap from being compared.
void em_read608(PLW* p) {
  uint16_t n;
  if (!kept_operand(p, n)) return;
  int32_t gap;
  answer_if(p, shell_gap(p, gap) && gap > n);
}
void em_read609(PLW* p) {
  uint16_t n;
  if (!kept_operand(p, n)) return;
  int32_t gap;
  answer_if(p, !shell_gap(p, gap) || gap <= n);
}
void em_read60a(PLW* p) { answer_if(p, em_guard_ck(p) != 0); }
void em_read60b(PLW* p) { answer_if(p, jumping(p, opp(p), 1)); }
void em_read60c(PLW* p) { answer_if(p, jumping(p, opp(p), 0)); }
void em_read60d(PLW* p) { answer_if(p, jumping(p, opp(p), -1)); }
void em_read60e(PLW* p) { answer_if(p, em_catch_ck(p) != 0); }
// Only the low five bits of the operand count, so 37 compares as 5.
void em_read60f(PLW* p) {
  uint16_t n;
  if (kept_operand(p, n)) answer_if(p, (n & 31u) >= p->cpu_difficulty);
}
void em_read610(PLW* p) {
  uint16_t n;
  if (kept_operand(p, n)) answer_if(p, p->cpu_difficulty >= (n & 31u));
}
void em_read611(PLW* p) { answer_if(p, p->live_shells == 0 && p->registered_work == 0); }
// The operand is signed here, so 0xFFFF means -1; em_read61a takes the same word as 65535.
void em_read612(PLW* p) {
  uint16_t n;
  if (operand(n)) answer_if(p, opp(p)->vitality < static_cast<int16_t>(n));
}
void em_read613(PLW* p) { answer_if(p, opp(p)->vitality < p->vitality); }
// A vertical speed of exactly 0 belongs to this test, so it and em_read615 never hold together.
void em_read614(PLW* p) { answer_if(p, opp(p)->airborne == 1 && opp(p)->wk.speed_y >= 0); }
void em_read615(PLW* p) { answer_if(p, opp(p)->airborne == 1 && opp(p)->wk.speed_y < 0); }
void em_read616(PLW* p) {
  uint16_t n;
  if (operand(n)) answer_if(p, opp(p)->wk.y_int <= above(n, opp(p)->floor_y));
}
void em_read617(PLW* p) {
  uint16_t n;
  if (operand(n)) answer_if(p, opp(p)->wk.y_int >= above(n, opp(p)->floor_y));
}
// The tests that are never true run as ELSE does.
void em_read618(PLW* p) { em_read61(p); }
void em_read619(PLW* p) { em_read61(p); }
void em_read61a(PLW* p) {
  uint16_t n;
  if (operand(n)) answer_if(p, static_cast<int32_t>(p->vitality) < static_cast<int32_t>(n));
}
void em_read61b(PLW* p) { answer_if(p, (cpu_call::Rnd() & 3) == 0); }
// The byte tests read the low byte of their word.
void em_read61c(PLW* p) {
  uint16_t n;
  if (operand(n)) answer_if(p, (n & 0xFF) == opp(p)->wk.char_id);
}
void em_read61d(PLW* p) {
  uint16_t n;
  if (operand(n)) answer_if(p, (n & 0xFF) == p->wk.char_id);
}
void em_read61e(PLW* p) { answer_if(p, p->attack_result != 0); }
void em_read6_dm(PLW* p) { em_read61(p); }
void em_read626(PLW* p) { answer_if(p, p->cc_timer != 0); }
void em_read627(PLW* p) { em_read61(p); }
void em_read628(PLW* p) {
  uint16_t n;
  if (operand(n)) answer_if(p, (n & 0xFF) == p->groove);
}
// The draw is 0 to 31 and equality passes: an operand of 0 still succeeds once in 32, 7 succeeds 8
// times in 32, and 31 or more always does.
void em_read629(PLW* p) {
  uint16_t n;
  if (operand(n)) answer_if(p, (cpu_call::Rnd() & 31) <= (n & 0xFFu));
}
void em_read62a(PLW* p) { answer_if(p, p->max_timer != 0); }
// The level picks a row of 32 bits and the draw picks one bit of it, so a row with 8 bits set is
// true 8 times in 32.
void em_read62b(PLW* p) {
  uint32_t draw = cpu_call::Rnd() & 31;
  answer_if(p, ((atck_ritu_tbl[cpu_moves::level_row(p)] >> draw) & 1) != 0);
}

}  // extern "C"
