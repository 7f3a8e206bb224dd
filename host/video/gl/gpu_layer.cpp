// The GPU layer over OpenGL 4.1 core, loaded through libepoxy. One context for the process: made
// on a hidden window, then made current on the game window when that is claimed.
#include "host/video/gl/gpu_layer.h"

#include <epoxy/gl.h>
#include <stdlib.h>
#include <string.h>

#include <map>
#include <utility>

// Commands are not recorded: each call goes straight to GL. The handles only lead back to the
// device and live inside it, so they are not freed separately.
struct gpu_command_buffer {
  gpu_device* device;
};
struct gpu_render_pass {
  gpu_device* device;
};
struct gpu_copy_pass {
  gpu_device* device;
};

// Also stands for the window's default framebuffer: the device's swapchain member has window set
// and fbo 0, and gets its size at each acquire.
struct gpu_texture {
  GLuint id = 0;
  GLuint fbo = 0;  // made when first drawn into or read; 0 for the window's framebuffer
  // The depth texture last attached to fbo, 0 for none; gpu_begin_render_pass compares it to skip
  // a repeated attachment.
  GLuint fbo_depth = 0;
  int width = 0, height = 0;
  gpu_texture_kind kind = GPU_TEXTURE_COLOUR_SAMPLER;
  bool window = false;
};
struct gpu_sampler {
  GLuint id;
};
struct gpu_shader {
  GLuint id;
  // 0 is a vertex shader; gpu_create_shader makes a fragment shader of any other value.
  int stage;
  // How many samplers, named tex0, tex1 and on, gpu_program ties to texture units.
  uint32_t samplers;
};
struct gpu_pipeline {
  // Borrowed from the device's programs map and shared by pipelines with the same two shaders.
  GLuint program;
  gpu_pipeline_info info;
  // The pipeline's own copy; info.attributes points here, so the caller's array need not outlive
  // creation.
  gpu_vertex_attribute attributes[16];
};
struct gpu_buffer {
  GLuint id;
  // The size asked for at creation and the limit for uploads; the GL store itself shrinks to the
  // size of the latest upload.
  uint32_t size;
};
// Plain process memory, with no GL object behind it.
struct gpu_transfer_buffer {
  uint8_t* memory;
  uint32_t size;
};
struct gpu_fence {
  GLsync sync;
};
// One reusable read-back slot. A null fence means nothing was started; the fence stays after a
// take, so taking again gives the same pixels.
struct gpu_async_read {
  gpu_device* device;
  GLuint pbo = 0;
  GLsync fence = nullptr;
  int width = 0, height = 0;
};

// Owns the context and keeps copies of GL state to skip repeated calls. A GL call that changes the
// program, vertex layout or uniform contents without updating these copies makes later skips
// wrong.
struct gpu_device {
  SDL_Window* hidden = nullptr;
  SDL_GLContext context = nullptr;
  SDL_Window* window = nullptr;  // claimed
  gpu_texture swapchain;
  GLuint vao = 0;
  GLuint uniforms[2] = {0, 0};
  // The bytes last sent to each stage's uniform block, of which the first pushed_size count.
  uint8_t pushed[2][256];
  uint32_t pushed_size[2] = {0, 0};
  // Null outside a pass and after a blit, which makes gpu_draw_primitives do nothing.
  gpu_pipeline* bound = nullptr;
  gpu_buffer* vertex_buffer = nullptr;
  uint32_t vertex_offset = 0;
  // Null forces gpu_apply_layout to set the attributes again.
  const gpu_pipeline* layout_of = nullptr;  // whose vertex layout is set on the vertex array
  gpu_buffer* layout_buffer = nullptr;
  int pass_height = 0;
  // Set by acquiring the swapchain texture; the next submit then swaps the window and clears it.
  bool present_pending = false;
  // Keyed by vertex and fragment shader id; entries stay until the device is destroyed.
  std::map<std::pair<GLuint, GLuint>, GLuint> programs;
  GLuint used = 0;  // the program in use
  bool depth_is_z = false;  // window depth = clip z (clip control 0..1)
  // These three point back at the device that holds them, so it must stay at one address.
  gpu_command_buffer cmd{this};
  gpu_render_pass render{this};
  gpu_copy_pass copy{this};
};

namespace {

// GL errors stay flagged until read, so one raised by any call since the last check is reported
// under this label. The loop empties the remaining flags so that they do not fail the next check.
bool gpu_gl_failed(const char* what) {
  GLenum e = glGetError();
  if (e == GL_NO_ERROR) return false;
  while (glGetError() != GL_NO_ERROR) {
  }
  SDL_SetError("OpenGL %s: 0x%04x", what, static_cast<unsigned>(e));
  return true;
}

// A newly made framebuffer is left bound for both reading and drawing, while an existing one is
// only returned, so callers must bind the result themselves. The texture is attached as colour,
// which does not suit a depth texture.
GLuint gpu_texture_fbo(gpu_texture* t) {
  if (t->window || t->fbo) return t->fbo;
  glGenFramebuffers(1, &t->fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->id, 0);
  return t->fbo;
}

// The GL row of a top-left rectangle on a surface. Textures keep frame row 0 as GL row 0 (so
// GL's tie rule for pixel centres on an edge favours the frame's top edge, as the console's
// does); only the window's default framebuffer has its top row last.
GLint gpu_gl_y(const gpu_texture* t, const gpu_rect& r) { return t->window ? t->height - r.y - r.h : r.y; }

// A factor without a case of its own becomes GL_ZERO.
GLenum gpu_gl_factor(gpu_blend_factor f) {
  switch (f) {
    case GPU_BLEND_ONE: return GL_ONE;
    case GPU_BLEND_SRC_ALPHA: return GL_SRC_ALPHA;
    case GPU_BLEND_ONE_MINUS_SRC_ALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case GPU_BLEND_DST_ALPHA: return GL_DST_ALPHA;
    case GPU_BLEND_ONE_MINUS_DST_ALPHA: return GL_ONE_MINUS_DST_ALPHA;
    case GPU_BLEND_CONSTANT_COLOR: return GL_CONSTANT_COLOR;
    case GPU_BLEND_ONE_MINUS_CONSTANT_COLOR: return GL_ONE_MINUS_CONSTANT_COLOR;
    default: return GL_ZERO;
  }
}

GLenum gpu_gl_op(gpu_blend_op op) {
  return op == GPU_BLEND_OP_SUBTRACT ? GL_FUNC_SUBTRACT
         : op == GPU_BLEND_OP_REVERSE_SUBTRACT ? GL_FUNC_REVERSE_SUBTRACT
                                               : GL_FUNC_ADD;
}

// Comparisons not listed become GL_ALWAYS, so the depth test lets every fragment through.
GLenum gpu_gl_compare(gpu_compare c) {
  switch (c) {
    case GPU_COMPARE_NEVER: return GL_NEVER;
    case GPU_COMPARE_GREATER: return GL_GREATER;
    case GPU_COMPARE_GREATER_OR_EQUAL: return GL_GEQUAL;
    default: return GL_ALWAYS;
  }
}

// Runs after either a pipeline or a vertex buffer is bound and waits until both are there, so they
// may be bound in either order.
void gpu_apply_layout(gpu_device* d) {
  const gpu_pipeline* p = d->bound;
  if (!p || !d->vertex_buffer) return;
  // Layouts are compared by content, so switching between pipelines with equal attributes costs
  // nothing. The buffer offset is not compared here; gpu_bind_vertex_buffer clears layout_of when
  // it changes.
  if (d->layout_of && d->layout_buffer == d->vertex_buffer && d->layout_of->info.pitch == p->info.pitch &&
      d->layout_of->info.attribute_count == p->info.attribute_count &&
      memcmp(d->layout_of->attributes, p->attributes, sizeof p->attributes) == 0)
    return;
  // glVertexAttribPointer records the buffer bound at this moment, so this must come before the
  // loop below.
  glBindBuffer(GL_ARRAY_BUFFER, d->vertex_buffer->id);
  // Attributes of the previous layout would otherwise stay enabled and read through their old
  // pointers.
  for (GLuint i = 0; i < 16; i++) glDisableVertexAttribArray(i);
  for (uint32_t i = 0; i < p->info.attribute_count; i++) {
    const gpu_vertex_attribute& a = p->attributes[i];
    // With a buffer bound, GL takes the pointer as a byte offset: a vertex offset of 256 and an
    // attribute offset of 12 give 268.
    const void* at = reinterpret_cast<const void*>(static_cast<uintptr_t>(d->vertex_offset + a.offset));
    glEnableVertexAttribArray(a.location);
    // Normalised bytes reach the shader as 0 to 1, so 255 reads as 1.0.
    if (a.format == GPU_VERTEX_UBYTE4_NORM)
      glVertexAttribPointer(a.location, 4, GL_UNSIGNED_BYTE, GL_TRUE, p->info.pitch, at);
    else
      glVertexAttribPointer(a.location, a.format == GPU_VERTEX_FLOAT3 ? 3 : 4, GL_FLOAT, GL_FALSE, p->info.pitch, at);
  }
  d->layout_of = p;
  d->layout_buffer = d->vertex_buffer;
}

void gpu_use(gpu_device* d, GLuint program) {
  if (d->used == program) return;
  glUseProgram(program);
  d->used = program;
}

// The program of two stages, linked once and kept with the device; 0 when it does not link.
GLuint gpu_program(gpu_device* d, const gpu_shader* vertex, const gpu_shader* fragment) {
  auto key = std::make_pair(vertex->id, fragment->id);
  auto found = d->programs.find(key);
  if (found != d->programs.end()) return found->second;
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex->id);
  glAttachShader(program, fragment->id);
  glLinkProgram(program);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[512] = "";
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    SDL_SetError("OpenGL pipeline: %s", log);
    glDeleteProgram(program);
    return 0;
  }
  // GLSL 4.10 has no binding qualifiers: blocks and samplers are bound by name here.
  GLuint vu = glGetUniformBlockIndex(program, "VU"), fu = glGetUniformBlockIndex(program, "FU");
  // Points 0 and 1 are where gpu_create_device bound the two uniform buffers. A block the linker
  // dropped has no index and is skipped.
  if (vu != GL_INVALID_INDEX) glUniformBlockBinding(program, vu, 0);
  if (fu != GL_INVALID_INDEX) glUniformBlockBinding(program, fu, 1);
  // glUniform1i writes to the program in use, so this one is made current for the loop and the
  // recorded one is put back after it, keeping d->used true.
  glUseProgram(program);
  for (uint32_t i = 0; i < fragment->samplers; i++) {
    // The name holds a single digit: i = 2 gives "tex2", which reads texture unit 2.
    char name[8] = {'t', 'e', 'x', static_cast<char>('0' + i), 0};
    GLint at = glGetUniformLocation(program, name);
    if (at >= 0) glUniform1i(at, static_cast<GLint>(i));
  }
  glUseProgram(d->used);
  d->programs[key] = program;
  return program;
}

// Sends a block only when its size or bytes differ from the last push. Over 256 bytes, the size of
// the GL buffer and of the copy, nothing is sent; a shorter push leaves the block's later bytes as
// they were.
void gpu_push(gpu_device* d, int stage, const void* data, uint32_t size) {
  if (size > 256) return;
  if (d->pushed_size[stage] == size && memcmp(d->pushed[stage], data, size) == 0) return;
  glBindBuffer(GL_UNIFORM_BUFFER, d->uniforms[stage]);
  glBufferSubData(GL_UNIFORM_BUFFER, 0, size, data);
  memcpy(d->pushed[stage], data, size);
  d->pushed_size[stage] = size;
}

}  // namespace

// ---- Device ---------------------------------------------------------------------------------

gpu_device* gpu_create_device(bool debug) {
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS,
                      SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG | (debug ? SDL_GL_CONTEXT_DEBUG_FLAG : 0));
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  gpu_device* d = new gpu_device;
  // A context needs a window to be made on; this one serves until the game window is claimed and
  // again after its release.
  d->hidden = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (d->hidden) d->context = SDL_GL_CreateContext(d->hidden);
  if (!d->context) {
    // gpu_destroy_device tests each piece before freeing it, so it also takes a half-built device.
    gpu_destroy_device(d);
    return nullptr;
  }
  SDL_GL_MakeCurrent(d->hidden, d->context);
  // Epoxy gives the version as ten times the major plus the minor, so 41 is 4.1.
  if (epoxy_gl_version() < 41 || !epoxy_is_desktop_gl()) {
    SDL_SetError("OpenGL 4.1 core is not available (%d)", epoxy_gl_version());
    gpu_destroy_device(d);
    return nullptr;
  }
  // The core profile cannot draw without a vertex array; this one stays bound and holds whichever
  // layout was set last.
  glGenVertexArrays(1, &d->vao);
  glBindVertexArray(d->vao);
  glGenBuffers(2, d->uniforms);
  for (int i = 0; i < 2; i++) {
    glBindBuffer(GL_UNIFORM_BUFFER, d->uniforms[i]);
    glBufferData(GL_UNIFORM_BUFFER, 256, nullptr, GL_DYNAMIC_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, i, d->uniforms[i]);
  }
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glEnable(GL_DEPTH_CLAMP);  // depth clipping off
  // Clip z 0..1 is window depth 0..1 unchanged, so a shader may leave depth to the rasteriser.
  if (epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_ARB_clip_control")) {
    glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
    // Without clip control GL maps z from -1..1 to depth 0..1, so a clip z of 0.5 would land at
    // 0.75; the flag then stays false.
    d->depth_is_z = glGetError() == GL_NO_ERROR;
  }
  d->swapchain.window = true;
  if (gpu_gl_failed("device")) {
    gpu_destroy_device(d);
    return nullptr;
  }
  return d;
}

// Resources the caller made must be released before this, since their release functions call GL
// and some of them touch the device.
void gpu_destroy_device(gpu_device* d) {
  if (!d) return;
  if (d->context) {
    // GL deletes act on the current context, and the hidden window is the one the device itself
    // owns.
    SDL_GL_MakeCurrent(d->hidden, d->context);
    for (auto& p : d->programs) glDeleteProgram(p.second);
    if (d->vao) glDeleteVertexArrays(1, &d->vao);
    if (d->uniforms[0]) glDeleteBuffers(2, d->uniforms);
    SDL_GL_MakeCurrent(nullptr, nullptr);
    SDL_GL_DeleteContext(d->context);
  }
  if (d->hidden) SDL_DestroyWindow(d->hidden);
  delete d;
}

const char* gpu_device_driver(gpu_device*) { return "opengl"; }
uint32_t gpu_shader_formats(gpu_device*) { return GPU_SHADER_GLSL; }
bool gpu_depth_is_clip_z(gpu_device* d) { return d->depth_is_z; }

// Blocks until GL has completed all the commands given so far.
bool gpu_wait_for_idle(gpu_device*) {
  glFinish();
  return true;
}

// The same context moves to the window, so textures, buffers and programs made earlier remain
// usable. On failure the claimed window is unchanged.
bool gpu_claim_window(gpu_device* d, SDL_Window* window) {
  if (SDL_GL_MakeCurrent(window, d->context) != 0) return false;
  d->window = window;
  return true;
}

void gpu_release_window(gpu_device* d, SDL_Window* window) {
  if (d->window != window) return;
  // Returning to the hidden window keeps a context current, so GL calls still work with no game
  // window.
  SDL_GL_MakeCurrent(d->hidden, d->context);
  d->window = nullptr;
}

bool gpu_swap_interval_off(gpu_device*) { return SDL_GL_SetSwapInterval(0) == 0; }

// True with a null texture means there is nothing to draw on now, as the window is minimised or
// has no area; width and height are then not written. False means the window is not the claimed
// one.
bool gpu_acquire_swapchain_texture(gpu_command_buffer* cmd, SDL_Window* window, gpu_texture** texture,
                                   uint32_t* width, uint32_t* height) {
  gpu_device* d = cmd->device;
  *texture = nullptr;
  if (!window || window != d->window) {
    SDL_SetError("OpenGL: window not claimed");
    return false;
  }
  int w = 0, h = 0;
  // The drawable size is in pixels, which on a high-density display can exceed the window's size.
  SDL_GL_GetDrawableSize(window, &w, &h);
  if ((SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) || w < 1 || h < 1) return true;
  d->swapchain.width = w;
  d->swapchain.height = h;
  *texture = &d->swapchain;
  *width = static_cast<uint32_t>(w);
  *height = static_cast<uint32_t>(h);
  d->present_pending = true;
  return true;
}

// ---- Resources ------------------------------------------------------------------------------

gpu_texture* gpu_create_texture(gpu_device*, gpu_texture_kind kind, int width, int height) {
  if (width < 1 || height < 1) {
    SDL_SetError("OpenGL texture: size %dx%d", width, height);
    return nullptr;
  }
  gpu_texture* t = new gpu_texture;
  t->kind = kind;
  t->width = width;
  t->height = height;
  glGenTextures(1, &t->id);
  glBindTexture(GL_TEXTURE_2D, t->id);
  // Only level 0 is given storage; with this limit and a filter without mipmaps, GL treats the
  // texture as complete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  if (kind == GPU_TEXTURE_DEPTH)
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, width, height, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
  else
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The storage call gets no data, so the contents are undefined until an upload, a clear or a
  // draw.
  if (gpu_gl_failed("texture")) {
    glDeleteTextures(1, &t->id);
    delete t;
    return nullptr;
  }
  return t;
}

void gpu_release_texture(gpu_device* d, gpu_texture* t) {
  // The swapchain texture is a member of the device and must not be deleted here.
  if (!t || t->window) return;
  if (t->fbo) glDeleteFramebuffers(1, &t->fbo);
  glDeleteTextures(1, &t->id);
  (void)d;
  delete t;
}

int gpu_texture_width(const gpu_texture* t) { return t ? t->width : 0; }
int gpu_texture_height(const gpu_texture* t) { return t ? t->height : 0; }

// A bound sampler object overrides the filter and wrap settings stored in the texture, so one
// texture can be drawn in different ways.
gpu_sampler* gpu_create_sampler(gpu_device*, bool linear, bool clamp_u, bool clamp_v) {
  gpu_sampler* s = new gpu_sampler;
  glGenSamplers(1, &s->id);
  GLint filter = linear ? GL_LINEAR : GL_NEAREST;
  glSamplerParameteri(s->id, GL_TEXTURE_MIN_FILTER, filter);
  glSamplerParameteri(s->id, GL_TEXTURE_MAG_FILTER, filter);
  glSamplerParameteri(s->id, GL_TEXTURE_WRAP_S, clamp_u ? GL_CLAMP_TO_EDGE : GL_REPEAT);
  glSamplerParameteri(s->id, GL_TEXTURE_WRAP_T, clamp_v ? GL_CLAMP_TO_EDGE : GL_REPEAT);
  glSamplerParameteri(s->id, GL_TEXTURE_WRAP_R, GL_REPEAT);
  if (gpu_gl_failed("sampler")) {
    glDeleteSamplers(1, &s->id);
    delete s;
    return nullptr;
  }
  return s;
}

void gpu_release_sampler(gpu_device*, gpu_sampler* s) {
  if (!s) return;
  glDeleteSamplers(1, &s->id);
  delete s;
}

gpu_shader* gpu_create_shader(gpu_device*, int stage, const char* source, uint32_t samplers) {
  GLuint id = glCreateShader(stage == 0 ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
  // The null length array tells GL that the source ends at its terminating zero.
  glShaderSource(id, 1, &source, nullptr);
  glCompileShader(id);
  GLint ok = 0;
  glGetShaderiv(id, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[512] = "";
    glGetShaderInfoLog(id, sizeof log, nullptr, log);
    SDL_SetError("OpenGL shader: %s", log);
    glDeleteShader(id);
    return nullptr;
  }
  return new gpu_shader{id, stage, samplers};
}

// A program that was linked with the shader keeps it attached, so GL holds its id until that
// program is deleted. A new shader therefore cannot take an id that is still a key in the programs
// map.
void gpu_release_shader(gpu_device*, gpu_shader* s) {
  if (!s) return;
  glDeleteShader(s->id);
  delete s;
}

gpu_pipeline* gpu_create_graphics_pipeline(gpu_device* d, const gpu_pipeline_info* info) {
  if (!info->vertex || !info->fragment || info->attribute_count > 16) {
    SDL_SetError("OpenGL pipeline: %s", info->attribute_count > 16 ? "too many attributes" : "no shader");
    return nullptr;
  }
  GLuint program = gpu_program(d, info->vertex, info->fragment);
  if (!program) return nullptr;
  gpu_pipeline* p = new gpu_pipeline;
  p->program = program;
  // The shader pointers are copied as they are, and gpu_use_fragment_shader reads the vertex one
  // later, so that shader must still exist then.
  p->info = *info;
  // Clearing the unused entries lets gpu_apply_layout compare the whole array with memcmp.
  memset(p->attributes, 0, sizeof p->attributes);
  memcpy(p->attributes, info->attributes, info->attribute_count * sizeof(gpu_vertex_attribute));
  p->info.attributes = p->attributes;
  return p;
}

void gpu_release_graphics_pipeline(gpu_device* d, gpu_pipeline* p) {
  if (!p) return;
  // gpu_apply_layout follows both pointers, so neither may outlast the pipeline.
  if (d->bound == p) d->bound = nullptr;
  if (d->layout_of == p) d->layout_of = nullptr;
  delete p;  // the program is shared and goes with the device
}

gpu_buffer* gpu_create_buffer(gpu_device*, uint32_t size) {
  gpu_buffer* b = new gpu_buffer{0, size};
  glGenBuffers(1, &b->id);
  glBindBuffer(GL_ARRAY_BUFFER, b->id);
  glBufferData(GL_ARRAY_BUFFER, size, nullptr, GL_STREAM_DRAW);
  if (gpu_gl_failed("buffer")) {
    glDeleteBuffers(1, &b->id);
    delete b;
    return nullptr;
  }
  return b;
}

void gpu_release_buffer(gpu_device* d, gpu_buffer* b) {
  if (!b) return;
  if (d->vertex_buffer == b) d->vertex_buffer = nullptr;
  // Clearing layout_of is enough: without it gpu_apply_layout does not look at layout_buffer.
  if (d->layout_buffer == b) d->layout_of = nullptr;
  glDeleteBuffers(1, &b->id);
  delete b;
}

gpu_transfer_buffer* gpu_create_transfer_buffer(gpu_device*, uint32_t size) {
  // Asking for at least 1 byte means a null result can only be a failed allocation, even for size
  // 0.
  uint8_t* memory = static_cast<uint8_t*>(calloc(size ? size : 1, 1));
  if (!memory) {
    SDL_OutOfMemory();
    return nullptr;
  }
  return new gpu_transfer_buffer{memory, size};
}

void gpu_release_transfer_buffer(gpu_device*, gpu_transfer_buffer* b) {
  if (!b) return;
  free(b->memory);
  delete b;
}

// ---- Transfers ------------------------------------------------------------------------------

void* gpu_map_transfer_buffer(gpu_device*, gpu_transfer_buffer* b) { return b ? b->memory : nullptr; }
// Nothing to do: the bytes go to GL when an upload call reads them.
void gpu_unmap_transfer_buffer(gpu_device*, gpu_transfer_buffer*) {}
gpu_command_buffer* gpu_acquire_command_buffer(gpu_device* d) { return &d->cmd; }
gpu_copy_pass* gpu_begin_copy_pass(gpu_command_buffer* cmd) { return &cmd->device->copy; }
void gpu_end_copy_pass(gpu_copy_pass*) {}

// Replaces the buffer's contents from the start; a size beyond either buffer is dropped without an
// error. The GL id does not change, so a vertex layout already set on it still holds.
void gpu_upload_to_buffer(gpu_copy_pass*, gpu_transfer_buffer* source, gpu_buffer* buffer, uint32_t size) {
  if (size > source->size || size > buffer->size) return;
  glBindBuffer(GL_ARRAY_BUFFER, buffer->id);
  // A fresh store each time, so the driver need not wait for last frame's draws; only as large as
  // the bytes written (the frame's draws read no further), since a software driver allocates and
  // clears all of a new store.
  glBufferData(GL_ARRAY_BUFFER, size, source->memory, GL_STREAM_DRAW);
}

void gpu_upload_to_texture(gpu_copy_pass*, gpu_transfer_buffer* source, uint32_t offset, gpu_texture* t,
                           gpu_rect r) {
  // The sum is done in 64 bits so that a large rectangle cannot wrap past the check. Pixels are
  // packed at 4 bytes each: 640x448 needs 1146880 bytes after the offset.
  if (r.w <= 0 || r.h <= 0 || static_cast<uint64_t>(offset) + static_cast<uint64_t>(r.w) * r.h * 4 > source->size)
    return;
  // This replaces the texture on the active unit, which is unit 0, so bind the samplers for a draw
  // after the uploads.
  glBindTexture(GL_TEXTURE_2D, t->id);
  glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.w, r.h, GL_RGBA, GL_UNSIGNED_BYTE, source->memory + offset);
}

void gpu_copy_texture_to_texture(gpu_copy_pass*, gpu_texture* source, gpu_texture* destination, gpu_rect r) {
  if (r.w <= 0 || r.h <= 0) return;
  GLuint from = gpu_texture_fbo(source), to = gpu_texture_fbo(destination);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  // A scissor left by a pass would clip the blit; gpu_begin_render_pass turns it on again.
  glDisable(GL_SCISSOR_TEST);
  GLint y0 = gpu_gl_y(source, r), y1 = gpu_gl_y(destination, r);
  glBlitFramebuffer(r.x, y0, r.x + r.w, y0 + r.h, r.x, y1, r.x + r.w, y1 + r.h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

namespace {

// Reads rows top row first: a texture's as GL stores them, the window's turned over.
void gpu_read_rows(gpu_texture* t, gpu_rect r, uint8_t* out) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, gpu_texture_fbo(t));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  if (!t->window) {
    // The pointer means process memory only while no pixel pack buffer is bound, which is why the
    // async read functions unbind theirs before returning.
    glReadPixels(r.x, r.y, r.w, r.h, GL_RGBA, GL_UNSIGNED_BYTE, out);
    return;
  }
  size_t row = static_cast<size_t>(r.w) * 4;
  uint8_t* scratch = static_cast<uint8_t*>(malloc(row * r.h));
  if (!scratch) return;
  // In a window 480 high, a rectangle with y 10 and h 100 starts at GL row 370.
  glReadPixels(r.x, gpu_gl_y(t, r), r.w, r.h, GL_RGBA, GL_UNSIGNED_BYTE, scratch);
  for (int y = 0; y < r.h; y++) memcpy(out + row * y, scratch + row * (r.h - 1 - y), row);
  free(scratch);
}

}  // namespace

void gpu_download_from_texture(gpu_copy_pass*, gpu_texture* t, gpu_rect r, gpu_transfer_buffer* destination,
                               uint32_t offset) {
  // Does nothing for a depth texture, an empty rectangle or too small a buffer, leaving the
  // destination as it was. Otherwise it waits for the pixels, unlike gpu_async_read_start.
  if (!t || t->kind == GPU_TEXTURE_DEPTH || r.w <= 0 || r.h <= 0) return;
  if (static_cast<uint64_t>(offset) + static_cast<uint64_t>(r.w) * r.h * 4 > destination->size) return;
  gpu_read_rows(t, r, destination->memory + offset);
}

// Swaps the window if its texture was acquired since the last swap, else only flushes. A false
// result reports a GL error from any call since the last check; the commands have been sent all
// the same.
bool gpu_submit_command_buffer(gpu_command_buffer* cmd) {
  gpu_device* d = cmd->device;
  if (d->present_pending && d->window) {
    d->present_pending = false;
    SDL_GL_SwapWindow(d->window);
  } else {
    glFlush();
  }
  return !gpu_gl_failed("submit");
}

gpu_fence* gpu_submit_command_buffer_and_acquire_fence(gpu_command_buffer* cmd) {
  bool ok = gpu_submit_command_buffer(cmd);
  GLsync sync = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  // The submit's flush came before the fence existed. gpu_fence_passed polls without flushing, so
  // the fence must be sent here or it might never be seen to pass.
  glFlush();
  if (!sync) return nullptr;
  if (!ok) {
    glDeleteSync(sync);
    return nullptr;
  }
  return new gpu_fence{sync};
}

bool gpu_wait_for_fence(gpu_device*, gpu_fence* f) {
  if (!f) return false;
  for (;;) {
    // The timeout is in nanoseconds, one second per turn; a timeout only goes round again, so
    // there is no overall limit.
    GLenum r = glClientWaitSync(f->sync, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000);
    if (r == GL_ALREADY_SIGNALED || r == GL_CONDITION_SATISFIED) return true;
    if (r == GL_WAIT_FAILED) return false;
  }
}

// Polls with no wait; a null fence or a failed wait also reads as not passed.
bool gpu_fence_passed(gpu_device*, gpu_fence* f) {
  if (!f) return false;
  GLenum r = glClientWaitSync(f->sync, 0, 0);
  return r == GL_ALREADY_SIGNALED || r == GL_CONDITION_SATISFIED;
}

void gpu_release_fence(gpu_device*, gpu_fence* f) {
  if (!f) return;
  glDeleteSync(f->sync);
  delete f;
}

gpu_async_read* gpu_async_read_create(gpu_device* d, int width, int height) {
  if (width < 1 || height < 1) return nullptr;
  gpu_async_read* r = new gpu_async_read;
  r->device = d;
  r->width = width;
  r->height = height;
  glGenBuffers(1, &r->pbo);
  glBindBuffer(GL_PIXEL_PACK_BUFFER, r->pbo);
  // Widening before the multiplication keeps the byte count from overflowing an int.
  glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(width) * height * 4, nullptr, GL_STREAM_READ);
  glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  if (gpu_gl_failed("pixel buffer")) {
    gpu_async_read_release(d, r);
    return nullptr;
  }
  return r;
}

void gpu_async_read_release(gpu_device*, gpu_async_read* r) {
  if (!r) return;
  if (r->fence) glDeleteSync(r->fence);
  if (r->pbo) glDeleteBuffers(1, &r->pbo);
  delete r;
}

void gpu_async_read_start(gpu_async_read* r, gpu_texture* t) {
  // A texture smaller than the slot is refused, and an earlier read stays available to take.
  if (!r || !t || t->width < r->width || t->height < r->height) return;
  // A new start replaces the previous read, whether it was taken or not.
  if (r->fence) glDeleteSync(r->fence);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, gpu_texture_fbo(t));
  glBindBuffer(GL_PIXEL_PACK_BUFFER, r->pbo);
  // With the pack buffer bound, the null pointer is offset 0 in it, so GL can queue the copy
  // instead of waiting for the pixels.
  glReadPixels(0, 0, r->width, r->height, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  // Nothing is flushed here and gpu_async_read_take does not flush either, so a submit should
  // follow.
  r->fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

// Returns false at once, with out untouched, while the copy is still running, and can be called
// again later. On success out receives width * height * 4 bytes.
bool gpu_async_read_take(gpu_async_read* r, uint8_t* out) {
  if (!r || !r->fence) return false;
  GLenum state = glClientWaitSync(r->fence, 0, 0);
  if (state != GL_ALREADY_SIGNALED && state != GL_CONDITION_SATISFIED) return false;
  glBindBuffer(GL_PIXEL_PACK_BUFFER, r->pbo);
  size_t row = static_cast<size_t>(r->width) * 4;
  const uint8_t* p = static_cast<const uint8_t*>(
      glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(row * r->height), GL_MAP_READ_BIT));
  bool ok = p != nullptr;
  if (ok) {
    memcpy(out, p, row * r->height);
    glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
  }
  glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  return ok;
}

// ---- Drawing --------------------------------------------------------------------------------

gpu_render_pass* gpu_begin_render_pass(gpu_command_buffer* cmd, const gpu_target_info* target) {
  gpu_device* d = cmd->device;
  gpu_texture* c = target->colour;
  GLuint fbo = gpu_texture_fbo(c);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  GLuint depth = target->depth ? target->depth->id : 0;
  // The window's default framebuffer takes no texture attachments, so depth is attached only to a
  // texture's own framebuffer.
  if (!c->window && c->fbo_depth != depth) {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
    c->fbo_depth = depth;
  }
  glViewport(0, 0, c->width, c->height);
  // glClear obeys the scissor and the write masks, which an earlier pass may have narrowed, so
  // they are opened up before it.
  glDisable(GL_SCISSOR_TEST);
  GLbitfield clear = 0;
  if (target->clear_colour) {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(target->clear.r, target->clear.g, target->clear.b, target->clear.a);
    clear |= GL_COLOR_BUFFER_BIT;
  }
  if (depth && target->clear_depth) {
    glDepthMask(GL_TRUE);
    glClearDepth(target->depth_clear);
    clear |= GL_DEPTH_BUFFER_BIT;
  }
  if (clear) glClear(clear);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, c->width, c->height);
  glEnable(GL_BLEND);
  // GL writes no depth while the test is off, so it stays on and a pipeline that needs no test
  // uses GL_ALWAYS.
  glEnable(GL_DEPTH_TEST);
  glBlendColor(0, 0, 0, 0);
  d->pass_height = c->height;
  d->bound = nullptr;
  return &d->render;
}

void gpu_end_render_pass(gpu_render_pass* pass) {
  pass->device->bound = nullptr;
  pass->device->pass_height = 0;
}

void gpu_bind_vertex_buffer(gpu_render_pass* pass, gpu_buffer* buffer, uint32_t offset) {
  gpu_device* d = pass->device;
  // The attribute pointers include the offset, so a new one makes the recorded layout stale even
  // for the same buffer.
  if (d->vertex_buffer != buffer || d->vertex_offset != offset) d->layout_of = nullptr;
  d->vertex_buffer = buffer;
  d->vertex_offset = offset;
  gpu_apply_layout(d);
}

void gpu_bind_graphics_pipeline(gpu_render_pass* pass, gpu_pipeline* p) {
  gpu_device* d = pass->device;
  const gpu_pipeline_info& i = p->info;
  gpu_use(d, p->program);
  glBlendFuncSeparate(gpu_gl_factor(i.src_colour), gpu_gl_factor(i.dst_colour), gpu_gl_factor(i.src_alpha),
                      gpu_gl_factor(i.dst_alpha));
  glBlendEquationSeparate(gpu_gl_op(i.colour_op), gpu_gl_op(i.alpha_op));
  glColorMask((i.write_mask & GPU_WRITE_R) != 0, (i.write_mask & GPU_WRITE_G) != 0, (i.write_mask & GPU_WRITE_B) != 0,
              (i.write_mask & GPU_WRITE_A) != 0);
  glDepthFunc(gpu_gl_compare(i.depth_compare));
  glDepthMask(i.depth_write ? GL_TRUE : GL_FALSE);
  // gpu_apply_layout reads the bound pipeline, so this has to be set first.
  d->bound = p;
  gpu_apply_layout(d);
}

// Linking ahead puts the program in the map, so a later bind or fragment switch need not link in
// the middle of a frame.
bool gpu_link_stages(gpu_device* d, const gpu_shader* vertex, const gpu_shader* fragment) {
  return vertex && fragment && gpu_program(d, vertex, fragment) != 0;
}

// Swaps only the fragment stage; blending, depth and vertex layout stay those of the bound
// pipeline, whose own program returns when it is next bound. On false the previous program stays
// in use.
bool gpu_use_fragment_shader(gpu_render_pass* pass, const gpu_shader* fragment) {
  gpu_device* d = pass->device;
  if (!d->bound || !fragment) return false;
  GLuint program = gpu_program(d, d->bound->info.vertex, fragment);
  if (!program) return false;
  gpu_use(d, program);
  return true;
}

void gpu_set_blend_constants(gpu_render_pass*, gpu_colour c) { glBlendColor(c.r, c.g, c.b, c.a); }

void gpu_set_scissor(gpu_render_pass*, gpu_rect r) {
  // Passes draw into textures, whose rows run as the frame's.
  glScissor(r.x, r.y, r.w, r.h);
}

void gpu_bind_fragment_samplers(gpu_render_pass*, gpu_texture* const* textures, gpu_sampler* const* samplers,
                                uint32_t count) {
  // At most four units are set; a null texture or sampler unbinds that unit, and units past count
  // keep what they had.
  for (uint32_t i = 0; i < count && i < 4; i++) {
    glActiveTexture(GL_TEXTURE0 + i);
    glBindTexture(GL_TEXTURE_2D, textures[i] ? textures[i]->id : 0);
    glBindSampler(i, samplers[i] ? samplers[i]->id : 0);
  }
  // Uploads and texture creation bind on the active unit, so it goes back to 0.
  glActiveTexture(GL_TEXTURE0);
}

// Stage 0 feeds the block named VU; the fragment version below uses stage 1 and feeds FU.
void gpu_push_vertex_uniform_data(gpu_command_buffer* cmd, const void* data, uint32_t size) {
  gpu_push(cmd->device, 0, data, size);
}

void gpu_push_fragment_uniform_data(gpu_command_buffer* cmd, const void* data, uint32_t size) {
  gpu_push(cmd->device, 1, data, size);
}

void gpu_draw_primitives(gpu_render_pass* pass, uint32_t vertex_count, uint32_t first_vertex) {
  // Without both, GL would draw with whatever program and attributes were left, so the draw is
  // dropped.
  if (!pass->device->bound || !pass->device->vertex_buffer) return;
  glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first_vertex), static_cast<GLsizei>(vertex_count));
}

// Stretches the whole source over the rectangle. With clear_rest the entire destination is cleared
// first, as the scissor is off and the colour mask open.
void gpu_blit_texture(gpu_command_buffer* cmd, gpu_texture* source, gpu_texture* destination, gpu_rect r,
                      bool linear, bool clear_rest, gpu_colour colour) {
  gpu_device* d = cmd->device;
  // Both first: making a framebuffer binds it for reading too.
  GLuint from = gpu_texture_fbo(source), to = gpu_texture_fbo(destination);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  if (clear_rest) {
    glClearColor(colour.r, colour.g, colour.b, colour.a);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // Onto the window the picture is turned over (its top row is GL's last).
  GLint y = gpu_gl_y(destination, r);
  // Swapping the ends makes the blit flip: in a window 480 high, y 40 and h 400 give y0 = 440 and
  // y1 = 40, so source row 0 lands at the top.
  GLint y0 = destination->window ? y + r.h : y, y1 = destination->window ? y : y + r.h;
  glBlitFramebuffer(0, 0, source->width, source->height, r.x, y0, r.x + r.w, y1, GL_COLOR_BUFFER_BIT,
                    linear ? GL_LINEAR : GL_NEAREST);
  // The framebuffer, scissor and colour mask no longer suit a pass, so draws are refused until a
  // pipeline is bound again.
  d->bound = nullptr;
}
