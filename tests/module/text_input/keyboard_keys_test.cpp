// The keyboard of a text entry fed through its bytes in kbd: the server's byte moves, the
// dispatcher over modes, texts, conversion and modifiers, the indicators that replace the
// software keyboard, the mode keys and the reset combination.
#include "game/net/network_mode.h"
#include "port/records/sys.h"
#include "tests/module/text_input/keys_fixture.h"

using namespace keys_test;
using entry_test::start;
using flow_test::hole_calls;
using net_test::sound_count;
using net_test::sounds;

namespace {

// Shift-JIS: か, が and かき. Each kana takes two bytes, so a step over one moves a cursor by 2 and かき
// ends at 4.
constexpr const char* ka = "\x82\xa9";
constexpr const char* ga = "\x82\xaa";
constexpr const char* kaki = "\x82\xa9\x82\xab";

// One key press: the entry's state before it, the key, and the state expected after it. base and
// comp are the committed text (basebuf) and the composition (inbuf). Each has its own cursor,
// base_pos and in_pos, counted in bytes and not in characters, which is why a case can put a
// cursor inside a double-byte character. henkan is the flag that a conversion is running.
struct key_case {
  const char* label;
  int32_t kind;
  uint8_t mode;
  const char* base;
  uint8_t base_pos;
  const char* comp;
  uint8_t in_pos, henkan;
  uint8_t code, mods;
  const char* base_after;
  uint8_t base_pos_after;
  const char* comp_after;
  uint8_t in_pos_after, henkan_after;
  int32_t result, sound;  // the last sound requested; 0: none
};

// In mode the low two bits are the page, 0x04 is full width and 0x08 the kana layout: 0x0D = 8 + 4
// + 1 is the kana layout, full width, page 1. A romaji letter still waiting for its syllable is
// stored as a two-byte unit, the letter and \x01, so "k\x01" puts in_pos at 2. Literals such as
// "\x82\xa9" "a" are split because a or B right after a hex escape would be read as more of its
// digits.
const key_case key_cases[] = {
    // Typing: romaji, kana layout, the full- and half-width alphanumeric pages, Shift, filters.
    {"romaji k", 0, 0x04, "", 0, "", 0, 0, code_k, 0, "", 0, "k\x01", 2, 0, 0, 155},
    {"romaji a", 0, 0x04, "", 0, "", 0, 0, code_a, 0, "", 0, "\x82\xa0", 2, 0, 0, 155},
    {"romaji Shift a on katakana", 0, 0x05, "", 0, "", 0, 0, code_a, shift, "", 0, "\x83\x41", 2, 0, 0, 155},
    {"romaji digit", 0, 0x04, "", 0, "", 0, 0, code_1, 0, "", 0, "\x82\x50", 2, 0, 0, 155},
    {"kana layout page 0", 0, 0x0C, "", 0, "", 0, 0, code_a, 0, "", 0, "\x82\xbf", 2, 0, 0, 155},
    {"kana layout page 1", 0, 0x0D, "", 0, "", 0, 0, code_a, 0, "", 0, "\x83\x60", 2, 0, 0, 155},
    {"full width page 2", 0, 0x06, "", 0, "", 0, 0, code_a, 0, "", 0, "\x82\x81", 2, 0, 0, 155},
    {"marker types nothing", 0, 0x04, "", 0, "", 0, 0, code_b, 0, "", 0, "", 0, 0, 0, 155},
    {"half width page 2", 1, 0x02, "X", 1, "", 0, 0, code_a, 0, "Xa", 2, "", 0, 0, 0, 155},
    {"half width Shift", 1, 0x02, "", 0, "", 0, 0, code_a, shift, "A", 1, "", 0, 0, 0, 155},
    {"half width page 3", 1, 0x03, "", 0, "", 0, 0, code_a, 0, "b", 1, "", 0, 0, 0, 155},
    {"half width page 0 types nothing", 0, 0x00, "", 0, "", 0, 0, code_a, 0, "", 0, "", 0, 0, 0, 155},
    {"digits field refuses a letter", 4, 0x02, "", 0, "", 0, 0, code_a, 0, "", 0, "", 0, 0, 0, 155},
    {"digits field takes a digit", 4, 0x02, "", 0, "", 0, 0, code_1, 0, "1", 1, "", 0, 0, 0, 155},
    {"typing commits a conversion first", 0, 0x02, "", 0, ka, 2, 1, code_a, 0, "\x82\xa9" "a", 3, "", 0, 0, 0, 155},
    // Enter and Escape.
    {"Enter confirms", 0, 0x04, "AB", 2, "", 0, 0, code_enter, 0, "AB", 2, "", 0, 0, 1, 146},
    {"Enter commits", 0, 0x04, "A", 1, ka, 2, 0, code_enter, 0, "A\x82\xa9", 3, "", 0, 0, 0, 155},
    {"Escape ends a conversion", 0, 0x04, "", 0, ka, 2, 1, code_esc, 0, "", 0, ka, 2, 0, 0, 146},
    {"Escape cancels", 0, 0x04, "AB", 2, "", 0, 0, code_esc, 0, "AB", 2, "", 0, 0, -1, 146},
    {"Escape discards the composition", 0, 0x04, "AB", 2, kaki, 2, 0, code_esc, 0, "AB", 2, "", 0, 0, 0, 146},
    // Backspace and Delete, with and without Ctrl.
    {"Backspace", 0, 0x04, "AB", 2, "", 0, 0, code_bs, 0, "A", 1, "", 0, 0, 0, 155},
    {"Ctrl+Backspace in the composition", 0, 0x04, "AB", 1, kaki, 2, 0, code_bs, ctrl, "AB", 1, "\x82\xab", 0, 0, 0, 155},
    {"Ctrl+Backspace in the committed text", 0, 0x04, "ABC", 2, "", 0, 0, code_bs, ctrl, "C", 0, "", 0, 0, 0, 155},
    {"Ctrl+Delete in the composition", 0, 0x04, "AB", 1, kaki, 2, 0, 0x4C, ctrl, "AB", 1, ka, 2, 0, 0, 155},
    {"Ctrl+Delete in the committed text", 0, 0x04, "ABC", 1, "", 0, 0, 0x4C, ctrl, "A", 1, "", 0, 0, 0, 155},
    {"Delete", 0, 0x04, "ABC", 1, "", 0, 0, 0x4C, 0, "AC", 1, "", 0, 0, 0, 155},
    {"Delete in a conversion does nothing", 0, 0x04, "AB", 0, ka, 0, 1, 0x4C, ctrl, "AB", 0, ka, 0, 1, 0, 155},
    // The cursor keys, Home and End.
    {"right inside a double-byte character", 0, 0x04, "A\x82\xa0" "B", 2, "", 0, 0, 0x4F, 0, "A\x82\xa0" "B", 1, "", 0, 0, 0, 155},
    {"right over a double-byte character", 0, 0x04, "A\x82\xa0" "B", 1, "", 0, 0, 0x4F, 0, "A\x82\xa0" "B", 3, "", 0, 0, 0, 155},
    {"Ctrl+right to the end", 0, 0x04, "A\x82\xa0" "B", 0, "", 0, 0, 0x4F, ctrl, "A\x82\xa0" "B", 4, "", 0, 0, 0, 155},
    {"right in the composition", 0, 0x04, "", 0, kaki, 0, 0, 0x4F, 0, "", 0, kaki, 2, 0, 0, 155},
    {"left over a double-byte character", 0, 0x04, "A\x82\xa0" "B", 3, "", 0, 0, 0x50, 0, "A\x82\xa0" "B", 1, "", 0, 0, 0, 155},
    // From inside a double-byte character the cursor goes to that character's first byte: going back
    // by its width would land inside the character before it.
    {"left inside a double-byte character", 0, 0x04, "\x82\xa0\x82\xa2", 3, "", 0, 0, 0x50, 0, "\x82\xa0\x82\xa2", 2, "", 0, 0, 0, 155},
    {"Ctrl+left in the composition", 0, 0x04, "", 0, kaki, 4, 0, 0x50, ctrl, "", 0, kaki, 0, 0, 0, 155},
    {"Home", 0, 0x04, "ABC", 2, "", 0, 0, 0x4A, 0, "ABC", 0, "", 0, 0, 0, 155},
    {"End", 0, 0x04, "ABC", 1, "", 0, 0, 0x4D, 0, "ABC", 3, "", 0, 0, 0, 155},
    {"Home while composing stays", 0, 0x04, "ABC", 2, ka, 2, 0, 0x4A, 0, "ABC", 2, ka, 2, 0, 0, 155},
    // Space, the voicing keys and conversion keys.
    {"Space converts a composition", 0, 0x04, "", 0, ka, 2, 0, code_space, 0, "", 0, ka, 2, 1, 0, 155},
    {"Space types at half width", 1, 0x02, "A", 1, "", 0, 0, code_space, 0, "A ", 2, "", 0, 0, 0, 155},
    {"dakuten in kana layout", 0, 0x0C, "", 0, ka, 2, 0, code_at, 0, "", 0, ga, 2, 0, 0, 155},
    {"dakuten key types in romaji input", 0, 0x04, "", 0, ka, 2, 0, code_at, 0, "", 0, "\x82\xa9\x81\x97", 4, 0, 0, 155},
    {"muhenkan commits", 0, 0x04, "", 0, ka, 2, 0, 0x8B, 0, ka, 2, "", 0, 0, 0, 155},
    {"henkan converts", 0, 0x04, "", 0, ka, 2, 0, 0x8A, 0, "", 0, ka, 2, 1, 0, 155},
    // Keys that do nothing: the ignored ranges with no sound, the silent row.
    {"ignored F8", 0, 0x04, "A", 1, "", 0, 0, 0x41, 0, "A", 1, "", 0, 0, 0, 0},
    {"ignored 0x90", 0, 0x04, "A", 1, "", 0, 0, 0x90, 0, "A", 1, "", 0, 0, 0, 0},
    {"silent Insert", 0, 0x04, "A", 1, "", 0, 0, 0x49, 0, "A", 1, "", 0, 0, 0, 0},
};

}  // namespace

// Each case starts from fresh(), so no text, flag or sound count carries over and the rows can
// stand in any order.
TEST(KeyboardKeys, dispatcher_over_modes_texts_and_modifiers) {
  for (const key_case& c : key_cases) {
    CASE(c.label, c.code);
    fresh();
    KB_WORK* k = start(c.base, 32, c.kind);
    // The case's state is written over the entry that start() has just set up, so these
    // assignments must stay after it. The composition goes straight into inbuf without any typing,
    // and in_pos has to be set to match it.
    k->mode = c.mode;
    k->base_pos = c.base_pos;
    strcpy(reinterpret_cast<char*>(inbuf), c.comp);
    k->in_pos = c.in_pos;
    k->henkan_on = c.henkan;
    // Cleared as late as possible, so that only sounds requested by the key itself are counted.
    sound_count = 0;
    // key() runs a frame with the key down and, if that returns 0, a second one with it up. The
    // result is therefore the first frame's when it ends the entry (1 confirmed, -1 cancelled) and
    // otherwise the second's.
    int32_t r = key(c.code, c.mods);
    EXPECT_STREQ(text(basebuf), c.base_after);
    EXPECT_EQ(k->base_pos, c.base_pos_after);
    EXPECT_STREQ(text(inbuf), c.comp_after);
    EXPECT_EQ(k->in_pos, c.in_pos_after);
    EXPECT_EQ(k->henkan_on, c.henkan_after);
    EXPECT_EQ(r, c.result);
    // Compares the last sound, because a key can request several: plain Backspace asks for 156 and
    // then 155, and its row holds 155. The count is tested first because with no sound there is no
    // last element to read.
    EXPECT_EQ(sound_count == 0 ? 0 : sounds[sound_count - 1], c.sound);
    // Every key, the ignored ones too, hides the software keyboard.
    EXPECT_EQ(k->skb_on, 0);
  }
}

// Follows one text through its whole path: pending letter, syllable, committed text, and the
// caller's buffer.
TEST(KeyboardKeys, romaji_k_then_a_types_the_syllable) {
  fresh();
  KB_WORK* k = start("", 16, 0);
  key(code_k);
  EXPECT_STREQ(text(inbuf), "k\x01");
  // The a joins the pending k, and the two units become the single kana か.
  key(code_a);
  EXPECT_STREQ(text(inbuf), ka);
  // One unit again, so the cursor is back at 2 although two letters were typed.
  EXPECT_EQ(k->in_pos, 2);
  // Reset by the typing, then counted by the line on the key's two frames.
  EXPECT_EQ(k->blink, 2);
  // Committed by Enter, confirmed by the next one, copied back.
  key(code_enter);
  EXPECT_EQ(key(code_enter), 1);
  EXPECT_STREQ(reinterpret_cast<const char*>(entry_test::caller), ka);
}

// The key table compares only the last sound, so the order of the two is checked here.
TEST(KeyboardKeys, backspace_plays_its_own_sound_before_the_key_sound) {
  fresh();
  start("AB", 16, 0);
  sound_count = 0;
  key(code_bs);
  EXPECT_EQ(sound_count, 2);
  EXPECT_EQ(sounds[0], 156);
  EXPECT_EQ(sounds[1], 155);
  // Ctrl+Backspace requests only the key sound.
  sound_count = 0;
  // Works on the "A" that the first Backspace left. The empty text below shows that the character
  // really was deleted, so the single sound does not come from a key that did nothing.
  key(code_bs, ctrl);
  EXPECT_EQ(sound_count, 1);
  EXPECT_STREQ(text(basebuf), "");
}

// An ignored key is used on purpose: the switch to the indicators belongs to any key press and not
// to what the key does. The pad button then has to undo the switch completely.
TEST(KeyboardKeys, first_key_shows_the_indicators_and_a_pad_button_brings_the_keyboard_back) {
  struct indicator_case {
    uint8_t mode;
    int32_t width, page, layout;  // pictures; layout 0: no object
  };
  // The width picture is 45 with bit 0x04 set and 44 without it. The page picture is 46 + (mode &
  // 3), so 0x0D gives 47 and 0x03 gives 49. The layout picture is 50 for romaji and 51 with bit
  // 0x08; the two alphanumeric cases have none. That is why the object count below is 4 (window,
  // frame, width, page) or 5 with the layout.
  const indicator_case cases[] = {
      {0x04, 45, 46, 50}, {0x0C, 45, 46, 51}, {0x0D, 45, 47, 51}, {0x06, 45, 48, 0}, {0x03, 44, 49, 0},
  };
  for (const indicator_case& c : cases) {
    CASE("mode", c.mode);
    fresh();
    KB_WORK* k = start("", 16, 0);
    k->mode = c.mode;
    cmd_komoji();  // the small-kana highlight goes with the software keyboard
    sound_count = 0;
    key(0x44);  // F11: ignored, no sound
    EXPECT_EQ(sound_count, 0);
    EXPECT_EQ(k->skb_on, 0);
    EXPECT_EQ(k->komoji_on, 0);
    // A handle of 0 means that there is no object, so these two check that the software keyboard's
    // parts are gone and not merely hidden.
    EXPECT_EQ(k->obj_panel, 0u);
    EXPECT_EQ(k->obj_cursor, 0u);
    EXPECT_EQ(net_eff(work_at(k->obj_width))->part, c.width);
    EXPECT_EQ(net_eff(work_at(k->obj_page))->part, c.page);
    if (c.layout == 0) {
      EXPECT_EQ(k->obj_sub, 0u);
    } else {
      EXPECT_EQ(net_eff(work_at(k->obj_sub))->part, c.layout);
      EXPECT_EQ(net_eff(work_at(k->obj_sub))->z, 5.0f);
    }
    // The frame is the one indicator whose link is checked: it must point back to the entry, kb.
    const NET_EFF* frame = net_eff(work_at(k->obj_frame));
    EXPECT_EQ(frame->part, 52);
    EXPECT_EQ(frame->z, 4.8f);
    EXPECT_EQ(frame->link, kb);
    // The window and the indicators.
    EXPECT_EQ(net_test::list3(), c.layout == 0 ? 4 : 5);
    entry_test::tap(0x20);
    EXPECT_EQ(k->skb_on, 1);
    EXPECT_EQ(k->obj_frame, 0u);
    // The count is 5 in every mode here. With a layout indicator it was already 5 before the tap,
    // so the count alone would not show the swap; skb_on and obj_frame do.
    EXPECT_EQ(net_test::list3(), 5);
  }
}

// Covers both outcomes of a mode key: a change with new indicators, and a refusal that leaves the
// mode and the objects as they were.
TEST(KeyboardKeys, mode_keys_change_the_mode_and_rebuild_the_indicators) {
  struct mode_case {
    const char* label;
    int32_t kind;
    uint8_t mode, code, mods, mode_after;
    bool rebuilt;
  };
  // Bits that a key does not mean to change survive it: han/zen takes 0x0B (kana layout, half
  // width, page 3) to 0x0C, keeping 0x08, setting 0x04 and going to page 0. F1 and F2 may change
  // page and layout together: F1 takes 0x05, katakana by romaji, to 0x0C, hiragana by kana layout.
  // The unchanged kata/hira row still expects a rebuild, so rebuilt cannot be worked out from the
  // two modes.
  const mode_case cases[] = {
      {"han/zen to half width", 0, 0x04, 0x35, 0, 0x03, true},
      {"han/zen to full width", 0, 0x0B, 0x35, 0, 0x0C, true},
      {"han/zen refused by a half-width field", 1, 0x03, 0x35, 0, 0x03, false},
      {"eisuu at full width to page 3", 0, 0x04, 0x39, 0, 0x07, true},
      {"eisuu at full width on page 2 refused", 0, 0x06, 0x39, 0, 0x06, false},
      {"Shift+eisuu at half width", 0, 0x03, 0x39, shift, 0x02, true},
      {"eisuu at half width without Shift refused", 0, 0x03, 0x39, 0, 0x03, false},
      {"Shift+eisuu refused with tabs locked", 6, 0x02, 0x39, shift, 0x02, false},
      {"F1 from katakana by romaji", 0, 0x05, 0x3A, 0, 0x0C, true},
      {"F1 from katakana by kana layout", 0, 0x0D, 0x3A, 0, 0x0E, true},
      {"F1 from page 3 at full width", 0, 0x0F, 0x3A, 0, 0x04, true},
      {"F1 from page 2 refused by a filter", 4, 0x02, 0x3A, 0, 0x02, false},
      {"F2 from hiragana by kana layout", 0, 0x0C, 0x3B, 0, 0x05, true},
      {"F2 from hiragana by romaji", 0, 0x04, 0x3B, 0, 0x07, true},
      {"F2 from page 2 at full width", 0, 0x06, 0x3B, 0, 0x0D, true},
      {"kata/hira with Alt toggles the layout", 0, 0x04, 0x88, alt, 0x0C, true},
      {"kata/hira with Shift to katakana", 0, 0x04, 0x88, shift, 0x05, true},
      {"kata/hira rebuilds unchanged", 0, 0x04, 0x88, 0, 0x04, true},
      {"kata/hira at half width does nothing", 0, 0x03, 0x88, 0, 0x03, false},
  };
  for (const mode_case& c : cases) {
    CASE(c.label, c.code);
    fresh();
    KB_WORK* k = start("", 16, c.kind);
    k->mode = c.mode;
    // Puts the indicators up first; without this press there would be no frame to mark.
    key(0x44);
    // A rebuilt frame is a new object (or its record taken again, which clears it).
    net_eff(work_at(k->obj_frame))->timer2 = 77;
    key(c.code, c.mods);
    EXPECT_EQ(k->mode, c.mode_after);
    // The handle is read again after the key, since a rebuild may have changed it. A refused key
    // must leave 77 standing through both of the key's frames.
    EXPECT_EQ(net_eff(work_at(k->obj_frame))->timer2 != 77, c.rebuilt);
    // Holds for refused keys as well: the picture must agree with the mode whether or not it
    // changed.
    EXPECT_EQ(net_eff(work_at(k->obj_page))->part, 46 + (k->mode & 3));
  }
}

// The composition must be moved to the committed text before the width changes, otherwise the
// pending か would be left behind or lost.
TEST(KeyboardKeys, han_zen_commits_the_composition_first) {
  fresh();
  KB_WORK* k = start("A", 16, 0);
  strcpy(reinterpret_cast<char*>(inbuf), ka);
  k->in_pos = 2;
  key(0x35);
  EXPECT_STREQ(text(basebuf), "A\x82\xa9");
  EXPECT_EQ(k->mode, 0x03);
}

// The conversion calls are only counted here. The counts are running totals over the test, so the
// order of the keys matters and each expectation includes the earlier keys' calls.
TEST(KeyboardKeys, conversion_keys_reach_the_absent_service) {
  fresh();
  KB_WORK* k = start("", 16, 0);
  strcpy(reinterpret_cast<char*>(inbuf), ka);
  k->in_pos = 2;
  key(0x40);  // F7: converts, lengthens the segment, asks for katakana
  EXPECT_EQ(k->henkan_on, 1);
  EXPECT_EQ(hole_calls("apiask_19_Henkan"), 1u);
  EXPECT_EQ(hole_calls("apiask_33_LongerKouho"), 1u);
  // Right and left resize the segment only because the conversion is on; with henkan_on at 0 the
  // same keys move the cursor, as the key table shows.
  key(0x4F);  // right: lengthens again
  EXPECT_EQ(hole_calls("apiask_33_LongerKouho"), 2u);
  key(0x50);  // left: shortens
  EXPECT_EQ(hole_calls("apiask_34_ShorterKouho"), 1u);
  key(0x8A);  // henkan: the previous candidate
  EXPECT_EQ(hole_calls("apiask_20_PrevKouho"), 1u);
  key(code_space);  // the next candidate, after one in each candidate step of the conversion
  EXPECT_EQ(hole_calls("apiask_21_NextKouho"), 3u);
  key(0x3F);  // F6 in a conversion: no new conversion
  EXPECT_EQ(hole_calls("apiask_19_Henkan"), 1u);
  // No step has rewritten the composition: the reading survives all the candidate requests.
  EXPECT_STREQ(text(inbuf), ka);
}

TEST(KeyboardKeys, server_moves_and_clears_the_bytes) {
  fresh();
  // Five different values, so that each byte found afterwards shows where it came from.
  for (uint8_t i = 0; i < 5; i++) kbd[i] = static_cast<uint8_t>(i + 1);
  kbdExecServer();
  // Byte 0 has moved to byte 1 and byte 3 to byte 4, and bytes 0, 2 and 3 are cleared. The old
  // values of bytes 1 and 4 (2 and 5) are overwritten.
  const uint8_t expected[5] = {0, 1, 0, 0, 4};
  for (uint32_t i = 0; i < 5; i++) {
    CASE("byte", static_cast<int32_t>(i));
    EXPECT_EQ(kbd[i], expected[i]);
  }
  CASE(nullptr, 0);
  kbdExecServer();
  // One request for new data per call, two calls in all.
  EXPECT_EQ(hole_calls("getPS2KbData"), 2u);
}

// kbd_reset_ck() wants everything at once: game mode 5, task step 1, a Ctrl bit, an Alt bit and
// code 0x4C in kbd[2]. Each failing row spoils just one of these.
TEST(KeyboardKeys, modifier_checks_and_the_reset_combination) {
  fresh();
  struct reset_case {
    uint8_t game_mode, task_step, mods, raw;
    int32_t expected;
  };
  // In the modifier byte 0x01 and 0x10 are the left and right Ctrl, 0x04 and 0x40 the left and
  // right Alt. 0x11 | 0x44 is all four, 0x55. The second row holds left Ctrl and right Alt only,
  // so one key of each pair is enough, from either side.
  const reset_case cases[] = {
      {5, 1, 0x11 | 0x44, 0x4C, 1}, {5, 1, 0x01 | 0x40, 0x4C, 1}, {3, 1, 0x55, 0x4C, 0},
      {5, 2, 0x55, 0x4C, 0},        {5, 1, 0x11, 0x4C, 0},        {5, 1, 0x44, 0x4C, 0},
      {5, 1, 0x55, 0x4D, 0},
  };
  for (const reset_case& c : cases) {
    CASE("mods", c.mods);
    sys_work()->game_mode = c.game_mode;
    dcon_task_rec()->task_step = c.task_step;
    kbd[3] = c.mods;
    kbd[2] = c.raw;
    EXPECT_EQ(kbd_reset_ck(), c.expected);
  }
  CASE(nullptr, 0);
  // The checks return the masked bits and not 0 or 1: right Shift gives 0x20. Callers must test
  // for nonzero, not compare with 1.
  kbd[3] = 0x20;
  EXPECT_EQ(shift_key_ck(), 0x20);
  EXPECT_EQ(ctrl_key_ck(), 0);
  // 0x50 = 0x10 + 0x40, right Ctrl and right Alt together; each check picks out its own bit.
  kbd[3] = 0x50;
  EXPECT_EQ(ctrl_key_ck(), 0x10);
  EXPECT_EQ(alt_key_ck(), 0x40);
  // Both records are shared state, so they are put back to 0 for whatever test runs next.
  sys_work()->game_mode = 0;
  dcon_task_rec()->task_step = 0;
}
