// The training's gauge upkeep before every fight update: a side's power gauge is kept full by its
// groove's own rule, or refills a point a frame once the gauge code's delay has run out.
#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/menus/training/training_calls.h"

namespace {

constexpr uint8_t gauge_refill = 2;
constexpr uint8_t gauge_full = 3;

bool custom_combo_running(const PLW& p) { return p.wk.rtn[0] == 0 && p.wk.rtn[1] == 8; }

// A gauge that levels up at `full`: filled there while the player stands.
void fill_to(PLW& p, int16_t full) {
  if (p.vitality >= 0 && p.groove_gauge != full) {
    train_call::super_calc(&p, full);
    train_call::sp_gauge_up(&p);
  }
}

// Keep the gauge full, by the groove's gauge kind.
void keep_full(PLW& p) {
  switch (static_cast<int8_t>(p.groove_kind)) {
    case 0:
      train_call::super_calc(&p, 168);
      break;
    case 1:
      if (!custom_combo_running(p)) train_call::super_calc(&p, 144);
      // A custom combo that has started runs on as long as the gauge stands.
      if (p.cc_timer >= 2) {
        p.cc_subcounter = 3;
        p.cc_timer = p.groove_gauge;
      }
      break;
    case 2:
      train_call::super_calc(&p, 192);
      break;
    case 3:
      fill_to(p, 100);
      break;
    case 4:
      if (p.max_timer != 0) {
        if (p.groove_gauge <= 215) {
          p.groove_gauge = 216;
          train_call::pl_gauge_max_sd(&p);
          train_call::pl_n_stock_sd(&p);
        }
      } else {
        train_call::super_calc(&p, 216);
      }
      break;
    case 5:
      fill_to(p, 72);
      break;
    default:
      break;
  }
  p.gauge_hold = 0;
}

}  // namespace

extern "C" {

void training_check() {
  SYSTEM_WORK* s = sys_work();
  bool frozen = s->ko_hold != 0 || player_work[0].cc_flash != 0 || player_work[1].cc_flash != 0;
  for (int32_t side = 0; side < 2; side++) {
    PLW& p = player_work[side];
    uint8_t g = s->gauge_rule[side];
    if (g == gauge_full) {
      keep_full(p);
    } else if (g == gauge_refill && !frozen) {
      if (p.gauge_hold != 0) {
        p.gauge_hold = static_cast<int16_t>(p.gauge_hold - 1);
      } else {
        train_call::super_calc(&p, 1);
        if (p.max_timer == 0) train_call::sp_gauge_up(&p);
      }
    } else {
      p.gauge_hold = 0;
    }
  }
}

}  // extern "C"
