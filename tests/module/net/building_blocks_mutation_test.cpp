// Random cursor bytes, maxima, modes, skip tables, grid sizes, pad words and keyboard bytes into
// the lever checks; random message numbers, answer addresses and pool states into the dialog
// openers; random kind and watched bytes in the network menu's models; for 5,000 frames: no
// trap, no cursor outside its range, nothing taken from past a skip table, and the pool keeps
// its 300 works.
#include <stdlib.h>

#include "port/records/sys.h"
#include "tests/module/net/net_fixture.h"

using namespace net_test;

namespace {

uint32_t seed = 0x2300u;
uint32_t next_random() {
  seed = seed * 1664525u + 1013904223u;
  return seed >> 8;
}
uint8_t random_byte() { return static_cast<uint8_t>(next_random()); }

uint8_t line_pool[400];
char text_pool[64];
uint8_t answer, watched, cursor_byte, grid_column, grid_row;
// A skip table with what lies past it: the check may read only its first entries.
uint8_t skip_area[64];

int32_t pool_total() {
  int32_t used = 0;
  for (uint32_t l = 0; l < work_list_count; l++) used += Work_chain_ctr[l];
  return used + Work_free_ctr;
}

uint8_t some_key() {
  static const uint8_t keys[] = {0, 0, 0, 0x52, 0x51, 0x50, 0x4F, 0x2B, 0x28, 0x29, 0x04};
  return keys[next_random() % sizeof keys];
}

uint32_t some_address() {
  const uint32_t addresses[] = {0, port_addr(&answer), port_addr(&watched), 0xFFFFFFF0u, port_addr(text_pool)};
  return addresses[next_random() % 5];
}

bool failed;
void fail(const char* what) {
  if (!failed) {
    port_test::write("building blocks: ");
    port_test::write(what);
    port_test::write("\n");
  }
  failed = true;
}

// The skip table of `count` entries: random availability, everything past it available, so a
// read past the table shows as a cursor outside its range.
void random_skip(uint32_t count) {
  memset(skip_area, 0, sizeof skip_area);
  for (uint32_t i = 0; i < count; i++) skip_area[i] = next_random() % 3 == 0;
}

void levers() {
  for (uint32_t i = 0; i < 16; i++) tk_dc_sw[i] = next_random() % 3 == 0 ? random_byte() : 0;
  kbd[0] = some_key();
  kbd[2] = some_key();
  kbd[3] = next_random() % 4 == 0 ? random_byte() : 0;
  using lever_fn = int32_t (*)(uint32_t, int32_t, int32_t);
  const lever_fn plain[] = {tk_lever_ck, tk_ns_lever_ck, tk_lever_ck3};
  uint8_t max = random_byte() % 12;
  int32_t mode = next_random() % 5 == 0 ? random_byte() : static_cast<int32_t>(next_random() % 4);
  cursor_byte = next_random() % 6 == 0 ? random_byte() : static_cast<uint8_t>(next_random() % (max + 1u));
  uint8_t before = cursor_byte;
  uint32_t which = next_random() % 4;
  int32_t moved;
  if (which < 3) {
    moved = plain[which](port_addr(&cursor_byte), max, mode);
  } else {
    random_skip(max + 1u);
    moved = tk_lever_ck4(port_addr(&cursor_byte), max, mode, port_addr(skip_area));
  }
  if (moved != 0 && cursor_byte > max) fail("a lever check left its cursor past the maximum");
  if (moved == 0 && cursor_byte != before) fail("a lever check moved without saying so");
  if (which == 3 && moved != 0 && cursor_byte != max && skip_area[cursor_byte] != 0) {
    fail("the skipping check stopped on an unavailable entry");
  }
  tk_lever_ck(0xFFFFFFF8u, max, mode);  // a cursor outside module memory: nothing happens

  uint8_t columns = next_random() % 8 == 0 ? static_cast<uint8_t>(1 + next_random() % 3) : 2;
  uint8_t rows = static_cast<uint8_t>(1 + next_random() % 8);
  random_skip(static_cast<uint32_t>(columns) * rows);
  grid_column = next_random() % 6 == 0 ? random_byte() : static_cast<uint8_t>(next_random() % columns);
  grid_row = next_random() % 6 == 0 ? random_byte() : static_cast<uint8_t>(next_random() % rows);
  uint8_t c0 = grid_column, r0 = grid_row;
  moved = tk_lever_ck_tou(port_addr(&grid_column), port_addr(&grid_row), columns, rows, port_addr(skip_area));
  if (moved != 0 && (grid_column >= columns || grid_row >= rows)) fail("the grid check left the grid");
  if (moved == 0 && (grid_column != c0 || grid_row != r0)) fail("the grid check moved without saying so");
}

void openers() {
  if (next_random() % 3 != 0) return;
  int32_t m = next_random() % 4 == 0 ? random_byte() : static_cast<int32_t>(next_random() % 130);
  uint32_t owner = some_address(), text = some_address();
  switch (next_random() % 9) {
    case 0: tk_disp_dialog(m); break;
    case 1: tk_save_dialog_set(m); break;
    case 2: tk_disp_dialog2(m, owner); break;
    case 3: tk_erase_ID_dialog(m, owner, text); break;
    case 4: tk_disp_dialog_matching(); break;
    case 5: nwSetEff_FreeDialog(m, text); break;
    case 6: nwSetEff_FreeDialog2(m, text, owner); break;
    case 7: nwSetEff_ChatExplain(random_byte() % 3); break;
    default: tk_disp_dialog5(owner); break;
  }
  if (next_random() % 4 == 0) tk_erase_dialog(next_random() % 2 ? m : random_byte());
  if (next_random() % 6 == 0) dialog_signal = 1;
}

void models() {
  if (next_random() % 4 == 0) menu_model_set();
  if (next_random() % 3 == 0) {
    WORK* w = Pull_work(nullptr, 3, pull_top);
    if (w != nullptr) {
      NET_MENU_MODEL* m = net_menu_model(w);
      m->move = port_slot_of(&net_menu_mv);
      m->kind = random_byte() % 9;
      m->index = next_random() % 4 == 0 ? random_byte() : static_cast<uint8_t>(next_random() % 5);
      m->watched = some_address();
      m->phase = random_byte() % 4;
    }
  }
  watched = next_random() % 3 == 0 ? random_byte() : static_cast<uint8_t>(next_random() % 2);
  tmp_buff[0] = random_byte() % 5;
  tmp_buff[1] = random_byte() % 2;
  sys_work()->sub_step[2] = random_byte() % 5;
  if (next_random() % 5 == 0) bg_set_flag = 0;
  if (next_random() % 40 == 0) tk_bg_set();
}

void pool_pressure() {
  uint32_t r = next_random() % 100;
  if (r < 3) {
    while (Pull_work(nullptr, 7, pull_end) != nullptr) {
    }
  } else if (r < 12) {
    Work_chain_init(7);
  }
}

}  // namespace

TEST(net_building_blocks_mutation, random_levers_dialogs_and_menu_models_for_5000_frames) {
  fresh();
  Sys = port_addr(SystemWork);
  port_holes_reset();
  for (uint32_t k = 0; k < sizeof line_pool; k++) line_pool[k] = random_byte();
  for (uint32_t k = 0; k + 20 <= sizeof line_pool; k += 20) {
    uint32_t text = port_addr(text_pool) + (k % 40);
    memcpy(line_pool + k + 12, &text, 4);
  }
  memset(text_pool, 'A', sizeof text_pool - 1);
  for (uint32_t m = 0; m < 130; m++) dialog_table[m] = m % 5 == 0 ? 0 : port_addr(line_pool) + 20 * (m % 12);
  failed = false;
  int32_t worst = 300;
  for (int32_t frame = 0; frame < 5000; frame++) {
    pool_pressure();
    levers();
    openers();
    models();
    if (frame % 500 == 499) {
      Work_chain_init(3);
      Work_chain_init(5);
    }
    Work_move(5);
    Work_move(3);
    int32_t total = pool_total();
    if (total != 300) worst = total;
  }
  EXPECT_EQ(worst, 300);
  EXPECT_FALSE(failed);
  // Every hole names a table and an index (or is the full-width conversion's report of its
  // missing table, which the live texts of the dialogs use); the numbers past the message table
  // were among them.
  int32_t past_messages = 0;
  bool all_named = true;
  for (int32_t i = 0; i < port_hole_count; i++) {
    const char* name = port_holes[i].name;
    const char* open = strchr(name, '[');
    bool indexed = open != nullptr && open != name && name[strlen(name) - 1] == ']';
    if (!indexed && strcmp(name, "han2zen: zen_tbl outside module memory") != 0) {
      port_test::write("unexpected hole: ");
      port_test::write(name);
      port_test::write("\n");
      all_named = false;
    }
    past_messages += strncmp(name, "dialog_table[", 13) == 0 && atoi(name + 13) >= 130;
  }
  EXPECT_TRUE(all_named);
  EXPECT_TRUE(past_messages > 0);
  Work_chain_init(3);
  Work_chain_init(5);
  Work_chain_init(7);
}
