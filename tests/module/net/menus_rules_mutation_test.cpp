// Random screen bytes, record counts, page lists and pieces of the information, ranking,
// download, rules, invitation and modem screens for 3,000 frames: no trap, the pool keeps its
// 300 works, the screen record's neighbours stay untouched, and every read outside a table, a
// buffer or a page list is a hole that names the table and the index.
#include "tests/module/net/net_fixture.h"
#include "tests/module/net/net_mutation.h"

using namespace net_test;

namespace {

net_mutation::random_stream numbers{0x2290u};
uint32_t next_random() { return numbers.next(); }
uint8_t random_byte() { return numbers.byte(); }
// Mostly small counts, sometimes just past a table, sometimes any byte.
uint8_t random_count(uint32_t most) {
  switch (next_random() % 4) {
    case 0: return 0;
    case 1: return static_cast<uint8_t>(most + next_random() % 3);
    case 2: return random_byte();
    default: return static_cast<uint8_t>(next_random() % (most + 1));
  }
}

// The screen record between two guards the pieces must never write.
struct guarded {
  uint8_t before[16];
  uint8_t bytes[16];
  uint8_t after[16];
};
guarded screen_record;
int16_t page_lists[4][4] = {{1, 60, 0, 0}, {3, 70, 71, 72}, {-2, 0, 0, 0}, {30000, 1, 2, 3}};

void (*const pieces[])(WORK*) = {
    tk_eff_mv_00331D70, tk_eff_mv1_00331ED0, tk_eff_mv3_00331FA0, tk_eff_mv_003327E0, tk_eff_mv3_00332FE0,
    tk_eff_mv_00333AF0, tk_eff_mv3_00333B80, tk_eff0_mv_003410A0, tk_eff1_mv,         tk_eff2_mv,
    tk_eff_waku,        tk_eff_mv_00340DD0,  tk_eff3_mv,         tk_eff_cursor1_mv_003412B0,
    tk_eff_mv_003423B0, tk_eff_mv3_00342560, tk_eff_mv_00343330, tk_eff_mv1_00343340, tk_eff_cursor};

// A link or list pointer that is sometimes 0, sometimes past module memory and mostly ours.
uint32_t some_address(uint32_t ours) {
  switch (next_random() % 6) {
    case 0: return 0;
    case 1: return 0xFFFFFFF0u;
    default: return ours;
  }
}

void mutate_records() {
  screen_record.bytes[2 + next_random() % 13] = random_byte() % 4 == 0 ? random_byte() : random_byte() % 20;
  news_suu = random_count(4);
  top_rank_suu = random_count(10);
  top_rank_now = random_count(10);
  download_suu = random_count(3);
  invitation_button_suu = random_count(5);
  invitation_page_suu = random_count(3);
  reguration_read_num = next_random() % 8 == 0 ? next_random() : random_count(10);
  user_win2 = static_cast<uint16_t>(next_random());
  user_lose2 = static_cast<uint16_t>(next_random());
  user_draw2 = static_cast<uint16_t>(next_random());
  user_ranking2 = static_cast<int32_t>(next_random()) - (1 << 23);
  // Titles and names that fill their records without an end.
  news_tag_buffer[next_random() % sizeof news_tag_buffer] = random_byte();
  top_rank_tag_buffer[next_random() % sizeof top_rank_tag_buffer] = random_byte();
  sub_kiyaku_tbl[next_random() % 17] = some_address(port_addr(page_lists[next_random() % 4]));
  page_lists[next_random() % 4][0] = static_cast<int16_t>(random_byte() % 6) - 1;
  kiyaku_tbl[next_random() % 17] = static_cast<int16_t>(random_byte());
  // Format texts of any bytes, some without their end.
  uint8_t* formats[] = {anon_153_003E0460, anon_156_003E0478, anon_152_003E2078};
  uint8_t* t = formats[next_random() % 3];
  t[next_random() % 8] = (const uint8_t[]){'%', 'd', 'l', 'u', 0, 'A'}[next_random() % 6];
}

void create_some() {
  uint32_t n = next_random() % 3;
  for (uint32_t i = 0; i < n; i++) {
    uint32_t r = next_random() % (sizeof pieces / sizeof pieces[0]);
    WORK* w = tk_eff_set(static_cast<int32_t>(next_random() % 7), static_cast<int32_t>(next_random() % 200),
                         port_slot_of(pieces[r]));
    if (w == nullptr) continue;
    NET_EFF* e = net_eff(w);
    e->kind = static_cast<int8_t>(random_byte() % 5 - 1);
    e->step = random_byte() % 8 == 0 ? random_byte() % 5 : 0;
    e->sub_step = random_byte() % 8 == 0 ? random_byte() % 5 : 0;
    e->timer = static_cast<int16_t>(random_byte() % 3);
    e->link = some_address(port_addr(screen_record.bytes));
  }
}

// The absent page formatter is the one hole without an index.
bool known_hole(const char* name) {
  return net_mutation::indexed_hole(name) || strcmp(name, "nwDispStr_Html") == 0;
}

}  // namespace

TEST(net_menus_rules_mutation, random_records_under_every_piece_for_3000_frames) {
  fresh();
  port_test::unbind(net_call::nwDispStr_Html);
  port_holes_reset();
  memset(&screen_record, 0xA5, sizeof screen_record);
  memset(screen_record.bytes, 0, sizeof screen_record.bytes);
  int32_t worst = 300;
  for (int32_t frame = 0; frame < 3000; frame++) {
    mutate_records();
    create_some();
    if (frame % 300 == 299) Work_chain_init(3);
    Work_move(3);
    int32_t total = net_mutation::pool_total();
    if (total != 300) worst = total;
  }
  EXPECT_EQ(worst, 300);
  bool guards_kept = true;
  for (uint32_t i = 0; i < 16; i++) {
    guards_kept = guards_kept && screen_record.before[i] == 0xA5 && screen_record.after[i] == 0xA5;
  }
  EXPECT_TRUE(guards_kept);
  EXPECT_TRUE(net_mutation::holes_all_known(known_hole));
  EXPECT_TRUE(port_hole_count > 0);
}
