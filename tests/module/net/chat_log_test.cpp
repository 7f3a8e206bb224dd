// The lobby chat's ring over 120 added lines, the splits at the line's limits with every part in
// its slot, the colours by attribute and sender, the window's rows in both sizes and the
// scrolling with its repeat.
#include "game/net/chat_log.h"
#include "game/net/network_mode.h"
#include "tests/module/net/net_fixture.h"

using namespace net_test;

namespace {

// The log between guard bytes that nothing may touch.
struct guarded_log {
  uint8_t before[64];
  CHAT_LOG log;
  uint8_t after[64];
};
// The log sits in static storage between its guards, so a write just past either end lands in a
// guard byte and shows in guards_intact.
guarded_log room;
CHAT_LOG& chat = room.log;
uint8_t wide[512];
constexpr uint16_t up = 0x1, down = 0x2;
int32_t window_inits;
// Type 3 counts as 1 and any other type as 1000, so one call with a wrong type spoils every
// expected count.
void rec_window_init(int32_t type) { window_inits += type == 3 ? 1 : 1000; }

bool guards_intact() {
  for (uint8_t b : room.before) {
    if (b != 0xA5) return false;
  }
  for (uint8_t b : room.after) {
    if (b != 0xA5) return false;
  }
  return true;
}
// Looks at the last byte of each slot, which must stay zero whatever was copied in. Reading the
// slot as a string could not prove this, since an earlier zero would end the read.
bool slots_ended() {
  for (int32_t k = 0; k < chat_lines; k++) {
    if (chat.id[k][chat_id_bytes - 1] != 0 || chat.name[k][chat_name_bytes - 1] != 0 ||
        chat.text[k][chat_text_bytes - 1] != 0) {
      return false;
    }
  }
  return true;
}

void fresh_chat() {
  fresh();
  port_test::bind(nm_call::mes_window_ini, &rec_window_init);
  window_inits = 0;
  // The guards are filled before the first call on the log, so a stray write by chat_msg_clean
  // would show as well.
  memset(room.before, 0xA5, sizeof room.before);
  memset(room.after, 0xA5, sizeof room.after);
  // The chat code takes no log argument and finds the log through cd, so cd must be set before
  // chat_msg_clean.
  cd = port_addr(&chat);
  chat_msg_clean();
  // Full width: a byte b becomes 0x82, b.
  for (uint32_t b = 0; b < 256; b++) wide[2 * b] = 0x82, wide[2 * b + 1] = static_cast<uint8_t>(b);
  zen_tbl = port_addr(wide);
  CHAT_LOG_VIEW = 0;
  Play_Junle = 0;
  TASK_ACT_FLAG = 0;
  wait__78 = wait__99 = 0;
  memset(kbd, 0, sizeof kbd);
  // The literal's explicit zero and its implied one bring it to exactly 8 bytes, so the copy reads
  // nothing past it.
  memcpy(orvane_id_tbl, "MAKER1\0", 8);
  memcpy(USER_ID, "OWN123\0", 8);
  // Entry i holds 40 + i, so a colour in the results names the entry it came from: 43 is entry 3.
  for (int32_t i = 0; i < 8; i++) color_tbl[i] = 40 + i;
  memcpy(chat_separator, ":\0\0", 4);
}

// One buffer for each of the three texts of a call, as all three must be alive at once.
char texts_buffer[3][200];
uint32_t text_of(int32_t which, const char* t) {
  // At most 199 bytes are copied, so the last byte of the static buffer stays zero. strncpy also
  // fills the rest with zeros, so nothing of a longer earlier text is left behind.
  strncpy(texts_buffer[which], t, sizeof texts_buffer[0] - 1);
  return port_addr(texts_buffer[which]);
}
// The last two attributes are read back as attribute[2] and attribute[3] of each line. A letter
// leaves the colour to the sender and a digit picks it from the table.
void add(const char* id, const char* name, const char* text, int32_t a1 = 'A', int32_t a2 = 'A', int32_t a3 = 'A') {
  chat_msg_add(text_of(0, id), text_of(1, name), text_of(2, text), 'z', a1, a2, a3);
}
// A bounded strlen: it stops at the slot's size, so a slot with no zero in it gives its full size
// instead of running into the next one.
uint32_t slot_length(const char* s, uint32_t room_bytes) {
  uint32_t n = 0;
  while (n < room_bytes && s[n] != 0) n++;
  return n;
}
// The result lives in one static buffer that the next call overwrites, so a caller that needs two
// repeats must copy the first. n may be 199 at most, to leave room for the zero.
const char* repeat(char c, uint32_t n) {
  static char t[200];
  memset(t, c, n);
  t[n] = 0;
  return t;
}
// The pad word is stored low byte first.
void hold_pad(uint16_t bits) {
  tk_dc_sw[0] = static_cast<uint8_t>(bits);
  tk_dc_sw[1] = static_cast<uint8_t>(bits >> 8);
}

}  // namespace

TEST(chat_log, the_ring_keeps_49_lines_and_renews_the_font_tables_every_eight) {
  fresh_chat();
  add("ABC123", "ONE", "first");
  EXPECT_EQ(chat.write_line, 1);
  EXPECT_EQ(chat.oldest_line, 0);
  EXPECT_STREQ(chat.text[0], "first");
  struct mark {
    int32_t added, write_line, oldest_line, inits;
  };
  static const mark marks[] = {{49, 49, 0, 6}, {50, 0, 1, 6}, {51, 1, 2, 6}, {100, 0, 1, 12}, {120, 20, 21, 14}};
  int32_t added = 1, i = 0;
  for (const mark& m : marks) {
    CASE("lines added", i++);
    // added carries over from mark to mark, so the log is never restarted and each mark builds on
    // the one before.
    for (; added < m.added; added++) add("ABC123", "ONE", "line");
    EXPECT_EQ(chat.write_line, m.write_line);
    EXPECT_EQ(chat.oldest_line, m.oldest_line);
    EXPECT_EQ(window_inits, m.inits);
  }
  // line_up alone moves the ring on by one line: 20 and 21 become 21 and 22.
  line_up();
  EXPECT_EQ(chat.write_line, 21);
  EXPECT_EQ(chat.oldest_line, 22);
  EXPECT_TRUE(guards_intact());
  chat_msg_clean();
  EXPECT_EQ(chat.write_line + chat.view_line + chat.oldest_line, 0);
  EXPECT_STREQ(chat.text[3], "");
}

TEST(chat_log, long_messages_split_at_the_line_s_width_and_every_part_fits_its_slot) {
  // Text a: 34 letters, a two-byte character and a letter: the character would end at byte 36.
  static char two_byte[40];
  memset(two_byte, 'a', 34);
  two_byte[34] = static_cast<char>(0x82);
  two_byte[35] = static_cast<char>(0xA0);
  two_byte[36] = 'b';
  two_byte[37] = 0;
  struct row {
    const char* name;
    const char* id;
    uint32_t name_bytes;
    const char* text;
    // The byte length of each line the message becomes; a zero ends the list.
    uint32_t parts[5];
  };
  // With an id, the first width is 51 bytes less the name: 51 - 16 = 35. Without an id it is 47,
  // whatever the name. A slot shows 40 bytes, so wider pieces are cut again: 100 bytes split into
  // 51 and 49, stored as 40 + 11 and 40 + 9. In the last row the character would end at byte 36 of
  // 35, so the cut falls at 34.
  static const row rows[] = {
      {"id, 16-byte name, 36 bytes", "ABC123", 16, nullptr, {35, 1}},
      {"id, 16-byte name, 35 bytes", "ABC123", 16, nullptr, {35}},
      {"no id, 47 bytes: one line is 40 at most", "", 16, nullptr, {40, 7}},
      {"no id, 48 bytes", "", 16, nullptr, {40, 7, 1}},
      {"id, no name, 100 bytes", "ABC123", 0, nullptr, {40, 11, 40, 9}},
      {"a two-byte character moves whole", "ABC123", 16, two_byte, {34, 3}},
  };
  // Runs parallel to rows by index. The last entry is not used to build a text, since that row
  // brings its own.
  static const uint32_t lengths[] = {36, 35, 47, 48, 100, 37};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.name, i);
    fresh_chat();
    chat.write_line = 45;
    chat.oldest_line = 40;
    const char* text = r.text != nullptr ? r.text : repeat('x', lengths[i]);
    static char text_copy[200];
    // The copy is needed because the repeat call for the name below reuses the same static buffer
    // and would overwrite the text.
    strcpy(text_copy, text);
    add(r.id, repeat('N', r.name_bytes), text_copy, 'A', '5', 'C');
    uint32_t lines = 0;
    while (lines < 5 && r.parts[lines] != 0) lines++;
    EXPECT_EQ(chat.write_line, (45 + static_cast<int32_t>(lines)) % 50);
    uint32_t offset = 0;
    for (uint32_t k = 0; k < lines; k++) {
      int32_t line = (45 + static_cast<int32_t>(k)) % 50;
      EXPECT_EQ(slot_length(chat.text[line], chat_text_bytes), r.parts[k]);
      // Comparing at the running offset proves that the parts follow on from each other with no
      // byte lost or sent twice.
      EXPECT_EQ(memcmp(chat.text[line], text_copy + offset, r.parts[k]), 0);
      offset += r.parts[k];
      // Only the first line of a message carries the id and name, while the attributes are stored
      // on every line so that each part keeps its colour.
      if (k > 0) {
        EXPECT_STREQ(chat.id[line], "");
        EXPECT_STREQ(chat.name[line], "");
      }
      EXPECT_EQ(chat.attribute[2][line], '5');
      EXPECT_EQ(chat.attribute[3][line], 'C');
    }
    EXPECT_STREQ(chat.id[45], r.id);
    EXPECT_EQ(slot_length(chat.name[45], chat_name_bytes), r.name_bytes);
    EXPECT_TRUE(slots_ended());
    EXPECT_TRUE(guards_intact());
    i++;
  }
}

TEST(chat_log, ids_and_names_are_cut_to_their_slots_by_whole_characters) {
  fresh_chat();
  // A name whose two-byte character would end at byte 17.
  static char name[24];
  memset(name, 'n', 15);
  name[15] = static_cast<char>(0x88);
  name[16] = static_cast<char>(0x9F);
  name[17] = 0;
  // The ten-letter id is cut to 7 characters and a zero. The name's last character would need
  // bytes 16 and 17 of a 16-byte limit, so both its bytes are dropped and 15 remain.
  add("ABCDEFGHIJ", name, "hello");
  EXPECT_STREQ(chat.id[0], "ABCDEFG");
  EXPECT_EQ(slot_length(chat.name[0], chat_name_bytes), 15u);
  // Single-byte characters can use the whole limit, so 30 letters become 16.
  add("ABC", repeat('m', 30), "again");
  EXPECT_EQ(slot_length(chat.name[1], chat_name_bytes), 16u);
  EXPECT_TRUE(slots_ended());
  EXPECT_TRUE(guards_intact());
}

TEST(chat_log, colours_follow_the_attribute_digit_or_the_sender) {
  struct row {
    const char* name;
    const char* id;
    int32_t attribute;
    int32_t part;
    int16_t view;
    int32_t colour;
  };
  // A digit wins over the sender, even for the maker's id. The expected colours wrap the digit
  // within the eight table entries: 9 gives entry 1, colour 41.
  static const row rows[] = {
      {"maker's id", "MAKER1", 'A', 0, 0, 28},    {"maker's name", "MAKER1", 'A', 1, 0, 28},
      {"maker's text", "MAKER1", 'A', 2, 1, 28},  {"own id", "OWN123", 'A', 0, 0, 4},
      {"own name", "OWN123", 'A', 1, 0, 30},      {"own text", "OWN123", 'A', 2, 0, 0},
      {"other id", "XYZ789", 'A', 0, 0, 4},       {"other name", "XYZ789", 'A', 1, 0, 24},
      {"other text, log view", "XYZ789", 'A', 2, 1, 3},
      {"digit 3", "MAKER1", '3', 1, 0, 43},       {"digit 9", "XYZ789", '9', 2, 0, 41},
      {"digit 0 on the id", "OWN123", '0', 0, 0, 40},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    fresh_chat();
    CHAT_LOG_VIEW = r.view;
    add(r.id, "NAME", "text", r.attribute, r.attribute, r.attribute);
    // No expected colour is -1, so a call that sets nothing cannot pass on the colour left by the
    // row before.
    colour_now = -1;
    Set_ChatMessageColor(0, r.part);
    EXPECT_EQ(colour_now, r.colour);
  }
  // Any other part sets no colour.
  fresh_chat();
  add("XYZ789", "NAME", "text");
  colour_now = -1;
  Set_ChatMessageColor(0, 3);
  Set_ChatMessageColor(0, -1);
  EXPECT_EQ(colour_now, -1);
}

TEST(chat_log, the_window_draws_10_or_13_rows_with_the_separator_on_every_row) {
  for (int32_t junle = 0; junle < 2; junle++) {
    CASE(junle ? "13 rows" : "10 rows", junle);
    fresh_chat();
    Play_Junle = static_cast<uint8_t>(junle);
    add("ABC123", "NAMED", "hello", 'A', 'A', 'A');
    add("", "NONAME", "no id");
    // A text slot filled to its end is shown cut at 40 bytes.
    memset(chat.text[2], 't', chat_text_bytes);
    chat.write_line = 3;
    text_count = 0;
    chat_msg_disp();
    int32_t rows = junle ? 13 : 10;
    float top = junle ? 91.0f : 103.0f;
    // Row 0: id, name, separator, text; every other row: separator and text.
    ASSERT_EQ(text_count, 4 + 2 * (rows - 1));
    // The id is drawn in full width, which is why its first byte is 0x82. The name starts at
    // 146.8, which is 40 plus 12 columns of 8.9, and the separator follows the name's own length.
    EXPECT_EQ(texts[0].x, 40.0f);
    EXPECT_EQ(static_cast<uint8_t>(texts[0].text[0]), 0x82);
    EXPECT_EQ(texts[0].colour, 4);
    EXPECT_STREQ(texts[1].text, "NAMED");
    EXPECT_TRUE(near(texts[1].x, 146.8f));
    EXPECT_EQ(texts[1].colour, 24);
    EXPECT_STREQ(texts[2].text, ":");
    EXPECT_TRUE(near(texts[2].x, 146.8f + 5 * 8.9f));
    EXPECT_EQ(texts[2].colour, 0);
    EXPECT_STREQ(texts[3].text, "hello");
    EXPECT_TRUE(near(texts[3].x, 146.8f + 6 * 8.9f));
    EXPECT_EQ(texts[3].depth, 1243.0f);
    // Row 1 has a name but no id: nothing for them, the separator at 40.
    EXPECT_EQ(texts[4].x, 40.0f);
    EXPECT_STREQ(texts[5].text, "no id");
    EXPECT_EQ(strlen(texts[7].text), 39u);  // the recorder keeps 39 bytes; the slot's byte 40 is cleared
    EXPECT_EQ(chat.text[2][40], 0);
    for (int32_t r = 0; r < rows; r++) {
      CASE(junle ? "13 rows, row" : "10 rows, row", r);
      // Row 0 draws four texts and its separator is the third. Later rows draw two, separator
      // first, so row 1 has index 4 and row 9 has index 20.
      const drawn& separator = texts[r == 0 ? 2 : 2 + 2 * r];
      EXPECT_STREQ(separator.text, ":");
      EXPECT_TRUE(near(separator.y, top + 18.2f * r));
      // Rows 3 and up have no message, yet they still draw a separator at the left edge.
      if (r >= 3) EXPECT_EQ(separator.x, 40.0f);
    }
  }
}

TEST(chat_log, follow_mode_shows_the_newest_lines_and_log_view_scrolls_within_the_log) {
  struct row {
    const char* name;
    uint8_t junle;
    int32_t lines;
    int32_t start;
    uint16_t bits;
    uint8_t key;
    // The window's last start is the line count less the rows: 12 - 10 = 2 or 30 - 13 = 17. A page
    // is 5 lines and is cut at either end, so paging down from 0 in 12 lines stops at 2 and paging
    // up from 3 stops at 0.
    int32_t view_after;
  };
  // The log holds `lines` lines from line 0; the window starts at `start`.
  static const row rows[] = {
      {"page down in I + 2 lines, 10 rows", 0, 12, 0, 0, 0x4E, 2},
      {"page down in I + 2 lines, 13 rows", 1, 15, 0, 0, 0x4E, 2},
      {"down at the newest page", 0, 12, 2, down, 0, 2},
      {"line down", 0, 30, 4, down, 0, 5},
      {"line up", 0, 30, 4, up, 0, 3},
      {"up at the oldest line", 1, 30, 0, 0, 0x52, 0},
      {"page up", 0, 30, 17, 0, 0x4B, 12},
      {"page up stops at the oldest", 0, 30, 3, 0, 0x4B, 0},
      {"down arrow", 1, 30, 16, 0, 0x51, 17},
      {"down within 13 rows", 1, 30, 17, down, 0, 17},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    fresh_chat();
    Play_Junle = r.junle;
    for (int32_t k = 0; k < r.lines; k++) add("ABC123", "NAME", "line");
    CHAT_LOG_VIEW = 1;
    chat.view_line = r.start;
    press(r.bits);
    kbd[2] = r.key;
    chat_msg_disp();
    EXPECT_EQ(chat.view_line, r.view_after);
    // A busy task bar takes no scroll input.
    TASK_ACT_FLAG = 1;
    // The repeat counters are cleared while the input stays set, so only the busy flag can be what
    // holds the window still.
    wait__78 = wait__99 = 0;
    chat_msg_disp();
    EXPECT_EQ(chat.view_line, r.view_after);
  }
  // Follow mode: the oldest line while the log is short, then the last rows.
  fresh_chat();
  for (int32_t k = 0; k < 7; k++) add("ABC123", "NAME", "line");
  chat.view_line = 30;
  chat_msg_disp();
  EXPECT_EQ(chat.view_line, 0);
  for (int32_t k = 0; k < 50; k++) add("ABC123", "NAME", "line");
  chat_msg_disp();
  EXPECT_EQ(chat.view_line, (chat.write_line + 40) % 50);
  // In log view the dropped oldest line takes the window with it.
  CHAT_LOG_VIEW = 1;
  // The window stands on the very line that the next message drops, so it has to move on with
  // oldest_line.
  chat.view_line = chat.oldest_line;
  add("ABC123", "NAME", "line");
  EXPECT_EQ(chat.view_line, chat.oldest_line);
}

TEST(chat_log, a_held_key_repeats_21_frames_after_its_press_then_every_5) {
  struct row {
    const char* name;
    int32_t (*test)();
    uint16_t bit;
    uint8_t key;
    // Steps are positive both ways; the direction lies in which function returned them.
    int32_t step;
  };
  static const row rows[] = {
      {"up bit", chat_lever_up_ck, 0x1, 0, 1},     {"up arrow", chat_lever_up_ck, 0, 0x52, 1},
      {"page up", chat_lever_up_ck, 0, 0x4B, 5},   {"down bit", chat_lever_down_ck, 0x2, 0, 1},
      {"down arrow", chat_lever_down_ck, 0, 0x51, 1}, {"page down", chat_lever_down_ck, 0, 0x4E, 5},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.name, i++);
    fresh_chat();
    int32_t moves[40];
    for (int32_t f = 0; f < 40; f++) {
      // Pressed on frame 0, held to frame 34, then let go.
      bool held = f < 35;
      // press and kbd[2] carry the new press and are set on frame 0 only. hold_pad and kbd[0]
      // carry the held state, which alone drives the repeats.
      press(f == 0 ? r.bit : 0);
      hold_pad(held ? r.bit : 0);
      kbd[2] = f == 0 ? r.key : 0;
      kbd[0] = held ? r.key : 0;
      moves[f] = r.test();
    }
    for (int32_t f = 0; f < 40; f++) {
      CASE(r.name, f);
      // Moves are due on frames 0, 21, 26 and 31. Frame 36 would be next, but the key is let go at
      // 35.
      bool due = f == 0 || (f >= 21 && f < 35 && (f - 21) % 5 == 0);
      EXPECT_EQ(moves[f], due ? r.step : 0);
    }
    // Letting go must leave both counters at zero, or the next press would start partway through a
    // repeat.
    EXPECT_EQ(wait__78 + wait__99, 0);
  }
}
