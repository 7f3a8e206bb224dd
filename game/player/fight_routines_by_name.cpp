// Small fight routines the game's own code writes out inline at its users; the named versions
// stay for rule modules, which find them through the guest symbol table and expect the same
// behaviour as the inline tests.
#include "data_symbols.h"
#include "game/cpu/cpu_read.h"
#include "game/flow/system_work.h"
#include "game/graphics/fl_math.h"
#include "game/graphics/fl_render_state.h"
#include "game/graphics/module_range.h"
#include "port/runtime/absent_services.h"

namespace {

constexpr uint32_t render_state_matrix0 = 25;
constexpr uint32_t particle_columns = 3;
constexpr uint32_t mainindex_record = 4;

int32_t x_gap(const PLW* from, const PLW* to) { return static_cast<int16_t>(to->wk.x_int - from->wk.x_int); }

bool changed_bit(const PLW* w, uint16_t bit) { return (w->lever_face[lever_changed] & bit) != 0; }

// CPU scripts and the character data come from the disc: a value that cannot be read reads 0 and
// is reported under the routine's name.
template <typename T>
T script_read(uint32_t address) {
  if (!port_in_module(address, sizeof(T))) {
    port_asm_hole("atck_reset: script outside module memory");
    return 0;
  }
  T v;
  __builtin_memcpy(&v, port_at<const void>(address), sizeof v);
  return v;
}

}  // namespace

extern "C" {

// The facing side is kept while the two stand within 8 units, so they do not turn on each frame
// of a cross-up.
void chr_dir_sub(PLW* w, PLW* o) {
  int32_t gap = x_gap(w, o);
  if (gap > 8 || gap < -8) w->opponent_side = gap > 0 ? 1 : 0;
}

int32_t block_atck_ck(PLW* w) { return w->cpu == 0 && (w->stored_presses & 0x770) != 0 ? 1 : 0; }

int32_t hp_sp_ck(PLW* w) { return changed_bit(w, 0x400) ? 1 : 0; }
int32_t hp_sp_ck_0024C540(PLW* w) { return changed_bit(w, 0x400) ? 1 : 0; }
int32_t lk_sp_ck(PLW* w) { return changed_bit(w, 0x10) ? 1 : 0; }
int32_t lk_sp_ck_0024C520(PLW* w) { return changed_bit(w, 0x10) ? 1 : 0; }

void prio_sub(WORK* w, int32_t, int32_t flag) { w->prio = flag != 0 ? 1 : -1; }

// An attached object draws on its owner's stack, just behind it on layer 4, else just before.
void bat_prio_set(WORK* w) {
  const WORK* owner = port_at<WORK>(w->owner);
  uint8_t layer = w->data188[240 - 188];
  w->stack = owner->stack;
  w->prio = static_cast<int8_t>(owner->prio + (layer == 4 ? -1 : 1));
}

// Particles of a hit by strength (row) and group (column); a long combo thins them to one.
int32_t hit_combo_check(PLW* w, int32_t a, int32_t b) {
  uint32_t at = static_cast<uint32_t>(a) * particle_columns + static_cast<uint32_t>(b);
  if (a < 0 || b < 0 || b >= static_cast<int32_t>(particle_columns) ||
      at >= port_data_size_particle_num / sizeof(int16_t)) {
    port_asm_hole("hit_combo_check: no particle_num entry");
    return 0;
  }
  int32_t v = particle_num[at];
  int32_t n = w->reaction_388;
  if (n <= 2) return v;
  v -= n;
  return v < 2 ? 1 : v;
}

// The screen depth of a scene depth: the point (0, 0, z) through the view and projection alone.
float calc_2d_zpos(float z) {
  float m[16];
  flmatInit(m);
  flSetRenderState(render_state_matrix0, port_addr(m));
  float in[3] = {0.0f, 0.0f, z};
  float out[4];
  flvecrRotTransPers(out, in);
  return out[2];
}

int32_t calc_pulen(int32_t a, const uint8_t* s) {
  if (a < 0 || static_cast<uint32_t>(a) >= port_data_size_mainindex / mainindex_record) {
    port_asm_hole("calc_pulen: no mainindex record");
    return 0;
  }
  const uint8_t* key = &mainindex[static_cast<uint32_t>(a) * mainindex_record];
  uint32_t text = port_addr(s);
  int32_t n = 0;
  while (n < 4 && key[n] != 0 && port_in_module(text + n, 1) && s[n] == key[n]) n++;
  if (n == 4) return 4;
  // A text that runs past module memory ends there.
  return n + (port_in_module(text + n, 1) && s[n] != 0 ? 1 : 0);
}

void param3_read() { a0_work_calc(6); }

// A new attack script for the CPU player: the script set by its +1173 (character 0x16 keeps a set
// of its own), one of 32 entries drawn at random, the reader started on its first word.
uint32_t atck_reset(PLW* w) {
  uint8_t* b = reinterpret_cast<uint8_t*>(w);
  b[1201] = 0;
  uint32_t p = cpu_read::attack_choice(w, "atck_reset: script outside module memory");
  script_a0 = p;
  int16_t first = script_read<int16_t>(p);
  __builtin_memcpy(b + 1174, &first, 2);
  a0_cnt2 = 1;
  a0_cnt = 2;
  a0_rem = 0;
  b[1202] = 0;
  b[1189] = 0;
  w->cpu_saved_pos[1] = p + 2;  // where the reader goes on
  return p + 2;
}

}  // extern "C"
