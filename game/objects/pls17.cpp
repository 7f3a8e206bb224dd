// Character 0x17's attached objects: translucent copies of the fighter drawn just in front of or
// behind it during its specials and its third win pose, living as long as their animation and the
// special move; and the figure of its intro against character 0x12, which walks forward on marked
// frames, waits for the opponent's cue and speaks with the opponent's voice.
#include "game/objects/pls17.h"

#include "game/objects/attached.h"
#include "game/objects/obj_display.h"
#include "game/sound/sound_requests.h"
#include "port/runtime/ps2_float.h"

namespace pls17_call {

port_routine<void(WORK*, int32_t)> VorqSnd_wk_vo_Req{::VorqSnd_wk_vo_Req, ::VorqSnd_wk_vo_Req};

}  // namespace pls17_call

namespace {

constexpr uint8_t mode_special = 7;
constexpr uint32_t alpha_flag = 0x20;
constexpr float see_through = 0.7f, tall = 1.5f;
constexpr uint8_t kind_strength_base = 50;
constexpr uint8_t anim_answer = 49;
constexpr int32_t voice = 44;
constexpr int32_t figure_speed = 0x64000;  // 6.25 a frame
constexpr int32_t figure_behind = 59;
constexpr int16_t depth_ahead = 4;
constexpr uint8_t blend = 1, blend_figure = 5;

// What a move entry copies from the owner every frame before its pause test.
struct entry_form {
  int8_t spread;     // the priority's distance from the owner's, toward +33's side
  bool alpha_flag;   // +40 gets 0x20
  bool see_through;  // the alpha is the owner's x 0.7
  bool tall;         // +76 is the owner's x 1.5
};

constexpr entry_form plain = {1, true, false, false};
constexpr entry_form shade = {1, true, true, false};
constexpr entry_form figure = {10, false, false, false};
constexpr entry_form tall_shade = {1, true, true, true};

template <size_t N>
void run(WORK* w, const entry_form& f, const uint32_t (&table)[N], const char* name) {
  obj_follow copy = {true, false, true, f.alpha_flag ? alpha_flag : 0, true, false, false};
  if (obj_entry(w, copy) == obj_released) return;
  const PLW* o = obj_owner(w);
  int8_t d = w->kind[work_sub_kind_byte] != 0 ? f.spread : static_cast<int8_t>(-f.spread);
  w->prio = static_cast<int8_t>(o->wk.prio + d);
  if (f.tall) w->scale_y = ps2_float_mul(o->wk.scale_y, tall);
  w->alpha = f.see_through ? ps2_float_mul(o->wk.alpha, see_through) : o->wk.alpha;
  if (pl_opponent(o)->super_freeze != 0) return;
  obj_dispatch(table, obj_phase(w), name, w);
}

WORK* make(PLW* owner, uint32_t move, uint8_t kind, uint8_t side) {
  return obj_create(owner, "pls17_set: owner is not a player record", {obj_list, move, -1, kind, side});
}

// The start all four forms share; the figure's third coordinate stands 4 ahead of the owner's.
void start(WORK* w) {
  const PLW* o = obj_owner(w);
  obj_begin(w, w->kind[work_kind_byte]);
  obj_at_owner(w, o);
  int16_t depth = static_cast<int16_t>((o->wk.z >> 16) - depth_ahead);
  w->z = static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint16_t>(depth)) << 16) |
                              (static_cast<uint32_t>(w->z) & 0xFFFF));
  w->alpha = 1.0f;
  w->disp_flags = o->wk.disp_flags | alpha_flag;
  w->scale_x = o->wk.scale_x;
  w->scale_y = o->wk.scale_y;
  w->scale_z = o->wk.scale_z;
  obj_common(w, blend);
}

// The figure's voice cue is the opponent's: it speaks as the opponent's side and character, then
// is the owner's again.
void opponent_voice(WORK* w) {
  const PLW* o = obj_owner(w);
  const PLW* v = pl_opponent(o);
  w->side = v->side_no;
  w->char_id = v->wk.char_id;
  pls17_call::VorqSnd_wk_vo_Req(w, voice);
  w->side = o->side_no;
  w->char_id = o->wk.char_id;
}

void copy_mov(WORK* w) {
  const PLW* o = obj_owner(w);
  if (!obj_end(w) && obj_owner_in(o, 0) && o->wk.rtn[1] == mode_special) {
    obj_step(w);
    w->x_int = o->wk.x_int;
  } else {
    obj_hide_to_die(w);
  }
  // On a run frame the alpha flag is the owner's alone.
  w->disp_flags = o->wk.disp_flags;
}

}  // namespace

extern "C" {

void pls17_set(PLW* owner, int32_t type) {
  switch (static_cast<uint8_t>(type)) {
    case 0:
      make(owner, port_slot_of(pls17_move5), 17, 0);
      make(owner, port_slot_of(pls17_move3), 18, 1);
      break;
    case 1:
      make(owner, port_slot_of(pls17_move), 18, 1);
      break;
    case 2:
      make(owner, port_slot_of(pls17_move5), 19, 0);
      break;
    case 3:
      make(owner, port_slot_of(pls17_move2), 28, 1);
      break;
    case 4:
      if (WORK* w = make(owner, port_slot_of(pls17_move), kind_strength_base, 0)) {
        w->kind[work_kind_byte] = static_cast<uint8_t>(kind_strength_base + owner->strength);
      }
      break;
    case 5:
      make(owner, port_slot_of(pls17_move4), 48, 0);
      break;
    default:
      break;
  }
}

// ---- Move entries ----

void pls17_move(WORK* w) { run(w, plain, pls17_jmp_tbl__56, "pls17_jmp_tbl__56"); }
void pls17_move2(WORK* w) { run(w, plain, pls17_jmp2_tbl__91, "pls17_jmp2_tbl__91"); }
void pls17_move3(WORK* w) { run(w, shade, pls17_jmp3_tbl__125, "pls17_jmp3_tbl__125"); }
void pls17_move4(WORK* w) { run(w, figure, pls17_jmp4_tbl__159, "pls17_jmp4_tbl__159"); }
void pls17_move5(WORK* w) { run(w, tall_shade, pls17_jmp5_tbl__211, "pls17_jmp5_tbl__211"); }

// ---- Starts ----

void pls17_int(WORK* w) { start(w); }

void pls17_int2(WORK* w) {
  start(w);
  w->disp_flags = obj_owner(w)->wk.disp_flags;
}

void pls17_int3(WORK* w) {
  start(w);
  w->alpha = see_through;
}

void pls17_int4(WORK* w) {
  const PLW* o = obj_owner(w);
  start(w);
  w->rtn[0] = 0;
  bool ahead = o->wk.facing != 0;
  w->speed_x = ahead ? figure_speed : -figure_speed;
  w->x_int = static_cast<int16_t>(o->wk.x_int + obj_scaled_h(o, ahead ? figure_behind : -figure_behind));
  w->trans_no = blend_figure;
}

// ---- Runs ----

void pls17_mov(WORK* w) { copy_mov(w); }
void pls17_mov2(WORK* w) { copy_mov(w); }

void pls17_mov4(WORK* w) {
  const PLW* o = obj_owner(w);
  if (w->char_id != o->wk.char_id) {
    Push_work(w);
    return;
  }
  obj_dispatch(pls17_jmp_mv4_tbl__181, w->rtn[0], "pls17_jmp_mv4_tbl__181", w);
  w->disp_flags = o->wk.disp_flags;
}

// Walks forward on marked frames; each voice cue of its frames speaks.
void pls17_mv40(WORK* w) {
  if (obj_end(w)) w->rtn[0] = static_cast<uint8_t>(w->rtn[0] + 1);
  obj_step(w);
  if (w->frame_b2 != 0) {
    w->frame_b2 = 0;
    opponent_voice(w);
  }
  if (w->frame_b3 != 0) w->x = static_cast<int32_t>(static_cast<uint32_t>(w->x) + static_cast<uint32_t>(w->speed_x));
}

// Waits for the opponent's cue, then answers.
void pls17_mv41(WORK* w) {
  if (pl_opponent(obj_owner(w))->wk.frame_b3 == 0) return;
  w->rtn[0] = static_cast<uint8_t>(w->rtn[0] + 1);
  obj_anim(w, anim_answer);
  opponent_voice(w);
}

void pls17_mv42(WORK* w) {
  if (obj_end(w)) obj_hide_to_die(w);
  obj_step(w);
}

void pls17_die(WORK* w) { obj_die_erase(w); }
void pls17_ers(WORK* w) { obj_ers(w); }

}  // extern "C"
