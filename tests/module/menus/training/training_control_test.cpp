// The training control: the dummy's control types, recording and playing back with the entry
// layout and the facing, the crossed pads, the statistics and their display, the gauge upkeep,
// the training speed and the CPU difficulty test.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "game/menus/train_work.h"
#include "game/menus/training/training_calls.h"
#include "tests/module/flow/game_flow_fixture.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"

namespace {

// Player 1 plays, player 2 is the dummy of `control`; a training fight running, nobody paused.
CS_TRAIN* training(uint8_t control) {
  // These mode and step words make up the fight in which the control works. Tests break one of
  // them at a time: scene_step 3 or 0 here is enough to stop the dummy being driven.
  SYSTEM_WORK* s = flow_test::fresh_game();
  s->game_mode = 3;
  s->main_mode = 2;
  s->main_step = 1;
  s->root_step = 2;
  s->scene_step = 2;
  // input_disp is a bit mask of the sides that players hold: bit 0 for side 0, bit 1 for side 1.
  // So 1 leaves side 1 as the dummy, 2 leaves side 0, and 3 leaves none.
  s->input_disp = 1;
  // The control type goes in here and in CS_Train_Work[2] below. A test that changes the type
  // midway writes this one alone, and the control follows it.
  s->control[1] = control;
  memset(CS_Pause_Work, 0, sizeof CS_Pause_Work);
  memset(CS_Train_Work, 0, sizeof CS_Train_Work);
  memset(rec_buff, 0, sizeof rec_buff);
  memset(vital_buff0, 0, sizeof vital_buff0);
  memset(vital_total, 0, sizeof vital_total);
  memset(Csw, 0, sizeof Csw);
  CS_Train_Work[2] = control;
  CS_Train_Work[16] = 1;  // damage display off
  CS_Train_Work[10] = 4;  // the player's own side is not forced
  for (int32_t k = 0; k < 2; k++) {
    player_work[k].csw = port_addr(&Csw[k]);
    // The pads are set straight again on each call, because a swapped case leaves them crossed and
    // the next case would otherwise pass on the old pointers.
    player_work[k].psw = port_addr(&Psw[k]);
    player_work[k].opponent = port_addr(&player_work[k ^ 1]);
    player_work[k].cpu = 0;
    // Side and facing are equal for both players, which is the case where recorded left and right
    // are exchanged. When they differ, the directions are kept.
    player_work[k].wk.facing = static_cast<uint8_t>(k);  // the dummy on side 1 facing 1: mirrored
  }
  game_tr_print_num = 0;
  return train_work();
}

// One frame: the player's pad word (as the switch words left it), then the control.
void frame(uint16_t player = 0, uint16_t dummy = 0) {
  Csw[0].sw = player;
  Csw[0].old = 0;
  Csw[1].sw = dummy;
  Csw[1].old = 0;
  // Emptied before the control runs, so that the count afterwards is what this one frame printed.
  game_tr_print_num = 0;
  TrainingControll();
}

int32_t cmd_buff_puts;
void rec_cmd_buff() { cmd_buff_puts++; }

// One recorded call: 'c' for super_calc with its amount, 'u' for sp_gauge_up, 'm' and 's' for the
// two sounds. The last three have no amount and store 0.
struct gauge_call {
  char what;
  int32_t amount;
};
gauge_call gauge_calls[8];
int32_t gauge_count;
// The recorders note the call and leave the player untouched, so a gauge that changes in a test
// was written by the upkeep itself. The count goes on past eight while the array stops there,
// which is why readers bound their index as well.
void rec_super(PLW*, int32_t amount) {
  if (gauge_count < 8) gauge_calls[gauge_count] = {'c', amount};
  gauge_count++;
}
int32_t rec_up(PLW*) {
  if (gauge_count < 8) gauge_calls[gauge_count] = {'u', 0};
  gauge_count++;
  return 0;
}
void rec_max_sd(PLW*) {
  if (gauge_count < 8) gauge_calls[gauge_count] = {'m', 0};
  gauge_count++;
}
void rec_stock_sd(PLW*) {
  if (gauge_count < 8) gauge_calls[gauge_count] = {'s', 0};
  gauge_count++;
}

// Also zeroes both counters, so calling it once per table row makes that row's calls start at
// index 0.
void bind_gauges() {
  namespace tc = train_call;
  port_test::bind(tc::super_calc, rec_super);
  port_test::bind(tc::sp_gauge_up, rec_up);
  port_test::bind(tc::pl_gauge_max_sd, rec_max_sd);
  port_test::bind(tc::pl_n_stock_sd, rec_stock_sd);
  port_test::bind(tc::CmdBuffPut, rec_cmd_buff);
  gauge_count = 0;
  cmd_buff_puts = 0;
}

void unbind_gauges() {
  namespace tc = train_call;
  port_test::unbind(tc::super_calc);
  port_test::unbind(tc::sp_gauge_up);
  port_test::unbind(tc::pl_gauge_max_sd);
  port_test::unbind(tc::pl_n_stock_sd);
  port_test::unbind(tc::CmdBuffPut);
}

}  // namespace

TEST(training_control, fixed_control_types) {
  struct row {
    uint8_t control;
    uint16_t word;
    uint8_t cpu;
  };
  // The dummy comes in with the word 0x00F0 and cpu 1. Types 0 to 2 replace the word with nothing,
  // down or up; types 3 and 4 let it through. The cpu flag survives in type 3 alone.
  const row rows[] = {{0, 0x0000, 0}, {1, 0x0002, 0}, {2, 0x0001, 0}, {3, 0x00F0, 1}, {4, 0x00F0, 0}};
  int32_t i = 0;
  bind_gauges();
  for (const row& r : rows) {
    CASE("control type", i++);
    training(r.control);
    // Starts at 1 so that the types which clear it can be told from one that leaves it.
    player_work[1].cpu = 1;
    frame(0x0008, 0x00F0);
    EXPECT_EQ(Csw[1].sw, r.word);
    EXPECT_EQ(player_work[1].cpu, r.cpu);
    EXPECT_EQ(Csw[0].sw, 0x0008);  // the player's own word is left alone
    EXPECT_EQ(player_work[0].cpu, 0);
  }
  // Nothing outside a fight of training, or while paused.
  training(0);
  // Type 0 would blank the word, so 0x00F0 still standing after the frame proves that the control
  // did not act. The same reasoning holds for the pause and two-player cases below.
  sys_work()->scene_step = 3;
  frame(0, 0x00F0);
  EXPECT_EQ(Csw[1].sw, 0x00F0);
  training(0);
  CS_Pause_Work[0] = 1;
  frame(0, 0x00F0);
  EXPECT_EQ(Csw[1].sw, 0x00F0);
  // With both sides played by players, none is driven.
  training(0);
  sys_work()->input_disp = 3;
  frame(0, 0x00F0);
  EXPECT_EQ(Csw[1].sw, 0x00F0);
  unbind_gauges();
}

TEST(training_control, record_entries_move_the_bits) {
  struct row {
    const char* what;
    uint16_t pad;
    uint8_t side, facing;
    uint16_t entry;
  };
  // The entry has its own bit layout: pad 0x0010 is stored as 0x0080 and 0x0100 as 0x0010, while
  // up and down keep their place. Left 0x0004 and right 0x0008 change places when side equals
  // facing; with both held, 0x000C, the exchange gives 0x000C again.
  const row rows[] = {{"lever", 0x0005, 1, 0, 0x0005},        {"first punch", 0x0010, 1, 1, 0x0080},
                      {"0x0100", 0x0100, 1, 1, 0x0010},       {"start", 0x8000, 1, 1, 0x1000},
                      {"select", 0x4000, 1, 1, 0x2000},       {"0x0080", 0x0080, 1, 1, 0x0800},
                      {"0x0800", 0x0800, 1, 1, 0x0400},       {"0x0420", 0x0420, 1, 1, 0x0140},
                      {"dropped bits", 0x3000, 1, 1, 0x0000}, {"side 1 facing 0 keeps left", 0x0004, 1, 0, 0x0004},
                      {"side 1 facing 1 swaps", 0x0004, 1, 1, 0x0008}, {"side 0 facing 0 swaps", 0x0008, 0, 0, 0x0004},
                      {"side 0 facing 1 keeps", 0x0008, 0, 1, 0x0008}, {"both directions", 0x000C, 1, 1, 0x000C}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    CS_TRAIN* t = training(5);
    // The dummy on side r.side: the other side plays.
    int32_t dummy = r.side;
    // Gives the other side to the player: dummy 1 makes 1 << 0 = 1, dummy 0 makes 1 << 1 = 2.
    sys_work()->input_disp = static_cast<uint8_t>(1u << (dummy ^ 1));
    sys_work()->control[dummy] = 5;
    player_work[dummy].wk.facing = r.facing;
    TrainingControll();  // state 0: the recording starts
    Csw[dummy ^ 1].sw = r.pad;
    TrainingControll();
    EXPECT_EQ(rec_buff[0], r.entry);
    // The exchange belongs to the stored entry alone. For pad 0x0004 on side 1 facing 1 the entry
    // is 0x0008, yet the dummy gets 0x0004 in this frame.
    EXPECT_EQ(Csw[dummy].sw, r.pad);  // the dummy did what the player did
    EXPECT_EQ(t->rec_index, 1);
  }
}

TEST(training_control, recording_runs_600_frames_then_freezes) {
  CS_TRAIN* t = training(5);
  // This forces the player's word to 0x0002 after the control has taken the pad, so the entries
  // below must hold the real buttons and not the crouch.
  CS_Train_Work[10] = 1;  // the player's own character crouches meanwhile
  // During a round end the recording waits with the player's input cleared.
  sys_work()->ko = 1;
  frame(0x0010);
  EXPECT_EQ(t->rec_state, 0);
  EXPECT_EQ(Csw[0].sw, 0);
  sys_work()->ko = 0;
  // The starting frame sets the timer to 600 and stores no entry, so the loop below still counts
  // the full 600 frames.
  frame();
  EXPECT_EQ(t->rec_state, 1);
  EXPECT_EQ(t->rec_timer, 600);
  EXPECT_EQ(t->rec_valid, 1);
  EXPECT_EQ(t->rec_open, 1);
  int32_t frames = 0;
  // The bound of 700 ends the loop should the state never change; the frame count then fails the
  // test instead of hanging it.
  while (t->rec_state == 1 && frames < 700) {
    frame(frames == 0 ? 0x0010 : 0x0100);
    frames++;
    // The 600th frame has already moved to state 2 when it returns, so the forced crouch is not
    // checked there.
    if (t->rec_state == 1) EXPECT_EQ(Csw[0].sw, 0x0002);
  }
  EXPECT_EQ(frames, 600);
  EXPECT_EQ(rec_buff[0], 0x0080);
  EXPECT_EQ(rec_buff[599], 0x0010);
  // The end mark sits one past the last entry and is not counted: rec_index stays at 600.
  EXPECT_EQ(rec_buff[600], 0x8000);
  EXPECT_EQ(t->rec_index, 600);
  EXPECT_EQ(t->rec_open, 0);
  EXPECT_EQ(t->rec_wait, 60);
  // The freeze: both stand for 61 frames, then the recording is done.
  int32_t freeze = 0;
  while (t->rec_state == 2 && freeze < 100) {
    frame(0x0010, 0x0010);
    EXPECT_EQ(Csw[0].sw, 0);
    EXPECT_EQ(Csw[1].sw, 0);
    freeze++;
  }
  EXPECT_EQ(freeze, 61);
  EXPECT_EQ(t->rec_state, 3);
  frame(0x0010, 0x0010);
  EXPECT_EQ(Csw[0].sw, 0);
  EXPECT_EQ(Csw[1].sw, 0);
}

TEST(training_control, playback_loops_with_a_stand_between_runs) {
  CS_TRAIN* t = training(6);
  // Without a recording the dummy stands.
  frame(0, 0x0010);
  EXPECT_EQ(Csw[1].sw, 0);
  EXPECT_EQ(t->rec_state, 0);
  // A recording of three entries (the dummy on side 1 facing 1: left and right exchanged).
  t->rec_valid = 1;
  // Entries are written in the stored layout, so playback must map them back: 0x0080 to 0x0010,
  // left 0x0004 to right 0x0008 through the exchange, and 0x0010 to 0x0100.
  rec_buff[0] = 0x0080;
  rec_buff[1] = 0x0004;
  rec_buff[2] = 0x0010;
  rec_buff[3] = 0x8000;
  // As in recording, the first frame moves state 0 to 1 and uses up no entry.
  frame();
  EXPECT_EQ(t->rec_state, 1);
  const uint16_t first_run[] = {0x0010, 0x0008, 0x0100};
  for (uint16_t w : first_run) {
    // The dummy's own pad holds 0x0040 throughout, so seeing the entry, or 0 in the gap, proves
    // that playback overwrites it.
    frame(0, 0x0040);
    EXPECT_EQ(Csw[1].sw, w);
  }
  // The end mark and 31 frames of gap: 32 frames standing, then the run again.
  int32_t standing = 0;
  for (;;) {
    frame(0, 0x0040);
    // The frame that breaks out has already played the first entry of the next run. It is left out
    // of the count, and its word is checked after the loop.
    if (Csw[1].sw != 0) break;
    standing++;
    ASSERT_TRUE(standing < 100);
  }
  EXPECT_EQ(standing, 32);
  EXPECT_EQ(Csw[1].sw, 0x0010);
}

TEST(training_control, playback_after_a_cut_recording) {
  CS_TRAIN* t = training(5);
  frame();
  // Up and down alternate because neither bit moves or mirrors, so the played words can be
  // compared directly with the recorded ones.
  for (int32_t n = 0; n < 200; n++) frame(n % 2 == 0 ? 0x0001 : 0x0002);
  EXPECT_EQ(t->rec_index, 200);
  // The resume puts the dummy on playback (TrainingWorkSet sets the state back to 0).
  t->rec_state = 0;
  sys_work()->control[1] = 6;
  // Starting playback closes the recording that was left open: the end mark goes in at rec_index,
  // here 200, after entries 0 to 199.
  frame();
  EXPECT_EQ(rec_buff[200], 0x8000);
  EXPECT_EQ(t->rec_open, 0);
  int32_t played = 0;
  while (played < 300) {
    frame();
    // The frame that meets the mark leaves state 1 and breaks before the count, so played stops at
    // the 200 real entries.
    if (t->rec_state != 1) break;
    EXPECT_EQ(Csw[1].sw, played % 2 == 0 ? 0x0001 : 0x0002);
    played++;
  }
  EXPECT_EQ(played, 200);
  // Playback that reaches the buffer's end without a mark stops there.
  training(6);
  // t still comes from the first training() call, so this relies on training() handing back the
  // same record each time.
  t->rec_valid = 1;
  for (uint32_t n = 0; n < 664; n++) rec_buff[n] = 0x0001;
  frame();
  int32_t run = 0;
  while (t->rec_state == 1 && run < 1000) {
    frame();
    run++;
  }
  // 664 frames play entries 0 to 663, and one more finds the end and moves to state 2.
  EXPECT_EQ(run, 665);
  EXPECT_EQ(t->rec_state, 2);
}

TEST(training_control, crossed_pads_and_statistics) {
  CS_TRAIN* t = training(4);
  t->sides_swapped = 1;
  frame();
  EXPECT_EQ(player_work[0].psw, port_addr(&Psw[1]));
  EXPECT_EQ(player_work[1].psw, port_addr(&Psw[0]));
  // Outside a fight the pads are crossed all the same.
  training(4);
  t->sides_swapped = 1;
  // Here the scene step that stops the dummy being driven must not stop the pads from being
  // crossed.
  sys_work()->scene_step = 0;
  frame();
  EXPECT_EQ(player_work[0].psw, port_addr(&Psw[1]));

  t = training(4);
  // Side 1 gets a hit of 12 in a combo worth 30. These figures feed the last, combo and maximum
  // values of the same side, and side 0 must stay at 0.
  vital_buff0[1] = 12;
  vital_total[1] = 30;
  player_work[1].reaction_388 = 3;
  player_work[1].stun = 40;
  player_work[1].piyo = 90;
  frame();
  EXPECT_EQ(t->last_damage[1], 12);
  EXPECT_EQ(t->combo_damage[1], 30);
  EXPECT_EQ(t->max_damage[1], 30);
  EXPECT_EQ(t->max_combo[1], 3);
  EXPECT_EQ(t->stun_copy[1], 40);
  EXPECT_EQ(t->piyo_copy[1], 90);
  // No new damage: the last values stay; a smaller combo leaves the maxima.
  vital_buff0[1] = 0;
  vital_total[1] = 0;
  player_work[1].stun = 0;
  frame();
  EXPECT_EQ(t->last_damage[1], 12);
  EXPECT_EQ(t->combo_damage[1], 30);
  EXPECT_EQ(t->stun_copy[1], 40);
  // A new nonzero total replaces the combo value, 30 becoming 10, but the maximum is raised by
  // larger values and so keeps 30.
  vital_total[1] = 10;
  player_work[1].reaction_388 = 1;
  frame();
  EXPECT_EQ(t->combo_damage[1], 10);
  EXPECT_EQ(t->max_damage[1], 30);
  EXPECT_EQ(t->max_combo[1], 3);
  EXPECT_EQ(t->last_damage[0], 0);
}

TEST(training_control, displays) {
  bind_gauges();
  CS_TRAIN* t = training(4);
  // Short formats with a different letter each let the checks below tell which line was printed in
  // which entry.
  strcpy(reinterpret_cast<char*>(anon_266_003E21C0), "D%d");
  strcpy(reinterpret_cast<char*>(anon_267_003E21E0), "C%d");
  strcpy(reinterpret_cast<char*>(anon_268_003E2200), "M%d");
  strcpy(reinterpret_cast<char*>(anon_269_003E2220), "H%d");
  strcpy(reinterpret_cast<char*>(anon_270_003E2240), "S%d/%d");
  strcpy(reinterpret_cast<char*>(anon_271_003E2260), "R%d");
  strcpy(reinterpret_cast<char*>(anon_272_003E2270), "DONE");
  // 0 turns the damage display on; training() leaves it off.
  t->system_opt[0] = 0;
  // A negative value shows that the figure is printed as 16 bits without sign: -1 comes out as
  // 65535.
  t->last_damage[1] = -1;
  t->max_damage[1] = 55;
  player_work[1].stun = 7;
  player_work[1].piyo = 8;
  frame();
  ASSERT_EQ(game_tr_print_num, 5u);
  // Entries are 64 bytes long: x and y as 16-bit values in the first four bytes, the text from
  // byte 8. Entry 2 therefore starts at byte 128 and entry 4 at 256.
  const uint8_t* e = game_tr_print_buff;
  int16_t xy[2];
  memcpy(xy, e, 4);
  EXPECT_EQ(xy[0], 366);
  EXPECT_EQ(xy[1], 96);
  EXPECT_STREQ(reinterpret_cast<const char*>(e + 8), "D65535");
  EXPECT_STREQ(reinterpret_cast<const char*>(e + 64 * 2 + 8), "M55");
  EXPECT_STREQ(reinterpret_cast<const char*>(e + 64 * 4 + 8), "S7/8");
  memcpy(xy, e + 64 * 4, 4);
  EXPECT_EQ(xy[1], 160);
  EXPECT_EQ(cmd_buff_puts, 1);
  // Both players play: side 0's figures on the left.
  sys_work()->input_disp = 3;
  frame();
  memcpy(xy, game_tr_print_buff, 4);
  EXPECT_EQ(xy[0], 22);
  // Recording: the seconds left instead of the input display; nothing during a round end.
  training(5);
  t->system_opt[0] = 1;
  cmd_buff_puts = 0;
  // The first frame starts the recording at 600 and the second takes it to 599. At 60 frames a
  // second, 599 / 60 rounds down to 9, hence "R9".
  frame();
  frame();
  ASSERT_EQ(game_tr_print_num, 1u);
  EXPECT_STREQ(reinterpret_cast<const char*>(game_tr_print_buff + 8), "R9");
  memcpy(xy, game_tr_print_buff, 4);
  EXPECT_EQ(xy[0], 208);
  EXPECT_EQ(xy[1], 176);
  EXPECT_EQ(cmd_buff_puts, 0);
  t->rec_state = 3;
  frame();
  EXPECT_STREQ(reinterpret_cast<const char*>(game_tr_print_buff + 8), "DONE");
  sys_work()->ko = 1;
  frame();
  EXPECT_EQ(game_tr_print_num, 0u);
  // Nothing while paused.
  sys_work()->ko = 0;
  CS_Pause_Work[0] = 2;
  // training_disp is called directly here, without frame(), so the count has to be emptied by
  // hand.
  game_tr_print_num = 0;
  training_disp();
  EXPECT_EQ(game_tr_print_num, 0u);
  unbind_gauges();
}

TEST(training_control, gauges_kept_full_by_kind) {
  struct row {
    const char* what;
    uint8_t kind;
    int16_t gauge, max_timer, vitality;
    uint8_t rtn1;
    const char* calls;  // c<amount> super_calc, u sp_gauge_up, m/s the two sounds
    int16_t gauge_after;
  };
  // super_calc is handed the full size for the kind, not what is missing: kind 3 at 40 asks for
  // 100, not 60. Kind 4 in MAX bypasses it, and the upkeep writes 216 into the gauge itself and
  // plays both sounds. A gauge already full causes no calls in kinds 3 and 5, or in kind 4 in MAX.
  const row rows[] = {{"kind 0", 0, 0, 0, 100, 0, "c168", 0},
                      {"kind 1", 1, 0, 0, 100, 0, "c144", 0},
                      {"kind 1 in its custom combo", 1, 0, 0, 100, 8, "", 0},
                      {"kind 2", 2, 0, 0, 100, 0, "c192", 0},
                      {"kind 3 below 100", 3, 40, 0, 100, 0, "c100 u", 40},
                      {"kind 3 at 100", 3, 100, 0, 100, 0, "", 100},
                      {"kind 3 knocked out", 3, 40, 0, -1, 0, "", 40},
                      {"kind 4 in MAX", 4, 100, 5, 100, 0, "m s", 216},
                      {"kind 4 in MAX, full", 4, 216, 5, 100, 0, "", 216},
                      {"kind 4 outside MAX", 4, 100, 0, 100, 0, "c216", 100},
                      {"kind 5", 5, 10, 0, 100, 0, "c72 u", 10},
                      {"kind 5 at 72", 5, 72, 0, 100, 0, "", 72}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    training(4);
    bind_gauges();
    // Rule 3 keeps the gauge full. Side 0 gets no rule, so every recorded call belongs to side 1.
    sys_work()->gauge_rule[1] = 3;
    PLW& p = player_work[1];
    p.groove_kind = r.kind;
    p.groove_gauge = r.gauge;
    p.max_timer = r.max_timer;
    p.vitality = r.vitality;
    p.wk.rtn[0] = 0;
    p.wk.rtn[1] = r.rtn1;
    // A hold of 50 on both sides shows that it is cleared outright rather than counted down, even
    // on the side without a rule.
    p.gauge_hold = 50;
    p.cc_timer = 0;
    player_work[0].gauge_hold = 50;
    training_check();
    // Joins the recorded calls in order with spaces, so that one comparison checks kind, amount
    // and order, as in "c100 u".
    char calls[32] = {};
    for (int32_t k = 0; k < gauge_count && k < 8; k++) {
      char one[8];
      if (gauge_calls[k].what == 'c') {
        snprintf(one, sizeof one, "c%d", gauge_calls[k].amount);
      } else {
        snprintf(one, sizeof one, "%c", gauge_calls[k].what);
      }
      if (k > 0) strcat(calls, " ");
      strcat(calls, one);
    }
    EXPECT_STREQ(calls, r.calls);
    EXPECT_EQ(p.groove_gauge, r.gauge_after);
    EXPECT_EQ(p.gauge_hold, 0);
    EXPECT_EQ(player_work[0].gauge_hold, 0);  // side 0 has no gauge rule
    unbind_gauges();
  }
  // A custom combo running keeps its timer at the gauge.
  training(4);
  bind_gauges();
  sys_work()->gauge_rule[0] = 3;
  player_work[0].groove_kind = 1;
  player_work[0].cc_timer = 2;
  player_work[0].groove_gauge = 77;
  training_check();
  // The running combo's timer is set from the gauge, 2 becoming 77, so it cannot run out.
  EXPECT_EQ(player_work[0].cc_subcounter, 3);
  EXPECT_EQ(player_work[0].cc_timer, 77);
  unbind_gauges();
}

TEST(training_control, gauges_refill_after_the_delay) {
  training(4);
  bind_gauges();
  SYSTEM_WORK* s = sys_work();
  // Rule 2 refills by degrees instead: the hold counts down first, then each call adds 1 through
  // super_calc.
  s->gauge_rule[0] = 2;
  PLW& p = player_work[0];
  p.groove_kind = 0;
  p.max_timer = 0;
  player_work[0].cc_flash = player_work[1].cc_flash = 0;
  // A hold of 2 takes two calls to reach 0, and neither adds anything; the third is the first to
  // refill.
  p.gauge_hold = 2;
  training_check();
  training_check();
  EXPECT_EQ(p.gauge_hold, 0);
  EXPECT_EQ(gauge_count, 0);
  training_check();
  ASSERT_EQ(gauge_count, 2);
  EXPECT_EQ(gauge_calls[0].amount, 1);
  EXPECT_EQ(gauge_calls[1].what, 'u');
  // In MAX no level-up; during hit-stop or a KO hold nothing counts.
  p.max_timer = 3;
  gauge_count = 0;
  training_check();
  EXPECT_EQ(gauge_count, 1);
  gauge_count = 0;
  // The flash is on the opponent, yet it stops side 0's refill too. The hold of 5 drops straight
  // to 0 instead of to 4.
  player_work[1].cc_flash = 1;
  p.gauge_hold = 5;
  training_check();
  EXPECT_EQ(gauge_count, 0);
  EXPECT_EQ(p.gauge_hold, 0);
  player_work[1].cc_flash = 0;
  s->ko_hold = 4;
  p.gauge_hold = 5;
  training_check();
  EXPECT_EQ(p.gauge_hold, 0);
  EXPECT_EQ(gauge_count, 0);
  unbind_gauges();
}

TEST(training_control, speed_and_difficulty) {
  training(4);
  SYSTEM_WORK* s = sys_work();
  // The test brings its own step table, so the expected speeds do not depend on the game's data.
  const uint8_t steps[5] = {0, 3, 5, 6, 7};
  memcpy(turbo_tbl__237, steps, 5);
  struct row {
    uint8_t choice, step, reload;
  };
  // Choice 2 reads step 5 and reloads 4; choice 4 reads step 7 and reloads 2. Choice 9 lies beyond
  // the five entries: speed and reload become 0, while speed_set still keeps the 9.
  const row rows[] = {{0, 0, 0}, {2, 5, 4}, {4, 7, 2}, {9, 0, 0}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("speed", i++);
    train_work()->system_opt[4] = r.choice;
    s->extra_due = 5;
    TrainingTurboSet();
    EXPECT_EQ(s->speed_set, r.choice);
    EXPECT_EQ(s->speed, r.step);
    EXPECT_EQ(s->extra_wait, r.reload);
    EXPECT_EQ(s->extra_reload, r.reload);
    EXPECT_EQ(s->step_now, 1);
    EXPECT_EQ(s->extra_due, 0);
  }

  struct nando {
    const char* what;
    uint8_t mode, versus, players, cpu1, cpu2;
    int32_t result;
    bool levels_set;
  };
  // The result and the levels are separate outcomes. Training with player 2 playing returns 0 but
  // sets both levels to 16, whereas arcade returns 1 and leaves them at 3. The +272 in the labels
  // is the versus field.
  const nando cases[] = {{"versus", 2, 0, 3, 0, 1, 1, true},
                         {"replay, no CPU", 7, 0, 3, 0, 0, 0, true},
                         {"training, +272 clear", 3, 0, 1, 1, 1, 0, false},
                         {"training, player 1 plays", 3, 1, 1, 0, 1, 1, true},
                         {"training, player 2 plays", 3, 1, 2, 0, 1, 0, true},
                         {"arcade", 0, 0, 1, 0, 0, 1, false},
                         {"arcade, +272 set", 0, 1, 1, 0, 0, 0, false}};
  i = 0;
  for (const nando& c : cases) {
    CASE(c.what, i++);
    s->game_mode = c.mode;
    s->versus = c.versus;
    s->input_disp = c.players;
    player_work[0].cpu = c.cpu1;
    player_work[1].cpu = c.cpu2;
    // 3 is a marker unlike the 16 that the check writes, so untouched levels can be recognised.
    player_work[0].cpu_difficulty = player_work[1].cpu_difficulty = 3;
    EXPECT_EQ(training_nando_check(), c.result);
    EXPECT_EQ(player_work[0].cpu_difficulty, c.levels_set ? 16 : 3);
    EXPECT_EQ(player_work[1].cpu_difficulty, c.levels_set ? 16 : 3);
  }
  // Outside training the speed is not touched.
  s->game_mode = 0;
  // 9 is none of the table's steps, so a speed written by mistake would show.
  s->speed = 9;
  TrainingTurboSet();
  EXPECT_EQ(s->speed, 9);
}
