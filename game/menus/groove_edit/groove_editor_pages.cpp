// The groove editor: page one chooses the gauge kind, pages two and three switch abilities; a row
// of three buttons leads to the other pages and to the done button, which refuses to leave while
// the groove is over the points limit unless the limit is lifted.
#include "data_symbols.h"
#include "game/menus/groove_edit/groove_edit.h"
#include "game/menus/menu_calls.h"
#include "game/sound/sound_requests.h"
#include "port/runtime/table_call.h"

namespace {

constexpr uint32_t fade_colour = 0xFFFFFFFFu;
constexpr int32_t fade_in = 0, fade_out = 1;
constexpr int16_t page_fade = 21;
constexpr int16_t repeat_delay = 8;

struct page_shape {
  uint8_t build_step, run_step;
  int8_t done;  // d; d + 1 the previous page's button, d + 2 the next page's
  int8_t previous, next;  // pages the two buttons lead to
};
constexpr page_shape pages[3] = {
    {0, 1, 7, 2, 1},
    {2, 3, 6, 0, 2},
    {4, 5, 10, 1, 0},
};

bool wait_ends(int16_t& t) { return t-- <= 1; }

void go_to_page(int32_t p) {
  ge_editor_timer() = page_fade;
  ge_sub_step() = pages[p].build_step;
  ge_call::screen_fade_set(fade_colour, 20, fade_out);
}

// The wait of a build step; true once the page may be built.
bool build_wait() {
  int16_t& t = ge_editor_timer();
  if (t != 0) {
    t--;
    return false;
  }
  t = page_fade;
  ge_call::screen_fade_set(fade_colour, page_fade, fade_in);
  return true;
}

// Switches the ability under the cursor: points first, then the byte flips; page three then
// keeps one of each pair.
void switch_ability(int32_t page, int32_t delta) {
  if (possibility_buy_goods(page, delta) == 0) return;
  uint8_t* b = page == 1 ? ge_page2_buffer(ge_slot()) : ge_page3_buffer(ge_slot());
  b[ge_no] = static_cast<uint8_t>((b[ge_no] + delta) & 1);
  if (page == 2) subsystem_check();
}

void cancel(int32_t page) {
  const page_shape& ps = pages[page];
  if (page == 0 && ge_no == ge_gauge[ge_slot()]) {
    VorqSnd_cm_sd_Req(snd_cancel, snd_centre);
    possibility_buy_goods(0, 1);  // on the held kind: gives it back
    return;
  }
  if (ge_no != ps.done) {
    VorqSnd_cm_sd_Req(snd_cancel, snd_centre);
    ge_no = ps.done;
  }
}

void confirm(int32_t page) {
  const page_shape& ps = pages[page];
  if (ge_no >= ps.done) {
    if (page != 0) VorqSnd_cm_sd_Req(snd_ok, snd_centre);
    if (ge_no == ps.done) {
      old_ge_r_no = ps.run_step;
      ge_sub_step() = 6;
    } else {
      go_to_page(ge_no == ps.done + 1 ? ps.previous : ps.next);
    }
    return;
  }
  if (page == 0) {
    // Giving back the held kind answers 0; another kind is bought and held.
    if (possibility_buy_goods(0, 1) != 0) ge_gauge[ge_slot()] = ge_no;
  } else {
    switch_ability(page, 1);
  }
  groove_money_limit_ck();
}

void directions(int32_t page) {
  const page_shape& ps = pages[page];
  int16_t& delay = ge_timer();
  if (delay != 0) {
    delay--;
    return;
  }
  uint16_t d = op_swdata();
  if (d & (menu_up | menu_down)) {
    if (ge_no > ps.done) return;
    int32_t n = ps.done + 1;
    delay = repeat_delay;
    cs_snd_cur(0);
    int32_t e = ge_no;
    if (d & menu_up) e--;
    if (d & menu_down) e++;
    ge_no = static_cast<int8_t>((e + n) % n);
    return;
  }
  if ((d & (menu_left | menu_right)) == 0) return;
  if (ge_no >= ps.done) {
    cs_snd_cur2(0);
    int32_t i = ge_no - ps.done;
    i = (d & menu_left) ? (i + 1) % 3 : (i + 2) % 3;
    ge_no = static_cast<int8_t>(ps.done + i);
    return;
  }
  if (page == 0) return;
  switch_ability(page, (d & menu_left) ? -1 : 1);
  groove_money_limit_ck();
}

void page_step(int32_t page) {
  ge_mes_disp(page);
  int16_t& t = ge_editor_timer();
  if (t != 0) {
    t--;
    return;
  }
  if (ge_call::shot_ng_ck_no_snd() != 0) {
    cancel(page);
    return;
  }
  bool ok = page == 0 ? shot_ok_ck() != 0 : ge_call::shot_ok_ck_no_snd() != 0;
  if (ok) {
    confirm(page);
    return;
  }
  directions(page);
}

}  // namespace

extern "C" {

void mode_edit(int32_t) {
  port_table_call<void()>(mode_edit__195, sizeof mode_edit__195 / 4, ge_sub_step(), "mode_edit__195");
}

void mode_edit_0000() {
  ge_edited_slot() = static_cast<uint8_t>(ge_slot());
  if (!build_wait()) return;
  ge_sub_step() = pages[0].run_step;
  ge_page_closing() = 0;
  if (ge_gauge[ge_slot()] < 0) ge_gauge[ge_slot()] = ge_no_gauge;
  ge_no = 0;
  gr_menu_set02();
}

void mode_edit_0001() { page_step(0); }

void mode_edit_0002() {
  if (!build_wait()) return;
  ge_sub_step() = pages[1].run_step;
  ge_no = 0;
  gr_menu_set03();
}

void mode_edit_0003() { page_step(1); }

void mode_edit_0004() {
  if (!build_wait()) return;
  ge_sub_step() = pages[2].run_step;
  ge_no = 0;
  ge_page_closing() = 0;
  gr_menu_set04();
}

void mode_edit_0005() { page_step(2); }

void mode_edit_0006() {
  int32_t s = ge_slot();
  ge_sub_step() = ge_money[s] > ge_points_limit && groove_record(s)->limit_lifted == 0 ? 7 : 8;
}

void mode_edit_0007() {
  nfSetSize(1.0f);
  ge_warning_disp(ge_warning_mes_tbl[1]);
  if (ge_call::shot_ok_ck_no_snd() != 0 || ge_call::shot_ng_ck_no_snd() != 0) ge_sub_step() = old_ge_r_no;
}

void mode_edit_0008() {
  ge_editor_timer() = page_fade;
  ge_sub_step() = 9;
  ge_call::screen_fade_set(fade_colour, 20, fade_out);
}

void mode_edit_0009() {
  if (!wait_ends(ge_editor_timer())) return;
  ge_step() = 1;
  ge_sub_step() = 0;
  ge_page_closing() = 1;
}

}  // extern "C"
