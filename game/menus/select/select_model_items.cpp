// The character phase's model items: the dispatcher, the rules every kind shares (start gate,
// side gate, release, slide-in) and the kinds of the board and the name plates.
#include <math.h>

#include "data_symbols.h"
#include "game/graphics/fl_math.h"
#include "game/menus/select/select_item.h"
#include "game/menus/select/select_work.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"
#include "port/runtime/table_call.h"

namespace sel_items {

// Drives one model item per call: sel_item10 looks up the handler for the item's kind, which waits
// in phase 0 until frame_ctr reaches its start frame, then loads position, speed and draw flags
// and enters phase 1. From then on the handler advances a straight slide between the pos0 and pos1
// points of the item's tbl_index. sub_step is 0 while a slide runs and 1 once it has landed. Some
// kinds are released at the start when their side's challenger bit is clear, and the name plates
// slide again when the player's character changes.
bool choosing(uint32_t side) { return (sys_work()->challenger >> (side & 1)) & 1u; }
bool keeping(uint32_t side) { return (sys_work()->sides_in >> (side & 1)) & 1u; }
bool before(uint32_t frame) { return sel_work()->frame_ctr < frame; }

// The item goes back through Push_work, so a caller returns at once and leaves it alone.
void release(SEL_MODEL_ITEM* it) {
  it->shown = 0;
  Push_work(reinterpret_cast<WORK*>(it));
}

bool released_unless_choosing(SEL_MODEL_ITEM* it) {
  if (choosing(it->side)) return false;
  release(it);
  return true;
}

uint32_t model_set() { return port_data_addr_model_work + 64; }

namespace {

// Entry i of a table of {x, y, z} triples; an index past it is refused and named once.
const float* triple(const float* table, uint32_t entries, int32_t i, const char* name) {
  if (i < 0 || static_cast<uint32_t>(i) >= entries) {
    port_asm_hole(name);
    return nullptr;
  }
  return &table[3 * i];
}

}  // namespace

const float* pos0(int32_t i) { return triple(sel_item10_pos0, 32, i, "sel_item10_pos0"); }
const float* pos1(int32_t i) { return triple(sel_item10_pos1, 32, i, "sel_item10_pos1"); }
const float* rot0(int32_t i) { return triple(sel_item10_rot0, 8, i, "sel_item10_rot0"); }
const float* rot1(int32_t i) { return triple(sel_item10_rot1, 8, i, "sel_item10_rot1"); }
const float* cell_point(int32_t id) { return triple(cursor_pos, 52, id, "cursor_pos"); }

// The speed is (to - from) / n, so n must not be 0; the callers here pass 15, 25 or 30. A null
// point leaves the fields that depend on it as they were, yet the timer is armed either way.
void slide_start(SEL_MODEL_ITEM* it, const float* from, const float* to, int16_t n) {
  if (from != nullptr) {
    for (uint32_t k = 0; k < 3; k++) it->pos[k] = from[k];
    if (to != nullptr) {
      const float frames = ps2_float_value(ps2_float_from_int(n));
      for (uint32_t k = 0; k < 3; k++) it->speed[k] = ps2_float_div(ps2_float_sub_aligned(to[k], from[k]), frames);
    }
  }
  it->timer = n;
  it->sub_step = 0;
}

void slide_frame(SEL_MODEL_ITEM* it, const float* to) {
  if (it->sub_step != 0) return;
  // The old timer value is tested: a slide of 15 adds the speed on 14 calls and the 15th copies
  // the target itself, which drops the rounding the additions gathered.
  if (it->timer-- <= 1) {
    if (to != nullptr)
      for (uint32_t k = 0; k < 3; k++) it->pos[k] = to[k];
    it->sub_step = 1;
    return;
  }
  for (uint32_t k = 0; k < 3; k++) it->pos[k] = ps2_float_add_aligned(it->pos[k], it->speed[k]);
}

void slide_own(SEL_MODEL_ITEM* it) { slide_frame(it, pos1(it->tbl_index)); }

namespace {
float radians(float degrees) { return ps2_float_div(ps2_float_mul(degrees, 3.1415927f), 180.0f); }
}  // namespace

float sin_deg(float degrees) { return sinf(radians(degrees)); }
float cos_deg(float degrees) { return flCos(radians(degrees)); }

int32_t cursor_cell_id(uint32_t side) {
  const uint8_t* cell = sel_work()->cursor_cell[side & 1];
  if (cell[0] >= 16 || cell[1] >= 8) {
    port_asm_hole("cursor_id_003CED50");
    return -1;
  }
  // The map holds 16 ids a row, so cell {14, 2} reads entry 2 * 16 + 14 = 46.
  return cursor_id_003CED50[cell[1] * 16 + cell[0]];
}

// Clearing bit 1 folds two ids that lie 2 apart into one, so a single comparison covers both.
bool on_end_cell(uint32_t side) { return (cursor_cell_id(side) & ~2) == sel_id_end0; }

}  // namespace sel_items

using namespace sel_items;

namespace {

// The re-slide of the name plates: back to the start point, 8 frames, an eighth a frame.
void reslide(SEL_MODEL_ITEM* it) {
  const float* from = pos0(it->tbl_index);
  const float* to = pos1(it->tbl_index);
  if (from != nullptr) {
    for (uint32_t k = 0; k < 3; k++) it->pos[k] = from[k];
    if (to != nullptr)
      for (uint32_t k = 0; k < 3; k++) it->speed[k] = ps2_float_mul(ps2_float_sub_aligned(to[k], from[k]), 0.125f);
  }
  // Must agree with the factor 0.125: seven additions cover seven eighths of the way and the
  // eighth call lands on the target.
  it->timer = 8;
  it->sub_step = 0;
}

void set_model(SEL_MODEL_ITEM* it, int32_t model) {
  it->model_no = static_cast<int16_t>(model);
  it->model_set = model_set();
}

// The texture offset of a character's name; an id past the names leaves it, as it is hidden.
void name_uv(SEL_MODEL_ITEM* it) {
  if (it->watch < 0 || it->watch > 47) return;
  it->uv_ofs[0] = name_uv_tbl_003CEDD0[2 * it->watch];
  it->uv_ofs[1] = name_uv_tbl_003CEDD0[2 * it->watch + 1];
}

// Kinds 6 and 7: the plate and the name of the character shown for the side.
void name_plate(SEL_MODEL_ITEM* it, uint32_t flags, bool name) {
  const uint32_t side = it->side & 1u;
  PLW* p = sel_player(side);
  if (it->phase == 0) {
    if (before(110)) return;
    slide_start(it, pos0(it->tbl_index), pos1(it->tbl_index), 15);
    it->draw_flags |= flags;
    if (released_unless_choosing(it)) return;
    it->watch = p->wk.char_id;
    if (name) name_uv(it);
    it->phase = 1;
    it->shown = 1;
    return;
  }
  if (it->sub_step == 0) slide_own(it);
  SELECT_WORK* s = sel_work();
  // A new character counts only while the side's pick_state is 0 and its done bit is clear.
  // Storing the id in watch lets one change start one slide; another change in mid-slide sends the
  // plate back to the start point.
  if (s->pick_state[side] == 0 && !((s->done_bits >> side) & 1u) && p->wk.char_id != it->watch) {
    it->watch = p->wk.char_id;
    if (name) name_uv(it);
    reslide(it);
  }
  // From id 48 on the item is hidden but goes on watching, so it can reappear when the id drops
  // back into range.
  it->shown = it->watch <= 47 ? 1 : 0;
}

}  // namespace

extern "C" {

void sel_item10(WORK* w) {
  port_table_call<int32_t(WORK*)>(sel_item10_jmp__51, sel_model_item(w)->item_kind, "sel_item10_jmp__51", w);
}

int32_t sel_item10_00(WORK* w) {
  SEL_MODEL_ITEM* it = sel_model_item(w);
  if (it->phase == 0) {
    if (before(70)) return 0;
    // A non-zero gate gives the item up when team_style is 0; with gate 0 it stays under any
    // style.
    if (it->gate != 0 && sys_work()->team_style == 0) {
      release(it);
      return 0;
    }
    const float* from = pos0(it->tbl_index);
    const float* to = pos1(it->tbl_index);
    const float* turn_from = rot0(it->tbl_index);
    const float* turn_to = rot1(it->tbl_index);
    slide_start(it, from, to, 30);
    if (turn_from != nullptr) {
      for (uint32_t k = 0; k < 3; k++) it->rot[k] = turn_from[k];
      if (turn_to != nullptr)
        for (uint32_t k = 0; k < 3; k++)
          it->rot_speed[k] = ps2_float_div(ps2_float_sub_aligned(turn_to[k], turn_from[k]), 30.0f);
    }
    // The scale grows 0 to 1 with the slide but is not drawn: the start sets no 0x10.
    for (uint32_t k = 0; k < 3; k++) it->scale[k] = 0.0f;
    it->draw_flags |= sel_draw_translate | sel_draw_rotate;
    const bool open = it->gate == 0;
    switch (it->item_sub) {
      case 3:
        if (open && sel_unlocked(0x1f)) set_model(it, 43);
        break;
      case 2:
        // Both flags come first because either single test would match as well. Both give 46, 0x2d
        // alone 44, 0x2e alone 45, and neither keeps the model the item already has.
        if (sel_unlocked(0x2d) && sel_unlocked(0x2e))
          set_model(it, 46);
        else if (sel_unlocked(0x2d))
          set_model(it, 44);
        else if (sel_unlocked(0x2e))
          set_model(it, 45);
        break;
      case 1:
        if (open && sel_unlocked(0x0f)) set_model(it, 42);
        break;
      default:
        break;
    }
    it->shown = 1;
    it->phase = 1;
    return 0;
  }
  if (it->sub_step != 0) return 0;
  // Read before slide_own, which lowers the timer. The call that begins with 1 snaps the position
  // to its target, and the turn and the scale must land on that same call.
  const bool last = it->timer <= 1;
  slide_own(it);
  if (last) {
    const float* turn_to = rot1(it->tbl_index);
    if (turn_to != nullptr)
      for (uint32_t k = 0; k < 3; k++) it->rot[k] = turn_to[k];
    for (uint32_t k = 0; k < 3; k++) it->scale[k] = 1.0f;
    it->draw_flags &= ~sel_draw_scale;
  } else {
    // 29 additions reach about 0.967, and the landing call sets the full 1.
    const float grow = ps2_float_div(1.0f, 30.0f);
    for (uint32_t k = 0; k < 3; k++) {
      it->rot[k] = ps2_float_add_aligned(it->rot[k], it->rot_speed[k]);
      it->scale[k] = ps2_float_add_aligned(it->scale[k], grow);
    }
  }
  return 0;
}

int32_t sel_item10_01(WORK* w) {
  SEL_MODEL_ITEM* it = sel_model_item(w);
  if (it->phase != 0) {
    slide_own(it);
    return 0;
  }
  if (before(75)) return 0;
  const int32_t i = it->tbl_index;
  // Indices 29 to 31 borrow turns 5 to 7, since 29 - 24 = 5 and 31 - 24 = 7, the last entry of
  // that table.
  const float* turn = rot0(i < 29 ? i : i - 24);
  if (turn != nullptr) {
    it->rot[0] = turn[0];
    it->rot[1] = turn[1];
  }
  slide_start(it, pos0(i), pos1(i), 25);
  it->draw_flags |= sel_draw_translate | sel_draw_tint;
  static const float tints[4][3] = {{1.0f, 0.168f, 0.0f}, {0.078f, 0.294f, 1.0f}, {1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}};
  // A sub of 4 or more lies past the table and keeps its present tint.
  if (it->item_sub < 4) {
    for (uint32_t k = 0; k < 3; k++) it->tint[k] = tints[it->item_sub][k];
    if (it->item_sub & 1) it->draw_flags |= 0x407;
  }
  it->phase = 1;
  it->shown = 1;
  return 0;
}

int32_t sel_item10_02(WORK* w) {
  SEL_MODEL_ITEM* it = sel_model_item(w);
  if (it->phase != 0) {
    slide_own(it);
    return 0;
  }
  if (before(75)) return 0;
  slide_start(it, pos0(it->tbl_index), pos1(it->tbl_index), 25);
  it->draw_flags |= sel_draw_translate;
  // The side is checked once, before phase 1, so a challenger bit that clears later does not
  // remove the item.
  if (released_unless_choosing(it)) return 0;
  it->phase = 1;
  it->shown = 1;
  return 0;
}

int32_t sel_item10_06(WORK* w) {
  name_plate(sel_model_item(w), sel_draw_translate, false);
  return 0;
}

int32_t sel_item10_07(WORK* w) {
  name_plate(sel_model_item(w), sel_draw_translate | sel_draw_uv, true);
  return 0;
}

}  // extern "C"
