// The rules and regulations screen: the index of the sixteen sections read page by page, and,
// when the lobby has delivered regulations, their list with each one's text and the line on
// which the player agrees to them or declines them.
#include <string.h>

#include "game/net/network_mode.h"
#include "game/net/screen_objects.h"
#include "game/net/select_screens.h"

namespace {

// The value nwSetMenu_RulesAndRegulation dispatches on. Open leads to run; run leads to close when
// the player cancels out of the index, or straight to agreed or declined from a confirmation.
// Close also ends in agreed, so merely leaving the index returns 0, just as agreeing does.
enum : uint8_t { step_open = 0, step_run = 1, step_close = 2, step_agreed = 3, step_declined = 4 };
// Values of sub_step while step is step_run. During open and close the same byte counts their own
// stages, so a change between those steps has to set it too.
enum : uint8_t { page_index = 0, page_section = 1, page_regulations = 2 };
enum : uint8_t { view_index = 0, view_section = 1, view_list = 2, view_answer = 3 };
// The index row after sections 0 to 15. It is not a section number, so index_page branches on it
// before calling section_pages.
constexpr uint8_t regulations_entry = 16;
constexpr int32_t sound_decide = 146, sound_back = 147;
constexpr int32_t agree_dialog = 25, decline_dialog = 38;
constexpr int32_t lever_vertical = 2, lever_horizontal = 3;
constexpr uint16_t pad_up = 0x1;
constexpr uint8_t in_lobby = 3;
constexpr int32_t rules_graphics = 4;
constexpr int32_t screen_pieces = 6;

NW_MENU_WORK* record(uint32_t address) { return port_at<NW_MENU_WORK>(address); }
bool lobby() { return COM_R_No_0 == in_lobby; }
void sound(int32_t id) { net_mode_sound(id); }

// The regulations delivered; more than the buffers hold counts as what they hold.
uint8_t regulations() {
  uint8_t n = static_cast<uint8_t>(reguration_read_num);
  return n > regulation_slots ? static_cast<uint8_t>(regulation_slots) : n;
}

// The number of pages of a section; a section outside the table, or a count byte outside
// module memory, has none.
uint8_t section_pages(uint8_t section) {
  if (!net_index_ok("sub_kiyaku_tbl", section, rule_sections)) return 0;
  // The table holds module addresses, and the byte at each address is that section's page count.
  uint32_t at = sub_kiyaku_tbl[section];
  if (!port_in_module(at, 1)) {
    port_asm_hole("sub_kiyaku_tbl: page count outside module memory");
    return 0;
  }
  return *port_at<uint8_t>(at);
}

// Callers pass a count less one, so a section without pages or an empty list gives -1; that counts
// as no movement and leaves the cursor alone.
bool lever(uint8_t* cursor, int32_t max, int32_t mode) {
  if (max < 0) return false;
  return nm_call::tk_lever_ck(port_addr(cursor), max, mode) != 0;
}

// Leaves page untouched, so the index reopens on the row the player came from; sub_step2 at 0
// makes index_page set its view again.
void to_index(NW_MENU_WORK* w) {
  w->sub_step2 = 0;
  w->step = step_run;
  w->sub_step = page_index;
  sound(sound_back);
}

// OK is tested before cancel, and cancel before the lever, so the cursor cannot move on the frame
// of a press. The lever's limit is 16 with regulations delivered and 15 without, which keeps the
// regulations row out of reach when there is nothing to list.
void index_page(NW_MENU_WORK* w) {
  switch (w->sub_step2) {
    case 0:
      w->view = view_index;
      w->decided = w->decided2 = 0;
      w->sub_step2 = 1;
      break;
    case 1:
      if (net_pressed(net_pad_ok)) {
        w->timer = 16;
        w->sub_step2 = 2;
        sound(sound_decide);
      } else if (net_pressed(net_pad_cancel)) {
        w->sub_step2 = 0;
        w->step = step_close;
        w->sub_step = 0;
        sound(sound_back);
      } else if (lever(&w->page, regulations() != 0 ? regulations_entry : regulations_entry - 1, lever_vertical)) {
        // On this page decided marks a cursor move; the OK press does not set it.
        w->decided = 1;
      }
      break;
    case 2:
      // Set to 16, the timer passes below 0 on the 17th call; page cannot change meanwhile because
      // the lever is not read in this stage.
      if (!net_below_zero(w->timer)) break;
      w->sub_step2 = 0;
      if (w->page == regulations_entry) {
        w->decided2 = 0;
        w->view = view_list;
        w->sub_step = page_regulations;
      } else {
        w->decided2 = 1;
        w->view = view_section;
        w->sub_step = page_section;
        w->cursor2 = 0;
        w->cursor = section_pages(w->page);
      }
      break;
    default:
      break;
  }
}

// cursor holds the section's page count and cursor2 the page being read: a count of 3 lets cursor2
// run from 0 to 2.
void section_page(NW_MENU_WORK* w) {
  switch (w->sub_step2) {
    case 0:
      w->sub_step2 = 1;
      w->decided = 1;
      w->cursor = section_pages(w->page);
      w->cursor2 = 0;
      break;
    case 1:
      if (net_pressed(net_pad_cancel)) {
        to_index(w);
      } else if (lever(&w->cursor2, static_cast<int32_t>(w->cursor) - 1, lever_vertical)) {
        w->decided = 1;
      }
      break;
    default:
      break;
  }
}

// The two confirmations' opening: a 16-frame pause, then the dialog on no after 32 more.
bool confirmation_opening(NW_MENU_WORK* w, int32_t dialog) {
  // result is the confirmation's stage and must be 0 on entry. The dialog opens on the 17th call
  // after the pause is set, and the second wait ends on the 33rd call after that. That last call
  // still returns true, so the caller first handles stage 3 one call later.
  switch (w->result) {
    case 0:
      w->timer = 16;
      w->result = 1;
      return true;
    case 1:
      if (net_below_zero(w->timer)) {
        w->result = 2;
        w->answer = 1;
        w->decided = 0;
        w->timer = 32;
        nm_call::tk_disp_dialog2(dialog, port_addr(&w->answer));
      }
      return true;
    case 2:
      if (net_below_zero(w->timer)) w->result = 3;
      return true;
    default:
      return false;
  }
}

// Goes back to the agree or decline line with view and cursor2 as they were. result keeps its old
// stage here; the next OK on that line clears it before a confirmation starts again.
void back_to_answer(NW_MENU_WORK* w, int32_t dialog) {
  w->sub_step2 = 3;
  nm_call::tk_erase_dialog(dialog);
}

void confirm_agree(NW_MENU_WORK* w) {
  if (confirmation_opening(w, agree_dialog)) return;
  switch (w->result) {
    case 3:
      lever(&w->answer, 1, lever_vertical);
      if (net_pressed(net_pad_ok)) {
        dialog_signal = 1;
        sound(sound_decide);
        w->timer = 16;
        // Yes waits in stage 4 and ends the screen; no waits in stage 6 and only closes the
        // dialog.
        w->result = w->answer == 0 ? 4 : 6;
      } else if (net_pressed(net_pad_cancel)) {
        // With the timer at 0, stage 6 erases the dialog on the very next call instead of after
        // the 16-frame wait.
        w->timer = 0;
        w->result = 6;
        sound(sound_back);
      }
      break;
    case 4:
    case 5:
      if (net_below_zero(w->timer)) w->step = step_agreed;
      break;
    case 6:
      if (net_below_zero(w->timer)) back_to_answer(w, agree_dialog);
      break;
    default:
      break;
  }
}

void confirm_decline(NW_MENU_WORK* w) {
  if (confirmation_opening(w, decline_dialog)) return;
  switch (w->result) {
    case 3:
      lever(&w->answer, 1, lever_vertical);
      if (net_pressed(net_pad_ok)) {
        w->timer = 16;
        w->result = 4;
        dialog_signal = 1;
        sound(sound_decide);
      } else if (net_pressed(net_pad_cancel)) {
        back_to_answer(w, decline_dialog);
        sound(sound_back);
      }
      break;
    case 4:
      if (!net_below_zero(w->timer)) break;
      // Both answers share the first wait: no then returns to the answer line, while yes waits
      // once more before declining.
      if (w->answer == 1) {
        back_to_answer(w, decline_dialog);
      } else {
        w->timer = 16;
        w->result = 5;
      }
      break;
    case 5:
      if (net_below_zero(w->timer)) w->step = step_declined;
      break;
    default:
      break;
  }
}

// Cursor values 0 to n - 1 are regulations and n is the answer line. Only a nonzero mode lets the
// lever reach n: with three regulations its limit is 3, against 2 in mode 0, where the list can be
// read but not answered.
void regulations_page(NW_MENU_WORK* w) {
  uint8_t n = regulations();
  switch (w->sub_step2) {
    case 0:
      w->decided2 = 0;
      w->cursor = w->cursor2 = 0;
      w->sub_step2 = 1;
      break;
    case 1:
      if (net_pressed(net_pad_ok)) {
        w->decided2 = 1;
        w->sub_step2 = 2;
        sound(sound_decide);
      } else if (net_pressed(net_pad_cancel)) {
        // With a nonzero mode, cancel does nothing here; the player has to go through the answer
        // line.
        if (w->mode == 0) to_index(w);
      } else if (lever(&w->cursor, w->mode != 0 ? n : n - 1, lever_vertical) && w->cursor == n) {
        w->view = view_answer;
        w->sub_step2 = 3;
        // The answer line opens on decline (1); agree is 0.
        w->cursor2 = 1;
      }
      break;
    case 2:
      if (net_pressed(net_pad_cancel)) {
        w->decided2 = 0;
        w->sub_step2 = 1;
        sound(sound_back);
      }
      break;
    case 3:
      // The lever runs first on each frame, but only an up press leaves the line. The cursor is
      // then set outright to the last regulation, or to 0 for an empty list.
      if (lever(&w->cursor, n, lever_vertical) && net_pressed(pad_up)) {
        w->view = view_list;
        w->sub_step2 = 1;
        w->cursor = n == 0 ? 0 : static_cast<uint8_t>(n - 1);
      } else if (net_pressed(net_pad_ok)) {
        w->decided = 1;
        sound(sound_decide);
        // Both confirmations begin from stage 0, so this has to precede the change of sub_step2.
        w->result = 0;
        w->sub_step2 = w->cursor2 == 0 ? 4 : 5;
      } else if (net_pressed(net_pad_cancel)) {
        // Cancel moves the choice from agree to decline; on decline it has no effect.
        if (w->cursor2 == 0) {
          w->cursor2 = 1;
          sound(sound_back);
        }
      } else {
        lever(&w->cursor2, 1, lever_horizontal);
      }
      break;
    case 4:
      confirm_agree(w);
      break;
    case 5:
      confirm_decline(w);
      break;
    default:
      break;
  }
}

// A rules piece: kind-6 table, owned by the screen's record; hidden ones start not shown.
void piece(uint32_t address, int32_t number, uint32_t move, int8_t selector, bool shown) {
  // A null result means no piece was made, and the screen goes on without it.
  WORK* p = tk_eff_set(screen_pieces, number, move);
  if (p == nullptr) return;
  NET_EFF* e = net_eff(p);
  e->link = address;
  e->kind = selector;
  if (!shown) e->shown = 0;
}

}  // namespace

extern "C" {

// Call once per frame: -1 while the screen runs, 0 when agreed or closed, 1 when declined. The
// step is read on entry, so an ending reached during one call is reported by the next.
int32_t nwSetMenu_RulesAndRegulation(uint32_t address) {
  NW_MENU_WORK* w = record(address);
  switch (w->step) {
    case step_open:
      entry_init_00340310(address);
      break;
    case step_run:
      entry_move_00340410(address);
      break;
    case step_close:
      entry_exit_00340C30(address);
      break;
    case step_agreed:
      return 0;
    case step_declined:
      return 1;
    default:
      break;
  }
  return -1;
}

void entry_init_00340310(uint32_t address) {
  NW_MENU_WORK* w = record(address);
  switch (w->sub_step) {
    case 0:
      // The wait covers the lobby's 20-frame fade to black, so the reset and graphics load come
      // after it; outside the lobby the same wait runs without a fade.
      w->timer = 20;
      w->sub_step = 1;
      if (lobby()) nm_call::screen_fade_set(net_black, 20, net_fade_out);
      break;
    case 1:
      if (net_below_zero(w->timer)) {
        w->sub_step = 2;
        net_screen_reset();
        net_char_load(rules_graphics);
      }
      break;
    case 2:
      w->step = step_run;
      // Must come before nwSetChar_RulesAndRegulation, which replaces this 0 with page_regulations
      // when mode is nonzero.
      w->sub_step = 0;
      nwSetChar_RulesAndRegulation(address);
      if (lobby()) {
        nm_call::screen_fade_set(net_black, 20, net_fade_in);
      } else {
        nm_call::screen_fade_set(net_white, 60, net_fade_in);
      }
      break;
    default:
      break;
  }
}

void entry_move_00340410(uint32_t address) {
  NW_MENU_WORK* w = record(address);
  switch (w->sub_step) {
    case page_index:
      index_page(w);
      break;
    case page_section:
      section_page(w);
      break;
    case page_regulations:
      regulations_page(w);
      break;
    default:
      break;
  }
}

void entry_exit_00340C30(uint32_t address) {
  NW_MENU_WORK* w = record(address);
  switch (w->sub_step) {
    case 0:
      // In the lobby the screen closes without a fade or a reset.
      if (lobby()) {
        w->sub_step = 2;
      } else {
        w->timer = 40;
        w->sub_step = 1;
        nm_call::screen_fade_set(net_white, 40, net_fade_out);
      }
      break;
    case 1:
      // The 40th call ends this wait, matching the fade's 40 frames, before the pieces are reset.
      if (net_counted_out(w->timer)) {
        w->sub_step = 2;
        net_screen_reset();
        w->step = step_agreed;
      }
      break;
    case 2:
      w->step = step_agreed;
      break;
    default:
      break;
  }
}

void nwSetChar_RulesAndRegulation(uint32_t address) {
  NW_MENU_WORK* w = record(address);
  uint32_t index_text = port_slot_of(&tk_eff0_mv_003410A0);
  nm_call::tk_bg_set();
  w->decided2 = 0;
  // A nonzero mode starts directly on the regulations list, without the index pieces.
  if (w->mode != 0) {
    w->view = view_list;
    w->sub_step = page_regulations;
    w->sub_step2 = 0;
    uint32_t list = port_slot_of(&tk_eff2_mv);
    piece(address, 5, list, 0, true);
    piece(address, 34, list, 0, true);
  } else {
    w->view = view_index;
    piece(address, 2, index_text, 0, true);
    piece(address, 2, port_slot_of(&tk_eff1_mv), 0, false);
  }
  piece(address, 4, port_slot_of(&tk_eff_waku), 0, true);
  piece(address, 2, port_slot_of(&tk_eff_mv_00340DD0), 0, false);
  piece(address, 39, port_slot_of(&tk_eff3_mv), 0, false);
  // Shares its move routine with the index text above; selector 1 in kind tells the two apart.
  if (regulations() != 0) piece(address, 33, index_text, 1, false);
  piece(address, 1, port_slot_of(&tk_eff_cursor1_mv_003412B0), 0, true);
  net_time_disp();
}

}  // extern "C"
