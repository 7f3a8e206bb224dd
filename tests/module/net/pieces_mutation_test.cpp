// Random screen bytes, links, lobby flags, dialog ids, one-line blocks and random creation of
// every piece for 3,000 frames: no trap, the pool keeps its 300 works, and every read outside a
// table or a record is a hole that names the table and the index.
#include "tests/module/net/net_fixture.h"
#include "tests/module/net/net_mutation.h"

using namespace net_test;

namespace {

// One stream with a fixed seed feeds every choice in this test, so adding, removing or reordering
// a draw changes all that follows it.
net_mutation::random_stream numbers{0x2260u};
uint32_t next_random() { return numbers.next(); }
uint8_t random_byte() { return numbers.byte(); }

NW_MENU_WORK screens[4];
uint8_t texts_pool[256];
// Forty records of 20 bytes, each with the address of its text at byte 12.
uint8_t line_pool[20 * 40];
NET_PUB_BLOCK pub;
KB_WORK keyboard_rec;

// These pieces get a screen record as their link, while the bar pieces below get another piece.
// The lists are kept apart so that create_some can give each kind its own sort of link.
void (*const screen_pieces[])(WORK*) = {
    tk_eff_cursor1_mv, tk_eff_cursor5_mv, tk_eff_mv_0030FEA0, tk_eff_mv_00310430, tk_eff_mv3_003322A0,
    tk_eff_mv2, tk_eff0_mv_00312740, tk_eff_mv3, tk_eff_mv4, tk_eff_mv5, tk_eff_mv6, tk_eff_mv3_0032A210,
    tk_eff_mv9, tk_eff0_mv, tk_effd_mv, tk_eff_dummy, tk_eff_mv_window, tk_eff_mv, tk_eff_mv_cursor,
    tk_manager_mv, tk_herecome_mv, tk_message_mv, tk_ms_cursor, cm_1line_icon, cm_1line_kabe,
    cm_1line_font, tk_dialog_mv00, tk_dialog_mv01, tk_dialog_mv02, tk_dialog_mv03, tk_dialog_mv04};
void (*const bar_pieces[])(WORK*) = {tk_mmenu_mv00, tk_mmenu_mv01, tk_mmenu_mv02};

// Half of the links are one of the four screens, a quarter are 0 and a quarter are an address near
// the top of the 32-bit range, so the pieces must cope with all three.
uint32_t screen_link() {
  switch (next_random() % 4) {
    case 0: return 0;
    case 1: return 0xFFFFFF00u;
    default: return port_addr(&screens[next_random() % 4]);
  }
}

// The live work of list 3 at position n, or 0.
uint32_t some_piece() {
  // With five works on the list, a draw of 5, 6 or 7 runs off its end and gives 0.
  uint32_t n = next_random() % 8;
  for (uint32_t a = Work_chain_top[3]; a != 0; a = work_at(a)->next) {
    if (n-- == 0) return a;
  }
  return 0;
}

// Changes a few bytes a frame and leaves the rest, so the pieces meet states that build up over
// many frames. It runs before the pieces move and may spoil the text addresses and the last text
// byte, which the frame loop then repairs.
void mutate_records() {
  for (NW_MENU_WORK& s : screens) {
    uint8_t* b = reinterpret_cast<uint8_t*>(&s);
    // Each screen gets one small value, 0 to 15, every frame. A full-range byte follows in about
    // one frame of eight.
    b[next_random() % sizeof s] = random_byte() % 16;
    if (next_random() % 8 == 0) b[next_random() % sizeof s] = random_byte();
  }
  texts_pool[next_random() % sizeof texts_pool] = random_byte();
  line_pool[next_random() % sizeof line_pool] = random_byte();
  reinterpret_cast<uint8_t*>(&pub)[next_random() % sizeof pub] = random_byte();
  // The raw byte written into the block above would seldom give a small value, so the icon and
  // style are also drawn from their low values in one frame of four.
  if (next_random() % 4 == 0) pub.flags[next_random() % 2].icon = random_byte() % 2;
  if (next_random() % 4 == 0) pub.header[next_random() % 2].style = random_byte() % 3;
  HC_input_signal = random_byte() % 2;
  HC_input_ok = random_byte() % 2;
  HC_ng_flag = random_byte() % 8 == 0;
  HC_cursor = static_cast<int8_t>(random_byte() % 5 - 1);
  if (next_random() % 16 == 0) dialog_flag = random_byte();
  // Comes after the full-range draw, so 255 wins when both happen in one frame.
  if (next_random() % 8 == 0) dialog_flag = 255;
  dialog_signal = random_byte() % 2;
  FONT_MOVE_END = (const uint8_t[]){0, 1, 255, 7}[next_random() % 4];
  PUB_DATA_OK = random_byte() % 4;
  PUB_CURRENT_NO = random_byte() % 3;
  // The block's address stands in the list twice, so half of the frames have a usable block, and
  // the others 0 or an address past memory.
  NET_PUB_PTR = (const uint32_t[]){port_addr(&pub), 0, 0xFFFFF000u, port_addr(&pub)}[next_random() % 4];
  VS_SEARCH_FLAG = random_byte() % 16 == 0;
  routine_2 = random_byte() % 2;
  routine_3 = random_byte() % 4;
  signal2 = random_byte() % 2;
  Shot_ptr = random_byte() % 2;
  mess_cur_x = random_byte() % 3;
  mess_cur_y = random_byte() % 5;
  memory_card_port = random_byte() % 3;
  dcon_free_w[9] = random_byte() % 2;
  keyboard_rec.result = random_byte() % 8 == 0;
  keyboard_rec.line_x = static_cast<int32_t>(next_random()) - (1 << 22);
  kb = next_random() % 4 == 0 ? 0 : port_addr(&keyboard_rec);
  press(static_cast<uint16_t>(next_random() & 0x13F));
  if (next_random() % 32 == 0) manager_message[next_random() % 128] = random_byte();
  manager_handle[next_random() % 18] = random_byte();
}

void create_some() {
  uint32_t n = next_random() % 3;
  for (uint32_t i = 0; i < n; i++) {
    bool bar = next_random() % 5 == 0;
    WORK* w;
    if (bar) {
      w = tk_eff_set(static_cast<int32_t>(next_random() % 8), static_cast<int32_t>(next_random() % 200),
                     port_slot_of(bar_pieces[next_random() % 3]));
      if (w != nullptr) net_eff(w)->link = next_random() % 4 == 0 ? 0 : some_piece();
    } else {
      uint32_t r = next_random() % (sizeof screen_pieces / sizeof screen_pieces[0]);
      w = tk_eff_set(static_cast<int32_t>(next_random() % 8), static_cast<int32_t>(next_random() % 200),
                     port_slot_of(screen_pieces[r]));
      if (w != nullptr) net_eff(w)->link = screen_link();
    }
    // Creation can fail. There is then no work to fill in, and the loop goes on to the next one.
    if (w == nullptr) continue;
    NET_EFF* e = net_eff(w);
    // The kind runs from -1 to 3, while the item takes any signed byte, so table indexes can be
    // negative or far too large.
    e->kind = static_cast<int8_t>(random_byte() % 5 - 1);
    e->item = static_cast<int8_t>(random_byte());
  }
}

// Accepts a hole by its exact name or, through indexed_hole, by its form. Any other hole fails the
// test at the end.
bool known_hole(const char* name) {
  // The absent lobby text formatter and the full-width conversion's own report of its missing table.
  static const char* const callees[] = {"nwDispStr_Html", "han2zen: zen_tbl outside module memory"};
  for (const char* c : callees) {
    if (strcmp(name, c) == 0) return true;
  }
  return net_mutation::indexed_hole(name);
}

}  // namespace

TEST(net_pieces_mutation, random_screens_and_pieces_for_3000_frames) {
  fresh();
  port_holes_reset();
  // Every third entry is 0 and the others share the first eight line records: entry 10, for
  // example, points at record 2, 40 bytes into the pool.
  for (uint32_t m = 0; m < 130; m++) dialog_table[m] = m % 3 == 0 ? 0 : port_addr(line_pool) + 20 * (m % 8);
  for (uint32_t k = 0; k + 20 <= sizeof line_pool; k += 20) {
    uint32_t text = port_addr(texts_pool) + (k % 200);
    memcpy(line_pool + k + 12, &text, 4);
  }
  memset(texts_pool, 'A', sizeof texts_pool - 1);
  int32_t worst = 300;
  for (int32_t frame = 0; frame < 3000; frame++) {
    mutate_records();
    // Line texts stay inside their pool; the records' other bytes are the run's.
    for (uint32_t k = 0; k + 20 <= sizeof line_pool; k += 20) {
      // Builds the address again from its own first byte, which mutate_records may have changed.
      // The offset is at most 199 in a pool of 256 bytes, so every text starts inside it.
      uint32_t text = port_addr(texts_pool) + (line_pool[k + 12] % 200);
      memcpy(line_pool + k + 12, &text, 4);
    }
    // Puts the terminator back before any piece runs, since a random byte may have overwritten it
    // and a text could then run on past the pool.
    texts_pool[sizeof texts_pool - 1] = 0;
    create_some();
    // Resets the list seven times, at frames 399, 799 and so on up to 2799, straight after new
    // pieces may have been made. The total below must still be 300.
    if (frame % 400 == 399) Work_chain_init(3);
    Work_move(3);
    int32_t total = net_mutation::pool_total();
    // Keeps the latest wrong total, so a single bad frame fails the test even if the count is
    // right again later.
    if (total != 300) worst = total;
  }
  EXPECT_EQ(worst, 300);
  EXPECT_TRUE(net_mutation::holes_all_known(known_hole));
  // A run without any hole would mean that the random values never left a table, and the check on
  // the names would have proved nothing.
  EXPECT_TRUE(port_hole_count > 0);
}
