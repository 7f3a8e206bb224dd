// Random tournament records, ranks, lobby steps, chat view, pool states, progress values (255.0
// and NaN patterns among them), banner records and palette arguments under the lobby boards'
// builders and pieces for 5,000 frames: no trap, the pool keeps its 300 works, nothing past
// ColorRam is written, and every hole names an absent service or a table with its index.
#include "game/graphics/fl_texture_slots.h"
#include "tests/module/net/lobby_boards_fixture.h"

using namespace net_test;
using namespace lobby_boards_test;

namespace {

// The start is fixed, so a fresh run draws the same sequence again; adding or removing a draw
// shifts the ones after it.
uint32_t seed = 0x2380u;
// Yields 24 bits, dropping the low eight, which repeat soonest in a power-of-two congruential
// generator. A result cast to int32_t is therefore never negative; callers that need the high bits
// shift it left by eight.
uint32_t next_random() {
  seed = seed * 1664525u + 1013904223u;
  return seed >> 8;
}
uint8_t random_byte() { return static_cast<uint8_t>(next_random()); }

uint8_t entries[10 * 32];
uint8_t palettes[4 * 32];

// Half the draws give the real address. Zero, an address close to the end of the 32-bit range, and
// one up to 63 bytes into the buffer, perhaps unaligned, come up one time in six each.
uint32_t some_address(uint32_t ours) {
  switch (next_random() % 6) {
    case 0: return 0;
    case 1: return 0xFFFFFFF0u - next_random() % 64;
    case 2: return ours + next_random() % 64;
    default: return ours;
  }
}

void call_builder() {
  switch (next_random() % 24) {
    case 0: tk_tournament_entrance(); break;
    case 1: tk_tournament_gallery(); break;
    case 2: tk_tournament_lobby(); break;
    case 3: tk_dcon_in_junle(); break;
    case 4: tk_dcon_junle_sel(); break;
    case 5: tk_machiai_set(static_cast<int32_t>(next_random() % 5) - 1); break;
    case 6: tk_taskbar_disp(); break;
    case 7: tk_rank_set(static_cast<int32_t>(next_random()), 1.0f, 2.0f); break;
    case 8: nwSetEff_AutoFight(static_cast<int32_t>(next_random() % 4), some_address(port_addr(entries))); break;
    case 9: nwSetEff_AutoSelectMark(random_byte()); break;
    case 10: nwSetEff_OrvaneInfomation(); break;
    case 11: nwSetEff_ConnectChar(static_cast<int32_t>(next_random() % 3 == 0 ? 24 : next_random())); break;
    case 12: nwSetEff_RankUpDown(static_cast<int32_t>(next_random() % 3)); break;
    // An argument of 0 comes up a third of the time: 1/4 forced plus 3/4 * 1/9 from the second
    // draw.
    case 13: nwInit_ProgressBar(next_random() % 4 == 0 ? 0 : next_random() % 9); break;
    case 14: set_tournament(); break;
    case 15: Set_DispPrivateStatus(); break;
    case 16: net_vs_room_obj(); break;
    case 17: net_vs_room_set(); break;
    case 18: Set_disp_tour_info(); break;
    case 19: net_vs_room_obj_init(); break;
    case 20: data_init_1line(); break;
    case 21: data_set_1line(); break;
    case 22: {
      // Palette arguments of any size and a source that may run off module memory.
      int32_t first = static_cast<int32_t>(next_random() % 40) - 12;
      // first runs from -12 to 27. One count in eight is shifted into the upper bits, so it is
      // mostly huge or negative; the guard bytes in the test show a write just past ColorRam.
      int32_t count = next_random() % 8 == 0 ? static_cast<int32_t>(next_random() << 8) : static_cast<int32_t>(next_random() % 20);
      netvorqsprpltset(some_address(port_addr(palettes)), first, count);
      break;
    }
    default: {
      // A piece of any of these routines (the pieces themselves draw the records each frame).
      WORK* w = tk_eff_set(1, static_cast<int32_t>(next_random() % 200),
                           port_slot_of(next_random() % 3 == 0   ? &tk_cursor_mv
                                        : next_random() % 2 == 0 ? &tk_string_mv
                                                                 : &tk_eff_mv_003300D0));
      // The selector runs from -2 to 5. The piece can be null when the pool has run out, hence the
      // test on both lines.
      if (w != nullptr) net_eff(w)->kind = static_cast<int8_t>(random_byte() % 8 - 2);
      if (w != nullptr) tournament_uv(w, ps2_float_value(next_random() << 8 | random_byte()));
      break;
    }
  }
}

// Runs before the builders and pieces of a frame. The larger records change by a byte at a time,
// so odd values build up in them, while flags and counters are redrawn; pieces made earlier then
// meet records that changed under them.
void mutate_records() {
  Tr_matching_chat = random_byte() % 4 == 0;
  Tour_start_flag = random_byte() % 8 == 0;
  Tour_exit_flag = random_byte() % 4 == 0;
  Tournament_status = random_byte() % 3;
  ENTRY_MAX = random_byte();
  ENTRY_SUU = random_byte();
  PLAZA_JOIN = static_cast<uint16_t>(next_random());
  EntryInfo[next_random() % sizeof EntryInfo] = random_byte();
  entries[next_random() % sizeof entries] = random_byte();
  DispEntryPtr = some_address(port_addr(entries));
  Cursor_ptr = static_cast<int8_t>(random_byte() % 12 - 2);
  Shot_ptr = random_byte() % 3 == 0;
  COM_R_No_0 = random_byte() % 5;
  COM_R_No_1 = next_random() % 4 == 0 ? random_byte() : random_byte() % 20;
  COM_R_No_2 = random_byte() % 6;
  USER_RANK = random_byte();
  Rank_Old = random_byte();
  USER_WIN = static_cast<uint16_t>(next_random());
  USER_LOSE = static_cast<uint16_t>(next_random());
  CHAT_LOG_VIEW = static_cast<int16_t>(next_random() % 3 == 0 ? next_random() : 0);
  CurrentBlockType = random_byte() % 10;
  mask_type_tbl[next_random() % sizeof mask_type_tbl] = random_byte();
  rank_start_tbl[next_random() % 4] = static_cast<int16_t>(next_random());
  rank_cube_tbl[next_random() % sizeof rank_cube_tbl] = random_byte();
  // Format texts of any bytes, some without their end.
  uint8_t* formats[] = {anon_208_003E0210, anon_298_003E0280, anon_301_003E02C8, anon_338_003E0310};
  uint8_t* t = formats[next_random() % 4];
  // Overwrites one of the first eight bytes, which can turn %d into %s or remove the terminating
  // zero.
  t[next_random() % 8] = (const uint8_t[]){'%', 'd', 's', 'l', 0, 'A', '9'}[next_random() % 7];
  string_tbl[next_random() % 4] = some_address(port_addr(entries));
  const uint32_t progress[] = {0x437F0000 /* 255.0 */, 0x7FC00000, 0xFFC00001, 0x7FFFFFFF, 0x42C80000, 0};
  // Replaced on about one frame in 16, so the add, erase and set-max calls below get to work on an
  // odd value for a while.
  if (next_random() % 16 == 0) progress_bar_ptr = ps2_float_value(progress[next_random() % 6]);
  if (next_random() % 16 == 0) progress_rate = ps2_float_value(next_random() << 8);
  switch (next_random() % 8) {
    case 0: nwAdd_ProgressBar(); break;
    case 1: nwErase_ProgressBar(); break;
    case 2: nwSetMax_ProgressBar(); break;
    default: break;
  }
  // Banner records: the incoming line and the banner pointer itself.
  if (next_random() % 32 == 0) NET_PUB_PTR = some_address(RAM_FREE_WORK_START + 0x5F0000);
  // NET_PUB_PTR may be 0 or out of range here, so the whole span of 6,152 bytes is checked first.
  // The byte written lies in 3840 to 4095.
  if (port_in_module(NET_PUB_PTR, 6152)) port_at<uint8_t>(NET_PUB_PTR)[3840 + next_random() % 256] = random_byte();
  PUB_DATA_OK = next_random() % 4 == 0 ? random_byte() : PUB_DATA_OK;
  PUB_CURRENT_NO = next_random() % 4 == 0 ? random_byte() : PUB_CURRENT_NO;
  palettes[next_random() % sizeof palettes] = random_byte();
}

// A work is counted either in a list or as free, so the sum must stay at 300; a work lost or
// counted twice would shift it.
int32_t pool_total() {
  int32_t used = 0;
  for (uint32_t l = 0; l < work_list_count; l++) used += Work_chain_ctr[l];
  return used + Work_free_ctr;
}

bool known_hole(const char* name) {
  static const char* const named[] = {"GetMaxLevel", "tk_tor_num_tbl", "win_tex_u_tbl", "nwDispStr_Html",
                                      "NET_PUB_PTR", "tk_blacklist_init"};
  for (const char* c : named) {
    if (strcmp(name, c) == 0) return true;
  }
  // Tables named with the index they were asked for.
  const char* open = strchr(name, '[');
  // Accepts a name such as x[12]: something before the bracket and a closing one last. The null
  // test comes first, so an empty name never reaches the strlen(name) - 1 index.
  return open != nullptr && open != name && name[strlen(name) - 1] == ']';
}

}  // namespace

TEST(net_lobby_boards_mutation, random_records_under_the_builders_and_pieces_for_5000_frames) {
  lobby_boards_test::fresh();
  port_holes_reset();
  // The full-width table the bar's number is drawn with.
  static uint8_t wide[512];
  for (uint32_t b = 0; b < 256; b++) wide[2 * b] = 0x82, wide[2 * b + 1] = static_cast<uint8_t>(b);
  // zen_tbl still holds this address after the test returns, so the table has to be static.
  zen_tbl = port_addr(wide);
  memset(TexCtrlWork, 0xFF, sizeof TexCtrlWork);
  TexWorkPtr = PalWorkPtr = 0;
  // Guard bytes past the sprite palettes: the bytes there now must stay.
  uint8_t after[64];
  const uint8_t* past = reinterpret_cast<const uint8_t*>(ColorRam) + sizeof ColorRam;
  memcpy(after, past, sizeof after);
  int32_t worst = 300;
  for (int32_t frame = 0; frame < 5000; frame++) {
    mutate_records();
    if (next_random() % 3 == 0) call_builder();
    // Empties lists 3 and 5 every 250 frames, 20 times in the run, so their works return to the
    // pool and later builders find room.
    if (frame % 250 == 249) {
      Work_chain_init(3);
      Work_chain_init(5);
    }
    Work_move(3);
    int32_t total = pool_total();
    // Keeps the latest wrong total, so one bad frame fails the test even if the count recovers.
    if (total != 300) worst = total;
  }
  EXPECT_EQ(worst, 300);
  EXPECT_EQ(memcmp(after, past, sizeof after), 0);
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
