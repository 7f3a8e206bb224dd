// The editing commands through the software keyboard's keys: the two insertions at their limits,
// the commit of pending letters, deletion around double-byte characters, voicing marks, small
// kana, and the conversion front end with its service absent.
#include "tests/module/text_input/entry_fixture.h"

using namespace entry_test;
using namespace text_entry;
using flow_test::hole_calls;

TEST(Editor, insertions_stop_at_their_limits) {
  fresh();
  start("", 120, 0);
  for (int32_t i = 0; i < 20; i++) press_key(key_i);
  EXPECT_EQ(inbuf_length(), 38u);
  EXPECT_EQ(kb_work.in_pos, 38);
  // A reading longer than the room left in max_len goes in as the whole units that fit.
  fresh();
  start("abc", 8, 0);
  for (int32_t i = 0; i < 3; i++) press_key(key_ka);
  tap(pad_finish);
  EXPECT_TRUE(text_is(basebuf, "abc\x82\xa9\x82\xa9"));
  EXPECT_EQ(kb_work.base_pos, 7);
  EXPECT_EQ(inbuf[0], 0);
  // Half width goes straight into the committed text, up to max_len.
  fresh();
  start("", 3, 1);
  for (uint8_t key = 20; key < 25; key++) press_key(key);
  EXPECT_TRUE(text_is(basebuf, "ABC"));
  // Insertion at the cursor keeps what follows it.
  kb_work.base_pos = 1;
  basebuf[2] = 0;
  press_key(25);
  EXPECT_TRUE(text_is(basebuf, "AFB"));
  EXPECT_EQ(kb_work.base_pos, 2);
}

TEST(Editor, commit_turns_pending_letters_full_width) {
  struct pending_case {
    const char* composition;
    const char* committed;
  };
  const pending_case cases[] = {
      {"a\x01", "\x82\x81"},
      {"A\x01", "\x82\x60"},
      {"z\x02", "\x82\x9a"},
      {"\x82\xa9n\x01", "\x82\xa9\x82\x8e"},
  };
  for (const pending_case& c : cases) {
    CASE(c.composition, 0);
    fresh();
    KB_WORK* k = start("", 16, 0);
    strcpy(reinterpret_cast<char*>(inbuf), c.composition);
    k->in_pos = static_cast<uint8_t>(strlen(c.composition));
    cmd_kakutei_all();
    EXPECT_TRUE(text_is(basebuf, c.committed));
    EXPECT_EQ(k->base_pos, strlen(c.committed));
    EXPECT_EQ(k->in_pos, 0);
  }
}

TEST(Editor, backspace_and_delete_take_whole_characters) {
  struct edit_case {
    const char* text;
    uint8_t pos;
    bool backspace;
    const char* left;
    uint8_t pos_after;
  };
  const edit_case cases[] = {
      {"a\x82\xa0", 3, true, "a", 1},
      {"a\x82\xa0", 1, true, "\x82\xa0", 0},
      {"a\x82\xa0", 0, true, "a\x82\xa0", 0},
      // A cursor inside the double-byte character removes it and lands on its start.
      {"a\x82\xa0", 2, true, "a", 1},
      {"a\x82\xa0", 1, false, "a", 1},
      {"a\x82\xa0", 0, false, "\x82\xa0", 0},
      {"a\x82\xa0", 3, false, "a\x82\xa0", 3},
  };
  for (const edit_case& c : cases) {
    CASE(c.text, c.pos);
    fresh();
    KB_WORK* k = start(c.text, 16, 0);
    k->base_pos = c.pos;
    press_key(c.backspace ? 73 : 72);
    EXPECT_TRUE(text_is(basebuf, c.left));
    EXPECT_EQ(k->base_pos, c.pos_after);
  }
  CASE(nullptr, 0);
  // In the composition: the unit before the cursor, the unit at it.
  fresh();
  KB_WORK* k = start("Z", 16, 0);
  press_key(key_ka);
  press_key(key_a);
  press_key(key_ha);
  k->in_pos = 4;
  press_key(73);
  EXPECT_TRUE(text_is(inbuf, "\x82\xa9\x82\xcd"));
  EXPECT_EQ(k->in_pos, 2);
  press_key(72);
  EXPECT_TRUE(text_is(inbuf, "\x82\xa9"));
  EXPECT_TRUE(text_is(basebuf, "Z"));
  // The cancel button is backspace.
  net_test::sound_count = 0;
  tap(pad_cancel);
  EXPECT_EQ(inbuf[0], 0);
  EXPECT_EQ(net_test::sounds[0], sound_backspace);
}

TEST(Editor, voicing_marks_and_small_kana) {
  fresh();
  KB_WORK* k = start("", 16, 0);
  press_key(key_ka);
  press_key(62);
  EXPECT_TRUE(text_is(inbuf, "\x82\xaa"));
  press_key(key_ha);
  press_key(63);
  EXPECT_TRUE(text_is(inbuf, "\x82\xaa\x82\xcf"));
  // No record: the key types its own character.
  press_key(key_i);
  press_key(62);
  EXPECT_TRUE(text_is(inbuf, "\x82\xaa\x82\xcf\x82\xa2\x81\x4a"));
  EXPECT_EQ(k->blink, 0);
  // On page 2 the voicing key types its character.
  fresh();
  k = start("", 16, 0);
  press_key(key_ka);
  k->csr_key = 2;
  press_key(2);
  press_key(62);
  EXPECT_TRUE(text_is(inbuf, "\x82\xa9\x82\x60"));

  // Small kana: key 38 makes the mark; the next kana becomes small and the mode ends.
  fresh();
  k = start("", 16, 0);
  int32_t objects = net_test::list3();
  press_key(38);
  EXPECT_EQ(k->komoji_on, 1);
  EXPECT_EQ(net_test::list3(), objects + 1);
  EXPECT_EQ(net_eff(work_at(k->obj_sub))->x, 152.0f);
  press_key(key_tsu);
  press_key(key_tsu);
  EXPECT_TRUE(text_is(inbuf, "\x82\xc1\x82\xc2"));
  EXPECT_EQ(k->komoji_on, 0);
  EXPECT_EQ(net_test::list3(), objects);
  // Pressed twice, the mode is off again.
  press_key(38);
  press_key(38);
  press_key(key_a);
  EXPECT_EQ(k->komoji_on, 0);
  EXPECT_EQ(net_test::list3(), objects);
  EXPECT_TRUE(text_is(inbuf, "\x82\xc1\x82\xc2\x82\xa0"));
}

TEST(Editor, conversion_with_the_service_absent) {
  fresh();
  KB_WORK* k = start("", 16, 0);
  press_key(key_ka);
  memcpy(&inbuf[2], "n\x01", 3);
  k->in_pos = 4;
  tap(pad_convert);
  EXPECT_TRUE(text_is(inbuf, "\x82\xa9\x82\xf1"));
  EXPECT_EQ(k->henkan_on, 1);
  EXPECT_EQ(hole_calls("apiask_19_Henkan"), 1u);
  EXPECT_EQ(hole_calls("apiask_37_FirstHenkanToKata"), 1u);
  EXPECT_EQ(kata_kouho_set(), 0);
  // Convert again asks for the next candidate; the commit inserts the reading.
  tap(pad_convert);
  EXPECT_EQ(hole_calls("apiask_21_NextKouho"), 3u);
  tap(pad_finish);
  EXPECT_EQ(hole_calls("apiask_24_AllKakutei"), 1u);
  EXPECT_EQ(k->henkan_on, 0);
  EXPECT_TRUE(text_is(basebuf, "\x82\xa9\x82\xf1"));

  // The n before a y, and an n whose page byte is no page, stay pending.
  struct n_case {
    const char* composition;
    const char* converted;
  };
  const n_case cases[] = {
      {"n\x01y\x01", "n\x01y\x01"},
      {"N\x02", "\x83\x93"},
      {"n\x03", "n\x03"},
      {"n\x01\x82\xa0", "\x82\xf1\x82\xa0"},
  };
  for (const n_case& c : cases) {
    CASE(c.composition, 0);
    fresh();
    k = start("", 16, 0);
    strcpy(reinterpret_cast<char*>(inbuf), c.composition);
    cmd_henkan();
    EXPECT_TRUE(text_is(inbuf, c.converted));
  }
  CASE(nullptr, 0);

  // Backspace while converting: the cancel button asks for the previous candidate, key 73 ends
  // the conversion; the segment moves need a text after or before the segment.
  fresh();
  k = start("", 16, 0);
  press_key(key_ka);
  tap(pad_convert);
  tap(pad_cancel);
  EXPECT_EQ(hole_calls("apiask_20_PrevKouho"), 1u);
  EXPECT_EQ(k->henkan_on, 1);
  press_key(8);
  press_key(7);
  EXPECT_EQ(hole_calls("apiask_25_FirstKakutei"), 0u);
  strcpy(reinterpret_cast<char*>(kouzoku), "\x82\xa0");
  strcpy(reinterpret_cast<char*>(conv_line), "\x82\xa2");
  press_key(8);
  EXPECT_EQ(hole_calls("apiask_25_FirstKakutei"), 1u);
  EXPECT_EQ(hole_calls("apiask_36_NextBunsetu"), 1u);
  EXPECT_TRUE(text_is(zenpo, "\x82\xa2"));
  press_key(7);
  EXPECT_EQ(hole_calls("apiask_35_PrevBunsetu"), 3u);
  press_key(73);
  EXPECT_EQ(k->henkan_on, 0);
  EXPECT_TRUE(text_is(inbuf, "\x82\xa9"));
  // Typing commits a running conversion first.
  tap(pad_convert);
  press_key(key_a);
  EXPECT_TRUE(text_is(basebuf, "\x82\xa9"));
  EXPECT_TRUE(text_is(inbuf, "\x82\xa0"));
}
