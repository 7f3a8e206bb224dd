// The sparks and particles of a landed hit: the spark bursts of a clean hit by its attack kind,
// hit sound and counter flag, the particles whose number shrinks as a combo grows, and the same
// sparks placed by the move code at an offset from a player.
#include "data_symbols.h"
#include "game/effects/hit_sparks.h"
#include "game/player/effect_objects.h"
#include "game/player/hit_boxes.h"
#include "port/runtime/absent_services.h"

using namespace effect_fx;
using effect_call::move;

namespace {

constexpr uint32_t particle_kinds = 3;
constexpr uint32_t attack_kinds = port_data_size_model_tbl__242;
static_assert(port_data_size_particle_num / 2 == attack_kinds * particle_kinds);

constexpr uint8_t blade_owner = 8;  // character whose mode byte 0 keeps its blades ordinary
constexpr uint32_t particle_colour = 0x10101010;

// One spark of record r with routine s at (x, y), owned by p.
void spark(PLW* p, uint32_t slot, int32_t r, uint8_t s, int32_t x, int32_t y) { set02_spark(&p->wk, slot, s, r, x, y); }

// Sparks r..r+2, all of sub-number s.
void burst(PLW* p, uint32_t slot, int32_t r, uint8_t s, int32_t x, int32_t y) {
  for (int32_t i = 0; i < 3; i++) spark(p, slot, r + i, s, x, y);
}

struct spark_of {
  uint8_t r, s;
};

// The sparks of the move code's setters, at dx, dy from the owner.
template <uint32_t N>
void sparks_at(PLW* p, int32_t dx, int32_t dy, const spark_of (&list)[N]) {
  uint32_t slot = move_slot(move.set02_mv);
  if (slot == 0) return;
  int32_t x = offset_x(&p->wk, dx);
  int32_t y = p->wk.y_int + dy;
  for (const spark_of& k : list) spark(p, slot, k.r, k.s, x, y);
}

const ATCK_BOX* box_of(const PLW* p) {
  uint32_t a = hit_record(p->zero_920, 0, sizeof(ATCK_BOX));
  return a != 0 ? port_at<ATCK_BOX>(a) : nullptr;
}

// Hit sounds of the blade family: three cuts and the sting.
bool blade_sound(int32_t k) { return k == 6 || k == 7 || k == 8 || k == 21; }

}  // namespace

extern "C" {

void ef_hit_set(PLW* p) {
  int32_t x = p->mark_x;
  int32_t y = p->mark_y;
  const ATCK_BOX* b = box_of(p);
  int32_t k = b != nullptr ? b->hit_sound : -1;
  int32_t s = b != nullptr ? b->kind : 0;
  const PLW* o = p->opponent != 0 ? port_at<PLW>(p->opponent) : nullptr;
  bool counter = p->counter_hit != 0;
  uint32_t slot = move_slot(move.set02_mv);
  if (slot != 0) {
    bool plain_blade = o != nullptr && o->wk.char_id == blade_owner && o->variant == 0;
    if (blade_sound(k) && !plain_blade) {
      if (counter) {
        spark(p, slot, 6, 2, x, y);
        burst(p, slot, 14, 3, x, y);
      } else if (s >= 1) {
        spark(p, slot, 7, 2, x, y);
        burst(p, slot, s == 2 ? 14 : 11, 3, x, y);
      } else {
        burst(p, slot, 8, 3, x, y);
      }
    } else {
      spark(p, slot, s, 0, x, y);
      spark(p, slot, s + 3, 1, x, y);
      if (s > 0) spark(p, slot, 7, 2, x, y);
      if (counter) spark(p, slot, 6, 2, x, y);
    }
  }
  hit_efct_set(p, x, y);
}

void hit_efct_set(PLW* p, int32_t x, int32_t y) {
  uint32_t slot = move_slot(move.set02_ef_move);
  if (slot == 0) return;
  const ATCK_BOX* b = box_of(p);
  uint32_t d = b != nullptr ? b->kind : 0;
  if (d == 3) d = 1;  // a special that cannot knock out shows as a special
  if (d >= attack_kinds) {
    port_asm_hole(port_hole_name_at("particle_num: attack kind", static_cast<int32_t>(d)));
    return;
  }
  int32_t n = p->reaction_388;
  for (uint32_t i = 0; i < particle_kinds; i++) {
    int32_t f = particle_num[d * particle_kinds + i];
    int32_t count = f;
    if (n >= 3) count = f - n < 1 ? 1 : f - n;
    for (int32_t j = 0; j < count; j++) {
      WORK* w = pull(slot, &p->wk, p->side_no);
      if (w == nullptr) return;  // the first empty pull ends every kind
      w->kind[0] = static_cast<uint8_t>(i);
      w->kind[1] = static_cast<uint8_t>(j);
      w->stack = 5;
      w->frame_no = model_tbl__242[d];
      w->x_int = static_cast<int16_t>(x);
      w->speed_x = w->x_int;
      w->y_int = static_cast<int16_t>(y);
      w->speed_y = w->y_int;
      w->scale_x = w->scale_y = scale_tbl__243[i];
      w->scale_z = 1.0f;
      unit_colours(w);
      __builtin_memcpy(w->data168, &particle_colour, 4);
      w->roll = 0;
      model_and_modes(w);
    }
  }
}

void ef_phit_set(PLW* p, int32_t dx, int32_t dy) {
  static const spark_of plain[] = {{0, 0}, {3, 1}};
  static const spark_of counter[] = {{0, 0}, {3, 1}, {6, 2}};
  if (p->counter_hit != 0) {
    sparks_at(p, dx, dy, counter);
  } else {
    sparks_at(p, dx, dy, plain);
  }
}

void ef_phit_spe_set(PLW* p, int32_t dx, int32_t dy) {
  static const spark_of list[] = {{1, 0}, {4, 1}, {7, 2}};
  sparks_at(p, dx, dy, list);
}

void ef_phit_sup_set(PLW* p, int32_t dx, int32_t dy) {
  static const spark_of list[] = {{2, 0}, {5, 1}, {7, 2}};
  sparks_at(p, dx, dy, list);
}

void ef_phit_spe_ctr_set(PLW* p, int32_t dx, int32_t dy) {
  static const spark_of list[] = {{1, 0}, {4, 1}, {7, 2}, {6, 2}};
  sparks_at(p, dx, dy, list);
}

void ef_phit_blade_set(PLW* p, int32_t dx, int32_t dy) {
  if (p->opponent == 0) {
    port_asm_hole("ef_phit_blade_set: no opponent");
    return;
  }
  // The cut shows on the opponent; the sparks and particles stay the owner's.
  const PLW* o = port_at<PLW>(p->opponent);
  int32_t x = offset_x(&o->wk, dx);
  int32_t y = o->wk.y_int + dy;
  uint32_t slot = move_slot(move.set02_mv);
  if (slot != 0) burst(p, slot, 8, 3, x, y);
  hit_efct_set(p, x, y);
}

}  // extern "C"
