// The ranking screen's row and mark objects, ids 0x04-0x0e: the first letter of a name that turns
// and snaps to nine angles and ends its row with it, the row's letters, digits and parts, the
// groove mark that grows in, the level marks that pulse or blink, the new entry's pulsing copy
// and the category plate. They follow the page state, the system record's +5 as a signed byte.
#include <stddef.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/flow/work.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"

namespace {

// Steps pool WORKs through a typed overlay whose offsets must match WORK, with the dm08_id
// routines as per-frame steps. Progress lives in phase and the timers; what is drawn follows from
// shown, position, tint, scale and texture offset. Lifetimes fall into two groups: name-row pieces
// watch the object in owner and leave once its phase is 2, which dm08_id04 sets after its ninth
// leg, while ids 0x08 to 0x0a leave when the page state is 0. An index past its table is reported
// as a hole, and the field it would have filled keeps its old value.
struct RANK_OBJ {
  uint8_t live;         // +0
  uint8_t data1;
  uint8_t shown;        // +2
  uint8_t list;         // +3
  int8_t phase;         // +4
  uint8_t data5[3];
  uint32_t prev;        // +8
  uint32_t next;        // +12
  uint32_t move;        // +16
  uint32_t rank_block;  // +20
  uint32_t owner;       // +24
  int16_t timer;        // +28
  int16_t timer2;       // +30
  uint8_t dm_var;       // +32: row or variant
  uint8_t dm_index;     // +33: glyph cell, digit or table index; 255 none
  uint8_t dm_flag;      // +34: shift flag
  uint8_t dm_id;        // +35
  uint8_t data36[4];
  uint32_t draw_flags;  // +40
  uint32_t model_set;   // +44
  float pos[3];         // +48..+56
  uint8_t data60[12];
  float scale[3];       // +72..+80
  float speed[3];       // +84..+92
  float alpha;          // +96
  float tint[3];        // +100..+108
  float base[3];        // +112..+120: id 0x0a's base colour
  float rot[3];         // +124..+132: id 0x0a keeps its scale step in +124
  int16_t model_no;     // +136
  uint8_t data138[118];
  float uv_ofs[2];      // +256, +260
  uint8_t data264[56];
};
static_assert(sizeof(RANK_OBJ) == sizeof(WORK));
static_assert(offsetof(RANK_OBJ, phase) == 4);
static_assert(offsetof(RANK_OBJ, rank_block) == 20);
static_assert(offsetof(RANK_OBJ, owner) == 24);
static_assert(offsetof(RANK_OBJ, timer) == 28);
static_assert(offsetof(RANK_OBJ, timer2) == 30);
static_assert(offsetof(RANK_OBJ, dm_var) == 32);
static_assert(offsetof(RANK_OBJ, dm_index) == 33);
static_assert(offsetof(RANK_OBJ, dm_flag) == 34);
static_assert(offsetof(RANK_OBJ, dm_id) == 35);
static_assert(offsetof(RANK_OBJ, draw_flags) == 40);
static_assert(offsetof(RANK_OBJ, model_set) == 44);
static_assert(offsetof(RANK_OBJ, pos) == 48);
static_assert(offsetof(RANK_OBJ, scale) == 72);
static_assert(offsetof(RANK_OBJ, speed) == 84);
static_assert(offsetof(RANK_OBJ, alpha) == 96);
static_assert(offsetof(RANK_OBJ, tint) == 100);
static_assert(offsetof(RANK_OBJ, base) == 112);
static_assert(offsetof(RANK_OBJ, rot) == 124);
static_assert(offsetof(RANK_OBJ, model_no) == 136);
static_assert(offsetof(RANK_OBJ, uv_ofs) == 256);

RANK_OBJ* obj_of(WORK* w) { return reinterpret_cast<RANK_OBJ*>(w); }

constexpr uint8_t none = 255;
// Ids 0x04 and 0x05 hide a letter for any cell from 128 up; id 0x0b tests only for 255.
constexpr uint8_t glyph_hidden = 128;
constexpr uint32_t rows = 10;
constexpr uint32_t categories = 4;

int8_t page_state() { return static_cast<int8_t>(sys_work()->sub_step[0]); }

void remove(RANK_OBJ* o) { Push_work(reinterpret_cast<WORK*>(o)); }

void set3(float* v, float x, float y, float z) {
  v[0] = x;
  v[1] = y;
  v[2] = z;
}

// The atlas has nine cells to a row, each 0.109375 (7/64) wide and high. Cell 21 is column 3 of
// row 2, so the offsets become 0.328125 and 0.21875.
void glyph(RANK_OBJ* o, uint32_t c) {
  o->uv_ofs[0] = ps2_float_mul(0.109375f, static_cast<float>(c % 9));
  o->uv_ofs[1] = ps2_float_mul(0.109375f, static_cast<float>(c / 9));
}

// Two floats per digit, u then v; a digit past 9 leaves the current offset in place.
void digit(RANK_OBJ* o, uint32_t d) {
  if (d >= 10) {
    port_asm_hole("num_uv_tbl");
    return;
  }
  o->uv_ofs[0] = num_uv_tbl[2 * d];
  o->uv_ofs[1] = num_uv_tbl[2 * d + 1];
}

// A row's table position; a row past the ten leaves the position, with a hole.
bool row_pos(RANK_OBJ* o, const float* table, const char* name) {
  // The row comes from dm_index here; dm_var holds the variant for the marks placed this way.
  if (o->dm_index >= rows) {
    port_asm_hole(name);
    return false;
  }
  memcpy(o->pos, table + 3 * o->dm_index, 12);
  return true;
}

const RANK_OBJ* owner_of(const RANK_OBJ* o) { return o->owner != 0 ? port_at<RANK_OBJ>(o->owner) : nullptr; }

// Followers end in the frame their owner reaches phase 2.
void end_with_owner(RANK_OBJ* o) {
  // The object goes back to the pool here, so callers do this last and must not touch it
  // afterwards.
  const RANK_OBJ* owner = owner_of(o);
  if (owner != nullptr && owner->phase == 2) remove(o);
}

// Sets itself up on phase 0 and moves to phase 1, so the calling step needs no set-up of its own.
// A caller passes 0x4400 when its model also takes a texture offset, 0x400 for tint alone.
void pulse(RANK_OBJ* o, uint32_t flags) {
  if (o->phase == 0) {
    o->phase = 1;
    set3(o->tint, 1.0f, 1.0f, 1.0f);
    o->speed[0] = -0.0625f;
    o->timer = 16;
    o->draw_flags |= flags;
  }
  for (float& c : o->tint) c = ps2_float_add_aligned(c, o->speed[0]);
  o->timer = static_cast<int16_t>(o->timer - 1);
  // The test is below zero, so 16 gives 17 steps each way: tint runs from 1.0 down to -0.0625 and
  // back to 1.0, a cycle of 34 frames.
  if (o->timer < 0) {
    o->timer = 16;
    o->speed[0] = -o->speed[0];
  }
}

// Adds to the present x, so it may run only once after each fresh placing; otherwise the mark
// drifts by 4 units a call.
void shift_left(RANK_OBJ* o) {
  if (o->dm_flag != 0) o->pos[0] = ps2_float_add_aligned(o->pos[0], -4.0f);
}

// Id 0x0a's swell: scale by the step in +124, tint by the speeds, both reversing every 17 frames.
void swell(RANK_OBJ* o) {
  float& s = o->rot[0];
  // One way is 17 steps. Variant 2 grows from 1.0 by 0.0125 a frame to 1.2125, variant 1 by 0.025
  // to 1.425, and both then shrink back.
  for (float& c : o->scale) c = ps2_float_add_aligned(c, s);
  for (int32_t k = 0; k < 3; k++) o->tint[k] = ps2_float_add_aligned(o->tint[k], o->speed[k]);
  o->timer = static_cast<int16_t>(o->timer - 1);
  if (o->timer < 0) {
    o->timer = 16;
    s = -s;
    for (float& v : o->speed) v = -v;
  }
}

// First frame of id 0x0a. Variants 1 and 2 swell in phase 1, variant 4 blinks in phases 3 and 4;
// other variants get a zero scale step and keep the tint and base they came with.
void mark_start(RANK_OBJ* o) {
  uint32_t v = o->dm_var;
  o->shown = 1;
  o->phase = 1;
  set3(o->scale, 1.0f, 1.0f, 1.0f);
  row_pos(o, v == 4 ? id0a_pos2__443 : id0a_pos__442, v == 4 ? "id0a_pos2__443" : "id0a_pos__442");
  o->draw_flags |= 0x400;
  o->timer = 16;
  shift_left(o);
  float& s = o->rot[0];
  s = 0.0f;
  if (v == 4) {
    set3(o->tint, 1.0f, 1.0f, 1.0f);
    set3(o->base, 1.0f, 1.0f, 1.0f);
    // Replaces the phase 1 and timer 16 set above, so variant 4 never reaches the swelling case of
    // dm08_id0a.
    o->phase = 3;
    o->timer = 4;
  } else if (v == 2) {
    set3(o->tint, 0.0f, 0.235f, 1.0f);
    set3(o->base, 0.0f, 0.235f, 1.0f);
    s = 0.0125f;
  } else if (v == 1) {
    set3(o->tint, 1.0f, 0.168f, 0.0f);
    set3(o->base, 1.0f, 0.168f, 0.0f);
    s = 0.025f;
  }
  // A sixteenth of the base colour per frame: over 17 steps the tint climbs from base to 2.0625
  // times base, so the hue holds while the brightness changes.
  for (int32_t k = 0; k < 3; k++) o->speed[k] = ps2_float_mul(o->base[k], 0.0625f);
  // Counts the first frame as a step. For variant 4 this takes the timer from 4 to 3, so the first
  // blink runs on the same pattern as the later ones.
  swell(o);
}

}  // namespace

extern "C" {

void dm08_id04(WORK* w) {
  RANK_OBJ* o = obj_of(w);
  // Removal waits for the call after phase 2 was set. That gives followers one pass in which to
  // see the phase, whether they are stepped before or after this object.
  if (o->phase == 2) {
    remove(o);
    return;
  }
  if (o->phase == 0) {
    o->shown = 1;
    o->phase = 1;
    memcpy(o->pos, init_pos__361, 12);
    o->rot[0] = -16.65f;
    o->speed[0] = 0.1734375f;
    o->timer = 32;
    o->timer2 = 0;
    // A hidden first letter still turns and counts, because the row's end depends on its phase.
    if (o->dm_index >= glyph_hidden) o->shown = 0;
    glyph(o, o->dm_index);
    set3(o->tint, 1.0f, 0.784f, 0.0f);
    o->draw_flags |= 0x4400;
  }
  if (o->phase != 1) return;
  int8_t page = page_state();
  // Page state 0 lets every row turn, a negative one only rows 6 and up, and 1 or more none. A
  // held letter keeps its angle and timer and goes on from there.
  if (page >= 1 || (page < 0 && o->dm_var < 6)) return;
  o->rot[0] = ps2_float_add_aligned(o->rot[0], o->speed[0]);
  o->timer = static_cast<int16_t>(o->timer - 1);
  if (o->timer > 0) return;
  o->timer = 32;
  if (o->timer2 < 0 || o->timer2 > 8) {
    port_asm_hole("check_tbl__362");
  } else {
    // A leg is 32 steps of 0.1734375, or 5.55 degrees, so the first runs from -16.65 to about
    // -11.1. Taking the table's angle starts the next leg from a fixed value instead of the
    // running sum.
    o->rot[0] = check_tbl__362[o->timer2];
  }
  o->timer2 = static_cast<int16_t>(o->timer2 + 1);
  // Nine legs of 32 frames make 288 turning frames before the row ends.
  if (o->timer2 > 8) o->phase = 2;
}

void dm08_id05(WORK* w) {
  RANK_OBJ* o = obj_of(w);
  o->draw_flags |= 0x4400;
  o->shown = o->dm_index < glyph_hidden ? 1 : 0;
  if (const RANK_OBJ* owner = owner_of(o)) {
    // Copied every frame, so the letter fades and changes colour together with its owner.
    o->alpha = owner->alpha;
    memcpy(o->tint, owner->tint, 12);
  }
  glyph(o, o->dm_index);
  end_with_owner(o);
}

void dm08_id06(WORK* w) {
  RANK_OBJ* o = obj_of(w);
  if (o->dm_index == none) {
    remove(o);
    return;
  }
  o->shown = 1;
  o->draw_flags |= 0x4000;
  digit(o, o->dm_index);
  end_with_owner(o);
}

void dm08_id07(WORK* w) {
  RANK_OBJ* o = obj_of(w);
  o->shown = 1;
  end_with_owner(o);
}

void dm08_id08(WORK* w) {
  RANK_OBJ* o = obj_of(w);
  if (page_state() == 0) {
    remove(o);
    return;
  }
  if (o->phase == 0) {
    o->shown = 1;
    o->phase = 1;
    set3(o->scale, 1.0f, 0.0f, 1.0f);
    row_pos(o, id08_pos__411, "id08_pos__411");
    o->speed[1] = 0.125f;
    o->timer = 8;
  }
  if (o->phase != 1) return;
  o->scale[1] = ps2_float_add_aligned(o->scale[1], o->speed[1]);
  o->timer = static_cast<int16_t>(o->timer - 1);
  // Eight steps of 0.125 reach 1.0, but the timer passes zero on the ninth, at 1.125; the height
  // is therefore set back to exactly 1.0. Phase 2 means fully grown here, and the mark stays until
  // the page state is 0.
  if (o->timer < 0) {
    o->scale[1] = 1.0f;
    o->phase = 2;
  }
}

void dm08_id09(WORK* w) {
  RANK_OBJ* o = obj_of(w);
  if (page_state() == 0) {
    remove(o);
    return;
  }
  if (o->phase != 0) return;
  o->shown = 1;
  set3(o->scale, 1.0f, 1.0f, 1.0f);
  // Phase stays 0, so this runs every frame: the table position is written anew and then shifted.
  // Without the test, a row past the table would slide 4 units further left each frame.
  if (row_pos(o, id09_pos__429, "id09_pos__429")) shift_left(o);
}

void dm08_id0a(WORK* w) {
  RANK_OBJ* o = obj_of(w);
  if (page_state() == 0) {
    remove(o);
    return;
  }
  switch (o->phase) {
    case 0: mark_start(o); return;
    case 1: swell(o); return;
    case 3:
      // From timer 4 the five frames are on, off, off, on, off; the last is forced off below when
      // the phase changes.
      o->shown = (o->timer & 2) == 0 ? 1 : 0;
      o->timer = static_cast<int16_t>(o->timer - 1);
      if (o->timer < 0) {
        o->timer = 64;
        o->phase = 4;
        o->shown = 0;
      }
      return;
    case 4:
      o->timer = static_cast<int16_t>(o->timer - 1);
      // Counting 64 down past zero keeps the mark hidden for 65 frames, which makes the whole
      // blink cycle 70 frames.
      if (o->timer < 0) {
        o->timer = 4;
        o->phase = 3;
      }
      return;
    default: return;
  }
}

void dm08_id0b(WORK* w) {
  RANK_OBJ* o = obj_of(w);
  // Only ever raises shown; with 255 the flag stays as it was, and the object lives on until its
  // owner ends.
  if (o->dm_index != none) o->shown = 1;
  pulse(o, 0x4400);
  glyph(o, o->dm_index);
  end_with_owner(o);
}

void dm08_id0c(WORK* w) {
  RANK_OBJ* o = obj_of(w);
  if (o->dm_index == none) {
    remove(o);
    return;
  }
  o->shown = 1;
  pulse(o, 0x4400);
  digit(o, o->dm_index);
  end_with_owner(o);
}

void dm08_id0d(WORK* w) {
  RANK_OBJ* o = obj_of(w);
  o->shown = 1;
  pulse(o, 0x400);
  end_with_owner(o);
}

void dm08_id0e(WORK* w) {
  RANK_OBJ* o = obj_of(w);
  if (o->phase != 0) return;
  // Set before the category test, so a bad category is reported once and not every frame.
  o->phase = 1;
  // Clears the three rotation bits, leaving the depth bit alone.
  o->draw_flags &= ~0xEu;
  if (o->dm_index == 0) {
    set3(o->tint, 1.0f, 0.165f, 0.0f);
    o->draw_flags |= 0x400;
    return;
  }
  uint32_t k = sys_work()->flag88;
  if (k >= categories) {
    port_asm_hole("pos_tbl__524");
    return;
  }
  memcpy(o->pos, pos_tbl__524 + 3 * k, 12);
  o->model_no = mdl_tbl__523[k];
  // Model records are 32 bytes, so 64 bytes in is model_work[2], the set that rank_model_set()
  // returns.
  o->model_set = port_addr(&model_work[0]) + 64;
}

}  // extern "C"
