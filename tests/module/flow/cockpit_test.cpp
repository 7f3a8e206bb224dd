// The battle cockpit's steps: score digits and sign, the time penalty, the timer digits, the
// effect pulse through the lamp, label and burst, win counters, round marks, the groove gauge
// root and name, and the dispatch to the bar routines.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/cockpit.h"
#include "tests/module/flow/hud_fixture.h"
#include "tests/module/framework/module_test.h"

using namespace hud_test;
using flow_test::hole_calls;
using flow_test::list_walk;

namespace {

// ---- Recorders for the callees of other subsystems ----
struct bar_call {
  WORK* w;
  PLW* p;
  // Kind number of the recorder that logged the call. The recorder for kind 4 logs a null p, since
  // that routine takes no player.
  int32_t routine;
};
bar_call bar_log[8];
// Goes on counting past the eight stored entries, so surplus calls still show in the total.
int32_t bar_calls;
void log_bar(WORK* w, PLW* p, int32_t r) {
  if (bar_calls < 8) bar_log[bar_calls] = {w, p, r};
  bar_calls++;
}
void rec_pit01_00(WORK* w, PLW* p) { log_bar(w, p, 0); }
void rec_pit01_01(WORK* w, PLW* p) { log_bar(w, p, 1); }
void rec_pit01_02(WORK* w, PLW* p) { log_bar(w, p, 2); }
void rec_pit01_03(WORK* w, PLW* p) { log_bar(w, p, 3); }
void rec_pit01_04(WORK* w) { log_bar(w, nullptr, 4); }


WORK* pulled_parent;
// -1 means the gauge was not asked for; a test sets it back to -1 before a pass in which the call
// must not happen.
int32_t pulled_kind = -1;
void rec_gauge_pull(WORK* parent, int32_t kind) {
  pulled_parent = parent;
  pulled_kind = kind;
}

PLW* shown_inputs[4];
int32_t input_calls;
void rec_cmdbuffsubput(PLW* p) {
  // Stores the first four players in call order, while the count below goes on, so one call too
  // many shows as a wrong count and not as a write past the array.
  if (input_calls < 4) shown_inputs[input_calls] = p;
  input_calls++;
}

void minus_places() {
  // Four entries of three floats whose first value is ten times the entry number: i = 6 gives 20,
  // the x of entry 2. The x found on the sign therefore tells which entry was used.
  for (uint32_t i = 0; i < 12; i++) kigou_pos__306[i] = static_cast<float>(10 * (i / 3) + i % 3);
}

}  // namespace

// Seven digit pieces, two fixed pieces and the sign are checked for one score each. Leading places
// are blank down to the last four, which are always drawn, and the sign takes the entry that fits
// the number of digits shown.
TEST(cockpit, score_digits_and_minus_sign) {
  struct row {
    const char* what;
    int32_t points;
    // 255 marks a blank leading place; a zero after the first digit stays 0.
    uint8_t digits[7];
    // Kinds 0-3 draw picture 21 plus the digit and kinds 4-6 draw 62 plus the digit. For -12345
    // kind 3 holds the 2 and shows 23, while kind 4 holds the 3 and shows 65.
    int16_t objects[7];  // kinds 0-6, -1 hidden
    int32_t sign_entry;  // -1 no sign
  };
  const row rows[] = {
      {"zero shows four zeros", 0, {255, 255, 255, 0, 0, 0, 0}, {-1, -1, -1, 21, 62, 62, 62}, -1},
      {"-500 puts the sign at entry 2", -500, {255, 255, 255, 0, 5, 0, 0}, {-1, -1, -1, 21, 67, 62, 62}, 2},
      {"-12345 at entry 1", -12345, {255, 255, 1, 2, 3, 4, 5}, {-1, -1, 22, 23, 65, 66, 67}, 1},
      {"-999999 at entry 0", -999999, {255, 9, 9, 9, 9, 9, 9}, {-1, 30, 30, 30, 71, 71, 71}, 0},
      {"seven digits, no sign", 9999999, {9, 9, 9, 9, 9, 9, 9}, {30, 30, 30, 30, 71, 71, 71}, -1},
      {"a zero inside stays", 1000000, {1, 0, 0, 0, 0, 0, 0}, {22, 21, 21, 21, 62, 62, 62}, -1},
      {"-1234567 at entry 3", -1234567, {1, 2, 3, 4, 5, 6, 7}, {22, 23, 24, 25, 67, 68, 69}, 3},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    fresh();
    minus_places();
    sys_work()->timer_type = 3;  // no penalty in the way
    WORK* pieces[12];
    WORK* counter = score_group(p1(), pieces);
    // The field is unsigned, so a negative score is stored as its 32-bit pattern and must be cast
    // back to int32_t before it is compared as a number.
    p1()->score = static_cast<uint32_t>(r.points);
    Work_move(5);
    for (uint32_t k = 0; k < 7; k++) {
      // The counter keeps its seven digits as bytes from offset 144, highest place first; the
      // pieces take their pictures from the same places.
      EXPECT_EQ(hud::field<uint8_t>(counter, 144 + k), r.digits[k]);
      EXPECT_EQ(pieces[k]->shown, r.objects[k] >= 0 ? 1 : 0);
      if (r.objects[k] >= 0) EXPECT_EQ(pieces[k]->frame_no, r.objects[k]);
      EXPECT_EQ(pieces[k]->model, hud::cockpit_model());
    }
    EXPECT_EQ(pieces[7]->frame_no, 32);
    EXPECT_EQ(pieces[10]->frame_no, 37);
    WORK* sign = pieces[11];
    EXPECT_EQ(sign->shown, r.sign_entry >= 0 ? 1 : 0);
    // A hidden sign holds picture 32 and not the minus picture 31, so the number is checked in
    // both cases.
    EXPECT_EQ(sign->frame_no, r.sign_entry >= 0 ? 31 : 32);
    if (r.sign_entry >= 0) EXPECT_EQ(sign->pos[0], 10.0f * static_cast<float>(r.sign_entry));
  }
}

// Each row but the first sets a single condition that must stop the penalty. In the first row the
// counts 89, 88, 87, 86 and 85 cost 500 points each, which takes 1000 down to -1500.
TEST(cockpit, time_penalty_once_per_count_below_90) {
  struct row {
    const char* what;
    uint8_t timer_type, cpu, mode, versus, hit_stop;
    int16_t hold;
    int32_t penalties;
  };
  const row rows[] = {
      {"92 down to 85: five", 0, 0, 0, 0, 0, 0, 5}, {"no time limit", 3, 0, 0, 0, 0, 0, 0},
      {"computer player", 0, 1, 0, 0, 0, 0, 0},     {"training", 0, 0, 3, 0, 0, 0, 0},
      {"two humans", 0, 0, 0, 1, 0, 0, 0},          {"either player in hit-stop", 0, 0, 0, 0, 1, 0, 0},
      {"timer held", 0, 0, 0, 0, 0, 5, 0},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    fresh();
    SYSTEM_WORK* s = sys_work();
    s->timer_type = static_cast<int8_t>(r.timer_type);
    s->game_mode = r.mode;
    s->versus = r.versus;
    s->ko_hold = r.hold;
    // Set on player 2 while the score counter belongs to player 1, so the row proves that the
    // other side's hit-stop counts too.
    p2()->cc_flash = r.hit_stop;
    p1()->cpu = r.cpu;
    p1()->score = 1000;
    piece(&pit02_mv02, 5, p1());
    int32_t pulses = 0;
    for (int16_t t = 92; t >= 85; t--) {
      s->round_timer = t;
      // Cleared before each count, so that a flag found after the three frames was raised by this
      // count and not left over from an earlier one.
      efct_req_flag = 0;
      frames(5, 3);  // several frames per count: still one penalty each
      if (efct_req_flag != 0 && efct_req_type == 2) pulses++;
    }
    EXPECT_EQ(static_cast<int32_t>(p1()->score), 1000 - 500 * r.penalties);
    EXPECT_EQ(pulses, r.penalties);
  }
  // The points stop at -999999.
  fresh();
  // One more 500 would make -1000300, past the limit, so the score has to be cut to the limit and
  // not merely left alone.
  p1()->score = static_cast<uint32_t>(-999800);
  piece(&pit02_mv02, 5, p1());
  sys_work()->round_timer = 80;
  Work_move(5);
  sys_work()->round_timer = 79;
  Work_move(5);
  EXPECT_EQ(static_cast<int32_t>(p1()->score), -999999);
}

TEST(cockpit, timer_digits) {
  fresh();
  WORK* d[3];
  // Kinds 0, 1 and 2 are the tens, units and tenths digits.
  for (uint8_t k = 0; k < 3; k++) d[k] = piece(&pit02_mv00, 5, p1(), 0, k);
  SYSTEM_WORK* s = sys_work();
  s->round_timer = 10;
  // The tenths digit: 45 frames left of a 60-frame count show 7.
  round_timer_tbl[0] = 60;
  s->timer_speed = 0;
  s->timer_frames = 45;
  Work_move(5);
  // A digit's picture is 40 plus its value: 10 seconds give 41 and 40, and 45 * 10 / 60 = 7.5 is
  // cut to 7 for picture 47.
  EXPECT_EQ(d[0]->frame_no, 41);
  EXPECT_EQ(d[1]->frame_no, 40);
  EXPECT_EQ(d[2]->frame_no, 47);
  // At 10 the green part is still full; the change of colour belongs to the next count down.
  EXPECT_EQ(d[0]->rgb[1], 1.0f);
  EXPECT_TRUE((d[0]->disp_flags & 0x400) != 0);
  // At 9 the digits turn red and stay red.
  s->round_timer = 9;
  Work_move(5);
  s->round_timer = 30;
  Work_move(5);
  for (WORK* w : d) {
    EXPECT_EQ(w->rgb[0], 1.0f);
    EXPECT_EQ(w->rgb[1], 0.1875f);
    EXPECT_EQ(w->rgb[2], 0.0f);
  }
  EXPECT_EQ(d[0]->frame_no, 43);
  s->timer_type = 3;
  Work_move(5);
  // Timer type 3 has no count to show, so all three pieces take the same picture in place of a
  // digit.
  for (WORK* w : d) EXPECT_EQ(w->frame_no, 196);
  // A timer table entry of 0 shows a tenths digit of 0.
  round_timer_tbl[0] = 0;
  // Back to a counting type, since type 3 would keep picture 196 and hide the tenths digit under
  // test.
  s->timer_type = 0;
  Work_move(5);
  EXPECT_EQ(d[2]->frame_no, 40);
}

// Follows one pulse frame by frame. The request is a flag and a type: type 0 is a gain, type 2 a
// loss. Lamp, label and burst all start in the pass that sees the flag, then each runs on its own
// count.
TEST(cockpit, effect_pulse_lamp_label_burst) {
  fresh();
  // The values 1 to 9 make three positions of x, y and z; a gain must land on the first one, so x
  // is 1 and z is 3.
  for (uint32_t i = 0; i < 9; i++) mv05_pos_tbl__397[i] = static_cast<float>(i + 1);
  WORK* lamp = piece(&pit02_mv01, 5, p1());
  WORK* label = piece(&pit02_mv06, 5, p1());
  WORK* burst = piece(&pit02_mv05, 5, p1());
  // The two side pictures are what clears efct_req_flag, so they have to be in the list for the
  // pulse to end in the same pass.
  piece(&pit02_mv08, 5, p1());
  piece(&pit02_mv08, 5, p2());
  Work_move(5);  // first frames
  // A gain of the human, as pl_gp_calc(human, 100, 0) raises it before list 5 runs.
  efct_req_flag = 1;
  efct_req_type = 0;
  Work_move(5);
  EXPECT_EQ(efct_req_flag, 0);
  EXPECT_EQ(lamp->frame_no, 8);
  EXPECT_EQ(label->shown, 1);
  EXPECT_EQ(label->frame_no, 34);
  EXPECT_EQ(burst->shown, 1);
  EXPECT_EQ(burst->frame_no, 234);
  EXPECT_EQ(burst->scale_x, 1.4f);
  EXPECT_EQ(burst->pos[0], 1.0f);
  EXPECT_EQ(burst->pos[2], 3.0f);
  // Entry 0 is the width in the frame of the request and entry f the width f frames later. The
  // burst widens up to frame 3, narrows up to frame 8 and is hidden at frame 9.
  float widths[10];
  widths[0] = burst->scale_x;
  for (int f = 1; f <= 16; f++) {
    Work_move(5);
    // The lamp's picture scrolls by 0.046875 a frame, which reaches 0.75 at frame 16 before it
    // snaps back to 0.
    EXPECT_EQ(lamp->tex_scroll[0], 0.046875f * static_cast<float>(f));
    if (f < 10) widths[f] = burst->scale_x;
    if (f == 8) EXPECT_EQ(label->shown, 1);
    if (f == 9) {
      EXPECT_EQ(label->shown, 0);
      EXPECT_EQ(burst->shown, 0);
    }
    if (f == 8) EXPECT_EQ(burst->shown, 1);
  }
  for (int f = 1; f <= 3; f++) EXPECT_TRUE(widths[f] > widths[f - 1]);
  for (int f = 4; f <= 8; f++) EXPECT_TRUE(widths[f] < widths[f - 1]);
  Work_move(5);  // the 17th frame ends the scroll
  EXPECT_EQ(lamp->tex_scroll[0], 0.0f);
  // Step 0 again, so the lamp can take the next request.
  EXPECT_EQ(lamp->rtn[0], 0);

  // Losses: the lamp keeps its loss picture for a second loss in a row.
  for (int n = 0; n < 2; n++) {
    CASE("loss", n);
    efct_req_flag = 1;
    efct_req_type = 2;
    Work_move(5);
    EXPECT_EQ(lamp->frame_no, 20);
    EXPECT_EQ(label->frame_no, 38);
    EXPECT_EQ(burst->frame_no, 149);
    EXPECT_EQ(burst->scale_x, 1.0f);
    // Twenty frames outlast both the 17 of the lamp and the 9 of label and burst, so the second
    // loss starts with all three at rest.
    frames(5, 20);
  }
  // A pulse of another type hides the label and the burst at once.
  efct_req_flag = 1;
  efct_req_type = 0;
  Work_move(5);
  // The flag was already cleared in the pass before, so the change of type alone has to hide the
  // two pieces.
  efct_req_type = 1;
  Work_move(5);
  EXPECT_EQ(label->shown, 0);
  EXPECT_EQ(burst->shown, 0);
}

TEST(cockpit, side_pictures_end_the_pulse) {
  fresh();
  // Level 3 on player 2 goes with a scroll of 0.375, that is 3 times 0.125, on that side's
  // picture.
  p2()->vitality_level = 3;
  WORK* a = piece(&pit02_mv08, 5, p1());
  WORK* b = piece(&pit02_mv08, 5, p2());
  efct_req_flag = 1;
  Work_move(5);
  EXPECT_EQ(efct_req_flag, 0);
  // The two sides are placed as mirror images, with the same distance left and right of the
  // centre.
  EXPECT_EQ(a->pos[0], -95.853f);
  EXPECT_EQ(b->pos[0], 95.853f);
  EXPECT_EQ(b->tex_scroll[0], 0.375f);
  EXPECT_EQ(b->frame_no, 236);
  EXPECT_EQ(b->disp_flags & 0x4001, 0x4001u);
  // Under a team rule they stay hidden but still end the pulse.
  fresh();
  sys_work()->match_format = 2;
  a = piece(&pit02_mv08, 5, p1());
  efct_req_flag = 1;
  Work_move(5);
  EXPECT_EQ(a->shown, 0);
  EXPECT_EQ(efct_req_flag, 0);
}

// Kind 0 is the word, kinds 1, 2 and 3 are the hundreds, tens and units. A digit's picture is 240
// plus its value, so 42 shows 244 and 242 with no hundreds. The word is 104 or 105 by side, and
// 237 or 238 for a count of one.
TEST(cockpit, straight_win_counter) {
  struct row {
    const char* what;
    uint8_t side, mode;
    int32_t count;
    int16_t objects[4];  // kinds 0-3, -1 hidden
  };
  const row rows[] = {
      {"one: the singular word", 0, 0, 1, {237, -1, -1, 241}},
      {"one on side 1", 1, 0, 1, {238, -1, -1, 241}},
      {"ten: two digits", 1, 0, 10, {105, -1, 241, 240}},
      {"a hundred: three digits", 0, 0, 100, {104, 241, 240, 240}},
      {"survival counts +1350", 0, 1, 42, {104, -1, 244, 242}},
      {"none: all hidden", 0, 0, 0, {-1, -1, -1, -1}},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    fresh();
    PLW* p = &player_work[r.side];
    sys_work()->game_mode = r.mode;
    // Mode 1 counts in survival_wins and the other modes in wins. Just the one in use is set, so a
    // piece that read the other would miss the expected digits.
    if (r.mode == 1) {
      p->survival_wins = static_cast<int16_t>(r.count);
    } else {
      p->wins = static_cast<uint8_t>(r.count);
    }
    WORK* k[4];
    for (uint8_t n = 0; n < 4; n++) k[n] = piece(&pit02_mv04, 5, p, n);
    Work_move(5);
    for (uint32_t n = 0; n < 4; n++) {
      EXPECT_EQ(k[n]->shown, r.objects[n] >= 0 ? 1 : 0);
      if (r.objects[n] >= 0) EXPECT_EQ(k[n]->frame_no, r.objects[n]);
    }
    // With a count of 0 the pieces are hidden, so their colours are checked for the other rows.
    if (r.count != 0) {
      EXPECT_EQ(k[3]->rgb[1], 0.78125f);
      EXPECT_EQ(k[0]->disp_flags & 0x400, 0u);  // the word keeps its own colours
    }
  }
  // A new count is shown from the frame after it changes.
  fresh();
  p1()->wins = 1;
  WORK* units = piece(&pit02_mv04, 5, p1(), 3);
  Work_move(5);
  p1()->wins = 2;
  Work_move(5);
  // The count is already 2 here, but the piece still shows 241 for 1; the next pass brings 242.
  EXPECT_EQ(units->frame_no, 241);
  Work_move(5);
  EXPECT_EQ(units->frame_no, 242);
  // Replay playback releases the counters.
  sys_work()->game_mode = 7;
  Work_move(5);
  EXPECT_EQ(Work_chain_ctr[5], 0);
}

TEST(cockpit, round_marks) {
  fresh();
  // Each entry holds its own index, so a position read back from a mark names the entry it came
  // from.
  for (uint32_t n = 0; n < 20; n++) mark_pos_tbl__436[n] = static_cast<float>(n);
  SYSTEM_WORK* s = sys_work();
  s->match_format = 1;
  WORK* m0 = piece(&pit02_mv07, 5, p2());
  WORK* m1 = piece(&pit02_mv07, 5, p2());
  // kind[1] is the mark's number: mark n is won once rounds_won is above n, so one round won turns
  // mark 0 and leaves mark 1 open. Picture 72 is a won mark and 73 an open one.
  m0->kind[1] = 0;
  m1->kind[1] = 1;
  Work_move(5);
  EXPECT_EQ(m0->frame_no, 73);
  EXPECT_EQ(m1->pos[0], 3.0f);  // mark 1 of side 1
  p2()->rounds_won = 1;
  Work_move(5);
  EXPECT_EQ(m0->frame_no, 72);
  EXPECT_EQ(m1->frame_no, 73);
  p2()->rounds_won = 0;  // a won mark stays won
  Work_move(5);
  EXPECT_EQ(m0->frame_no, 72);
  // Survival or a team rule: the marks release themselves.
  fresh();
  sys_work()->match_format = 0;
  piece(&pit02_mv07, 5, p1());
  Work_move(5);
  EXPECT_EQ(Work_chain_ctr[5], 0);
}

TEST(cockpit, base_pieces_and_bar_dispatch) {
  fresh();
  // The picture table gives 60 plus the kind, so kinds 3 and 4 must show 63 and 64.
  for (uint32_t n = 0; n < 8; n++) model_no__54[n] = static_cast<uint8_t>(60 + n);
  WORK* b3 = piece(&pit00_mv, 5, p1(), 3);
  WORK* b4 = piece(&pit00_mv, 5, p1(), 4);
  Work_move(5);
  EXPECT_EQ(b3->frame_no, 63);
  EXPECT_EQ(b3->shown, 1);
  EXPECT_EQ(b3->pos[2], 0.0f);
  EXPECT_EQ(b4->frame_no, 64);
  // Kind 4 lies slightly off the depth of kind 3, which stays at 0.
  EXPECT_EQ(b4->pos[2], -0.1f);
  EXPECT_TRUE((b4->disp_flags & 1) != 0);

  fresh();
  // The recorders take the place of the bar routines, so only the choice by kind is tested.
  // hud::calls outlives the test, which is why every slot is unbound at the end.
  bind(hud::calls.pit01_00, &rec_pit01_00);
  bind(hud::calls.pit01_01, &rec_pit01_01);
  bind(hud::calls.pit01_02, &rec_pit01_02);
  bind(hud::calls.pit01_03, &rec_pit01_03);
  bind(hud::calls.pit01_04, &rec_pit01_04);
  bar_calls = 0;
  WORK* bars[6];
  for (uint8_t k = 0; k < 6; k++) bars[k] = piece(&pit01_mv00, 5, p2(), 1, k);
  // Taken before the pass, so the check below counts only the hole that kind 5 adds and not any
  // met earlier.
  uint32_t holes = hole_calls("pit01_mv00 kind");
  Work_move(5);
  EXPECT_EQ(bar_calls, 5);
  for (int32_t k = 0; k < 5; k++) {
    CASE("kind", k);
    EXPECT_EQ(bar_log[k].routine, k);
    EXPECT_EQ(bar_log[k].w, bars[k]);
    if (k < 4) EXPECT_EQ(bar_log[k].p, p2());
  }
  // A kind past the five routines is a hole, never a wild call.
  EXPECT_EQ(hole_calls("pit01_mv00 kind"), holes + 1);
  unbind(hud::calls.pit01_00);
  unbind(hud::calls.pit01_01);
  unbind(hud::calls.pit01_02);
  unbind(hud::calls.pit01_03);
  unbind(hud::calls.pit01_04);
}

// The root waits for a gauge kind, then makes the name piece, the fixed pieces and the gauge, and
// hides itself.
TEST(cockpit, groove_root_and_name) {
  fresh();
  bind(hud::calls.gauge_pull, &rec_gauge_pull);
  memset(groove_gauge_mdl, 0, sizeof groove_gauge_mdl);
  // The table is indexed by kind * 8 + side * 4 + piece, so these are entries 12 and 14. Entry 13
  // stays 0 and makes no piece, which leaves four works: root, name and two fixed pieces.
  groove_gauge_mdl[1 * 8 + 4 + 0] = 153;  // kind 1, side 1
  groove_gauge_mdl[1 * 8 + 4 + 2] = 99;
  PLW* p = p2();
  p->wk.char_id = 7;
  WORK* root = piece(&pit01_mv02, 6, p);
  root->char_id = 7;
  root->rtn[2] = 1;
  pulled_kind = -1;
  Work_move(6);  // no gauge kind yet: waits
  EXPECT_EQ(root->phase, 0);
  EXPECT_EQ(Work_chain_ctr[6], 1);
  p->groove_kind = 1;
  p->groove = 7;  // an edited groove: its name piece is placed by pos_x_tbl__609
  for (uint32_t n = 0; n < 4; n++) pos_x_tbl__609[n] = static_cast<float>(n) + 0.5f;
  // Shown on purpose, so that the pass has something to hide.
  root->shown = 1;
  Work_move(6);
  EXPECT_EQ(root->phase, 1);
  EXPECT_EQ(root->shown, 0);
  uint32_t list[8];
  ASSERT_EQ(list_walk(6, list, 8), 4);
  EXPECT_EQ(work_at(list[1])->move, port_slot_of(&pit01_mv03));
  WORK* fixed0 = work_at(list[2]);
  EXPECT_EQ(fixed0->frame_no, 153);
  EXPECT_EQ(fixed0->scale_x, 1.01f);
  EXPECT_TRUE((fixed0->disp_flags & 0x10) != 0);
  EXPECT_EQ(fixed0->char_id, 7);
  EXPECT_EQ(fixed0->kind[1], 1);
  EXPECT_EQ(fixed0->target, port_addr(p));
  EXPECT_EQ(work_at(list[3])->frame_no, 99);
  EXPECT_EQ(pulled_parent, root);
  EXPECT_EQ(pulled_kind, 1);
  // The name piece ran in the same pass: groove 7 on side 1.
  EXPECT_EQ(work_at(list[1])->frame_no, 98);
  // Entry n of the table holds n + 0.5, so 3.5 means entry 3 was used.
  EXPECT_EQ(work_at(list[1])->pos[0], 3.5f);

  // A full pool ends the creation with the pieces made so far.
  fresh();
  pulled_kind = -1;
  p = p1();
  p->groove_kind = 1;
  groove_gauge_mdl[1 * 8 + 0] = 50;
  groove_gauge_mdl[1 * 8 + 1] = 51;
  root = piece(&pit01_mv02, 6, p);
  while (Work_free_ctr > 2) Pull_work(nullptr, 9, pull_end);
  Work_move(6);
  // The root and the two works that were free. The name and both fixed pieces would need three, so
  // the creation breaks off and the gauge is never asked for.
  EXPECT_EQ(Work_chain_ctr[6], 3);
  EXPECT_EQ(pulled_kind, -1);

  // A normal groove's name comes from its gauge kind; no gauge kind, no name.
  fresh();
  for (uint32_t n = 0; n < 16; n++) mdl_tbl__608[n] = static_cast<int16_t>(200 + n);
  p2()->groove_kind = 3;
  p2()->groove = 2;
  WORK* name = piece(&pit01_mv03, 6, p2());
  Work_move(6);
  // Entry 3 * 2 + 1 = 7 of the table, from gauge kind 3 and side 1.
  EXPECT_EQ(name->frame_no, 207);
  p1()->groove_kind = 255;
  piece(&pit01_mv03, 6, p1());
  Work_move(6);
  // Gauge kind 255 makes player 1's name piece release itself, so only player 2's is left.
  EXPECT_EQ(Work_chain_ctr[6], 1);
  unbind(hud::calls.gauge_pull);
}

TEST(cockpit, input_display_by_side_bits) {
  struct row {
    uint8_t bits;
    int32_t calls;
    PLW* first;
  };
  fresh();
  bind(hud::calls.cmdbuffsubput, &rec_cmdbuffsubput);
  // Bit 0 stands for player 1 and bit 1 for player 2; with both set player 1 is drawn first.
  const row rows[] = {{0, 0, nullptr}, {1, 1, p1()}, {2, 1, p2()}, {3, 2, p1()}};
  int i = 0;
  for (const row& r : rows) {
    CASE("bits", i++);
    input_calls = 0;
    sys_work()->input_disp = r.bits;
    draw_cmdbuff();
    EXPECT_EQ(input_calls, r.calls);
    if (r.calls > 0) EXPECT_EQ(shown_inputs[0], r.first);
    if (r.calls > 1) EXPECT_EQ(shown_inputs[1], p2());
  }
  unbind(hud::calls.cmdbuffsubput);
}
