// The drawing records the module and the host share, byte for byte. Both sides include this header:
// plain fixed-width fields only, module addresses as u32, all little-endian.
#pragma once
#include <stddef.h>
#include <stdint.h>

// Primitive kinds of a batch.
enum : int32_t {
  PORT_HAL_RECTANGLES = 0,  // two opposite corners a rectangle; the second corner's colour
  PORT_HAL_TRIANGLES = 1,   // three vertices a triangle, Gouraud
};

// A batch never holds more vertices than the submitter's buffer.
constexpr uint32_t PORT_HAL_BATCH_MAX = 8192;

// Given once to the GPU back end's init.
struct port_gpu_config {
  uint32_t width;      // flWidth, 640 when 0
  uint32_t height;     // flHeight, 448 when 0
  float scale;         // PORT_GPU_SCALE, 1.0 when absent or not positive
  float scale_y;       // 0.0: same as scale
  uint8_t headless;    // PORT_HEADLESS set, not empty, not beginning with '0'
  uint8_t reserved[3];
  uint32_t title;      // module address of the window title text
};

struct port_hal_vertex {
  float x, y;          // frame pixels
  float z;
  float u, v;          // unit given by the state's coordinate mode
  float q;             // 1.0 for rectangles; the divisor of u and v when the state's STQ flag is 1
  uint8_t r, g, b, a;  // console range, 0x80 = 1.0
  uint8_t fog;         // 255 = no fog
  uint8_t half_pixel;  // 1 in the first corner of an untextured emitter rectangle
  uint8_t reserved[2];
};

// Zeroed before it is filled: the submitter merges states by comparing raw bytes.
struct port_hal_state {
  uint32_t texture;      // host texture id, 0 = untextured
  uint8_t tfx;           // 0 modulate, 1 decal
  uint8_t tcc;           // 1 = the texture supplies alpha
  uint8_t filter;        // 1 bilinear, 0 nearest
  uint8_t clamp_u;       // 1 clamp, 0 repeat
  uint8_t clamp_v;
  uint8_t blend_enable;
  uint8_t alpha_a;       // 0 source colour, 1 destination colour, 2 zero
  uint8_t alpha_b;
  uint8_t alpha_c;       // 0 source alpha, 1 destination alpha, 2 fixed value
  uint8_t alpha_d;
  uint8_t alpha_fix;     // console range
  uint8_t atst;          // 0 never, 1 always, 2 less, 3 lequal, 4 equal, 5 gequal, 6 greater, 7 notequal
  uint8_t aref;
  uint8_t afail;         // 0 nothing, 1 colour only, 2 depth only, 3 RGB only
  uint8_t ztst;          // 0 never, 1 always, 2 gequal, 3 greater
  uint8_t zwrite;
  uint8_t stq;           // 1: u, v, q homogeneous
  uint8_t exact;         // console-exact rasterisation request; never set by the module
  uint8_t coord_mode;    // 0 final, 2 rectangle over the whole texture, 3 normalised triangle
  uint8_t fog_enable;
  uint8_t fog_r, fog_g, fog_b;
  uint8_t reserved27;
  uint32_t frame_mask;   // a byte a channel (R, G, B, A from the low byte); 0xFF = not written
  int16_t scissor_x0, scissor_y0, scissor_x1, scissor_y1;  // inclusive
  uint8_t wrap_u, wrap_v;  // 2 = region clamp to the bounds below
  uint16_t min_u, max_u, min_v, max_v;
  uint8_t depth_format;  // always 0 from the module
  uint8_t host_reserved; // 0; the host uses this byte of its own copy
  float depth_scale;     // coordinate mode 3: divisor of z; else 0.0
};

// Built on the module's stack when a pending batch is flushed.
struct port_hal_batch {
  int32_t kind;
  port_hal_state state;
  uint32_t vertices;     // module address of the first port_hal_vertex
  uint32_t count;
};

// The texture an emitter samples (module-internal; the rasteriser and the texture cache read it).
struct port_sampler {
  uint32_t pixels;       // module address, indexed or direct
  uint32_t palette;      // module address, 0 = none
  int32_t width;         // texels, also the row length
  int32_t height;
  int32_t pixel_format;  // console PSM: 0 32-bit, 1 24-bit, 2 16-bit, 19 8-bit indexed, 20 4-bit indexed
  int32_t palette_format;  // 0 = 4 bytes a colour, 1 = 3, otherwise 2
  int32_t repeat;
  int32_t region;        // 1 = only the region below is used, clamped
  int32_t region_min_u, region_max_u, region_min_v, region_max_v;  // inclusive
};

static_assert(sizeof(port_gpu_config) == 24);
static_assert(offsetof(port_gpu_config, width) == 0);
static_assert(offsetof(port_gpu_config, height) == 4);
static_assert(offsetof(port_gpu_config, scale) == 8);
static_assert(offsetof(port_gpu_config, scale_y) == 12);
static_assert(offsetof(port_gpu_config, headless) == 16);
static_assert(offsetof(port_gpu_config, reserved) == 17);
static_assert(offsetof(port_gpu_config, title) == 20);

static_assert(sizeof(port_hal_vertex) == 32);
static_assert(offsetof(port_hal_vertex, x) == 0);
static_assert(offsetof(port_hal_vertex, y) == 4);
static_assert(offsetof(port_hal_vertex, z) == 8);
static_assert(offsetof(port_hal_vertex, u) == 12);
static_assert(offsetof(port_hal_vertex, v) == 16);
static_assert(offsetof(port_hal_vertex, q) == 20);
static_assert(offsetof(port_hal_vertex, r) == 24);
static_assert(offsetof(port_hal_vertex, g) == 25);
static_assert(offsetof(port_hal_vertex, b) == 26);
static_assert(offsetof(port_hal_vertex, a) == 27);
static_assert(offsetof(port_hal_vertex, fog) == 28);
static_assert(offsetof(port_hal_vertex, half_pixel) == 29);
static_assert(offsetof(port_hal_vertex, reserved) == 30);

static_assert(sizeof(port_hal_state) == 56);
static_assert(offsetof(port_hal_state, texture) == 0);
static_assert(offsetof(port_hal_state, tfx) == 4);
static_assert(offsetof(port_hal_state, tcc) == 5);
static_assert(offsetof(port_hal_state, filter) == 6);
static_assert(offsetof(port_hal_state, clamp_u) == 7);
static_assert(offsetof(port_hal_state, clamp_v) == 8);
static_assert(offsetof(port_hal_state, blend_enable) == 9);
static_assert(offsetof(port_hal_state, alpha_a) == 10);
static_assert(offsetof(port_hal_state, alpha_b) == 11);
static_assert(offsetof(port_hal_state, alpha_c) == 12);
static_assert(offsetof(port_hal_state, alpha_d) == 13);
static_assert(offsetof(port_hal_state, alpha_fix) == 14);
static_assert(offsetof(port_hal_state, atst) == 15);
static_assert(offsetof(port_hal_state, aref) == 16);
static_assert(offsetof(port_hal_state, afail) == 17);
static_assert(offsetof(port_hal_state, ztst) == 18);
static_assert(offsetof(port_hal_state, zwrite) == 19);
static_assert(offsetof(port_hal_state, stq) == 20);
static_assert(offsetof(port_hal_state, exact) == 21);
static_assert(offsetof(port_hal_state, coord_mode) == 22);
static_assert(offsetof(port_hal_state, fog_enable) == 23);
static_assert(offsetof(port_hal_state, fog_r) == 24);
static_assert(offsetof(port_hal_state, fog_g) == 25);
static_assert(offsetof(port_hal_state, fog_b) == 26);
static_assert(offsetof(port_hal_state, reserved27) == 27);
static_assert(offsetof(port_hal_state, frame_mask) == 28);
static_assert(offsetof(port_hal_state, scissor_x0) == 32);
static_assert(offsetof(port_hal_state, scissor_y0) == 34);
static_assert(offsetof(port_hal_state, scissor_x1) == 36);
static_assert(offsetof(port_hal_state, scissor_y1) == 38);
static_assert(offsetof(port_hal_state, wrap_u) == 40);
static_assert(offsetof(port_hal_state, wrap_v) == 41);
static_assert(offsetof(port_hal_state, min_u) == 42);
static_assert(offsetof(port_hal_state, max_u) == 44);
static_assert(offsetof(port_hal_state, min_v) == 46);
static_assert(offsetof(port_hal_state, max_v) == 48);
static_assert(offsetof(port_hal_state, depth_format) == 50);
static_assert(offsetof(port_hal_state, host_reserved) == 51);
static_assert(offsetof(port_hal_state, depth_scale) == 52);

static_assert(sizeof(port_hal_batch) == 68);
static_assert(offsetof(port_hal_batch, kind) == 0);
static_assert(offsetof(port_hal_batch, state) == 4);
static_assert(offsetof(port_hal_batch, vertices) == 60);
static_assert(offsetof(port_hal_batch, count) == 64);

static_assert(sizeof(port_sampler) == 48);
static_assert(offsetof(port_sampler, pixels) == 0);
static_assert(offsetof(port_sampler, palette) == 4);
static_assert(offsetof(port_sampler, width) == 8);
static_assert(offsetof(port_sampler, height) == 12);
static_assert(offsetof(port_sampler, pixel_format) == 16);
static_assert(offsetof(port_sampler, palette_format) == 20);
static_assert(offsetof(port_sampler, repeat) == 24);
static_assert(offsetof(port_sampler, region) == 28);
static_assert(offsetof(port_sampler, region_min_u) == 32);
static_assert(offsetof(port_sampler, region_max_u) == 36);
static_assert(offsetof(port_sampler, region_min_v) == 40);
static_assert(offsetof(port_sampler, region_max_v) == 44);
