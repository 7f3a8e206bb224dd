// The sounds of a fighter: voices of its own voice set (through rule hook 12) and common sounds
// placed where it stands, named after what happens to it; the hit sounds are the cells of
// hit_sd_tbl__730.
#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/sound/sound.h"
#include "game/sound/sound_requests.h"
#include "port/runtime/slot_call.h"

namespace {

int32_t side(const PLW* p) { return static_cast<int8_t>(p->side_no); }

void common(PLW* p, int32_t id, int32_t bank) {
  if (CS_Option_Work[12] != 0) sdRequestN(17, id, get_2d_pan(&p->wk) / 24, bank);
}

void voice(PLW* p, int32_t id) { VorqSnd_pl_vo_Req(p, id); }

bool opponent_variant(const PLW* p) { return p->opponent != 0 && port_at<PLW>(p->opponent)->variant != 0; }

void hit(PLW* p, int32_t id) {
  voice(p, 54);
  common(p, id, side(p));
}

}  // namespace

extern "C" {

void pl_suka_vc(PLW* p) { voice(p, 14); }
void pl_kiai_vc(PLW* p) { voice(p, 15); }
void pl_chou1_vc(PLW* p) { voice(p, 16); }
void pl_chou2_vc(PLW* p) { voice(p, 17); }
void pl_vc_stop(PLW* p) { voice(p, 52); }
void pl_sd_stop(PLW* p) { voice(p, 53); }
void pl_all_stop(PLW* p) { voice(p, 54); }
void pl_oricom_vc(PLW* p) { voice(p, 64); }
void pl_block_vc(PLW* p) { voice(p, 65); }
void pl_adv_vc(PLW* p) { voice(p, 66); }
void pl_down_vc(PLW* p) { voice(p, 68); }
void pl_dm_stop(PLW* p) { voice(p, 71); }

void pl_die1_sd(PLW* p) {
  if (p->ko_sequence != 0) return;
  voice(p, 54);
  p->ko_sequence = 1;
}
void pl_die2_sd(PLW* p) { pl_die1_sd(p); }

void pl_kiai_sd(PLW* p) { common(p, 66, side(p)); }
void pl_kiai_off_sd(PLW* p) { common(p, 67, side(p)); }
void pl_oricom_sd(PLW* p) { common(p, 98, 0); }
void pl_n_stock_sd(PLW* p) { common(p, 116 + side(p), 0); }
void pl_k_stock_sd(PLW* p) { common(p, 118 + side(p), 0); }

void pl_gauge_max_sd(PLW* p) {
  if (sys_work()->entry_code == 64 || CS_Option_Work[12] == 0) return;
  uint8_t g = p->groove_kind;
  if (g <= 2 || g == 255) {
    sdRequestN(17, 112 + side(p), 0, 0);
  } else if (g <= 5) {
    sdRequestN(17, 114 + side(p), get_2d_pan(&p->wk) / 24, 0);
  }
}

void pl_escape_vc(PLW* p) {
  // The draw comes first whatever the switches: every call advances the generator once.
  uint32_t r = Rnd();
  voice(p, 6 + static_cast<int32_t>(r & 1));
  common(p, 63, side(p));
}

void pl_sake_vc(PLW* p) {
  common(p, 33, side(p));
  voice(p, 69);
}

void pl_counter_sd(PLW*) {}

void pl_punch0_sd(PLW* p, int32_t) { hit(p, 0); }
void pl_blade0_sd(PLW* p, int32_t) { hit(p, opponent_variant(p) ? 8 : 0); }
void pl_blade1_sd(PLW* p, int32_t) { hit(p, opponent_variant(p) ? 9 : 1); }
void pl_blade2_sd(PLW* p, int32_t) { hit(p, opponent_variant(p) ? 10 : 2); }
void pl_elec_sd(PLW* p, int32_t) { hit(p, 18); }
void pl_fire_sd(PLW* p, int32_t) { hit(p, 17); }
void pl_bite_sd(PLW* p, int32_t) { hit(p, 20); }
void pl_no_hit_sd(PLW* p, int32_t) { hit(p, 25); }
void pl_sting_sd(PLW* p, int32_t) { common(p, 12, side(p)); }
void pl_sp0_hit_sd(PLW* p, int32_t) { common(p, 23, side(p)); }
void pl_sp1_hit_sd(PLW* p, int32_t) { common(p, 24, side(p)); }

void port_hit_sd_call(PLW* player, int32_t kind) {
  // The kind is a byte of hit data: one past the table names no cell.
  uint32_t slot = static_cast<uint32_t>(kind) < hit_sd_count ? hit_sd_tbl__730[kind] : 0;
  port_slot_call<void(PLW*, int32_t)>(slot, "hit_sd_tbl__730", player, kind);
}

}  // extern "C"
