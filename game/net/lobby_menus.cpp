// The lobby's top menu (four items, five while invitations are offered), the news viewer and the
// invitation menu that pages through the offered invitations, confirms one and sends it; and what
// all the lobby's menus share. The lobby service that fills their counts is absent, so counts
// beyond the records that hold them are taken as those records' sizes.
#include "game/net/lobby_menus.h"

namespace lobby_call {

port_routine<int32_t()> Task_bar_ck{::Task_bar_ck, ::Task_bar_ck};
port_routine<int32_t(uint32_t, int32_t, int32_t)> tk_lever_ck3{::tk_lever_ck3, ::tk_lever_ck3};
port_routine<int32_t(uint32_t, uint32_t, int32_t, int32_t, uint32_t)> tk_lever_ck_tou{::tk_lever_ck_tou,
                                                                                      ::tk_lever_ck_tou};
port_routine<int32_t()> tk_sw_OK_ck{::tk_sw_OK_ck, ::tk_sw_OK_ck};
port_routine<int32_t()> tk_sw_CANCEL_ck{::tk_sw_CANCEL_ck, ::tk_sw_CANCEL_ck};
port_routine<uint32_t(int32_t, uint32_t)> nwSetEff_FreeDialog{::nwSetEff_FreeDialog, ::nwSetEff_FreeDialog};
port_routine<uint32_t(int32_t, uint32_t, uint32_t)> nwSetEff_FreeDialog2{::nwSetEff_FreeDialog2, ::nwSetEff_FreeDialog2};
port_routine<void()> memory_card_move_init{::memory_card_move_init, ::memory_card_move_init};
port_routine<int32_t(int32_t)> memory_card_move{::memory_card_move, ::memory_card_move};
port_routine<int32_t()> replay_save_move{::replay_save_move, ::replay_save_move};
port_routine<void(uint32_t)> GameTransSet{::GameTransSet, ::GameTransSet};
port_routine<int32_t(uint8_t*, int32_t)> check_kinsoku{::check_kinsoku, ::check_kinsoku};
port_routine<int32_t(int32_t)> nwReq_DownLoadData{::nwReq_DownLoadData, ::nwReq_DownLoadData};
port_routine<int32_t(int32_t)> nwReq_TopRankingSuu{::nwReq_TopRankingSuu, ::nwReq_TopRankingSuu};
port_routine<int32_t(int32_t)> nwReq_TopRankingData{::nwReq_TopRankingData, ::nwReq_TopRankingData};
port_routine<int32_t(int32_t)> nwReq_InvitationText{::nwReq_InvitationText, ::nwReq_InvitationText};
port_routine<int32_t(int32_t)> nwReq_InvitationRequest{::nwReq_InvitationRequest, ::nwReq_InvitationRequest};
port_routine<int32_t(int32_t)> nwReload_LobbyChar{::nwReload_LobbyChar, ::nwReload_LobbyChar};
port_routine<void()> net_time_disp{::net_time_disp, ::net_time_disp};
port_routine<int32_t()> nwErase_ProgressBar{::nwErase_ProgressBar, ::nwErase_ProgressBar};

}  // namespace lobby_call

// The link and selector are written only once the pool has given a piece, so a caller that ignores
// the result merely lacks that picture; a caller that sets more fields must test for null first,
// as lobby_mask does.
NET_EFF* lobby_piece(int32_t number, uint32_t move, uint32_t owner, int8_t kind) {
  WORK* w = tk_eff_set(1, number, move);
  if (w == nullptr) return nullptr;
  NET_EFF* e = net_eff(w);
  e->link = owner;
  e->kind = kind;
  return e;
}

NET_EFF* lobby_still(int32_t number) { return lobby_piece(number, port_slot_of(&::tk_eff_dummy)); }

// sz is not set here, so the piece keeps the depth scale it was made with. The scale flag is added
// to the flags already there rather than replacing them.
void lobby_mask(float x, float y, float z, float sx, float sy) {
  NET_EFF* e = lobby_still(28);
  if (e == nullptr) return;
  e->shown = 1;
  e->x = x;
  e->y = y;
  e->z = z;
  e->sx = sx;
  e->sy = sy;
  e->flags |= eff_scaled;
}

// lobby_step leaves the timer alone, so the 16 frames set here are what the next step counts down.
// decided also stays 1 until a later step clears it, as step 3 of the invitation menu does.
void lobby_decide(NW_MENU_WORK* w, uint8_t next_step) {
  w->decided = 1;
  w->timer = 16;
  lobby_step(w, next_step);
  net_mode_sound(net_sound_decide);
}

// The caller must have set the timer before entering sub-step `at`. With at = 2, sub-step 2 waits
// and closes the dialog, sub-step 3 waits 12 frames more, and then the menu is at step `next`,
// sub-step 0.
bool lobby_dialog_end(NW_MENU_WORK* w, uint8_t at, void (*close)(int32_t), int32_t dialog, uint8_t next) {
  if (w->sub_step == at) {
    if (net_below_zero(w->timer)) {
      w->timer = 12;
      w->sub_step = static_cast<uint8_t>(at + 1);
      close(dialog);
    }
    return true;
  }
  if (w->sub_step != at + 1) return false;
  // True is returned even on the call that changes the step. The sub-step is 0 again by then, so a
  // caller that went on would run its own opening sub-step and put its dialog up a second time.
  if (net_below_zero(w->timer)) lobby_step(w, next);
  return true;
}

namespace {

// certify_bytes is the distance between two buttons' confirmation texts: button 2's text starts
// 1536 bytes into the table.
constexpr uint32_t most_news = 4, most_buttons = 5, certify_bytes = 768;
constexpr int32_t free_dialog = 20;
// The direction of a page turn, kept in cursor2 from the list's step 1 until step 2 places the
// cursor.
constexpr uint8_t paged_up = 0, paged_down = 1;

uint8_t news() { return news_suu < most_news ? news_suu : most_news; }
uint8_t buttons() { return invitation_button_suu < most_buttons ? invitation_button_suu : most_buttons; }

// The news viewer's decide pause and its one-frame cursor signal, over sub-steps 0 and 1.
bool news_pause(NW_MENU_WORK* w) {
  // Step 3 is entered through lobby_step, so the first call finds sub-step 0 and starts the pause;
  // later calls only count it. The decide sound has been played by the caller.
  if (w->sub_step == 0) {
    w->decided = 1;
    w->timer = 16;
    w->sub_step = 1;
    return false;
  }
  return net_below_zero(w->timer);
}

// The invitation list: up and down over the page's buttons and on to the neighbouring pages.
int32_t invitation_list(NW_MENU_WORK* w) {
  lobby_call::Task_bar_ck();
  // A page without buttons gives -1, so the down press fails the cursor test and goes straight to
  // the page test. The value must stay signed for this.
  int32_t last = buttons() - 1;
  // One press is handled per call, with up before down, OK and cancel.
  if (net_pressed(0x1)) {
    if (w->cursor > 0) {
      w->cursor--;
      net_mode_sound(net_sound_cursor);
    } else if (w->page > 0) {
      net_mode_sound(net_sound_cursor);
      w->cursor2 = paged_up;
      lobby_step(w, 2);
      // The page changes before the request, which therefore names the new page. The cursor is
      // left for step 2 to place.
      w->page--;
      lobby_call::nwReq_InvitationText(w->page);
    }
  } else if (net_pressed(0x2)) {
    if (w->cursor < last) {
      w->cursor++;
      net_mode_sound(net_sound_cursor);
    } else if (w->page + 1 < invitation_page_suu) {
      net_mode_sound(net_sound_cursor);
      w->cursor2 = paged_down;
      lobby_step(w, 2);
      w->page++;
      lobby_call::nwReq_InvitationText(w->page);
    }
  } else if (net_pressed(net_pad_ok) && buttons() != 0) {
    lobby_decide(w, 3);
  } else if (net_pressed(net_pad_cancel)) {
    net_mode_sound(net_sound_cancel);
    return -2;
  }
  return -1;
}

// The confirmation of the chosen button: a free dialog with its text and a yes/no choice.
void invitation_confirm(NW_MENU_WORK* w) {
  switch (w->sub_step) {
    case 0: {
      // 1 is the answer that returns to the list and 0 the one that sends, so pressing OK at once
      // sends nothing.
      w->answer = 1;
      w->sub_step = 1;
      w->timer = 32;
      // A cursor beyond the page's buttons (a record written by data) shows the last text.
      uint32_t button = w->cursor < most_buttons ? w->cursor : most_buttons - 1;
      lobby_call::nwSetEff_FreeDialog2(free_dialog, port_data_addr_invitation_certify_string + certify_bytes * button,
                                       port_addr(&w->answer));
      break;
    }
    case 1:
      if (net_below_zero(w->timer)) w->sub_step = 2;
      break;
    case 2:
      if (net_pressed(net_pad_ok)) {
        dialog_signal = 1;
        w->timer = 16;
        w->sub_step = 3;
        net_mode_sound(net_sound_decide);
      } else if (net_pressed(net_pad_cancel)) {
        // Cancel returns to the list on the same call, without the two pauses that follow OK.
        lobby_step(w, 1);
        net_mode_sound(net_sound_cancel);
        nm_call::dialog_flag_set(free_dialog);
      } else {
        // The lever is read only when neither button was pressed, and its maximum of 1 limits the
        // answer to 0 or 1.
        nm_call::tk_lever_ck(port_addr(&w->answer), 1, lever_vertical);
      }
      break;
    case 3:
      // The same two waits as lobby_dialog_end, written out because the step that follows depends
      // on the answer.
      if (net_below_zero(w->timer)) {
        w->timer = 12;
        w->sub_step = 4;
        nm_call::dialog_flag_set(free_dialog);
      }
      break;
    case 4:
      if (!net_below_zero(w->timer)) break;
      if (w->answer != 0) {
        lobby_step(w, 1);
      } else {
        lobby_step(w, 5);
        // The same limit as for the text, so the invitation sent is the one whose confirmation was
        // shown.
        uint32_t button = w->cursor < most_buttons ? w->cursor : most_buttons - 1;
        lobby_call::nwReq_InvitationRequest(invitation_button[button]);
      }
      break;
    default:
      break;
  }
}

// The service's answer, shown for 120 frames after the dialog has opened.
void invitation_answer(NW_MENU_WORK* w) {
  // This covers sub-steps 2 and 3 and ends at the list, step 1. It has to come first and return,
  // since sub-step 0 below opens the dialog.
  if (lobby_dialog_end(w, 2, lobby_close_free_dialog, free_dialog, 1)) return;
  if (w->sub_step == 0) {
    w->timer = 32;
    w->sub_step = 1;
    lobby_call::nwSetEff_FreeDialog(free_dialog, port_data_addr_anser_string);
  } else if (w->sub_step == 1 && net_below_zero(w->timer)) {
    w->timer = 120;
    w->sub_step = 2;
  }
}

}  // namespace

extern "C" {

// Called once a frame with a record that starts at step 0. It returns -1 while the menu runs, then
// the chosen item's number.
int32_t nwSetMenu_LobbyTop(uint32_t address) {
  NW_MENU_WORK* w = port_at<NW_MENU_WORK>(address);
  switch (w->step) {
    case 0:
      w->step = 1;
      nm_call::tk_bg_set();
      lobby_still(147);
      lobby_still(179);
      lobby_piece(15, port_slot_of(&::tk_eff_mv1));
      if (invitation_page_suu != 0) lobby_piece(146, port_slot_of(&::tk_eff_invitaion));
      lobby_piece(26, port_slot_of(&::tk_eff_mv2), address, 0);
      lobby_call::net_time_disp();
      break;
    case 1:
      lobby_call::Task_bar_ck();
      // The position is kept in lobby_cursor[0], outside the record, and nothing here resets it,
      // so the menu opens on the item last used. The maximum is an index: 4 allows items 0 to 4.
      nm_call::tk_lever_ck(port_data_addr_lobby_cursor, invitation_page_suu != 0 ? 4 : 3, lever_vertical);
      w->cursor = lobby_cursor[0];
      if (net_pressed(net_pad_ok)) lobby_decide(w, 2);
      break;
    case 2:
      // Step 2 does not read the lever, so this menu cannot move the choice during the pause.
      if (net_below_zero(w->timer)) return static_cast<int8_t>(lobby_cursor[0]);
      break;
    default:
      break;
  }
  return -1;
}

// Both cancel and a finished decide return 0; what tells them apart is decided, which the decide
// pause sets to 1. Until then the result is -1.
int32_t nwSetMenu_Infomation(uint32_t address) {
  NW_MENU_WORK* w = port_at<NW_MENU_WORK>(address);
  switch (w->step) {
    case 0: {
      w->step = 1;
      nm_call::tk_bg_set();
      lobby_piece(148, port_slot_of(&tk_eff_mv_00331D70), address);
      lobby_still(180);
      uint32_t title = port_slot_of(&tk_eff_mv1_00331ED0);
      // Each title carries its index as its selector, which distinguishes pieces that share one
      // routine and one record.
      for (uint8_t i = 0; i < news(); i++) lobby_piece(info_char_tbl__52[i], title, address, static_cast<int8_t>(i));
      lobby_piece(26, port_slot_of(&tk_eff_mv3_00331FA0), address, 0);
      lobby_call::net_time_disp();
      break;
    }
    case 1:
      lobby_call::Task_bar_ck();
      // Without news the check would be given the maximum -1; the cursor stays at 0.
      if (news() != 0 && nm_call::tk_lever_ck(port_addr(&w->cursor), news() - 1, lever_horizontal) != 0) {
        lobby_step(w, 2);
      } else if (net_pressed(net_pad_ok)) {
        lobby_step(w, 3);
        net_mode_sound(net_sound_decide);
      } else if (net_pressed(net_pad_cancel)) {
        net_mode_sound(net_sound_cancel);
        return 0;
      }
      break;
    case 2:
      // After a cursor move decided is 2 from one call to the next, then 0 again as step 1
      // returns. Input is not read during these two calls.
      if (w->sub_step == 0) {
        w->decided = 2;
        w->sub_step = 1;
      } else {
        w->decided = 0;
        lobby_step(w, 1);
      }
      break;
    case 3:
      if (news_pause(w)) return 0;
      break;
    default:
      break;
  }
  return -1;
}

// The steps run from set-up (0) to the list (1), which leads to a page turn (2) or to the decide
// pause (3), the confirmation (4) and the answer (5); 2, 4 and 5 lead back to the list. Only the
// list ends the menu, with -2 on cancel.
int32_t nwSetMenu_Invitation(uint32_t address) {
  NW_MENU_WORK* w = port_at<NW_MENU_WORK>(address);
  switch (w->step) {
    case 0:
      w->step = 1;
      nwSetChar_Invitation(address);
      break;
    case 1:
      return invitation_list(w);
    case 2:
      w->cursor = 0;
      // Paging up lands on the new page's last button, paging down on its first. With five buttons
      // the cursor becomes 4; without the test for none, 0 - 1 would be stored as 255.
      if (w->cursor2 == paged_up && buttons() != 0) w->cursor = static_cast<uint8_t>(buttons() - 1);
      lobby_step(w, 1);
      break;
    case 3:
      if (net_below_zero(w->timer)) {
        // decided is cleared here so that it is 0 while the confirmation is open.
        w->decided = 0;
        lobby_step(w, 4);
      }
      break;
    case 4:
      invitation_confirm(w);
      break;
    case 5:
      invitation_answer(w);
      break;
    default:
      break;
  }
  return -1;
}

// Only makes the pieces and ties them to the owner's record; the step is left to the caller.
int32_t nwSetChar_Invitation(uint32_t owner) {
  nm_call::tk_bg_set();
  lobby_piece(156, port_slot_of(&::tk_eff_mv_003423B0), owner);
  lobby_piece(56, port_slot_of(&::tk_eff_mv3_00342560), owner, 0);
  lobby_call::net_time_disp();
  return 0;
}

}  // extern "C"
