// Survival's dc13 items, one frame each through dc13_move: the chart entries with the opponents'
// portraits, the gliding name piece, the marker on the current position, the opponent cards of a
// team run, the roulette card and its counter digits, the banner halves with their highlight and
// the dark board. They advance only by their own countdowns and the survival demo fields of the
// system record. Indices from the disc tables or from the player's progress are used only inside
// their tables: a read outside leaves the field as it is and reports one hole under the table's
// name; a negative progress indexes as 0.
#include <string.h>

#include "data_symbols.h"
#include "game/demos/scenes/cut_scene.h"
#include "game/demos/survival/dc13_item.h"
#include "game/flow/sys.h"
#include "port/runtime/ps2_float.h"
#include "port/runtime/table_call.h"

namespace {

constexpr uint32_t flag_translate = 0x1;
constexpr uint32_t flag_tint = 0x400;
constexpr uint32_t flag_uv = 0x4000;

DC13_FIELDS* fields() {
  return reinterpret_cast<DC13_FIELDS*>(reinterpret_cast<uint8_t*>(sys_work()) + dc13_fields_offset);
}
static_assert(dc13_fields_offset + sizeof(DC13_FIELDS) <= sizeof(SYSTEM_WORK));

bool team_run() { return sys_work()->match_format != 0; }

PLW* owner(const DC13_ITEM* it) { return port_at<PLW>(it->owner_plw); }
int32_t progress(const DC13_ITEM* it) { return static_cast<int8_t>(owner(it)->stages_cleared); }
// The progress where it indexes a table.
int32_t progress_index(const DC13_ITEM* it) { return progress(it) < 0 ? 0 : progress(it); }
int32_t course(const DC13_ITEM* it) { return owner(it)->line_choice & 3; }

float fadd(float a, float b) { return ps2_float_add_aligned(a, b); }
float fsub(float a, float b) { return ps2_float_sub_aligned(a, b); }
float fdiv(float a, float b) { return ps2_float_div(a, b); }
float fmul(float a, float b) { return ps2_float_mul(a, b); }
float as_float(int32_t v) { return ps2_float_value(ps2_float_from_int(v)); }

// A countdown that has expired: its value before the decrement was 1 or less.
bool expired(int16_t* t) {
  int16_t before = *t;
  *t = static_cast<int16_t>(before - 1);
  return before <= 1;
}

// A countdown that has gone below 0 with this decrement.
bool below_zero(int16_t* t) {
  *t = static_cast<int16_t>(*t - 1);
  return *t < 0;
}

void release(DC13_ITEM* it) {
  it->shown = 0;
  Push_work(reinterpret_cast<WORK*>(it));
}

// Checked reads of the items' tables; false (one hole) outside.
bool point_of(int32_t i, float* out) {
  const uint8_t* p = cut_element(dc13_pos00, sizeof dc13_pos00, i, 12, "dc13_pos00");
  if (p) memcpy(out, p, 12);
  return p != nullptr;
}

bool scale_of(int32_t i, float* out) {
  const uint8_t* p = cut_element(dc13_scl00, sizeof dc13_scl00, i, 12, "dc13_scl00");
  if (p) memcpy(out, p, 12);
  return p != nullptr;
}

bool time_of(const int16_t* table, uint32_t bytes, int32_t i, const char* name, int16_t* out) {
  const uint8_t* p = cut_element(table, bytes, i, 2, name);
  if (p) memcpy(out, p, 2);
  return p != nullptr;
}

bool byte_of(const uint8_t* table, uint32_t bytes, int32_t i, const char* name, uint8_t* out) {
  const uint8_t* p = cut_element(table, bytes, i, 1, name);
  if (p) *out = *p;
  return p != nullptr;
}

// Opponent n of the item's course.
bool course_opponent(const DC13_ITEM* it, int32_t n, uint8_t* c) {
  return byte_of(survival_em_tbl, sizeof survival_em_tbl, 48 * course(it) + n, "survival_em_tbl", c);
}

// A team run's coming (or previous) ten opponents.
bool team_opponent(const uint8_t* table, const char* name, int32_t n, uint8_t* c) {
  return byte_of(table, 10, n, name, c);
}

// The name tile of character c: three columns of 85 texels, sixteen rows of 16.
bool name_tile(DC13_ITEM* it, uint8_t c) {
  uint8_t g;
  if (!byte_of(Name_uv_tbl_0039F040, sizeof Name_uv_tbl_0039F040, c, "Name_uv_tbl_0039F040", &g)) return false;
  it->uv_ofs[0] = fmul(as_float(g / 16), 0.33203125f);
  it->uv_ofs[1] = fmul(as_float(g % 16), 0.0625f);
  return true;
}

// Ids 10 and 11 show only over a banner: a team run's of 100 wins and more, or the flagged one.
bool banner_kept(DC13_ITEM* it) {
  bool kept = team_run() ? owner(it)->survival_wins > 99 : sys_work()->past_limit != 0;
  if (!kept) release(it);
  return kept;
}

// Phases 1 and 2 of the pieces that wait and then glide: the start delay runs out, then the
// piece moves by its speed along `axis` until its countdown expires (phase 3).
void delay_and_glide(DC13_ITEM* it, int32_t axis) {
  if (it->phase == 1) {
    if (below_zero(&it->timer2)) it->phase = 2;
  } else if (it->phase == 2) {
    it->pos[axis] = fadd(it->pos[axis], it->speed[axis]);
    if (expired(&it->timer)) it->phase = 3;
  }
}

void each_tint(DC13_ITEM* it, float v) { it->tint[0] = it->tint[1] = it->tint[2] = v; }

// Phases 3 and 4 of the highlight: phase 3 aims at the next colour (six of them for variant 0,
// two for the others) over 20 frames and goes straight on to phase 4, which glides there.
void colour_glide(DC13_ITEM* it) {
  float* step = it->item_var != 0 ? it->tint_step : it->speed;
  if (it->phase == 3) {
    it->timer = 20;
    // colour_no stays below 6, the six colours' table.
    const float* target = it->item_var != 0 ? &recol_tbl2__623[3 * (it->colour_no & 1)]
                                            : &recol_tbl__622[3 * (it->colour_no % 6)];
    for (int32_t k = 0; k < 3; k++) step[k] = fdiv(fsub(target[k], it->tint[k]), 20.0f);
    it->phase = 4;
  }
  for (int32_t k = 0; k < 3; k++) it->tint[k] = fadd(it->tint[k], step[k]);
  if (expired(&it->timer)) {
    it->phase = 3;
    it->colour_no = static_cast<uint8_t>((it->colour_no + 1) % 6);
  }
}

constexpr uint8_t portrait_model_base = 6;
constexpr uint8_t hidden_entry_model = 76;
constexpr uint8_t digit_model_base = 41;

}  // namespace

void dc13_set_model(DC13_ITEM* it, int32_t model) {
  it->model_no = static_cast<int16_t>(model);
  it->model_copy = static_cast<uint8_t>(model);
  it->model_set = port_data_addr_model_work + 64;
}

void dc13_portrait_tile(DC13_ITEM* it, uint8_t c) {
  int32_t cell = c % 16;
  it->uv_ofs[0] = ps2_float_mul(ps2_float_value(ps2_float_from_int(cell % 4)), 0.25f);
  it->uv_ofs[1] = ps2_float_mul(ps2_float_value(ps2_float_from_int(cell / 4)), 0.25f);
}

extern "C" {

void dc13_move(WORK* w) {
  port_table_call<void(WORK*)>(dc13_jmp_tbl__338, dc13_item(w)->dc13_id, "dc13_jmp_tbl__338", w);
}

// Ids 0, 5, 6 and 7: the item keeps what its creator gave it.
void dc13_mv00(WORK*) {}

// A chart entry: it sinks (upper rows) or rises 10 over 60 frames after its delay; the entries
// already beaten are greyed, the next two boss places stay covered until they are reached.
void dc13_mv01(WORK* w) {
  DC13_ITEM* it = dc13_item(w);
  switch (it->phase) {
    case 0: {
      it->phase = 1;
      point_of(it->pos_index, it->pos);
      scale_of(it->scale_index, it->scale);
      float target = it->item_var < 4 ? fsub(it->pos[1], 10.0f) : fadd(it->pos[1], 10.0f);
      it->speed[1] = fdiv(fsub(target, it->pos[1]), 60.0f);
      it->timer = 60;
      time_of(wait_time_tbl__347, sizeof wait_time_tbl__347, it->item_var, "wait_time_tbl__347", &it->timer2);
      it->draw_flags |= 0x411;
      each_tint(it, it->pos_index < progress(it) ? 0.6f : 1.0f);
      if (it->scale_index == 0) return;
      int32_t d = progress(it);
      if ((it->pos_index == 47 && d <= 46) || (it->pos_index == 46 && d < 46)) {
        dc13_set_model(it, hidden_entry_model);
        return;
      }
      uint8_t c;
      if (!course_opponent(it, it->pos_index, &c)) return;
      it->draw_flags |= 0x4411;
      dc13_portrait_tile(it, c);
      dc13_set_model(it, c / 16 + portrait_model_base);
      return;
    }
    default:
      delay_and_glide(it, 1);
      return;
  }
}

// A piece gliding to x = 0 after its delay, held while the cards flip; variant 2 carries the
// next opponent's name.
void dc13_mv02(WORK* w) {
  DC13_ITEM* it = dc13_item(w);
  switch (it->phase) {
    case 0: {
      it->phase = 1;
      point_of(it->pos_index, it->pos);
      int16_t g;
      if (time_of(move_time_tbl__388, sizeof move_time_tbl__388, it->item_var, "move_time_tbl__388", &g)) {
        it->timer = g;
        it->speed[0] = fdiv(-it->pos[0], as_float(g));
      }
      time_of(wait_time_tbl__387, sizeof wait_time_tbl__387, it->item_var, "wait_time_tbl__387", &it->timer2);
      it->draw_flags |= flag_translate;
      if (it->item_var != 2) return;
      it->draw_flags |= flag_uv | flag_translate;
      uint8_t c;
      bool known = team_run() ? team_opponent(next_pl_work, "next_pl_work", progress_index(it) % 10, &c)
                              : course_opponent(it, progress_index(it), &c);
      if (known) name_tile(it, c);
      return;
    }
    case 1:
      if (fields()->flip_request != 0) return;  // held while the cards flip
      delay_and_glide(it, 0);
      return;
    default:
      delay_and_glide(it, 0);
      return;
  }
}

// The marker on the current position: it appears after 138 frames above or below its chart
// point and its grey level climbs from 0 to 1 in 30 steps and back, for as long as it exists.
void dc13_mv03(WORK* w) {
  DC13_ITEM* it = dc13_item(w);
  switch (it->phase) {
    case 0:
      it->phase = 1;
      it->shown = 0;
      each_tint(it, 0.0f);
      it->speed[0] = 0.033333335f;
      it->timer = 30;
      it->timer2 = 138;
      it->draw_flags |= 0x11;
      return;
    case 1: {
      if (!below_zero(&it->timer2)) return;
      it->shown = 1;
      it->phase = 2;
      int32_t d = progress(it);
      if (team_run()) {
        point_of(59 + progress_index(it) % 10, it->pos);
        scale_of(0, it->scale);
        it->pos[1] = fsub(it->pos[1], 13.0f);
      } else {
        point_of(progress_index(it), it->pos);
        scale_of(1, it->scale);
        it->pos[1] = d < -23 || d > 23 ? fadd(it->pos[1], 10.0f) : fsub(it->pos[1], 10.0f);
      }
      if (it->item_var != 0) {
        it->pos[2] = -8.955f;
        it->draw_flags |= flag_tint;
      } else {
        it->pos[2] = -8.95f;
      }
      return;
    }
    case 2:
      if (below_zero(&it->timer)) {
        it->timer = 30;
        it->speed[0] = -it->speed[0];
      } else {
        each_tint(it, fadd(it->tint[0], it->speed[0]));
      }
      return;
    default:
      return;
  }
}

// A team run's opponent card: it drops 13 after its delay and, while the flip request stands,
// turns half round (the later cards later) to show the next block's opponent.
void dc13_mv04(WORK* w) {
  DC13_ITEM* it = dc13_item(w);
  DC13_FIELDS* f = fields();
  switch (it->phase) {
    case 0: {
      it->phase = 1;
      point_of(it->pos_index, it->pos);
      it->speed[1] = fdiv(fsub(fsub(it->pos[1], 13.0f), it->pos[1]), 60.0f);
      it->timer = 60;
      time_of(wait_time_tbl__436, sizeof wait_time_tbl__436, it->item_var, "wait_time_tbl__436", &it->timer2);
      it->draw_flags |= 0x401;
      each_tint(it, it->entry_no < progress_index(it) % 10 && it->scale_index != 0 ? 0.6f : 1.0f);
      it->draw_flags |= 0x405;
      it->rot[1] = it->item_var2 != 0 ? 180.0f : 0.0f;
      if (it->scale_index == 0) return;
      uint8_t c;
      bool old = it->item_var2 == 0 && f->flip_request != 0;
      if (!team_opponent(old ? old_pl_work : next_pl_work, old ? "old_pl_work" : "next_pl_work", it->entry_no, &c)) {
        return;
      }
      it->draw_flags |= 0x4405;
      dc13_portrait_tile(it, c);
      dc13_set_model(it, c / 16 + 9 - (it->item_var2 == 0 ? 3 : 0));
      return;
    }
    case 1:
    case 2:
      delay_and_glide(it, 1);
      return;
    case 3:
      if (f->flip_request == 0) {
        it->phase = 6;
        return;
      }
      it->timer = 32;
      it->speed[1] = 5.625f;
      it->timer2 = static_cast<int16_t>(4 * it->entry_no);
      it->phase = 4;
      return;
    case 4:
      if (below_zero(&it->timer2)) it->phase = 5;
      return;
    case 5:
      it->rot[1] = fadd(it->rot[1], it->speed[1]);
      if (expired(&it->timer)) {
        if (it->rot[1] >= 360.0f) it->rot[1] = 0.0f;
        it->phase = 6;
        f->flip_request = 0;
      }
      return;
    default:
      return;
  }
}

// The roulette card: once the roulette starts it turns half round the turn count's times,
// counting the turns on the cards of variant 2 = 3, then shrinks away and ends the roulette.
void dc13_mv08(WORK* w) {
  DC13_ITEM* it = dc13_item(w);
  DC13_FIELDS* f = fields();
  switch (it->phase) {
    case 0:
      if (f->roulette_start == 0) return;
      if (team_run()) {
        f->roulette_state = 1;
        f->turn_counter = f->turn_count;
        release(it);
        return;
      }
      if (f->turn_count == 0) {
        f->roulette_state = 1;
        release(it);
        return;
      }
      it->phase = 1;
      it->draw_flags |= 0x15;
      it->rot[1] = it->item_var != 0 ? 0.0f : 180.0f;
      it->timer2 = it->item_var != 0 ? -1 : 0;
      if (it->pos_index != 0) {
        it->draw_flags |= 0x4015;
        ::dc13_mv08_mdl(w, owner(it));
      }
      it->scale[0] = it->scale[1] = it->scale[2] = 1.0f;
      it->timer = 10;
      memcpy(it->pos, init_pos__515, sizeof it->pos);
      return;
    case 1:
      if (below_zero(&it->timer)) {
        it->speed[1] = 22.5f;
        it->timer = 8;
        it->phase = 2;
      }
      return;
    case 2:
      it->rot[1] = fadd(it->rot[1], it->speed[1]);
      if (!expired(&it->timer)) return;
      if (it->rot[1] >= 360.0f) it->rot[1] = 0.0f;
      if (it->item_var2 == 3) f->turn_counter = static_cast<int16_t>(f->turn_counter + 1);
      if (f->turn_counter < f->turn_count) {
        it->phase = 1;
        it->timer = 1;
        if (it->pos_index != 0 && it->rot[1] >= 180.0f) {
          it->timer2 = static_cast<int16_t>(it->timer2 + 2);
          ::dc13_mv08_mdl(w, owner(it));
        }
      } else {
        it->speed[0] = -0.0625f;
        it->timer = 16;
        it->phase = 3;
      }
      return;
    case 3:
      if (it->item_var2 == 3) f->turn_counter = f->turn_count;
      it->scale[0] = fadd(it->scale[0], it->speed[0]);
      it->scale[1] = fadd(it->scale[1], it->speed[0]);
      if (expired(&it->timer)) {
        f->roulette_state = 1;
        release(it);
      }
      return;
    default:
      return;
  }
}

// The roulette's counter: units, tens and hundreds of the turn counter (the higher ones only
// when they count), and variant 4 shown from two turns on; they drop 3.5 once the roulette ends.
void dc13_mv09(WORK* w) {
  DC13_ITEM* it = dc13_item(w);
  switch (it->phase) {
    case 0:
      it->phase = 1;
      it->draw_flags |= flag_translate;
      if (it->item_var == 1) it->pos[0] = -1.868f;
      if (it->item_var == 2) it->pos[0] = -3.736f;
      {
        const uint8_t* z = cut_element(pos_z_tbl__560, sizeof pos_z_tbl__560, it->item_var, 4, "pos_z_tbl__560");
        if (z) memcpy(&it->pos[2], z, 4);
      }
      it->timer = 20;
      it->speed[1] = fdiv(fsub(fsub(it->pos[1], 3.5f), it->pos[1]), 20.0f);
      break;
    case 1:
      if (fields()->roulette_state == 0) break;
      it->phase = 2;
      [[fallthrough]];
    case 2:
      it->pos[1] = fadd(it->pos[1], it->speed[1]);
      if (expired(&it->timer)) it->phase = 3;
      break;
    default:
      break;
  }
  int32_t k = fields()->turn_counter;
  switch (it->item_var) {
    case 0:
      dc13_set_model(it, digit_model_base + k % 10);
      break;
    case 1:
      dc13_set_model(it, digit_model_base + k % 100 / 10);
      it->shown = k > 9;
      break;
    case 2:
      dc13_set_model(it, digit_model_base + k / 100);
      it->shown = k > 99;
      break;
    case 4:
      it->shown = k > 1;
      break;
    default:
      break;
  }
}

// A banner half sliding in (variant 0 from above, the other from below) to meet at y = 0.
void dc13_mv0a(WORK* w) {
  DC13_ITEM* it = dc13_item(w);
  if (!banner_kept(it)) return;
  if (it->phase == 0) {
    it->shown = 0;
    it->phase = 1;
    it->timer = 10;
    it->pos[2] = -8.85f;
    it->draw_flags |= flag_translate;
    it->speed[1] = it->item_var != 0 ? 0.8f : -0.8f;
    it->pos[1] = it->item_var != 0 ? -8.0f : 8.0f;
    return;
  }
  if (it->phase != 1 || fields()->roulette_state != 2) return;
  it->shown = 1;
  it->pos[1] = fadd(it->pos[1], it->speed[1]);
  if (expired(&it->timer)) it->phase = 2;
}

// The banner's highlight: after its delay it recedes (variant 0) or flattens away (variant 1,
// which then leaves), then glides through its colours, 20 frames each.
void dc13_mv0b(WORK* w) {
  DC13_ITEM* it = dc13_item(w);
  if (!banner_kept(it)) return;
  switch (it->phase) {
    case 0:
      it->shown = 0;
      it->phase = 1;
      each_tint(it, 1.0f);
      it->colour_no = 0;
      it->timer = 32;
      it->tint_step[2] = -0.03125f;
      it->speed[2] = -0.275f;
      it->scale[0] = it->scale[1] = it->scale[2] = 1.0f;
      it->draw_flags |= 0x411;
      it->pos[2] = it->item_var != 0 ? -8.79f : 0.0f;
      it->timer2 = static_cast<int16_t>(it->item_var != 0 ? 52 : 20);
      return;
    case 1:
      if (fields()->roulette_state == 2 && expired(&it->timer2)) {
        it->shown = 1;
        it->phase = 2;
      }
      return;
    case 2:
      if (it->item_var == 1) it->scale[2] = fadd(it->scale[2], it->tint_step[2]);
      if (it->item_var == 0) it->pos[2] = fadd(it->pos[2], it->speed[2]);
      if (!expired(&it->timer)) return;
      it->phase = 3;
      if (it->item_var == 1) release(it);
      return;
    case 3:
    case 4:
      colour_glide(it);
      return;
    default:
      return;
  }
}

// A piece placed once at its chart point.
void dc13_mv0c(WORK* w) {
  DC13_ITEM* it = dc13_item(w);
  if (it->phase != 0) return;
  it->phase = 1;
  it->draw_flags |= flag_translate;
  point_of(it->pos_index, it->pos);
}

// The dark board: hidden until the clear demo asks for it, then a half-dark board for good.
void dc13_mv0d(WORK* w) {
  DC13_ITEM* it = dc13_item(w);
  if (it->phase != 0) return;
  it->shown = 0;
  if (req_flag == 0) return;
  it->alpha = 0.5f;
  each_tint(it, 0.0f);
  it->pos[2] = -8.9f;
  it->draw_flags = 0x40421;
  it->shown = 1;
  it->phase = 1;
}

}  // extern "C"
