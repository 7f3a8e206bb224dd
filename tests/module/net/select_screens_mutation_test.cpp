// Random bytes in the form's, grid's and rules screen's records, the user record, the age text,
// the edit slots, the grid cursor, the regulation count, the cursor table, the message file's
// offsets and the pad words under the three screens and their pieces for 5,000 frames: no trap,
// the pool keeps its 300 works, and every read outside a table is a hole that names it.
#include "tests/module/net/net_fixture.h"
#include "tests/module/net/select_screens_fixture.h"

namespace {

uint32_t seed = 0x2360u;
uint32_t next_random() {
  seed = seed * 1664525u + 1013904223u;
  return seed >> 8;
}
uint8_t random_byte() { return static_cast<uint8_t>(next_random()); }

uint8_t message_file[128];
uint8_t count_bytes[16];

int32_t rec_mask(uint8_t*) { return 0; }
void rec_trnsl(float) {}
void rec_card_init() {}
int32_t rec_card(int32_t) { return next_random() % 4 == 0 ? 1 : 0; }

void poke(uint8_t* bytes, uint32_t size) { bytes[next_random() % size] = random_byte(); }

void mutate() {
  switch (next_random() % 10) {
    case 0: poke(network_work, net_screen_work_bytes); break;
    case 1: poke(user_prof, sizeof user_prof); break;
    case 2: poke(tmp_age, sizeof tmp_age); break;
    case 3: poke(edit_serifu_work, sizeof edit_serifu_work); break;
    case 4: (next_random() % 2 ? mess_cur_x : mess_cur_y) = random_byte() % 8 == 0 ? random_byte() : random_byte() % 4; break;
    case 5: reguration_read_num = next_random() % 3 == 0 ? next_random() : next_random() % 12; break;
    case 6: cursor_number_tbl[next_random() % sizeof cursor_number_tbl] = random_byte() % 16; break;
    case 7: poke(message_file, sizeof message_file); break;
    case 8: sub_kiyaku_tbl[next_random() % 16] = next_random() % 4 == 0 ? next_random() : port_addr(count_bytes) + next_random() % 16; break;
    default: COM_R_No_0 = random_byte() % 4 == 0 ? 3 : 0; break;
  }
  uint16_t bits = static_cast<uint16_t>(1u << (next_random() % 16));
  ss_test::pad(next_random() % 3 == 0 ? bits : 0);
  kbd[2] = next_random() % 8 == 0 ? static_cast<uint8_t>(0x28 + next_random() % 0x30) : 0;
  kbd[3] = random_byte();
  ss_test::kb_answer = static_cast<int32_t>(next_random() % 3) - 1;
}

int32_t pool_total() {
  int32_t used = 0;
  for (uint32_t l = 0; l < work_list_count; l++) used += Work_chain_ctr[l];
  return used + Work_free_ctr;
}

bool known_hole(const char* name) {
  // The rules pieces' routines waiting for their builder, the absent task bar, the page-count
  // bytes outside memory, and tables named with their index.
  static const char* const named[] = {"work move slot", "Task_bar_ck", "sub_kiyaku_tbl: page count outside module memory",
                                      "nwDispStr_Html", "han2zen: zen_tbl outside module memory"};
  for (const char* c : named) {
    if (strcmp(name, c) == 0) return true;
  }
  const char* open = strchr(name, '[');
  return open != nullptr && open != name && name[strlen(name) - 1] == ']';
}

}  // namespace

TEST(select_screens_mutation, random_records_under_the_form_grid_and_rules_for_5000_frames) {
  ss_test::fresh_screens();
  net_test::bind_all();
  port_test::bind(ss_call::check_kinsi, &rec_mask);
  port_test::bind(ss_call::memory_card_move_init, &rec_card_init);
  port_test::bind(ss_call::memory_card_move, &rec_card);
  // The lobby's clock fades in after 120 quiet frames; no font is set up here.
  port_test::bind(ss_call::nfSetTrnsl, &rec_trnsl);
  port_holes_reset();
  uint32_t free_area_before = RAM_FREE_WORK_START;
  RAM_FREE_WORK_START = port_addr(message_file) - 0x300000;
  for (uint32_t i = 0; i < sizeof message_file; i++) message_file[i] = static_cast<uint8_t>(i % 32 * 4);
  for (uint32_t i = 0; i < sizeof count_bytes; i++) count_bytes[i] = static_cast<uint8_t>(i % 5);
  int32_t (*const screens[])(uint32_t) = {netEnter_UserInfomarion, nwSetMenu_BalloonMessage,
                                          nwSetMenu_RulesAndRegulation};
  int32_t worst = 300, endings = 0;
  uint32_t screen = 0;
  for (int32_t f = 0; f < 5000; f++) {
    mutate();
    int32_t r = screens[screen](port_data_addr_network_work);
    if (next_random() % 50 == 0) {
      set_mess_adrs(static_cast<int32_t>(next_random() % 6) - 1, static_cast<int32_t>(next_random() % 6) - 1);
      get_mess_adrs(static_cast<int32_t>(next_random() % 8) - 1);
    }
    if (next_random() % 200 == 0) mess_setting();
    Work_move(3);
    if (r != -1 || next_random() % 400 == 0) {
      endings += r != -1 ? 1 : 0;
      net_screen_reset();
      memset(network_work, 0, net_screen_work_bytes);
      network_work[6] = random_byte() % 3;  // the mode
      screen = next_random() % 3;
    }
    int32_t total = pool_total();
    if (total != 300) worst = total;
  }
  EXPECT_EQ(worst, 300);
  EXPECT_TRUE(endings > 0);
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
  RAM_FREE_WORK_START = free_area_before;
  port_test::unbind(ss_call::check_kinsi);
  port_test::unbind(ss_call::memory_card_move_init);
  port_test::unbind(ss_call::memory_card_move);
  port_test::unbind(ss_call::nfSetTrnsl);
}
