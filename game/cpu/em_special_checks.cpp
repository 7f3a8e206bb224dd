// The CPU's special-move checks, one per character, and the two entry points that run the
// character's check through em_sp_ck_jmp: the bare check, and the start of a special or super
// from a jump attack. Every check is the one interpreter over its character's rules.
#include "data_symbols.h"
#include "game/cpu/cpu_moves.h"
#include "game/cpu/em_special_rules.h"
#include "game/player/throw_calls.h"
#include "port/records/module_range.h"
#include "port/runtime/table_call.h"

using namespace cpu_moves;

namespace {

constexpr uint16_t super_word = 0x1000;  // attack word bit 12
constexpr uint8_t special_mode = 7, super_mode = 8;
constexpr uint8_t special_family = 4, super_family = 5;
constexpr uint32_t shell_kind = 34;      // signed byte of the registered shell's record
constexpr uint32_t state_968 = 968 - 960, state_969 = 969 - 960;

// The kind of the player's registered shell passes when it is 1 or less, or when there is none.
bool shell_kind_low(const PLW* p) {
  uint32_t shell = p->registered_work;
  if (shell == 0 || !port_in_module(shell + shell_kind, 1)) return true;
  return *port_at<const int8_t>(shell + shell_kind) <= 1;
}

// One item: false is a test that failed.
bool step(PLW* p, const em_sp_item& it) {
  switch (it.op) {
    case em_sp_op::end:
      return true;
    case em_sp_op::ground:
      return p->airborne == 0;
    case em_sp_op::air:
      return p->airborne != 0;
    case em_sp_op::no_shell:
      return p->live_shells == 0;
    case em_sp_op::super1:
      return em_super_ck(p) != 0;
    case em_sp_op::super3:
      return em_super3_ck(p) != 0;
    case em_sp_op::clear_attack:
      p->attacking = 0;
      return true;
    case em_sp_op::direction:
      direction(p) = static_cast<uint8_t>(p->cpu_direction ^ p->wk.facing);
      return true;
    case em_sp_op::kick_if_strong:
      p->attack_kind = p->strength != 0 ? 1 : 0;
      return true;
    case em_sp_op::kick_if_light:
      p->attack_kind = p->strength == 0 ? 1 : 0;
      return true;
    case em_sp_op::move_to:
      p->special_no = static_cast<uint16_t>(it.a);
      return true;
    case em_sp_op::odd_move_to:
      if ((cpu_call::Rnd() & 1) != 0) p->special_no = static_cast<uint16_t>(it.a);
      return true;
    case em_sp_op::strength_to:
      p->strength = static_cast<uint8_t>(it.a);
      return true;
    case em_sp_op::direction_to:
      direction(p) = static_cast<uint8_t>(it.a);
      return true;
    case em_sp_op::kick_to:
      p->attack_kind = static_cast<uint8_t>(it.a);
      return true;
    case em_sp_op::timer_to:
      p->wk.timer0 = it.a;
      return true;
    case em_sp_op::variant:
      return p->variant != 0;
    case em_sp_op::high_direction:
      return (direction(p) & 0x80) != 0;
    case em_sp_op::above: {
      int32_t margin = p->wk.speed_y < 0 ? it.b : it.a;
      return p->wk.y_int > p->floor_y + margin;
    }
    case em_sp_op::throwable:
      return throw_call::catch_check(p, it.a) != 0;
    case em_sp_op::state968:
      return p->char_work[state_968] != 0;
    case em_sp_op::state969:
      return p->char_work[state_969] != 0;
    case em_sp_op::state969_or_clear:
      if (p->char_work[state_969] != 0) return true;
      p->attacking = 0;
      return false;
    case em_sp_op::at_edge:
      return p->edge_pushed != 0;
    case em_sp_op::alive:
      return p->vitality > 0;
    case em_sp_op::shell_low:
      return shell_kind_low(p);
    case em_sp_op::refuse:
      return false;
  }
  return false;
}

// Character c's check of the special number +512 (signed: a negative number has no rule).
uint32_t check(PLW* p, uint32_t c) {
  const em_sp_rule* r = em_sp_rule_of(c, static_cast<int16_t>(p->special_no));
  if (r == nullptr) return 0;
  for (const em_sp_item& it : r->items) {
    if (it.op == em_sp_op::end) break;
    if (!step(p, it)) return 0;
  }
  return 1;
}

// The character's check through the table; the id is a signed byte there.
uint32_t character_check(PLW* p) {
  int32_t id = static_cast<int8_t>(p->wk.char_id);
  return port_table_call<uint32_t(PLW*)>(em_sp_ck_jmp, id, "em_sp_ck_jmp", p);
}

}  // namespace

extern "C" {

uint32_t em_special_ck(PLW* p) { return character_check(p); }

// The reader keeps its running-action state (+1169): the move's end ends the action.
uint32_t em_special_set(PLW* p) {
  bool super = (p->cpu_operand & super_word) != 0;
  if (super && cpu_call::super_ck(p) == 0) return 0;
  if (character_check(p) == 0) return 0;
  p->cpu_action_kind = 0;
  p->wk.rtn[1] = super ? super_mode : special_mode;
  p->cpu_action = super ? super_family : special_family;
  p->attacking = 1;
  p->wk.rtn[2] = 0;
  p->wk.phase = 1;
  p->wk.rtn[0] = 0;
  if (p->airborne == 0) p->wk.facing = p->opponent_side;
  p->crouching = 0;
  p->step_339 = 0;
  return 1;
}

#define EM_SPECIAL_CK(nn) \
  uint32_t em##nn##_special_ck(PLW* p) { return check(p, 0x##nn); }

EM_SPECIAL_CK(00)
EM_SPECIAL_CK(01)
EM_SPECIAL_CK(02)
EM_SPECIAL_CK(03)
EM_SPECIAL_CK(04)
EM_SPECIAL_CK(05)
EM_SPECIAL_CK(06)
EM_SPECIAL_CK(07)
EM_SPECIAL_CK(08)
EM_SPECIAL_CK(09)
EM_SPECIAL_CK(0a)
EM_SPECIAL_CK(0b)
EM_SPECIAL_CK(0c)
EM_SPECIAL_CK(0d)
EM_SPECIAL_CK(0e)
EM_SPECIAL_CK(0f)
EM_SPECIAL_CK(10)
EM_SPECIAL_CK(11)
EM_SPECIAL_CK(12)
EM_SPECIAL_CK(13)
EM_SPECIAL_CK(14)
EM_SPECIAL_CK(15)
EM_SPECIAL_CK(16)
EM_SPECIAL_CK(17)
EM_SPECIAL_CK(18)
EM_SPECIAL_CK(19)
EM_SPECIAL_CK(1a)
EM_SPECIAL_CK(1b)
EM_SPECIAL_CK(1c)
EM_SPECIAL_CK(1d)
EM_SPECIAL_CK(1e)
EM_SPECIAL_CK(1f)
EM_SPECIAL_CK(20)
EM_SPECIAL_CK(21)
EM_SPECIAL_CK(22)
EM_SPECIAL_CK(23)
EM_SPECIAL_CK(24)
EM_SPECIAL_CK(25)
EM_SPECIAL_CK(26)
EM_SPECIAL_CK(27)
EM_SPECIAL_CK(28)
EM_SPECIAL_CK(29)
EM_SPECIAL_CK(2a)
EM_SPECIAL_CK(2b)
EM_SPECIAL_CK(2c)
EM_SPECIAL_CK(2d)
EM_SPECIAL_CK(2e)
EM_SPECIAL_CK(2f)

}  // extern "C"
