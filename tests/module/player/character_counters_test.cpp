// The characters' counter moves: what each writes on both players, and the order of its calls
// (move start first, so its own writes win; sounds, catch, animation and flash after).
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/player/counter_calls.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"
#include "tests/module/player/player_fixture.h"

namespace {

using counter_call::calls;
using port_test::bind;
using port_test::unbind;

// Shared by the recorders below: each appends one entry ending in a semicolon, so a single string
// compare checks the calls, their arguments and their order.
char log_text[256];

const char* who(const PLW* p) { return p == &player_work[0] ? "d" : p == &player_work[1] ? "o" : "?"; }

// Appends at the current end of the log; snprintf cuts off what no longer fits in the 256 bytes.
// Formats must take the string first, then x and y; values a format doesn't use are ignored.
void note(const char* fmt, const char* a, int32_t x = 0, int32_t y = 0) {
  size_t n = strlen(log_text);
  snprintf(log_text + n, sizeof log_text - n, fmt, a, x, y);
}

// The move start leaves marks the counter's own writes must cover.
void rec_special(PLW* p) {
  // None of the three marks equals an expected result (special 1, 2 or 5, step 3 or 6, attacking
  // 1), so a counter that wrote its values before this call would fail the table.
  note("special %s;", who(p));
  p->special_no = 0x7777;
  p->wk.rtn[2] = 99;
  p->attacking = 0;
}
int32_t rec_char(PLW* p, int32_t group, uint32_t number) {
  note("char %s %d %d;", who(p), group, static_cast<int32_t>(number));
  return 0;
}
// The integer argument of this and the catch recorder is left out of the log, so the expected
// strings say nothing about it.
void rec_guard(PLW* p, int32_t) { note("guard %s;", who(p)); }
void rec_catch(PLW* p, int32_t) { note("catch %s;", who(p)); }
void rec_atemi(PLW* p) { note("atemi %s;", who(p)); }
void rec_voice(PLW* p, int32_t id) { note("voice %s %d;", who(p), id); }
PLW* rec_ok_catch(PLW* p) {
  note("ok_catch %s;", who(p));
  return port_at<PLW>(p->opponent);
}
void rec_flash(PLW* p, int32_t dx, int32_t dy) { note("flash %s %d %d;", who(p), dx, dy); }
void rec_gcancel(PLW* p) { note("gcancel %s;", who(p)); }

// Run for each table row, since it sets up the pair again and empties the log. Fields a test needs
// must therefore be written after this call.
PLW* fresh() {
  player_test::fresh_pair();
  log_text[0] = 0;
  bind(calls.pl_special_set, rec_special);
  bind(calls.pl_char_set, rec_char);
  bind(calls.pl_guard_sd, rec_guard);
  bind(calls.pl_catch_sd, rec_catch);
  bind(calls.pl_atemi_sd, rec_atemi);
  bind(calls.VorqSnd_pl_vo_Req, rec_voice);
  bind(calls.ok_catch, rec_ok_catch);
  bind(calls.ef_pgcancel_set, rec_flash);
  bind(calls.ef_gcancel_set, rec_gcancel);
  return &player_work[0];
}

// Must mirror the bindings in fresh; a recorder left out here would stay bound after the test
// ends.
void restore() {
  unbind(calls.pl_special_set);
  unbind(calls.pl_char_set);
  unbind(calls.pl_guard_sd);
  unbind(calls.pl_catch_sd);
  unbind(calls.pl_atemi_sd);
  unbind(calls.VorqSnd_pl_vo_Req);
  unbind(calls.ok_catch);
  unbind(calls.ef_pgcancel_set);
  unbind(calls.ef_gcancel_set);
}

}  // namespace

TEST(character_counters, counter_moves_by_strength) {
  struct row {
    const char* label;
    void (*fn)(PLW*);
    uint8_t strength;
    uint16_t special;
    uint8_t step, d334, o334;
    const char* calls;
  };
  // The animation number in group 2 grows with strength: atemi uses 6 + strength, yemol 41 +
  // strength, so strength 7 gives 48. The flash offsets differ by strength and stop after 2.
  const row rows[] = {
      {"lenmo", pl17_lenmo_set, 1, 2, 3, 16, 32, "special d;flash d -72 80;"},
      {"atemi 0", pl16_atemi_set, 0, 1, 6, 8, 16,
       "special d;guard o;catch d;ok_catch d;char d 2 6;flash d -35 99;"},
      {"atemi 1", pl16_atemi_set, 1, 1, 6, 8, 16,
       "special d;guard o;catch d;ok_catch d;char d 2 7;flash d -26 73;"},
      {"atemi 2", pl16_atemi_set, 2, 1, 6, 8, 16,
       "special d;guard o;catch d;ok_catch d;char d 2 8;flash d -31 34;"},
      {"atemi 3: no flash", pl16_atemi_set, 3, 1, 6, 8, 16, "special d;guard o;catch d;ok_catch d;char d 2 9;"},
      {"yemol 0", pl29_yemol_set, 0, 5, 3, 8, 32, "special d;atemi d;char d 2 41;flash d -28 88;"},
      {"yemol 1", pl29_yemol_set, 1, 5, 3, 8, 32, "special d;atemi d;char d 2 42;flash d -28 64;"},
      {"yemol 2", pl29_yemol_set, 2, 5, 3, 8, 32, "special d;atemi d;char d 2 43;flash d -20 32;"},
      {"yemol 7: no flash", pl29_yemol_set, 7, 5, 3, 8, 32, "special d;atemi d;char d 2 48;"},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    PLW* d = fresh();
    PLW* o = &player_work[1];
    d->strength = r.strength;
    r.fn(d);
    EXPECT_EQ(d->special_no, r.special);
    EXPECT_EQ(d->wk.rtn[2], r.step);
    EXPECT_EQ(d->attacking, 1);
    EXPECT_EQ(d->hit_stop_still, r.d334);
    EXPECT_EQ(o->hit_stop_still, r.o334);
    EXPECT_EQ(d->char_work[1], 0);
    // Comparing the whole log also catches an extra call to a bound function, not just a missing
    // or misplaced one.
    EXPECT_STREQ(log_text, r.calls);
  }
  CASE(nullptr, 0);
  restore();
}

TEST(character_counters, guard_special_marks_halfway_between_contacts) {
  PLW* d = fresh();
  PLW* a = &player_work[1];
  // Attack x 101, hurt x 50, attack y -7, hurt y 0: the halves round toward zero.
  const int16_t contact[4] = {101, 50, -7, 0};
  // Order here is attack x, hurt x, attack y, hurt y. The marks are (101 + 50) / 2 = 75 and (-7 +
  // 0) / 2 = -3; an arithmetic shift would give -4 for y.
  memcpy(d->contact_centre, contact, sizeof contact);
  // Nonzero beforehand, so that the expected 0 proves a write.
  d->hit_stop = 9;
  atemi_ok_flag = 2;
  grd_special(a, d);
  EXPECT_EQ(atemi_ok_flag, 3);
  EXPECT_EQ(d->mark_x, 75);
  EXPECT_EQ(d->mark_y, -3);
  EXPECT_EQ(static_cast<int8_t>(d->step_339), -1);
  EXPECT_EQ(d->hit_stop, 0);
  EXPECT_EQ(a->hit_stop_still, 16);
  EXPECT_EQ(d->hit_stop_still, 0);
  EXPECT_STREQ(log_text, "gcancel d;");
  // A global that restore doesn't touch, so it's put back by hand.
  atemi_ok_flag = 0;
  restore();
}

TEST(character_counters, gatck_takes_the_hit_with_voice_and_sound) {
  PLW* d = fresh();
  PLW* o = &player_work[1];
  // A preset that must survive: only the opponent's hit_stop_still changes, to 22.
  d->hit_stop_still = 5;
  pl23_gatck_set(d);
  EXPECT_EQ(d->char_work[1], 1);
  EXPECT_EQ(static_cast<int8_t>(d->step_339), -1);
  EXPECT_EQ(d->hit_stop, 12);
  EXPECT_EQ(d->hit_stop_still, 5);
  EXPECT_EQ(o->hit_stop_still, 22);
  EXPECT_STREQ(log_text, "gcancel d;voice d 26;atemi d;");
  restore();
}

TEST(character_counters, kaesi_kills_only_a_shell_with_hit_flags) {
  struct row {
    const char* label;
    uint8_t f336, f380;
    bool dies;
  };
  const row rows[] = {{"both clear", 0, 0, false}, {"+336", 1, 0, true}, {"+380", 0, 4, true}, {"both", 2, 2, true}};
  static HITCK_WORK shell;
  for (const row& r : rows) {
    CASE(r.label, 0);
    PLW* d = fresh();
    // The shell is static, so without this a row would start with what the previous one left.
    memset(&shell, 0, sizeof shell);
    shell.wk.phase = 1;
    shell.wk.rtn[0] = 7;
    shell.hit_count = 3;
    shell.flag336 = r.f336;
    shell.flag380 = r.f380;
    pl17_kaesi_set(d, &shell);
    EXPECT_EQ(d->char_work[1], 1);
    EXPECT_EQ(shell.flag336, r.dies ? 0 : r.f336);
    EXPECT_EQ(shell.flag380, r.dies ? 0 : r.f380);
    // Reads phase and the byte after it, rtn[0], as one little-endian word: 7 * 256 + 1 if the
    // shell is untouched, while 2 means phase 2 with rtn[0] cleared.
    int16_t phase_word;
    memcpy(&phase_word, &shell.wk.phase, 2);
    EXPECT_EQ(phase_word, r.dies ? 2 : 7 * 256 + 1);
    EXPECT_EQ(shell.hit_count, r.dies ? -1 : 3);
    EXPECT_STREQ(log_text, "");
  }
  CASE(nullptr, 0);
  restore();
}
