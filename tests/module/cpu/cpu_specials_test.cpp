// The CPU's special-move checks against a transcription of their rules, the start of a special
// or super from a jump attack, and the CPU's special-move dispatchers.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "game/player/step_table.h"
#include "game/player/throw_calls.h"
#include "tests/module/cpu/cpu_moves_fixture.h"
#include "tests/module/framework/module_test.h"

using namespace moves_test;
using cpu_moves::direction;

namespace {

// By character, the rules by special number: "numbers: items." with the items G (ground), A
// (air), N (no shell), S1, S3 (super allowed), c (+431 = 0), D (+34 from +1185 and the facing),
// K+ and K- (+505 from the strength), >n (+512 = n), 1 (no items), +F=v (assignment), +F? (test:
// non-zero), +969?/c (+969 non-zero, else +431 = 0 and refused), +34&80? (bit 7), aboveR/F (y
// above floor + R, + F while falling), catch23 (throwable with box 23), odd>n (an odd draw:
// +512 = n), shell<=1 (the registered shell's kind), +324>0 (alive) and 0 (refused).
const char* const transcription[48] = {
    "00 0, 2: G. 1, 9: G N. 3: A. 4: G N S1. 5: G S1. 6: c G. 10: G S3.",
    "01 0, 2, 10: G. 1: G N. 3: A. 4, 5: G S1. 6, 7: c G. 9: G S3. 11: G +322=2. 12: G +322=1. 13: G +322=0.",
    "02 0, 4: G. 1: c G. 2: G N. 3: G S1. 5: G N S1.",
    "03 0: G. 1: G N. 2, 3: G S1. 4: c G. 5: G N S3.",
    "04 0, 1, 6, 7: c G. 2, 3, 4: G. 5, 8: G c S1.",
    "05 0, 1, 2: G N. 3, 7, 11, 12: c D K+. 4: G c. 5: A c. 8, 10: G N S1. 9: G N S3.",
    "06 0, 1, 3: G. 2, 5: c G. 4: G S1. 6: G c S3.",
    "07 0, 1, 3, 5: G. 2, 8, 9: c G. 4, 6, 7: G S1.",
    "08 0, 2, 3, 4, 11, 12: c. 1, 5: 1. 6, 7: c G S1. 8: G S1. 9: G +406? S3. 13: >7 c G S1.",
    "09 0, 3: G. 1, 2: G N. 4: c G. 5, 6: G S1. 7, 8: G N S1.",
    "0a 0, 1, 3, 4, 5, 7, 8, 9, 13: G. 2: c G. 6: G S1. 14: G S3.",
    "0b 0: N >10. 1, 2: 1. 4: A. 5: N S1. 6, 7: S1.",
    "0c 0, 3: 1. 2: G. 4: c. 5: A +34&80? above64/88. 6, 7: S1.",
    "0d 0, 2: 1. 1, 10: N. 3: A. 4: N A. 5: N S1. 7: S1. 8, 15: c D K-. 9: N A S1. 11: c S3. 12: c.",
    "0e 1: N. 3: 1. 4: catch23. 5: A above23/23. 6: S3. 7: S1 >12. 10: c.",
    "0f 0, 2: 1. 1, 9: N. 3: odd>15. 4: N S1. 6: c. 7: c S3. 11: S1. 12, 16, 17, 18: c D K-. 14: N S3.",
    "10 0: c. 1, 2, 3, 4, 8, 9: 1. 5, 6: N S1. 7: >3.",
    "11 0, 4, 5: 1. 1: N. 2, 3: c. 6: S1. 7: N S1.",
    "12 0: N. 1, 2, 3, 7: 1. 4: c. 5, 6: N S1.",
    "13 0: N S1. 1: N. 2, 3, 4, 5, 9: 1. 6: c. 7: S1. 8: S3.",
    "14 0: N. 1: c. 2, 4, 7, 8: 1. 3: N S1. 5: S1. 6: A. 9: A S1.",
    "15 0, 1, 2, 3: 1. 4: A. 5: c. 7, 10: S1. 8: A S1.",
    "16 0: N. 1, 6: c. 2: A N. 3: S1. 4: 1. 7, 8: S3.",
    "17 0, 3, 4, 5, 6, 7, 8: 1. 1, 2: c. 9: S1. 10: c S1.",
    "18 0: N. 1, 12: S1. 2, 5, 6: c. 3, 4, 7, 8, 9, 11, 13, 15, 16, 17: 1. 10: c S1.",
    "19 0, 1, 2: N. 3, 4: 1. 6: A. 7, 9: S1. 10: c.",
    "1a 0, 4, 5, 6, 8, 9: 1. 1: A. 2: c. 3, 10: S1.",
    "1b 0, 1, 2, 6, 8: 1. 3, 7: S1. 4: >3 S1. 5, 9: c. 10: c S1.",
    "1c 0, 1, 2: N. 3, 4, 5: 1. 6: c. 7: N S1. 8, 9: S1.",
    "1d 0, 5: N. 1, 3, 4, 6: 1. 7, 8: S1. 10: c.",
    "1e 0: c. 1, 4, 10: 1. 2: S3. 3, 5: +969? N. 6: +969?/c. 7, 8: +968?. 9, 11: +969? N S1.",
    "1f 0, 4, 5: 1. 1: N. 2: c. 6, 7: S1.",
    "20 0, 1, 2, 3, 4, 5, 9, 10, 11: 1. 6: c. 7: S3. 8: S1.",
    "21 0, 2: 1. 1: N. 3: A. 4: N S1. 5, 7, 11: S1. 6: c.",
    "22 0, 2: 1. 1: N. 3: N S1. 4: S1. 5: c. 8: N S3.",
    "23 0, 1, 2, 3, 4: 1. 5, 6: S1. 7: c.",
    "24 0: 1. 1: +34=0 c. 2: A. 3: A +480? +505=1. 4: +324>0. 5: S1. 6: A S1. 8: c. 11: A +480? +505=0.",
    "25 0, 1, 2: N. 3: 1. 4: +28=0. 5, 9: N S1. 6: S1. 7: S3. 8: c +28=0.",
    "26 0: N. 1, 2, 4: 1. 3: A. 5, 9: c. 6: S1. 8: A S1.",
    "27 0, 1, 2: 1. 3, 4, 5: shell<=1. 6: S1. 7: shell<=1 S1. 8: c.",
    "28 0, 1: N. 2: A N. 3: 1. 4: S1. 5: N S1. 6: c.",
    "29 0: N. 1, 2, 3: 1. 4, 5, 10: c. 6: N S1. 7: S1. 8: N S3.",
    "2a 0, 1, 2, 3: 1. 4, 8: c. 5: S1. 6, 7: S3.",
    "2b 0, 2: 1. 1: N. 3, 6: c. 4: S1. 5: S3.",
    "2c 0, 1, 2: 1. 3: +28=0. 4, 7: c. 5: S1. 6: S3. 9: +34=0 0.",
    "2d 0, 2: 1. 1, 10: N. 3: A. 4: N A. 5: N S1. 7: S1. 8, 15, 16, 17: c D K-. 9: N A S1. 11: c S3. 12: S3. 13, 14, 18: c.",
    "2e 0, 1, 2: N. 3, 4: 1. 6: A. 7, 9: S1. 8, 10: c. 12, 13: S3. 14, 15, 16, 17: c D K-.",
    "2f 0: S1. 1, 2: N S1. 3, 5, 6, 7, 9: 1. 4: N. 11: c.",
};

// The player as the items see it; every state passes or fails each item in a known way.
struct state {
  bool air, super, shell, extra;
};

int8_t shell_record[64];  // a registered shell of kind 2
int32_t catch_box;
int32_t rec_catch_check(PLW*, int32_t box) {
  catch_box = box;
  return 1;
}
int32_t no_catch(PLW*, int32_t box) {
  catch_box = box;
  return 0;
}
uint32_t odd_draw() { return 3; }
uint32_t even_draw() { return 2; }

void assign(PLW* p, uint8_t c, int32_t n, const state& s) {
  p->wk.char_id = c;
  p->special_no = static_cast<uint16_t>(n);
  p->airborne = s.air ? -1 : 0;
  p->groove_kind = s.super ? 5 : 0xFF;  // rule 5 allows both supers while MAX runs
  p->max_timer = s.super ? 1 : 0;
  p->live_shells = s.shell ? 1 : 0;
  p->attacking = 1;
  direction(p) = s.extra ? 0x80 : 0x01;
  p->cpu_direction = 1;
  p->wk.facing = s.extra ? 1 : 0;
  p->strength = s.extra ? 1 : 0;
  p->attack_kind = 0x55;
  p->wk.timer0 = 77;
  p->variant = s.extra;
  p->char_work[968 - 960] = p->char_work[969 - 960] = s.extra;
  p->edge_pushed = s.extra ? 2 : 0;
  p->vitality = s.extra ? 100 : 0;
  p->wk.y_int = s.extra ? 100 : 50;
  p->floor_y = 0;
  p->wk.speed_y = s.extra ? -1 : 1;
  memset(shell_record, 0, sizeof shell_record);
  shell_record[34] = 2;
  p->registered_work = s.extra ? port_addr(shell_record) : 0;
  throw_call::catch_check.fn = s.extra ? rec_catch_check : no_catch;
  cpu_call::Rnd.fn = s.extra ? odd_draw : even_draw;
  catch_box = -1;
}

PLW* prepare(uint8_t c, int32_t n, const state& s) {
  PLW* p = setup();
  assign(p, c, n, s);
  return p;
}

struct model {
  uint32_t answer;
  uint8_t attacking, dir, kick, strength;
  uint16_t number;
  int16_t timer;
  int32_t box;
};

// The items of the rule of `n` in a transcription line; false when it has none.
bool rule_of(const char* line, int32_t n, char* items, size_t size) {
  const char* at = line + 3;
  while (*at) {
    const char* colon = strchr(at, ':');
    const char* next = strstr(colon, ". ");
    const char* end = next != nullptr ? next : colon + strlen(colon) - 1;  // the last full stop
    bool mine = false;
    for (const char* q = at; q < colon;) {
      char* next;
      long v = strtol(q, &next, 10);
      if (v == n) mine = true;
      q = next;
      while (*q == ',' || *q == ' ') q++;
    }
    if (mine) {
      size_t len = static_cast<size_t>(end - (colon + 2));
      if (len >= size) len = size - 1;
      memcpy(items, colon + 2, len);
      items[len] = 0;
      return true;
    }
    if (next == nullptr) break;
    at = next + 2;
  }
  return false;
}

model expected(const char* line, int32_t n, const state& s) {
  model m = {0, 1, static_cast<uint8_t>(s.extra ? 0x80 : 0x01), 0x55,
             static_cast<uint8_t>(s.extra ? 1 : 0), static_cast<uint16_t>(n), 77, -1};
  char items[96];
  if (!rule_of(line, n, items, sizeof items)) return m;
  int32_t y = s.extra ? 100 : 50;
  for (char* t = strtok(items, " "); t != nullptr; t = strtok(nullptr, " ")) {
    bool ok = true;
    int a = 0, b = 0;
    if (!strcmp(t, "1")) {
    } else if (!strcmp(t, "G")) {
      ok = !s.air;
    } else if (!strcmp(t, "A")) {
      ok = s.air;
    } else if (!strcmp(t, "N")) {
      ok = !s.shell;
    } else if (!strcmp(t, "S1")) {
      ok = s.super;
      if (ok) m.strength = 2;
    } else if (!strcmp(t, "S3")) {
      ok = s.super;
    } else if (!strcmp(t, "c")) {
      m.attacking = 0;
    } else if (!strcmp(t, "D")) {
      m.dir = static_cast<uint8_t>(1 ^ (s.extra ? 1 : 0));
    } else if (!strcmp(t, "K+")) {
      m.kick = m.strength != 0;
    } else if (!strcmp(t, "K-")) {
      m.kick = m.strength == 0;
    } else if (sscanf(t, "odd>%d", &a) == 1) {
      if (s.extra) m.number = static_cast<uint16_t>(a);
    } else if (sscanf(t, ">%d", &a) == 1) {
      m.number = static_cast<uint16_t>(a);
    } else if (sscanf(t, "+322=%d", &a) == 1) {
      m.strength = static_cast<uint8_t>(a);
    } else if (sscanf(t, "+34=%d", &a) == 1 && !strchr(t, '&')) {
      m.dir = static_cast<uint8_t>(a);
    } else if (sscanf(t, "+505=%d", &a) == 1) {
      m.kick = static_cast<uint8_t>(a);
    } else if (sscanf(t, "+28=%d", &a) == 1) {
      m.timer = static_cast<int16_t>(a);
    } else if (!strcmp(t, "+969?/c")) {
      ok = s.extra;
      if (!ok) m.attacking = 0;
    } else if (!strcmp(t, "+406?") || !strcmp(t, "+969?") || !strcmp(t, "+968?") || !strcmp(t, "+480?") ||
               !strcmp(t, "+324>0")) {
      ok = s.extra;
    } else if (!strcmp(t, "+34&80?")) {
      ok = (m.dir & 0x80) != 0;
    } else if (sscanf(t, "above%d/%d", &a, &b) == 2) {
      ok = y > (s.extra ? b : a);  // falling exactly when extra
    } else if (sscanf(t, "catch%d", &a) == 1) {
      m.box = a;
      ok = s.extra;
    } else if (!strcmp(t, "shell<=1")) {
      ok = !s.extra;  // no shell, or one of kind 2
    } else if (!strcmp(t, "0")) {
      ok = false;
    } else {
      EXPECT_STREQ(t, "a known item");
    }
    if (!ok) return m;
  }
  m.answer = 1;
  return m;
}

void end_checks() {
  throw_call::catch_check.fn = throw_call::catch_check.real;
  teardown();
  cpu_test::restore_cells();
}

}  // namespace

TEST(cpu_specials, every_check_answers_and_writes_as_its_rules_say) {
  for (uint32_t c = 0; c < 48; c++) {
    char name[32];
    snprintf(name, sizeof name, "em%02x_special_ck", c);
    CASE("character", c);
    EXPECT_NE(em_sp_ck_jmp[c], 0u);
    EXPECT_EQ(em_sp_ck_jmp[c], port_function_slot(name));
    PLW* p = setup();
    for (int32_t n = -1; n <= 20; n++) {
      for (uint32_t k = 0; k < 16; k++) {
        state s = {(k & 1) != 0, (k & 2) != 0, (k & 4) != 0, (k & 8) != 0};
        CASE("character, number and state", static_cast<int32_t>(c * 10000 + (n + 1) * 100 + k));
        assign(p, static_cast<uint8_t>(c), n, s);
        model m = expected(transcription[c], n, s);
        uint32_t answer = port_table_call<uint32_t(PLW*)>(em_sp_ck_jmp, static_cast<int32_t>(c), "em_sp_ck_jmp", p);
        EXPECT_EQ(answer, m.answer);
        EXPECT_EQ(p->attacking, m.attacking);
        EXPECT_EQ(direction(p), m.dir);
        EXPECT_EQ(p->attack_kind, m.kick);
        EXPECT_EQ(p->strength, m.strength);
        EXPECT_EQ(p->special_no, m.number);
        EXPECT_EQ(p->wk.timer0, m.timer);
        EXPECT_EQ(catch_box, m.box);
      }
    }
  }
  CASE(nullptr, 0);
  end_checks();
}

TEST(cpu_specials, checks_of_single_characters) {
  state ground = {false, false, false, false}, air = {true, false, false, false};
  // 0x00's 6 in the air: refused, +431 already cleared.
  PLW* p = prepare(0x00, 6, air);
  EXPECT_EQ(em00_special_ck(p), 0u);
  EXPECT_EQ(p->attacking, 0);
  // 0x01's 11: the heavy strength on the ground; in the air the strength stays.
  p = prepare(0x01, 11, ground);
  EXPECT_EQ(em01_special_ck(p), 1u);
  EXPECT_EQ(p->strength, 2);
  p = prepare(0x01, 11, air);
  EXPECT_EQ(em01_special_ck(p), 0u);
  EXPECT_EQ(p->strength, 0);
  // 0x05's 3: direction from the attack word's bit and the facing, kick for strength 1.
  p = prepare(0x05, 3, ground);
  p->cpu_direction = 0;
  p->wk.facing = 1;
  p->strength = 1;
  EXPECT_EQ(em05_special_ck(p), 1u);
  EXPECT_EQ(direction(p), 1);
  EXPECT_EQ(p->attack_kind, 1);
  // 0x2c's 9 is refused after +34 = 0.
  p = prepare(0x2c, 9, ground);
  EXPECT_EQ(em2c_special_ck(p), 0u);
  EXPECT_EQ(direction(p), 0);
  // 0x0c's 5: above the floor by more than 64 while rising, 88 while falling.
  struct height {
    int16_t y;
    int32_t speed;
    uint8_t dir;
    uint32_t answer;
  } heights[] = {{65, 1, 0xFF, 1}, {64, 1, 0xFF, 0}, {80, -1, 0xFF, 0}, {89, -1, 0xFF, 1}, {65, 1, 0x7F, 0}};
  for (const height& h : heights) {
    CASE("height", h.y * 10 + (h.speed < 0) * 2 + (h.dir >> 7));
    p = prepare(0x0c, 5, air);
    p->wk.y_int = h.y;
    p->wk.speed_y = h.speed;
    direction(p) = h.dir;
    EXPECT_EQ(em0c_special_ck(p), h.answer);
  }
  // 0x27's 4: no shell, or a shell of kind 1 or less.
  struct shell_kind {
    bool registered;
    int8_t kind;
    uint32_t answer;
  } shells[] = {{false, 2, 1}, {true, 0, 1}, {true, 1, 1}, {true, -1, 1}, {true, 2, 0}};
  for (const shell_kind& s : shells) {
    CASE("shell kind", s.registered * 10 + s.kind);
    p = prepare(0x27, 4, ground);
    shell_record[34] = s.kind;
    p->registered_work = s.registered ? port_addr(shell_record) : 0;
    EXPECT_EQ(em27_special_ck(p), s.answer);
  }
  CASE(nullptr, 0);
  // 0x0e's 4 asks whether the opponent can be caught with attack box 23.
  p = prepare(0x0e, 4, ground);
  throw_call::catch_check.fn = no_catch;
  EXPECT_EQ(em0e_special_ck(p), 0u);
  EXPECT_EQ(catch_box, 23);
  // 0x0f's 3 draws once: an odd draw turns it into 15, which the dispatcher runs.
  p = prepare(0x0f, 3, ground);
  cpu_call::Rnd.fn = counted_rnd;
  uint32_t odd = next_draw() & 1;
  EXPECT_EQ(em0f_special_ck(p), 1u);
  EXPECT_EQ(draws, 1);
  EXPECT_EQ(p->special_no, odd ? 15 : 3);
  p = prepare(0x0f, 3, {false, false, false, true});
  EXPECT_EQ(em0f_special_ck(p), 1u);
  EXPECT_EQ(p->special_no, 15);
  end_checks();
}

namespace {

int32_t moves_run;
int32_t rec_move(PLW*) {
  moves_run++;
  return 0;
}

PLW second_opponent;
// A move that knocks the opponent out, then looks at another one.
int32_t rec_knock_out(PLW* p) {
  port_at<PLW>(p->opponent)->vitality = -1;
  second_opponent.vitality = 100;
  p->opponent = port_addr(&second_opponent);
  return 0;
}

uint32_t* cell_of(const char* table, uint32_t n) { return port_at<uint32_t>(port_data_symbol_address(table)) + n; }

int32_t dispatch(PLW* p) { return port_table_call<int32_t(PLW*)>(em_mv8_jmp, p->wk.char_id, "em_mv8_jmp", p); }

}  // namespace

TEST(cpu_specials, start_from_a_jump_attack) {
  // A super word whose super is not allowed: no check runs (0x00's 6 would clear +431).
  PLW* p = prepare(0x00, 6, {true, false, false, false});
  p->cpu_operand = 0x1000;
  answers.super = 0;
  PLW before = *p;
  EXPECT_EQ(em_special_set(p), 0u);
  EXPECT_EQ(memcmp(&before, p, sizeof before), 0);
  // Specials and supers, on the ground and in the air; a refused one changes nothing.
  struct row {
    uint16_t word;
    int16_t number;
    bool air;
    uint32_t answer;
    uint8_t mode, family, facing;
  } rows[] = {
      {0x0000, 0, false, 1, 7, 4, 1},  // turned toward the opponent
      {0x0000, 3, true, 1, 7, 4, 0},   // the facing stays in the air
      {0x1008, 4, false, 1, 8, 5, 1},
      {0x0000, 3, false, 0, 0, 0, 0},
  };
  for (const row& r : rows) {
    CASE("row", r.number * 2 + r.air);
    p = prepare(0x00, r.number, {r.air, true, false, false});
    answers.super = 1;
    p->cpu_operand = r.word;
    p->wk.phase = 1;
    p->wk.rtn[0] = 3;
    p->wk.rtn[1] = 5;
    p->wk.rtn[2] = 2;
    p->opponent_side = 1;
    p->wk.facing = 0;
    p->crouching = p->step_339 = 1;
    p->cpu_reading_done = 1;
    p->cpu_action = 9;
    p->cpu_action_kind = 3;
    EXPECT_EQ(em_special_set(p), r.answer);
    if (r.answer == 0) {
      EXPECT_EQ(routine_bytes(p), 0x01030502u);
      EXPECT_EQ(action(p), 0x0903);
      continue;
    }
    EXPECT_EQ(routine_bytes(p), 0x01000000u | r.mode << 8);
    EXPECT_EQ(action(p), r.family << 8);
    EXPECT_EQ(p->attacking, 1);
    EXPECT_EQ(p->wk.facing, r.facing);
    EXPECT_EQ(p->crouching + p->step_339, 0);
    EXPECT_EQ(p->cpu_reading_done, 1);
  }
  CASE(nullptr, 0);
  end_checks();
}

TEST(cpu_specials, dispatchers_run_the_cpu_tables) {
  struct row {
    uint8_t c;
    uint16_t n;
    const char* table;
    const char* move;  // the cell's routine, nullptr for the human table's
  } rows[] = {
      {0x15, 0, "pl15_sp_tbl__381", "pl15_sp0_em"},   {0x17, 10, "em17_sp_tbl__486", "em17_spa"},
      {0x18, 8, "pl18_emsp_tbl__434", "pl18_sp8_em"}, {0x18, 9, "pl18_emsp_tbl__434", "pl18_sp9_em"},
      {0x18, 17, "pl18_emsp_tbl__434", "pl18_sp4_em"}, {0x05, 3, pl_special_tables[0x05].name, nullptr},
  };
  for (const row& r : rows) {
    CASE("character and number", r.c * 100 + r.n);
    PLW* p = prepare(r.c, r.n, {false, false, false, false});
    uint32_t* cell = cell_of(r.table, r.n);
    if (r.move != nullptr) EXPECT_EQ(*cell, port_function_slot(r.move));
    cpu_test::set_cell(cell, &rec_move);
    moves_run = 0;
    dispatch(p);
    EXPECT_EQ(moves_run, 1);
  }
  CASE(nullptr, 0);
  // 0x29 keeps a finishing move 6-9 that knocked out the opponent it faced before the move.
  const pl_step_table& t29 = pl_special_tables[0x29];
  const uint16_t finishers[] = {7, 10};
  for (uint16_t n : finishers) {
    CASE("finishing move", n);
    PLW* p = prepare(0x29, n, {false, false, false, false});
    opp()->vitality = 100;
    cpu_test::set_cell(cell_of(t29.name, n), &rec_knock_out);
    dispatch(p);
    EXPECT_EQ(p->char_work[969 - 960], n == 7 ? 7 : 0);
  }
  CASE(nullptr, 0);
  // A number with no move in the table: its hole, and back to neutral.
  struct empty {
    uint8_t c;
    uint16_t n;
    const char* hole;
  } empties[] = {{0x24, 11, "pl24_sp_tbl__539[11]"}, {0x15, 0xFFFF, "pl15_sp_tbl__381[65535]"}};
  for (const empty& e : empties) {
    CASE("empty", e.c);
    PLW* p = prepare(e.c, e.n, {false, false, false, false});
    p->wk.phase = 1;
    p->wk.rtn[1] = 7;
    p->wk.rtn[2] = 3;
    uint32_t before = flow_test::hole_calls(e.hole);
    int32_t holes = port_hole_count;
    dispatch(p);
    EXPECT_EQ(flow_test::hole_calls(e.hole), before + 1);
    EXPECT_EQ(port_hole_count, holes + (before == 0 ? 1 : 0));
    EXPECT_EQ(routine_bytes(p), 0x01000000u);
  }
  CASE(nullptr, 0);
  end_checks();
}
