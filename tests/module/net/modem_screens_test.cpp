// The modem recognition's message window and its way on to the select menu, and the modem
// settings against doubles of the network file's steps (card in use or not, save succeeding or
// failing), the number entry and the texts of every state.
#include "tests/module/net/network_mode_fixture.h"

using namespace nm_test;

namespace {

NET_MODEM_WORK* settings() { return reinterpret_cast<NET_MODEM_WORK*>(network_work); }

int32_t setting_frame(uint16_t bits = 0) {
  pad(bits);
  text_count = 0;
  int32_t r = modem_setting();
  pad(0);
  return r;
}
// Frames without presses until done() or a result; the result, or 0.
int32_t settle(bool (*done)(), int32_t limit = 100) {
  for (int32_t i = 0; i < limit && !done(); i++) {
    int32_t r = setting_frame();
    if (r != 0) return r;
  }
  return 0;
}
bool on_items() { return settings()->step == 1 && settings()->sub_step == 1 && settings()->inner == 0; }
bool on_value() { return settings()->sub_step == 2 && settings()->inner == 0; }
bool typing() { return settings()->inner == 3; }

// To the item list with the stored number "12", tone dialling and no outside line.
void open_settings(uint8_t card) {
  fresh();
  memory_card_use_flag = card;
  memset(GAISENTelNo, 0, sizeof GAISENTelNo);
  memcpy(GAISENTelNo, "12", 2);
  DialType = 1;
  outline_flag = 0;
  CS_tone_pulse = CS_outside_flag = 7;
  memset(CS_outside_number, 0, sizeof CS_outside_number);
  settle(on_items);
  menu_mes_tbl_003BB028[2] = text_pair("STORE", "AND GO");
}

// Item 1, value 0 (dial the outside line): the number entry opens.
void dial_outside() {
  setting_frame(0x2);
  setting_frame(0x20);
  settle(on_value);
  setting_frame(0x4);
  setting_frame(0x20);
  settle(typing);
}

}  // namespace

TEST(modem_recognition, the_window_stays_212_frames_and_the_select_menu_follows) {
  fresh();
  dialog_num_tbl__52[1] = 77;
  task()->task_step = 1;
  task()->screen = 1;
  int32_t frames = 0, opened = -1, closed = -1;
  bool raised = true;
  while (task()->screen == 1 && frames < 400) {
    reset_NG_flag = 0;
    dcon_task();
    raised = raised && reset_NG_flag == 1;
    fade_tick();
    frames++;
    if (opened < 0 && dialog_count > 0) opened = frames;
    if (closed < 0 && net_menu_work()->step == 3) closed = frames;
  }
  EXPECT_TRUE(raised);
  EXPECT_EQ(dialogs[0], 77);
  EXPECT_EQ(dialog_count, 1);
  EXPECT_EQ(closed - opened, 212);
  EXPECT_EQ(net_menu_work()->result, 1);
  EXPECT_EQ(task()->screen, 2);
  EXPECT_EQ(task()->task_step, 1);
  EXPECT_EQ(task()->screen_step + task()->branch, 0);
}

TEST(modem_settings, the_done_item_stores_through_the_card_or_at_once) {
  struct row {
    const char* name;
    uint8_t card;
    int32_t save;
    bool in_use, file;
  };
  static const row rows[] = {
      {"no card: the values in use at once", 0, 1, true, false},
      {"card, save succeeds", 1, 1, true, true},
      {"card, save fails", 1, -1, false, true},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    open_settings(r.card);
    save_answer = r.save;
    dial_outside();
    EXPECT_EQ(kb_inits, 1);
    EXPECT_EQ(kb_max, 4);
    EXPECT_EQ(kb_kind, 7);
    EXPECT_EQ(kb_text, port_data_addr_tmp_outside_number);
    // The number is drawn while the entry is open, the descriptions are not.
    setting_frame();
    EXPECT_EQ(text_count, 0);
    EXPECT_STREQ(sprite_text, "12");
    memcpy(tmp_outside_number, "9\0\0\0\0", 5);
    kb_answer = 1;
    settle(on_items);
    setting_frame(0x2);
    setting_frame(0x2);
    EXPECT_EQ(settings()->item, 2);
    EXPECT_EQ(text_count, 2);
    setting_frame(0x20);
    int32_t result = settle([] { return false; }, 200);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(strcmp(reinterpret_cast<const char*>(GAISENTelNo), r.in_use ? "9" : "12"), 0);
    EXPECT_EQ(outline_flag, r.in_use ? 1u : 0u);
    EXPECT_EQ(DialType, 1u);
    EXPECT_EQ(CS_outside_flag, r.file ? 1u : 7u);
    EXPECT_EQ(CS_tone_pulse, r.file ? 1u : 7u);
    EXPECT_EQ(CS_outside_number[0], static_cast<uint8_t>(r.file ? '9' : 0));
    EXPECT_EQ(save_calls, r.file ? 3 : 0);
    EXPECT_EQ(menu_models(), 11);  // the network menu again
  }
}

TEST(modem_settings, backing_out_keeps_old_values_and_abandons_a_typed_number) {
  open_settings(0);
  // Value 1 on item 1 keeps the stored number and opens no entry.
  setting_frame(0x2);
  setting_frame(0x20);
  settle(on_value);
  EXPECT_EQ(settings()->editing, 1);
  EXPECT_EQ(settings()->value, 1);
  setting_frame(0x20);
  settle(on_items);
  EXPECT_EQ(kb_inits, 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(tmp_outside_number), "12");
  // Backing out of a value keeps what the item held.
  setting_frame(0x20);
  settle(on_value);
  setting_frame(0x4);
  EXPECT_EQ(settings()->value, 0);
  setting_frame(0x10);
  EXPECT_EQ(settings()->outside, 1);
  EXPECT_EQ(settings()->editing, 0);
  EXPECT_EQ(sounds[sound_count - 1], 147);
  // A number typed and then the item list left: nothing of it is kept.
  setting_frame(0x20);
  settle(on_value);
  setting_frame(0x4);
  setting_frame(0x20);
  settle(typing);
  memcpy(tmp_outside_number, "555", 4);
  kb_answer = 1;
  settle(on_items);
  setting_frame(0x10);
  EXPECT_EQ(settings()->step, 3);
  int32_t result = settle([] { return false; }, 100);
  EXPECT_EQ(result, 2);
  EXPECT_STREQ(reinterpret_cast<const char*>(GAISENTelNo), "12");
  EXPECT_EQ(outline_flag, 0u);
  EXPECT_TRUE(fades[fade_count - 1].colour == net_white && fades[fade_count - 1].kind == net_fade_out);
}
