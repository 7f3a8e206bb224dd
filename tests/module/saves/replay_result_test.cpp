// The result screens and the replay save and copy screens: the versus percentages as drawn, the
// menus and who may use them, the pad permission around the save screen, the new-file panel,
// the questions a save asks, the save's answers, the ways the save screen closes, and the banned
// ranking name's replacements.
#include <string.h>

#include "data_symbols.h"
#include "game/menus/pause_calls.h"
#include "game/menus/select/select_calls.h"
#include "game/saves/backup.h"
#include "game/saves/card_screen.h"
#include "game/saves/replay_result.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/saves/card_screen_fixture.h"

namespace {

using namespace screen_test;
using save_test::set_text;

constexpr uint16_t ok = 0x10, cancel = 0x20, up = 0x1, right = 0x8;

// Only the first 16 ids are kept while sound_n goes on counting, so sound_ids[sound_n - 1] is the
// last sound only while sound_n is 1 to 16.
int32_t sound_ids[16], sound_n, fade_outs, models;
void rec_sound(int32_t id, int32_t) {
  if (sound_n < 16) sound_ids[sound_n] = id;
  sound_n++;
}
int32_t rec_fade_out(int32_t) { return ++fade_outs; }
// Bound to both model calls, so models counts the two together and cannot tell which one ran.
int32_t rec_models() { return ++models; }
int32_t rec_absent(int32_t) { return 0; }
uint32_t rnd_answer;
uint32_t rec_rnd() { return rnd_answer; }

// Every test here begins with this and ends with release_result, which undoes the four bindings. A
// test that binds anything more, such as Rnd, does so after this call.
SYSTEM_WORK* fresh_result(const char* name, bool card_flow) {
  SYSTEM_WORK* s = fresh(name, card_flow);
  sound_n = fade_outs = models = 0;
  port_test::bind(pause_call::VorqSnd_cm_sd_Req, rec_sound);
  port_test::bind(menu_call::sdStreamFadeOutN, rec_fade_out);
  port_test::bind(result_call::dc15_model_set, rec_models);
  port_test::bind(result_call::dc15_model_set2, rec_models);
  set_text(anon_666, sizeof anon_666, "%d/%d");
  set_text(anon_667, sizeof anon_667, "%s");
  set_text(anon_670, sizeof anon_670, "%d");
  set_text(anon_671, sizeof anon_671, "%s");
  set_text(anon_759, sizeof anon_759, "%d");
  memset(ReplayInfo, 0, sizeof ReplayInfo);
  mc_w[3] = 1;
  return s;
}

void release_result() {
  port_test::unbind(pause_call::VorqSnd_cm_sd_Req);
  port_test::unbind(menu_call::sdStreamFadeOutN);
  port_test::unbind(result_call::dc15_model_set);
  port_test::unbind(result_call::dc15_model_set2);
  release();
}

// The text queued at (x, y) this frame, or nullptr.
const char* printed_at(int32_t x, int32_t y) {
  // Each entry is 64 bytes: x and y as two int16 at its start, the text from byte 8. The first
  // match wins, and the pointer returned reaches into the queue itself, so it must be read before
  // the queue is filled again.
  for (uint32_t i = 0; i < game_tr_print_num; i++) {
    const uint8_t* e = game_tr_print_buff + 64 * i;
    int16_t xy[2];
    memcpy(xy, e, 4);
    if (xy[0] == x && xy[1] == y) return reinterpret_cast<const char*>(e + 8);
  }
  return nullptr;
}

// Byte 9 of a 20-byte info marks its slot as stored, so slot 3 sets byte 69. The list is cleared
// first, which leaves every slot not named empty.
void stored(const int32_t* slots, int32_t n) {
  memset(ReplayInfo, 0, sizeof ReplayInfo);
  for (int32_t i = 0; i < n; i++) ReplayInfo[20 * slots[i] + 9] = 1;
}

// Gives a reference, so a test can set the step and enter the save screen midway without playing
// through the steps before it.
uint8_t& save_step() { return sys_work()->sub_step[0]; }

int32_t save_frame(uint16_t pad = 0) {
  // The press lasts for this one call and is cleared after it, so a later frame never sees it
  // again. Without an argument the frame runs idle.
  Psw[0].sw_new = pad;
  int32_t r = replay_save_move();
  Psw[0].sw_new = 0;
  return r;
}

// The question's answer moved to yes and confirmed.
void answer_yes() {
  save_frame(right);
  for (int32_t i = 0; i < 8; i++) save_frame();
  save_frame(ok);
}

}  // namespace

TEST(replay_result, versus_percentages_as_drawn) {
  struct row {
    const char* what;
    uint8_t wins1, wins2, matches;
    const char *p1, *p2;
  };
  // Shares are cut, not rounded: 2 of 3 gives 66. With no draw the second side gets the rest, 100
  // - 66 = 34, where its own 1 of 3 would give 33. The draw in the first row belongs to nobody, so
  // both stay at 33. Zero matches must give 0 and not divide.
  static const row rows[] = {{"a win each and a draw", 1, 1, 3, "33", "33"},
                             {"two and one", 2, 1, 3, "66", "34"},
                             {"no wins", 0, 3, 3, "0", "100"},
                             {"no matches", 1, 1, 0, "0", "0"}};
  for (const row& r : rows) {
    CASE(r.what, r.matches);
    SYSTEM_WORK* s = fresh_result("replay_percent", false);
    player_work[0].wins = r.wins1;
    player_work[1].wins = r.wins2;
    s->count355 = r.matches;
    s->body_step = 2;
    GameTransReset();
    VersusResult();
    const char* p1 = printed_at(230, 256);
    const char* p2 = printed_at(484, 256);
    ASSERT_TRUE(p1 != nullptr && p2 != nullptr);
    EXPECT_STREQ(p1, r.p1);
    EXPECT_STREQ(p2, r.p2);
    release_result();
  }
  // A number format that does not take an integer draws nothing.
  SYSTEM_WORK* s = fresh_result("replay_percent", false);
  set_text(anon_670, sizeof anon_670, "%s%s");
  s->body_step = 2;
  GameTransReset();
  VersusResult();
  EXPECT_TRUE(printed_at(230, 256) == nullptr);
  // Another text of the same screen is still there, so the missing percentage comes from its
  // format and not from a screen that was never drawn.
  EXPECT_TRUE(printed_at(126, 216) != nullptr);
  release_result();
}

TEST(replay_result, the_menus_move_wrap_and_cancel) {
  SYSTEM_WORK* s = fresh_result("replay_menus", false);
  s->body_step = 2;
  sel_mode = 0;
  Psw[0].sw_new = up;
  VersusResult();
  EXPECT_EQ(sel_mode, 2);  // wraps over three items
  Psw[0].sw_new = cancel;
  VersusResult();
  EXPECT_EQ(sel_mode, 2);
  EXPECT_EQ(sound_n, 1);  // the cursor only: cancel on the cancel item is silent
  Psw[0].sw_new = 0;
  // The replay result: cancel puts the cursor on item 3; only the allowed players count.
  s->body_step = 2;
  sel_mode = 1;
  // With input_disp at 1 only pad 0 counts: the ok on pad 1 below must leave the step at 2.
  s->input_disp = 1;
  Psw[1].sw_new = ok;
  ReplayResult();
  EXPECT_EQ(s->body_step, 2);
  Psw[1].sw_new = 0;
  Psw[0].sw_new = cancel;
  ReplayResult();
  // The first cancel only moves the cursor, with its sound; the screen stays open until the ok
  // that follows confirms item 3.
  EXPECT_EQ(sel_mode, 3);
  EXPECT_EQ(sound_ids[sound_n - 1], 147);
  Psw[0].sw_new = ok;
  ReplayResult();
  Psw[0].sw_new = 0;
  EXPECT_EQ(s->body_step, 3);
  EXPECT_EQ(fade_outs, 1);  // leaving fades the music
  EXPECT_TRUE(fade_count >= 1 && fades[fade_count - 1].type == 1 && fades[fade_count - 1].frames == 30u);
  // Confirming the save item keeps the music.
  s->body_step = 2;
  sel_mode = 1;
  Psw[0].sw_new = ok;
  VersusResult();
  Psw[0].sw_new = 0;
  // The count is still the 1 left by the replay result above, so confirming the save item added no
  // fade.
  EXPECT_EQ(fade_outs, 1);
  release_result();
}

TEST(replay_result, the_save_screen_runs_with_both_pads_and_gives_them_back) {
  SYSTEM_WORK* s = fresh_result("replay_permission", false);
  s->body_step = 4;
  sel_mode = 1;
  s->input_disp = 1;
  // Starting at the closing step makes two calls enough: the first widens input_disp from 1 to 3,
  // the second sees the close, puts the 1 back and moves on to step 5.
  save_step() = 14;  // the save screen closing
  sys_s16(8) = 1;
  gr_jump_f = 2;
  VersusResult();
  EXPECT_EQ(s->input_disp, 3);
  EXPECT_EQ(s->body_step, 4);
  VersusResult();
  EXPECT_EQ(s->input_disp, 1);
  EXPECT_EQ(s->body_step, 5);
  VersusResult();
  EXPECT_EQ(s->body_step, 1);
  EXPECT_EQ(models, 1);
  release_result();
}

TEST(replay_result, the_new_file_panel) {
  struct row {
    const char* what;
    // Unnamed places are zero, which would read as slot 0, so n says how many of them count.
    int32_t slots[10];
    int32_t n;
    int32_t new_slot, panels;
  };
  // The new file takes the lowest free slot, so 0, 1 and 3 stored gives 2 and not 4. Panels are
  // the stored ones plus the new one; with all ten stored there is no room, so no slot is marked
  // and the count stays at 10.
  static const row rows[] = {{"a gap", {0, 1, 3}, 3, 2, 4},
                             {"after the stored", {0, 1, 2}, 3, 3, 4},
                             {"all ten", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 10, -1, 10}};
  for (const row& r : rows) {
    CASE(r.what, r.n);
    fresh_result("replay_new_file", false);
    stored(r.slots, r.n);
    save_step() = 3;
    save_frame();
    EXPECT_EQ(gr_panel_num, r.panels);
    int32_t found = -1;
    for (int32_t n = 0; n < 10; n++) {
      if (ReplayInfo[20 * n + 9] == 2) found = n;
    }
    EXPECT_EQ(found, r.new_slot);
    release_result();
  }
}

TEST(replay_result, a_save_asks_to_overwrite_only_a_stored_replay) {
  for (int32_t slot = 0; slot < 2; slot++) {
    CASE("new-file panel", slot);
    fresh_result("replay_questions", false);
    const int32_t slots[] = {0};
    stored(slots, 1);
    save_step() = 3;
    save_frame();  // slot 1 becomes the new-file panel
    // The step is set only now because the frame at step 3 had to mark slot 1 first; that mark is
    // what tells the two panels apart below.
    save_step() = 6;
    gr_data_cnt = static_cast<uint8_t>(slot);
    sys_s16(18) = 0;
    save_frame(ok);
    EXPECT_EQ(save_step(), 7);
    answer_yes();
    // Both panels get the first question at step 7. After yes, stored slot 0 goes to a further
    // question at 8, while the new file goes straight to 9, where the save starts.
    EXPECT_EQ(save_step(), slot == 0 ? 8 : 9);
    release_result();
  }
}

TEST(replay_result, the_save_answers) {
  struct row {
    const char* what;
    int32_t answer, result;
    uint8_t message;
  };
  static const row rows[] = {{"saved", 0, 1, 8}, {"no card", -255, -1, 8}, {"failed", -0x10000, -1, 12}};
  for (const row& r : rows) {
    CASE(r.what, r.answer);
    fresh_result("replay_save_answers", true);
    card_test::save_answer = r.answer;
    // A pattern that differs from the zeroed ReplayInfo (byte 9 is 63), so the comparison below
    // can only match if the head was really copied.
    for (uint32_t i = 0; i < sizeof ReplayWork; i++) ReplayWork[i] = static_cast<uint8_t>(i * 7);
    gr_data_cnt = 6;
    mc_w[1] = 0;
    int32_t result = 0;
    // Zero means the save is still under way; four calls bound the wait, and a save that never
    // answers fails on the result.
    for (int32_t i = 0; i < 4 && result == 0; i++) result = gr_save_func();
    EXPECT_EQ(result, r.result);
    EXPECT_EQ(gr_mes_no, r.message);
    EXPECT_EQ(sys_u8(66), 0);
    // Slot 6 begins at 6 * 20 = 120. The list entry must match the head after a good save and must
    // not after a failed one.
    EXPECT_EQ(memcmp(ReplayInfo + 120, ReplayWork, 20) == 0, r.answer == 0);
    release_result();
  }
}

TEST(replay_result, ways_the_save_screen_closes) {
  struct row {
    const char* what;
    bool card_flow, card_gone;
    int32_t result;
  };
  // The caller tells the three closings apart by the result alone, as all of them pass through
  // step 13.
  static const row rows[] = {{"cancel with host files", false, false, 2},
                             {"cancel on the card", true, false, 0},
                             {"card gone as the save starts", true, true, -1}};
  for (const row& r : rows) {
    CASE(r.what, r.result);
    fresh_result("replay_close", r.card_flow);
    card_test::units = 1;
    if (r.card_gone) {
      port_test::bind(card_op::Vms_drive_check_unit2__matched, rec_absent);
      save_step() = 9;
      sys_u8(6) = 0;
      save_frame();
      EXPECT_EQ(save_step(), 12);
      save_frame();
    } else {
      save_step() = 6;
      save_frame(cancel);
    }
    EXPECT_EQ(save_step(), 13);
    int32_t result = 0;
    int32_t frames = 0;
    // Each frame overwrites result, so the value checked is that of the frame that brought the
    // step back to 0. The cap of 100 keeps a screen that never closes from hanging the run.
    while (save_step() != 0 && frames < 100) {
      result = save_frame();
      frames++;
    }
    EXPECT_EQ(result, r.result);
    EXPECT_EQ(save_step(), 0);
    EXPECT_TRUE(frames > 30);  // closed behind its fade
    release_result();
  }
}

TEST(replay_result, the_replay_result_shows_the_recorded_teams) {
  SYSTEM_WORK* s = fresh_result("replay_teams", false);
  memset(ReplayWork, 0, 64);
  ReplayWork[10] = 2;
  ReplayWork[11] = 1;
  ReplayWork[12] = 3;
  // 0x30 is 48, one past the last character, 47.
  ReplayWork[13] = 0x30;  // not a character: an empty name
  ReplayWork[15] = 4;
  ReplayWork[498] = 12;
  ReplayWork[499] = 8;
  memset(player_name_init_tbl + 24, 0, 8);
  // Names take 8 bytes each, so character 3 starts at 24. The screen adds 32 to each byte: 0x32
  // becomes 0x52, 'R'.
  memcpy(player_name_init_tbl + 24, "\x32\x39\x35", 3);  // "RYU" less 32
  s->body_step = 2;
  GameTransReset();
  ReplayResult();
  const char* name = printed_at(118, 208);
  ASSERT_TRUE(name != nullptr);
  EXPECT_EQ(strncmp(name, "RYU", 3), 0);
  EXPECT_STREQ(printed_at(118, 224), "");
  // P1's team count is 2, so no third line is queued at all, unlike the unknown character's line,
  // which is queued empty.
  EXPECT_TRUE(printed_at(118, 240) == nullptr);
  EXPECT_STREQ(printed_at(118, 264), "4");
  EXPECT_STREQ(printed_at(372, 264), "0");
  EXPECT_EQ(buff_1p[15], 0);
  release_result();
}

TEST(replay_result, banned_names_are_replaced) {
  struct row {
    uint32_t rnd;
    uint8_t name[3];
  };
  // The two values differ only in their lowest bit, yet must pick different names.
  static const row rows[] = {{0x11, {2, 0, 15}}, {0x10, {2, 14, 12}}};
  for (const row& r : rows) {
    CASE("rnd", r.rnd);
    fresh_result("replay_rename", false);
    rnd_answer = r.rnd;
    port_test::bind(sel_call::Rnd, rec_rnd);
    PLW* p = &player_work[0];
    rename_sub(p);
    EXPECT_EQ(memcmp(p->rank_name, r.name, 3), 0);
    EXPECT_EQ(p->rank_name[3], 42);
    EXPECT_EQ(p->name_letters, 7);
    port_test::unbind(sel_call::Rnd);
    release_result();
  }
  fresh_result("replay_rename", false);
  PLW* p = &player_work[1];
  uint8_t saved[12];
  memcpy(saved, slang_rename_tbl, 12);
  // Each byte tells its own place: the 36 expected below is 30 + 6, so the name was taken from
  // bytes 6 to 8.
  for (int32_t i = 0; i < 12; i++) slang_rename_tbl[i] = static_cast<uint8_t>(30 + i);
  rename_sub2(p, 19);
  EXPECT_EQ(p->rank_name[0], 36);
  EXPECT_EQ(p->rank_name[2], 38);
  EXPECT_EQ(p->rank_name[3], 42);
  EXPECT_EQ(p->name_letters, 7);
  // The table is shared by the whole program, so it is put back or later renames would draw on the
  // test's values.
  memcpy(slang_rename_tbl, saved, 12);
  release_result();
}
