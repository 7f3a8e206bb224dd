// What an applied hit pays: super-gauge points to the attacker by the kind of attack and to the
// defender for being hit, and the judge points that decide a round ending on time: the
// attacker's by what the defender was doing, the defender's for guarding well, and the finishing
// blow's with its presentation.
#include "data_symbols.h"
#include "game/flow/cockpit.h"
#include "game/flow/sys.h"
#include "game/player/hit_boxes.h"
#include "game/player/move_start.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/module_address.h"

namespace {

constexpr int8_t hit_kind_guarded = -1;
constexpr uint8_t box_kind_normal = 0;
constexpr uint8_t box_kind_special = 1;
constexpr uint8_t box_kind_super = 2;
constexpr uint8_t box_kind_special_no_ko = 3;
constexpr uint8_t mode_parry = 13;
constexpr uint8_t mode_just_defend = 18;
constexpr uint8_t routine_damage = 1;
constexpr uint8_t routine_throwing = 2;
constexpr uint8_t routine_thrown = 3;
constexpr uint8_t ko_voiced = 1;
constexpr uint8_t ko_points_given = 2;
constexpr uint32_t work_cc_timer = 346;  // the hitting work's custom-combo timer, s16

PLW* opponent(const PLW* p) { return port_at<PLW>(p->opponent); }
bool guarded(const PLW* p) { return p->hit_kind == hit_kind_guarded; }
bool crushed(const PLW* p) { return p->crush_stun != 0 || p->crush_417 != 0; }

// The attack-box record that hit `d` this frame. It comes from character data, so a record
// outside module memory is a hole and pays nothing.
const ATCK_BOX* hit_box(const PLW* d, const char* hole) {
  uint32_t a = d->zero_920;
  if (!port_in_module(a, sizeof(ATCK_BOX))) {
    port_asm_hole(hole);
    return nullptr;
  }
  return port_at<ATCK_BOX>(a);
}

// The judge-table row of an attack: a custom combo, then by the box kind and the strength.
int32_t judge_row(const PLW* a, const ATCK_BOX* box, int32_t combo_row, int32_t heavy_super_row) {
  if (a->cc_timer != 0) return combo_row;
  uint8_t s = a->strength;
  switch (box->kind) {
    case box_kind_special:
    case box_kind_special_no_ko: return 3;
    case box_kind_super: return s == 1 ? 5 : s == 2 ? heavy_super_row : 4;
    default: return s == 1 ? 1 : s == 2 ? 2 : 0;
  }
}

// Judge tables hold 8 rows of three s32 columns.
int32_t judge_cell(const int32_t (&table)[24], int32_t row, int32_t column) { return table[row * 3 + column]; }

// The hitting work's custom-combo timer (a player or a shell); a work outside module memory has
// none.
bool hit_by_combo(const PLW* o) {
  uint32_t h = o->hit_by;
  if (h == 0 || !port_in_module(h, work_cc_timer + 2)) return false;
  int16_t t;
  __builtin_memcpy(&t, port_at<uint8_t>(h + work_cc_timer), 2);
  return t != 0;
}

int32_t judge(PLW* w, int32_t type) {
  return gp_judge__as_i32i32_i32(static_cast<int32_t>(port_addr(w)), type);
}

}  // namespace

extern "C" {

void damage_point_set(PLW* d) {
  if (guarded(d) && d->groove_kind == gauge_type_rage) return;
  uint8_t mode = d->wk.rtn[1];
  if (mode != mode_parry && mode != mode_just_defend) {
    const ATCK_BOX* box = hit_box(d, "damage_point_set: hit record outside module memory");
    int32_t b = box != nullptr ? box->level & 0x7F : 0;
    if (b != 0 && d->max_timer == 0) {
      if (d->groove_kind == gauge_type_rage) {
        if (b < 126) b += 2;
        // Rage grows faster below half vitality, and faster still below a quarter.
        if (d->vitality_max / 2 >= d->vitality) {
          b = d->vitality_max / 4 < d->vitality ? b * 11 / 10 : b + b / 4;
          b &= 0x7F;
        }
      } else {
        b = 2;
      }
      super_calc(d, b);
    }
  }
  sp_gauge_up_sub(d);
}

void sp_point_set(PLW* d) {
  PLW* a = opponent(d);
  if (d->vitality < 0 || a->vitality < 0) return;
  const ATCK_BOX* box = hit_box(d, "sp_point_set: hit record outside module memory");
  if (box == nullptr) return;
  int32_t v = 0;
  bool first = d->reaction_388 == 1;  // the first hit of a combo
  if (box->gauge == -1) {
    v = 0;
  } else if (box->gauge != 0) {
    v = box->gauge * 2;
  } else if (box->kind == box_kind_special) {
    v = guarded(d) ? 2 : first ? 8 : 4;
  } else if (box->kind == box_kind_normal) {
    if (guarded(d)) {
      v = 2;
    } else if (first) {
      v = a->strength <= 2 ? 4 + 4 * a->strength : 0;
    } else {
      v = 4;
    }
  }
  super_add(a, v);
  damage_point_set(d);
}

int32_t gp_at_calc(PLW* a, KEEP_REC* keep, int32_t row) {
  PLW* o = opponent(a);
  int32_t type;
  int32_t column;
  bool plain = true;
  if (crushed(o)) {
    keep->routine = o->wk.rtn[0];
    keep->mode = o->wk.rtn[1];
    keep->step = o->wk.rtn[2];
    keep->strength = keep->atck_box = keep->guarded = 0;
    type = 1;
    column = 1;
    plain = false;
  } else if (keep->guarded != 0 || keep->mode == mode_parry || keep->mode == mode_just_defend ||
             (keep->mode == 6 && keep->routine == 0)) {
    // A defence pays the attacker least, unless the defender is now held in a throw.
    if (o->wk.rtn[0] != routine_thrown) {
      type = 2;
      column = 0;
      plain = false;
    }
  }
  if (plain) {
    bool attacking = keep->atck_box != 0;
    column = attacking ? 2 : 1;
    type = attacking ? 0 : 1;
  }
  judge(a, type);
  return judge_cell(gp_at_tbl, row, column);
}

int32_t gp_at_sub(PLW* a, const ATCK_BOX* box, KEEP_REC* keep) { return gp_at_calc(a, keep, judge_row(a, box, 6, 7)); }

int32_t gp_dm_calc(PLW* d, int32_t row) {
  int32_t type = 2;
  int32_t column = 0;
  if (guarded(d) && d->wk.rtn[0] != routine_thrown && d->vitality >= 0 && !crushed(d)) {
    uint8_t* timer = pl_side_cell(gp_guard_timer, d, "gp_guard_timer: side outside 0-1");
    int8_t t = timer != nullptr ? static_cast<int8_t>(*timer) : 0;
    // A guard soon after the last one is the better guard.
    type = t > 8 ? 1 : 0;
    column = t > 8 ? 1 : 2;
  }
  judge(d, type);
  return judge_cell(gp_guard_tbl, row, column);
}

int32_t gp_dm_sub(PLW* a, const ATCK_BOX* box, PLW* d) { return gp_dm_calc(d, judge_row(a, box, 5, 6)); }

void gp_judge(PLW* w, int32_t type) {
  const SYSTEM_WORK* s = sys_work();
  if (w->cpu != 0 || s->versus != 0 || s->game_mode == 3) return;
  efct_req_flag = 1;
  efct_req_type = static_cast<uint8_t>(type);
}

int32_t gp_fko_sub(PLW* a, const ATCK_BOX* box, KEEP_REC* keep) {
  int32_t row;
  uint8_t s = a->strength;
  if (a->cc_timer != 0) {
    row = 4;
  } else if (box->kind == box_kind_special || box->kind == box_kind_special_no_ko) {
    row = 1;
  } else if (box->kind == box_kind_super) {
    row = s == 1 ? 3 : s == 2 ? 5 : 2;
  } else {
    row = 0;
  }
  return gp_fko_calc(port_addr(keep), row);
}

void fko_mark_add(PLW* a, const ATCK_BOX* box, int32_t points) {
  PLW* o = opponent(a);
  SYSTEM_WORK* s = sys_work();
  s->finish_kind = 0;
  if (a->vitality < 0 || o->vitality >= 0) return;
  if (a->cpu != 0) {
    hud::calls.judge_mark_add(o, -points, -1);
  } else {
    bonus_gp_calc(a, points);
  }
  uint8_t presentation = static_cast<uint8_t>(a->face_variant + 2);
  a->sign_1339 = box->kind == box_kind_special_no_ko ? box_kind_special : box->kind;
  if (box->kind == box_kind_super) s->finish_kind = presentation;
  if (hit_by_combo(o)) {
    a->sign_1339 = 4;
    s->finish_kind = presentation;
  }
  if (points > 50000) {
    a->sign_1339 = 5;
    s->finish_kind = 1;
  }
  if (a->wk.rtn[1] == 8 && a->wk.rtn[2] == 6) {
    uint8_t c = a->wk.char_id;
    uint16_t n = a->special_no;
    if (((c == 13 || c == 45) && n == 11) || (c == 15 && n == 7) || (c == 46 && n == 12)) s->finish_kind = 4;
  }
}

void gp_at_checker(PLW* a, PLW* d, uint8_t* keep_bytes) {
  if (d->guard_special != 0) return;  // a parry, just defend or counter this frame
  const ATCK_BOX* box = hit_box(d, "gp_at_checker: hit record outside module memory");
  if (box == nullptr) return;
  KEEP_REC* keep = reinterpret_cast<KEEP_REC*>(keep_bytes);
  if (d->vitality >= 0) {
    hud::calls.judge_mark_add(a, gp_at_sub(a, box, keep), -1);
  } else if (d->ko_sequence == ko_voiced) {
    d->ko_sequence = ko_points_given;
    fko_mark_add(a, box, gp_fko_sub(a, box, keep));
  }
  uint8_t r = d->wk.rtn[0];
  if (r != routine_damage && r != routine_thrown) return;
  if (a->wk.rtn[0] == routine_throwing && (d->reaction_402[0] == 0 || d->reaction_388 != 1)) return;
  hud::calls.judge_mark_add(d, gp_dm_sub(a, box, d), -1);
}

}  // extern "C"
