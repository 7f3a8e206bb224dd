// The round call, the fight call and the round result on screen: the operations that create their
// controllers and pieces from the layout tables, and the timed sign's step. The controllers' and
// pieces' own steps run through the fight presentation's move routine.
#include <string.h>

#include "data_symbols.h"
#include "game/demos/presentation/present_work.h"
#include "game/flow/sys.h"

namespace {

// Controller kinds of the fight presentation's move routine.
constexpr uint8_t kind_round_call = 0;
constexpr uint8_t kind_fight_call = 2;
constexpr uint8_t kind_result = 4;

// Piece kinds: moving 5-7, scaling 8-10, glowing 11-13.
constexpr uint8_t kind_move_even = 5;
constexpr uint8_t kind_move_out = 7;
constexpr uint8_t kind_scale_even = 10;
constexpr uint8_t kind_glow_round = 11;
constexpr uint8_t kind_glow_result = 12;
constexpr uint8_t kind_glow_judgement = 13;

constexpr int32_t block_part = 20;

template <typename T>
T get(const uint8_t* p) {
  T v;
  memcpy(&v, p, sizeof v);
  return v;
}

void triple(float* out, const uint8_t* p) { memcpy(out, p, 12); }

// One piece of the fight presentation owned by a controller; nullptr when the pool is empty.
PRESENT_WORK* piece(PRESENT_WORK* owner, uint8_t kind, int32_t part, int16_t appear, int16_t arrive, uint8_t vanish,
                    uint32_t flags) {
  PRESENT_WORK* p = present_pull(present_list, pull_top, port_slot_of(&dm09_00_move_0016C440), kind);
  if (p == nullptr) return nullptr;
  p->owner = port_addr(owner);
  p->part = part;
  p->model_no = static_cast<int16_t>(part);
  p->frame = appear;
  p->life = arrive;
  p->vanish = vanish;
  p->draw_flags = flags;
  return p;
}

void dark(PRESENT_WORK* p) { p->colour[0] = p->colour[1] = p->colour[2] = 0.0f; }

// Timing of one lettering group: the scaling piece, the dark copy, the glow.
struct lettering {
  uint8_t kinds[3];
  int16_t appear[3], arrive[3];
  uint8_t vanish[3];
};

// The three lettering pieces from a label layout: record A (position, scale, target), record B
// (a position that is also the target, or position and target) at b, record C at c.
void letters(PRESENT_WORK* owner, int32_t part, const uint8_t* table, uint32_t b, bool b_has_target, uint32_t c,
             const lettering& t) {
  PRESENT_WORK* p = piece(owner, t.kinds[0], part, t.appear[0], t.arrive[0], t.vanish[0], draw_depth);
  if (p == nullptr) return;
  triple(p->pos, table);
  triple(p->scale, table + 12);
  triple(p->goal, table + 24);

  p = piece(owner, t.kinds[1], part, t.appear[1], t.arrive[1], t.vanish[1], draw_colour | draw_depth);
  if (p == nullptr) return;
  dark(p);
  triple(p->pos, table + b);
  triple(p->goal, table + b + (b_has_target ? 12 : 0));

  p = piece(owner, t.kinds[2], part, t.appear[2], t.arrive[2], t.vanish[2], draw_alpha | draw_scale | draw_depth);
  if (p == nullptr) return;
  p->alpha = 1.0f;
  triple(p->pos, table + c);
  triple(p->scale, table + c + 12);
  triple(p->goal, table + c + 24);
}

constexpr lettering round_letters = {{kind_scale_even, kind_move_even, kind_glow_round}, {35, 60, 35}, {60, 61, 55},
                                     {95, 95, 90}};
constexpr lettering judgement_letters = {{kind_scale_even, kind_move_even, kind_glow_judgement}, {1, 1, 1},
                                         {25, 25, 20}, {40, 40, 20}};
constexpr lettering result_letters = {{kind_scale_even, kind_move_out, kind_glow_result}, {20, 30, 15}, {35, 35, 35},
                                      {90, 90, 90}};

static_assert(sizeof dm09_round_etc_tbl00 == 96 && sizeof dm09_judgement_etc_tbl00 == 96);
static_assert(sizeof dm09_dt_etc_tbl00 == 96);

// A controller of the fight presentation at the head of its list.
void controller(uint8_t kind, uint8_t sub_kind) {
  PRESENT_WORK* p = present_pull(present_list, pull_top, port_slot_of(&dm09_00_move_0016C440), kind);
  if (p != nullptr) p->sub_kind = sub_kind;
}

// KO lettering records: i32 part, u8 kind, s16 appear at +6, position at +8, s16 arrive at +20,
// target at +24.
constexpr uint32_t ko_etc_size = 36;
static_assert(sizeof dm09_ko_etc_tbl00 >= 3 * ko_etc_size && sizeof dm09_ko_etc_tbl01 >= 2 * ko_etc_size);

PRESENT_WORK* ko_letter(PRESENT_WORK* owner, const uint8_t* r, uint8_t vanish, uint32_t flags) {
  PRESENT_WORK* p = piece(owner, r[4], get<int32_t>(r), get<int16_t>(r + 6), get<int16_t>(r + 20), vanish, flags);
  if (p == nullptr) return nullptr;
  p->sub_kind = owner->sub_kind;
  triple(p->pos, r + 8);
  triple(p->goal, r + 24);
  return p;
}

void set_scale(PRESENT_WORK* p, float x, float y, float z) {
  p->scale[0] = x;
  p->scale[1] = y;
  p->scale[2] = z;
}

}  // namespace

PRESENT_WORK* present_pull(uint32_t list, uint32_t mode, uint32_t move, uint8_t kind) {
  WORK* w = Pull_work(nullptr, list, mode);
  if (w == nullptr) return nullptr;
  PRESENT_WORK* p = present_of(w);
  p->shown = 0;
  p->move = move;
  p->kind = kind;
  p->model_set = present_model_set();
  return p;
}

PRESENT_WORK* present_owner(PRESENT_WORK* p) {
  uint32_t base = port_addr(&Global_work[0]);
  uint32_t a = p->owner;
  if (a >= base && a < base + sizeof Global_work && (a - base) % sizeof(WORK) == 0) return port_at<PRESENT_WORK>(a);
  p->shown = 0;
  Push_work(work_of(p));
  return nullptr;
}

extern "C" {

int32_t dm09_round_set() {
  controller(kind_round_call, 0);
  return 0;
}

int32_t dm09_fight_set() {
  controller(kind_fight_call, 0);
  return 0;
}

int32_t dm09_result_set(int32_t code) {
  uint8_t finish = sys_work()->finish_kind;
  // The special KO and the sound-only finishes have their own presentation.
  if (finish == 1 || finish == 4 || finish == 5) return 0;
  controller(kind_result, static_cast<uint8_t>(code));
  return 0;
}

int32_t round_etc_set_sub(WORK* owner, int32_t part) {
  letters(present_of(owner), part, dm09_round_etc_tbl00, 36, false, 48, round_letters);
  return 0;
}

int32_t judgement_etc_set_sub(WORK* owner, int32_t part) {
  letters(present_of(owner), part, dm09_judgement_etc_tbl00, 36, false, 48, judgement_letters);
  return 0;
}

int32_t dt_etc_set_sub(WORK* owner, int32_t part) {
  letters(present_of(owner), part, dm09_dt_etc_tbl00, 36, true, 60, result_letters);
  return 0;
}

int32_t dt_etc_set(WORK* owner, int32_t n) { return dt_etc_set_sub(owner, n + 18); }

int32_t fight_common_set(WORK* owner) {
  constexpr uint32_t size = 36;
  static_assert(sizeof dm09_round_common_tbl01 >= 3 * size);
  static const uint8_t vanish[3] = {20, 15, 25};
  static const uint32_t flags[3] = {draw_depth, draw_colour | draw_depth, draw_colour | draw_scale | draw_depth};
  PRESENT_WORK* o = present_of(owner);
  for (uint32_t i = 0; i < 3; i++) {
    const uint8_t* r = dm09_round_common_tbl01 + size * i;
    PRESENT_WORK* p = piece(o, r[4], get<int32_t>(r), get<int16_t>(r + 6), get<int16_t>(r + 8), vanish[i], flags[i]);
    if (p == nullptr) return 0;
    triple(p->pos, r + 12);
    triple(p->goal, r + 24);
    if (i == 1) dark(p);
    if (i == 2) {
      p->colour[0] = p->colour[1] = p->colour[2] = 1.0f;
      set_scale(p, 1.0f, 1.0f, 0.0f);
      p->vanish_style = 1;
    }
  }
  return 0;
}

int32_t dm09_ko_cube_set(WORK* owner) {
  // s16 appear, position at +4, s16 arrive at +16, target at +20.
  constexpr uint32_t size = 32;
  static_assert(sizeof dm09_ko_cube_tbl00 >= 7 * size);
  PRESENT_WORK* o = present_of(owner);
  uint8_t vanish = o->sub_kind == 0 ? 110 : 70;
  for (uint32_t i = 0; i < 7; i++) {
    const uint8_t* r = dm09_ko_cube_tbl00 + size * i;
    PRESENT_WORK* p = piece(o, kind_move_out, block_part, get<int16_t>(r), get<int16_t>(r + 16), vanish, draw_depth);
    if (p == nullptr) return 0;
    p->sub_kind = o->sub_kind;
    triple(p->pos, r + 4);
    triple(p->goal, r + 20);
  }
  return 0;
}

int32_t dm09_ko_etc_set(WORK* owner) {
  static const uint32_t flags[3] = {draw_depth, draw_colour | draw_depth, draw_scale | draw_depth};
  PRESENT_WORK* o = present_of(owner);
  for (uint32_t i = 0; i < 3; i++) {
    PRESENT_WORK* p = ko_letter(o, dm09_ko_etc_tbl00 + ko_etc_size * i, 110, flags[i]);
    if (p == nullptr) return 0;
    set_scale(p, 1.0f, 1.0f, 1.0f);
    if (i == 1) dark(p);
  }
  return 0;
}

int32_t dm09_dko_etc_set(WORK* owner) {
  PRESENT_WORK* o = present_of(owner);
  const uint8_t* tables[2] = {dm09_ko_etc_tbl01, dm09_ko_etc_tbl00};
  const float scales[2][3] = {{0.0f, 1.0f, 1.0f}, {0.75f, 0.75f, 1.0f}};
  for (uint32_t pair = 0; pair < 2; pair++) {
    for (uint32_t i = 0; i < 2; i++) {
      uint32_t flags = i == 0 ? draw_scale | draw_depth : draw_colour | draw_scale | draw_depth;
      PRESENT_WORK* p = ko_letter(o, tables[pair] + ko_etc_size * i, 70, flags);
      if (p == nullptr) return 0;
      set_scale(p, scales[pair][0], scales[pair][1], scales[pair][2]);
      if (i == 1) dark(p);
    }
  }
  return 0;
}

int32_t dm09_dt_cube_set(WORK* owner) {
  // s16 appear, scale at +4, position at +16, s16 arrive at +28, target scale at +32.
  constexpr uint32_t size = 44;
  static_assert(sizeof dm09_dt_cube_tbl00 >= 7 * size);
  PRESENT_WORK* o = present_of(owner);
  for (uint32_t i = 0; i < 7; i++) {
    const uint8_t* r = dm09_dt_cube_tbl00 + size * i;
    PRESENT_WORK* p =
        piece(o, kind_scale_even, block_part, get<int16_t>(r), get<int16_t>(r + 28), 90, draw_scale | draw_depth);
    if (p == nullptr) return 0;
    p->sub_kind = o->sub_kind;
    triple(p->scale, r + 4);
    triple(p->pos, r + 16);
    triple(p->goal, r + 32);
  }
  return 0;
}

int32_t dm09_00_100(WORK* work) {
  PRESENT_WORK* p = present_of(work);
  switch (p->phase) {
    case 0:
      p->shown = 1;
      p->phase = 1;
      // Two lifetimes in the table; a later index takes the last one.
      p->frame = dm09_timer_tbl[p->index < 1 ? p->index : 1];
      p->draw_flags |= draw_depth;
      break;
    case 1: {
      int16_t was = p->frame;
      p->frame = static_cast<int16_t>(was - 1);
      if (was <= 1) {
        p->shown = 0;
        p->phase = 2;
      }
      memcpy(p->pos, p->goal, sizeof p->pos);
      break;
    }
    default:
      Push_work(work);
      break;
  }
  return 0;
}

}  // extern "C"
