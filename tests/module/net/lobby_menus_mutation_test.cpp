// Random lobby counts, download lengths and checksums, handles, record bytes and pad words under
// every lobby menu for 5,000 frames, with their pieces moving: no trap, the pool keeps its 300
// works, nothing is read past a names array, a text record or module memory (a read outside a
// table is a hole that names it), and the only holes are the lobby's absent services and the
// pieces' routines not built yet.
#include "tests/module/net/lobby_menus_fixture.h"

using namespace lobby_test;

namespace {

uint32_t seed = 0x2390u;
uint32_t next_random() {
  seed = seed * 1664525u + 1013904223u;
  return seed >> 8;
}
uint8_t random_byte() { return static_cast<uint8_t>(next_random()); }
// Mostly small counts, sometimes any byte.
uint8_t random_count(uint8_t small) { return next_random() % 4 == 0 ? random_byte() : random_byte() % small; }

int32_t (*const menus[])(uint32_t) = {nwSetMenu_DataBase,   nwSetMenu_DbDownLoad,       nwSetMenu_DbRanking,
                                      nwSetMenu_LobbyTop,   nwSetMenu_Infomation,       nwSetMenu_Invitation,
                                      nwSetMenu_SelectHandleName, nwSetMenu_InputHandleName};
constexpr uint32_t menu_count = sizeof menus / sizeof menus[0];

uint8_t received[256];

void mutate() {
  download_suu = random_count(5);
  news_suu = random_count(6);
  invitation_button_suu = random_count(7);
  invitation_page_suu = random_count(4);
  top_rank_suu = random_count(4);
  top_ranker_suu = static_cast<uint16_t>(next_random() % 3 == 0 ? next_random() : next_random() % 40);
  select_handle = random_count(4);
  user_handle_suu = random_count(3);
  Net_mode_state = random_byte() % 3;
  lobby_cursor[0] = random_count(6);
  info_char_tbl__52[next_random() % 4] = static_cast<int16_t>(next_random() % 4 == 0 ? next_random() : 150 + next_random() % 20);
  // Lengths inside the item, past it, and past module memory; start addresses near the end.
  switch (next_random() % 4) {
    case 0: download_data_length = next_random() % sizeof received; break;
    case 1: download_data_length = next_random(); break;
    case 2: download_data_length = 0xFFFFFFFFu; break;
    default: download_data_length = 14720; break;
  }
  download_checksum = next_random() % 2 ? next_random() : 0;
  RAM_FREE_WORK_START = next_random() % 3 == 0 ? static_cast<uint32_t>(port_memory_end() - 0x10000 - next_random() % 64)
                                               : port_addr(received) - 0x10000;
  received[next_random() % sizeof received] = random_byte();
  // Names and handles that fill their records without an end.
  download_file_name[next_random() % sizeof download_file_name] = random_byte();
  tmp_user_handle[next_random() % sizeof tmp_user_handle] = random_byte();
  inp_user_handle[next_random() % sizeof inp_user_handle] = random_byte();
  download_option_mark[next_random() % sizeof download_option_mark] = random_byte() % 2 ? 'O' : 0;
  NW_MENU_WORK* w = rec();
  if (next_random() % 16 == 0) reinterpret_cast<uint8_t*>(w)[next_random() % 16] = random_byte();
  if (next_random() % 64 == 0) w->step = random_byte() % 10;
  kb_answer = next_random() % 8 == 0 ? static_cast<int32_t>(random_byte() % 3) - 1 : 0;
  replay_answer = card_answer = random_byte() % 3;
  fail_on_request = random_byte() % 2;
}

int32_t pool_total() {
  int32_t used = 0;
  for (uint32_t l = 0; l < work_list_count; l++) used += Work_chain_ctr[l];
  return used + Work_free_ctr;
}

bool known_hole(const char* name) {
  // A piece whose routine is still to come (its slot is 0), the absent text display, the handle
  // texts' full-width table the test leaves out, a replay item that would be copied from past
  // module memory, and tables named with an index.
  static const char* const named[] = {"work move slot", "nwDispStr_Html", "han2zen: zen_tbl outside module memory",
                                      "download_data_set: a replay outside module memory"};
  for (const char* c : named) {
    if (strcmp(name, c) == 0) return true;
  }
  const char* open = strchr(name, '[');
  return open != nullptr && open != name && name[strlen(name) - 1] == ']';
}

}  // namespace

TEST(lobby_menus_mutation, random_counts_records_and_pads_under_every_menu_for_5000_frames) {
  fresh_lobby();
  port_holes_reset();
  int32_t worst = 300, results = 0;
  uint32_t current = 0;
  for (int32_t f = 0; f < 5000; f++) {
    mutate();
    // A menu runs until it ends or for a while, then the next from a cleared record, as the
    // lobby would start them.
    if (f % 250 == 0 || next_random() % 200 == 0) {
      current = next_random() % menu_count;
      memset(network_work, 0, net_screen_work_bytes);
      Work_chain_init(3);
      bg_set_flag = 0;
    }
    pad(static_cast<uint16_t>(next_random() % 3 == 0 ? 1u << (next_random() % 10) : 0));
    int32_t r = menus[current](port_data_addr_network_work);
    pad(0);
    if (r != -1) {
      results++;
      memset(network_work, 0, net_screen_work_bytes);
      Work_chain_init(3);
      bg_set_flag = 0;
    }
    Work_move(3);
    int32_t total = pool_total();
    if (total != 300) worst = total;
  }
  EXPECT_EQ(worst, 300);
  EXPECT_TRUE(results > 0);
  bool all_named = true;
  for (int32_t i = 0; i < port_hole_count; i++) {
    if (!known_hole(port_holes[i].name)) {
      port_test::write("unexpected hole: ");
      port_test::write(port_holes[i].name);
      port_test::write("\n");
      all_named = false;
    }
  }
  EXPECT_TRUE(all_named);
}
