// The CPU's special-move checks as data: for each character, by special number, the rule that
// decides whether the move may start now. A rule is a short list of items run in order: a test
// that fails refuses the move at once (assignments already made stay), an assignment changes the
// move or the player, and a rule whose items all pass lets the move start. A number without a
// rule is refused.
#pragma once
#include <stdint.h>

enum class em_sp_op : uint8_t {
  end = 0,           // no more items
  ground,            // test: +343 = 0
  air,               // test: +343 != 0
  no_shell,          // test: +470 = 0
  super1,            // test: em_super_ck, which also sets the super's level in +322
  super3,            // test: em_super3_ck
  clear_attack,      // +431 = 0
  direction,         // +34 = +1185 ^ +164
  kick_if_strong,    // +505 = (+322 != 0)
  kick_if_light,     // +505 = (+322 == 0)
  move_to,           // +512 = a
  odd_move_to,       // one Rnd draw: odd, +512 = a
  strength_to,       // +322 = a
  direction_to,      // +34 = a
  kick_to,           // +505 = a
  timer_to,          // +28 = a
  variant,           // test: +406 != 0
  high_direction,    // test: +34 bit 7
  above,             // test: y above floor + a, or + b while falling
  throwable,         // test: catch_check with attack box a
  state968,          // test: +968 != 0
  state969,          // test: +969 != 0
  state969_or_clear, // test: +969 != 0; when it fails, +431 = 0 first
  at_edge,           // test: +480 != 0
  alive,             // test: vitality +324 above 0
  shell_low,         // test: the registered shell's kind (+940 -> +34, signed) at most 1, or none
  refuse,            // answers 0
};

struct em_sp_item {
  em_sp_op op;
  int8_t a;
  int8_t b;
};

constexpr uint32_t em_sp_items = 4;

struct em_sp_rule {
  int8_t number;
  em_sp_item items[em_sp_items];  // ended by em_sp_op::end when shorter
};

struct em_sp_rule_list {
  const em_sp_rule* rules;
  uint32_t count;
};

constexpr uint32_t em_sp_characters = 48;

// By character id: its rules, in rising special numbers.
extern const em_sp_rule_list em_sp_rules[em_sp_characters];

// The rule of character c for special number n, or nullptr when it has none.
const em_sp_rule* em_sp_rule_of(uint32_t c, int32_t n);
