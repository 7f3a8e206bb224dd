// Helpers the damage dispatch, the damage amount, the guard and the reaction setters share: the
// hit record of a defender, the attacking player of a hit, per-side storage that a bad side byte
// must not index past, the fight's 16-bit percentages, slow motion and the narration rule.
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/graphics/module_range.h"
#include "game/player/hit_boxes.h"
#include "port/runtime/absent_services.h"

namespace damage {

constexpr uint8_t list_player = 255;
constexpr int8_t kind_guarded = -1;  // +391 of a guarded hit
constexpr uint8_t reaction_kinds = 50;
constexpr uint8_t attack_super = 2;
constexpr uint8_t entry_no_damage = 64;  // Sys +48

inline bool is_player(const PLW* w) { return w->wk.list == list_player; }

inline PLW* opponent_of(const PLW* w) { return port_at<PLW>(w->opponent); }

// The attacking player of a hit: the attacker itself, or a shell's owner.
inline PLW* attacking_player(PLW* a) {
  if (is_player(a)) return a;
  uint32_t owner = a->wk.owner;
  if (!port_in_module(owner, sizeof(PLW))) {
    port_asm_hole("damage: shell without an owner");
    return a;
  }
  return port_at<PLW>(owner);
}

// The attack-box record that hit w this frame (+920), or 0 when it lies outside module memory.
inline ATCK_BOX* hit_box_of(const PLW* w) {
  uint32_t at = w->zero_920;
  return at != 0 && port_in_module(at, sizeof(ATCK_BOX)) ? port_at<ATCK_BOX>(at) : nullptr;
}

// A per-side entry: the side must be 0 or 1; any other value names no entry and is a hole.
template <typename T>
inline T* side_entry(T* table, int32_t side, const char* name) {
  if (side != 0 && side != 1) {
    port_asm_hole(name);
    return nullptr;
  }
  return &table[side];
}

inline int32_t side_of(const PLW* w) { return static_cast<int8_t>(w->side_no); }

// A side's byte of a two-byte setting of the system record; a bad side reads as "off".
inline uint8_t side_setting(const uint8_t (&setting)[2], int32_t side) {
  return side == 0 || side == 1 ? setting[side] : 0;
}

inline uint8_t* keep_of(int32_t side) {
  if (side != 0 && side != 1) {
    port_asm_hole("keep_p1");
    return nullptr;
  }
  return side == 0 ? keep_p1 : keep_p2;
}

// "x N / D": the product and the quotient in 32 bits, the quotient toward zero, narrowed to s16.
inline int16_t pct(int32_t v, int32_t n, int32_t d = 100) { return static_cast<int16_t>(v * n / d); }

inline int16_t at_least_100(int16_t v) { return v <= 100 ? 100 : v; }

// The attacking player's groove raises the damage of a hit and of a guard alike.
inline int16_t groove_factor(const PLW* pa, uint8_t kind, int16_t v) {
  switch (pa->groove_kind) {
    case 0: {
      int16_t g = pa->groove_gauge;
      if (g < 56) return v;
      if (g <= 111) return pct(v, 101);
      return pct(v, g == 168 ? 105 : 102);
    }
    case 3: return pa->max_timer != 0 ? pct(v, 115) : v;
    case 4: return pa->max_timer != 0 ? pct(v, 120) : v;
    case 5:
      if (kind == attack_super) return pct(v, 110);
      if (pa->max_timer == 0) return v;
      if (kind == 1) return pct(v, 130);
      if (kind == 0) return pct(v, 135);
      return v;
    default: return v;
  }
}

// Two frames of every three are skipped for 20 cycles.
inline void slow_motion() {
  SYSTEM_WORK* s = sys_work();
  s->slow_cycles = 20;
  s->slow_frames = 3;
  s->slow_len = 3;
}

// A narration line plays only outside the no-damage entry, while nobody is knocked out and
// while na_check allows it.
inline bool narration_allowed() {
  return sys_work()->entry_code != entry_no_damage && player_work[0].ko_sequence == 0 &&
         player_work[1].ko_sequence == 0 && na_check() != 0;
}

// Rumble pattern on the defender's pad; a side byte that names no pad asks for nothing.
template <typename Req>
inline void rumble(Req& vib_req, const PLW* d, int32_t pattern) {
  int32_t side = side_of(d);
  if (side != 0 && side != 1) {
    port_asm_hole("Vib_req: side");
    return;
  }
  vib_req(side, pattern);
}

inline bool facing_opponent(const PLW* d) { return d->wk.facing == d->opponent_side; }

}  // namespace damage

// The guard branch of damage_set once the defender guards: guard-gauge damage and guard crush.
void damage_guard_branch(PLW* a, PLW* d, ATCK_BOX* box);
