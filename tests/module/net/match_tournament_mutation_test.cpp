// Random user and series counts, sides, cursor bytes, timers, entry lists and their pointer, block
// counts and levels, screen records and invitation counts under the match, status, tournament,
// invitation and modem pieces for 3,000 frames: no trap, the
// pool keeps its 300 works, and every read outside a table, an entry list or a text is a hole
// that names the table (and the index).
#include "port/records/sys.h"
#include "tests/module/net/net_fixture.h"
#include "tests/module/net/net_mutation.h"

using namespace net_test;

namespace {

net_mutation::random_stream numbers{0x2280u};
uint32_t next_random() { return numbers.next(); }
uint8_t random_byte() { return numbers.byte(); }
uint16_t random_count() {
  switch (next_random() % 4) {
    case 0: return 0;
    case 1: return static_cast<uint16_t>(next_random() % 10);
    case 2: return static_cast<uint16_t>(9990 + next_random() % 20);
    default: return static_cast<uint16_t>(next_random());
  }
}

uint8_t entries[12 * 32];
uint8_t screen_record[16];
float rows[8];

void (*const pieces[])(WORK*) = {
    tk_plate_re,      tk_side_vs,       tk_WinLose_re,      tk_disp_user03,     tk_cursor_re,
    tk_status_mv,     tk_st_cur_mv,     tk_tournament_mv,   tk_block_mv,        tk_number_mv,
    tk_lose_mv,       tk_dummy_mv,      tk_medal_mv,        tk_tor_plate_mv,    tk_tor_honsen_mv,
    tk_tor_number_mv, tk_tor_waku_mv,   tk_eff_mv_003300D0, tk_string_mv,       tk_cursor_mv,
    rest_time_move,   tk_mask_mv_00,    tk_eff_mv_003423B0, tk_eff_mv3_00342560, tk_eff_mv1_00343340,
    tk_eff_cursor};

// A pointer that is sometimes 0, sometimes past module memory and mostly one of ours.
uint32_t some_address(uint32_t ours) {
  switch (next_random() % 6) {
    case 0: return 0;
    case 1: return 0xFFFFFFF0u;
    case 2: return ours + next_random() % 64;
    default: return ours;
  }
}

void mutate_records() {
  USER_WIN = random_count(), USER_LOSE = random_count(), USER_DRAW = random_count();
  VS_USER_WIN = random_count(), VS_USER_LOSE = random_count(), VS_USER_DRAW = random_count();
  WIN_CNT = random_count(), LOSE_CNT = random_count(), DRAW_CNT = random_count();
  Today_Win = random_count(), Today_Lose = random_count(), Today_Draw = random_count();
  USER_MONEY = next_random() % 2 ? next_random() : 99999999u + next_random() % 3;
  USER_RANKING = static_cast<int32_t>(next_random()) - (1 << 23);
  USER_PL_ID = random_byte() % 4;
  Play_Junle = random_byte() % 3;
  net_cursor[0] = static_cast<int8_t>(random_byte() % 4 - 1);
  net_cursor[1] = static_cast<int8_t>(random_byte());
  net_push_on[next_random() % 2] = random_byte() % 2;
  rebattle_timer = static_cast<int16_t>(next_random());
  Shot_ptr = random_byte() % 2;
  TASK_ACT_FLAG = random_byte() % 4 == 0;
  dialog_act = random_byte() % 4 == 0;
  kbd_act_flag = random_byte() % 4 == 0;
  sys_work()->winner = static_cast<int8_t>(random_byte() % 4 - 1);
  // Names and ids that fill their records without an end.
  USER_HANDLE[next_random() % sizeof USER_HANDLE] = random_byte();
  VS_USER_ID[next_random() % sizeof VS_USER_ID] = random_byte();
  entries[next_random() % sizeof entries] = random_byte() % 20;
  if (next_random() % 8 == 0) entries[next_random() % sizeof entries] = random_byte();
  DispEntryPtr = some_address(port_addr(entries));
  CurrentBlockType = next_random() % 4 == 0 ? random_byte() : random_byte() % 10;
  change_current_tbl[next_random() % sizeof change_current_tbl] = random_byte() % 5;
  tk_tor_num_tbl[next_random() % 4] = some_address(port_addr(rows));
  win_tex_u_tbl[next_random() % 16] = some_address(port_addr(rows));
  DispBlockLevel = random_byte() % 4;
  DispBlockNumber = random_byte() % 20;
  MyEntryInfo[1] = static_cast<int8_t>(random_byte() % 18);
  MyEntryInfo[2] = static_cast<int8_t>(random_byte() % 10);
  Tr_matching_chat = random_byte() % 8 == 0;
  rest_entry_time = random_count();
  screen_record[next_random() % sizeof screen_record] = random_byte() % 8 == 0 ? random_byte() : random_byte() % 4;
  invitation_button_suu = random_byte() % 9;
  invitation_page_suu = random_byte() % 4;
  // Format texts of any bytes, some without their end.
  uint8_t* formats[] = {anon_240_003E0130, anon_714_003E0360, anon_109_003E0160, anon_115_003E01A0};
  uint8_t* t = formats[next_random() % 4];
  t[next_random() % 8] = (const uint8_t[]){'%', 'd', 'l', 'u', 0, 'A'}[next_random() % 6];
}

void create_some() {
  uint32_t n = next_random() % 3;
  for (uint32_t i = 0; i < n; i++) {
    uint32_t r = next_random() % (sizeof pieces / sizeof pieces[0]);
    WORK* w = tk_eff_set(static_cast<int32_t>(next_random() % 4), static_cast<int32_t>(next_random() % 200),
                         port_slot_of(pieces[r]));
    if (w == nullptr) continue;
    NET_EFF* e = net_eff(w);
    e->kind = static_cast<int8_t>(random_byte() % 12 - 2);
    e->item = static_cast<int8_t>(random_byte() % 5 - 1);
    w->kind[1] = random_byte() % 5;
    e->link = some_address(port_addr(screen_record));
  }
}

bool known_hole(const char* name) {
  // The absent lobby's level service, and tables named with or without an index.
  static const char* const named[] = {"GetMaxLevel", "tk_tor_num_tbl", "win_tex_u_tbl"};
  for (const char* c : named) {
    if (strcmp(name, c) == 0) return true;
  }
  if (net_mutation::indexed_hole(name)) return true;
  // A dispatcher's cell waiting for its routine.
  return strncmp(name, "tk_eff_mv_0", 11) == 0 || strncmp(name, "tk_string_mv_0", 14) == 0 ||
         strncmp(name, "tk_cursor_mv_0", 14) == 0;
}

}  // namespace

TEST(net_match_tournament_mutation, random_records_under_every_piece_for_3000_frames) {
  fresh();
  port_holes_reset();
  static uint8_t wide[512];
  for (uint32_t b = 0; b < 256; b++) wide[2 * b] = 0x82, wide[2 * b + 1] = static_cast<uint8_t>(b);
  zen_tbl = port_addr(wide);
  for (int i = 0; i < 8; i++) rows[i] = 10.0f * i;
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
  EXPECT_TRUE(net_mutation::holes_all_known(known_hole));
  EXPECT_TRUE(port_hole_count > 0);
}
