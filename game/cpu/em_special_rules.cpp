// The rules of the CPU's special-move checks of every character, by special number.
#include "game/cpu/em_special_rules.h"

namespace {

// The operands are held as signed bytes, so values must stay within -128..127; the casts would
// silently change a larger one. Operations that take no operand leave both at 0.
constexpr em_sp_item item(em_sp_op op, int a = 0, int b = 0) {
  return {op, static_cast<int8_t>(a), static_cast<int8_t>(b)};
}

// The short names let a rule read as a sequence. Its items run left to right and the first failed
// test ends the check, but whatever earlier items wrote to the player stays written.
constexpr em_sp_item G = item(em_sp_op::ground);
constexpr em_sp_item A = item(em_sp_op::air);
constexpr em_sp_item N = item(em_sp_op::no_shell);
// S1 and S3 pass on a non-zero answer from em_super_ck and em_super3_ck. Placed last, they are
// asked only once the other tests have passed.
constexpr em_sp_item S1 = item(em_sp_op::super1);
constexpr em_sp_item S3 = item(em_sp_op::super3);
// Clears the attacking flag and cannot fail, so its place matters: {c, G} clears it even for an
// airborne player who is then refused, while {G, c} leaves it alone in that case.
constexpr em_sp_item c = item(em_sp_op::clear_attack);
constexpr em_sp_item D = item(em_sp_op::direction);
// Kp and Km are opposites: strengths 0, 1, 2 give attack kinds 0, 1, 1 with Kp and 1, 0, 0 with
// Km.
constexpr em_sp_item Kp = item(em_sp_op::kick_if_strong);
constexpr em_sp_item Km = item(em_sp_op::kick_if_light);
constexpr em_sp_item variant = item(em_sp_op::variant);
constexpr em_sp_item high_direction = item(em_sp_op::high_direction);
constexpr em_sp_item state968 = item(em_sp_op::state968);
constexpr em_sp_item state969 = item(em_sp_op::state969);
// The one test that writes when it fails: a zero state byte clears the attacking flag and refuses
// the move, while a non-zero byte passes and leaves the flag set.
constexpr em_sp_item state969_or_clear = item(em_sp_op::state969_or_clear);
constexpr em_sp_item at_edge = item(em_sp_op::at_edge);
constexpr em_sp_item alive = item(em_sp_op::alive);
// The shell's kind is compared as a signed byte, so negative kinds pass as well as 0 and 1.
constexpr em_sp_item shell_low = item(em_sp_op::shell_low);
constexpr em_sp_item refuse = item(em_sp_op::refuse);
// Changes the player's special number while the rule runs. The rule already found carries on to
// its end; the new number's own rule is not looked up.
constexpr em_sp_item move_to(int n) { return item(em_sp_op::move_to, n); }
// Draws one random number when reached: an odd draw changes the special number, an even one keeps
// it. It passes either way.
constexpr em_sp_item odd_move_to(int n) { return item(em_sp_op::odd_move_to, n); }
constexpr em_sp_item strength_to(int n) { return item(em_sp_op::strength_to, n); }
constexpr em_sp_item direction_to(int n) { return item(em_sp_op::direction_to, n); }
constexpr em_sp_item kick_to(int n) { return item(em_sp_op::kick_to, n); }
constexpr em_sp_item timer_to(int n) { return item(em_sp_op::timer_to, n); }
constexpr em_sp_item throwable(int box) { return item(em_sp_op::throwable, box); }
// Above the floor by `rising`, or by `falling` while the vertical speed is negative.
constexpr em_sp_item above(int rising, int falling) { return item(em_sp_op::above, rising, falling); }

// Each row is a special number and its items. Numbers may have gaps, as 7 and 8 do here, and a
// number without a row is refused.
constexpr em_sp_rule rules_00[] = {
    {0, {G}}, {1, {G, N}}, {2, {G}}, {3, {A}}, {4, {G, N, S1}}, {5, {G, S1}}, {6, {c, G}},
    {9, {G, N}}, {10, {G, S3}},
};
constexpr em_sp_rule rules_01[] = {
    {0, {G}}, {1, {G, N}}, {2, {G}}, {3, {A}}, {4, {G, S1}}, {5, {G, S1}}, {6, {c, G}}, {7, {c, G}},
    {9, {G, S3}}, {10, {G}}, {11, {G, strength_to(2)}}, {12, {G, strength_to(1)}},
    {13, {G, strength_to(0)}},
};
constexpr em_sp_rule rules_02[] = {
    {0, {G}}, {1, {c, G}}, {2, {G, N}}, {3, {G, S1}}, {4, {G}}, {5, {G, N, S1}},
};
constexpr em_sp_rule rules_03[] = {
    {0, {G}}, {1, {G, N}}, {2, {G, S1}}, {3, {G, S1}}, {4, {c, G}}, {5, {G, N, S3}},
};
constexpr em_sp_rule rules_04[] = {
    {0, {c, G}}, {1, {c, G}}, {2, {G}}, {3, {G}}, {4, {G}}, {5, {G, c, S1}}, {6, {c, G}},
    {7, {c, G}}, {8, {G, c, S1}},
};
// Rows 3, 7, 11 and 12 hold no test, so they pass even in the air; they only prepare the flag,
// direction and attack kind.
constexpr em_sp_rule rules_05[] = {
    {0, {G, N}}, {1, {G, N}}, {2, {G, N}}, {3, {c, D, Kp}}, {4, {G, c}}, {5, {A, c}},
    {7, {c, D, Kp}}, {8, {G, N, S1}}, {9, {G, N, S3}}, {10, {G, N, S1}}, {11, {c, D, Kp}},
    {12, {c, D, Kp}},
};
constexpr em_sp_rule rules_06[] = {
    {0, {G}}, {1, {G}}, {2, {c, G}}, {3, {G}}, {4, {G, S1}}, {5, {c, G}}, {6, {G, c, S3}},
};
constexpr em_sp_rule rules_07[] = {
    {0, {G}}, {1, {G}}, {2, {c, G}}, {3, {G}}, {4, {G, S1}}, {5, {G}}, {6, {G, S1}}, {7, {G, S1}},
    {8, {c, G}}, {9, {c, G}},
};
// Row 13 becomes 7 before its tests, so a refusal still leaves 7 behind. Row 7 has the same items,
// so checking again asks the same questions.
constexpr em_sp_rule rules_08[] = {
    {0, {c}}, {1, {}}, {2, {c}}, {3, {c}}, {4, {c}}, {5, {}}, {6, {c, G, S1}}, {7, {c, G, S1}},
    {8, {G, S1}}, {9, {G, variant, S3}}, {11, {c}}, {12, {c}}, {13, {move_to(7), c, G, S1}},
};
constexpr em_sp_rule rules_09[] = {
    {0, {G}}, {1, {G, N}}, {2, {G, N}}, {3, {G}}, {4, {c, G}}, {5, {G, S1}}, {6, {G, S1}},
    {7, {G, N, S1}}, {8, {G, N, S1}},
};
constexpr em_sp_rule rules_0a[] = {
    {0, {G}}, {1, {G}}, {2, {c, G}}, {3, {G}}, {4, {G}}, {5, {G}}, {6, {G, S1}}, {7, {G}}, {8, {G}},
    {9, {G}}, {13, {G}}, {14, {G, S3}},
};
// Row 0 becomes 10 only after the shell test passes. As 10 has no row here, a second check without
// a new number would be refused.
constexpr em_sp_rule rules_0b[] = {
    {0, {N, move_to(10)}}, {1, {}}, {2, {}}, {4, {A}}, {5, {N, S1}}, {6, {S1}}, {7, {S1}},
};
// With the floor at 0, row 5 needs a height above 64 while rising or at zero vertical speed, and
// above 88 while falling.
constexpr em_sp_rule rules_0c[] = {
    {0, {}}, {2, {G}}, {3, {}}, {4, {c}}, {5, {A, high_direction, above(64, 88)}}, {6, {S1}},
    {7, {S1}},
};
constexpr em_sp_rule rules_0d[] = {
    {0, {}}, {1, {N}}, {2, {}}, {3, {A}}, {4, {N, A}}, {5, {N, S1}}, {7, {S1}}, {8, {c, D, Km}},
    {9, {N, A, S1}}, {10, {N}}, {11, {c, S3}}, {12, {c}}, {15, {c, D, Km}},
};
// Row 7 becomes 12 only after the super test has passed, so a refusal keeps 7.
constexpr em_sp_rule rules_0e[] = {
    {1, {N}}, {3, {}}, {4, {throwable(23)}}, {5, {A, above(23, 23)}}, {6, {S3}},
    {7, {S1, move_to(12)}}, {10, {c}},
};
constexpr em_sp_rule rules_0f[] = {
    {0, {}}, {1, {N}}, {2, {}}, {3, {odd_move_to(15)}}, {4, {N, S1}}, {6, {c}}, {7, {c, S3}},
    {9, {N}}, {11, {S1}}, {12, {c, D, Km}}, {14, {N, S3}}, {16, {c, D, Km}}, {17, {c, D, Km}},
    {18, {c, D, Km}},
};
constexpr em_sp_rule rules_10[] = {
    {0, {c}}, {1, {}}, {2, {}}, {3, {}}, {4, {}}, {5, {N, S1}}, {6, {N, S1}}, {7, {move_to(3)}},
    {8, {}}, {9, {}},
};
constexpr em_sp_rule rules_11[] = {
    {0, {}}, {1, {N}}, {2, {c}}, {3, {c}}, {4, {}}, {5, {}}, {6, {S1}}, {7, {N, S1}},
};
constexpr em_sp_rule rules_12[] = {
    {0, {N}}, {1, {}}, {2, {}}, {3, {}}, {4, {c}}, {5, {N, S1}}, {6, {N, S1}}, {7, {}},
};
constexpr em_sp_rule rules_13[] = {
    {0, {N, S1}}, {1, {N}}, {2, {}}, {3, {}}, {4, {}}, {5, {}}, {6, {c}}, {7, {S1}}, {8, {S3}},
    {9, {}},
};
constexpr em_sp_rule rules_14[] = {
    {0, {N}}, {1, {c}}, {2, {}}, {3, {N, S1}}, {4, {}}, {5, {S1}}, {6, {A}}, {7, {}}, {8, {}},
    {9, {A, S1}},
};
constexpr em_sp_rule rules_15[] = {
    {0, {}}, {1, {}}, {2, {}}, {3, {}}, {4, {A}}, {5, {c}}, {7, {S1}}, {8, {A, S1}}, {10, {S1}},
};
constexpr em_sp_rule rules_16[] = {
    {0, {N}}, {1, {c}}, {2, {A, N}}, {3, {S1}}, {4, {}}, {6, {c}}, {7, {S3}}, {8, {S3}},
};
constexpr em_sp_rule rules_17[] = {
    {0, {}}, {1, {c}}, {2, {c}}, {3, {}}, {4, {}}, {5, {}}, {6, {}}, {7, {}}, {8, {}}, {9, {S1}},
    {10, {c, S1}},
};
constexpr em_sp_rule rules_18[] = {
    {0, {N}}, {1, {S1}}, {2, {c}}, {3, {}}, {4, {}}, {5, {c}}, {6, {c}}, {7, {}}, {8, {}}, {9, {}},
    {10, {c, S1}}, {11, {}}, {12, {S1}}, {13, {}}, {15, {}}, {16, {}}, {17, {}},
};
constexpr em_sp_rule rules_19[] = {
    {0, {N}}, {1, {N}}, {2, {N}}, {3, {}}, {4, {}}, {6, {A}}, {7, {S1}}, {9, {S1}}, {10, {c}},
};
constexpr em_sp_rule rules_1a[] = {
    {0, {}}, {1, {A}}, {2, {c}}, {3, {S1}}, {4, {}}, {5, {}}, {6, {}}, {8, {}}, {9, {}}, {10, {S1}},
};
constexpr em_sp_rule rules_1b[] = {
    {0, {}}, {1, {}}, {2, {}}, {3, {S1}}, {4, {move_to(3), S1}}, {5, {c}}, {6, {}}, {7, {S1}},
    {8, {}}, {9, {c}}, {10, {c, S1}},
};
constexpr em_sp_rule rules_1c[] = {
    {0, {N}}, {1, {N}}, {2, {N}}, {3, {}}, {4, {}}, {5, {}}, {6, {c}}, {7, {N, S1}}, {8, {S1}},
    {9, {S1}},
};
constexpr em_sp_rule rules_1d[] = {
    {0, {N}}, {1, {}}, {3, {}}, {4, {}}, {5, {N}}, {6, {}}, {7, {S1}}, {8, {S1}}, {10, {c}},
};
// Where state969 comes first, a zero byte refuses the move before the shell and super tests are
// reached.
constexpr em_sp_rule rules_1e[] = {
    {0, {c}}, {1, {}}, {2, {S3}}, {3, {state969, N}}, {4, {}}, {5, {state969, N}},
    {6, {state969_or_clear}}, {7, {state968}}, {8, {state968}}, {9, {state969, N, S1}}, {10, {}},
    {11, {state969, N, S1}},
};
constexpr em_sp_rule rules_1f[] = {
    {0, {}}, {1, {N}}, {2, {c}}, {4, {}}, {5, {}}, {6, {S1}}, {7, {S1}},
};
constexpr em_sp_rule rules_20[] = {
    {0, {}}, {1, {}}, {2, {}}, {3, {}}, {4, {}}, {5, {}}, {6, {c}}, {7, {S3}}, {8, {S1}}, {9, {}},
    {10, {}}, {11, {}},
};
constexpr em_sp_rule rules_21[] = {
    {0, {}}, {1, {N}}, {2, {}}, {3, {A}}, {4, {N, S1}}, {5, {S1}}, {6, {c}}, {7, {S1}}, {11, {S1}},
};
constexpr em_sp_rule rules_22[] = {
    {0, {}}, {1, {N}}, {2, {}}, {3, {N, S1}}, {4, {S1}}, {5, {c}}, {8, {N, S3}},
};
constexpr em_sp_rule rules_23[] = {
    {0, {}}, {1, {}}, {2, {}}, {3, {}}, {4, {}}, {5, {S1}}, {6, {S1}}, {7, {c}},
};
// Rows 3 and 11 share their tests, airborne and at the edge, and differ only in the attack kind
// they set, 1 or 0.
constexpr em_sp_rule rules_24[] = {
    {0, {}}, {1, {direction_to(0), c}}, {2, {A}}, {3, {A, at_edge, kick_to(1)}}, {4, {alive}},
    {5, {S1}}, {6, {A, S1}}, {8, {c}}, {11, {A, at_edge, kick_to(0)}},
};
constexpr em_sp_rule rules_25[] = {
    {0, {N}}, {1, {N}}, {2, {N}}, {3, {}}, {4, {timer_to(0)}}, {5, {N, S1}}, {6, {S1}}, {7, {S3}},
    {8, {c, timer_to(0)}}, {9, {N, S1}},
};
constexpr em_sp_rule rules_26[] = {
    {0, {N}}, {1, {}}, {2, {}}, {3, {A}}, {4, {}}, {5, {c}}, {6, {S1}}, {8, {A, S1}}, {9, {c}},
};
constexpr em_sp_rule rules_27[] = {
    {0, {}}, {1, {}}, {2, {}}, {3, {shell_low}}, {4, {shell_low}}, {5, {shell_low}}, {6, {S1}},
    {7, {shell_low, S1}}, {8, {c}},
};
constexpr em_sp_rule rules_28[] = {
    {0, {N}}, {1, {N}}, {2, {A, N}}, {3, {}}, {4, {S1}}, {5, {N, S1}}, {6, {c}},
};
constexpr em_sp_rule rules_29[] = {
    {0, {N}}, {1, {}}, {2, {}}, {3, {}}, {4, {c}}, {5, {c}}, {6, {N, S1}}, {7, {S1}}, {8, {N, S3}},
    {10, {c}},
};
constexpr em_sp_rule rules_2a[] = {
    {0, {}}, {1, {}}, {2, {}}, {3, {}}, {4, {c}}, {5, {S1}}, {6, {S3}}, {7, {S3}}, {8, {c}},
};
constexpr em_sp_rule rules_2b[] = {
    {0, {}}, {1, {N}}, {2, {}}, {3, {c}}, {4, {S1}}, {5, {S3}}, {6, {c}},
};
// Row 9 can't pass, yet it isn't the same as having no row: the direction is set to 0 before the
// refusal.
constexpr em_sp_rule rules_2c[] = {
    {0, {}}, {1, {}}, {2, {}}, {3, {timer_to(0)}}, {4, {c}}, {5, {S1}}, {6, {S3}}, {7, {c}},
    {9, {direction_to(0), refuse}},
};
constexpr em_sp_rule rules_2d[] = {
    {0, {}}, {1, {N}}, {2, {}}, {3, {A}}, {4, {N, A}}, {5, {N, S1}}, {7, {S1}}, {8, {c, D, Km}},
    {9, {N, A, S1}}, {10, {N}}, {11, {c, S3}}, {12, {S3}}, {13, {c}}, {14, {c}}, {15, {c, D, Km}},
    {16, {c, D, Km}}, {17, {c, D, Km}}, {18, {c}},
};
constexpr em_sp_rule rules_2e[] = {
    {0, {N}}, {1, {N}}, {2, {N}}, {3, {}}, {4, {}}, {6, {A}}, {7, {S1}}, {8, {c}}, {9, {S1}},
    {10, {c}}, {12, {S3}}, {13, {S3}}, {14, {c, D, Km}}, {15, {c, D, Km}}, {16, {c, D, Km}},
    {17, {c, D, Km}},
};
constexpr em_sp_rule rules_2f[] = {
    {0, {S1}}, {1, {N, S1}}, {2, {N, S1}}, {3, {}}, {4, {N}}, {5, {}}, {6, {}}, {7, {}}, {9, {}},
    {11, {c}},
};

// The count comes from the array's size, so adding a row to a table needs no other change.
#define RULES(nn) {rules_##nn, sizeof rules_##nn / sizeof rules_##nn[0]}

}  // namespace

// The position is the character id, so the order must stay 0x00 to 0x2f; a swapped pair would give
// two characters each other's rules without any error.
const em_sp_rule_list em_sp_rules[em_sp_characters] = {
    RULES(00), RULES(01), RULES(02), RULES(03), RULES(04), RULES(05), RULES(06), RULES(07),
    RULES(08), RULES(09), RULES(0a), RULES(0b), RULES(0c), RULES(0d), RULES(0e), RULES(0f),
    RULES(10), RULES(11), RULES(12), RULES(13), RULES(14), RULES(15), RULES(16), RULES(17),
    RULES(18), RULES(19), RULES(1a), RULES(1b), RULES(1c), RULES(1d), RULES(1e), RULES(1f),
    RULES(20), RULES(21), RULES(22), RULES(23), RULES(24), RULES(25), RULES(26), RULES(27),
    RULES(28), RULES(29), RULES(2a), RULES(2b), RULES(2c), RULES(2d), RULES(2e), RULES(2f),
};

// Returns a pointer into the constant tables, for reading only. For character 0x00, number 9 finds
// the eighth row and 7 finds none. The parameter c hides the item c above.
const em_sp_rule* em_sp_rule_of(uint32_t c, int32_t n) {
  if (c >= em_sp_characters) return nullptr;
  const em_sp_rule_list& l = em_sp_rules[c];
  for (uint32_t i = 0; i < l.count; i++) {
    // The first match wins, so a repeated number further down a table would never be used.
    if (l.rules[i].number == n) return &l.rules[i];
  }
  // On null the caller refuses the move without running an item, so the player is left unchanged.
  return nullptr;
}
