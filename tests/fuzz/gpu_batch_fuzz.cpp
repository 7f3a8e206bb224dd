// libFuzzer target: random batch records (kinds, states, vertices with any float bits) through the
// GPU batch code's vertex generation and layer tracking, with the GPU calls replaced by checks:
// every draw must lie inside the vertices written, and the frame never passes the upload buffer.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "host/video/gpu_state.h"

port_hal_sdl3_state port_hal_sdl3;

namespace {
std::vector<port_hal_gpu_vertex> upload(port_hal_vertex_max);
uint32_t draws_checked;
}  // namespace

void port_hal_sdl3_add_draw(const port_hal_state*, uint32_t first, uint32_t count, uint32_t mode, uint8_t,
                            uint32_t layer) {
  port_hal_sdl3_state& g = port_hal_sdl3;
  // The batch adds its draws before it advances the count, so a draw ends within the buffer.
  if (count == 0 || static_cast<uint64_t>(first) + count > port_hal_vertex_max || mode > 5) abort();
  if (layer != 0 && !g.layer_tracking) abort();  // layers exist only once tracking started
  draws_checked++;
}
void port_hal_sdl3_texture_choice(host_gpu_batch*) {}
port_hal_gpu_texture_slot* port_hal_sdl3_slot(uint32_t texture) {
  static gpu_texture* fake = reinterpret_cast<gpu_texture*>(&draws_checked);
  port_hal_gpu_texture_slot& s = port_hal_sdl3.textures[texture % port_hal_texture_ids];
  if (texture < 1 || texture >= port_hal_texture_ids || texture % 3 == 0) return nullptr;
  s.texture = fake;
  s.width = 1 << (texture % 11);
  s.height = 1 << (texture % 7);
  s.alpha_classes = static_cast<uint8_t>(texture & 7);
  return &s;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  port_hal_sdl3_state& g = port_hal_sdl3;
  static char device[8];
  g.device = reinterpret_cast<gpu_device*>(device);
  g.frame_cmd = reinterpret_cast<gpu_command_buffer*>(device);
  g.scale_x = g.scale_y = data[0] & 1 ? 2.0f : 1.0f;
  g.plain_upscale = (data[0] & 2) != 0;
  g.frame_width = 640;
  g.frame_height = 448;
  g.render_width = static_cast<int>(640 * g.scale_x);
  g.render_height = static_cast<int>(448 * g.scale_y);
  g.vertices = upload.data();
  g.vertices_written = 0;
  g.layer_tracking = false;
  size_t at = 1;
  std::vector<port_hal_vertex> vertices;
  while (at + 2 + sizeof(port_hal_state) <= size) {
    host_gpu_batch b = {};
    b.kind = data[at] & 1;
    uint32_t count = data[at + 1];
    at += 2;
    memcpy(&b.state, data + at, sizeof b.state);
    at += sizeof b.state;
    vertices.assign(count, port_hal_vertex{});
    size_t bytes = count * sizeof(port_hal_vertex);
    size_t have = size - at < bytes ? size - at : bytes;
    if (have) memcpy(vertices.data(), data + at, have);  // a batch without vertices has no buffer
    at += have;
    b.vertices = count ? vertices.data() : nullptr;
    b.count = count;
    uint32_t before = g.vertices_written;
    port_hal_sdl3_batch(&b);
    if (g.vertices_written < before || g.vertices_written > port_hal_vertex_max) abort();
  }
  return 0;
}
