// The lobby's database corner: the four-item database menu, the download list with its confirm,
// transfer, check and store steps, and the ranking table with its page buttons; beside them the
// rebuild of the download screen, the check of a received item, its store as a replay or as
// settings, and the exchange of the edit colours between the two consoles.
#include <string.h>

#include "game/menus/menu_sys.h"
#include "game/net/lobby_menus.h"

namespace {

// A page of the ranking table holds 5 rankers. 14720 bytes is the size copied into ReplayWork, and
// dcon_task_init starts download_data_length at the same number.
constexpr uint32_t list_rows = 3, name_bytes = 128, received_offset = 0x10000;
constexpr uint32_t replay_bytes = 14720, ranker_page = 5, colour_half = 96;
constexpr uint8_t kind_settings = 0, kind_replay = 1;
constexpr int32_t dialog_confirm = 4, dialog_receiving = 6, dialog_failed = 9, dialog_received = 13;
constexpr uint8_t network_mode = 5, max_page = 255;

// The lobby's item count as far as the three names and rows go.
uint8_t items() { return download_suu < list_rows ? download_suu : list_rows; }
// The checksum and the store both read the received item through this one address, so it must stay
// the same from transfer to save.
uint32_t received_at() { return RAM_FREE_WORK_START + received_offset; }

// The fade is given 20, and download_store sets its timer to the same 20 beside each call; change
// the two together.
void fade(int32_t kind) { nm_call::screen_fade_set(net_white, 20, kind); }

// True when the name of the item at the cursor holds the mark of a settings item; a cursor
// beyond the names has an empty name.
bool settings_item(uint8_t cursor) {
  if (cursor >= list_rows) return false;
  const uint8_t* name = download_file_name + name_bytes * cursor;
  uint32_t n = net_text_length(port_addr(name), name_bytes);
  uint32_t m = net_text_length(port_data_addr_download_option_mark, sizeof download_option_mark);
  if (m > n) return false;
  // Tries every offset where the whole mark still fits: a 10-character name and a 3-character mark
  // give offsets 0 to 7. The length test above keeps a name shorter than the mark out of the loop.
  for (uint32_t i = 0; i + m <= n; i++) {
    if (memcmp(name + i, download_option_mark, m) == 0) return true;
  }
  return false;
}

// ---- Download ----

void download_list(NW_MENU_WORK* w) {
  // Switched on while the player browses. The confirm step turns it off, and the failed transfer
  // or the finished store turns it on again.
  Hear_Come_Enable = 1;
  lobby_call::Task_bar_ck();
  // The way-out row sits just after the last name: with 2 items the cursor runs 0 to 2 and 2
  // leaves; with none, row 0 is already the way out. Cancel only moves the cursor there, so
  // leaving still takes a decide.
  uint8_t way_out = items();
  nm_call::tk_lever_ck(port_addr(&w->cursor), way_out, lever_vertical);
  if (net_pressed(net_pad_ok)) {
    lobby_decide(w, 2);
  } else if (net_pressed(net_pad_cancel) && w->cursor != way_out) {
    w->cursor = way_out;
    net_mode_sound(net_sound_cancel);
  }
}

void download_confirm(NW_MENU_WORK* w) {
  switch (w->sub_step) {
    case 0:
      Hear_Come_Enable = 0;
      w->timer = 32;
      // The answer starts at 1, which leads back to the list, so pressing OK without moving the
      // cursor declines the download.
      w->answer = 1;
      nm_call::tk_disp_dialog2(dialog_confirm, port_addr(&w->answer));
      w->sub_step = 1;
      break;
    case 1:
      if (net_below_zero(w->timer)) w->sub_step = 2;
      break;
    case 2:
      nm_call::tk_lever_ck(port_addr(&w->answer), 1, lever_vertical);
      if (net_pressed(net_pad_ok)) {
        dialog_signal = 1;
        w->timer = 16;
        w->sub_step = 3;
        net_mode_sound(net_sound_decide);
      } else if (net_pressed(net_pad_cancel)) {
        // Cancel skips the closing sub-step, so it has to erase the dialog itself.
        lobby_step(w, 1);
        net_mode_sound(net_sound_cancel);
        nm_call::tk_erase_dialog(dialog_confirm);
      }
      break;
    default:
      // Answer 1 returns to the list (step 1); answer 0 goes on to the transfer (step 4).
      lobby_dialog_end(w, 3, lobby_erase_dialog, dialog_confirm, w->answer == 1 ? 1 : 4);
      break;
  }
}

void download_transfer(NW_MENU_WORK* w) {
  switch (w->sub_step) {
    case 0:
      w->timer = 32;
      w->sub_step = 1;
      nm_call::tk_disp_dialog(dialog_receiving);
      break;
    case 1:
      if (net_below_zero(w->timer)) {
        // Cleared before the request goes out, so the verdict in sub-step 4 counts only a failure
        // recorded since then.
        w->failure = 0;
        w->sub_step = 2;
        lobby_call::nwReq_DownLoadData(w->cursor);
      }
      break;
    case 2:
      w->timer = 30;
      w->sub_step = 3;
      break;
    case 3:
      if (net_below_zero(w->timer)) {
        w->timer = 12;
        w->sub_step = 4;
        nm_call::tk_erase_dialog(dialog_receiving);
        lobby_call::nwErase_ProgressBar();
      }
      break;
    case 4:
      if (!net_below_zero(w->timer)) break;
      // The item is accepted only if the sum matches and no failure was recorded. The checksum is
      // called first, so download_ptr is moved even when the transfer failed.
      if (Calc_DownloadChecksum(received_at()) != 0 && w->failure == 0) {
        lobby_step(w, 6);
      } else {
        lobby_step(w, 5);
        Hear_Come_Enable = 1;
      }
      break;
    default:
      break;
  }
}

// A dialog shown for `frames`, closed over 12 more, then the step `next`.
void timed_dialog(NW_MENU_WORK* w, int32_t dialog, int16_t frames, uint8_t next) {
  // The closing helper gets the first look on every call. The dialog is opened only while the
  // sub-step is 0, so later frames don't put it up again.
  if (lobby_dialog_end(w, 1, lobby_erase_dialog, dialog, next) || w->sub_step != 0) return;
  w->timer = frames;
  w->sub_step = 1;
  nm_call::tk_disp_dialog(dialog);
}

// The save screen over the lobby until it has finished: the replay list for a replay, the
// silent system save for settings.
bool store_finished(uint8_t kind) {
  if (kind == kind_replay) {
    net_char_change = net_move_skip = net_draw_skip = 1;
    return lobby_call::replay_save_move() != 0;
  }
  net_char_change = 1;
  // On the frame the save finishes this returns before net_draw_skip is set and before draw_dm23
  // is queued; both happen only on unfinished frames.
  if (lobby_call::memory_card_move(1) != 0) return true;
  net_draw_skip = 1;
  lobby_call::GameTransSet(port_slot_of(&::draw_dm23));
  return false;
}

void download_store(NW_MENU_WORK* w) {
  switch (w->sub_step) {
    case 0:
      w->sub_step = 1;
      sys_u8(5) = 0;
      lobby_call::memory_card_move_init();
      // The kind is settled once and kept in the record, so the data placed below and the save
      // screen polled in sub-step 2 agree on it.
      w->mode = settings_item(w->cursor) ? kind_settings : kind_replay;
      w->timer = 20;
      fade(net_fade_out);
      // Puts the data in place before sub-step 2 runs the save, which is what writes it out.
      download_data_set(w->mode, received_at());
      break;
    case 1:
      if (net_below_zero(w->timer)) w->sub_step = 2;
      break;
    case 2:
      if (!store_finished(w->mode)) break;
      w->sub_step = 3;
      // The download screen is rebuilt before the fade back in, since the save screen took the
      // lobby's place.
      lobby_call::nwReload_LobbyChar(1);
      Set_DownLoadChar(port_addr(w));
      w->timer = 20;
      fade(net_fade_in);
      break;
    case 3:
      if (net_below_zero(w->timer)) {
        lobby_step(w, 1);
        Hear_Come_Enable = 1;
      }
      break;
    default:
      break;
  }
}

// ---- Ranking ----

uint8_t last_page() {
  // Pages count from 0: 5 rankers give (5 - 1) / 5 = 0, 6 give 1 and 11 give 2. A count of 0 gives
  // -1 / 5, which truncates to 0.
  int32_t last = (static_cast<int32_t>(top_ranker_suu) - 1) / static_cast<int32_t>(ranker_page);
  if (last < 0) return 0;
  // The page is a byte of the record: a count past 256 pages stops at the last one it can hold.
  return last < max_page ? static_cast<uint8_t>(last) : max_page;
}

// Turns a page into the 1-based number of its first ranker: page 0 asks from 1, page 2 from 11.
void request_page(uint8_t page) { lobby_call::nwReq_TopRankingData(page * static_cast<int32_t>(ranker_page) + 1); }

// The buttons are first, previous, next and last page. A request goes out only when the page
// really changes, so a press at either end sends nothing.
void ranking_page_button(NW_MENU_WORK* w) {
  uint8_t last = last_page();
  switch (w->cursor2) {
    case 0:
      if (w->page != 0) {
        w->page = 0;
        request_page(0);
      }
      break;
    case 1:
      if (w->page != 0) request_page(--w->page);
      break;
    case 2:
      if (w->page < last) request_page(++w->page);
      break;
    case 3:
      if (w->page < last) {
        w->page = last;
        request_page(last);
      }
      break;
    default:
      break;
  }
}

// Returns -2 when the player leaves the ranking and -1 while it goes on. The choice takes two
// calls: the first asks for the kind's ranker count, the next asks for the first page and moves to
// the table.
int32_t ranking_kinds(NW_MENU_WORK* w) {
  if (w->sub_step == 0) {
    lobby_call::Task_bar_ck();
    // The subtraction relies on more than one kind being present; both ways into this step test
    // top_rank_suu > 1 first.
    nm_call::tk_lever_ck(port_addr(&w->cursor), top_rank_suu - 1, lever_vertical);
    if (net_pressed(net_pad_ok)) {
      net_mode_sound(net_sound_decide);
      w->decided = 1;
      w->sub_step = 1;
      lobby_call::nwReq_TopRankingSuu(w->cursor);
    } else if (net_pressed(net_pad_cancel)) {
      net_mode_sound(net_sound_cancel);
      return -2;
    }
  } else {
    lobby_step(w, 2);
    w->decided = 0;
    w->decided2 = 1;
    w->cursor2 = 0;
    w->page = 0;
    lobby_call::nwReq_TopRankingData(1);
  }
  return -1;
}

int32_t ranking_table(NW_MENU_WORK* w) {
  if (w->sub_step == 0) {
    lobby_call::Task_bar_ck();
    nm_call::tk_lever_ck(port_addr(&w->cursor2), 3, lever_horizontal);
    if (net_pressed(net_pad_ok)) {
      w->decided = 1;
      // Until this timer has run out the sub-step stays 1 and no input is read, which spaces out
      // the page requests.
      w->timer = 16;
      w->sub_step = 1;
      net_mode_sound(net_sound_decide);
      ranking_page_button(w);
    } else if (net_pressed(net_pad_cancel)) {
      net_mode_sound(net_sound_cancel);
      // With a single kind the list of kinds was never shown, so cancel leaves the ranking instead
      // of stepping back to it.
      if (top_rank_suu <= 1) return -2;
      w->decided2 = 0;
      lobby_step(w, 1);
    }
  } else if (net_below_zero(w->timer)) {
    w->sub_step = 0;
    w->decided = 0;
  }
  return -1;
}

}  // namespace

extern "C" {

// Returns -1 while the menu is open, then the chosen item, 0 to 3, once the decide timer has run
// out.
int32_t nwSetMenu_DataBase(uint32_t address) {
  NW_MENU_WORK* w = port_at<NW_MENU_WORK>(address);
  switch (w->step) {
    case 0:
      w->step = 1;
      nm_call::tk_bg_set();
      lobby_still(150);
      lobby_still(181);
      lobby_piece(26, port_slot_of(&::tk_eff_mv3_003322A0), address, 0);
      if (download_suu == 0) lobby_mask(-5.0f, 67.0f, 1.0f, 1.7f, 1.1f);
      lobby_call::net_time_disp();
      break;
    case 1:
      lobby_call::Task_bar_ck();
      // The lever follows a selection table; with nothing to download the one 4 bytes further on
      // is used, matching the mask drawn over the menu in step 0.
      net_call::tk_lever_ck4(port_addr(&w->cursor), 3, lever_vertical,
                             port_data_addr_menu_sel_tbl + (download_suu != 0 ? 0 : 4));
      if (net_pressed(net_pad_ok)) {
        lobby_decide(w, 2);
      } else if (net_pressed(net_pad_cancel) && w->cursor != 3) {
        w->cursor = 3;
        net_mode_sound(net_sound_cancel);
      }
      break;
    case 2:
      if (net_below_zero(w->timer)) return w->cursor;
      break;
    default:
      break;
  }
  return -1;
}

// Returns 1 once the way out is decided and -1 until then. A good transfer runs through steps 4, 6
// and 7 and a failed one through 4 and 5; both end at the list, step 1.
int32_t nwSetMenu_DbDownLoad(uint32_t address) {
  NW_MENU_WORK* w = port_at<NW_MENU_WORK>(address);
  switch (w->step) {
    case 0:
      w->step = 1;
      Set_DownLoadChar(address);
      break;
    case 1:
      download_list(w);
      break;
    case 2:
      if (!net_below_zero(w->timer)) break;
      // Compares against the same row download_list used as its way out: with 2 items, cursor 2
      // leaves while 0 and 1 go to the confirm.
      if (w->cursor == items()) return 1;
      w->decided = 0;
      lobby_step(w, 3);
      break;
    case 3:
      download_confirm(w);
      break;
    case 4:
      download_transfer(w);
      break;
    case 5:
      timed_dialog(w, dialog_failed, 152, 1);
      break;
    case 6:
      timed_dialog(w, dialog_received, 92, 7);
      break;
    case 7:
      download_store(w);
      break;
    default:
      break;
  }
  return -1;
}

int32_t nwSetMenu_DbRanking(uint32_t address) {
  NW_MENU_WORK* w = port_at<NW_MENU_WORK>(address);
  switch (w->step) {
    case 0:
      if (w->sub_step == 0) {
        nm_call::tk_bg_set();
        lobby_piece(151, port_slot_of(&tk_eff_mv_003327E0), address);
        lobby_still(182);
        uint32_t cursor = port_slot_of(&tk_eff_mv3_00332FE0);
        lobby_piece(56, cursor, address, 0);
        lobby_piece(27, cursor, address, 1);
        lobby_call::net_time_disp();
        // Emptied before anything is requested, so rows from an earlier visit are not left in the
        // table.
        memset(top_ranker_buffer, 0, sizeof top_ranker_buffer);
        if (top_rank_suu > 1) {
          w->decided2 = 0;
          lobby_step(w, 1);
        } else {
          w->decided2 = 1;
          // With one kind or none there is nothing to choose: kind 0 is requested at once, and the
          // step stays 0 so that the next call asks for the rankers.
          w->sub_step = 1;
          lobby_call::nwReq_TopRankingSuu(0);
        }
      } else {
        lobby_step(w, 2);
        lobby_call::nwReq_TopRankingData(1);
      }
      break;
    case 1:
      return ranking_kinds(w);
    case 2:
      return ranking_table(w);
    default:
      break;
  }
  return -1;
}

int32_t Set_DownLoadChar(uint32_t address) {
  nm_call::tk_bg_set();
  lobby_piece(153, port_slot_of(&tk_eff_mv_00333AF0));
  lobby_still(183);
  uint32_t cursor = port_slot_of(&tk_eff_mv3_00333B80);
  lobby_piece(152, cursor, address, 0);
  lobby_piece(26, cursor, address, 1);
  // Masks the rows without an item: 1 item masks rows 1 and 2, and 3 or more mask none.
  for (uint32_t row = items(); row < list_rows; row++) lobby_mask(0.0f, mask_pos[row], 1.5f, 1.8f, 1.0f);
  lobby_call::net_time_disp();
  return 0;
}

// Adds up the bytes modulo 2^32 and returns 1 on a match. download_ptr ends just past the data, or
// stays at the start when the length is refused. A length of 0 reads nothing and matches only a
// checksum of 0.
int32_t Calc_DownloadChecksum(uint32_t start) {
  download_ptr = start;
  uint32_t length = download_data_length;
  // A length the lobby sends that reaches past module memory fails the check unread.
  if (length != 0 && !port_in_module(start, length)) return 0;
  uint32_t sum = 0;
  const uint8_t* at = length != 0 ? port_at<const uint8_t>(start) : nullptr;
  for (uint32_t i = 0; i < length; i++) sum += at[i];
  download_ptr = start + length;
  return sum == download_checksum ? 1 : 0;
}

void download_data_set(int32_t kind, uint32_t address) {
  if (kind == kind_replay) {
    if (!port_in_module(address, replay_bytes)) {
      port_asm_hole("download_data_set: a replay outside module memory");
      return;
    }
    memcpy(ReplayWork, port_at<const uint8_t>(address), replay_bytes);
  } else if (kind == kind_settings) {
    // A settings item carries nothing that is read here: the address goes unused and fixed values
    // are written. A kind other than these two changes nothing.
    CS_Option_Work[13] = CS_Option_Work[31] = 3;
    CS_Option_Work[78] = CS_Option_Work[79] = CS_Option_Work[80] = 1;
    memset(UsePlayer, 0xFF, 6);
    UsePlayer[6] = UsePlayer[7] = 0;
  }
}

int32_t trading_data_set() {
  if (sys_work()->game_mode != network_mode) return 0;
  // This console's half goes out, the other console's comes in.
  uint32_t half = USER_PL_ID != 0 ? colour_half : 0;
  editcol_tx_left = colour_half;
  // With USER_PL_ID 0 bytes 0 to 95 are sent and 96 to 191 received; otherwise the halves swap.
  // Consoles with differing IDs therefore end up with the same layout.
  editcol_tx_ptr = port_data_addr_NET_EDITCOL_WORK + half;
  editcol_rx_ptr = port_data_addr_NET_EDITCOL_WORK + (colour_half - half);
  return 0;
}

}  // extern "C"
