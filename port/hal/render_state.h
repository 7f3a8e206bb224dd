// The console's graphics-synthesizer register values the game's library still speaks (ALPHA, TEST,
// CLAMP) and their decoding into port_hal_state.
//
//   ALPHA  bits 0-1 A, 2-3 B, 4-5 C, 6-7 D, 32-39 FIX; colour = (A - B) x C / 128 + D
//   TEST   bit 0 ATE, 1-3 ATST, 4-11 AREF, 12-13 AFAIL, 16 ZTE, 17-18 ZTST
//   CLAMP  bits 0-1 WMS, 2-3 WMT, 4-13 MINU, 14-23 MAXU, 24-33 MINV, 34-43 MAXV
#pragma once
#include <stdint.h>

#include "port/hal/hal_records.h"

// A GS context record as the triangle drawer takes it: ALPHA first, TEST second (low word used).
struct port_gs_context {
  uint64_t alpha;
  uint64_t test;
};

// The port's second context: a context record followed by its TEX1 value.
struct port_gs_context2 {
  uint64_t alpha;
  uint64_t test;
  uint64_t tex1;
};
static_assert(sizeof(port_gs_context) == 16);
static_assert(sizeof(port_gs_context2) == 24);

extern "C" {

// ALPHA of primitives drawn without a context; starts as (Cs - Cd) x As + Cd.
extern uint64_t port_gs_alpha;
// TEST of primitives drawn without a context; 0 = no tests, no depth write.
extern uint32_t port_gs_test;
extern port_gs_context2 port_ctx2;

// Blend mode of the render-operation word (low 12 bits) -> ALPHA value, or -1 for none.
int64_t port_alpha_reg(uint32_t operation);
// port_gs_alpha from flSystemRenderOperation, unless its blend mode has no ALPHA value.
void port_gs_alpha_update();

// Fills a whole state for an emitter: zeroed, then texture, filter, clamps, blend, tests, scissor.
void port_hal_build_state(port_hal_state* state, uint64_t alpha, uint32_t test, const port_sampler* sampler,
                          uint32_t texture);
int32_t port_hal_decode_alpha(uint64_t alpha, int32_t blend_enable, port_hal_state* state);
int32_t port_hal_decode_test(uint32_t test, port_hal_state* state);
int32_t port_hal_decode_clamp(uint64_t clamp, port_hal_state* state);

// TEST value of a z operation (0, 1, 3, 7); false for the others, which change nothing.
bool port_gs_ztest_value(uint32_t zop, uint32_t* test);
int32_t port_gs_send_test(uint32_t zop);
int32_t port_ctx2_ad_chain();
int32_t port_ctx2_flip_reset();

// Raw GIF packets are not drawn: the first is reported, every one is counted. Returns 1.
int32_t flpsAddQueue(const void* packet);
extern uint32_t port_gif_packets_dropped;

}  // extern "C"

// TEX1 of the second context.
inline uint64_t& port_ctx2_tex1 = port_ctx2.tex1;
