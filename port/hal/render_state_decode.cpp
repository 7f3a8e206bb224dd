// Console register values -> port_hal_state fields, and the module's copies of those registers.
#include <string.h>

#include "data_symbols.h"
#include "port/hal/render_state.h"

extern "C" {

uint64_t port_gs_alpha = 0x44;
uint32_t port_gs_test;
port_gs_context2 port_ctx2 = {0x8000000029ull, 0x5000F, 0x60};

}  // extern "C"

namespace {

// Blend type 0 (the destination alone), by sub-mode: black, Cd, Cd x As, Cd - Cd x As, Cd x Ad,
// Cd - Cd x Ad.
const int64_t port_alpha_type0[6] = {0x80000000AA, 0x800000006A, 0x89, 0x46, 0x99, 0x56};

// A field value of 3 is reserved on the GS; it reads as zero.
uint8_t port_alpha_field(uint64_t alpha, int shift) {
  uint8_t v = static_cast<uint8_t>((alpha >> shift) & 3);
  return v == 3 ? 2 : v;
}

}  // namespace

extern "C" {

int64_t port_alpha_reg(uint32_t operation) {
  uint32_t t = operation & 0xF;
  uint32_t c = (operation >> 4) & 0xF;
  uint32_t refine = (operation >> 10) & 3;
  switch (t) {
    case 0:
      return c <= 5 ? port_alpha_type0[c] : -1;
    case 1:
      switch (c) {
        case 0: return 0x80000000A8;  // Cs, opaque
        case 1: return refine == 0 ? 0x8000000029 : refine == 1 ? 0x80000000A4 : -1;  // Cs + Cd, Cs - Cd
        case 2: return 0x09;
        case 3: return 0x06;
        case 4: return 0x19;
        case 5: return 0x16;
      }
      return -1;
    case 2:
      switch (c) {
        case 0: return 0x88;
        case 1: return 0x48;
        case 3: return 0x44;  // (Cs - Cd) x As + Cd, the usual alpha blend
      }
      return -1;
    case 3:
      return c == 0 ? 0x02 : c == 2 ? 0x01 : -1;
    case 4:
      switch (c) {
        case 0: return 0x98;
        case 1: return 0x58;
        case 5: return 0x54;
      }
      return -1;
    case 5:
      return c == 0 ? 0x12 : c == 4 ? 0x11 : -1;
  }
  return -1;
}

void port_gs_alpha_update() {
  int64_t alpha = port_alpha_reg(flSystemRenderOperation & 0xFFF);
  if (alpha >= 0) port_gs_alpha = static_cast<uint64_t>(alpha);
}

int32_t port_hal_decode_alpha(uint64_t alpha, int32_t blend_enable, port_hal_state* state) {
  state->blend_enable = blend_enable ? 1 : 0;
  state->alpha_a = port_alpha_field(alpha, 0);
  state->alpha_b = port_alpha_field(alpha, 2);
  state->alpha_c = port_alpha_field(alpha, 4);
  state->alpha_d = port_alpha_field(alpha, 6);
  state->alpha_fix = static_cast<uint8_t>(alpha >> 32);
  return 0;
}

// Depth write is left alone: the state builder takes it from ZTE, clears set it themselves.
int32_t port_hal_decode_test(uint32_t test, port_hal_state* state) {
  state->aref = static_cast<uint8_t>(test >> 4);
  state->afail = static_cast<uint8_t>((test >> 12) & 3);
  state->ztst = (test & 0x10000) ? static_cast<uint8_t>((test >> 17) & 3) : 1;
  state->atst = (test & 1) ? static_cast<uint8_t>((test >> 1) & 7) : 1;
  return 0;
}

int32_t port_hal_decode_clamp(uint64_t clamp, port_hal_state* state) {
  state->wrap_u = static_cast<uint8_t>(clamp & 3);
  state->wrap_v = static_cast<uint8_t>((clamp >> 2) & 3);
  state->clamp_u = state->wrap_u != 0;
  state->clamp_v = state->wrap_v != 0;
  state->min_u = static_cast<uint16_t>((clamp >> 4) & 0x3FF);
  state->max_u = static_cast<uint16_t>((clamp >> 14) & 0x3FF);
  state->min_v = static_cast<uint16_t>((clamp >> 24) & 0x3FF);
  state->max_v = static_cast<uint16_t>((clamp >> 34) & 0x3FF);
  return 0;
}

void port_hal_build_state(port_hal_state* state, uint64_t alpha, uint32_t test, const port_sampler* sampler,
                          uint32_t texture) {
  // Runs of primitives under one state (a model's triangles) take the last one built.
  static struct {
    bool valid;
    uint8_t clamp, filter;
    uint64_t alpha;
    uint32_t test, texture;
    int32_t width, height;
    port_hal_state state;
  } last;
  uint8_t clamp = sampler && (sampler->region || !sampler->repeat);
  uint8_t filter = (flSystemRenderOperation & 0x10000) ? 0 : 1;
  if (last.valid && last.alpha == alpha && last.test == test && last.texture == texture && last.clamp == clamp &&
      last.filter == filter && last.width == flWidth && last.height == flHeight) {
    *state = last.state;
    return;
  }
  memset(state, 0, sizeof *state);
  state->texture = texture;
  state->tfx = 0;
  state->tcc = 1;
  state->filter = filter;
  state->clamp_u = clamp;
  state->clamp_v = clamp;
  port_hal_decode_alpha(alpha, 1, state);
  if (test) {
    port_hal_decode_test(test, state);
    state->zwrite = (test & 0x10000) ? 1 : 0;
  } else {
    state->atst = 1;
    state->ztst = 1;
    state->zwrite = 0;
  }
  state->scissor_x0 = 0;
  state->scissor_y0 = 0;
  state->scissor_x1 = static_cast<int16_t>(flWidth - 1);
  state->scissor_y1 = static_cast<int16_t>(flHeight - 1);
  last = {true, clamp, filter, alpha, test, texture, flWidth, flHeight, *state};
}

bool port_gs_ztest_value(uint32_t zop, uint32_t* test) {
  switch (zop) {
    case 0: *test = 0x1000F; return true;  // depth test on, never
    case 1: *test = 0x5000F; return true;  // greater or equal
    case 3: *test = 0x7000F; return true;  // greater
    case 7: *test = 0x3000F; return true;  // always
  }
  return false;
}

int32_t port_gs_send_test(uint32_t zop) {
  uint32_t test;
  if (port_gs_ztest_value(zop, &test)) port_gs_test = test;
  return 0;
}

int32_t port_ctx2_ad_chain() {
  port_ctx2.alpha = 0x8000000029ull;
  port_ctx2.test = 0x5000F;
  port_ctx2.tex1 = 0x60;
  return 0;
}

int32_t port_ctx2_flip_reset() {
  port_ctx2.test = 0x7000F;
  return 0;
}

}  // extern "C"
