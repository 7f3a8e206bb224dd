// Random room records and counts, cursor bytes, network steps, progress values, ranks, join
// counts and dialog bytes, with random creation of the lobby pieces, for 3,000 frames: no trap,
// the pool keeps its 300 works, and every index outside a table is a hole naming it.
#include <math.h>

#include "tests/module/net/net_fixture.h"
#include "tests/module/net/net_mutation.h"

using namespace net_test;

namespace {

// Every random value of this test comes from this one stream with its fixed start, so adding,
// removing or moving a draw changes all values after it.
net_mutation::random_stream numbers{0x2270u};
uint32_t next_random() { return numbers.next(); }
uint8_t random_byte() { return numbers.byte(); }
// Gives -2 to 11: byte 13 becomes 11 and byte 14 becomes -2. The negative values are wanted, as
// the test ends by looking for an access at index -2.
int8_t small_index() { return static_cast<int8_t>(random_byte() % 14 - 2); }

uint8_t choice;
float progress;
void handler(WORK*) {}

void (*const pieces[])(WORK*) = {
    net_menu_mv, net_vs_room_obj03_mv, net_vs_room_obj01_mv, net_vs_room_obj02_mv, net_vs_room_obj04_mv,
    net_vs_room_obj05_mv, tk_eff_mv_0032B0B0, net_vs_room01_mv, net_vs_room02_mv, net_vs_room03_mv,
    net_vs_room04_mv, net_vs_room05_mv, tk_bar_mv, tk_eff_moji, tk_eff_mv_003126B0, tk_eff_mv1,
    tk_eff_mv_00329FF0, tk_eff_mv7_0032BDA0, tk_eff_mv8, tk_rank_mark, tk_rank_mark2, tk_rankup_eff,
    dm09_00_move, tk_eff_invitaion, net_time_move, tk_eff_mv7, tk_dialog_mv02_0032E100,
    tk_dialog_mv03_0032E240, tk_dialog_mv04_0032E5A0};

// The live work of list 3 at position n, or 0.
uint32_t some_piece() {
  // n is 0 to 7 and counts down along the list, so n = 2 gives the third work. A list with n works
  // or fewer gives 0, which callers must take as no piece.
  uint32_t n = next_random() % 8;
  for (uint32_t a = Work_chain_top[3]; a != 0; a = work_at(a)->next) {
    if (n-- == 0) return a;
  }
  return 0;
}

void mutate_records() {
  // One byte changes per frame and the rest stays, so the damage to the record builds up over the
  // run.
  RoomInfo[next_random() % sizeof RoomInfo] = random_byte();
  RoomDispCount = static_cast<int8_t>(random_byte() % 16 - 3);
  RoomInNo = small_index();
  RoomPageNo = small_index();
  RoomPageMax = small_index();
  Cursor_ptr = small_index();
  Cursor_ptr1 = small_index();
  Shot_ptr = random_byte() % 2;
  PS_shot_flag = random_byte() % 2;
  COM_R_No_1 = random_byte() % 13;
  COM_R_No_2 = random_byte() % 8;
  CHAT_LOG_VIEW = static_cast<int16_t>(random_byte() % 4);
  Tournament_status = random_byte() % 3;
  Tr_matching_chat = random_byte() % 2;
  // Besides ordinary values the list holds one below zero, the pair 199.9 and 200.0, and NaN and
  // both infinities, which need care when turned into an integer.
  const float progress_values[] = {-10.0f, 0.0f, 50.0f, 199.9f, 200.0f, NAN, INFINITY, -INFINITY};
  progress = progress_values[next_random() % 8];
  progress_bar_ptr = progress;
  select_handle = random_byte() % 5;
  tmp_user_id[next_random() % sizeof tmp_user_id] = random_byte();
  USER_COMMENT[next_random() % sizeof USER_COMMENT] = random_byte();
  Friend_data[next_random() % sizeof Friend_data] = random_byte();
  routine_1 = random_byte() % 10;
  routine_4 = random_byte() % 60;
  D_003F27D8 = random_byte() % 2;
  USER_MONEY = next_random() * 512u;
  // Subtracting 8388608 makes every draw below that number a negative ranking.
  USER_RANKING = static_cast<int32_t>(next_random()) - (1 << 23);
  invitation_tag_buffer[next_random() % sizeof invitation_tag_buffer] = random_byte();
  LOBBY_JOIN[next_random() % 4] = static_cast<uint16_t>(random_byte() % 4);
  wait_join = random_byte() % 4;
  Wait_cancel_flag = random_byte() % 4;
  if (next_random() % 16 == 0) dialog_flag = random_byte() % 16;
  // This runs after the line above, so 255 wins on a frame where both conditions hold.
  if (next_random() % 8 == 0) dialog_flag = 255;
  choice = random_byte() % 6;
  dcon_tk_w[8 + next_random() % 2] = random_byte();
  TASK_ACT_FLAG = random_byte() % 8 == 0;
  net_time_flag = random_byte() % 64 != 0;
  tk_dc_sw[0] = random_byte() % 4 == 0 ? random_byte() : 0;
  edit_serifu_work[next_random() % sizeof edit_serifu_work] = random_byte();
}

void create_some() {
  uint32_t n = next_random() % 3;
  for (uint32_t i = 0; i < n; i++) {
    uint32_t r = next_random() % (sizeof pieces / sizeof pieces[0]);
    WORK* w = tk_eff_set(static_cast<int32_t>(next_random() % 8), static_cast<int32_t>(next_random() % 200),
                         port_slot_of(pieces[r]));
    if (w == nullptr) continue;
    NET_EFF* e = net_eff(w);
    // No link, a high address that belongs to no object here, or one of the two variables that
    // mutate_records changes each frame.
    const uint32_t links[] = {0, 0xFFFFFF00u, port_addr(&choice), port_addr(&progress)};
    e->link = links[next_random() % 4];
    // Half of the parents are a live work of list 3, or 0 when the list is too short; the other
    // half are plain random numbers that need not name a work at all.
    e->parent = next_random() % 2 == 0 ? some_piece() : next_random();
    e->kind = static_cast<int8_t>(random_byte() % 12 - 2);
    e->key = static_cast<int8_t>(random_byte() % 8 - 1);
    e->item = static_cast<int8_t>(random_byte());
    e->handler = random_byte() % 8;
    e->delay = static_cast<int16_t>(random_byte() % 8 - 1);
    // The range is -5 to 34, so timers also start at zero and below it.
    e->timer = static_cast<int16_t>(random_byte() % 40 - 5);
    e->timer2 = static_cast<int16_t>(random_byte() % 40 - 5);
  }
}

bool known_hole(const char* name) {
  // The menu handlers and the network mode's services not built yet, and the full-width
  // conversion's own report of its missing table.
  static const char* const callees[] = {"net_menu_mv00", "net_menu_mv01", "net_menu_mv02", "net_menu_mv03",
                                        "net_menu_mv04", "net_menu_mv05", "nwDispStr_Html", "han2zen: zen_tbl outside module memory"};
  // These names must match in full; anything else is left to the shared check for holes with an
  // index.
  for (const char* c : callees) {
    if (strcmp(name, c) == 0) return true;
  }
  return net_mutation::indexed_hole(name);
}

}  // namespace

TEST(net_lobby_pieces_mutation, random_rooms_ranks_and_dialogs_for_3000_frames) {
  fresh();
  // With its double removed, a call of the HTML display is recorded as a hole under its own name,
  // which is why known_hole lists it.
  port_test::unbind(net_call::nwDispStr_Html);
  port_holes_reset();
  net_menu_jmp__200[1] = port_slot_of(&handler);
  // Starts at the expected pool size and takes any total that differs, too low or too high, so a
  // single bad frame still fails the check after the loop.
  int32_t worst = 300;
  for (int32_t frame = 0; frame < 3000; frame++) {
    mutate_records();
    create_some();
    // Runs at frames 399, 799 and so on up to 2799, before the total is taken, so the count also
    // covers works given back when the list is started again.
    if (frame % 400 == 399) Work_chain_init(3);
    Work_move(3);
    int32_t total = net_mutation::pool_total();
    if (total != 300) worst = total;
  }
  EXPECT_EQ(worst, 300);
  EXPECT_TRUE(net_mutation::holes_all_known(known_hole));
  // Proves that the random room numbers did reach the table below its start; without it a run that
  // never touched the record would pass.
  EXPECT_TRUE(flow_test::hole_calls("RoomInfo[-2]") > 0);
}
