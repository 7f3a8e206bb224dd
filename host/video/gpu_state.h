// The "sdl3-gpu" back end's state, shared by its device, frame, readback and batch code.
#pragma once
#include <stdint.h>

#include "host/video/gl/gpu_layer.h"
#include "host/video/gpu_backend.h"
#include "host/video/video_state.h"

constexpr uint32_t port_hal_texture_ids = 4096;          // ids 1..4095
constexpr uint32_t port_hal_pipeline_max = 64;
constexpr uint32_t port_hal_gpu_vertex_size = 176;
constexpr uint32_t port_hal_vertex_buffer_size = 33554432;
constexpr uint32_t port_hal_vertex_max = 190650;         // GPU vertices the upload buffer holds
// Fragment shader variants, one a kind of draw: the shader mode (bits 0-2), shader blending (bit
// 3), a texture (4), fog (5) and an alpha test that can discard (6).
constexpr uint32_t port_hal_variant_slots = 128;

// One vertex of the vertex buffer; the shaders' attributes 0-12.
struct port_hal_gpu_vertex {
  float pos[3];
  float uvq[3];
  uint8_t col[4];
  uint8_t fog[4];
  float sx[4], sy[4], ta[4], tb[4], tq[4], c0[4], c1[4], c2[4], zz[4];
};
static_assert(sizeof(port_hal_gpu_vertex) == port_hal_gpu_vertex_size);

struct port_hal_draw {
  gpu_pipeline* pipeline;
  gpu_texture* texture_override;
  port_hal_state state;
  uint32_t first;
  uint32_t count;
  uint32_t layer;
  uint32_t mode;
  uint8_t shader_blend;
};

// Render pixels, x1 and y1 exclusive; empty while x0 >= x1 or y0 >= y1.
struct port_hal_copy_rect {
  int32_t x0, y0, x1, y1;
};

struct host_texpack_result;
struct host_texpack_ops;

// Alpha classes of a texture: which alpha bytes its texels hold.
enum : uint8_t { port_hal_alpha_zero = 1, port_hal_alpha_half = 2, port_hal_alpha_other = 4 };

// A texture of the table and its extra copies (texture-pack replacement, enlargements).
struct port_hal_gpu_texture_slot {
  gpu_texture* texture;
  gpu_texture* extra[3];  // port_hal_extra_x2, _x4, _replacement
  uint32_t* cpu_copy;     // the texels as created or updated, kept while a filter setting enlarges
  host_texpack_result* pack;
  const host_texpack_ops* pack_ops;
  int pack_scale;
  uint32_t last_used;     // frame number of the last batch that asked for the replacement
  int32_t width, height;
  uint8_t alpha_classes;
};
enum { port_hal_extra_x2 = 0, port_hal_extra_x4 = 1, port_hal_extra_replacement = 2 };

struct port_hal_sdl3_state {
  bool d3d11_mode;
  int frame_width, frame_height;
  float scale_x, scale_y;
  int render_width, render_height;
  bool plain_upscale;
  bool headless;
  gpu_device* device;
  SDL_Window* window;
  gpu_texture* render_target;
  gpu_texture* depth;
  gpu_texture* placeholder;
  gpu_texture* destination_copy;
  gpu_sampler* samplers[2][2][2];  // [filter][clamp u][clamp v]
  gpu_shader* vertex_shader;
  gpu_shader* fragment_shader;
  gpu_shader* fragment_variants[port_hal_variant_slots];  // none where the general shader serves
  // The fragment shader the variants are forms of: they stand in for it only while it is the
  // fragment shader (none turns them off).
  gpu_shader* variants_of;
  gpu_buffer* vertex_buffer;
  gpu_transfer_buffer* upload;
  gpu_transfer_buffer* readback;
  uint64_t pipeline_keys[port_hal_pipeline_max];
  gpu_pipeline* pipelines[port_hal_pipeline_max];
  uint32_t pipeline_count;
  port_hal_gpu_texture_slot textures[port_hal_texture_ids];
  // Texture filter settings, 0 native, 1 nearest, 2 bilinear, 3 Scale2x, 4 Scale4x.
  uint8_t sprite_filter, poly_filter;
  uint64_t replacement_bytes;
  uint64_t replacement_ns;  // spent making replacements this frame
  // Set by the batch code when a frame has drawn into the render target.
  bool drawn;
  // The frame-size texture the render target is downscaled into for readbacks at scale 2 and above.
  gpu_texture* base_texture;
  bool downscaled_readback;

  // The frame.
  gpu_command_buffer* frame_cmd;  // none outside a frame
  port_hal_gpu_vertex* vertices;  // the mapped upload buffer
  uint32_t vertices_written;
  uint8_t clear;
  uint32_t clear_colour;
  port_hal_draw* draws;
  uint32_t draw_count, draw_capacity;
  uint32_t highest_layer;
  bool layer_tracking;
  uint32_t frame_number;
  unsigned long copies;
  gpu_texture* texture_override;  // chosen for the batch being drawn
  bool depth_holds_data;
  // Per-layer destination-copy rectangles filled by the batch code while layer tracking is on.
  port_hal_copy_rect* copy_rects;
  uint32_t copy_rect_count;
  // The batch code's layer map (one layer a render pixel) and scratch arrays, kept across frames.
  uint32_t* layer_map;
  int layer_map_width, layer_map_height;
  int clip_x0, clip_x1;
  uint64_t inside_tests;  // port_hal_sdl3_inside calls made, so tests can see a primitive's cost
  port_hal_gpu_vertex* scratch;
  uint32_t scratch_capacity;
  struct port_hal_primitive* primitives;
  uint32_t primitive_capacity;
  uint32_t* layer_counts;
  uint32_t layer_count_capacity;
  // Sorting of draws by layer, kept across frames.
  uint32_t* order;
  uint32_t order_capacity;
  uint32_t* histogram;
  uint32_t histogram_capacity;
};
extern port_hal_sdl3_state port_hal_sdl3;

// The shared window record (host/video/window.cpp) asks these of the device.
extern const host_window_gpu port_hal_sdl3_window_gpu;

bool port_hal_sdl3_open(const host_gpu_backend_config* config, bool d3d11);
gpu_shader* port_hal_sdl3_shader(int stage, uint32_t samplers);
// The variant key of a draw's fragment uniforms: shader mode, shader blending, texture, fog on, and
// the alpha test and fail mode.
uint32_t port_hal_sdl3_variant_key(int32_t snap, int32_t xblend, int32_t has_tex, float fog_on, int32_t atst,
                                   int32_t afail);
// The variants' shaders, made and linked when the device opens, and released.
void port_hal_sdl3_make_variants();
void port_hal_sdl3_release_variants();
void port_hal_sdl3_add_draw(const port_hal_state* state, uint32_t first, uint32_t count, uint32_t mode,
                            uint8_t shader_blend, uint32_t layer);
// The pipeline key of a state and whether the draw blends in the shader.
uint64_t port_hal_sdl3_pipeline_key(const port_hal_state* state, uint8_t shader_blend);
// Releases the pipelines; used by shutdown.
void port_hal_sdl3_release_pipelines();

bool port_hal_sdl3_init(const host_gpu_backend_config* config);
void port_hal_sdl3_shutdown();
const char* port_hal_sdl3_driver();
void port_hal_sdl3_begin_frame(uint8_t clear, uint32_t colour);
void port_hal_sdl3_end_frame(uint32_t* destination, uint32_t* width, uint32_t* height);
uint32_t port_hal_sdl3_texture_create(int32_t width, int32_t height, const uint32_t* rgba);
void port_hal_sdl3_texture_update(uint32_t texture, const uint32_t* rgba);
void port_hal_sdl3_texture_destroy(uint32_t texture);
void port_hal_sdl3_batch(host_gpu_batch* batch);

// The batch code (host/video/gpu_batch.cpp).
uint32_t port_hal_sdl3_layer(int reads_destination, const float* corners, float x0, float y0, float x1, float y1);
bool port_hal_sdl3_inside(const float* corners, float area2, float px, float py);
// Releases the batch code's layer map and scratch arrays; used by shutdown.
void port_hal_sdl3_batch_release();

// The texture table (host/video/gpu_textures.cpp).
void port_hal_sdl3_upload(gpu_texture* texture, int32_t width, int32_t height, const uint32_t* pixels);
void port_hal_sdl3_texture_release_extras(uint32_t texture);
// The texture choice of a batch: may set the override, the upscale byte (+51) and the filter byte.
void port_hal_sdl3_texture_choice(host_gpu_batch* batch);
// Drops every pack replacement (a filter setting changed); the enlarged copies stay.
void port_hal_sdl3_drop_replacements();
// The table's slot of an id, or null outside 1..4095 or without a texture.
port_hal_gpu_texture_slot* port_hal_sdl3_slot(uint32_t texture);
uint32_t* port_hal_scale2x(const uint32_t* pixels, int32_t width, int32_t height);

// The frame-end readback helpers (host/video/gpu_readback.cpp).
void port_hal_sdl3_last_frame_start();  // starts this frame's read, takes the last finished one
void port_hal_sdl3_readback_release();
