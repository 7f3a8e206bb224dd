// The input line through a recording of its text calls: the pieces drawn (text, column, colour,
// depth), the scroll kept in the record, the cursor's blink; the field copy; the candidate
// window's line over a hand-made chain.
#include "tests/module/text_input/keys_fixture.h"

using namespace keys_test;
using entry_test::start;

namespace {

constexpr float line_x = 140.0f, line_y = 228.0f;

int32_t column_of(const piece& p) { return static_cast<int32_t>((p.x - static_cast<float>(kb_work.line_x)) / 12.0f); }

// The piece drawn at a depth, or nullptr.
const piece* at_depth(float z) {
  for (int32_t i = 0; i < piece_count && i < 64; i++) {
    if (pieces[i].z == z) return &pieces[i];
  }
  return nullptr;
}

KB_WORK* line(const char* base, uint8_t base_pos, const char* comp, uint8_t in_pos, int32_t kind = 0) {
  fresh();
  KB_WORK* k = start(base, 127, kind);
  k->base_pos = base_pos;
  strcpy(reinterpret_cast<char*>(inbuf), comp);
  k->in_pos = in_pos;
  k->blink = 0;
  piece_count = 0;
  return k;
}

}  // namespace

TEST(InputLine, empty_line_draws_only_the_blinking_cursor) {
  KB_WORK* k = line("", 0, "", 0);
  int32_t shown[128] = {};
  for (int32_t call = 0; call < 128; call++) {
    piece_count = 0;
    disp_input();
    shown[call] = piece_count;
    if (call == 0) {
      EXPECT_EQ(piece_count, 1);
      EXPECT_STREQ(pieces[0].text, "|");
      EXPECT_EQ(pieces[0].z, 1235.0f);
      EXPECT_EQ(pieces[0].colour, 2);
      EXPECT_EQ(pieces[0].scale_x, 0.2f);
      EXPECT_EQ(pieces[0].x, line_x);
      EXPECT_EQ(pieces[0].y, line_y);
      EXPECT_EQ(scale_now, 1.0f);
    }
  }
  for (int32_t call = 0; call < 128; call++) {
    CASE("call", call);
    EXPECT_EQ(shown[call], call % 64 < 32 ? 1 : 0);
  }
  CASE(nullptr, 0);
  EXPECT_EQ(k->blink, 128);
}

TEST(InputLine, scrolls_with_the_cursor) {
  struct scroll_case {
    const char* label;
    uint8_t base_pos;
    int32_t scroll_before, scroll, text_from, cursor_column;
  };
  const scroll_case cases[] = {
      {"cursor past column 28 stands at 24", 40, 0, 16, 16, 24},
      {"cursor inside the window keeps the scroll", 30, 16, 16, 16, 14},
      {"one byte from the left edge shows six left of it", 17, 16, 11, 11, 6},
      {"at the left edge", 16, 16, 10, 10, 6},
      {"near the start scrolls to 0", 3, 16, 0, 0, 3},
      {"a scroll before the text's start shows it from its start", 3, -50, 0, 0, 3},
  };
  char forty[41];
  for (int32_t i = 0; i < 40; i++) forty[i] = static_cast<char>('A' + i % 26);
  forty[40] = 0;
  for (const scroll_case& c : cases) {
    CASE(c.label, c.base_pos);
    KB_WORK* k = line(forty, c.base_pos, "", 0);
    k->scroll = c.scroll_before;
    disp_input();
    EXPECT_EQ(k->scroll, c.scroll);
    const piece* text = at_depth(1235.2f);
    const piece* cursor = at_depth(1235.0f);
    EXPECT_TRUE(text != nullptr && cursor != nullptr);
    if (text == nullptr || cursor == nullptr) continue;
    EXPECT_EQ(text->x, line_x);
    EXPECT_EQ(text->colour, 18);
    int32_t shown = 40 - c.text_from < 30 ? 40 - c.text_from : 30;
    EXPECT_EQ(static_cast<int32_t>(strlen(text->text)), shown);
    EXPECT_EQ(text->text[0], forty[c.text_from]);
    EXPECT_EQ(column_of(*cursor), c.cursor_column);
  }
}

TEST(InputLine, double_byte_characters_stay_whole) {
  // 29 one-byte characters and a double-byte one: the window's 30th byte would be half of it.
  char text[40];
  memset(text, 'A', 29);
  memcpy(text + 29, "\x82\xa0", 3);
  KB_WORK* k = line(text, 2, "", 0);
  disp_input();
  EXPECT_EQ(strlen(at_depth(1235.2f)->text), 29u);

  // A scroll on the second byte of a double-byte character moves back onto its first.
  char wide[41] = {};
  for (int32_t i = 0; i < 20; i++) memcpy(wide + 2 * i, "\x82\xa0", 2);
  k = line(wide, 20, "", 0);
  k->scroll = 5;
  disp_input();
  EXPECT_EQ(k->scroll, 4);
  EXPECT_EQ(static_cast<uint8_t>(at_depth(1235.2f)->text[0]), 0x82);
  EXPECT_EQ(strlen(at_depth(1235.2f)->text), 30u);
}

TEST(InputLine, composition_conversion_and_masking) {
  struct piece_case {
    const char* text;
    int32_t column, colour;
    float z;
  };
  struct line_case {
    const char* label;
    int32_t kind;
    const char* base;
    uint8_t base_pos;
    const char* comp;
    uint8_t in_pos, henkan;
    const char* before;
    const char* candidate;
    const char* after;
    piece_case expected[4];
    int32_t count;
  };
  const line_case cases[] = {
      {"composition after the committed text", 0, "AB", 2, "k\x01\x82\xa0", 4, 0, "", "", "",
       {{"AB", 0, 18, 1235.2f}, {"\x82\x8b\x82\xa0", 2, 19, 1235.1f}, {"|", 6, 2, 1235.0f}}, 3},
      {"masked committed text, composition as typed", 2, "ab", 2, "\x82\xa0", 2, 0, "", "", "",
       {{"**", 0, 18, 1235.2f}, {"\x82\xa0", 2, 19, 1235.1f}, {"|", 4, 2, 1235.0f}}, 3},
      {"windowless entry", 0x80, "A", 1, "", 0, 0, "", "", "", {{"A", 0, 0, 1235.2f}, {"|", 1, 0, 1235.0f}}, 2},
      {"conversion: before, candidate, after, no cursor", 0, "A", 1, "\x82\xa0\x82\xa2\x82\xa4", 0, 1, "\x82\xa0",
       "\x8a\xbf", "\x82\xa4",
       {{"A", 0, 18, 1235.2f}, {"\x82\xa0", 1, 19, 1235.1f}, {"\x8a\xbf", 3, 20, 1235.1f}, {"\x82\xa4", 5, 19, 1235.1f}},
       4},
  };
  for (const line_case& c : cases) {
    CASE(c.label, 0);
    KB_WORK* k = line(c.base, c.base_pos, c.comp, c.in_pos, c.kind);
    k->henkan_on = c.henkan;
    strcpy(reinterpret_cast<char*>(zenpo), c.before);
    strcpy(reinterpret_cast<char*>(kouho), c.candidate);
    strcpy(reinterpret_cast<char*>(kouzoku), c.after);
    disp_input();
    EXPECT_EQ(piece_count, c.count);
    for (int32_t i = 0; i < c.count && i < piece_count; i++) {
      EXPECT_STREQ(pieces[i].text, c.expected[i].text);
      EXPECT_EQ(column_of(pieces[i]), c.expected[i].column);
      EXPECT_EQ(pieces[i].colour, c.expected[i].colour);
      EXPECT_EQ(pieces[i].z, c.expected[i].z);
    }
  }
}

TEST(InputLine, long_candidate_scrolls_the_text_before_it_out) {
  // 26 bytes of candidate after 4 of text before it: the line ends at 30, so it scrolls to 6 and
  // the candidate shows from its own third byte, the text before it not at all.
  KB_WORK* k = line("", 0, "\x82\xa0\x82\xa0", 0);
  k->henkan_on = 1;
  strcpy(reinterpret_cast<char*>(zenpo), "\x82\xa0\x82\xa0");
  char candidate[27] = {};
  for (int32_t i = 0; i < 13; i++) memcpy(candidate + 2 * i, "\x8a\xbf", 2);
  strcpy(reinterpret_cast<char*>(kouho), candidate);
  kouzoku[0] = 0;
  disp_input();
  EXPECT_EQ(k->scroll, 6);
  EXPECT_EQ(piece_count, 1);
  EXPECT_EQ(pieces[0].colour, 20);
  EXPECT_EQ(column_of(pieces[0]), 0);
  EXPECT_EQ(strlen(pieces[0].text), 24u);
}

TEST(DispBuffCopy, keeps_double_byte_characters_whole) {
  struct copy_case {
    const char* src;
    int32_t n;
    const char* expected;
    uint32_t copied;
  };
  const copy_case cases[] = {
      {"\x82\xa0\x82\xa2", 3, "\x82\xa0", 2}, {"\x82\xa0\x82\xa2", 4, "\x82\xa0\x82\xa2", 4},
      {"AB\x82\xa0", 3, "AB", 2},             {"A\0B", 3, "A", 3},
      {"ABC", 0, "", 0},
  };
  for (const copy_case& c : cases) {
    CASE(c.src, c.n);
    uint8_t dst[8];
    memset(dst, 0x5A, sizeof dst);
    EXPECT_EQ(disp_buff_copy(dst, reinterpret_cast<const uint8_t*>(c.src), c.n), 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(dst), c.expected);
    // Past a zero byte of the source the copy goes on: its terminator follows the n bytes.
    EXPECT_EQ(dst[c.copied], 0);
    EXPECT_EQ(dst[c.copied + 1], 0x5A);
  }
}

namespace {

// A chain of candidates: blocks of 24 bytes whose first byte is the flags.
uint8_t chain[160][24];
int32_t chain_length, word_codes;

uint32_t node(int32_t i) { return port_addr(chain[i]); }
uint32_t fake_take(uint32_t c, int32_t n) {
  int32_t i = static_cast<int32_t>((c - node(0)) / 24) + n;
  return i < chain_length ? node(i) : 0;
}
// One code a byte, of the type asked.
int32_t fake_sstrtom(uint16_t* out, const uint8_t* text, int32_t type) {
  int32_t n = 0;
  for (; text[n] != 0; n++) out[n] = static_cast<uint16_t>(text[n] | type << 12);
  return n;
}
int32_t fake_word(uint32_t, uint16_t* out) {
  for (int32_t i = 0; i < word_codes; i++) out[i] = static_cast<uint16_t>(0x6000 | 'W');
  return word_codes;
}

void candidates(int32_t length, int32_t top, int32_t shown, int32_t selected, int32_t width) {
  using port_test::bind;
  bind(text_entry::take_kouho, &fake_take);
  bind(text_entry::sstrtom, &fake_sstrtom);
  bind(text_entry::jiritu_makedisp, &fake_word);
  memset(chain, 0, sizeof chain);
  chain_length = length;
  word_codes = 2;
  top_kh = node(top);
  gun_num = shown;
  gun_nkh = selected;
  kwin_len = width;
  memcpy(kouho_rest, "REST ###\0\0\0\0\0\0\0\0", 16);
  memcpy(kouho_head, " (1)\0\0\0\0", 8);
  memcpy(kouho_pad_str, ".\0\0\0", 4);
  memset(meanbuf, 0xEE, sizeof meanbuf);
}

}  // namespace

TEST(CandidateLine, rest_count_labels_words_and_padding) {
  struct rest_case {
    int32_t length, top, selected;
    const char* digits;
  };
  const rest_case cases[] = {
      {10, 7, 0, "  2"}, {10, 7, 2, "  0"}, {10, 7, 5, "  0"}, {130, 6, 0, "123"},
      {110, 4, 0, "105"}, {60, 14, 0, " 45"}, {7, 0, 1, "  5"},
  };
  for (const rest_case& c : cases) {
    CASE(c.digits, c.length);
    candidates(c.length, c.top, 3, c.selected, 40);
    EXPECT_EQ(disp_kouho(), 0);
    EXPECT_EQ(memcmp(kouho_rest + 5, c.digits, 3), 0);
    EXPECT_EQ(meanbuf[5], static_cast<uint16_t>(static_cast<uint8_t>(c.digits[0])));
  }

  // Three candidates shown, the second selected: head, two word codes typed 7 for it, 0 for
  // the others; the rest of the 40 codes is filler; the label leaves codes 8 and 9 as they were.
  CASE(nullptr, 0);
  candidates(10, 7, 3, 1, 40);
  disp_kouho();
  EXPECT_EQ(meanbuf[8], 0xEEEE);
  const uint16_t group[] = {' ', '(', '1', ')', 'W', 'W', ' ', '(', '2', ')', 0x7000 | 'W', 0x7000 | 'W',
                            ' ', '(', '3', ')', 'W', 'W'};
  for (uint32_t i = 0; i < sizeof group / sizeof group[0]; i++) {
    CASE("code", static_cast<int32_t>(10 + i));
    EXPECT_EQ(meanbuf[10 + i], group[i]);
  }
  CASE(nullptr, 0);
  EXPECT_EQ(meanbuf[28], static_cast<uint16_t>('.'));
  EXPECT_EQ(meanbuf[39], static_cast<uint16_t>('.'));
  EXPECT_EQ(meanbuf[40], 0xEEEE);

  // A raw candidate has no word part; the chain's end stops the group early.
  candidates(8, 6, 3, 0, 20);
  chain[6][0] = 0x80;
  disp_kouho();
  EXPECT_EQ(meanbuf[14], static_cast<uint16_t>(' '));
  EXPECT_EQ(meanbuf[15], static_cast<uint16_t>('('));
  EXPECT_EQ(meanbuf[16], static_cast<uint16_t>('2'));
  EXPECT_EQ(meanbuf[18], static_cast<uint16_t>('W'));
  EXPECT_EQ(meanbuf[20], 0xEEEE);
}

TEST(CandidateLine, stops_at_the_end_of_meanbuf) {
  // What lies after meanbuf stays as it was, however long the words and the window.
  uint8_t after[32];
  memcpy(after, port_at<uint8_t>(port_data_addr_meanbuf + sizeof meanbuf), sizeof after);
  candidates(20, 0, 9, 0, 5000);
  word_codes = 400;
  disp_kouho();
  EXPECT_EQ(memcmp(after, port_at<uint8_t>(port_data_addr_meanbuf + sizeof meanbuf), sizeof after), 0);
  EXPECT_EQ(meanbuf[151], static_cast<uint16_t>(0x7000 | 'W'));
  candidates(20, 0, 1, 0, 5000);
  disp_kouho();
  EXPECT_EQ(memcmp(after, port_at<uint8_t>(port_data_addr_meanbuf + sizeof meanbuf), sizeof after), 0);
  EXPECT_EQ(meanbuf[151], static_cast<uint16_t>('.'));
}
