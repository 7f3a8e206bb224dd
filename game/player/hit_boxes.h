// The box data that decide whether an attack touches a body, as the character data and the fight
// code hold them: 8-byte boxes (hurt, push and throw boxes), the 8-byte hurt sets naming them,
// the 32-byte attack-box record that carries every property of a hit, the per-hurt-box contact
// record of a defender and the 8-byte keep record of a side. Character data, the damage code and
// rule modules read them by offset, so every field keeps its place.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "game/flow/work.h"
#include "game/graphics/module_range.h"

// A box centred at the work's integer position plus (x, y); x is negated when the work's facing
// byte is nonzero, y never.
struct HIT_BOX {
  int16_t x;        // +0
  int16_t y;        // +2
  uint16_t half_w;  // +4
  uint16_t half_h;  // +6
};
static_assert(sizeof(HIT_BOX) == 8);
static_assert(offsetof(HIT_BOX, x) == 0);
static_assert(offsetof(HIT_BOX, y) == 2);
static_assert(offsetof(HIT_BOX, half_w) == 4);
static_assert(offsetof(HIT_BOX, half_h) == 6);

// The record the current frame's byte 9 selects in the attack-box table (+368); the damage code
// writes it box[n] by byte.
struct ATCK_BOX {
  HIT_BOX box;           // +0..+7
  uint8_t level;         // +8: bits 0-6 damage row, bit 7 cannot knock out
  uint8_t knock;         // +9: knockback strength, to the defender's +392
  uint8_t knock_class;   // +10: to the defender's +395
  int8_t knock_dir;      // +11: knockback direction rule
  uint8_t stun;          // +12: 0 from the level, 255 none
  uint8_t reaction;      // +13: reaction kind 0-49
  uint8_t id;            // +14: bits 0-6 attack id
  int8_t hit_sound;      // +15: -1 none
  int8_t hit_stop;       // +16: row of hs_timer_tbl, negative none
  int8_t gauge;          // +17: super-gauge points: 0 by kind, -1 none, else twice the value
  uint8_t chip;          // +18: a guarded hit does damage
  uint8_t kind;          // +19: 0 normal, 1 special, 2 super, 3 special that cannot knock out
  int8_t spark;          // +20: negative no spark
  uint8_t guard;         // +21: bit 0 guard crouching, bit 1 guard standing
  uint8_t parry;         // +22: bit 0 no standing, bit 1 no crouching, bit 2 no air parry
  uint8_t b23;           // +23: to the defender's +531
  uint8_t no_air_guard;  // +24
  uint8_t juggle_free;   // +25: to the defender's +462
  int8_t guard_damage;   // +26: 0 from the level, negative none
  int8_t shake;          // +27: screen-shake kind, negative none
  uint8_t b28;           // +28: to the defender's +432
  uint8_t slow;          // +29: slow motion when it hits
  uint8_t b30;           // +30
  int8_t juggle_limit;   // +31
};
static_assert(sizeof(ATCK_BOX) == 32);
static_assert(offsetof(ATCK_BOX, level) == 8);
static_assert(offsetof(ATCK_BOX, knock) == 9);
static_assert(offsetof(ATCK_BOX, knock_class) == 10);
static_assert(offsetof(ATCK_BOX, knock_dir) == 11);
static_assert(offsetof(ATCK_BOX, stun) == 12);
static_assert(offsetof(ATCK_BOX, reaction) == 13);
static_assert(offsetof(ATCK_BOX, id) == 14);
static_assert(offsetof(ATCK_BOX, hit_sound) == 15);
static_assert(offsetof(ATCK_BOX, hit_stop) == 16);
static_assert(offsetof(ATCK_BOX, gauge) == 17);
static_assert(offsetof(ATCK_BOX, chip) == 18);
static_assert(offsetof(ATCK_BOX, kind) == 19);
static_assert(offsetof(ATCK_BOX, spark) == 20);
static_assert(offsetof(ATCK_BOX, guard) == 21);
static_assert(offsetof(ATCK_BOX, parry) == 22);
static_assert(offsetof(ATCK_BOX, b23) == 23);
static_assert(offsetof(ATCK_BOX, no_air_guard) == 24);
static_assert(offsetof(ATCK_BOX, juggle_free) == 25);
static_assert(offsetof(ATCK_BOX, guard_damage) == 26);
static_assert(offsetof(ATCK_BOX, shake) == 27);
static_assert(offsetof(ATCK_BOX, b28) == 28);
static_assert(offsetof(ATCK_BOX, slow) == 29);
static_assert(offsetof(ATCK_BOX, b30) == 30);
static_assert(offsetof(ATCK_BOX, juggle_limit) == 31);

// A hurt set (the current one at +376): indexes into the hurt-box tables +352, +356, +360 (0 =
// that box absent) and the push-box table +364.
struct HURT_SET {
  uint8_t hurt[3];  // +0..+2
  uint8_t push;     // +3
  uint8_t rest[4];  // +4..+7
};
static_assert(sizeof(HURT_SET) == 8);
static_assert(offsetof(HURT_SET, hurt) == 0);
static_assert(offsetof(HURT_SET, push) == 3);

constexpr uint32_t hurt_box_count = 3;
constexpr uint32_t hurt_box_table = 0;  // index of +352 in PLW::box_tables
constexpr uint32_t push_box_table = 3;  // +364
constexpr uint32_t atck_box_table = 4;  // +368
constexpr int16_t no_contact = -1;

// A defender's contact record of one hurt box (PLW +540 + 8k, as PLW::contact_box[k]).
struct HIT_CONTACT {
  int16_t atk_x;   // +0
  int16_t atk_y;   // +2
  int16_t hurt_x;  // +4
  int16_t hurt_y;  // +6
};
static_assert(sizeof(HIT_CONTACT) == 8);

// keep_p1 (side 0) and keep_p2 (side 1): a side's state before this frame's damage changed it.
struct KEEP_REC {
  uint8_t routine;   // +0: PLW +5
  uint8_t mode;      // +1: +6
  uint8_t step;      // +2: +7
  uint8_t strength;  // +3: +322
  uint8_t atck_box;  // +4: byte 9 of the current frame
  uint8_t guarded;   // +5: written by the damage dispatch
  uint8_t x6[2];
};
static_assert(sizeof(KEEP_REC) == 8);
static_assert(offsetof(KEEP_REC, atck_box) == 4);
static_assert(offsetof(KEEP_REC, guarded) == 5);

// Readers for the box test. Frames and box tables come from character data on the disc; a frame
// or record outside module memory reads as absent (no body, no attack, no contact).
inline uint8_t hit_frame_byte(const WORK* w, uint32_t n) {
  uint32_t f = w->frame;
  if (!port_in_module(f, 20)) return 0;
  return port_at<uint8_t>(f)[n];
}

// Record `index` of `size` bytes of the table at `table`, or 0 when it is outside module memory.
inline uint32_t hit_record(uint32_t table, uint32_t index, uint32_t size) {
  uint32_t a = table + index * size;
  return port_in_module(a, size) ? a : 0;
}

template <typename T>
inline T hit_read(uint32_t address) {
  T v;
  __builtin_memcpy(&v, port_at<uint8_t>(address), sizeof v);
  return v;
}

// The current hurt set (+376) of a player, or 0.
inline uint32_t hit_hurt_set(const PLW* p) { return hit_record(p->box_set, 0, sizeof(HURT_SET)); }

// Centre of box b on work w: x mirrored by the facing byte, 16-bit arithmetic.
inline int16_t hit_centre_x(const WORK* w, const HIT_BOX& b) {
  return static_cast<int16_t>(w->facing != 0 ? w->x_int - b.x : w->x_int + b.x);
}
inline int16_t hit_centre_y(const WORK* w, const HIT_BOX& b) { return static_cast<int16_t>(w->y_int + b.y); }

inline int32_t hit_abs16(int32_t v) {
  int16_t s = static_cast<int16_t>(v);
  return s < 0 ? -static_cast<int32_t>(s) : s;
}
