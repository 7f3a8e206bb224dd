// The six balloon messages: the grid on which the player edits them through the text entry
// (forbidden words masked as each one is entered), and the select menu's branch that stores the
// accepted messages with the system data.
#include <string.h>

#include "game/menus/menu_calls.h"
#include "game/net/network_mode.h"
#include "game/net/screen_objects.h"
#include "game/net/select_screens.h"

namespace ss_call {
port_routine<void()> memory_card_move_init{::memory_card_move_init, ::memory_card_move_init};
port_routine<int32_t(int32_t)> memory_card_move{::memory_card_move, ::memory_card_move};
port_routine<int32_t(uint8_t*)> check_kinsi{::check_kinsi, ::check_kinsi};
}  // namespace ss_call

namespace {

// The grid screen's record over network_work; its cursor piece reads the decided byte.
struct BALLOON_WORK {
  // The assertions below pin the byte positions, since other code reads this memory through its
  // own layout. step picks the phase (0 opens, 1 edits, 2 accepts, 3 backs out) and sub_step the
  // stage within it, so a change of step also has to set sub_step.
  int16_t timer;    // +0
  uint8_t step;     // +2
  uint8_t sub_step; // +3
  uint8_t inner;    // +4
  uint8_t spare;    // +5
  uint8_t pad6[6];
  uint8_t decided;  // +12
  uint8_t pad13[3];
};
static_assert(offsetof(BALLOON_WORK, inner) == 4);
static_assert(offsetof(BALLOON_WORK, spare) == 5);
static_assert(offsetof(BALLOON_WORK, decided) == offsetof(NW_MENU_WORK, decided));

// A slot is two bytes longer than a stored message, so a message that fills all 16 bytes still
// ends in zeros while it is edited.
constexpr uint32_t messages = 6, stored_bytes = 16, slot_bytes = 18;
static_assert(sizeof SerifuWork == messages * stored_bytes);
static_assert(sizeof edit_serifu_work == messages * slot_bytes);
constexpr uint8_t grid_columns = 2, grid_rows = 4, done_row = 3;
constexpr int32_t sound_decide = 146, sound_cancel = 147;
constexpr uint8_t key_enter = 0x28, key_escape = 0x29;
constexpr uint32_t kbd_raw = 2;
constexpr uint8_t message_length = 16, message_kind = 3;
constexpr uint8_t in_lobby = 3;
constexpr int32_t store_system_data = 1;
// The screen returns -1 while it is still running, so neither result may take that value.
constexpr int32_t result_accepted = 1, result_backed_out = -2;

uint8_t* slot(uint32_t m) { return edit_serifu_work + slot_bytes * m; }
// Inside the lobby the screen opens and closes without a fade, which skips the fade stages of
// open, accept and back_out.
bool fades() { return COM_R_No_0 != in_lobby; }

void pieces(BALLOON_WORK* w) {
  tk_eff_set2(0, port_slot_of(&::tk_eff_mv_003126B0));
  if (WORK* p = tk_eff_set2(1, port_slot_of(&::tk_eff_dummy)); p != nullptr) net_eff(p)->z = 0.1f;
  // The piece keeps the record's address and not a copy, so the record must stay in place while
  // the piece lives. A piece that could not be created is passed over.
  if (WORK* p = tk_eff_set(1, 26, port_slot_of(&::tk_eff0_mv_00312740)); p != nullptr) net_eff(p)->link = port_addr(w);
  net_time_disp();
}

void open(BALLOON_WORK* w) {
  memset(edit_serifu_work, 0, sizeof edit_serifu_work);
  // The strides differ: message 2 is copied from byte 32 of SerifuWork to byte 36 of the edit
  // buffer. The clearing above leaves zeros in the two bytes after each message.
  for (uint32_t m = 0; m < messages; m++) memcpy(slot(m), SerifuWork + stored_bytes * m, stored_bytes);
  w->step = 1;
  if (fades()) {
    w->timer = 20;
    w->sub_step = 0;
    nm_call::screen_fade_set(net_white, 20, net_fade_in);
  } else {
    w->sub_step = 1;
  }
  nm_call::tk_bg_set();
  w->inner = w->spare = w->decided = 0;
  mess_cur_x = mess_cur_y = 0;
  pieces(w);
}

// The cell under the grid cursor, 2 x row + column.
uint32_t cell() { return 2u * mess_cur_y + mess_cur_x; }

void grid(BALLOON_WORK* w) {
  Task_bar_ck();
  tk_lever_ck_tou(port_data_addr_mess_cur_x, port_data_addr_mess_cur_y, grid_columns, grid_rows,
                  port_data_addr_mess_in_ok_tbl__52);
  if (net_pressed(net_pad_ok) || kbd[kbd_raw] == key_enter) {
    w->decided = 1;
    w->inner = 0;
    w->sub_step = 2;
    net_mode_sound(sound_decide);
  } else if (net_pressed(net_pad_cancel) || kbd[kbd_raw] == key_escape) {
    net_mode_sound(sound_cancel);
    w->step = 3;
    w->sub_step = 0;
  }
}

// Holds the grid after a decision, with decided still set for the cursor piece, then branches on
// the cursor. The first call only starts the timer, which is why grid clears inner beforehand.
void decide_pause(BALLOON_WORK* w) {
  if (w->inner == 0) {
    w->timer = 16;
    w->inner = 1;
    return;
  }
  if (!net_below_zero(w->timer)) return;
  w->decided = 0;
  // The bottom row has to be tested before the cell number: row 3 gives cells 6 and 7, which lie
  // past the six messages and would otherwise just return to the grid.
  if (mess_cur_y == done_row) {
    w->step = 2;
    w->sub_step = 0;
  } else if (cell() < messages) {
    w->sub_step = 3;
    w->inner = 0;
  } else {
    // A cursor outside the grid's cells edits nothing.
    w->sub_step = 1;
  }
}

// Runs the text entry directly on the slot under the cursor. The slot is worked out again on each
// call, so the cursor has to stay put until the entry ends.
void edit(BALLOON_WORK* w) {
  if (cell() >= messages) {
    // The cursor left the messages while the entry was being opened: nothing to edit.
    w->sub_step = 1;
    return;
  }
  uint8_t* s = slot(cell());
  if (w->inner == 0) {
    w->inner = 1;
    nm_call::kb_input_init(0, 0, static_cast<int32_t>(port_addr(s)), message_length, message_kind);
    // The entry gets its first step in the frame that opens it, and that step's result is ignored.
    nm_call::kb_input_sub();
    return;
  }
  int32_t r = nm_call::kb_input_sub();
  if (r == 1) {
    // The slot keeps its two closing zeros, so the mask never reads past it.
    s[stored_bytes] = s[stored_bytes + 1] = 0;
    ss_call::check_kinsi(s);
  }
  // Both 1 and -1 end the entry and return to the grid, but only 1 runs the forbidden word check.
  // Other values keep the entry open.
  if (r == 1 || r == -1) w->sub_step = 1;
}

int32_t accept(BALLOON_WORK* w) {
  DCON_TASK* t = dcon_task_rec();
  switch (w->sub_step) {
    case 0:
      w->timer = 16;
      w->sub_step = 1;
      // This is the only place where the edits reach SerifuWork. The two closing bytes are left
      // behind, so a 16-byte message is stored without an end mark and readers must go by its
      // length.
      for (uint32_t m = 0; m < messages; m++) memcpy(SerifuWork + stored_bytes * m, slot(m), stored_bytes);
      break;
    case 1:
      if (!net_below_zero(w->timer)) break;
      w->decided = 0;
      if (!fades()) {
        w->sub_step = 3;
      } else {
        w->sub_step = 2;
        // The fade is timed by the task record's timer, while the pause before it used the
        // screen's own, so stage 2 must test t->timer.
        t->timer = 20;
        nm_call::screen_fade_set(net_white, 20, net_fade_out);
      }
      break;
    case 2:
      if (net_counted_out(t->timer)) w->sub_step = 3;
      break;
    default:
      return result_accepted;
  }
  return -1;
}

// Leaves without copying the slots back, so SerifuWork keeps its earlier messages and the next
// open overwrites the edits.
int32_t back_out(BALLOON_WORK* w) {
  switch (w->sub_step) {
    case 0:
      if (!fades()) {
        w->sub_step = 2;
      } else {
        w->timer = 20;
        w->sub_step = 1;
        nm_call::screen_fade_set(net_white, 20, net_fade_out);
      }
      break;
    case 1:
      if (net_counted_out(w->timer)) {
        w->sub_step = 2;
        Dcon_Work_Init();
      }
      break;
    default:
      return result_backed_out;
  }
  return -1;
}

}  // namespace

extern "C" {

// Runs one frame of the screen on the record at address, which must be zeroed before the first
// call because step 0 is what triggers open. Opening sets step to 1, so the same call goes on into
// the editing phase. A final result is repeated on further calls until the caller stops or clears
// the record.
int32_t nwSetMenu_BalloonMessage(uint32_t address) {
  BALLOON_WORK* w = port_at<BALLOON_WORK>(address);
  if (w->step == 0) open(w);
  switch (w->step) {
    case 1:
      switch (w->sub_step) {
        case 0:
          if (net_counted_out(w->timer)) {
            w->spare = 0;
            w->sub_step = 1;
            w->inner = 0;
          }
          break;
        case 1:
          grid(w);
          break;
        case 2:
          decide_pause(w);
          break;
        case 3:
          edit(w);
          break;
        default:
          break;
      }
      return -1;
    case 2:
      return accept(w);
    case 3:
      return back_out(w);
    default:
      return -1;
  }
}

// Drives the screen from the select menu: connect_step 0 prepares, 1 edits, 2 starts the memory
// card work and 3 waits for it. Backing out skips the card and resets both step counters at once.
int32_t mess_setting() {
  DCON_TASK* t = dcon_task_rec();
  switch (t->connect_step) {
    case 0:
      t->connect_step = 1;
      net_screen_reset();
      // Clearing the work area puts the record's step at 0, so the call reached by the
      // fall-through opens the screen in this same frame.
      memset(network_work, 0, net_screen_work_bytes);
      [[fallthrough]];
    case 1: {
      int32_t r = nwSetMenu_BalloonMessage(port_data_addr_network_work);
      if (r == result_backed_out) {
        t->connect_step = 0;
        t->screen_step = 0;
      } else if (r == result_accepted) {
        t->connect_step = 2;
      }
      break;
    }
    case 2:
      t->connect_step = 3;
      ss_call::memory_card_move_init();
      break;
    case 3:
      // Called once a frame while it returns 0, with the drawing handed to draw_dm23 meanwhile.
      // Any other value ends the wait and returns the menu to its first step, whatever the value
      // was.
      if (ss_call::memory_card_move(store_system_data) == 0) {
        net_draw_skip = 1;
        GameTransSet(port_slot_of(&::draw_dm23));
      } else {
        net_screen_reset();
        t->connect_step = 0;
        t->screen_step = 0;
        net_reload();
      }
      break;
    default:
      break;
  }
  return 0;
}

}  // extern "C"
