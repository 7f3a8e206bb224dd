// The IF and CASE tests read as a script runs them: which block or case runs, what +1180 holds
// after, and how often the generator is drawn.
#include <string.h>

#include "tests/module/cpu/cpu_moves_fixture.h"
#include "tests/module/framework/module_test.h"

using namespace moves_test;

namespace {

// A stored value that no operand in the tables equals. If a row does not keep its operand, this
// word must still be there after the run, so a new row must not use 0xBEEF as its operand.
constexpr uint16_t untouched = 0xBEEF;  // +1180 before a test
// Held in 32 bits so that it stays apart from every 16-bit operand: 0xFFFF arrives here as 65535,
// not as -1, and is still written into the script.
constexpr int32_t none = -1;            // a test without an operand
// Each block sets its own bit in cpu_flags, so a script that runs both blocks or neither shows up.
// The bits must differ from each other and from marker_flag.
constexpr uint8_t yes_bit = 2, no_bit = 4;

// These three are at file scope because the opponent keeps only their addresses and the script
// reads them after the arranging function has returned.
CHAR_FRAME shell_frame;
HITCK_WORK shell;
int16_t shell_box[16];

// The opponent's latest shell at x 100 facing 0, attack box {10, _, 4}: its edge at 106, 44 from
// the CPU player at 150.
void gap_44(PLW* p, PLW* o) {
  // The clearing comes first because the objects are shared by all rows, and a phase or box left
  // by an earlier row would change the result. The gap is 150 - 106 = 44, which is why the rows
  // use operands such as 43, 44 and 45 to fix on which side equality falls.
  memset(&shell, 0, sizeof shell);
  memset(&shell_frame, 0, sizeof shell_frame);
  memset(shell_box, 0, sizeof shell_box);
  shell_box[0] = 10;
  shell_box[2] = 4;
  // Phase 1 is the moving shell. The two variants below change nothing but this field, and the
  // rows show that the tests differ on it: 0x07 accepts phase 1 but not 2, while 0x08 measures the
  // gap in both and finds no shell in phase 0.
  shell.wk.phase = 1;
  shell.wk.x_int = 100;
  shell.wk.frame = port_addr(&shell_frame);
  shell.atck_boxes = port_addr(shell_box);
  o->live_shells = 1;
  o->registered_work = port_addr(&shell);
  p->wk.x_int = 150;
}
void shell_dying(PLW* p, PLW* o) {
  // This has to run before the phase is set, since it zeroes the whole shell and puts the phase at
  // 1.
  gap_44(p, o);
  shell.wk.phase = 2;
}
void shell_starting(PLW* p, PLW* o) {
  gap_44(p, o);
  shell.wk.phase = 0;
}
// For rows that test the state just as setup() leaves it.
void as_is(PLW*, PLW*) {}

// Kept apart from answers.super so that a row can set one and leave the other at 0. Operand 144
// fails with only answers.super set and passes with only this one, which proves which check was
// asked.
int32_t super3_answer;
int32_t rec_super3(PLW*) { return super3_answer; }

// A test, its block and the other, then a marker: which of the two ran.
struct outcome {
  bool yes, no, after;
};
// Writes a small script, runs it on the player and turns the flag bits into an outcome. For IF
// with test 0x00 and operand 80 the words are 0x0600, 0x0000, 80, then the 12 of the tail. The
// longest form is a SWITCH with an operand, 3 + 13 = 16 words, which fits the 24 of the array.
outcome run_test(PLW* p, uint16_t open, uint16_t other, uint16_t close, uint16_t test, int32_t operand) {
  uint16_t w[24];
  uint32_t n = 0;
  w[n++] = open;
  w[n++] = test;
  // The operand word is written only for tests that take one. With a word too many or too few, the
  // reader would take an operand for an instruction, or the reverse, and the flags would come out
  // wrong.
  if (operand != none) w[n++] = static_cast<uint16_t>(operand);
  const uint16_t tail[] = {0x0900, 0, yes_bit, other, 0x0900, 0, no_bit, close, 0x0900, 0, marker_flag, nothing};
  // The first case's test stands directly behind the SWITCH word, so no separate CASE word is
  // needed here. This form has its own ending, and the arguments other and close go unused;
  // run_case passes 0 for both.
  if (open == 0x0A00) {  // SWITCH: the case body, BREAK, DEFAULT and its body, END SWITCH
    const uint16_t sw[] = {0x0900, 0, yes_bit, 0x0A03, 0x0A02, 0x0900, 0, no_bit, 0x0A04, 0x0900, 0, marker_flag, nothing};
    memcpy(w + n, sw, sizeof sw);
  } else {
    memcpy(w + n, tail, sizeof tail);
  }
  memcpy(script, w, sizeof w);
  // Some tests run several scripts on one player, so bits from the previous run must go or they
  // would count as this one's.
  p->cpu_flags = 0;
  cpu_read::load_instruction(p, port_addr(script));
  em_read_sub(p);
  return {(p->cpu_flags & yes_bit) != 0, (p->cpu_flags & no_bit) != 0, (p->cpu_flags & marker_flag) != 0};
}
outcome run_if(PLW* p, uint16_t test, int32_t operand) { return run_test(p, 0x0600, 0x0601, 0x0602, test, operand); }
outcome run_case(PLW* p, uint16_t test, int32_t operand) { return run_test(p, 0x0A00, 0, 0, test, operand); }

// One test with its operand, the state it is run in and the expected results. The field yes names
// the block that must run, and draws is how many times the generator may be drawn during the run.
struct row {
  const char* what;
  // The whole test word, high byte included: 0x0111 must behave as test 0x11.
  uint16_t test;
  int32_t operand;
  void (*arrange)(PLW* p, PLW* o);
  bool yes;
  // True if cpu_jump_control must hold the operand afterwards, whether the test passed or not:
  // distance 81 against 80 fails and still leaves 80 there.
  bool kept;
  int32_t draws;
};

// Runs one row on a newly set up player, as an IF or as a CASE. The defaults are put in place
// before arrange, so that a row can override them, and the draw count is taken after it, so that
// only the script's own draws are counted.
void check(const row& r, bool is_case) {
  PLW* p = setup();
  PLW* o = opp();
  Hitck_chain_top = 0;
  // Replaced for the length of the row and put back from real before teardown; otherwise later
  // tests would get the recorded answer.
  cpu_call::super3_ck.fn = rec_super3;
  super3_answer = 0;
  p->cpu_jump_control = untouched;
  r.arrange(p, o);
  int32_t was = draws;
  outcome out = is_case ? run_case(p, r.test, r.operand) : run_if(p, r.test, r.operand);
  EXPECT_EQ(out.yes, r.yes);
  // Together with the line above this demands exactly one of the two blocks.
  EXPECT_EQ(out.no, !r.yes);
  EXPECT_TRUE(out.after);
  EXPECT_EQ(p->cpu_jump_control, r.kept ? static_cast<uint16_t>(r.operand) : untouched);
  EXPECT_EQ(draws - was, r.draws);
  // Both depths must be back at 0, also when a block was passed over; a closing word that was
  // missed would leave one raised.
  EXPECT_EQ(p->cpu_if_depth, 0);
  EXPECT_EQ(p->cpu_switch_depth, 0);
  EXPECT_EQ(em_err_w[1], 0);
  cpu_call::super3_ck.fn = cpu_call::super3_ck.real;
  teardown();
}

}  // namespace

TEST(cpu_if_tests, every_test) {
  // Many rows come in pairs on either side of a limit, or with the same change made to the other
  // player. The operand 0xFFFF must pass at distance 32767, which it would not if it were compared
  // as -1.
  const row rows[] = {
      {"distance 80 at most 80", 0x00, 80, [](PLW* p, PLW*) { p->distance = 80; }, true, true, 0},
      {"distance 81 at most 80", 0x00, 80, [](PLW* p, PLW*) { p->distance = 81; }, false, true, 0},
      {"0xFFFF at any distance", 0x00, 0xFFFF, [](PLW* p, PLW*) { p->distance = 32767; }, true, true, 0},
      {"at least 0", 0x01, 0, [](PLW* p, PLW*) { p->distance = 0; }, true, true, 0},
      {"at least 81", 0x01, 81, [](PLW* p, PLW*) { p->distance = 80; }, false, true, 0},
      {"48 asks super_ck", 0x03, 48, [](PLW*, PLW*) { answers.super = 1; }, true, false, 0},
      {"96 asks super_ck", 0x03, 96, [](PLW*, PLW*) { answers.super = 1; }, true, false, 0},
      {"144 asks super3_ck", 0x03, 144, [](PLW*, PLW*) { answers.super = 1; }, false, false, 0},
      {"144 with super3_ck", 0x03, 144, [](PLW*, PLW*) { super3_answer = 1; }, true, false, 0},
      {"0 is no super", 0x03, 0, [](PLW*, PLW*) { answers.super = 1; }, false, false, 0},
      {"opponent knocked up", 0x04, none, [](PLW*, PLW* o) { o->airborne = -1; }, true, false, 0},
      {"opponent grounded", 0x04, none, as_is, false, false, 0},
      {"opponent crouching", 0x05, none, [](PLW*, PLW* o) { o->crouching = 1; }, true, false, 0},
      {"knocked into the air", 0x06, none, [](PLW*, PLW* o) { o->airborne = -1; }, true, false, 0},
      {"down reaction step 2", 0x06,
       none, [](PLW*, PLW* o) {
         o->wk.rtn[0] = o->wk.rtn[1] = 1;
         o->wk.rtn[2] = 2;
         o->damage_mode = 4;
       },
       true, false, 0},
      {"down reaction step 3", 0x06,
       none, [](PLW*, PLW* o) {
         // Differs from the row above only in rtn[2], 3 in place of 2, so that step alone decides
         // the result.
         o->wk.rtn[0] = o->wk.rtn[1] = 1;
         o->wk.rtn[2] = 3;
         o->damage_mode = 4;
       },
       false, false, 0},
      {"shell moving", 0x07, none, gap_44, true, false, 0},
      {"shell dying", 0x07, none, shell_dying, false, false, 0},
      {"gap 44 above 40", 0x08, 40, gap_44, true, true, 0},
      {"gap 44 above 44", 0x08, 44, gap_44, false, true, 0},
      {"dying shell measured", 0x08, 40, shell_dying, true, true, 0},
      {"no shell", 0x08, 0, as_is, false, true, 0},
      {"shell in phase 0", 0x08, 0, shell_starting, false, true, 0},
      {"gap 44 at most 44", 0x09, 44, gap_44, true, true, 0},
      {"gap 44 at most 43", 0x09, 43, gap_44, false, true, 0},
      {"no shell at most", 0x09, 0, as_is, true, true, 0},
      {"shell in phase 0 at most", 0x09, 0, shell_starting, true, true, 0},
      {"guard: the opponent's super", 0x0a, none, [](PLW*, PLW* o) { o->cpu_guard_hint = 1; }, true, false, 0},
      {"guard: nothing to guard", 0x0a, none, as_is, false, false, 0},
      {"jump forward", 0x0b, none, [](PLW*, PLW* o) { o->airborne = o->wk.kind[2] = 1; }, true, false, 0},
      {"jump up", 0x0c, none, [](PLW*, PLW* o) { o->airborne = 1; }, true, false, 0},
      {"jump back", 0x0d, none,
       [](PLW*, PLW* o) {
         // The opponent's kind[2] gives the direction of the jump: 1 forward, 0 up, 0xFF back.
         o->airborne = 1;
         o->wk.kind[2] = 0xFF;
       },
       true, false, 0},
      {"jump back, own +34", 0x0d, none,
       [](PLW* p, PLW* o) {
         // The direction is set on the CPU player here, and the IF must ignore it. The CASE form
         // of 0x0d passes with this same state.
         o->airborne = 1;
         p->wk.kind[2] = 0xFF;
       },
       false, false, 0},
      {"catchable: dizzy", 0x0e, none,
       [](PLW*, PLW* o) {
         o->wk.rtn[0] = 1;
         o->damage_mode = 6;
       },
       true, false, 0},
      {"catchable: no hurt box", 0x0e, none, as_is, false, false, 0},
      {"40 & 31 at least level 8", 0x0f, 40, [](PLW* p, PLW*) { p->cpu_difficulty = 8; }, true, true, 0},
      {"40 & 31 at least level 9", 0x0f, 40, [](PLW* p, PLW*) { p->cpu_difficulty = 9; }, false, true, 0},
      {"level 8 at least 40 & 31", 0x10, 40, [](PLW* p, PLW*) { p->cpu_difficulty = 8; }, true, true, 0},
      {"level 7 at least 40 & 31", 0x10, 40, [](PLW* p, PLW*) { p->cpu_difficulty = 7; }, false, true, 0},
      {"no own shell", 0x11, none, as_is, true, false, 0},
      {"own shell", 0x11, none, [](PLW* p, PLW*) { p->live_shells = 1; }, false, false, 0},
      {"opponent below 256", 0x12, 256, [](PLW*, PLW* o) { o->vitality = 255; }, true, false, 0},
      {"opponent below own", 0x13, none, [](PLW* p, PLW*) { p->vitality = 1001; }, true, false, 0},
      {"rising", 0x14, none, [](PLW*, PLW* o) { o->airborne = 1; }, true, false, 0},
      {"falling", 0x15, none,
       [](PLW*, PLW* o) {
         o->airborne = 1;
         o->wk.speed_y = -1;
       },
       true, false, 0},
      {"falling, own speed", 0x15, none,
       [](PLW* p, PLW* o) {
         // The IF takes the vertical speed from the opponent, so a falling speed on the CPU player
         // does not count.
         o->airborne = 1;
         p->wk.speed_y = -1;
       },
       false, false, 0},
      {"at most 40 above its floor", 0x16, 40,
       [](PLW*, PLW* o) {
         // The height is 50 - 10 = 40, which equals the operand and passes. The next row asks for
         // at least 41 at the same height and fails.
         o->wk.y_int = 50;
         o->floor_y = 10;
       },
       true, false, 0},
      {"at least 41 above its floor", 0x17, 41,
       [](PLW*, PLW* o) {
         o->wk.y_int = 50;
         o->floor_y = 10;
       },
       false, false, 0},
      {"0x18 never", 0x18, none, as_is, false, false, 0},
      {"0x19 never", 0x19, none, as_is, false, false, 0},
      {"own below 0x8000", 0x1a, 0x8000, [](PLW* p, PLW*) { p->vitality = 32767; }, true, false, 0},
      {"0x012F names 0x2f", 0x1c, 0x012F, [](PLW*, PLW* o) { o->wk.char_id = 0x2f; }, true, false, 0},
      {"own character", 0x1d, 0x0105, as_is, true, false, 0},
      {"connected", 0x1e, none, [](PLW* p, PLW*) { p->attack_result = 1; }, true, false, 0},
      {"0x1f never", 0x1f, none, as_is, false, false, 0},
      {"0x20 never", 0x20, none, as_is, false, false, 0},
      {"0x21 never", 0x21, none, as_is, false, false, 0},
      {"0x22 never", 0x22, none, as_is, false, false, 0},
      {"0x23 never", 0x23, none, as_is, false, false, 0},
      {"0x24 never", 0x24, none, as_is, false, false, 0},
      {"0x25 as 0x1e", 0x25, none, [](PLW* p, PLW*) { p->attack_result = 0xFF; }, true, false, 0},
      {"0x25 not connected", 0x25, none, as_is, false, false, 0},
      {"custom combo", 0x26, none, [](PLW* p, PLW*) { p->cc_timer = 1; }, true, false, 0},
      {"0x27 never", 0x27, none, as_is, false, false, 0},
      {"groove", 0x28, 0x0103, [](PLW* p, PLW*) { p->groove = 3; }, true, false, 0},
      {"31 always, still drawn", 0x29, 0x001F, as_is, true, false, 1},
      {"MAX", 0x2a, none, [](PLW* p, PLW*) { p->max_timer = 1; }, true, false, 0},
      {"high byte ignored", 0x0111, none, as_is, true, false, 0},
  };
  for (const row& r : rows) {
    CASE(r.what, r.test);
    check(r, false);
  }
}

// Takes 64 generator states and compares each random test with the result worked out from the
// draw. For d = 37, d & 1 is 1, so the IF 0x02 passes and the CASE fails; d & 3 is 1, so 0x1b
// fails; d & 31 is 5, so 0x29 passes with 9 and fails with 0.
TEST(cpu_if_tests, random_tests_draw_once) {
  // The table is shared by all tests, so the entry changed in the loop is put back at the end.
  uint32_t mask_was = atck_ritu_tbl[31];
  for (int32_t k = 0; k < 64; k++) {
    CASE("state", k);
    PLW* p = setup();
    Hitck_chain_top = 0;
    for (int32_t i = 0; i < k; i++) ::Rnd();
    uint8_t k0 = Krnd0, k1 = Krnd1;
    // The first run below follows without restoring the state, so this call has to leave the
    // generator at the same point.
    uint32_t d = next_draw();
    int32_t was = draws;
    // With one generator state the IF and the CASE test 0x02 disagree; 0x1b agrees.
    EXPECT_EQ(run_if(p, 0x02, none).yes, (d & 1) != 0);
    // Each run moves the generator on, so the state is put back to make the next run draw d again.
    Krnd0 = k0, Krnd1 = k1;
    EXPECT_EQ(run_case(p, 0x02, none).yes, (d & 1) == 0);
    Krnd0 = k0, Krnd1 = k1;
    EXPECT_EQ(run_if(p, 0x1b, none).yes, (d & 3) == 0);
    Krnd0 = k0, Krnd1 = k1;
    EXPECT_EQ(run_case(p, 0x1b, none).yes, (d & 3) == 0);
    Krnd0 = k0, Krnd1 = k1;
    EXPECT_EQ(run_if(p, 0x29, 0x0100).yes, (d & 31) == 0);  // the low byte, 0
    Krnd0 = k0, Krnd1 = k1;
    EXPECT_EQ(run_if(p, 0x29, 9).yes, (d & 31) <= 9);
    // With no bit set the test fails on any draw, and with all 32 set it passes on any, so these
    // two runs need no restored state.
    atck_ritu_tbl[31] = 0;
    EXPECT_FALSE(run_if(p, 0x2b, none).yes);
    atck_ritu_tbl[31] = 0xFFFFFFFFu;
    EXPECT_TRUE(run_if(p, 0x2b, none).yes);
    // Only the bit chosen by the draw is set, for d = 37 bit 5 or 0x20. The generator must be
    // restored first, or the run would look up a different bit.
    atck_ritu_tbl[31] = 1u << (d & 31);
    Krnd0 = k0, Krnd1 = k1;
    EXPECT_TRUE(run_if(p, 0x2b, none).yes);
    // Nine scripts were run and each may draw once. Putting back Krnd0 and Krnd1 does not change
    // this count.
    EXPECT_EQ(draws, was + 9);
    teardown();
  }
  atck_ritu_tbl[31] = mask_was;
}

TEST(cpu_if_tests, else_runs_after_a_false_test_and_the_word_is_kept) {
  PLW* p = setup();
  Hitck_chain_top = 0;
  p->distance = 80;
  outcome a = run_if(p, 0x0100, 80);  // high byte set: test 0x00, the whole word kept
  EXPECT_TRUE(a.yes && !a.no && a.after);
  EXPECT_EQ(p->cpu_operand, 0x0100);
  // Nested: a false outer test passes over an inner IF and its ELSE.
  const uint16_t w[] = {0x0600, 0x0018, 0x0600, 0x0011, 0x0900, 0, 8, 0x0601, 0x0900, 0, 16, 0x0602, 0x0601,
                        0x0900, 0, no_bit, 0x0602, 0x0900, 0, marker_flag, nothing};
  // The outer test 0x18 never passes, while the inner 0x11 would pass, as the player has no shell.
  // Taking the inner ELSE for the outer one would set 16, and entering the inner IF would set 8.
  memcpy(script, w, sizeof w);
  p->cpu_flags = 0;
  cpu_read::load_instruction(p, port_addr(script));
  em_read_sub(p);
  // Compared as a whole value, so that a stray 8 or 16 fails as well.
  EXPECT_EQ(p->cpu_flags, no_bit | marker_flag);
  EXPECT_EQ(p->cpu_if_depth, 0);
  teardown();
}

TEST(cpu_case_tests, every_test) {
  // Several numbers mean something else here than in an IF. Test 0x08 passes at or under the
  // operand, 0x09 strictly under it, 0x06 looks at caught_or_out, and 0x1c compares the whole
  // word, so 0x012F no longer matches 0x2f. Operand 0x8000 counts as -32768, and a vitality of
  // -32768 is not below it.
  const row rows[] = {
      {"distance at most", 0x00, 80, [](PLW* p, PLW*) { p->distance = 80; }, true, true, 0},
      {"distance at least", 0x01, 81, [](PLW* p, PLW*) { p->distance = 80; }, false, true, 0},
      {"144 with super3_ck", 0x03, 144, [](PLW*, PLW*) { super3_answer = 1; }, true, false, 0},
      {"96 asks super_ck", 0x03, 96, [](PLW*, PLW*) { answers.super = 1; }, true, false, 0},
      {"opponent in the air", 0x04, none, [](PLW*, PLW* o) { o->airborne = 1; }, true, false, 0},
      {"opponent crouching", 0x05, none, [](PLW*, PLW* o) { o->crouching = 1; }, true, false, 0},
      {"knock-down flag", 0x06, none, [](PLW*, PLW* o) { o->caught_or_out = 1; }, true, false, 0},
      {"knocked into the air only", 0x06, none, [](PLW*, PLW* o) { o->airborne = -1; }, false, false, 0},
      {"shell moving", 0x07, none, gap_44, true, false, 0},
      {"gap 44 at most 44", 0x08, 44, gap_44, true, true, 0},
      {"gap 44 at most 43", 0x08, 43, gap_44, false, true, 0},
      {"no shell", 0x08, 9999, as_is, false, true, 0},
      {"gap 44 below 44", 0x09, 44, gap_44, false, true, 0},
      {"gap 44 below 45", 0x09, 45, gap_44, true, true, 0},
      {"no shell below", 0x09, 0, as_is, true, true, 0},
      {"guard", 0x0a, none, [](PLW*, PLW* o) { o->cpu_guard_hint = 1; }, true, false, 0},
      {"own forward jump", 0x0b, none,
       [](PLW* p, PLW* o) {
         // A CASE combines the two players: the opponent must be in the air, but the direction is
         // read from the CPU player. The row after this one puts both on the opponent and fails.
         o->airborne = 1;
         p->wk.kind[2] = 1;
       },
       true, false, 0},
      {"the opponent's forward jump", 0x0b, none, [](PLW*, PLW* o) { o->airborne = o->wk.kind[2] = 1; }, false,
       false, 0},
      {"own straight jump", 0x0c, none, [](PLW*, PLW* o) { o->airborne = 1; }, true, false, 0},
      {"own back jump", 0x0d, none,
       [](PLW* p, PLW* o) {
         o->airborne = 1;
         p->wk.kind[2] = 0xFF;
       },
       true, false, 0},
      {"catchable", 0x0e, none,
       [](PLW*, PLW* o) {
         o->wk.rtn[0] = 1;
         o->damage_mode = 6;
       },
       true, false, 0},
      {"no own shell", 0x11, none, as_is, true, false, 0},
      {"opponent below 256", 0x12, 256, [](PLW*, PLW* o) { o->vitality = 256; }, false, false, 0},
      {"opponent below own", 0x13, none, [](PLW* p, PLW*) { p->vitality = 999; }, false, false, 0},
      {"own rising", 0x14, none, [](PLW*, PLW* o) { o->airborne = -1; }, true, false, 0},
      {"own falling", 0x15, none,
       [](PLW* p, PLW* o) {
         // As with the jumps, airborne comes from the opponent and the speed from the CPU player.
         o->airborne = 1;
         p->wk.speed_y = -1;
       },
       true, false, 0},
      {"the opponent falling", 0x15, none,
       [](PLW*, PLW* o) {
         o->airborne = 1;
         o->wk.speed_y = -1;
       },
       false, false, 0},
      {"at most 40 above own floor", 0x16, 40,
       [](PLW* p, PLW* o) {
         // The opponent's height is measured from the CPU player's floor_y: 50 - 10 = 40.
         o->wk.y_int = 50;
         p->floor_y = 10;
       },
       true, false, 0},
      {"its own floor does not count", 0x16, 40,
       [](PLW*, PLW* o) {
         // Measured from the opponent's own floor this would be 40 and pass; the expected failure
         // shows that floor_y is not used.
         o->wk.y_int = 50;
         o->floor_y = 10;
       },
       false, false, 0},
      {"at least 50 above own floor", 0x17, 50,
       [](PLW* p, PLW* o) {
         o->wk.y_int = 50;
         p->floor_y = 0;
       },
       true, false, 0},
      {"0x18 never", 0x18, none, as_is, false, false, 0},
      {"0x19 never", 0x19, none, as_is, false, false, 0},
      {"0x8000 never", 0x1a, 0x8000, [](PLW* p, PLW*) { p->vitality = -32768; }, false, false, 0},
      {"below 100", 0x1a, 100, [](PLW* p, PLW*) { p->vitality = 99; }, true, false, 0},
      {"0x012F is not 0x2f", 0x1c, 0x012F, [](PLW*, PLW* o) { o->wk.char_id = 0x2f; }, false, false, 0},
      {"0x002F is 0x2f", 0x1c, 0x002F, [](PLW*, PLW* o) { o->wk.char_id = 0x2f; }, true, false, 0},
      {"own character", 0x1d, 5, as_is, true, false, 0},
      {"connected", 0x1e, none, [](PLW* p, PLW*) { p->attack_result = 1; }, true, false, 0},
  };
  for (const row& r : rows) {
    CASE(r.what, r.test);
    check(r, true);
  }
  // 0x0f and 0x10 keep N & 31.
  const uint16_t tests[] = {0x0f, 0x10};
  for (uint16_t t : tests) {
    CASE("level test", t);
    PLW* p = setup();
    Hitck_chain_top = 0;
    // 40 & 31 is 8, equal to this level, so the test passes in both directions, at least and at
    // most.
    p->cpu_difficulty = 8;
    EXPECT_TRUE(run_case(p, t, 40).yes);
    EXPECT_EQ(p->cpu_jump_control, 8);
    // The same operand as an IF on the same player must replace the 8 with the unreduced 40.
    run_if(p, t, 40);
    EXPECT_EQ(p->cpu_jump_control, 40);
    teardown();
  }
}

// A SWITCH with a second CASE and a DEFAULT, which run_test does not build. Each body sets its own
// bit and, but for the last, ends in BREAK.
TEST(cpu_case_tests, three_cases) {
  // SWITCH opponent below 256, CASE opponent in the air, DEFAULT: each body in turn.
  const uint16_t w[] = {0x0A00, 0x0012, 0x0100, 0x0900, 0, 2, 0x0A03, 0x0A01, 0x0004, 0x0900, 0, 4, 0x0A03,
                        0x0A02, 0x0900, 0, 8, 0x0A04, 0x0900, 0, marker_flag, nothing};
  struct row {
    int16_t vitality;
    int8_t airborne;
    uint8_t flags;
  };
  // In the first row both tests would pass, yet only the first body may run, giving 2. At 256 the
  // first test fails and the airborne one decides between 4 and the DEFAULT's 8.
  const row rows[] = {{255, 1, 2}, {256, 1, 4}, {256, 0, 8}};
  for (const row& r : rows) {
    // Gives each row its own number: 2551, 2561 and 2560.
    CASE("vitality", r.vitality * 10 + r.airborne);
    PLW* p = setup();
    Hitck_chain_top = 0;
    opp()->vitality = r.vitality;
    opp()->airborne = r.airborne;
    memcpy(script, w, sizeof w);
    p->cpu_flags = 0;
    cpu_read::load_instruction(p, port_addr(script));
    em_read_sub(p);
    // An exact comparison, so a body that runs on into the next one fails here.
    EXPECT_EQ(p->cpu_flags, r.flags | marker_flag);
    EXPECT_EQ(p->cpu_switch_depth, 0);
    teardown();
  }
}
