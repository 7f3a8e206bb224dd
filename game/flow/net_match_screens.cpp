// The network mode's versus and result screens and the lobby screen a fight returns to: which
// picture works each builds through the network screens' picture maker, and the player test used
// around network matches. A picture the maker cannot supply (no free work, or the maker not there)
// is left out and the set-up goes on with the next one.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/cockpit.h"
#include "game/flow/hud_services.h"
#include "game/flow/sys.h"
#include "game/graphics/fl_render_state.h"

using namespace hud;

namespace {

WORK* picture(int32_t set, int32_t number, uint32_t slot) { return svc.tk_eff_set(set, number, slot); }
WORK* picture(int32_t set, int32_t number, const char* step) { return picture(set, number, step_slot(step)); }

// The local player's side is 0 when USER_PL_ID is 0 and 1 for every other value; that side shows
// USER_RANK, the other one VS_USER_RANK. Ranks of 19 and above share entry 19, so a rank of 40
// still reads inside the table.
int32_t rank_picture(uint32_t side) {
  uint32_t own = USER_PL_ID != 0 ? 1 : 0;
  uint32_t rank = side == own ? USER_RANK : VS_USER_RANK;
  return rank_set_tbl[rank < 19 ? rank : 19];
}

// The position table holds one x, y pair per side, so side 1 reads entries 2 and 3. Side must be 0
// or 1.
void rank_work(uint32_t side, const float* xy) {
  WORK* w = picture(2, rank_picture(side), "tk_eff_dummy");
  if (w == nullptr) return;
  w->pos[0] = xy[2 * side];
  w->pos[1] = xy[2 * side + 1];
  w->side = static_cast<uint8_t>(side);
  w->kind[0] = 0;
}

void plates(uint8_t variant) {
  for (uint8_t side = 0; side < 2; side++) {
    WORK* w = picture(2, 0, port_slot_of(&tk_plate_re));
    // Goes on rather than returning, so a missing plate for side 0 does not cost side 1 its own.
    if (w == nullptr) continue;
    w->kind[0] = variant;
    w->shown = 0;
    w->side = side;
  }
}

}  // namespace

extern "C" {

// Folds every nonzero side to 1, which keeps rank_work inside the two pairs of the position table.
void vs_rank_set(int32_t side) { rank_work(side != 0 ? 1 : 0, vs_rank_pos_tbl); }

void vs_char_set() {
  svc.net_char_load(2);
  svc.tk_bg_set();
  picture(2, Play_Junle + 4, "tk_eff_dummy");
  picture(2, 12, "tk_eff_dummy");
  plates(0);
  vs_rank_set(0);
  vs_rank_set(1);
  picture(2, 11, port_slot_of(&tk_side_vs));
}

void result_char_set() {
  svc.tk_bg_set();
  picture(2, 15, port_slot_of(&tk_disp_user03));
  picture(2, 16, "tk_eff_dummy");
  // The extra pair of pictures appears once the battle count has reached its limit, or whatever
  // the count when Play_Junle is nonzero.
  if (BATTLE_CNT >= MAX_REBATTLE || Play_Junle != 0) {
    for (uint32_t i = 0; i < 2; i++) {
      WORK* w = picture(2, 28, "tk_eff_dummy");
      if (w == nullptr) continue;
      set_scale(w, 1.0f, 1.05f, 1.0f);
      w->disp_flags |= 0x10;
      w->pos[1] = -120.0f;
      // Takes the x values of the table's pairs, entries 0 and 2; the height is fixed at -120 for
      // both.
      w->pos[0] = re_cursor_pos_x_tbl[2 * i];
    }
  }
  picture(2, 11, port_slot_of(&tk_side_vs));
  plates(1);
  rank_work(0, re_rank_pos_tbl);
  rank_work(1, re_rank_pos_tbl);
  for (uint8_t side = 0; side < 2; side++) {
    WORK* w = picture(2, 27, port_slot_of(&tk_cursor_re));
    if (w == nullptr) continue;
    w->kind[0] = side;
    w->side = side;
  }
}

// Returns the message work if one was made, otherwise the picture made from number 10, which can
// itself be null, so callers have to test the result.
WORK* fight_appear() {
  memset(dcon_free_w, 0, port_data_size_dcon_free_w);
  kbd_act_flag = 0;
  dialog_act = 0;
  bg_set_flag = 0;
  Work_chain_init(3);
  Work_chain_init(5);
  bg_type = 0;
  flSetRenderState(20, bg_color_tbl[0]);
  bg_set_flag = 1;
  svc.net_item00_set();
  WORK* last = picture(1, 10, "tk_eff_dummy");
  if (last != nullptr) last->pos[2] = -1.0f;
  svc.net_time_disp();
  memset(ScreenWork, 0, port_data_size_ScreenWork);
  Work_chain_init(9);
  dialog_flag = 255;
  ROOM_EXIT_FLAG = 0;
  TASK_ACT_FLAG = 0;
  dialog_act = 0;
  kbd_act_flag = 0;

  WORK* message = nullptr;
  // At most one message is made: the manager message wins over both search states, and with no
  // flag matching the message stays null.
  if (manager_message_flag != 0) {
    message = picture(1, 37, "tk_manager_mv");
  } else if (VS_SEARCH_FLAG == 2) {
    message = picture(1, 64, "tk_message_mv");
  } else if (VS_SEARCH_FLAG == 1) {
    message = picture(1, 20, "tk_herecome_mv");
  }
  return message != nullptr ? message : last;
}

// Gives 1 only when the first byte is 1, the six listed bytes are all 0 and byte 8 of the current
// frame data is nonzero. The numbers are byte offsets from the start of PLW, so moving a field in
// that structure changes what is tested. The frame is looked up only after the other tests pass.
int32_t vs_no_hit_ck(PLW* p) {
  const uint8_t* b = reinterpret_cast<const uint8_t*>(p);
  static const uint16_t quiet[] = {350, 320, 597, 321, 335, 410};
  if (b[0] != 1) return 0;
  for (uint16_t at : quiet) {
    if (b[at] != 0) return 0;
  }
  return port_at<uint8_t>(p->wk.frame)[8] != 0 ? 1 : 0;
}

}  // extern "C"
