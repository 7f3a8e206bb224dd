// The GPU calls the back end is written against, as a small layer of our own over OpenGL 4.1 core
// in an SDL2 context. Effects happen when a call is made (the immediate context): command
// buffers and copy passes are tokens, transfer buffers are host memory, a fence is a GL sync.
//
// Decided once for the whole layer: callers use a top-left frame (row 0 is the top). Textures and
// render targets keep that row 0 as GL's row 0 (the vertex shader maps frame y to clip
// 2y/h - 1), so rectangles and downloads need no turning; only the window's default framebuffer,
// whose top row is GL's last, is turned over when blitted to or read.
#pragma once
#include <SDL.h>
#include <stddef.h>
#include <stdint.h>

struct gpu_device;
struct gpu_texture;
struct gpu_sampler;
struct gpu_shader;
struct gpu_pipeline;
struct gpu_buffer;
struct gpu_transfer_buffer;
struct gpu_fence;
struct gpu_command_buffer;  // a token
struct gpu_render_pass;     // a token
struct gpu_copy_pass;       // a token

// The enumerations keep the values of the API the back end was written against.
enum gpu_blend_factor : uint8_t {
  GPU_BLEND_ZERO = 1,
  GPU_BLEND_ONE = 2,
  GPU_BLEND_SRC_ALPHA = 7,
  GPU_BLEND_ONE_MINUS_SRC_ALPHA = 8,
  GPU_BLEND_DST_ALPHA = 9,
  GPU_BLEND_ONE_MINUS_DST_ALPHA = 10,
  GPU_BLEND_CONSTANT_COLOR = 11,
  GPU_BLEND_ONE_MINUS_CONSTANT_COLOR = 12,
};
enum gpu_blend_op : uint8_t { GPU_BLEND_OP_ADD = 1, GPU_BLEND_OP_SUBTRACT = 2, GPU_BLEND_OP_REVERSE_SUBTRACT = 3 };
enum gpu_write_mask : uint8_t { GPU_WRITE_R = 1, GPU_WRITE_G = 2, GPU_WRITE_B = 4, GPU_WRITE_A = 8 };
enum gpu_compare : uint8_t { GPU_COMPARE_NEVER = 1, GPU_COMPARE_GREATER = 5, GPU_COMPARE_GREATER_OR_EQUAL = 7,
                             GPU_COMPARE_ALWAYS = 8 };
enum gpu_texture_kind : uint8_t { GPU_TEXTURE_COLOUR_SAMPLER, GPU_TEXTURE_COLOUR_TARGET, GPU_TEXTURE_DEPTH };
enum gpu_vertex_format : uint8_t { GPU_VERTEX_FLOAT3, GPU_VERTEX_FLOAT4, GPU_VERTEX_UBYTE4_NORM };
enum gpu_shader_format : uint32_t { GPU_SHADER_GLSL = 1u << 8 };

struct gpu_vertex_attribute {
  uint32_t location;
  gpu_vertex_format format;
  uint32_t offset;
};

struct gpu_pipeline_info {
  const gpu_shader* vertex;
  const gpu_shader* fragment;
  const gpu_vertex_attribute* attributes;
  uint32_t attribute_count;
  uint32_t pitch;
  gpu_blend_factor src_colour, dst_colour, src_alpha, dst_alpha;
  gpu_blend_op colour_op, alpha_op;
  uint8_t write_mask;
  gpu_compare depth_compare;
  bool depth_write;
};

struct gpu_rect {
  int32_t x, y, w, h;
};

// Device life. The device is a 4.1 core context on a window that is never shown.
gpu_device* gpu_create_device(bool debug);
void gpu_destroy_device(gpu_device* device);
const char* gpu_device_driver(gpu_device* device);
uint32_t gpu_shader_formats(gpu_device* device);
// True when a fragment's depth is its clip z as it stands (clip control 0..1); otherwise a
// shader must write the depth it means.
bool gpu_depth_is_clip_z(gpu_device* device);
bool gpu_wait_for_idle(gpu_device* device);

// The game window: made with SDL_WINDOW_OPENGL, claimed by making the context current on it.
bool gpu_claim_window(gpu_device* device, SDL_Window* window);
void gpu_release_window(gpu_device* device, SDL_Window* window);
bool gpu_swap_interval_off(gpu_device* device);
// The window's default framebuffer as the swapchain texture; false without a claimed window. A
// window without pixels gives true and no texture.
bool gpu_acquire_swapchain_texture(gpu_command_buffer* cmd, SDL_Window* window, gpu_texture** texture,
                                   uint32_t* width, uint32_t* height);

// Resources; on failure none, with SDL's error set.
gpu_texture* gpu_create_texture(gpu_device* device, gpu_texture_kind kind, int width, int height);
void gpu_release_texture(gpu_device* device, gpu_texture* texture);
int gpu_texture_width(const gpu_texture* texture);
int gpu_texture_height(const gpu_texture* texture);
gpu_sampler* gpu_create_sampler(gpu_device* device, bool linear, bool clamp_u, bool clamp_v);
void gpu_release_sampler(gpu_device* device, gpu_sampler* sampler);
// GLSL source; stage 0 vertex, 1 fragment.
gpu_shader* gpu_create_shader(gpu_device* device, int stage, const char* source, uint32_t samplers);
void gpu_release_shader(gpu_device* device, gpu_shader* shader);
gpu_pipeline* gpu_create_graphics_pipeline(gpu_device* device, const gpu_pipeline_info* info);
void gpu_release_graphics_pipeline(gpu_device* device, gpu_pipeline* pipeline);
gpu_buffer* gpu_create_buffer(gpu_device* device, uint32_t size);
void gpu_release_buffer(gpu_device* device, gpu_buffer* buffer);
gpu_transfer_buffer* gpu_create_transfer_buffer(gpu_device* device, uint32_t size);
void gpu_release_transfer_buffer(gpu_device* device, gpu_transfer_buffer* buffer);

// Transfers.
void* gpu_map_transfer_buffer(gpu_device* device, gpu_transfer_buffer* buffer);
void gpu_unmap_transfer_buffer(gpu_device* device, gpu_transfer_buffer* buffer);
gpu_command_buffer* gpu_acquire_command_buffer(gpu_device* device);
gpu_copy_pass* gpu_begin_copy_pass(gpu_command_buffer* cmd);
void gpu_end_copy_pass(gpu_copy_pass* pass);
void gpu_upload_to_buffer(gpu_copy_pass* pass, gpu_transfer_buffer* source, gpu_buffer* buffer, uint32_t size);
void gpu_upload_to_texture(gpu_copy_pass* pass, gpu_transfer_buffer* source, uint32_t offset, gpu_texture* texture,
                           gpu_rect region);
void gpu_copy_texture_to_texture(gpu_copy_pass* pass, gpu_texture* source, gpu_texture* destination,
                                 gpu_rect region);
// Reads a region, top row first and tightly packed, into the transfer buffer at offset; the
// bytes are there when the buffer is next mapped. Nothing when the buffer is too small.
void gpu_download_from_texture(gpu_copy_pass* pass, gpu_texture* texture, gpu_rect region,
                               gpu_transfer_buffer* destination, uint32_t offset);
bool gpu_submit_command_buffer(gpu_command_buffer* cmd);
gpu_fence* gpu_submit_command_buffer_and_acquire_fence(gpu_command_buffer* cmd);
bool gpu_wait_for_fence(gpu_device* device, gpu_fence* fence);
// True when the fence has passed, without waiting.
bool gpu_fence_passed(gpu_device* device, gpu_fence* fence);
void gpu_release_fence(gpu_device* device, gpu_fence* fence);

// An asynchronous read of a colour texture into a pixel buffer: started now, its bytes (top row
// first) taken later only when its fence has passed.
struct gpu_async_read;
gpu_async_read* gpu_async_read_create(gpu_device* device, int width, int height);
void gpu_async_read_release(gpu_device* device, gpu_async_read* read);
void gpu_async_read_start(gpu_async_read* read, gpu_texture* texture);
// Copies the finished read into out (width x height x 4 bytes); false while not finished or never started.
bool gpu_async_read_take(gpu_async_read* read, uint8_t* out);

// Drawing.
struct gpu_colour {
  float r, g, b, a;
};
struct gpu_target_info {
  gpu_texture* colour;
  bool clear_colour;
  gpu_colour clear;
  gpu_texture* depth;  // or none
  bool clear_depth;
  float depth_clear;
};
gpu_render_pass* gpu_begin_render_pass(gpu_command_buffer* cmd, const gpu_target_info* target);
void gpu_end_render_pass(gpu_render_pass* pass);
void gpu_bind_vertex_buffer(gpu_render_pass* pass, gpu_buffer* buffer, uint32_t offset);
void gpu_bind_graphics_pipeline(gpu_render_pass* pass, gpu_pipeline* pipeline);
// Links the two stages now (a pipeline or a fragment shader switch made of them later finds them
// linked); false when they do not link, with SDL's error set.
bool gpu_link_stages(gpu_device* device, const gpu_shader* vertex, const gpu_shader* fragment);
// Draws of the bound pipeline run this fragment shader (with the pipeline's vertex shader and
// fixed state) until the next bind; false, leaving the pipeline's own, when they do not link.
bool gpu_use_fragment_shader(gpu_render_pass* pass, const gpu_shader* fragment);
void gpu_set_blend_constants(gpu_render_pass* pass, gpu_colour colour);
void gpu_set_scissor(gpu_render_pass* pass, gpu_rect rect);
void gpu_bind_fragment_samplers(gpu_render_pass* pass, gpu_texture* const* textures, gpu_sampler* const* samplers,
                                uint32_t count);
void gpu_push_vertex_uniform_data(gpu_command_buffer* cmd, const void* data, uint32_t size);
void gpu_push_fragment_uniform_data(gpu_command_buffer* cmd, const void* data, uint32_t size);
void gpu_draw_primitives(gpu_render_pass* pass, uint32_t vertex_count, uint32_t first_vertex);
// The whole source stretched into the destination rectangle; with clear_rest, the rest of the
// destination is first cleared to the colour.
void gpu_blit_texture(gpu_command_buffer* cmd, gpu_texture* source, gpu_texture* destination, gpu_rect rect,
                      bool linear, bool clear_rest, gpu_colour colour);
