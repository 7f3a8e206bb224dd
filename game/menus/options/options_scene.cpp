// The options scene (mode 8 of the mode select): its six steps, the page list with the port's
// VIDEO row in file flow, the hand-over to each page and back, and the change test that decides
// whether leaving writes the system save.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/match_calls.h"
#include "game/menus/menu_calls.h"
#include "game/menus/menu_exit.h"
#include "game/menus/menu_pad.h"
#include "game/menus/options/options.h"
#include "game/sound/sound_requests.h"
#include "port/runtime/table_call.h"

extern "C" {
// The port's list order: VIDEO (page 8) after the display adjust.
const uint8_t port_option_page_order[9] = {0, 1, 2, 3, 8, 4, 5, 6, 7};
}

namespace {

// Drives the options scene from entry to exit. OptionModeMain calls the routine of option_step
// each frame, then moves the objects and queues the drawing. Step 0 copies the settings, step 1
// runs the list, and step 2 runs a page until option_menu_return brings step 1 back. Leaving
// passes through step 3, the save, only when op_change_ck finds a difference, and then through 4
// and 5, which fade out and end the scene.
constexpr int32_t list_set = 41;
constexpr int32_t menu_set = 7;
constexpr uint32_t port_pages = 9;
constexpr uint32_t extra_page = 6;



bool extra_unlocked() { return CS_Option_Work[opt_extra_page] != 0; }

// Two floats agree when equal or both not numbers, so a damaged float doesn't force a save.
bool same_float(const uint8_t* a, const uint8_t* b) {
  float x, y;
  memcpy(&x, a, 4);
  memcpy(&y, b, 4);
  // Comparing as floats also makes 0.0 and -0.0 equal, though their bytes differ.
  return x == y || (x != x && y != y);
}

// The game's list cursor after up/down: 6 is passed while the extra page is locked.
void list_move(uint16_t d) {
  int32_t c = page_cursor();
  if ((d & menu_up) != 0) {
    c--;
    if (c == 6 && !extra_unlocked()) c = 5;
  }
  if ((d & menu_down) != 0) {
    c++;
    if (c == 6 && !extra_unlocked()) c = 7;
  }
  // Wraps over eight pages: -1 becomes 7 and 8 becomes 0.
  page_cursor() = static_cast<uint8_t>((c + 8) % 8);
}

// The port's list order instead: 0, 1, 2, 3, 8, 4, 5, (6), 7, wrapping.
void port_list_move(uint8_t noted, uint16_t d) {
  uint32_t i = 0;
  while (i < port_pages && port_option_page_order[i] != noted) i++;
  if (i == port_pages) return;
  bool up = (d & menu_up) != 0;
  uint32_t n = up ? (i + port_pages - 1) % port_pages : (i + 1) % port_pages;
  // Page 6 is at index 7 of the order, so stepping on to index 6 or 8 can't leave the table. While
  // it is locked, up from page 7 gives index 7, then 6, which is page 5.
  if (port_option_page_order[n] == extra_page && !extra_unlocked()) n = up ? n - 1 : n + 1;
  page_cursor() = port_option_page_order[n];
}

}  // namespace

extern "C" {

void OptionModeMain(int32_t a) {
  // The step runs before the objects, so they see this frame's cursor and close flag.
  port_table_call<void(int32_t)>(cs_option_main_jmp__38, option_step(), "cs_option_main_jmp__38", a);
  Work_move(5);
  Work_move(3);
  GameTransSet(port_slot_of(menu_call::draw_dm23.fn));
}

void op_buff_set() {
  memcpy(op_buff, CS_Option_Work, sizeof op_buff);
  op_his_clear = 0;
}

bool op_change_ck() {
  const uint8_t* o = CS_Option_Work;
  const uint8_t* b = op_buff;
  // Bytes 13 to 15, 24 to 31 and from 78 on aren't compared, so a change there alone doesn't cause
  // a save; 16 to 23 are compared as two floats below.
  if (memcmp(o, b, 13) != 0 || memcmp(o + 64, b + 64, 14) != 0 || memcmp(o + 32, b + 32, 32) != 0) return true;
  if (!same_float(o + 16, b + 16) || !same_float(o + 20, b + 20)) return true;
  return op_his_clear != 0;
}

void cs_option_init_sub() {
  Palette_Init();
  Texture_Init();
  Work_init_all();
  menu_call::LoadReqKill();
  menu_call::camera_init(3);
  bg_type = 0;
  flSetRenderState(20, bg_color_tbl[0]);
  match_call::fog_init(0);
  match_call::light_set(0);
  match_call::mes_window_ini(0);
}

// page_cursor is kept, so the list opens on the page just left, while item_cursor goes back to 0.
// With list_step 0 the list is loaded and built anew.
void option_menu_return() {
  option_step() = 1;
  close_flag() = 1;
  item_cursor() = 0;
  list_step() = 0;
}

void cs_option_00(int32_t) {
  if (option_load_busy()) return;
  option_step() = 1;
  // Four bytes from offset 8 cover option_timer and page_value.
  memset(&sys_u8(8), 0, 4);
  page_step() = 0;
  list_step() = 0;
  page_cursor() = 0;
  // Copied on entry to the scene and not on a return to the list, so the test at exit covers
  // changes made on several pages.
  op_buff_set();
}

void cs_option_01__matched(int32_t) {
  switch (list_step()) {
    case 0:
      music_start() = 0;
      list_step() = 1;
      cs_option_init_sub();
      menu_call::load(list_set);
      menu_call::load(menu_set);
      return;
    case 1:
      if (option_load_busy()) return;
      // Has to be 0 before the new objects run, or they would hide themselves right after their
      // set-up.
      close_flag() = 0;
      option_timer() = 20;
      list_step() = 2;
      option_set_common();
      op_menu_set00();
      option_fade(20, 0);
      return;
    case 2:
      if (option_runs_out(option_timer())) list_step() = 3;
      return;
    case 3: {
      // Confirm is tested ahead of the timer, so the eight frames after a move don't hold it up as
      // they do cancel and the directions.
      if (shot_ok_ck() != 0) {
        if (page_cursor() != exit_page) {
          list_step() = 4;
        } else if (op_change_ck()) {
          option_timer() = 0;
          page_step() = 0;
          option_step() = 3;
        } else {
          option_step() = 4;
          option_timer() = 60;
        }
        return;
      }
      if (option_timer() > 0) {
        option_timer() = static_cast<int16_t>(option_timer() - 1);
        return;
      }
      if (option_cancel_pressed()) {
        if (page_cursor() != exit_page) {
          page_cursor() = exit_page;
          option_timer() = 8;
          cs_snd_can(0);
        }
        return;
      }
      uint16_t d = op_swdata();
      if ((d & (menu_up | menu_down)) != 0) {
        option_timer() = 8;
        cs_snd_cur(0);
        list_move(d);
      }
      return;
    }
    case 4:
      // One frame more than the fade, so the page doesn't start before the fade's 20 frames are
      // over.
      option_timer() = 21;
      list_step() = 5;
      option_fade(20, 1);
      return;
    case 5:
      if (option_runs_out(option_timer())) {
        option_step() = 2;
        page_step() = 0;
      }
      return;
    default:
      return;
  }
}

void cs_option_01(int32_t a) {
  bool watch = list_step() == 3 && option_file_flow();
  uint8_t noted = page_cursor();
  int16_t timer = option_timer();
  cs_option_01__matched(a);
  // A timer that went from 0 to 8 shows that the game's handler took a move or a cancel. Cancel is
  // ruled out next; for a move the cursor is worked out again from the noted page: down from page
  // 3 gave 4 and now gives 8.
  if (!watch || timer != 0 || option_step() != 1 || list_step() != 3 || option_timer() != 8) return;
  if (option_cancel_pressed()) return;
  port_list_move(noted, op_swdata());
}

void cs_option_02__matched(int32_t a) {
  port_table_call<void(int32_t)>(cs_option_02_jp__110, page_cursor(), "cs_option_02_jp__110", a);
}

void cs_option_02(int32_t a) {
  if (page_cursor() == video_page && option_file_flow()) {
    port_video_option_move(a);
    return;
  }
  cs_option_02__matched(a);
}

void cs_option_03(int32_t) {
  if (option_call::AutoSave() != 0) return;
  option_timer() = 60;
  option_step() = 4;
}

void cs_option_04(int32_t) {
  int16_t t = option_timer();
  option_timer() = static_cast<int16_t>(t - 1);
  // Counting from 60, the value 31 comes on the thirtieth frame; the 30 left over time the fade in
  // step 5.
  if (t == 31) {
    option_fade(30, 1);
    option_step() = 5;
  }
}

void cs_option_05(int32_t) {
  if (!option_runs_out(option_timer())) return;
  sys_work()->main_step = 0;
  Work_chain_init(5);
  Work_chain_init(3);
  demo_exit_sub();
}

}  // extern "C"
