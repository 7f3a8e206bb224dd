// The network data patch on patch areas built here: the memory changes taken over with the
// received version, the patch in effect for a plain game and for a replay, the fighter changes
// applied to a loaded fighter's data, the version line, records that reach outside what they may
// change, the default network rules, and a long run of random patch areas.
#include <string.h>

#include "data_symbols.h"
#include "port/records/sys.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/scene_loaders.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/framework/module_test.h"

namespace {

// A fighter's loaded data: small, since only the records' offsets reach into it.
alignas(16) uint8_t fighter[64];

// Bytes of the game data region the memory changes aim at: the back of the received area,
// which no block here reaches.
constexpr uint32_t target_at = 1900;
uint32_t target(uint32_t i) { return port_data_addr_PATCH_AREA + target_at + i; }

struct saved_state {
  uint8_t patch[sizeof PATCH_AREA], game[sizeof GAM_PATCH_AREA], replay[512], format[sizeof dm_patch_format];
  uint8_t ver[2], ver2[2], mode, scene;
  saved_state() {
    memcpy(patch, PATCH_AREA, sizeof patch);
    memcpy(game, GAM_PATCH_AREA, sizeof game);
    memcpy(replay, ReplayWork + 500, sizeof replay);
    memcpy(format, dm_patch_format, sizeof format);
    SYSTEM_WORK* s = sys_work();
    memcpy(ver, s->patch_ver, 2);
    memcpy(ver2, s->patch_ver2, 2);
    mode = s->game_mode;
    scene = s->entry_code;
    memset(PATCH_AREA, 0, sizeof PATCH_AREA);
    memset(GAM_PATCH_AREA, 0, sizeof GAM_PATCH_AREA);
    memcpy(dm_patch_format, "VER %d.%02d", 12);
  }
  ~saved_state() {
    memcpy(PATCH_AREA, patch, sizeof patch);
    memcpy(GAM_PATCH_AREA, game, sizeof game);
    memcpy(ReplayWork + 500, replay, sizeof replay);
    memcpy(dm_patch_format, format, sizeof format);
    SYSTEM_WORK* s = sys_work();
    memcpy(s->patch_ver, ver, 2);
    memcpy(s->patch_ver2, ver2, 2);
    s->game_mode = mode;
    s->entry_code = scene;
  }
};

void put16(uint8_t* at, uint32_t v) {
  at[0] = static_cast<uint8_t>(v >> 8);
  at[1] = static_cast<uint8_t>(v);
}
void put24(uint8_t* at, uint32_t v) {
  at[0] = static_cast<uint8_t>(v >> 16);
  put16(at + 1, v);
}

// Block 1 of `a`: version major.minor and the fighter records {kind, fighter, value, offset}.
struct fighter_change {
  uint8_t kind, number, value;
  uint32_t offset;
};
uint32_t put_block1(uint8_t* a, uint8_t major, uint8_t minor, const fighter_change* r, uint32_t n) {
  put16(a, 4 + 6 * n);
  a[2] = major;
  a[3] = minor;
  for (uint32_t i = 0; i < n; i++) {
    uint8_t* at = a + 4 + 6 * i;
    at[0] = r[i].kind;
    at[1] = r[i].number;
    at[2] = r[i].value;
    put24(at + 3, r[i].offset);
  }
  return 4 + 6 * n;
}

// Block 2 at `at`: memory records {kind, address, value}.
struct memory_change {
  uint8_t kind;
  uint32_t address;
  uint8_t value;
};
void put_block2(uint32_t at, uint32_t size, const memory_change* r, uint32_t n) {
  put16(PATCH_AREA + at, size);
  for (uint32_t i = 0; i < n; i++) {
    uint8_t* rec = PATCH_AREA + at + 2 + 8 * i;
    rec[0] = r[i].kind;
    put24(rec + 1, r[i].address);
    rec[4] = rec[5] = rec[6] = 0xEE;
    rec[7] = r[i].value;
  }
}

uint8_t at_address(uint32_t a) { return *port_at<uint8_t>(a); }

void clear_targets() { memset(PATCH_AREA + target_at, 0, 16); }

// The text of printed line n and its place.
struct printed {
  int16_t x, y;
  int32_t colour;
  const char* text;
};
printed line(uint32_t n) {
  const uint8_t* e = game_tr_print_buff + 64 * n;
  printed p;
  memcpy(&p.x, e, 2);
  memcpy(&p.y, e + 2, 2);
  memcpy(&p.colour, e + 4, 4);
  p.text = reinterpret_cast<const char*>(e + 8);
  return p;
}

}  // namespace

TEST(net_patch, memory_changes_apply_whole_kind_2_records_by_the_blocks_size) {
  saved_state keep;
  const memory_change records[4] = {
      {2, target(0), 0x11}, {3, target(1), 0x22}, {2, target(2), 0x33}, {2, target(3), 0x44}};
  struct size_case {
    uint32_t size;
    bool applied[4];
  };
  // 2 + 8n holds n records; a size between reads the record it cuts into; below 3 none.
  const size_case sizes[] = {{26, {true, false, true, false}}, {34, {true, false, true, true}},
                             {10, {true, false, false, false}}, {3, {true, false, false, false}},
                             {2, {false, false, false, false}}, {0, {false, false, false, false}}};
  for (const size_case& k : sizes) {
    CASE("block 2 size", k.size);
    memset(PATCH_AREA, 0, 1024);
    clear_targets();
    uint32_t block2 = put_block1(PATCH_AREA, 1, 5, nullptr, 0);
    put_block2(block2, k.size, records, 4);
    net_patch_start();
    EXPECT_EQ(sys_work()->patch_ver[0], 1);
    EXPECT_EQ(sys_work()->patch_ver[1], 5);
    const uint8_t values[4] = {0x11, 0x22, 0x33, 0x44};
    for (uint32_t i = 0; i < 4; i++) EXPECT_EQ(at_address(target(i)), k.applied[i] ? values[i] : 0);
  }
  CASE(nullptr, 0);

  // Block 2 follows block 1 wherever its size puts it.
  memset(PATCH_AREA, 0, 1024);
  clear_targets();
  const fighter_change two[2] = {{1, 0, 9, 0}, {1, 0, 9, 1}};
  uint32_t block2 = put_block1(PATCH_AREA, 2, 0, two, 2);
  put_block2(block2, 10, records, 1);
  net_patch_start();
  EXPECT_EQ(at_address(target(0)), 0x11);
}

TEST(net_patch, memory_changes_outside_the_game_data_or_the_area_are_skipped_as_holes) {
  saved_state keep;
  static uint8_t outside = 0x5A;  // the module's own data, past the game data region
  clear_targets();
  const memory_change records[3] = {
      {2, port_addr(&outside), 1}, {2, port_game_data_start - 1, 2}, {2, target(0), 0x77}};
  uint32_t block2 = put_block1(PATCH_AREA, 1, 0, nullptr, 0);
  put_block2(block2, 26, records, 3);
  uint32_t h1 = flow_test::hole_calls("PATCH_AREA[6]"), h2 = flow_test::hole_calls("PATCH_AREA[14]");
  net_patch_start();
  EXPECT_EQ(outside, 0x5A);
  EXPECT_EQ(flow_test::hole_calls("PATCH_AREA[6]"), h1 + 1);
  EXPECT_EQ(flow_test::hole_calls("PATCH_AREA[14]"), h2 + 1);
  EXPECT_EQ(at_address(target(0)), 0x77);  // the records after a skipped one still apply

  // A block 2 that starts past the area, or whose records run out of it.
  memset(PATCH_AREA, 0, sizeof PATCH_AREA);
  put16(PATCH_AREA, 2047);
  uint32_t h = flow_test::hole_calls("PATCH_AREA[2047]");
  net_patch_start();
  EXPECT_EQ(flow_test::hole_calls("PATCH_AREA[2047]"), h + 1);
  memset(PATCH_AREA, 0, sizeof PATCH_AREA);
  put16(PATCH_AREA, 2030);
  put16(PATCH_AREA + 2030, 2 + 8 * 3);
  PATCH_AREA[2032] = 2;
  put24(PATCH_AREA + 2033, target(4));
  PATCH_AREA[2039] = 0x66;
  h = flow_test::hole_calls("PATCH_AREA[2048]");
  net_patch_start();
  EXPECT_EQ(at_address(target(4)), 0x66);
  EXPECT_EQ(flow_test::hole_calls("PATCH_AREA[2048]"), h + 1);  // the third record
}

TEST(net_patch, fighter_changes_apply_to_that_fighter_with_the_later_record_winning) {
  saved_state keep;
  const fighter_change records[5] = {
      {1, 7, 0xA1, 3}, {1, 8, 0xB2, 4}, {3, 7, 0xC3, 5}, {1, 7, 0xD4, 10}, {1, 7, 0xE5, 3}};
  struct size_case {
    uint32_t size;
    uint8_t at3, at10;
  };
  // 4 + 6n holds n records; a size between reads the record it cuts into; below 5 none.
  const size_case sizes[] = {{34, 0xE5, 0xD4}, {28, 0xA1, 0xD4}, {23, 0xA1, 0xD4}, {22, 0xA1, 0},
                             {10, 0xA1, 0},    {5, 0xA1, 0},     {4, 0, 0}};
  for (const size_case& k : sizes) {
    CASE("block 1 size", k.size);
    memset(fighter, 0, sizeof fighter);
    memset(GAM_PATCH_AREA, 0, sizeof GAM_PATCH_AREA);
    put_block1(GAM_PATCH_AREA, 1, 0, records, 5);
    put16(GAM_PATCH_AREA, k.size);
    net_patch_overlay_tbl(port_addr(fighter), 0x107);  // the low byte is the fighter number
    EXPECT_EQ(fighter[3], k.at3);
    EXPECT_EQ(fighter[10], k.at10);
    EXPECT_EQ(fighter[4], 0);  // fighter 8's
    EXPECT_EQ(fighter[5], 0);  // kind 3
  }
  CASE(nullptr, 0);

  // Another fighter's data stays as loaded.
  memset(fighter, 0x3C, sizeof fighter);
  put_block1(GAM_PATCH_AREA, 1, 0, records, 5);
  net_patch_overlay_tbl(port_addr(fighter), 9);
  for (uint8_t b : fighter) EXPECT_EQ(b, 0x3C);
}

TEST(net_patch, fighter_changes_stay_inside_the_players_data_and_the_game_patch) {
  saved_state keep;
  memset(fighter, 0, sizeof fighter);
  // One offset at the far end of a player's area, one just past it.
  const fighter_change records[3] = {{1, 2, 0x11, player_data_stride}, {1, 2, 0x22, 8}, {1, 2, 0x33, 0xFFFFFF}};
  put_block1(GAM_PATCH_AREA, 1, 0, records, 3);
  uint32_t h4 = flow_test::hole_calls("GAM_PATCH_AREA[4]"), h16 = flow_test::hole_calls("GAM_PATCH_AREA[16]");
  net_patch_overlay_tbl(port_addr(fighter), 2);
  EXPECT_EQ(fighter[8], 0x22);
  EXPECT_EQ(flow_test::hole_calls("GAM_PATCH_AREA[4]"), h4 + 1);
  EXPECT_EQ(flow_test::hole_calls("GAM_PATCH_AREA[16]"), h16 + 1);

  // A base near the top of the address space: the offset would wrap round to low memory.
  const fighter_change low[1] = {{1, 2, 0x44, 0x100}};
  put_block1(GAM_PATCH_AREA, 1, 0, low, 1);
  uint32_t h = flow_test::hole_calls("GAM_PATCH_AREA[4]");
  net_patch_overlay_tbl(0xFFFFFF80u, 2);
  EXPECT_EQ(flow_test::hole_calls("GAM_PATCH_AREA[4]"), h + 1);

  // A block 1 larger than the game patch reads only the records inside its 512 bytes.
  memset(GAM_PATCH_AREA, 0, sizeof GAM_PATCH_AREA);
  put16(GAM_PATCH_AREA, 4 + 6 * 200);
  uint8_t* last = GAM_PATCH_AREA + 4 + 6 * 84;  // the last whole record: bytes 508-513 do not fit
  last -= 6;
  last[0] = 1;
  last[1] = 2;
  last[2] = 0x55;
  put24(last + 3, 20);
  h = flow_test::hole_calls("GAM_PATCH_AREA[508]");
  net_patch_overlay_tbl(port_addr(fighter), 2);
  EXPECT_EQ(fighter[20], 0x55);
  EXPECT_EQ(flow_test::hole_calls("GAM_PATCH_AREA[508]"), h + 1);
}

TEST(net_patch, the_game_takes_the_received_patch_or_the_replays_and_shows_its_version) {
  saved_state keep;
  SYSTEM_WORK* s = sys_work();
  const fighter_change received[1] = {{1, 0, 0x10, 1}};
  const fighter_change recorded[1] = {{1, 0, 0x20, 1}};
  put_block1(PATCH_AREA, 2, 3, received, 1);
  net_patch_start();
  put_block1(ReplayWork + 500, 1, 5, recorded, 1);

  s->game_mode = 0;
  net_patch_init();
  EXPECT_EQ(memcmp(GAM_PATCH_AREA, PATCH_AREA, 512), 0);
  EXPECT_TRUE(s->patch_ver2[0] == 2 && s->patch_ver2[1] == 3);
  s->game_mode = 7;
  net_patch_init();
  EXPECT_EQ(memcmp(GAM_PATCH_AREA, ReplayWork + 500, 512), 0);
  EXPECT_TRUE(s->patch_ver2[0] == 1 && s->patch_ver2[1] == 5);
  memset(fighter, 0, sizeof fighter);
  net_patch_overlay_tbl(port_addr(fighter), 0);
  EXPECT_EQ(fighter[1], 0x20);

  // In a game the version in effect at y 110; while the game's scene kind is the title's, the
  // received one at y 60.
  s->entry_code = 0;
  game_tr_print_num = 0;
  patch_version_disp();
  ASSERT_EQ(game_tr_print_num, 1u);
  printed p = line(0);
  EXPECT_TRUE(p.x == 490 && p.y == 110 && p.colour == 9);
  EXPECT_STREQ(p.text, "VER 1.05");
  s->entry_code = 64;
  patch_version_disp();
  ASSERT_EQ(game_tr_print_num, 2u);
  p = line(1);
  EXPECT_EQ(p.y, 60);
  EXPECT_STREQ(p.text, "VER 2.03");

  // An empty patch draws nothing and changes nothing.
  memset(PATCH_AREA, 0, sizeof PATCH_AREA);
  memset(ReplayWork + 500, 0, 512);
  net_patch_start();
  net_patch_init();
  s->entry_code = 0;
  memset(fighter, 0x3C, sizeof fighter);
  net_patch_overlay_tbl(port_addr(fighter), 0);
  for (uint8_t b : fighter) EXPECT_EQ(b, 0x3C);
  game_tr_print_num = 0;
  patch_version_disp();
  s->entry_code = 64;
  patch_version_disp();
  EXPECT_EQ(game_tr_print_num, 0u);
}

TEST(net_patch, the_default_rules_fill_their_bytes_and_become_the_rules_in_use) {
  uint8_t saved[48];
  memcpy(saved, NET_NETRULE_WORK, 48);
  uint32_t saved_rule = CS_net_rule;
  alignas(4) uint8_t rule[48];
  memset(rule, 0xEE, sizeof rule);
  memset(NET_NETRULE_WORK, 0, 48);
  CS_net_rule = 0;
  net_rule_default(port_addr(rule));
  const uint8_t head[4] = {1, 1, 2, 2}, tail[5] = {11, 7, 16, 28, 40};
  EXPECT_EQ(memcmp(rule, head, 4), 0);
  for (uint32_t i = 4; i <= 12; i++) EXPECT_EQ(rule[i], 0);
  const uint32_t cleared[] = {16, 17, 18, 26}, kept[] = {13, 14, 15, 19, 20, 21, 22, 23, 24, 25};
  for (uint32_t i : cleared) EXPECT_EQ(rule[i], 0);
  for (uint32_t i : kept) EXPECT_EQ(rule[i], 0xEE);
  EXPECT_EQ(memcmp(rule + 27, tail, 5), 0);
  uint32_t masks[4];
  memcpy(masks, rule + 32, 16);
  EXPECT_TRUE(masks[0] == 0xFFFFFFFFu && masks[1] == 0x9FFFu && masks[2] == 0xFFFFFFFFu && masks[3] == 0x9FFFu);
  EXPECT_EQ(memcmp(NET_NETRULE_WORK, rule, 48), 0);
  EXPECT_EQ(CS_net_rule, port_data_addr_NET_NETRULE_WORK);
  memcpy(NET_NETRULE_WORK, saved, 48);
  CS_net_rule = saved_rule;
}

namespace {

uint32_t seed = 0x218Au;
uint32_t next_random() {
  seed = seed * 1664525u + 1013904223u;
  return seed >> 8;
}

// FNV-1a over module memory [from, to); from is never 0.
uint32_t digest(uint32_t from, uint32_t to) {
  uint32_t h = 2166136261u;
  const uint8_t* m = port_at<const uint8_t>(from);
  for (uint32_t i = 0; i < to - from; i++) h = (h ^ m[i]) * 16777619u;
  return h;
}

// Random bytes with a plausible frame: block sizes, kinds 1-3 and offsets or addresses that
// land inside, just past or far from what they may change. `whole_random` leaves some areas as
// bare random bytes (fighter changes only: a memory change inside the game data region would
// rewrite the run's own tables).
void random_area(uint8_t* a, uint32_t size, bool whole_random) {
  for (uint32_t i = 0; i < size; i++) a[i] = static_cast<uint8_t>(next_random());
  if (whole_random && next_random() % 8 == 0) return;
  // Block 1 of the received area is exactly its records, so that block 2 stands where the
  // frame below puts it.
  uint32_t n1 = next_random() % 100;
  put16(a, 4 + 6 * n1 + (whole_random ? next_random() % 7 : 0));
  for (uint32_t i = 0; i < n1 && 4 + 6 * i + 6 <= size; i++) {
    uint8_t* r = a + 4 + 6 * i;
    r[0] = static_cast<uint8_t>(1 + next_random() % 3);
    r[1] = static_cast<uint8_t>(next_random() % 3);
    uint32_t pick = next_random() % 3;
    put24(r + 3, pick == 0 ? next_random() % player_data_stride : pick == 1 ? player_data_stride : next_random());
  }
  uint32_t o = 4 + 6 * n1;
  if (o + 2 > size) return;
  uint32_t n2 = next_random() % 40;
  put16(a + o, 2 + 8 * n2 + next_random() % 9);
  // One record past the n, which a size between whole records still reads.
  for (uint32_t i = 0; i <= n2 && o + 2 + 8 * i + 8 <= size; i++) {
    uint8_t* r = a + o + 2 + 8 * i;
    r[0] = static_cast<uint8_t>(1 + next_random() % 3);
    uint32_t pick = next_random() % 3;
    // Inside the game data region only at the back of the received area.
    uint32_t addr = next_random() & 0xFFFFFF;
    if (addr >= port_game_data_start && addr < port_game_data_end) addr -= port_game_data_start;
    put24(r + 1, pick == 0 ? target(next_random() % 16) : pick == 1 ? port_game_data_end : addr);
  }
}

}  // namespace

TEST(net_patch, random_patch_areas_change_nothing_outside_the_fighter_and_the_game_data) {
  saved_state keep;
  SYSTEM_WORK* s = sys_work();
  // The fighter's area in the module's low memory, below the game data region.
  constexpr uint32_t base = 0x40000, low_start = 64;
  const uint32_t area_end = base + player_data_stride;
  uint32_t low = digest(low_start, base), middle = digest(area_end, port_game_data_start), area = digest(base, area_end);
  for (int32_t n = 0; n < 2000; n++) {
    CASE("area", n);
    random_area(PATCH_AREA, sizeof PATCH_AREA, false);
    random_area(ReplayWork + 500, 512, true);
    // Memory changes of the received patch: a byte outside the game data region keeps its value.
    uint32_t o = (uint32_t{PATCH_AREA[0]} << 8 | PATCH_AREA[1]) + 2;
    uint8_t before[40];
    uint32_t address[40];
    uint32_t checked = 0;
    for (uint32_t at = o; at + 8 <= sizeof PATCH_AREA && checked < 40; at += 8, checked++) {
      address[checked] = uint32_t{PATCH_AREA[at + 1]} << 16 | uint32_t{PATCH_AREA[at + 2]} << 8 | PATCH_AREA[at + 3];
      // Bytes near this frame's own stack change with the calls, and so do the hole records a
      // skipped record adds to; they are left out.
      uint32_t here = port_addr(&checked);
      bool outside = (address[checked] < port_game_data_start || address[checked] >= port_game_data_end) &&
                     !port_hole_records_hold(address[checked]) &&
                     (address[checked] + 0x10000 < here || address[checked] > here + 0x10000);
      if (!outside) address[checked] = port_game_data_start;
      before[checked] = outside && port_in_module(address[checked], 1) ? at_address(address[checked]) : 0;
    }
    // Writes into the received area itself are allowed; restore it so the run stays random.
    net_patch_start();
    for (uint32_t i = 0; i < checked; i++) {
      bool outside = address[i] < port_game_data_start || address[i] >= port_game_data_end;
      if (outside && port_in_module(address[i], 1)) ASSERT_EQ(at_address(address[i]), before[i]);
    }
    s->game_mode = next_random() % 2 == 0 ? 7 : 0;
    net_patch_init();
    net_patch_overlay_tbl(base, static_cast<int32_t>(next_random() % 3));
    net_patch_overlay_tbl(0xFFFFFF00u + next_random() % 256, 1);
  }
  CASE(nullptr, 0);
  EXPECT_EQ(digest(low_start, base), low);
  EXPECT_EQ(digest(area_end, port_game_data_start), middle);
  // The area was unused and zero: cleared, it is as it was.
  memset(port_at<uint8_t>(base), 0, player_data_stride);
  EXPECT_EQ(digest(base, area_end), area);
}
