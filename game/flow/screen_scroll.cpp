// The fight's screen scroll: it keeps both fighters within 96 of the scroll x, easing toward
// larger x and going straight toward smaller x, and follows the higher fighter upward.
#include "game/flow/screen_scroll.h"

#include "data_symbols.h"
#include "game/flow/sys.h"

namespace {

constexpr int16_t margin = 96;
constexpr int16_t half_screen = 192;
constexpr int32_t speed_limit = 8 << 16;

int16_t s16(int32_t v) { return static_cast<int16_t>(v); }

// Both fighters far apart: the middle between them, within the stage.
int16_t midpoint(int16_t a, int16_t b) {
  int16_t sum = s16(a + b);
  if (sum < -385) return -half_screen;
  if (sum > 385) return half_screen;
  return s16(sum / 2);
}

// A fighter beyond the left margin: the scroll goes to 96 right of it, or to the left end.
int16_t toward_left(const SCROLL_WORK* w, int16_t p) {
  int16_t t = s16(p + margin);
  return t > w->left_limit ? t : -half_screen;
}

int16_t toward_right(const SCROLL_WORK* w, int16_t p) {
  int16_t t = s16(p - margin);
  return t < w->right_limit ? t : half_screen;
}

int16_t target_x(SCROLL_WORK* w, int16_t x, int16_t a, int16_t b, uint32_t code) {
  int16_t apart = s16(a - b);
  if (apart < 0) apart = s16(-apart);
  if (apart > half_screen) {
    switch (code) {
      case 1: case 2: case 4: case 6: case 8: case 9:
        return midpoint(a, b);
      default:
        break;  // 5 and 10 (both beyond one margin) keep their own rule below
    }
  }
  switch (code) {
    case 0: return x;
    case 1: return toward_left(w, a);
    case 2:
      w->x.frac = 0;
      return toward_right(w, a);
    case 4: return toward_left(w, b);
    case 5: return toward_left(w, a < b ? a : b);
    case 6: case 9: return midpoint(a, b);
    case 8: return toward_right(w, b);
    case 10: return toward_right(w, a > b ? a : b);
    default: return x;  // a fighter on both sides of one margin: cannot arise, stay
  }
}

}  // namespace

extern "C" {

int32_t scr_init(uint32_t address) {
  SCROLL_WORK* w = port_at<SCROLL_WORK>(address);
  w->left_limit = -half_screen;
  w->right_limit = half_screen;
  w->upper_limit = 32;
  w->lower_limit = 0;
  w->x.v = 0;
  w->y.v = 0;
  w->word12 = 0;
  w->routine++;
  return 0;
}

int32_t scr_main(uint32_t address) {
  SCROLL_WORK* w = port_at<SCROLL_WORK>(address);
  const PLW& p1 = player_work[0];
  const PLW& p2 = player_work[1];
  if (p1.scroll_hold != 0 || p2.scroll_hold != 0) return 0;

  int16_t a = p1.wk.x_int;
  int16_t b = p2.wk.x_int;
  if (p1.move_priority != 0 && p2.move_priority != 0) {
    a = p1.move_priority == 1 ? p1.wk.x_int : p2.wk.x_int;
    b = a;
  }
  bool grounded = p1.airborne == 0 && p2.airborne == 0;
  int16_t h1 = grounded ? p1.floor_y : p1.wk.y_int;
  int16_t h2 = grounded ? p2.floor_y : p2.wk.y_int;

  int16_t x = w->x.whole;
  int16_t lo = s16(x - margin);
  int16_t hi = s16(x + margin);
  uint32_t code = (a < lo ? 1 : 0) + (a > hi ? 2 : 0) + (b < lo ? 4 : 0) + (b > hi ? 8 : 0);
  int16_t d = s16(target_x(w, x, a, b, code) - x);
  w->speed_x.frac = 0;
  w->speed_x.whole = d;

  int16_t m = h1 > h2 ? h1 : h2;
  int16_t k = m >= 89 ? s16(m - 88) : 0;
  int16_t v = k < w->lower_limit ? w->lower_limit : (k > w->upper_limit ? w->upper_limit : k);

  // Toward larger x the scroll covers a quarter of the way a frame.
  if (d >= 2) w->speed_x.v /= 4;
  int16_t dy = s16(v - w->y.whole);
  w->speed_y.whole = dy;

  if (w->speed_x.whole > 8) {
    w->speed_x.v = speed_limit;
  } else if (w->speed_x.whole <= -9) {
    w->speed_x.v = -speed_limit;
  }
  if (dy <= 0) {
    w->speed_y.v = static_cast<int32_t>(static_cast<uint32_t>(dy) << 16);
  } else if (dy >= 9) {
    w->speed_y.v = speed_limit;
  }

  w->x.v = static_cast<int32_t>(static_cast<uint32_t>(w->x.v) + static_cast<uint32_t>(w->speed_x.v));
  w->y.v = static_cast<int32_t>(static_cast<uint32_t>(w->y.v) + static_cast<uint32_t>(w->speed_y.v));
  w->left_edge = s16(w->x.whole - half_screen);
  w->right_edge = s16(w->x.whole + half_screen);
  return 0;
}

int32_t scr_exit(uint32_t) { return 0; }

}  // extern "C"
