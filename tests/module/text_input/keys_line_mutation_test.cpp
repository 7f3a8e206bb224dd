// Random key codes and modifier bytes in kbd, random modes, composition and committed texts,
// scroll and cursors, banner texts with random control bytes and budgets, candidate window
// states, cursor points and queue indices, for 5,000 frames: no trap, no piece of the line
// longer than its window, no colour from past the banner's table, no id from past the cell
// maps, nothing written after meanbuf and no draw stack past its count.
#include "tests/module/text_input/keys_fixture.h"

using namespace keys_test;

namespace {

uint32_t seed = 0x2330u;
uint32_t next_random() {
  seed = seed * 1664525u + 1013904223u;
  return seed >> 8;
}
uint8_t random_byte() { return static_cast<uint8_t>(next_random()); }
uint32_t below(uint32_t n) { return next_random() % n; }

// Up to the whole buffer but its last byte, which stays 0; now and then the old text's end is
// left where it was, past the new bytes.
void random_text(uint8_t* buffer, uint32_t size, bool lead_bytes) {
  uint32_t n = below(size);
  for (uint32_t i = 0; i < n; i++) {
    buffer[i] = lead_bytes && below(3) == 0 ? static_cast<uint8_t>(0x80 | random_byte()) : static_cast<uint8_t>('a' + below(26));
  }
  if (below(4) != 0) buffer[n] = 0;
  buffer[size - 1] = 0;
}

uint8_t chain[40][24];
uint32_t fake_take(uint32_t c, int32_t n) {
  uint32_t i = (c - port_addr(chain[0])) / 24 + static_cast<uint32_t>(n);
  return i < 40 ? port_addr(chain[i]) : 0;
}
int32_t fake_sstrtom(uint16_t* out, const uint8_t* text, int32_t type) {
  int32_t n = 0;
  for (; text[n] != 0; n++) out[n] = static_cast<uint16_t>(text[n] | type << 12);
  return n;
}
int32_t word_codes;
int32_t fake_word(uint32_t, uint16_t* out) {
  for (int32_t i = 0; i < word_codes; i++) out[i] = 0x6041;
  return word_codes;
}

WORK owner, heads[2], taker, banner;
uint8_t banner_text[48];

bool allowed_colour(int32_t c) { return c == 0 || c == 2 || c == 18 || c == 19 || c == 20 || (c >= 100 && c <= 107); }

}  // namespace

TEST(KeysAndLineMutation, random_bytes_texts_windows_points_and_queues) {
  fresh();
  port_test::bind(text_entry::take_kouho, &fake_take);
  port_test::bind(text_entry::sstrtom, &fake_sstrtom);
  port_test::bind(text_entry::jiritu_makedisp, &fake_word);
  for (uint32_t i = 0; i < 8; i++) cm_col_tbl[i] = static_cast<uint8_t>(100 + i);
  for (uint32_t i = 0; i < sizeof map_id; i++) map_id[i] = static_cast<uint8_t>(1 + i % 100);
  uint8_t after_meanbuf[32];
  memcpy(after_meanbuf, port_at<uint8_t>(port_data_addr_meanbuf + sizeof meanbuf), sizeof after_meanbuf);
  entry_test::start("", 127, 0);
  uint32_t broken = 0, pieces_seen = 0;
  for (int32_t f = 0; f < 5000; f++) {
    KB_WORK* k = &kb_work;
    kbd[0] = kbd[2] = below(3) == 0 ? 0 : random_byte();
    kbd[3] = random_byte();
    if (below(20) == 0) k->mode = random_byte();
    if (below(30) == 0) {
      // A composition of whole two-byte units within its 38 bytes, the cursor on a unit.
      uint32_t units = below(20);
      memset(inbuf, 0, sizeof inbuf);
      for (uint32_t i = 0; i < 2 * units; i++) inbuf[i] = below(3) == 0 ? 0x80 | random_byte() : 'a' + below(26);
      for (uint32_t i = 0; i < 2 * units; i++) inbuf[i] = inbuf[i] == 0 ? 'a' : inbuf[i];
      k->in_pos = static_cast<uint8_t>(2 * below(units + 1));
    }
    if (below(30) == 0) random_text(basebuf, sizeof basebuf, true);
    if (below(20) == 0) k->scroll = static_cast<int32_t>(next_random()) - (1 << 23);
    if (below(20) == 0) k->base_pos = random_byte();
    if (below(25) == 0) k->henkan_on = random_byte() & 1;
    if (below(25) == 0) random_text(zenpo, sizeof zenpo, true);
    if (below(25) == 0) random_text(kouho, sizeof kouho, true);
    if (below(25) == 0) random_text(kouzoku, sizeof kouzoku, true);
    if (below(40) == 0) k->kind = below(2) ? 2 : static_cast<int32_t>(random_byte());
    piece_count = 0;
    int32_t r = entry_test::frame(0);
    // The pad brings the software keyboard back now and then.
    if (below(15) == 0) entry_test::frame(0x20);

    // The banner.
    for (uint32_t i = 0; i < sizeof banner_text; i++) banner_text[i] = below(4) == 0 ? 0x80 | random_byte() : random_byte();
    banner_text[below(sizeof banner_text)] = 0;
    banner_text[sizeof banner_text - 1] = 0;
    memset(&banner, 0, sizeof banner);
    banner.timer0 = static_cast<int16_t>(random_byte()) - 16;
    disp_font_1line(port_addr(&banner), port_addr(banner_text), static_cast<int32_t>(below(3)));

    for (int32_t i = 0; i < piece_count && i < 64; i++) {
      pieces_seen++;
      if (pieces[i].length > 30 || !allowed_colour(pieces[i].colour)) broken++;
    }

    // The candidate window.
    memset(chain, 0, sizeof chain);
    chain[below(40)][0] = 0x80;
    top_kh = below(5) == 0 ? 0 : port_addr(chain[below(40)]);
    gun_num = static_cast<int32_t>(below(30)) - 5;
    gun_nkh = static_cast<int32_t>(below(30)) - 5;
    kwin_len = static_cast<int32_t>(below(700)) - 50;
    word_codes = static_cast<int32_t>(below(300));
    for (uint32_t i = 0; i < sizeof kouho_rest; i++) kouho_rest[i] = random_byte();
    disp_kouho();

    // A cursor point over random cells.
    for (uint32_t i = 0; i < 8; i++) cursor_map[below(sizeof cursor_map)] = static_cast<uint8_t>(below(16));
    cursor_point[2 * (f & 1)] = static_cast<int32_t>(next_random() % 1400) - 400;
    cursor_point[2 * (f & 1) + 1] = static_cast<int32_t>(next_random() % 1400) - 400;
    player_work[f & 1].side_no = static_cast<uint8_t>(f & 1);
    if (point2id(&player_work[f & 1]) > 100) broken++;

    // The queue and a draw stack.
    memset(&owner, 0, sizeof owner);
    uint32_t a0 = port_addr(&heads[0]), a1 = below(4) == 0 ? 0 : port_addr(&heads[1]);
    memcpy(reinterpret_cast<uint8_t*>(&owner) + 160, &a0, 4);
    memcpy(reinterpret_cast<uint8_t*>(&owner) + 164, &a1, 4);
    heads[0].live = random_byte() & 1;
    heads[0].stack = static_cast<int8_t>(below(24));
    reinterpret_cast<uint8_t*>(&owner)[252] = random_byte();
    reinterpret_cast<uint8_t*>(&owner)[253] = random_byte();
    push_q(&owner, static_cast<int32_t>(below(26)), static_cast<int32_t>(next_random()));
    pull_q(&owner, &taker);
    // A pull leaves the read index in the ring; a push leaves the write index there when it queued.
    if (reinterpret_cast<uint8_t*>(&owner)[252] >= 16) broken++;
    taker.stack = static_cast<int8_t>(random_byte());
    uint32_t s = static_cast<uint8_t>(taker.stack);
    if (s < 8) Trans_stk_ctr[s] = static_cast<int8_t>(below(2) ? 127 : below(128));
    push_stack(&taker);
    for (uint32_t t = 0; t < 8; t++) {
      if (Trans_stk_ctr[t] < 0) broken++;
    }
    WorkStackClear();

    if (r != 0) entry_test::start("", static_cast<int32_t>(below(140)), static_cast<int32_t>(below(8)));
    if (port_hole_count > 1500) port_holes_reset();
  }
  EXPECT_EQ(broken, 0u);
  EXPECT_TRUE(pieces_seen > 1000);
  EXPECT_EQ(memcmp(after_meanbuf, port_at<uint8_t>(port_data_addr_meanbuf + sizeof meanbuf), sizeof after_meanbuf), 0);
}
