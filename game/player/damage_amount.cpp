// The damage of one landed or guarded hit, in hundredths of a point: from the attack level and
// the attacker's difficulty, scaled by the combo, a counter hit, both grooves, rule hook 7, the
// defender's low vitality and the chip rule, then taken off the defender's vitality.
#include "data_symbols.h"
#include "game/player/damage_shared.h"
#include "game/player/hit_aftermath.h"
#include "game/sound/sound_requests.h"
#include "port/plugins/rule_hook_call.h"

using namespace damage;

namespace {

constexpr int32_t hook_atck_calc = 7;
constexpr uint32_t atck_level_columns = 32;
constexpr int16_t chip_floor = 808;  // below it any chip is 100
constexpr int16_t combo_total_max = 0x7FFF;
constexpr int32_t line_heavy_combo = 142;
constexpr int32_t narration_pan = 8;
constexpr int16_t narration_pause = 300;

// Low vitality: at 15% of the maximum or less the first factor, at 30% or less the second.
int16_t low_vitality(const PLW* w, int16_t v, int32_t at_15, int32_t at_30) {
  int16_t m = w->vitality_max;
  if (pct(m, 15) >= w->vitality) return pct(v, at_15);
  if (pct(m, 30) >= w->vitality) return pct(v, at_30);
  return v;
}

int16_t one_to_100(int16_t v) { return v >= 1 && v <= 100 ? 100 : v; }

void defender_reduction(PLW* d) { dm_buff = one_to_100(low_vitality(d, dm_buff, 75, 90)); }

void chip(const PLW* d, const PLW* pa, const ATCK_BOX* box) {
  if (d->hit_kind != kind_guarded || pa->move_priority != 0) return;
  if (box->chip == 0) {
    dm_buff = 0;
  } else if (dm_buff != 0) {
    dm_buff = dm_buff < chip_floor ? 100 : static_cast<int16_t>(dm_buff / 8);
  }
}

}  // namespace

extern "C" {

// Rule hook 7, run by the damage amount and by the lethal-hit prediction. The default goes
// through the knock-out code's callee list, where tests point it at a recorder.
void atck_calc(PLW* pa) {
  if (port_rule_hook_set(hook_atck_calc)) {
    port_rule_hook_run(hook_atck_calc, port_addr(pa));
  } else {
    aftermath::calls.atck_calc_vanilla(pa);
  }
}

void calc_main(PLW* a, PLW* d) {
  SYSTEM_WORK* s = sys_work();
  if (s->time_over != 0 || s->ko != 0 || s->join_hold != 0 || d->vitality < 0) return;
  ATCK_BOX* box = hit_box_of(d);
  if (box == nullptr) return;
  PLW* pa = attacking_player(a);
  int16_t* last = side_entry(vital_buff0, side_of(d), "vital_buff0");
  if (last == nullptr) return;
  *last = 0;
  dm_buff = 0;

  uint32_t at = (box->level & 0x7Fu) * atck_level_columns + pa->cpu_difficulty;
  uint8_t e = 0;
  if (at < port_data_size_atck_level_tbl) {
    e = atck_level_tbl[at];
  } else {
    port_asm_hole("atck_level_tbl");
  }
  int16_t dm = static_cast<int16_t>(e * 100);
  if (e != 0 && box->kind != attack_super) {
    int32_t n = d->reaction_388;
    if (pa->cc_timer != 0) {
      dm = at_least_100(pct(10 - n, dm, 10));
    } else if (n >= 6) {
      dm = at_least_100(pct(29 - n, dm, 24));
    }
  }
  if (d->counter_hit != 0) dm = pct(static_cast<uint16_t>(dm), 6, 5);
  dm = groove_factor(pa, box->kind, dm);
  if (dm != 0) {
    dm_buff = d->groove_kind == 5 && d->max_timer != 0 ? at_least_100(static_cast<int16_t>(dm - dm / 8)) : dm;
    atck_calc(pa);
    defender_reduction(d);
    chip(d, pa, box);
  }
  *last = dm_buff;
  total_calc(d, box);
  if (d->vitality < 0 && d->move_priority == 0) calc_die_set(pa, d);
}

void atck_calc_vanilla(PLW* a) {
  PLW* o = opponent_of(a);
  int16_t v = dm_buff;
  switch (a->vitality_level) {
    case 3:
      v = pct(v, 130);
      if (o->vitality_level == 3) v = pct(v, 80);
      break;
    case 2: v = pct(v, 117); break;
    case 0: v = pct(v, 82); break;
    default: break;
  }
  bool o_free = o->char_work[1] == 0;
  if (o->wk.char_id == 8 && o_free) v = pct(v, 5, 4);
  if (a->wk.char_id == 8 && o_free) {
    v = pct(v, 105);
  } else if ((a->wk.char_id == 45 || a->wk.char_id == 46) && a->cpu != 0) {
    v = pct(v, 3, 2);
  }
  v = low_vitality(a, v, 110, 105);
  switch (sys_work()->damage_level) {
    case 3: v = pct(v, 140); break;
    case 2: v = pct(v, 6, 5); break;
    case 0: v = pct(v, 80); break;
    default: break;
  }
  if (a->cc_timer != 0) v = pct(v, 80);
  if (a->wk.char_id == 8) v = pct(v, 95);
  dm_buff = one_to_100(v);
}

void def_calc(PLW* d) { defender_reduction(d); }

void kezuri_calc(PLW* pa, ATCK_BOX* box) { chip(opponent_of(pa), pa, box); }

void total_calc(PLW* d, ATCK_BOX* box) {
  SYSTEM_WORK* s = sys_work();
  int32_t side = side_of(d);
  int16_t* last = side_entry(vital_buff0, side, "vital_buff0");
  int16_t* total = side_entry(vital_total, side, "vital_total");
  if (last == nullptr || total == nullptr) return;
  int16_t dm = dm_buff;
  *last = dm;
  uint8_t recovery = side_setting(s->recovery, side);
  if (s->entry_code != entry_no_damage && recovery != 3) d->vitality = static_cast<int16_t>(d->vitality - dm);
  uint32_t sum = static_cast<uint32_t>(*total + dm);
  *total = sum > static_cast<uint32_t>(combo_total_max) ? combo_total_max : static_cast<int16_t>(sum);
  if (*total > d->vitality_max / 4 && s->na_timer == 0) {
    s->na_timer = narration_pause;
    if (narration_allowed()) VorqSnd_na_vo_Req(line_heavy_combo, narration_pan);
  }
  bool no_ko = (box->level & 0x80) != 0 || s->training != 0 || (recovery >= 1 && recovery <= 3) || box->kind == 3;
  if (no_ko && d->vitality < 0) d->vitality = 0;
}

void calc_die_set(PLW* pa, PLW* d) {
  d->crush_417 = 0;
  d->vitality = -1;
  d->vitality_round = -1;
  d->wk.phase = 1;
  d->wk.rtn[0] = 1;
  d->wk.rtn[1] = 0;
  d->wk.rtn[2] = 0;
  if (d->ko_pause != 0) {
    no_guard_set(pa, d);
  } else {
    dm_calc_die(d);
  }
}

}  // extern "C"
