// The back end's device, render resources and the HAL shader program it draws with, the pipeline
// cache and its key, and the frame's draw records.
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "host/video/gpu_state.h"
#include "host/video/hal_shader_glsl.h"
#include "host/video/video_state.h"

// Holds the single state object shared by the back end and fills it in port_hal_sdl3_open, which
// makes the device first, then the window, targets, shaders and buffers. During a frame
// port_hal_sdl3_add_draw reduces a batch's state to a pipeline key, finds or creates the pipeline,
// and appends a record with its own copy of the state. Shader variants are optional: where one is
// absent, the general fragment shader serves.
port_hal_sdl3_state port_hal_sdl3;

namespace {

// The offsets must match the layout of port_hal_gpu_vertex. Two groups of three floats and two of
// four bytes fill bytes 0 to 31; nine four-float groups follow, the last ending at byte 176. The
// entry count is repeated in port_hal_create_pipeline.
const gpu_vertex_attribute port_hal_vertex_layout[13] = {
    {0, GPU_VERTEX_FLOAT3, 0},       {1, GPU_VERTEX_FLOAT3, 12},      {2, GPU_VERTEX_UBYTE4_NORM, 24},
    {3, GPU_VERTEX_UBYTE4_NORM, 28}, {4, GPU_VERTEX_FLOAT4, 32},      {5, GPU_VERTEX_FLOAT4, 48},
    {6, GPU_VERTEX_FLOAT4, 64},      {7, GPU_VERTEX_FLOAT4, 80},      {8, GPU_VERTEX_FLOAT4, 96},
    {9, GPU_VERTEX_FLOAT4, 112},     {10, GPU_VERTEX_FLOAT4, 128},    {11, GPU_VERTEX_FLOAT4, 144},
    {12, GPU_VERTEX_FLOAT4, 160},
};

// Looks at the first character alone, so any value starting with 1 turns it on.
bool port_hal_exact_env() {
  const char* v = getenv("VEXA_GS_EXACT");
  return v && v[0] == '1';
}

// Halves round away from zero: 333 pixels at scale 1.5 are 499.5 and become 500.
int port_hal_round(float v) { return static_cast<int>(lroundf(v)); }

bool port_hal_claim(SDL_Window* window) {
  return port_hal_sdl3.device && gpu_claim_window(port_hal_sdl3.device, window);
}

bool port_hal_vsync_off() { return port_hal_sdl3.device && gpu_swap_interval_off(port_hal_sdl3.device); }

// The console's blend selectors are two-bit fields: A, B and D read 3 as zero, C reads 3 as FIX.
enum { sel_source = 0, sel_destination = 1 };

// Translates selector C: 0 is source alpha, 1 destination alpha, and both 2 and 3 the constant
// that holds FIX. With inverse set it gives one minus that factor.
gpu_blend_factor port_hal_factor(uint8_t c, bool inverse) {
  switch (c & 3) {
    case 0: return inverse ? GPU_BLEND_ONE_MINUS_SRC_ALPHA : GPU_BLEND_SRC_ALPHA;
    case 1: return inverse ? GPU_BLEND_ONE_MINUS_DST_ALPHA : GPU_BLEND_DST_ALPHA;
    default: return inverse ? GPU_BLEND_ONE_MINUS_CONSTANT_COLOR : GPU_BLEND_CONSTANT_COLOR;
  }
}

// Works out one side's factor in (A - B) x C + D. The coefficient is that side's sign in A - B,
// and d_is_side says whether D adds the side once more. A coefficient of -1 with D gives 1 - f;
// without D it gives f, and the blend operation supplies the minus. 1 + f has no factor of its own
// and becomes ONE.
gpu_blend_factor port_hal_side_factor(int coefficient, bool d_is_side, uint8_t c) {
  if (coefficient == 0) return d_is_side ? GPU_BLEND_ONE : GPU_BLEND_ZERO;
  if (coefficient > 0) return d_is_side ? GPU_BLEND_ONE : port_hal_factor(c, false);
  return port_hal_factor(c, d_is_side);
}

// The part of the state that is baked into a pipeline. The key is built from these values, so a
// new field that affects the pipeline must be added to the key as well.
struct port_hal_fixed {
  gpu_blend_factor src, dst;
  gpu_blend_op op;
  uint8_t mask;
  uint8_t ztst, zw;
};

port_hal_fixed port_hal_fixed_state(const port_hal_state* s, uint8_t shader_blend) {
  // One, zero and add write the shader's output unchanged, which suits both no blending and
  // blending already done in the shader.
  port_hal_fixed f = {GPU_BLEND_ONE, GPU_BLEND_ZERO, GPU_BLEND_OP_ADD, 0, 0, 0};
  if (s->blend_enable && !shader_blend) {
    int a = s->alpha_a & 3, b = s->alpha_b & 3, d = s->alpha_d & 3;
    // Equal selectors in A and B cancel to 0. The common form A = source, B = destination, C =
    // source alpha, D = destination gives sc = 1 and dc = -1, hence the factors source alpha and
    // one minus source alpha, added.
    int sc = (a == sel_source) - (b == sel_source);
    int dc = (a == sel_destination) - (b == sel_destination);
    bool d_cs = d == sel_source, d_cd = d == sel_destination;
    f.src = port_hal_side_factor(sc, d_cs, s->alpha_c);
    f.dst = port_hal_side_factor(dc, d_cd, s->alpha_c);
    // A side that is subtracted and not restored by D needs a subtracting operation: destination
    // minus source when the source is negative, source minus destination when the destination is.
    f.op = sc == -1 && !d_cs   ? GPU_BLEND_OP_REVERSE_SUBTRACT
           : dc == -1 && !d_cd ? GPU_BLEND_OP_SUBTRACT
                               : GPU_BLEND_OP_ADD;
  }
  uint32_t m = s->frame_mask;
  // A channel is switched off only when all eight of its mask bits are set. A mask of 0x00FFFFFF
  // leaves just alpha to be written.
  if ((m & 0xFF) != 0xFF) f.mask |= GPU_WRITE_R;
  if (((m >> 8) & 0xFF) != 0xFF) f.mask |= GPU_WRITE_G;
  if (((m >> 16) & 0xFF) != 0xFF) f.mask |= GPU_WRITE_B;
  // The comparison is true while the top byte is not 0xFF. Fail mode 3 also turns alpha writes
  // off, for the whole draw.
  if (m < 0xFF000000u && (s->afail & 3) != 3) f.mask |= GPU_WRITE_A;
  f.ztst = s->ztst & 3;
  f.zw = s->zwrite != 0;
  return f;
}

gpu_pipeline* port_hal_create_pipeline(const port_hal_fixed& f) {
  // Indexed by the two-bit depth test, so the order of the entries matters.
  static const gpu_compare compare[4] = {GPU_COMPARE_NEVER, GPU_COMPARE_ALWAYS, GPU_COMPARE_GREATER_OR_EQUAL,
                                         GPU_COMPARE_GREATER};
  gpu_pipeline_info info = {};
  info.vertex = port_hal_sdl3.vertex_shader;
  info.fragment = port_hal_sdl3.fragment_shader;
  info.attributes = port_hal_vertex_layout;
  info.attribute_count = 13;
  info.pitch = port_hal_gpu_vertex_size;
  info.src_colour = f.src;
  info.dst_colour = f.dst;
  info.colour_op = f.op;
  // Alpha is replaced and not blended, whatever the colour factors are.
  info.src_alpha = GPU_BLEND_ONE;
  info.dst_alpha = GPU_BLEND_ZERO;
  info.alpha_op = GPU_BLEND_OP_ADD;
  info.write_mask = f.mask;
  info.depth_compare = compare[f.ztst];
  info.depth_write = f.zw != 0;
  return gpu_create_graphics_pipeline(port_hal_sdl3.device, &info);
}

}  // namespace

// The callbacks given to the window code through host_video_state. Both answer false while there
// is no device.
const host_window_gpu port_hal_sdl3_window_gpu = {SDL_WINDOW_OPENGL, port_hal_claim, port_hal_vsync_off};

gpu_device* port_hal_d3d11_open();

bool port_hal_sdl3_open(const host_gpu_backend_config* config, bool d3d11) {
  port_hal_sdl3_state& g = port_hal_sdl3;
  g.frame_width = config->width;
  g.frame_height = config->height;
  g.scale_x = config->scale_x > 0 ? config->scale_x : 1.0f;
  // A missing vertical scale follows the horizontal one, so one setting scales both axes.
  g.scale_y = config->scale_y > 0 ? config->scale_y : g.scale_x;
  g.render_width = port_hal_round(static_cast<float>(g.frame_width) * g.scale_x);
  g.render_height = port_hal_round(static_cast<float>(g.frame_height) * g.scale_y);
  g.plain_upscale = (g.scale_x > 1 || g.scale_y > 1) && !port_hal_exact_env();
  g.headless = config->headless != 0;
  g.downscaled_readback = false;
  host_video_state.render_scale_x = g.scale_x;
  host_video_state.render_scale_y = g.scale_y;

  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    fprintf(stderr, "[hal-sdl3] video init: %s\n", SDL_GetError());
    return false;
  }
  if (d3d11) {
    g.device = port_hal_d3d11_open();
    if (!g.device) return false;
    g.d3d11_mode = true;
  } else {
    g.device = gpu_create_device(getenv("VEXA_HAL_DEBUG") != nullptr);
    if (!g.device) {
      fprintf(stderr, "[hal-sdl3] device: %s\n", SDL_GetError());
      return false;
    }
  }
  if (!g.headless) {
    // Set before host_window_open, so that it is in place while the window is made, and taken back
    // if that fails.
    host_video_state.gpu_device = &port_hal_sdl3_window_gpu;
    if (!host_window_open(config->title ? config->title : "VEXA")) {
      host_video_state.gpu_device = nullptr;
      return false;
    }
    g.window = host_video_state.window;
  }
  gpu_device* d = g.device;
  g.render_target = gpu_create_texture(d, GPU_TEXTURE_COLOUR_TARGET, g.render_width, g.render_height);
  g.depth = gpu_create_texture(d, GPU_TEXTURE_DEPTH, g.render_width, g.render_height);
  g.placeholder = gpu_create_texture(d, GPU_TEXTURE_COLOUR_SAMPLER, 1, 1);
  // The indices are the filter choice and then one flag for each texture axis, giving eight
  // samplers.
  for (int f = 0; f < 2; f++)
    for (int u = 0; u < 2; u++)
      for (int v = 0; v < 2; v++) g.samplers[f][u][v] = gpu_create_sampler(d, f == 1, u == 1, v == 1);
  g.vertex_shader = port_hal_sdl3_shader(0, 0);
  g.fragment_shader = port_hal_sdl3_shader(1, 2);
  g.destination_copy = gpu_create_texture(d, GPU_TEXTURE_COLOUR_SAMPLER, g.render_width, g.render_height);
  if (!g.render_target || !g.depth || !g.destination_copy || !g.vertex_shader || !g.fragment_shader) return false;
  // Must follow both shaders: each variant is linked against the vertex shader, and the general
  // fragment shader is remembered as the one they belong to.
  port_hal_sdl3_make_variants();
  g.depth_holds_data = false;
  g.base_texture = gpu_create_texture(d, GPU_TEXTURE_COLOUR_TARGET, g.frame_width, g.frame_height);
  g.vertex_buffer = gpu_create_buffer(d, port_hal_vertex_buffer_size);
  g.upload = gpu_create_transfer_buffer(d, port_hal_vertex_buffer_size);
  // Room for one full frame at render size, four bytes per pixel.
  g.readback = gpu_create_transfer_buffer(d, static_cast<uint32_t>(g.render_width) * g.render_height * 4);
  return g.vertex_buffer && g.upload && g.readback;
}

// Stage 0 builds the vertex shader and any other stage the general fragment shader. Returns null,
// after printing the reason, when GLSL is not accepted or the compilation fails.
gpu_shader* port_hal_sdl3_shader(int stage, uint32_t samplers) {
  gpu_device* d = port_hal_sdl3.device;
  uint32_t formats = gpu_shader_formats(d);
  if (!(formats & GPU_SHADER_GLSL)) {
    fprintf(stderr, "[hal-sdl3] no supported shader format (0x%x)\n", formats);
    return nullptr;
  }
  gpu_shader* s = gpu_create_shader(d, stage, stage == 0 ? port_hal_vs_glsl : port_hal_fs_glsl, samplers);
  if (!s) fprintf(stderr, "[hal-sdl3] shader: %s\n", SDL_GetError());
  return s;
}

// Packs the choices a variant is specialised for: bits 0 to 2 the mode, then 8 for shader
// blending, 16 for a texture, 32 for fog and 64 for a discarding alpha test. Mode 4 with blending
// and a texture is 4 + 8 + 16 = 28. The layout must agree with how port_hal_sdl3_make_variants
// reads the key.
uint32_t port_hal_sdl3_variant_key(int32_t snap, int32_t xblend, int32_t has_tex, float fog_on, int32_t atst,
                                   int32_t afail) {
  // Only a defined test other than "always" discards, and only with fail modes 0 and 2.
  bool discards = (afail == 0 || afail == 2) && atst >= 0 && atst <= 7 && atst != 1;
  return (static_cast<uint32_t>(snap) & 7) | (xblend == 1 ? 8u : 0u) | (has_tex == 1 ? 16u : 0u) |
         (fog_on != 0.0f ? 32u : 0u) | (discards ? 64u : 0u);
}

void port_hal_sdl3_make_variants() {
  port_hal_sdl3_state& g = port_hal_sdl3;
  static constexpr char version[] = "#version 410 core\n";
  // GLSL wants the version directive ahead of other code, so it is split off and the defines go in
  // after it. If the source starts differently, no variants are made.
  if (strncmp(port_hal_fs_glsl, version, sizeof version - 1) != 0) return;
  const char* rest = port_hal_fs_glsl + sizeof version - 1;
  // The extra 256 bytes hold the version line and the six defines.
  size_t length = strlen(rest) + 256;
  char* source = static_cast<char*>(malloc(length));
  if (!source) return;
  bool depth_is_z = gpu_depth_is_clip_z(g.device);
  for (uint32_t key = 0; key < port_hal_variant_slots; key++) {
    uint32_t snap = key & 7;
    // Shader blending needs exact mode 0, so the console-exact modes 1-3 never have it.
    if (snap > 5 || ((key & 8) && snap >= 1 && snap <= 3)) continue;
    // Modes 3 and 5 work their depth out per pixel; the others take the interpolated z, which the
    // rasteriser gives itself when depth is clip z.
    int depth = snap == 3 || snap == 5 || !depth_is_z ? 1 : 0;
    snprintf(source, length,
             "%s#define V_SNAP %u\n#define V_XBLEND %s\n#define V_TEX %s\n#define V_FOG %s\n#define V_ATEST %s\n"
             "#define V_DEPTH %d\n%s",
             version, snap, key & 8 ? "true" : "false", key & 16 ? "true" : "false", key & 32 ? "true" : "false",
             key & 64 ? "true" : "false", depth, rest);
    gpu_shader* s = gpu_create_shader(g.device, 1, source, 2);
    // Linking here shows at start-up whether a variant fits the vertex shader; one that does not
    // is released and its slot left null.
    if (s && !gpu_link_stages(g.device, g.vertex_shader, s)) {
      gpu_release_shader(g.device, s);
      s = nullptr;
    }
    if (!s) fprintf(stderr, "[hal-sdl3] shader: %s\n", SDL_GetError());
    g.fragment_variants[key] = s;  // none: the general shader draws this kind
  }
  free(source);
  g.variants_of = g.fragment_shader;
}

void port_hal_sdl3_release_variants() {
  port_hal_sdl3_state& g = port_hal_sdl3;
  // Taken by reference so that the slot itself is cleared along with the release.
  for (gpu_shader*& s : g.fragment_variants) {
    gpu_release_shader(g.device, s);
    s = nullptr;
  }
  g.variants_of = nullptr;
}

// Built from the derived state, not the raw fields, so states that come to the same blending, mask
// and depth settings share a pipeline. Each value has its own byte. Shader blending is a separate
// field because its fixed state equals that of an unblended draw.
uint64_t port_hal_sdl3_pipeline_key(const port_hal_state* state, uint8_t shader_blend) {
  port_hal_fixed f = port_hal_fixed_state(state, shader_blend);
  return static_cast<uint64_t>(f.src) | static_cast<uint64_t>(f.dst) << 8 | static_cast<uint64_t>(f.op) << 16 |
         static_cast<uint64_t>(f.mask) << 24 | static_cast<uint64_t>(f.ztst) << 32 |
         static_cast<uint64_t>(f.zw) << 40 | 1ull << 48 | static_cast<uint64_t>(shader_blend ? 1 : 0) << 56;
}

// Appends one draw, looking its pipeline up by a linear search of the cache. Records keep the
// order of the calls.
void port_hal_sdl3_add_draw(const port_hal_state* state, uint32_t first, uint32_t count, uint32_t mode,
                            uint8_t shader_blend, uint32_t layer) {
  port_hal_sdl3_state& g = port_hal_sdl3;
  if (count == 0) return;
  uint64_t key = port_hal_sdl3_pipeline_key(state, shader_blend);
  gpu_pipeline* pipeline = nullptr;
  for (uint32_t i = 0; i < g.pipeline_count && !pipeline; i++)
    if (g.pipeline_keys[i] == key) pipeline = g.pipelines[i];
  if (!pipeline) {
    if (g.pipeline_count == port_hal_pipeline_max) {
      // A full cache does not evict: the first pipeline is used instead, as it also is when
      // creation fails.
      pipeline = g.pipelines[0];
    } else {
      pipeline = port_hal_create_pipeline(port_hal_fixed_state(state, shader_blend));
      if (pipeline) {
        g.pipeline_keys[g.pipeline_count] = key;
        g.pipelines[g.pipeline_count++] = pipeline;
      } else {
        fprintf(stderr, "[hal-sdl3] pipeline: %s\n", SDL_GetError());
        pipeline = g.pipeline_count ? g.pipelines[0] : nullptr;
      }
    }
  }
  if (g.draw_count == g.draw_capacity) {
    uint32_t capacity = g.draw_capacity ? g.draw_capacity * 2 : 1024;
    void* grown = realloc(g.draws, static_cast<size_t>(capacity) * sizeof(port_hal_draw));
    // The draw is left out when memory runs out, while the existing records and their capacity
    // stay valid.
    if (!grown) return;
    g.draws = static_cast<port_hal_draw*>(grown);
    g.draw_capacity = capacity;
  }
  port_hal_draw& r = g.draws[g.draw_count++];
  r.pipeline = pipeline;
  r.texture_override = g.texture_override;
  // Copied by value, so the caller may change or reuse its batch afterwards.
  r.state = *state;
  r.first = first;
  r.count = count;
  r.layer = layer;
  r.mode = mode;
  r.shader_blend = shader_blend ? 1 : 0;
  // Keeps the highest layer of any recorded draw.
  if (layer > g.highest_layer) g.highest_layer = layer;
}

void port_hal_sdl3_release_pipelines() {
  port_hal_sdl3_state& g = port_hal_sdl3;
  for (uint32_t i = 0; i < g.pipeline_count; i++) gpu_release_graphics_pipeline(g.device, g.pipelines[i]);
  // A count of 0 is enough to empty the cache, since the old keys and pointers lie beyond it and
  // are overwritten as new pipelines are made.
  g.pipeline_count = 0;
}
