// Keeping the two fighters' push boxes from overlapping, the push routines kept by name and the
// wall-jump set-ups the character moves use.
#include "data_symbols.h"
#include "game/player/hit_boxes.h"
#include "game/player/screen_edges.h"

namespace {

PLW* p1() { return &player_work[0]; }
PLW* p2() { return &player_work[1]; }

bool in_routine(const PLW* p, uint8_t phase, uint8_t routine, uint8_t mode) {
  return p->wk.phase == phase && p->wk.rtn[0] == routine && p->wk.rtn[1] == mode;
}

// The push box of a player's current hurt set, false when it has none.
bool push_box(const PLW* p, HIT_BOX* out) {
  uint32_t set = hit_hurt_set(p);
  if (set == 0) return false;
  uint8_t index = hit_read<HURT_SET>(set).push;
  // Index 0 stands for no box, so it is tested before the table lookup. On a false return `out` is
  // left unwritten and must not be read.
  if (index == 0) return false;
  uint32_t a = hit_record(p->box_tables[push_box_table], index, sizeof(HIT_BOX));
  if (a == 0) return false;
  *out = hit_read<HIT_BOX>(a);
  return true;
}

void move_x(PLW* p, int32_t by) { p->wk.x_int = static_cast<int16_t>(p->wk.x_int + by); }

constexpr int32_t kabe_offset = 0x2800000;
constexpr int32_t kabe_camera_reach = 0xC00000;
// The first distance whose speed passes kabe_speed_max: 9786880 / 256 = 38230, times 12 is 458760,
// against a limit of 458752.
constexpr int32_t kabe_far = 9786880;
constexpr int32_t kabe_speed_max = 0x70000;

// The raw distance R to the target and the x speed 12d it gives (d = R / 256 toward zero).
int32_t kabe_distance(const PLW* w, int32_t target, int32_t offset) {
  // Unsigned arithmetic makes an extreme distance wrap instead of overflowing a signed value.
  return static_cast<int32_t>(static_cast<uint32_t>(target) - static_cast<uint32_t>(w->wk.x) -
                              static_cast<uint32_t>(offset));
}
// Dividing first keeps the product within 32 bits, but a distance under 256 either way gives speed
// 0.
int32_t kabe_speed(int32_t r) { return r / 256 * 12; }

void kabe_jump(PLW* w, int32_t target, int32_t offset) {
  int32_t r = kabe_distance(w, target, offset);
  w->wk.accel_y = -0x3000;
  w->wk.speed_y = 321126;
  w->wk.accel_x = 0;
  w->wk.speed_x = kabe_speed(r);
  // The division truncates, so r = -255 still gives facing 1 and r = -256 is the first to give 0.
  w->wk.facing = r / 256 >= 0 ? 1 : 0;
}

// Sets the x speed alone; the vertical motion, x acceleration and facing stay as the caller left
// them.
void kabe_clamped(PLW* w, int32_t target, int32_t offset) {
  int32_t r = kabe_distance(w, target, offset);
  int32_t v = kabe_speed(r);
  if (r >= kabe_far) {
    // Both signs clamp from the same distance: at r = -9786880 the speed is -458760, which the
    // test below cuts to -458752.
    v = kabe_speed_max;
  } else if (v < -(kabe_speed_max - 1)) {
    v = -kabe_speed_max;
  }
  w->wk.speed_x = v;
}

// Unlike kabe_jump this leaves the facing alone, and the x speed has no limit.
void kabe_low(PLW* w, int32_t target, int32_t offset) {
  w->wk.accel_y = -8192;
  w->wk.speed_y = 0x30000;
  w->wk.accel_x = 0;
  w->wk.speed_x = kabe_speed(kabe_distance(w, target, offset));
}

}  // namespace

extern "C" {

void oshi_check(PLW* a, PLW* b) {
  HIT_BOX ba, bb;
  if (!push_box(a, &ba) || !push_box(b, &bb)) return;
  if (a->move_priority != 0 || b->move_priority != 0) return;  // a throw holds them together
  if (in_routine(a, 1, 2, 3) || in_routine(b, 1, 2, 3)) return;
  int16_t ax = hit_centre_x(&a->wk, ba), bx = hit_centre_x(&b->wk, bb);
  int16_t ay = hit_centre_y(&a->wk, ba), by = hit_centre_y(&b->wk, bb);
  if (hit_abs16(ay - by) >= static_cast<uint16_t>(ba.half_h + bb.half_h)) return;
  int16_t d = static_cast<int16_t>(hit_abs16(bx - ax) - (ba.half_w + bb.half_w));
  // Boxes that just touch sideways go on with overlap 0: both get the pushing flag but neither
  // moves.
  if (d > 0) return;
  int32_t overlap = -d;
  a->pushing = 1;
  b->pushing = 1;
  uint8_t wa = a->edge_pushed, wb = b->edge_pushed;
  if (wa == 0 && wb == 0) {
    // With centres 40 apart and half widths of 25 each, the overlap is 10 and each moves 5. An odd
    // overlap leaves one unit over.
    int32_t half = overlap / 2;
    if (static_cast<int16_t>(bx - ax) >= 0 || a->wk.x_int < b->wk.x_int) {
      move_x(a, -half);
      move_x(b, half);
    } else {
      move_x(a, half);
      move_x(b, -half);
    }
  } else if (wb == 1) {
    move_x(a, overlap);
  } else if (wb >= 2) {
    move_x(a, -overlap);
  } else {  // a at an edge, b free: b gives way
    move_x(b, wa == 1 ? overlap : -overlap);
  }
}

void oshi_move_vanilla() {
  PLW* a = p1();
  PLW* b = p2();
  a->pushing = 0;
  b->pushing = 0;
  if (a->roll_mark != 0 || b->roll_mark != 0) {
    if (a->roll_mark != 0) {
      oshi_check(b, a);
    } else {
      oshi_check(a, b);
    }
    // The marks last for one call, even when oshi_check returned early; a roll step sets its
    // opponent's mark again.
    a->roll_mark = 0;
    b->roll_mark = 0;
    return;
  }
  uint8_t w1 = a->edge_pushed, w2 = b->edge_pushed;
  uint8_t f1 = a->wk.facing, f2 = b->wk.facing;
  bool second_first;
  if (w1 == 0) {
    second_first = (w2 == 1 && f2 == 1) || (w2 >= 2 && f2 == 0);
  } else {
    // With both at an edge, player one keeps its place if its facing matches this test, and player
    // two is moved; otherwise player one moves.
    second_first = f1 == (w1 == 1 ? 1 : 0);
  }
  if (second_first) {
    oshi_check(b, a);
  } else {
    oshi_check(a, b);
  }
}

void oshi_set(PLW* a, PLW* b, int32_t amount, int32_t mode) {
  int32_t half = amount / 2;
  // Any mode but 1 sends a toward lower x whatever the positions are.
  if (mode == 1 && a->wk.x_int >= b->wk.x_int) {
    move_x(a, half);
    move_x(b, -half);
  } else {
    move_x(a, -half);
    move_x(b, half);
  }
}

// Any edge value but 1, including 0, moves w toward lower x.
void kabe_oshi_set(PLW* ref, PLW* w, int32_t amount) { move_x(w, ref->edge_pushed == 1 ? amount : -amount); }

void kabe_jmp_set(PLW* w, int32_t target) { kabe_jump(w, target, kabe_offset); }
void kabe_jmp_set_L(PLW* w) { kabe_jump(w, pl_camera_x() - kabe_camera_reach, 0); }
void kabe_jmp_set_R(PLW* w) { kabe_jump(w, pl_camera_x() + kabe_camera_reach, 0); }
void kabe_jmp_set_00209CF0(PLW* w, int32_t target) { kabe_clamped(w, target, kabe_offset); }
void kabe_jmp_set_L_00209CD0(PLW* w) { kabe_clamped(w, pl_camera_x() - kabe_camera_reach, 0); }
void kabe_jmp_set_R_00209CB0(PLW* w) { kabe_clamped(w, pl_camera_x() + kabe_camera_reach, 0); }
void kabe_jmp_set_0023DEE0(PLW* w, int32_t target) { kabe_low(w, target, kabe_offset); }
void kabe_jmp_set_L_0023DEC0(PLW* w) { kabe_low(w, pl_camera_x() - kabe_camera_reach, 0); }
void kabe_jmp_set_R_0023DEA0(PLW* w) { kabe_low(w, pl_camera_x() + kabe_camera_reach, 0); }

}  // extern "C"
