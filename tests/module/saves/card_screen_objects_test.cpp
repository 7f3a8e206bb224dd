// The memory-card screen's objects: slot marks by card and selection, the card model and the slot
// list following the selection, the progress digits, the yes/no window and records whose step
// lies past the handlers.
#include <string.h>

#include "data_symbols.h"
#include "game/saves/card_screen.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/saves/card_screen_fixture.h"

namespace {

using namespace screen_test;

// The screen's records: slot marks of slots 0 and 1, the slot list, the card model, two labels;
// then the two operation titles.
void screen_records() {
  // Each record is four bytes: byte 1 becomes the object's step (kind[3]) and byte 2 its parameter
  // (kind[1]). For example {4, 9, 0, 0} makes the slot list that object(9, 0) finds.
  static const uint8_t records[24] = {1, 0, 0, 0, 1, 0, 1, 0, 4, 9, 0, 0, 5, 10, 0, 0, 2, 8, 0, 0, 2, 8, 1, 0};
  static const uint8_t titles[8] = {6, 1, 0, 0, 7, 1, 1, 0};
  memcpy(mc_card_set01_tbl, records, sizeof records);
  memcpy(mc_card_set01_tbl1, titles, sizeof titles);
  // An x, y pair for each slot: (-150, 40) for slot 0 and (150, 40) for slot 1.
  static const float targets[8] = {-150.0f, 40.0f, 150.0f, 40.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  memcpy(card_move_0010_pos, targets, sizeof targets);
}

// Finds the first work of list 3 with this step and parameter, or null. works_of returns the full
// length of the list even when it exceeds the array, so the loop needs its own bound of 64.
WORK* object(uint8_t step, uint8_t parameter) {
  WORK* w[64];
  int32_t n = works_of(3, w, 64);
  for (int32_t i = 0; i < n && i < 64; i++) {
    // The options background (option_bg_set) is no card object.
    if (w[i]->move == port_slot_of(&op_mode_move)) continue;
    if (w[i]->kind[3] == step && w[i]->kind[1] == parameter) return w[i];
  }
  return nullptr;
}

}  // namespace

TEST(card_screen_objects, slot_marks_by_card_and_selection) {
  fresh("card_objects_marks", true);
  screen_records();
  mc_card_set01(0);
  WORK* w[64];
  EXPECT_EQ(works_of(3, w, 64), 10);  // nine marks and the options background
  WORK* mark0 = object(0, 0);
  WORK* mark1 = object(0, 1);
  EXPECT_TRUE(mark0 != nullptr && mark1 != nullptr);
  // release also has to run on this early way out, as it restores the colour table and unbinds the
  // recorders.
  if (mark0 == nullptr || mark1 == nullptr) return release();
  EXPECT_EQ(mark0->disp_flags, 0x401u);
  EXPECT_EQ(mark0->frame_no, 1);
  struct row {
    int32_t cards;
    uint8_t selected, leaving;
    uint8_t shown0, shown1;
    float alpha0, alpha1;  // entry 0 bright, entry 5 dim
  };
  // cards is a bit mask: 1 is a card in slot 0 only, 3 is a card in both. A hidden mark still gets
  // its alpha (row 1, mark 1), and while the screen is leaving the selected mark is dim too.
  static const row rows[] = {{1, 0, 0, 1, 0, 0.0f, 5.0f}, {3, 1, 0, 1, 1, 5.0f, 0.0f}, {3, 1, 1, 1, 1, 5.0f, 5.0f}};
  for (const row& r : rows) {
    CASE("cards, selected, leaving", r.cards * 100 + r.selected * 10 + r.leaving);
    mc_vm_f = r.cards;
    mc_w[1] = r.selected;
    mc_ng_f = r.leaving;
    // The marks are made once and read the globals again on each pass, so the rows can reuse the
    // same two works.
    Work_move(3);
    EXPECT_EQ(mark0->shown, r.shown0);
    EXPECT_EQ(mark1->shown, r.shown1);
    EXPECT_EQ(mark0->alpha, r.alpha0);
    EXPECT_EQ(mark1->alpha, r.alpha1);
  }
  release();
}

TEST(card_screen_objects, model_follows_at_once_the_list_six_frames_later) {
  fresh("card_objects_follow", true);
  screen_records();
  mc_vm_f = 3;
  mc_w[1] = 0;
  mc_card_set01(1);
  WORK* model = object(10, 0);
  WORK* list = object(9, 0);
  EXPECT_TRUE(model != nullptr && list != nullptr);
  if (model == nullptr || list == nullptr) return release();
  Work_move(3);
  EXPECT_EQ(model->disp_flags, 0x406u);
  EXPECT_EQ(model->pos[2], 150.0f - 103.0f);  // one tenth of the way from z 150 to -880
  // The first move covered 103 of the 1030 units, so nine more reach -880; the three to spare show
  // that the model stops there.
  for (int32_t i = 0; i < 12; i++) Work_move(3);
  EXPECT_EQ(model->pos[0], -150.0f);
  EXPECT_EQ(model->pos[1], 40.0f);
  EXPECT_EQ(model->pos[2], -880.0f);
  EXPECT_EQ(list->pos[1], 0.0f);
  mc_w[1] = 1;
  Work_move(3);
  EXPECT_EQ(model->pos[0], 150.0f);
  int32_t later = 0;
  // Counts the moves after the one that shifted the model. The limit of 20 ends the loop if the
  // list never moves.
  while (list->pos[1] == 0.0f && later < 20) {
    Work_move(3);
    later++;
  }
  EXPECT_EQ(later, 6);
  // The loop stops at the first change, so reading -200 here means that the list jumps there in
  // one move.
  EXPECT_EQ(list->pos[1], -200.0f);
  release();
}

TEST(card_screen_objects, progress_digits) {
  fresh("card_objects_digits", true);
  uint8_t records[44] = {};
  for (uint8_t i = 0; i < 3; i++) {
    records[4 * i] = 9;
    records[4 * i + 1] = 13;
    records[4 * i + 2] = i;
  }
  // The other eight records get step 1, so a search for step 13 can find only the three digits.
  for (uint8_t i = 3; i < 11; i++) records[4 * i + 1] = 1;
  memcpy(mc_card_set00_tbl, records, sizeof records);
  mc_card_set00();
  WORK* digit[3] = {object(13, 0), object(13, 1), object(13, 2)};
  EXPECT_TRUE(digit[0] != nullptr && digit[1] != nullptr && digit[2] != nullptr);
  if (digit[0] == nullptr || digit[1] == nullptr || digit[2] == nullptr) return release();
  EXPECT_EQ(digit[0]->shown, 0);
  struct row {
    int16_t progress;
    uint8_t shown[3];
    int16_t sprite[3];
  };
  // Digit 0 is the units, and the sprite is 8 plus the decimal digit: 42 gives 8 + 2 = 10 and 8 +
  // 4 = 12, with the hundreds hidden. The sign is dropped, so -150 shows 0, 5, 1 as 8, 13, 9.
  static const row rows[] = {{5, {1, 0, 0}, {13, 8, 9}}, {42, {1, 1, 0}, {10, 12, 9}},
                             {100, {1, 1, 1}, {8, 8, 9}}, {-150, {1, 1, 1}, {8, 13, 9}}};
  for (const row& r : rows) {
    CASE("progress", r.progress);
    sys_s16(10) = r.progress;
    Work_move(3);
    for (int32_t i = 0; i < 3; i++) {
      EXPECT_EQ(digit[i]->shown, r.shown[i]);
      // The sprite of a hidden digit is not compared; its number in the row is only a filler.
      if (r.shown[i]) EXPECT_EQ(digit[i]->frame_no, r.sprite[i]);
      EXPECT_EQ(digit[i]->pos[0], -100.0f * i);
    }
  }
  release();
}

TEST(card_screen_objects, window_and_bad_steps_remove_themselves) {
  fresh("card_objects_erase", true);
  Work_init_all();
  // Has to be set before the first move: fresh leaves mc_no_window here, and with that value the
  // window removes itself.
  mc_yn_f = 0;
  mc_yes_no_window(2);
  WORK* w[4];
  EXPECT_EQ(works_of(3, w, 4), 1);
  Work_move(3);
  EXPECT_EQ(works_of(3, w, 4), 1);
  EXPECT_EQ(w[0]->shown, 0);  // drawn as a window, never as a sprite
  mc_yn_f = mc_no_window;
  Work_move(3);
  EXPECT_EQ(works_of(3, w, 4), 0);
  static const uint8_t bad_steps[] = {14, 15, 200};
  for (uint8_t step : bad_steps) {
    CASE("step", step);
    // The previous work must be gone before the next is pulled, so each count of 0 below speaks
    // for one step alone.
    WORK* o = Pull_work(nullptr, 3, 0);
    o->move = port_slot_of(&mc_card_move);
    o->kind[3] = step;
    Work_move(3);
    EXPECT_EQ(works_of(3, w, 4), 0);
  }
  release();
}
