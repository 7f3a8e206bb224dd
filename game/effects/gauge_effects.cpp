// The gauge events' effects around a fighter: the power-max flash, the charge glow that loops on
// a fighter charging the gauge by hand and stretches with the gauge, and the rage burst of a full
// rage gauge; and the named creator of the set09 blasts. All are model effects of list 3 that
// run whether or not a freeze holds the fight.
#include "data_symbols.h"
#include "game/effects/effect_objects.h"
#include "game/flow/work.h"
#include "game/player/effect_objects.h"
#include "port/records/module_range.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint8_t trans_type = 4, trans_no = 1;
constexpr uint32_t colour_flags = 0x440;  // 0x400: the colour factors apply
constexpr uint32_t plain_flags = 0x40;

constexpr uint32_t power_curves = port_data_size_set07_mot_tbl3 / 4;
static_assert(port_data_size_set07_cnt_tbl3 == power_curves);
constexpr uint8_t alpha_piece = 2;  // the other pieces turn by their third curve

constexpr uint32_t tame_places = port_data_size_pl_tame_pos_tbl / sizeof(BLOCK_POS);
constexpr uint8_t tame_pieces = 2;
constexpr float tame_scale_x = 9.0f, tame_scale_y = 6.0f;
constexpr int16_t tame_loop = 8;
constexpr uint8_t tame_models[tame_pieces] = {178, 186};
constexpr int8_t tame_prio[tame_pieces] = {-1, 1};  // behind the fighter, in front
constexpr uint32_t tame_flags = 0x50;
constexpr int32_t tame_end_voice = 67;
// The charging state: routine bytes +4, +5, +6.
constexpr uint8_t charge_routine = 1, charge_phase = 0, charge_mode = 11;

constexpr uint32_t rage_kinds = port_data_size_set06_mdl_tbl;
constexpr uint8_t rage_rays = 6;

constexpr uint32_t set09_kinds = port_data_size_set09_mdl_tbl;
constexpr float blast_scale = 1.8f;

// A fresh model effect of list 3 for player p: owner, move, character id and side, blend 4/1,
// the common model record.
WORK* pull_for(PLW* p, uint32_t move) {
  WORK* w = effect_fx::pull(move, &p->wk, p->side_no);
  if (w == nullptr) return nullptr;
  w->trans_type = trans_type;
  w->trans_no = trans_no;
  w->model = effect_model_record();
  return w;
}

// The charge glow's place on its owner o: dx by the owner's character (mirrored by its facing),
// dy by the piece's own. False, with a hole naming the place and nothing changed, for a
// character past the table.
bool tame_place(WORK* w, const PLW* o) {
  uint32_t own = o->wk.char_id, piece = w->char_id;
  uint32_t bad = own >= tame_places ? own : piece;
  if (own >= tame_places || piece >= tame_places) {
    port_asm_hole(port_hole_name_at("pl_tame_pos_tbl", static_cast<int32_t>(bad)));
    return false;
  }
  int16_t dx = pl_tame_pos_tbl[own].dx;
  w->x_int = static_cast<int16_t>(o->wk.facing != 0 ? o->wk.x_int - dx : o->wk.x_int + dx);
  w->y_int = static_cast<int16_t>(o->wk.y_int + pl_tame_pos_tbl[piece].dy);
  return true;
}

bool charging(const PLW* o) {
  return o->wk.phase == charge_routine && o->wk.rtn[0] == charge_phase && o->wk.rtn[1] == charge_mode;
}

// Piece 0's y stretch by the gauge, before the 1.4 factor.
float tame_stretch(int16_t g) {
  if (g >= 80) return 4.0f;
  if (g >= 40) return 2.0f;
  if (g >= 20) return 1.0f;
  if (g > 9) return 0.5f;
  return 0.0f;
}

void tame_end(WORK* w) {
  w->shown = 0;
  w->phase = 2;
}

}  // namespace

extern "C" {

// ---- Power max ----

void ef_power_max_move(WORK* w) {
  int32_t a = w->timer0;
  if (a >= w->timer1) {
    w->shown = 0;
    Push_work(w);
    return;
  }
  // The curve set comes from the disc's piece table: all three of its curves must be there.
  uint32_t c = w->kind[2];
  if (!effect_index_ok(w, "set07_mot_tbl3", c + 2, power_curves)) return;
  w->shown = 1;
  w->scale_x = effect_curve(set07_mot_tbl3[c], a, set07_cnt_tbl3[c]);
  w->scale_y = effect_curve(set07_mot_tbl3[c + 1], a, set07_cnt_tbl3[c + 1]);
  float v = effect_curve(set07_mot_tbl3[c + 2], a, set07_cnt_tbl3[c + 2]);
  if (w->kind[0] == alpha_piece) {
    w->alpha = v;
  } else {
    w->roll = effect_curve_turn(v);
  }
  w->timer0 = static_cast<int16_t>(a + 1);
}

// ---- Charge ----

void ef_tame_pos_set(WORK* w) {
  if (!port_in_module(w->owner, sizeof(PLW))) {
    port_asm_hole("ef_tame_pos_set: owner");
    return;
  }
  tame_place(w, port_at<const PLW>(w->owner));
}

void ef_tame_set(PLW* p) {
  // Nothing is made for a character the place table does not hold.
  if (p->wk.char_id >= tame_places) {
    port_asm_hole(port_hole_name_at("pl_tame_pos_tbl", p->wk.char_id));
    return;
  }
  uint32_t move = port_slot_of(&ef_tame_move);
  for (uint8_t n = 0; n < tame_pieces; n++) {
    WORK* w = pull_for(p, move);
    if (w == nullptr) return;
    w->kind[3] = w->kind[0] = n;
    w->scale_x = tame_scale_x;
    w->scale_y = tame_scale_y;
    w->scale_z = tame_scale_y;
    w->timer0 = 0;
    w->timer1 = tame_loop;
    w->prio = tame_prio[n];
    w->stack = p->wk.stack;
    w->kind[1] = tame_models[n];
    w->frame_no = tame_models[n];
    tame_place(w, p);
    w->facing = 0;
    w->roll = 0;
    w->alpha = 1.0f;
    w->disp_flags = tame_flags;
  }
}

void ef_tame_move(WORK* w) {
  PLW* o = effect_player(w, "ef_tame_move: owner");
  if (o == nullptr) return;
  switch (w->phase) {
    case 0:
      w->shown = 1;
      w->phase = 1;
      [[fallthrough]];
    case 1: {
      if (w->char_id != o->wk.char_id) {
        tame_end(w);
        return;
      }
      if (!effect_index_ok(w, "pl_tame_pos_tbl", w->char_id, tame_places)) return;
      uint8_t n = w->kind[0] != 0 ? 1 : 0;
      w->stack = o->wk.stack;
      w->prio = tame_prio[n];
      int16_t t = static_cast<int16_t>(w->timer0 + 1);
      w->timer0 = t >= w->timer1 ? static_cast<int16_t>(0) : t;
      tame_place(w, o);
      if (!charging(o)) {
        tame_end(w);
        return;
      }
      if (n == 0) w->scale_y = ef_tame_scl_mul(tame_stretch(o->groove_gauge));
      w->model = effect_model_record();
      w->frame_no = static_cast<int16_t>(w->kind[1] + w->timer0);
      return;
    }
    case 2:
      VorqSnd_cm_vo_Req(o, tame_end_voice);
      Push_work(w);
      return;
    default:
      return;
  }
}

// ---- Rage ----

void ef_mark_comn_002C5330(PLW* p, int32_t dx, int32_t dy, int32_t kind, int32_t sub) {
  if (static_cast<uint32_t>(kind) >= rage_kinds) {
    port_asm_hole(port_hole_name_at("set06_mdl_tbl", kind));
    return;
  }
  WORK* w = pull_for(p, port_slot_of(&ef_pewto_move));
  if (w == nullptr) return;
  w->kind[0] = static_cast<uint8_t>(kind);
  w->kind[1] = static_cast<uint8_t>(sub);
  w->frame_no = set06_mdl_tbl[kind];
  w->speed_x = dx;
  w->speed_y = dy;
  w->stack = 0;
  // Not mirrored; a fighter turned upside down (+172 negative as s16) has it below.
  w->x_int = static_cast<int16_t>(p->wk.x_int + dx);
  w->y_int = static_cast<int16_t>(static_cast<int16_t>(p->wk.roll) < 0 ? p->wk.y_int - dy : p->wk.y_int + dy);
  effect_fx::unit_scales(w);
  w->roll = 0;
  w->facing = p->wk.facing;
  w->disp_flags = colour_flags;
  effect_fx::unit_colours(w);
}

void ef_pewto_set(PLW* p, int32_t dx, int32_t dy) {
  // A piece the pool has no work for is skipped; the others are still made.
  for (uint8_t s = 0; s < rage_rays; s++) ef_mark_comn_002C5330(p, dx, dy, 0, s);
  ef_mark_comn_002C5330(p, dx, dy, 1, 0);
}

void ef_pewto_move(WORK* w) {
  if (w->kind[0] == 0) {
    type00_move_002C54D0(w);
  } else {
    type01_move_002C56F0(w);
  }
}

// ---- Set09 blast ----

void ef_work_comn(PLW* o, int32_t x, int32_t y, int32_t kind, int32_t sub) {
  if (static_cast<uint32_t>(kind) >= set09_kinds) {
    port_asm_hole(port_hole_name_at("set09_mdl_tbl", kind));
    return;
  }
  WORK* w = pull_for(o, port_slot_of(&set09_mv));
  if (w == nullptr) return;
  w->kind[1] = static_cast<uint8_t>(sub);
  w->kind[0] = static_cast<uint8_t>(kind);
  w->frame_no = set09_mdl_tbl[kind];
  w->scale_z = 1.0f;
  w->scale_x = w->scale_y = blast_scale;
  w->x_int = static_cast<int16_t>(x);
  w->y_int = static_cast<int16_t>(y);
  w->stack = kind != 0 ? 2 : 5;
  w->facing = o->wk.facing;
  w->roll = static_cast<uint16_t>(sub * 4096 + 2048);
  if (kind == 0) {
    effect_fx::unit_colours(w);
    w->disp_flags = colour_flags;
  } else {
    w->disp_flags = plain_flags;
  }
}

}  // extern "C"
