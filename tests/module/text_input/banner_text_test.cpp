// The banner's text over hand-made texts and budgets, through the recording of the font calls,
// and the three banner objects.
#include "tests/module/text_input/keys_fixture.h"

using namespace keys_test;

namespace {

WORK text_object;

// The object is cleared before each use, so the budget and position left by the case before cannot
// carry over.
void object_at(float x, int16_t budget) {
  memset(&text_object, 0, sizeof text_object);
  text_object.pos[0] = x;
  text_object.pos[1] = 390.0f;
  text_object.timer0 = budget;
}

// Distinct values show which cell a colour came from: 100 is the first cell and 107 the last.
void colours() {
  for (uint32_t i = 0; i < 8; i++) cm_col_tbl[i] = static_cast<uint8_t>(100 + i);
}

}  // namespace

// A text is a run of units, each a control byte and then a character of one or two bytes. Mode 0
// takes the character's bytes from the budget: 3 pays for A and one double-byte character, and the
// B after them is not drawn. Mode 1 leaves the budget alone and draws even at 0.
TEST(BannerText, units_budgets_and_colours) {
  struct banner_case {
    const char* label;
    const char* text;
    int32_t mode;
    int16_t budget;
    const char* drawn[3];
    int32_t colours[3];
    int32_t count;
    int16_t budget_after;
  };
  // The control byte picks the colour differently by mode. Mode 0 reads the cell one below it, so
  // 8 gives 107, while mode 1 uses it as the index, so 7 gives 107. Past the eight cells the
  // colour is 0. The literals are split because a hex escape would otherwise swallow a following A
  // or B.
  const banner_case cases[] = {
      {"mode 0, budget 0", "\x01" "A", 0, 0, {}, {}, 0, 0},
      {"mode 0, budget 1 before a double-byte character", "\x01\x82\xa0", 0, 1, {}, {}, 0, 1},
      {"mode 0 stops where the budget runs out", "\x01" "A\x02\x82\xa0\x03" "B", 0, 3, {"A", "\x82\xa0"}, {100, 101}, 2, 0},
      {"mode 0 to the end of the text", "\x08" "A\x01" "B", 0, 9, {"A", "B"}, {107, 100}, 2, 7},
      {"mode 0 control byte past the table", "\x09" "A\xff" "B", 0, 9, {"A", "B"}, {0, 0}, 2, 7},
      {"mode 0 text ending inside a unit", "\x01" "A\x02", 0, 9, {"A"}, {100}, 1, 8},
      {"mode 1 skips 2, 3 and bytes from 0x80", "\x04" "A\x02\x03\x90\x05\x82\xa0\x01" "X", 1, 5, {"A", "\x82\xa0"},
       {104, 105}, 2, 5},
      {"mode 1 stops at 0", "\x07" "A\x00\x04" "B", 1, 0, {"A"}, {107}, 1, 0},
      {"mode 1 control byte past the table", "\x10" "A\x7f" "B", 1, 0, {"A", "B"}, {0, 0}, 2, 0},
      {"another mode draws nothing", "\x01" "A", 2, 5, {}, {}, 0, 5},
  };
  for (const banner_case& c : cases) {
    CASE(c.label, c.mode);
    fresh();
    colours();
    object_at(10.0f, c.budget);
    disp_font_1line(port_addr(&text_object), port_addr(c.text), c.mode);
    EXPECT_EQ(piece_count, c.count);
    float x = 10.0f;
    // Both limits are needed: a short recording must fail on the count above and not be read past
    // its end.
    for (int32_t i = 0; i < c.count && i < piece_count; i++) {
      EXPECT_STREQ(pieces[i].text, c.drawn[i]);
      // Each character 12 units a byte right of the one before.
      EXPECT_EQ(pieces[i].x, x);
      x += 12.0f * static_cast<float>(strlen(c.drawn[i]));
      EXPECT_EQ(pieces[i].colour, c.colours[i]);
      EXPECT_EQ(pieces[i].z, 1244.0f);
      EXPECT_EQ(pieces[i].y, 390.0f);
    }
    EXPECT_EQ(text_object.timer0, c.budget_after);
    // The drawing position advances apart from the object's own, so the next draw starts at the
    // same place.
    EXPECT_EQ(text_object.pos[0], 10.0f);
  }
}

TEST(BannerText, three_objects_hidden_in_order_returning_the_text_object) {
  struct set_case {
    int32_t keep;
    uint8_t move_end_after;
  };
  // Only the low byte of the argument counts: 0x100 clears FONT_MOVE_END just as 0 does, while 1
  // leaves the 5 in place.
  const set_case cases[] = {{0, 0}, {0x100, 0}, {1, 5}};
  for (const set_case& c : cases) {
    CASE("keep", c.keep);
    fresh();
    FONT_MOVE_END = 5;
    int32_t before = net_test::list3();
    uint32_t text = disp_1line_set(c.keep);
    EXPECT_EQ(FONT_MOVE_END, c.move_end_after);
    EXPECT_EQ(net_test::list3(), before + 3);
    // The newest three pieces of list 3, in the order they were made.
    const uint32_t routines[3] = {port_slot_of(&cm_1line_icon), port_slot_of(&cm_1line_kabe),
                                  port_slot_of(&cm_1line_font)};
    uint32_t found = 0;
    for (uint32_t a = Work_chain_top[3]; a != 0; a = work_at(a)->next) {
      const WORK* w = work_at(a);
      for (uint32_t r = 0; r < 3; r++) {
        if (w->move != routines[r]) continue;
        // The number found so far is also the routine expected next, so a swapped or repeated
        // object fails here.
        EXPECT_EQ(r, found);
        EXPECT_EQ(w->shown, 0);
        EXPECT_EQ(net_eff(work_at(a))->part, 0);
        if (r == 2) EXPECT_EQ(a, text);
        found++;
      }
    }
    EXPECT_EQ(found, 3u);
  }
}
