// The set-ups and fire tests of character 0x2f's CPU variants, and the two look-ups by the
// variant that the character's moves make inline.
#include "game/cpu/em2f_specials.h"

#include "data_symbols.h"
#include "game/chars/move_framework.h"
#include "game/chars/pl2f_common.h"
#include "game/flow/system_work.h"
#include "port/runtime/absent_services.h"

using namespace pl2f_field;

namespace {

constexpr uint32_t variant_mask = 0xF;  // the low bits of +518 a CPU script writes
constexpr uint32_t delay_spread = 0x1F;
constexpr uint16_t near_reach = 87;     // variant 4 waits while the opponent is this close
constexpr uint16_t middle_reach = 144;
constexpr uint16_t far_reach = 192;

uint32_t variant(const PLW* p) { return static_cast<uint16_t>(p->input_copy) & variant_mask; }

int16_t base_delay(const PLW* p) {
  uint32_t row = p->cpu_difficulty;
  if (row >= port_data_size_rnd_time_tbl__1667 / 2) {
    port_asm_hole(port_hole_name_at("rnd_time_tbl__1667", static_cast<int32_t>(row)));
    return 0;
  }
  return rnd_time_tbl__1667[row];
}

// The fire tests that count the timer down: true when it has run out.
bool timer_out(PLW* p) {
  int16_t t = static_cast<int16_t>(cpu_timer::get(p) - 1);
  cpu_timer::set(p, t);
  return t < 0;
}

}  // namespace

int16_t em2f_random_delay(PLW* p, uint32_t* drawn) {
  uint32_t r = Rnd();
  if (drawn != nullptr) *drawn = r;
  return static_cast<int16_t>((r & delay_spread) + static_cast<uint32_t>(base_delay(p)));
}

void em2f_variant_set_up(PLW* p) {
  if (p->cpu == 0) return;
  pl_step_table_call(MV_STEP_TABLE(em2f_sp_set_jmp__1642), static_cast<int32_t>(variant(p)), p);
}

int32_t em2f_variant_fires(PLW* p) {
  return pl_step_table_call(MV_STEP_TABLE(em2f_sp_move_jmp__1591), static_cast<int32_t>(variant(p)), p);
}

extern "C" {

// ---- The named draws and look-ups (the moves carry their steps inline) ----

// The follow-up's strength from the first draw (entries 0-2), the random bit from the second.
int32_t em2f_rnd_atck(PLW* p) {
  cpu_strength::set(p, rnd_atck_tbl__1672[static_cast<uint8_t>(Rnd()) % 3]);
  cpu_kick::set(p, static_cast<uint8_t>(Rnd() & 1));
  return 0;
}

uint32_t em2f_rnd_time(PLW* p) {
  uint32_t r = 0;
  cpu_timer::set(p, em2f_random_delay(p, &r));
  return r;
}

int32_t em2f_sp_set(PLW* p) {
  em2f_variant_set_up(p);
  return 0;
}

int32_t em2f_sp_move(PLW* p) { return em2f_variant_fires(p); }

// ---- Set-ups ----

int32_t em2f_sp_set00(PLW* p) {
  em2f_rnd_time(p);
  em2f_rnd_atck(p);
  return 0;
}

// Variants 2 and 3 follow up with the move's own strength.
int32_t em2f_sp_set02(PLW* p) {
  cpu_kick::set(p, 0);
  cpu_strength::set(p, static_cast<int8_t>(p->strength));
  return 0;
}

int32_t em2f_sp_set04(PLW* p) {
  cpu_timer::set(p, em2f_random_delay(p));
  return 0;
}

// One and a half delays, halves rounded down.
int32_t em2f_sp_set05(PLW* p) {
  cpu_kick::set(p, 0);
  cpu_strength::set(p, static_cast<int8_t>(p->strength));
  int16_t t = em2f_random_delay(p);
  cpu_timer::set(p, static_cast<int16_t>(t + (t >> 1)));
  return 0;
}

// ---- Fire tests ----

// Fires once the delay has run out, and in every later test.
int32_t em2f_sp_move00(PLW* p) { return timer_out(p) ? 1 : 0; }

int32_t em2f_sp_move01(PLW*) { return 0; }

int32_t em2f_sp_move02(PLW*) { return 1; }

// Fires while falling.
int32_t em2f_sp_move03(PLW* p) { return p->wk.speed_y < 0 ? 1 : 0; }

// After the delay the timer goes on counting down until the opponent is far enough; the
// strength grows with the distance.
int32_t em2f_sp_move04(PLW* p) {
  if (!timer_out(p)) return 0;
  uint16_t d = static_cast<uint16_t>(p->distance);
  if (d <= near_reach) return 0;
  cpu_strength::set(p, d < middle_reach ? 0 : d < far_reach ? 1 : 2);
  return 1;
}

// Each run-out spends one strength and fires one lower until the strength is spent. The
// strength holds at -128 once there: a byte that wrapped to 127 would fire a shot that strong.
int32_t em2f_sp_move05(PLW* p) {
  if (shot_request::get(p) != 0) return 1;
  if (!timer_out(p)) return 0;
  int8_t s = cpu_strength::get(p);
  if (s != INT8_MIN) s = static_cast<int8_t>(s - 1);
  cpu_strength::set(p, s);
  if (s < 0) return 0;
  cpu_timer::set(p, em2f_random_delay(p));
  return 1;
}

}  // extern "C"
