// The one-line banner's data: the buffer and its ten textures, the bank each load fills with its
// texture reloads and palettes, the line record's defaults and the palette copy's opaque rule.
#include "game/graphics/fl_texture_slots.h"
#include "port/hal/texture_records.h"
#include "tests/module/hal/texture_fixtures.h"
#include "tests/module/net/lobby_boards_fixture.h"

using namespace lobby_boards_test;

namespace {

uint8_t* banner() { return port_at<uint8_t>(NET_PUB_PTR); }

void banner_fresh() {
  lobby_boards_test::fresh();
  texture_test::reset_slots();
  memset(&port_tex_cache, 0, sizeof port_tex_cache);
  memset(TexCtrlWork, 0xFF, sizeof TexCtrlWork);
  memset(PalWork, 0xFF, sizeof PalWork);
  TexWorkPtr = PalWorkPtr = 0;
  memset(ColorRam, 0, sizeof ColorRam);
  NET_PUB_PTR = 0;
  PUB_CURRENT_NO = PUB_DATA_OK = FONT_MOVE_END = 0;
}

// The first 16-bit texel of a banner texture, read back through a lock.
uint16_t first_texel(int32_t number) {
  uint32_t handle = TexWork[TexCtrlWork[number]] & 0xFFFF;
  PL_CONTEXT ctx;
  flLockTexture(0, handle, &ctx, 0);
  uint8_t v = *port_at<uint8_t>(ctx.pixels);
  flUnlockTexture(handle);
  return v;
}

// The incoming pictures 0-3 and the strip each start with a byte of their own; palettes of
// colour value 0x8000 + 16 p + i; the line record given.
void incoming(uint8_t seed, uint8_t style, uint8_t value, uint8_t frames) {
  uint8_t* b = banner();
  for (int k = 0; k < 4; k++) b[128 + 512 * k] = static_cast<uint8_t>(seed + k);
  b[2336] = static_cast<uint8_t>(seed + 4);
  for (int p = 0; p < 4; p++) {
    for (int i = 0; i < 16; i++) {
      uint16_t c = static_cast<uint16_t>(0x8000 + 16 * p + i + seed);
      memcpy(b + 32 * p + 2 * i, &c, 2);
    }
  }
  for (int i = 0; i < 16; i++) {
    uint16_t c = static_cast<uint16_t>(0x8100 + i + seed);
    memcpy(b + 2304 + 2 * i, &c, 2);
  }
  memset(b + 3840, seed, 256);
  b[3841] = style;
  b[3842] = value;
  b[3843] = frames;
}

}  // namespace

TEST(net_banner_data, the_buffer_and_its_ten_textures_are_made_once) {
  banner_fresh();
  PUB_CURRENT_NO = PUB_DATA_OK = FONT_MOVE_END = 9;
  uint8_t* area = port_at<uint8_t>(RAM_FREE_WORK_START + 0x5F0000);
  memset(area, 0x5A, 6160);
  EXPECT_EQ(data_init_1line(), 0);
  EXPECT_EQ(NET_PUB_PTR, RAM_FREE_WORK_START + 0x5F0000);
  bool cleared = true;
  for (int i = 0; i < 6152; i++) cleared = cleared && area[i] == 0;
  EXPECT_TRUE(cleared);
  EXPECT_EQ(area[6152], 0x5A);
  EXPECT_EQ(PUB_CURRENT_NO, 0);
  EXPECT_EQ(PUB_DATA_OK, 0);
  EXPECT_EQ(FONT_MOVE_END, 0);
  EXPECT_EQ(TexWorkPtr, 10);
  EXPECT_EQ(PalWorkPtr, 10);
  for (int i = 0; i < 10; i++) {
    CASE("texture", 16 + i);
    EXPECT_NE(TexCtrlWork[16 + i], 0xFF);
    EXPECT_EQ(PalWork[2 * i + 1], i);  // palette i is the texture's
    EXPECT_EQ(ColorRam[i].changed, 1);
  }
  EXPECT_EQ(TexCtrlWork[15], 0xFF);
  EXPECT_EQ(TexCtrlWork[26], 0xFF);
  EXPECT_EQ(ColorRam[10].changed, 0);
  // A second set-up clears the buffer again but registers nothing twice.
  EXPECT_EQ(data_init_1line(), 0);
  EXPECT_EQ(TexWorkPtr, 10);
}

TEST(net_banner_data, loads_fill_bank_0_then_bank_1_and_keep_overwriting_the_waiting_bank) {
  banner_fresh();
  data_init_1line();
  const struct {
    uint8_t seed, ok;
    int32_t bank;
  } loads[] = {{0x10, 1, 0}, {0x20, 3, 1}, {0x30, 3, 1}};
  for (const auto& l : loads) {
    CASE("load", l.seed);
    incoming(l.seed, 0, 7, 9);
    EXPECT_EQ(data_set_1line(), 0);
    EXPECT_EQ(PUB_DATA_OK, l.ok);
    EXPECT_EQ(PUB_CURRENT_NO, 0);
    EXPECT_EQ(convert_bank, l.bank);
    for (int k = 0; k < 5; k++) EXPECT_EQ(first_texel(16 + 5 * l.bank + k), l.seed + k);
    for (int p = 0; p < 4; p++) EXPECT_EQ(ColorRam[5 * l.bank + p].colour[3], 0x8000 + 16 * p + 3 + l.seed);
    EXPECT_EQ(ColorRam[5 * l.bank + 4].colour[15], 0x8100 + 15 + l.seed);
    const uint8_t* record = banner() + 5632 + 256 * l.bank;
    EXPECT_EQ(record[0], l.seed);
    EXPECT_EQ(record[2], 7);
    EXPECT_EQ(record[3], 9);
    EXPECT_EQ(record[255], l.seed);
    const uint8_t* shows = banner() + 6144 + 4 * l.bank;
    EXPECT_TRUE(shows[0] == 1 && shows[1] == 1 && shows[2] == 1 && shows[3] == 0);
  }
  // Bank 0 kept its first load; bank 1 on show with bank 0 waiting loads bank 0.
  EXPECT_EQ(first_texel(16), 0x10);
  PUB_CURRENT_NO = 1;
  PUB_DATA_OK = 2;
  incoming(0x40, 0, 1, 1);
  data_set_1line();
  EXPECT_EQ(PUB_DATA_OK, 3);
  EXPECT_EQ(first_texel(16), 0x40);
  EXPECT_EQ(first_texel(21), 0x30);
  // Nothing loaded and bank 1 on show: bank 1.
  PUB_DATA_OK = 0;
  incoming(0x50, 0, 1, 1);
  data_set_1line();
  EXPECT_EQ(PUB_DATA_OK, 2);
  EXPECT_EQ(first_texel(21), 0x50);
}

TEST(net_banner_data, a_line_record_gets_its_defaults_by_style) {
  const struct {
    uint8_t style, value, frames;
    uint8_t want_value, want_frames;
  } cases[] = {{1, 0, 0, 180, 120}, {0, 0, 0, 180, 1}, {2, 0, 0, 180, 120}, {1, 5, 6, 5, 6}, {0, 0, 200, 180, 200}};
  int k = 0;
  for (const auto& c : cases) {
    CASE("record", k++);
    banner_fresh();
    data_init_1line();
    incoming(0, c.style, c.value, c.frames);
    data_set_1line();
    const uint8_t* record = banner() + 5632;
    EXPECT_EQ(record[1], c.style);
    EXPECT_EQ(record[2], c.want_value);
    EXPECT_EQ(record[3], c.want_frames);
  }
  // A banner pointer outside module memory loads nothing and names itself.
  banner_fresh();
  port_holes_reset();
  NET_PUB_PTR = 0xFFFFF000u;
  EXPECT_EQ(data_set_1line(), 0);
  EXPECT_EQ(PUB_DATA_OK, 0);
  EXPECT_EQ(flow_test::hole_calls("NET_PUB_PTR"), 1u);
}

TEST(net_banner_data, palettes_keep_only_opaque_colours_and_stay_within_the_sixteen) {
  banner_fresh();
  static uint16_t source[3][16];
  const uint16_t colours[] = {0x7FFF, 0x8000, 0xFFFF, 0x0001, 0x8001};
  for (int p = 0; p < 3; p++) {
    for (int i = 0; i < 16; i++) source[p][i] = colours[(p + i) % 5];
  }
  const struct {
    int32_t first, count;
    int32_t written_first, written_count;  // palettes written, from source palette first - written_first
  } cases[] = {{2, 3, 2, 3}, {14, 3, 14, 2}, {-1, 3, 0, 2}, {16, 2, 0, 0}, {5, 0, 0, 0}, {5, -4, 0, 0},
               {0x7FFFFFFE, 3, 0, 0}, {-0x7FFFFFFF, 0x7FFFFFFF, 0, 0}};
  for (const auto& c : cases) {
    CASE("first", c.first);
    memset(ColorRam, 0x11, sizeof ColorRam);
    netvorqsprpltset(port_addr(source), c.first, c.count);
    for (int p = 0; p < 16; p++) {
      bool written = p >= c.written_first && p < c.written_first + c.written_count;
      CASE("palette", p);
      EXPECT_EQ(ColorRam[p].changed, written ? 1 : 0x11);
      if (!written) {
        EXPECT_EQ(ColorRam[p].colour[0], 0x1111);
        continue;
      }
      int s = p - c.first;
      for (int i = 0; i < 16; i++) {
        uint16_t v = source[s][i];
        EXPECT_EQ(ColorRam[p].colour[i], (v & 0x8000) ? v : 0);
      }
    }
  }
  EXPECT_EQ(netvorqsprpltset__as_i32i32i32_i32(static_cast<int32_t>(port_addr(source)), 0, 1), 0);
}
