// The jump-attack setters: the attack number each character starts for the button, jump, lever
// and height, whether it stays in the jump mode at step 3 or moves to mode 5 in stance 2, the
// speeds of the dives, and character 0x0e's CPU special move.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/player/char_cell.h"
#include "game/player/jump_attack_select.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"
#include "tests/module/player/dispatch_fixture.h"

using dispatch_test::hole_reached;

namespace {

// What the setter asked of the fight resolution.
constexpr int32_t no_attack = -1;
// Written by the recorders below and reset by jumping(), so the counts cover one prepared player
// and the setter calls made on it.
int32_t attack, attacks, x_dirs, button_reads;
// These two are not reset by jumping(). They mean something only when x_dirs shows that the call
// took place for the current player.
int32_t x_speed_at_x_dir, y_speed_at_x_dir;
// Stands in for the attack start. It keeps the last number and a count, so a second start in the
// same call cannot hide behind a right number.
void record_attack(PLW*, int32_t number) {
  attack = number;
  attacks++;
}
// Copies the speeds at the moment of the call and leaves the player alone, so a test sees what the
// setter wrote and not a value already turned by the facing.
int32_t record_x_dir(PLW* p) {
  x_speed_at_x_dir = p->wk.speed_x;
  y_speed_at_x_dir = p->wk.speed_y;
  x_dirs++;
  return 0;
}
void record_buttons(PLW*) { button_reads++; }

// The values matter to the arithmetic: the common rule adds 3 for a kick and 0, 1 or 2 for the
// strength.
constexpr uint8_t P = 0, K = 1;
constexpr uint8_t L = 0, M = 1, H = 2;
constexpr uint16_t up = 1, down = 2, fwd = 4, back = 8;
// A mark for attack_stance that differs from 2, the stance that goes with mode 5, so a rule that
// leaves the field alone can be told from one that writes it.
constexpr uint8_t untouched = 0x55;

// A jumping player as the common start leaves it: routine 0 mode 3, strength and kind set.
PLW* jumping(uint8_t c, uint8_t kind, uint8_t strength, int8_t direction, uint16_t lever, int16_t height) {
  PLW* p = dispatch_test::fresh(c);
  p->wk.phase = 1;
  p->wk.rtn[0] = 0;
  p->wk.rtn[1] = 3;
  p->wk.rtn[2] = 0;
  p->wk.facing = 1;
  p->attack_kind = kind;
  p->strength = strength;
  // The field is an unsigned byte, so direction -1, the jump back, is stored as 0xFF.
  p->wk.kind[2] = static_cast<uint8_t>(direction);
  p->input_copy = static_cast<int16_t>(lever);
  // The floor is not at zero, so a rule that compared y itself instead of the height above the
  // floor would fail: height 49 puts y_int at 149.
  p->floor_y = 100;
  p->wk.y_int = static_cast<int16_t>(100 + height);
  p->attack_stance = untouched;
  attack = no_attack;
  attacks = x_dirs = button_reads = 0;
  return p;
}

// Enters through the character's cell of pl_jatck_jmp, so the choice of the setter is tested too.
// The result is nullptr when the call met no hole, otherwise the hole's text.
const char* run_setter(PLW* p) {
  return hole_reached([p] { pl_char_cell_call(pl_jatck_jmp, p, "pl_jatck_jmp"); });
}

// Puts the recorders in place of three calls the setters make. Each test pairs this with
// unbind_all() at its end, or the recorders would stay bound for later tests.
void bind_all() {
  port_test::bind(jatck::calls.pl_atck_nml, &record_attack);
  port_test::bind(jatck::calls.rate_x_dir, &record_x_dir);
  port_test::bind(jatck::calls.pl_atck_sub, &record_buttons);
}

void unbind_all() {
  port_test::unbind(jatck::calls.pl_atck_nml);
  port_test::unbind(jatck::calls.rate_x_dir);
  port_test::unbind(jatck::calls.pl_atck_sub);
}

// Builds the text expected when a setter starts an animation directly. The buffer is static and
// the next call overwrites it, so compare the result at once and do not keep two of them.
const char* animation_hole(uint8_t c, int32_t group, int32_t number) {
  static char name[80];
  snprintf(name, sizeof name, "pl_char_set: character %02x animation %d/%d outside module memory", c, group,
           number);
  return name;
}

}  // namespace

TEST(jump_attack_select, common_rule_of_the_plain_characters) {
  constexpr uint8_t plain[] = {0x00, 0x01, 0x03, 0x07, 0x08, 0x09, 0x0b, 0x0c, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17,
                               0x19, 0x1a, 0x1c, 0x1d, 0x1e, 0x22, 0x25, 0x27, 0x28, 0x29, 0x2a, 0x2b, 0x2e};
  constexpr int8_t directions[] = {0, 1, -1};
  bind_all();
  for (uint8_t c : plain) {
    for (uint8_t kind = 0; kind < 2; kind++) {
      for (int8_t d : directions) {
        for (uint8_t s = 0; s < 4; s++) {
          // One decimal number holds the four loop values, with the direction raised by 1 to stay
          // positive: character 0x19 (25), kick, back jump, heavy gives 25102.
          CASE("character, kind, direction, strength", c * 1000 + kind * 100 + (d + 1) * 10 + s);
          // Down, back and height change nothing here.
          PLW* p = jumping(c, kind, s, d, down | back, 120);
          EXPECT_TRUE(run_setter(p) == nullptr);
          // Each group of three is one button and jump kind: straight punches start at 18,
          // straight kicks at 21, slanted punches at 24 and slanted kicks at 27. A heavy kick in a
          // back jump is 18 + 3 + 6 + 2 = 29. Strength 3 starts nothing, yet the step below still
          // becomes 3.
          EXPECT_EQ(attack, s > 2 ? no_attack : 18 + 3 * kind + 6 * (d != 0) + s);
          EXPECT_EQ(p->wk.rtn[1], 3);
          EXPECT_EQ(p->wk.rtn[2], 3);
          EXPECT_EQ(p->attack_stance, untouched);
        }
      }
    }
  }
  CASE(nullptr, 0);
  unbind_all();
}

// Strength 3 is not treated alike by these characters: 0x05 takes it as light (48 for a slanted
// kick), while 0x21 takes 3 and 7 as heavy (20 and 29).
TEST(jump_attack_select, own_rules) {
  struct row {
    const char* label;
    uint8_t c, kind, strength;
    int8_t direction;
    uint16_t lever;
    int16_t height;
    // Where a row has no special case, the number is that of the common rule, for example 26 = 18
    // + 6 + 2 for a slanted heavy punch. The mode can differ even then: 0x02 starts 26 but goes to
    // mode 5.
    int32_t attack;     // started through the attack start, or no_attack
    uint8_t mode, step;  // the routine word after: mode 3 or mode 5 (in stance 2)
    int32_t group, number;  // an animation started directly, group -1 none
  } rows[] = {
      {"02 slanted heavy punch", 0x02, P, H, -1, 0, 0, 26, 5, 1, -1, 0},
      {"02 straight heavy punch", 0x02, P, H, 0, 0, 0, 20, 3, 3, -1, 0},
      {"02 medium kick down alone", 0x02, K, M, 0, down, 0, 32, 5, 0, -1, 0},
      {"02 medium kick down-forward", 0x02, K, M, 0, down | fwd, 0, 22, 3, 3, -1, 0},
      {"04 light kick down", 0x04, K, L, 1, down | fwd, 0, 32, 3, 3, -1, 0},
      {"04 medium kick down", 0x04, K, M, 0, down, 0, 33, 3, 3, -1, 0},
      {"04 heavy kick down", 0x04, K, H, 0, down, 0, 23, 3, 3, -1, 0},
      {"04 slanted heavy punch down", 0x04, P, H, 1, down, 0, 31, 3, 3, -1, 0},
      {"04 slanted heavy punch", 0x04, P, H, -1, up, 0, 26, 3, 3, -1, 0},
      {"04 straight heavy punch up", 0x04, P, H, 0, up, 0, 30, 3, 3, -1, 0},
      {"04 straight heavy punch", 0x04, P, H, 0, down, 0, 20, 3, 3, -1, 0},
      {"04 straight medium punch up", 0x04, P, M, 0, up | fwd, 0, 36, 3, 3, -1, 0},
      {"04 straight medium punch", 0x04, P, M, 0, 0, 0, 19, 3, 3, -1, 0},
      {"04 slanted medium punch up", 0x04, P, M, 1, up, 0, 25, 3, 3, -1, 0},
      {"05 straight light punch", 0x05, P, L, 0, 0, 0, 39, 3, 3, -1, 0},
      {"05 slanted heavy kick", 0x05, K, H, 1, fwd, 0, 50, 3, 3, -1, 0},
      {"05 straight light punch back", 0x05, P, L, 0, back, 0, 18, 3, 3, -1, 0},
      {"05 slanted heavy kick back", 0x05, K, H, -1, back | up, 0, 29, 3, 3, -1, 0},
      {"05 strength 3 counts as light", 0x05, K, 3, 1, 0, 0, 48, 3, 3, -1, 0},
      {"05 medium kick down at 48", 0x05, K, M, 0, down, 48, 43, 3, 3, -1, 0},
      {"05 medium kick down at 49", 0x05, K, M, 0, down, 49, 53, 5, 0, -1, 0},
      {"05 heavy punch down at 49", 0x05, P, H, 1, down | back, 49, 51, 5, 0, -1, 0},
      {"05 heavy punch down at 48", 0x05, P, H, 1, down | back, 48, 26, 3, 3, -1, 0},
      {"06 straight heavy punch", 0x06, P, H, 0, 0, 0, 20, 5, 0, -1, 0},
      {"06 slanted heavy punch", 0x06, P, H, 1, 0, 0, 26, 3, 3, -1, 0},
      {"0a slanted medium punch", 0x0a, P, M, -1, 0, 0, 25, 5, 0, -1, 0},
      {"0a straight medium punch", 0x0a, P, M, 0, 0, 0, 19, 3, 3, -1, 0},
      {"0d forward dive", 0x0d, K, M, 1, down, 81, no_attack, 5, 0, 3, 31},
      {"0d back jump", 0x0d, K, M, -1, down, 81, 28, 3, 3, -1, 0},
      {"0d at 80", 0x0d, K, M, 1, down, 80, 28, 3, 3, -1, 0},
      {"0e heavy kick down at 33", 0x0e, K, H, 0, down, 33, 30, 5, 0, -1, 0},
      {"0e heavy kick down at 32", 0x0e, K, H, 0, down, 32, 23, 3, 3, -1, 0},
      {"0f forward dive", 0x0f, K, M, 1, down | fwd, 81, no_attack, 5, 0, 3, 33},
      {"10 heavy punch down", 0x10, P, H, -1, down, 0, 32, 5, 0, -1, 0},
      {"10 heavy punch", 0x10, P, H, -1, back, 0, 26, 3, 3, -1, 0},
      {"11 light kick back alone", 0x11, K, L, 0, back, 0, 30, 3, 3, -1, 0},
      {"11 light kick down-back", 0x11, K, L, 0, back | down, 0, 21, 3, 3, -1, 0},
      {"1f light kick back alone", 0x1f, K, L, 1, back, 0, 30, 3, 3, -1, 0},
      {"18 slanted heavy punch down", 0x18, P, H, 1, down, 0, 30, 3, 3, -1, 0},
      {"18 straight heavy punch down", 0x18, P, H, 0, down, 0, 20, 3, 3, -1, 0},
      {"1b heavy kick down at 81", 0x1b, K, H, 0, down, 81, 30, 5, 0, -1, 0},
      {"1b heavy kick down at 80", 0x1b, K, H, 0, down, 80, 23, 3, 3, -1, 0},
      {"20 straight heavy punch", 0x20, P, H, 0, down, 0, 20, 5, 0, -1, 0},
      {"21 strength 3", 0x21, P, 3, 0, 0, 0, 20, 3, 3, -1, 0},
      {"21 slanted kick strength 7", 0x21, K, 7, 1, 0, 0, 29, 3, 3, -1, 0},
      {"23 common", 0x23, K, L, 1, 0, 0, 27, 3, 3, -1, 0},
      {"24 medium punch down", 0x24, P, M, 0, down, 0, 30, 3, 3, -1, 0},
      {"26 forward dive", 0x26, K, M, 1, down, 33, 31, 5, 0, -1, 0},
      {"26 straight-up", 0x26, K, M, 0, down, 33, 22, 3, 3, -1, 0},
      {"26 at 32", 0x26, K, M, 1, down, 32, 28, 3, 3, -1, 0},
      {"2c straight light punch", 0x2c, P, L, 0, 0, 0, 18, 5, 0, -1, 0},
      {"2c slanted light punch", 0x2c, P, L, -1, 0, 0, 24, 5, 0, -1, 0},
      {"2c straight-up kick dive", 0x2c, K, H, 0, down | fwd, 65, 31, 5, 0, -1, 0},
      {"2c forward kick dive", 0x2c, K, L, 1, down | fwd, 65, 31, 5, 0, -1, 0},
      {"2c back jump kick", 0x2c, K, L, -1, down | fwd, 65, 27, 3, 3, -1, 0},
      {"2c kick down alone", 0x2c, K, L, 0, down, 65, 21, 3, 3, -1, 0},
      {"2c kick at 64", 0x2c, K, L, 0, down | fwd, 64, 21, 3, 3, -1, 0},
      {"2d forward dive", 0x2d, K, M, 1, down, 65, no_attack, 5, 0, 3, 31},
      {"2d at 64", 0x2d, K, M, 1, down, 64, 28, 3, 3, -1, 0},
      {"2f medium kick down", 0x2f, K, M, 0, down, 0, no_attack, 3, 3, 2, 57},
      {"2f medium kick", 0x2f, K, M, 0, fwd, 0, 22, 3, 3, -1, 0},
  };
  bind_all();
  for (const row& r : rows) {
    CASE(r.label, r.c);
    // Height limits are tested from both sides, and the limit itself does not count: 0x05 dives at
    // 49 but not at 48, 0x0e at 33 but not 32, 0x2c at 65 but not 64, 0x0d and 0x1b at 81 but not
    // 80.
    PLW* p = jumping(r.c, r.kind, r.strength, r.direction, r.lever, r.height);
    const char* hole = run_setter(p);
    if (r.group < 0) {
      EXPECT_TRUE(hole == nullptr);
    } else {
      // Rows with a group bypass the attack start, so the animation they ask for shows up as a
      // hole and the attack count must be 0.
      EXPECT_STREQ(hole, animation_hole(r.c, r.group, r.number));
    }
    EXPECT_EQ(attack, r.attack);
    EXPECT_EQ(attacks, r.attack == no_attack ? 0 : 1);
    EXPECT_EQ(p->wk.phase, 1);
    EXPECT_EQ(p->wk.rtn[0], 0);
    EXPECT_EQ(p->wk.rtn[1], r.mode);
    EXPECT_EQ(p->wk.rtn[2], r.step);
    // Stance 2 and mode 5 go together. A rule that stays in mode 3 must not write the stance at
    // all.
    EXPECT_EQ(p->attack_stance, r.mode == 5 ? 2 : untouched);
  }
  CASE(nullptr, 0);
  unbind_all();
}

TEST(jump_attack_select, speeds_positions_and_flags_of_the_own_rules) {
  bind_all();
  // 0x05's dives: speeds per strength, before the facing turns them.
  struct dive {
    uint8_t kind, strength;
    // Each step of kick strength takes 0x20000 off the x speed and adds 0xF000 to the fall, so the
    // heavy dive is the steepest. The heavy punch dive uses the light kick's pair.
    int32_t x, y;
  } dives[] = {{K, L, 0x54000, -0x1F000}, {K, M, 0x34000, -0x2E000}, {K, H, 0x14000, -0x3D000}, {P, H, 0x54000, -0x1F000}};
  for (const dive& d : dives) {
    CASE("05 dive, kind and strength", d.kind * 10 + d.strength);
    PLW* p = jumping(0x05, d.kind, d.strength, 0, down, 60);
    // Any nonzero value will do: it makes the zeros expected below prove that the rule clears both
    // accelerations.
    p->wk.accel_x = p->wk.accel_y = 77;
    run_setter(p);
    EXPECT_EQ(x_dirs, 1);
    EXPECT_EQ(x_speed_at_x_dir, d.x);
    EXPECT_EQ(y_speed_at_x_dir, d.y);
    EXPECT_EQ(p->wk.accel_x, 0);
    EXPECT_EQ(p->wk.accel_y, 0);
  }
  // A kick of strength 3 dives with the speeds it had.
  PLW* p = jumping(0x05, K, 3, 0, down, 60);
  p->wk.speed_x = 123;
  p->wk.speed_y = 456;
  run_setter(p);
  // The number goes on counting with the strength, 53 for medium (1) and 55 for 3, though no
  // speeds are set for it. Below the dive height the same strength counts as light.
  EXPECT_EQ(attack, 55);
  EXPECT_EQ(x_speed_at_x_dir, 123);
  EXPECT_EQ(y_speed_at_x_dir, 456);

  // 0x2c's kick dive: x speed by strength (kept above heavy), y speed and accelerations fixed.
  for (uint8_t s = 0; s < 4; s++) {
    CASE("2c dive, strength", s);
    p = jumping(0x2c, K, s, 1, down | fwd, 70);
    // The 9 shows which values the rule writes: strength 3 must still have it as x speed, while
    // the acceleration must be cleared for each strength.
    p->wk.speed_x = 9;
    p->wk.accel_x = 9;
    run_setter(p);
    EXPECT_EQ(x_dirs, 1);
    // Gives 0x20000, 0x40000 and 0x60000 for light, medium and heavy.
    EXPECT_EQ(x_speed_at_x_dir, s > 2 ? 9 : 0x20000 + s * 0x20000);
    EXPECT_EQ(y_speed_at_x_dir, -0x20000);
    EXPECT_EQ(p->wk.accel_x, 0);
    EXPECT_EQ(p->wk.accel_y, -0x4000);
  }
  CASE(nullptr, 0);

  // Halving the x speed: toward zero for 0x24, the floor for 0x2f; straight up jumps keep it.
  struct half {
    uint8_t c, kind;
    int8_t direction;
    // An odd negative speed is what separates the two roundings: -3 becomes -1 toward zero and -2
    // by the floor, while 5 becomes 2 either way.
    int32_t before, after;
  } halves[] = {{0x24, P, 1, -3, -1}, {0x24, P, -1, 5, 2}, {0x24, P, 0, -3, -3},
                {0x2f, K, 1, -3, -2}, {0x2f, K, -1, 5, 2}, {0x2f, K, 0, -3, -3}};
  for (const half& h : halves) {
    CASE("halving, character", h.c * 10 + h.direction + 1);
    // Strength M with down held meets the own rule of both characters, the punch of 0x24 and the
    // kick of 0x2f. The kick also ends at an animation hole, which this loop ignores because the
    // speed alone is checked.
    p = jumping(h.c, h.kind, M, h.direction, down, 0);
    p->wk.speed_x = h.before;
    run_setter(p);
    EXPECT_EQ(p->wk.speed_x, h.after);
  }
  CASE(nullptr, 0);

  // 0x1b moves 32 units the way it faces.
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("1b facing", facing);
    // Height 90 is above this character's limit of 80, so its own rule runs and not the common
    // one.
    p = jumping(0x1b, K, H, 0, down, 90);
    p->wk.facing = facing;
    p->wk.x_int = 200;
    run_setter(p);
    // Facing 1 adds to x and facing 0 subtracts: 200 becomes 232 or 168.
    EXPECT_EQ(p->wk.x_int, facing != 0 ? 232 : 168);
  }
  CASE(nullptr, 0);

  // Flags and timers the rules clear or set.
  p = jumping(0x02, P, H, 1, 0, 0);
  p->wk.timer0 = 9;
  run_setter(p);
  EXPECT_EQ(p->wk.timer0, 0);
  p = jumping(0x10, P, H, 0, down, 0);
  p->step_339 = 9;
  run_setter(p);
  EXPECT_EQ(p->step_339, 0);
  p = jumping(0x23, P, L, 0, 0, 0);
  memset(&p->char_work[0], 0x77, 4);
  run_setter(p);
  // The bytes are joined with OR, so the result is 0 only when all four marks of 0x77 are gone.
  EXPECT_EQ(p->char_work[0] | p->char_work[1] | p->char_work[2] | p->char_work[3], 0);
  p = jumping(0x2f, P, L, 0, 0, 0);
  p->attacking = 0;
  run_setter(p);
  EXPECT_EQ(p->attacking, 1);
  // Exactly one read, since jumping() has just set the count to 0. The attack itself is the common
  // 18.
  EXPECT_EQ(button_reads, 1);
  EXPECT_EQ(attack, 18);
  unbind_all();
}

TEST(jump_attack_select, character_0e_under_cpu_script_starts_special_move_2) {
  bind_all();
  struct row {
    const char* label;
    uint8_t cpu;
    // The rows fix which bits matter: 0xF820 passes, so the top four bits are ignored, while
    // 0x0821 fails on its low byte and 0x0020 for want of 0x0800.
    uint16_t script;
    bool special;
  } rows[] = {
      {"CPU, the pattern", 1, 0x0820, true},
      {"CPU, the pattern with bits outside the mask", 1, 0xF820, true},
      {"CPU, another low byte", 1, 0x0821, false},
      {"CPU, 0x0800 clear", 1, 0x0020, false},
      {"human, the pattern", 0, 0x0820, false},
  };
  for (const row& r : rows) {
    CASE(r.label, r.script);
    // A light kick straight up with no lever, so when the pattern does not apply the result is the
    // common 18 + 3 = 21.
    PLW* p = jumping(0x0e, K, L, 0, 0, 0);
    p->cpu = r.cpu;
    p->cpu_operand = r.script;
    const char* hole = run_setter(p);
    if (r.special) {
      // Move 2's first step ran in the same frame: it advanced and asked for its animation 2/6,
      // which this image has not.
      EXPECT_STREQ(hole, animation_hole(0x0e, 2, 6));
      // The special move replaces the normal attack. If both ran, this count would be 1.
      EXPECT_EQ(attacks, 0);
      EXPECT_EQ(p->wk.rtn[1], 7);
      EXPECT_EQ(p->wk.rtn[2], 1);
      EXPECT_EQ(p->special_no, 2);
    } else {
      EXPECT_TRUE(hole == nullptr);
      EXPECT_EQ(attack, 21);
      EXPECT_EQ(p->wk.rtn[1], 3);
      EXPECT_EQ(p->wk.rtn[2], 3);
    }
  }
  CASE(nullptr, 0);
  unbind_all();
}
