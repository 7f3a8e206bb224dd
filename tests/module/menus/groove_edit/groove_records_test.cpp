// The edited-groove records and buffers: copies both ways, the points of a change with their
// 16-bit sums and range, the pair rule, the buffer copy, the groove mark and the two routines no
// screen calls.
#include <string.h>

#include "data_symbols.h"
#include "game/menus/groove_edit/groove_edit.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/menus/groove_edit/groove_edit_fixture.h"

// A switch byte changes meaning between the two stores: in a record 1 means chosen, in an editor
// buffer 0 does. Both copy directions therefore have to invert, or a save followed by a load would
// turn each ability round. The gauge and points are copied as they are.
TEST(groove_records, copies_invert_the_switches_and_keep_the_limit_flag_fresh) {
  ge_test::fresh();
  GROOVE_EDIT* r = groove_record(1);
  r->points = 1234;
  r->gauge = 3;
  r->page2[0] = 0;
  r->page2[5] = 1;
  r->page3[9] = 1;
  r->limit_lifted = 0;
  CS_Option_Work[ge_option_limit_lifted] = 5;
  copy_gr_sub(1);
  EXPECT_EQ(ge_money[1], 1234);
  EXPECT_EQ(ge_gauge[1], 3);
  EXPECT_EQ(ge_page2_buffer(1)[0], 1);  // stored 0: not chosen, 1 in the buffer
  EXPECT_EQ(ge_page2_buffer(1)[5], 0);
  EXPECT_EQ(ge_page2_buffer(1)[6], 3);  // the gauge copy
  EXPECT_EQ(ge_page3_buffer(1)[9], 0);
  // The copy also writes to its source record: the option value 5 is reduced to 1 and replaces the
  // 0 stored above.
  EXPECT_EQ(r->limit_lifted, 1);
  EXPECT_EQ(ge_page2_buffer(0)[0], 1);  // slot 0 untouched

  // Back into record 0: the switches come back as stored, the gauge from ge_gauge, not the copy.
  ge_page2_buffer(1)[6] = 5;
  // Record 1 still holds the flag as 1, so the 0 expected in record 0 shows that restoring takes
  // the flag from the option again.
  CS_Option_Work[ge_option_limit_lifted] = 0;
  restore_gr_sub(1, 0);
  GROOVE_EDIT* r0 = groove_record(0);
  EXPECT_EQ(r0->points, 1234);
  EXPECT_EQ(r0->gauge, 3);
  EXPECT_EQ(r0->page2[0], 0);
  EXPECT_EQ(r0->page2[5], 1);
  EXPECT_EQ(r0->page3[9], 1);
  EXPECT_EQ(r0->page3[0], 0);
  EXPECT_EQ(r0->limit_lifted, 0);
  ge_test::release();
}

TEST(groove_records, points_limit) {
  ge_test::fresh();
  // The limit is not a plain clamp to its bound: 30000 is accepted, but 30001 drops to 29999.
  // Anything negative becomes 0.
  const struct {
    int16_t before, after;
  } cases[] = {{30000, 30000}, {30001, 29999}, {32767, 29999}, {-1, 0}, {0, 0}, {4000, 4000}};
  for (const auto& c : cases) {
    CASE("points", c.before);
    mc_id = 1;
    ge_money[1] = c.before;
    // A value the limit would turn into 0 if it also ran on the slot that is not being edited.
    ge_money[0] = -5;
    groove_money_limit_ck();
    EXPECT_EQ(ge_money[1], c.after);
    EXPECT_EQ(ge_money[0], -5);  // only the slot being edited
  }
  ge_test::release();
}

TEST(groove_records, switching_an_ability) {
  ge_test::fresh();
  // Points count what is used, so choosing raises them and dropping lowers them. The switch byte
  // decides which, not the direction: with delta -1 and byte 1, item 9 still goes from 100 up to
  // 700. In the wrap case any cost of 268 or more takes 32500 past 32767; 32768 becomes -32768 in
  // 16 bits, which the lower limit turns into 0 rather than 29999.
  const struct {
    const char* label;
    int32_t page, item, delta;
    uint8_t byte;
    int16_t before, after;
  } cases[] = {
      {"page two, dropping a chosen one gives its cost back", 1, 2, 1, 0, 2000, 1500},
      {"page two, choosing spends it", 1, 2, 1, 1, 2000, 2500},
      {"page three, left", 2, 9, -1, 1, 100, 700},
      {"below 0 ends at 0", 1, 0, 1, 0, 100, 0},
      {"a sum past 32767 wraps and ends at 0", 2, 0, 1, 1, 32500, 0},
  };
  for (const auto& c : cases) {
    CASE(c.label, c.item);
    ge_no = static_cast<int8_t>(c.item);
    ge_money[0] = c.before;
    uint8_t* b = c.page == 1 ? ge_page2_buffer(0) : ge_page3_buffer(0);
    b[c.item] = c.byte;
    flow_test::sound_count = 0;
    EXPECT_EQ(possibility_buy_goods(c.page, c.delta), 1);
    EXPECT_EQ(ge_money[0], c.after);
    EXPECT_EQ(b[c.item], c.byte);  // the caller flips it
    EXPECT_EQ(ge_test::last_sound(), 145);
  }
  ge_test::release();
}

TEST(groove_records, gauges_given_back_and_bought) {
  ge_test::fresh();
  mc_id = 1;
  // The held kind given back: the give-back cost off, no gauge, no sound, result 0.
  ge_gauge[1] = 2;
  ge_money[1] = 2000;
  ge_no = 2;
  // The result tells the caller whether there is a kind left to store. It is 0 here because the
  // routine has already set the gauge to 6, the value for no gauge.
  EXPECT_EQ(possibility_buy_goods(0, 1), 0);
  EXPECT_EQ(ge_money[1], 2000 - ge_test::tbl0[2]);
  EXPECT_EQ(ge_gauge[1], 6);
  EXPECT_EQ(flow_test::sound_count, 0);
  // Another kind: its cost on, the held one's give-back cost off; the caller stores the kind.
  ge_gauge[1] = 2;
  ge_money[1] = 2000;
  ge_no = 4;
  EXPECT_EQ(possibility_buy_goods(0, 1), 1);
  EXPECT_EQ(ge_money[1], 2000 + ge_test::costs0[4] - ge_test::tbl0[2]);
  EXPECT_EQ(ge_gauge[1], 2);
  EXPECT_EQ(ge_test::last_sound(), 146);
  // Nothing held (a negative kind): only the cost on.
  ge_gauge[1] = -1;
  ge_money[1] = 0;
  // ge_no is still 4 from the step before, so row 4's cost is the whole expected sum.
  EXPECT_EQ(possibility_buy_goods(0, 1), 1);
  EXPECT_EQ(ge_money[1], ge_test::costs0[4]);
  ge_test::release();
}

TEST(groove_records, indexes_outside_the_tables_change_nothing) {
  ge_test::fresh();
  // Each row breaks one bound and keeps the other values valid. Gauge 16 is refused although row 3
  // exists, whereas a negative gauge counts as nothing held and does not block a purchase.
  const struct {
    const char* label;
    int32_t page, item;
    int8_t gauge;
  } cases[] = {
      {"page two has six items", 1, 6, 0},
      {"page three has ten", 2, 10, 0},
      {"a gauge page has seven", 0, 7, 0},
      {"a held gauge past ge_money_tbl0", 0, 3, 16},
      {"a page past the three", 3, 0, 0},
      {"a negative item", 1, -1, 0},
  };
  for (const auto& c : cases) {
    CASE(c.label, c.item);
    ge_no = static_cast<int8_t>(c.item);
    ge_gauge[0] = c.gauge;
    ge_money[0] = 1000;
    flow_test::sound_count = 0;
    EXPECT_EQ(possibility_buy_goods(c.page, 1), 0);
    EXPECT_EQ(ge_money[0], 1000);
    EXPECT_EQ(ge_gauge[0], c.gauge);
    EXPECT_EQ(flow_test::sound_count, 0);
  }
  // A slot number past the two: no points change anywhere.
  mc_id = 2;
  ge_no = 1;
  ge_money[0] = ge_money[1] = 30001;
  // Zeros mark items 0 to 3 as chosen. With ge_no 1 the pair rule would then set item 0 to 1, and
  // the limit would turn 30001 into 29999, so either routine acting on slot 0 would show.
  memset(ge_page3_buffer(0), 0, 4);
  EXPECT_EQ(possibility_buy_goods(1, 1), 0);
  subsystem_check();
  groove_money_limit_ck();
  EXPECT_EQ(ge_money[0], 30001);
  EXPECT_EQ(ge_money[1], 30001);
  EXPECT_EQ(ge_page3_buffer(0)[0], 0);
  ge_test::release();
}

TEST(groove_records, the_pair_rule_drops_the_partner) {
  ge_test::fresh();
  // The pairs are items 0 and 1, and items 2 and 3; 0 means chosen. When both of a pair are
  // chosen, the item at ge_no stays and its partner is dropped at the partner's own give-back
  // cost. With ge_no 1, item 0 goes to 1 and 3000 becomes 2399, while items 2 and 3 stay chosen
  // together.
  const struct {
    int8_t no;
    uint8_t before[4], after[4];
    int16_t points;
  } cases[] = {
      {1, {0, 0, 0, 0}, {1, 0, 0, 0}, 3000 - 601},  // the other pair is not looked at
      {0, {0, 0, 1, 1}, {0, 1, 1, 1}, 3000 - 502},
      {3, {1, 1, 0, 0}, {1, 1, 1, 0}, 3000 - 553},
      {2, {0, 1, 0, 1}, {0, 1, 0, 1}, 3000},        // one of the pair chosen: nothing
      {5, {0, 0, 0, 0}, {0, 0, 0, 0}, 3000},        // not a pair item
  };
  for (const auto& c : cases) {
    CASE("ge_no", c.no);
    ge_no = c.no;
    memcpy(ge_page3_buffer(0), c.before, 4);
    ge_money[0] = 3000;
    subsystem_check();
    for (int32_t i = 0; i < 4; i++) EXPECT_EQ(ge_page3_buffer(0)[i], c.after[i]);
    EXPECT_EQ(ge_money[0], c.points);
  }
  // The limit runs whatever the item.
  ge_no = 5;
  ge_money[0] = 30001;
  subsystem_check();
  EXPECT_EQ(ge_money[0], 29999);
  ge_test::release();
}

TEST(groove_records, buffer_copies_and_the_slot_forms) {
  ge_test::fresh();
  // Each buffer holds four slots: 7 bytes apiece in ge_sys0_buff (six switches and the gauge copy)
  // and 10 in ge_sys1_buff. Distinct values show where a byte came from: copying slot 0 to slot 3
  // puts 0 to 6 at 21 to 27, and 100 to 109 at 30 to 39.
  for (int32_t i = 0; i < 28; i++) ge_sys0_buff[i] = static_cast<uint8_t>(i);
  for (int32_t i = 0; i < 40; i++) ge_sys1_buff[i] = static_cast<uint8_t>(100 + i);
  // Source and destination may be the same slot, which must leave its bytes as they were.
  EXPECT_EQ(copy_buff_to_buff(2, 2), 10);
  for (int32_t i = 0; i < 28; i++) EXPECT_EQ(ge_sys0_buff[i], i);
  EXPECT_EQ(copy_buff_to_buff(0, 3), 10);
  EXPECT_EQ(ge_sys0_buff[21], 0);
  EXPECT_EQ(ge_sys0_buff[27], 6);
  EXPECT_EQ(ge_sys1_buff[30], 100);
  EXPECT_EQ(ge_sys1_buff[39], 109);
  EXPECT_EQ(ge_sys0_buff[14], 14);  // slot 2 untouched
  EXPECT_EQ(copy_buff_to_buff(4, 0), 10);  // past the four slots: nothing
  EXPECT_EQ(copy_buff_to_buff(0, -1), 10);
  EXPECT_EQ(ge_sys0_buff[0], 0);
  EXPECT_EQ(ge_sys0_buff[7], 7);

  // copy_groove_work and restore_groove_work: 0, 1, 2 for both; others nothing.
  groove_record(0)->points = 10;
  groove_record(1)->points = 20;
  copy_groove_work(2);
  EXPECT_EQ(ge_money[0], 10);
  EXPECT_EQ(ge_money[1], 20);
  ge_money[0] = 11;
  ge_money[1] = 21;
  restore_groove_work(3);
  EXPECT_EQ(groove_record(0)->points, 10);
  restore_groove_work(1);
  EXPECT_EQ(groove_record(1)->points, 21);
  EXPECT_EQ(groove_record(0)->points, 10);
  // The first argument picks the edited slot and the second the record. The 11 can come only from
  // ge_money[0], since record 0 still holds 10.
  restore_groove_work2(0, 1);
  EXPECT_EQ(groove_record(1)->points, 11);
  ge_test::release();
}

TEST(groove_records, groove_mark_object) {
  ge_test::fresh();
  // Grooves -1, -128 and 7 share kind[0] 4 and take their frame from the kind alone, 82 for 9 and
  // 83 for 3. Of these, just -1 sets kind[2] to 1. For groove 2 the frame depends on the kind as
  // well, 36 or 38.
  const struct {
    int32_t kind, groove;
    uint8_t b32, b34;
    int16_t frame;
  } cases[] = {
      {9, -1, 4, 1, 82}, {3, -1, 4, 1, 83}, {9, -128, 4, 0, 82}, {9, 7, 4, 0, 82},
      {3, 7, 4, 0, 83},  {9, 2, 1, 0, 36},  {3, 2, 1, 0, 38},    {9, 0, 3, 0, 38},
  };
  for (const auto& c : cases) {
    CASE("groove", c.groove);
    // Clears the object of the previous case, so that list 5 holds exactly the one made next.
    Work_init_all();
    set_groove_sub(77, c.kind, c.groove, 5);
    WORK* w[2];
    // An assert, because the checks below read through w[0], which is not set unless an object was
    // found.
    ASSERT_EQ(flow_test::list_works(5, w, 2), 1);
    EXPECT_EQ(w[0]->shown, 0);
    EXPECT_EQ(w[0]->move, port_slot_of(&dm08_mv));
    EXPECT_EQ(w[0]->kind[3], c.kind);
    EXPECT_EQ(w[0]->kind[1], 5);
    EXPECT_EQ(w[0]->kind[0], c.b32);
    EXPECT_EQ(w[0]->kind[2], c.b34);
    EXPECT_EQ(w[0]->frame_no, c.frame);
    EXPECT_EQ(w[0]->disp_flags & 0x11u, 0x11u);
    EXPECT_EQ(w[0]->model, port_addr(&model_work) + 64);
  }
  ge_test::release();
}

TEST(screen_routines, word_kinds_and_the_news_line) {
  ge_test::fresh();
  uint16_t words[4] = {0x1234, 0xFFFF, 0x0ABC, 0};
  uint32_t a = menu_test::put_words(0, reinterpret_cast<const uint32_t*>(words), 2);
  EXPECT_EQ(change_kind(a, 0, 7), 0);
  EXPECT_EQ(port_at<uint16_t>(a)[0], 0x1234);
  // Only the top four bits are replaced, so 0x1234 becomes 0xA234. The count ends the run: 0xFFFF
  // is changed like any other word, and the third word is left alone.
  change_kind(a, 2, 0xA);
  EXPECT_EQ(port_at<uint16_t>(a)[0], 0xA234);
  EXPECT_EQ(port_at<uint16_t>(a)[1], 0xAFFF);
  EXPECT_EQ(port_at<uint16_t>(a)[2], 0x0ABC);

  // PUB_DATA_OK has one bit per message. With message 0 current and the value 2, bit 1 is waiting:
  // the routine switches to message 1, sets bit 0 for the message it leaves, giving 3, and puts
  // 255 in FONT_MOVE_END. A call that finds 255 just clears it, even with the other bit set, so a
  // switch is not followed by another at once.
  const struct {
    const char* label;
    uint8_t end, ok, current;
    uint8_t end_after, ok_after, current_after;
  } cases[] = {
      {"finished: nothing", 0, 3, 0, 0, 3, 0},
      {"255 clears without switching", 255, 2, 0, 0, 2, 0},
      {"the other message waits: switch", 1, 2, 0, 255, 3, 1},
      {"from message 1 to 0", 1, 1, 1, 255, 3, 0},
      {"nothing waits: cleared", 1, 1, 0, 0, 1, 0},
  };
  for (const auto& c : cases) {
    CASE(c.label, c.end);
    FONT_MOVE_END = c.end;
    PUB_DATA_OK = c.ok;
    PUB_CURRENT_NO = c.current;
    EXPECT_EQ(change_cm_disp(), 0);
    EXPECT_EQ(FONT_MOVE_END, c.end_after);
    EXPECT_EQ(PUB_DATA_OK, c.ok_after);
    EXPECT_EQ(PUB_CURRENT_NO, c.current_after);
  }
  // The last case leaves PUB_DATA_OK at 1, which would otherwise carry over to later tests.
  FONT_MOVE_END = PUB_DATA_OK = PUB_CURRENT_NO = 0;
  ge_test::release();
}
