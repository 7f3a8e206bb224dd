// The replay list's counters: how many replays the ten entries hold, how many panels the list
// shows and, for a new save, which entry it goes to.
#include "data_symbols.h"
#include "game/menus/edit/replay_list_panels.h"

namespace {

constexpr int32_t entries = 10;
constexpr uint32_t entry_size = 20;
constexpr uint8_t status_free = 0, status_saved = 1, status_new = 2;
constexpr uint8_t card_full = 2;  // mc_w byte 3: no room on the card

uint8_t& status(int32_t n) { return ReplayInfo[entry_size * n + 9]; }

}  // namespace

extern "C" void gr_vm_data_set(int32_t new_save) {
  gr_data_ptr = 0;
  gr_data_num = 0;
  gr_data_ix = 0;
  gr_data_cnt = 0;
  int32_t highest = -1;
  for (int32_t n = 0; n < entries; n++) {
    if (status(n) != status_saved) continue;
    gr_data_num++;
    highest = n;
  }
  gr_panel_num = static_cast<uint8_t>(highest + 1);
  if (new_save == 0) {
    gr_no_data_f = 0;
    return;
  }
  gr_no_data_f = gr_data_num < entries && mc_w[3] != card_full ? 1 : 0;
  if (gr_no_data_f == 0) return;
  int32_t w = 0;
  while (w < entries && status(w) != status_free) w++;
  if (w < entries) status(w) = status_new;
  // A free entry among the saved ones reuses its panel; one past them needs a panel of its own.
  if (w < gr_data_num) {
    gr_no_data_f = 0;
  } else {
    gr_panel_num++;
  }
}

namespace {

constexpr float lit = 1.0f, dim = 0.6f;

uint8_t panel_no(const WORK* w) { return w->rtn[2]; }

void tint(WORK* w, float v) { w->rgb[0] = w->rgb[1] = w->rgb[2] = v; }

}  // namespace

extern "C" {

void gr_col_set3(WORK* w) {
  // Without panels there is no entry to show: the panel stays dim.
  if (gr_panel_num == 0) {
    tint(w, dim);
    return;
  }
  int32_t k = (static_cast<int32_t>(gr_data_ptr) + panel_no(w)) % static_cast<int32_t>(gr_panel_num);
  bool shown_entry = k < entries && status(k) != status_free;
  tint(w, shown_entry && panel_no(w) == gr_data_ix ? lit : dim);
}

void gr_col_set33_init(WORK* w) {
  w->alpha = 1.0f;
  tint(w, 1.0f);
  w->timer0 = 0;
  w->timer1 = 0;
}

void gr_col_set33_init2(WORK* w) {
  w->alpha = 1.0f;
  tint(w, dim);
  w->timer0 = 0;
  w->timer1 = 1;
}

// The replay list dims the number of the entry being decided while its timer runs.
int32_t num_char_col_chk(WORK* w) {
  if (gr_dec_timer != 0 && w->kind[1] == gr_data_ix) tint(w, 0.5f);
  return 0;
}

}  // extern "C"
