// The character phase's model items on the disc's own tables: made by the creator, run through
// the phase's opening and into its main frames as the scene machine runs list 5, with the holes
// and handler cells a whole-program test needs to see.
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/menus/select/select_item.h"
#include "game/menus/select/select_work.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/guest_image.h"
#include "port/runtime/slot_call.h"
#include "tests/module/framework/module_test.h"

namespace {

// Holes of the items' tables and handler table.
uint32_t item_holes() {
  static const char* const prefixes[] = {"sel_item10", "cursor_pos", "cursor_id_003CED50", "name_uv_tbl",
                                         "p_col_tbl",  "sel_label_no", "sel_item_grv"};
  uint32_t n = 0;
  for (int32_t i = 0; i < port_hole_count; i++)
    for (const char* p : prefixes)
      if (strncmp(port_holes[i].name, p, strlen(p)) == 0) n += port_holes[i].calls;
  return n;
}

int32_t cursor_shown() {
  for (uint32_t a = Work_chain_top[5]; a != 0; a = work_at(a)->next) {
    const SEL_MODEL_ITEM* it = sel_model_item(work_at(a));
    if (it->item_kind == 5 && it->side == 0 && it->shown) return 1;
  }
  return 0;
}

}  // namespace

// select_models_on_disc: side 0 choosing alone, the 47 items from the disc's creation table, the
// 141-frame opening with the sides locked, then 200 main frames with side 0 ready.
SCENARIO(select_models_on_disc) {
  port_guest_image_init();
  memset(&player_work, 0, sizeof player_work);
  Work_init_all_all();
  memset(SystemWork, 0, sizeof SystemWork);
  Sys = port_addr(SystemWork);
  sys_work()->challenger = 1;
  sys_work()->team_style = 3;
  sys_work()->unlock_bits[0] = 0xFFFFFFFFu;
  sys_work()->unlock_bits[1] = 0xFFFFu;
  memset(SelectWork, 0, sizeof SelectWork);
  SELECT_WORK* s = sel_work();
  s->cursor_cell[0][0] = 1;
  s->cursor_cell[0][1] = 5;
  s->cursor_cell[1][0] = 14;
  s->cursor_cell[1][1] = 2;
  s->pick_state[0] = s->pick_state[1] = 255;
  player_work[1].wk.char_id = 16;
  sel_item10_set();
  uint32_t kinds = 0;
  for (uint32_t a = Work_chain_top[5]; a != 0; a = work_at(a)->next) kinds |= 1u << (sel_model_item(work_at(a))->item_kind & 31);
  uint32_t cells = 0;
  for (uint32_t i = 0; i < 13; i++) cells += port_slot_valid(sel_item10_jmp__51[i]);
  printf("select models %d kinds 0x%x cells %u\n", Work_chain_ctr[5], kinds, cells);
  int32_t first_shown = -1;
  // The opening counts first, then runs the list; the main phase runs it, then counts.
  for (uint32_t f = 0; f < 141; f++) {
    s->frame_ctr++;
    Work_move(5);
    if (first_shown < 0 && cursor_shown()) first_shown = s->frame_ctr;
  }
  s->pick_state[0] = 0;
  for (uint32_t f = 0; f < 200; f++) {
    Work_move(5);
    if (first_shown < 0 && cursor_shown()) first_shown = s->frame_ctr;
    s->frame_ctr++;
  }
  int32_t shown = 0;
  for (uint32_t a = Work_chain_top[5]; a != 0; a = work_at(a)->next) shown += work_at(a)->shown != 0;
  printf("select models left %d shown %d, cursor shown from frame %d, holes %u\n", Work_chain_ctr[5], shown,
         first_shown, item_holes());
}
