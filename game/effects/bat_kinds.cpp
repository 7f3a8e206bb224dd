// The bats' kinds 1-13: random hovering near the owner (1, 9), circling on a path (2, 3), a
// formation the owner's frames choose (4), fixed offsets (5-7), fixed in the world (10), a straight
// flight (12) and the flights that end in a swing about where they stopped (8, 11, 13). Each kind
// reads the bat's record, by bat number, from a per-bat table of the game data.
#include "game/effects/bats.h"
#include "game/player/char_frame.h"
#include "port/runtime/ps2_float.h"
#include "port/records/module_range.h"

namespace {

constexpr uint32_t rate_record = 8, rate_mask = 3;
constexpr uint32_t pos_record = 4, pos_mask = 31;
constexpr int16_t hover_rise = 16;
constexpr int16_t hover_time = 80;
constexpr uint32_t path_record = 20, path_read = 5;
constexpr uint16_t path_step = 4;  // one 8-byte entry, in 16-bit words
constexpr int32_t turn_high = 100, turn_low = 56;
constexpr uint32_t formation_record = 8, formation_row = 4;
constexpr uint32_t fixed_record = 6, world_record = 4, straight_record = 16, flight_record = 24;
constexpr uint32_t anim_shown = 1, anim_hover_back = 2, anim_hover_front = 3;
constexpr int32_t flight_rise = 56;
constexpr int16_t flight_time = 60, short_flight_time = 30;
constexpr int32_t hover_speed_x = 0x10000, hover_pull_x = -0x1000;
constexpr int32_t hover_speed_y = 0xC000, hover_pull_y = -0x800;
constexpr int32_t one = 0x10000;

const PLW* owner_of(const WORK* w) { return obj_owner(w); }

// +62 = the owner's +62 + the scaled offset (16-bit wrap).
void x_from_owner(WORK* w, int32_t dx) { w->x_int = static_cast<int16_t>(owner_of(w)->wk.x_int + bat_sx(w, dx)); }
void y_from_owner(WORK* w, int32_t dy) { w->y_int = static_cast<int16_t>(owner_of(w)->wk.y_int + bat_sy(w, dy)); }
void y_add(WORK* w, int32_t dy) { w->y_int = static_cast<int16_t>(w->y_int + bat_sy(w, dy)); }

// The bats' start head: shown, init done, facing the owner's way.
void begin(WORK* w, bool shown = true) {
  if (shown) w->shown = 1;
  w->phase = static_cast<uint8_t>(w->phase + 1);
  w->facing = owner_of(w)->wk.facing;
}

// Stops a start for bats numbered above `last`: init done, hidden.
bool hidden_past(WORK* w, uint8_t last) {
  w->phase = static_cast<uint8_t>(w->phase + 1);
  if (bat_number(w) <= last) return false;
  w->shown = 0;
  return true;
}

// The start of the kinds that place bats 0-`last` only: those in front, shown, facing the owner's
// way; false for the others, hidden.
bool front_start(WORK* w, uint8_t last) {
  if (hidden_past(w, last)) return false;
  bat_of(w)->layer = bat_layer_front;
  w->shown = 1;
  w->facing = owner_of(w)->wk.facing;
  return true;
}

// Kinds 1 and 9: a rate, a layer with its animation and a time, an offset, each from a draw.
void hover_init(WORK* w, bool front_anim_always) {
  BAT_FIELDS* b = bat_of(w);
  begin(w);
  w->speed_x = 0;
  w->accel_x = 0;
  const uint8_t* rate = bat_record(bat_10_rate, Rnd() & rate_mask, rate_record, "bat_10_rate");
  if (rate == nullptr) return;
  w->speed_y = bat_field<int32_t>(rate, 0);
  w->accel_y = bat_field<int32_t>(rate, 4);
  bat_at_owner(w);
  uint32_t r2 = Rnd();
  bool odd = (r2 & 1) != 0;
  b->layer = odd ? bat_layer_front : bat_layer_behind;
  bat_anim(w, front_anim_always || odd ? anim_hover_front : anim_hover_back);
  w->timer0 = static_cast<int16_t>((r2 & 31) + hover_time);
  const uint8_t* pos = bat_record(bat_10_pos, Rnd() & pos_mask, pos_record, "bat_10_pos");
  if (pos == nullptr) return;
  int16_t dx = bat_field<int16_t>(pos, 0), dy = bat_field<int16_t>(pos, 2);
  b->dx = w->facing != 0 ? static_cast<int16_t>(-dx) : dx;
  b->dy = static_cast<int16_t>(dy - hover_rise);
  w->x_int = static_cast<int16_t>(w->x_int + bat_sx(w, b->dx));
  y_add(w, b->dy);
  bat_100_move(w);
}

// Kinds 2 and 3: the bat's path record, scaled onto the owner.
void path_init(WORK* w, uint16_t mask_flip) {
  BAT_FIELDS* b = bat_of(w);
  const PLW* o = owner_of(w);
  const uint8_t* r = bat_record(bat_20_data, bat_number(w), path_record, "bat_20_data");
  if (r == nullptr) return;
  int32_t base_x = bat_field<int32_t>(r, 0), base_y = bat_field<int32_t>(r, 4);
  w->x = o->wk.x + bat_sx(w, base_x);
  w->y = o->wk.y + bat_sy(w, base_y);
  b->base_x = static_cast<int16_t>(base_x / one);
  b->base_y = static_cast<int16_t>(base_y / one);
  b->path_pos = bat_field<uint16_t>(r, 8);
  b->path = bat_field<uint32_t>(r, 12);
  b->backward = r[16];
  b->mask = static_cast<uint16_t>(bat_field<uint16_t>(r, 18) ^ mask_flip);
  bat_anim(w, anim_shown);
  bat_200_move(w);
}

// The path entry the bat stands at, or nullptr (the hole names the bat's record) when the path
// runs outside module memory.
const uint8_t* path_entry_at(WORK* w) {
  const BAT_FIELDS* b = bat_of(w);
  uint32_t at = b->path + 2u * b->path_pos;
  if (at >= b->path && port_in_module(at, path_read)) return port_at<const uint8_t>(at);
  port_asm_hole(port_hole_name_at("bat_200_move: path entry outside module memory, bat_20_data", bat_number(w)));
  return nullptr;
}

// The console compares float patterns as ordinary numbers, exponent 255 included.
int64_t float_order(uint32_t bits) {
  int64_t magnitude = bits & 0x7FFFFFFFu;
  return (bits & 0x80000000u) != 0 ? -magnitude : magnitude;
}

// Bats 2 and 3 turn at 100 and 56 times the y scale, checked at the path's level entries.
void renew_height(WORK* w) {
  BAT_FIELDS* b = bat_of(w);
  int64_t y = float_order(ps2_float_from_int(w->y_int));
  uint32_t scale = ps2_float_bits(w->scale_y);
  if (y >= float_order(ps2_float_mul(ps2_float_from_int(turn_high), scale))) b->high = 1;
  if (y <= float_order(ps2_float_mul(ps2_float_from_int(turn_low), scale))) b->high = 0;
}

// Kinds 8, 11 and 13: the flight record's constant speed, varying speed and its decrement; the x
// values turned for an owner facing 0.
void flight_start(WORK* w, const uint8_t* f, int32_t& dec_x, int32_t& dec_y) {
  if (f == nullptr) return;
  int32_t turn = owner_of(w)->wk.facing == 0 ? -1 : 1;
  w->speed_x = turn * bat_field<int32_t>(f, 0);
  w->accel_x = turn * bat_field<int32_t>(f, 8);
  dec_x = turn * bat_field<int32_t>(f, 12);
  w->speed_y = bat_field<int32_t>(f, 4);
  w->accel_y = bat_field<int32_t>(f, 16);
  dec_y = bat_field<int32_t>(f, 20);
}

// One frame of a flight: the varying part loses its decrement, the position takes the scaled sum.
// The x step is returned.
int32_t flight_step(WORK* w, int32_t dec_x, int32_t dec_y) {
  w->accel_x -= dec_x;
  int32_t step_x = w->accel_x + w->speed_x;
  w->x += bat_sx(w, step_x);
  w->accel_y -= dec_y;
  w->y += bat_sy(w, w->accel_y + w->speed_y);
  return step_x;
}

// Kinds 8 and 13: the flight, then the swing about the point where it ended; the swing's way
// round by the bat number's bits.
void flight_then_hover(WORK* w, int32_t dec_x, int32_t dec_y, bool face_step) {
  w->timer0 = static_cast<int16_t>(w->timer0 - 1);
  if (w->timer0 > 0) {
    int32_t step_x = flight_step(w, dec_x, dec_y);
    if (face_step) w->facing = step_x < 0 ? 1 : 0;
  } else {
    BAT_FIELDS* b = bat_of(w);
    w->accel_x = hover_pull_x;
    w->accel_y = hover_pull_y;
    w->speed_x = hover_speed_x;
    w->speed_y = hover_speed_y;
    b->aux_x = w->x;
    b->aux_y = w->y;
    w->phase = static_cast<uint8_t>(w->phase + 1);
    uint8_t n = bat_number(w);
    if ((n & 2) != 0) {
      w->accel_x = -hover_pull_x;
      w->speed_x = -hover_speed_x;
    }
    if ((n & 1) != 0) {
      w->accel_y = -hover_pull_y;
      w->speed_y = -hover_speed_y;
    }
  }
  bat_step_draw(w);
}

int32_t magnitude(int32_t v) { return v < 0 ? -v : v; }

// The pull turns toward the point: up while below it moving down, down while above it.
void pull_toward(int32_t at, int32_t point, int32_t speed, int32_t& pull) {
  if (speed < 0 && at < point) pull = magnitude(pull);
  if (at > point) pull = -magnitude(pull);
}

void hover(WORK* w) {
  const BAT_FIELDS* b = bat_of(w);
  pull_toward(w->y, b->aux_y, w->speed_y, w->accel_y);
  pull_toward(w->x, b->aux_x, w->speed_x, w->accel_x);
  w->x += w->speed_x;
  w->speed_x += w->accel_x;
  w->y += w->speed_y;
  w->speed_y += w->accel_y;
  bat_step_draw(w);
}

}  // namespace

extern "C" {

// ---- Kinds 1 and 9: hovering near the owner ----

void bat_100_init(WORK* w) { hover_init(w, false); }
void bat_900_init(WORK* w) { hover_init(w, true); }

// When the time runs out the bat still moves this frame; the next one starts afresh.
void bat_100_move(WORK* w) {
  w->timer0 = static_cast<int16_t>(w->timer0 - 1);
  if (w->timer0 <= 0) w->phase = work_phase_init;
  x_from_owner(w, bat_of(w)->dx);
  w->x += w->speed_x;
  w->y += w->speed_y;
  w->speed_x += w->accel_x;
  w->speed_y += w->accel_y;
  bat_step_draw(w);
}

// ---- Kinds 2 and 3: circling on a path ----

void bat_200_init(WORK* w) {
  if (front_start(w, 3)) path_init(w, 0);
}

// Kind 3 runs the same paths the other way round the mask's lowest bit, from the owner's z.
void bat_300_init(WORK* w) {
  if (!front_start(w, 3)) return;
  bat_at_owner(w);
  path_init(w, 1);
}

// Bats 0 and 1 ride the path round the owner; bats 2 and 3 climb and sink by the path's dy on
// their own height.
void bat_200_move(WORK* w) {
  uint8_t n = bat_number(w);
  if (n > 3) {
    bat_prio_set(w);
    return;
  }
  BAT_FIELDS* b = bat_of(w);
  const PLW* o = owner_of(w);
  if (const uint8_t* e = path_entry_at(w)) {
    int32_t x0 = b->base_x * one, y0 = b->base_y * one;
    int16_t edx = bat_field<int16_t>(e, 0), edy = bat_field<int16_t>(e, 2);
    int32_t dx = edx * one, dy = edy * one;
    if (edy == 0) renew_height(w);
    if (b->high != 0) dy = -dy;
    if (w->facing != 0) {
      dx = -dx;
      x0 = -x0;
    }
    int32_t x = x0 + dx + o->wk.x;
    int32_t y = n >= 2 ? dy + w->y : y0 + dy + o->wk.y;
    w->x = bat_sx(w, x);
    w->y = bat_sy(w, y);
    b->layer = e[4];
  }
  b->path_pos = static_cast<uint16_t>((b->backward == 0 ? b->path_pos + path_step : b->path_pos - path_step) & b->mask);
  bat_step_draw(w);
}

// ---- Kind 4: a formation row the owner's frame names ----

void bat_400_init(WORK* w) {
  if (!front_start(w, 3)) return;
  bat_anim(w, anim_shown);
  bat_400_move(w);
}

// Mirrored by the bat's facing of the frame before; a row past the table leaves the bat where it
// is that frame.
void bat_400_move(WORK* w) {
  uint8_t n = bat_number(w);
  if (n > 3) {
    bat_prio_set(w);
    return;
  }
  const PLW* o = owner_of(w);
  BAT_FIELDS* b = bat_of(w);
  if (!port_in_module(o->wk.frame, sizeof(CHAR_FRAME))) {
    port_asm_hole("bat_400_move: owner frame outside module memory");
  } else {
    uint32_t row = port_at<const CHAR_FRAME>(o->wk.frame)->b15[3];  // frame byte 18
    if (const uint8_t* r = bat_record(bat_40_data, row * formation_row + n, formation_record, "bat_40_data")) {
      int32_t off = bat_sx(w, bat_field<int16_t>(r, 0));
      w->x_int = static_cast<int16_t>(w->facing != 0 ? o->wk.x_int + off : o->wk.x_int - off);
      y_from_owner(w, bat_field<int16_t>(r, 2));
      w->facing = static_cast<uint8_t>(o->wk.facing ^ r[4]);
      b->layer = r[6];
    }
  }
  bat_step_draw(w);
}

// ---- Kinds 5 and 6: three bats at fixed x offsets ----

void bat_500_init(WORK* w) {
  if (!front_start(w, 2)) return;
  BAT_FIELDS* b = bat_of(w);
  bat_at_owner(w);
  const uint8_t* r = bat_record(bat_50_data, bat_number(w), fixed_record, "bat_50_data");
  if (r == nullptr) return;
  int16_t dx = bat_field<int16_t>(r, 0);
  b->dx = w->facing != 0 ? dx : static_cast<int16_t>(-dx);
  x_from_owner(w, b->dx);
  y_add(w, bat_field<int16_t>(r, 2));
  b->layer = r[4];
  bat_anim(w, anim_shown);
  bat_500_move(w);
}

// Only x follows the owner.
void bat_500_move(WORK* w) {
  if (bat_number(w) <= 2) {
    x_from_owner(w, bat_of(w)->dx);
    obj_call::ef_char_move(w);
  }
  bat_prio_set(w);
}

// ---- Kind 7: every bat at a fixed offset ----

void bat_700_init(WORK* w) {
  BAT_FIELDS* b = bat_of(w);
  begin(w);
  bat_at_owner(w);
  const uint8_t* r = bat_record(bat_70_data, bat_number(w), fixed_record, "bat_70_data");
  if (r == nullptr) return;
  int16_t dx = bat_field<int16_t>(r, 0);
  b->dx = w->facing != 0 ? dx : static_cast<int16_t>(-dx);
  b->dy = bat_field<int16_t>(r, 2);
  b->layer = r[4];
  bat_anim(w, anim_shown);
  bat_700_move(w);
}

void bat_700_move(WORK* w) {
  const BAT_FIELDS* b = bat_of(w);
  w->facing = owner_of(w)->wk.facing;
  x_from_owner(w, b->dx);
  y_from_owner(w, b->dy);
  bat_step_draw(w);
}

// ---- Kind 10: placed in the world ----

// Bats 6 and 7 stay behind the owner.
void bat_a00_init(WORK* w) {
  BAT_FIELDS* b = bat_of(w);
  begin(w);
  b->layer = bat_number(w) <= 5 ? bat_layer_front : bat_layer_behind;
  bat_at_owner(w);
  const uint8_t* r = bat_record(bat_a0_data, bat_number(w), world_record, "bat_a0_data");
  if (r == nullptr) return;
  int16_t dx = bat_field<int16_t>(r, 0);
  x_from_owner(w, w->facing != 0 ? dx : -dx);
  y_add(w, bat_field<int16_t>(r, 2));
  bat_anim(w, anim_shown);
  bat_step_draw(w);
}

void bat_a00_move(WORK* w) { bat_step_draw(w); }

// ---- Kind 12: two bats in a straight flight ----

void bat_c00_init(WORK* w) {
  if (hidden_past(w, 1)) return;
  BAT_FIELDS* b = bat_of(w);
  w->shown = 1;
  w->facing = owner_of(w)->wk.facing;
  bat_at_owner(w);
  const uint8_t* r = bat_record(bat_c0_data, bat_number(w), straight_record, "bat_c0_data");
  if (r == nullptr) return;
  b->dx = bat_field<int16_t>(r, 0);
  b->dy = bat_field<int16_t>(r, 2);
  w->speed_x = bat_field<int32_t>(r, 4);
  w->speed_y = bat_field<int32_t>(r, 8);
  if (w->facing == 0) {
    w->speed_x = -w->speed_x;
    b->dx = static_cast<int16_t>(-b->dx);
  }
  x_from_owner(w, b->dx);
  w->accel_x = w->accel_y = 0;
  y_add(w, b->dy);
  b->layer = r[12];
  bat_anim(w, anim_shown);
  bat_c00_move(w);
}

void bat_c00_move(WORK* w) {
  if (bat_number(w) <= 1) {
    w->x += w->speed_x;
    w->speed_x += w->accel_x;
    w->y += w->speed_y;
    w->speed_y += w->accel_y;
    obj_call::ef_char_move(w);
  }
  bat_prio_set(w);
}

// ---- Kinds 8, 11 and 13: flights ----

// From 56 above the owner, 60 frames, then the swing.
void bat_800_init(WORK* w) {
  BAT_FIELDS* b = bat_of(w);
  b->layer = bat_layer_front;
  begin(w);
  bat_at_owner(w);
  y_from_owner(w, flight_rise);
  flight_start(w, bat_record(bat_80_data, bat_number(w), flight_record, "bat_80_data"), b->dec_x, b->dec_y);
  w->timer0 = flight_time;
  bat_anim(w, anim_shown);
  bat_800_move(w);
}

void bat_800_move(WORK* w) { flight_then_hover(w, bat_of(w)->dec_x, bat_of(w)->dec_y, false); }
void bat_800_die(WORK* w) { hover(w); }

// 30 frames, shown or hidden as the kind before left it, then rests where it stopped.
void bat_b00_init(WORK* w) {
  BAT_FIELDS* b = bat_of(w);
  b->layer = bat_layer_front;
  begin(w, false);
  bat_at_owner(w);
  flight_start(w, bat_record(BAT_b00_data, bat_number(w), flight_record, "BAT_b00_data"), b->aux_x, b->aux_y);
  w->timer0 = short_flight_time;
  bat_anim(w, anim_shown);
  bat_b00_move(w);
}

void bat_b00_move(WORK* w) {
  w->timer0 = static_cast<int16_t>(w->timer0 - 1);
  if (w->timer0 <= 0) w->phase = static_cast<uint8_t>(w->phase + 1);
  flight_step(w, bat_of(w)->aux_x, bat_of(w)->aux_y);
  bat_step_draw(w);
}

void bat_b00_die(WORK* w) { bat_step_draw(w); }

// From behind the owner, turning with its x step; it first moves, and is first drawn, in the
// next frame.
void bat_d00_init(WORK* w) {
  BAT_FIELDS* b = bat_of(w);
  b->layer = bat_layer_behind;
  begin(w);
  bat_at_owner(w);
  const uint8_t* p = bat_record(bat_d0_pos, bat_number(w), world_record, "bat_d0_pos");
  if (p == nullptr) return;
  b->dx = bat_field<int16_t>(p, 0);
  b->dy = bat_field<int16_t>(p, 2);
  y_from_owner(w, b->dy);
  flight_start(w, bat_record(bat_d0_data, bat_number(w), flight_record, "bat_d0_data"), b->aux_x, b->aux_y);
  w->timer0 = flight_time;
  bat_anim(w, anim_shown);
}

void bat_d00_move(WORK* w) { flight_then_hover(w, bat_of(w)->aux_x, bat_of(w)->aux_y, true); }
void bat_d00_die(WORK* w) { hover(w); }

}  // extern "C"
