// Benchmarks of the GPU back end.
//   bench-gpu frames [frames]   under Xvfb: frames of 300 draws, 20,000 vertices and 40 pipelines
//                               at render scale 1 and 2, with and without readback; time per frame
//                               (median, p99) against the 16.68 ms frame, at scale 1 also with the general
//                               HAL shader alone, the readback against a
//                               memcpy of its bytes (target: median <= 16.68 ms at scale 1)
//   bench-gpu batches [frames]  no GPU: a frame of 190,650 GPU vertices made from batches, without
//                               and with layer tracking (target <= 4 ms), and Scale2x of 512 x 512
//                               twice (target <= 16.68 ms)
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <algorithm>
#include <vector>

#include "host/video/gpu_state.h"

namespace {

double now_ms() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct stats {
  double median, p99;
};
stats summary(std::vector<double> t) {
  std::sort(t.begin(), t.end());
  return {t[t.size() / 2], t[t.size() * 99 / 100]};
}

port_hal_state state_of(int pipeline) {
  port_hal_state s = {};
  s.tcc = 1;
  s.atst = 1;
  s.ztst = 1 + pipeline / 16 % 3;  // always, gequal, greater
  s.zwrite = 1;
  s.frame_mask = (pipeline & 1 ? 0xFFu : 0) | (pipeline & 2 ? 0xFF00u : 0) | (pipeline & 4 ? 0xFF0000u : 0) |
                 (pipeline & 8 ? 0xFF000000u : 0);
  s.scissor_x1 = 639;
  s.scissor_y1 = 447;
  return s;
}

port_hal_vertex vertex(float x, float y, uint32_t n) {
  port_hal_vertex v = {};
  v.x = x;
  v.y = y;
  v.z = 0.25f + static_cast<float>(n % 100) / 200.0f;
  v.q = 1;
  v.r = static_cast<uint8_t>(n * 37);
  v.g = static_cast<uint8_t>(n * 11);
  v.b = static_cast<uint8_t>(n * 5);
  v.a = 0x80;
  v.fog = 255;
  return v;
}

int frames_bench(int frames) {
  // 300 draws of about 66 vertices (whole triangles), close to 20,000 in all, over 40 pipelines.
  std::vector<std::vector<port_hal_vertex>> draws(300);
  uint32_t total = 0;
  for (int d = 0; d < 300; d++) {
    uint32_t n = (20000 - total) / static_cast<uint32_t>(300 - d);  // whole triangles, about 66
    n -= n % 3;
    for (uint32_t i = 0; i < n; i++) {
      float cx = static_cast<float>(d % 20) * 32 + 16, cy = static_cast<float>(d / 20) * 29 + 14;
      float a = static_cast<float>(i) * 0.7f;
      draws[d].push_back(vertex(cx + 14 * __builtin_cosf(a), cy + 13 * __builtin_sinf(a), i + d));
    }
    total += n;
  }
  printf("gpu frames: %d draws, %u vertices, 40 pipelines\n", 300, total);
  stats plain = {}, read_back = {};  // scale 1, for the closing line
  for (float scale : {1.0f, 2.0f}) {
    host_gpu_backend_config c = {640, 448, scale, 0, 1, nullptr};
    if (!port_hal_sdl3_init(&c)) {
      fprintf(stderr, "no device\n");
      return 1;
    }
    int rw = 0, rh = 0;
    host_gpu_readback_size(&rw, &rh);
    std::vector<uint32_t> readback(static_cast<size_t>(rw) * rh);
    auto run = [&](bool read) {
      std::vector<double> times;
      for (int f = 0; f < frames + 20; f++) {
        double start = now_ms();
        port_hal_sdl3_begin_frame(1, 0x80102030u);
        for (int d = 0; d < 300; d++) {
          host_gpu_batch b = {1, state_of(d % 40), draws[d].data(), static_cast<uint32_t>(draws[d].size())};
          port_hal_sdl3_batch(&b);
        }
        uint32_t w = 0, h = 0;
        port_hal_sdl3_end_frame(read ? readback.data() : nullptr, &w, &h);
        if (!read) gpu_wait_for_idle(port_hal_sdl3.device);  // the frame's work, not only its submission
        if (f >= 20) times.push_back(now_ms() - start);
      }
      return summary(times);
    };
    for (bool read : {false, true}) {
      stats s = run(read);
      printf("scale %.0f %s readback: median %.3f ms, p99 %.3f ms (frame 16.68 ms)\n", scale, read ? "with" : "without",
             s.median, s.p99);
      if (scale == 1.0f) (read ? read_back : plain) = s;
    }
    if (scale == 1.0f) {
      // The same frames with the general shader alone, for comparison with its variants.
      gpu_shader* variants_of = port_hal_sdl3.variants_of;
      port_hal_sdl3.variants_of = nullptr;
      stats s = run(false);
      port_hal_sdl3.variants_of = variants_of;
      printf("scale 1 without readback, general shader only: median %.3f ms, p99 %.3f ms\n", s.median, s.p99);
    }
    std::vector<uint32_t> copy(readback.size());
    std::vector<double> copies;
    for (int i = 0; i < 50; i++) {
      double start = now_ms();
      memcpy(copy.data(), readback.data(), readback.size() * 4);
      copies.push_back(now_ms() - start);
    }
    printf("scale %.0f memcpy of the %dx%d readback bytes: median %.3f ms\n", scale, rw, rh, summary(copies).median);
    port_hal_sdl3_shutdown();
  }
  printf("scale 1: median %.3f ms, p99 %.3f ms a frame; with readback median %.3f ms, p99 %.3f ms "
         "(target median <= 16.68 ms)\n", plain.median, plain.p99, read_back.median, read_back.p99);
  return 0;
}

// The batch code with the GPU calls kept out: a fake device, the upload buffer in memory and the
// one pipeline the frame's states use already in the cache.
int batches_bench(int frames) {
  port_hal_sdl3_state& g = port_hal_sdl3;
  static char fake[64];
  g.device = reinterpret_cast<gpu_device*>(fake);
  g.frame_cmd = reinterpret_cast<gpu_command_buffer*>(fake);
  g.scale_x = g.scale_y = 1;
  g.frame_width = g.render_width = 640;
  g.frame_height = g.render_height = 448;
  std::vector<port_hal_gpu_vertex> upload(port_hal_vertex_max);
  port_hal_state plain = state_of(1), blended = plain;
  blended.blend_enable = 1;
  blended.alpha_b = 1;
  blended.alpha_d = 1;
  g.pipeline_keys[0] = port_hal_sdl3_pipeline_key(&plain, 0);
  g.pipeline_keys[1] = port_hal_sdl3_pipeline_key(&blended, 1);
  g.pipelines[0] = g.pipelines[1] = reinterpret_cast<gpu_pipeline*>(fake);
  g.pipeline_count = 2;
  // 256 rectangles a batch; 31,775 rectangles make 190,650 GPU vertices. Layer tracking touches
  // every covered pixel, so it is timed for rectangles of 18 x 50 and of 4 x 4 pixels.
  std::vector<port_hal_vertex> rects(512);
  for (int run = 0; run < 3; run++) {
    bool tracking = run > 0;
    float w = run == 2 ? 4 : 18, h = run == 2 ? 4 : 50;
    for (uint32_t i = 0; i < 256; i++) {
      float x = static_cast<float>(i % 32) * 20, y = static_cast<float>(i / 32) * 56;
      rects[2 * i] = vertex(x, y, i);
      rects[2 * i + 1] = vertex(x + w, y + h, i);
    }
    std::vector<double> times;
    for (int f = 0; f < frames + 5; f++) {
      double start = now_ms();
      g.vertices = upload.data();
      g.vertices_written = 0;
      g.draw_count = 0;
      g.highest_layer = 0;
      g.layer_tracking = false;
      uint32_t left = 31775;
      bool first = true;
      while (left) {
        uint32_t n = left < 256 ? left : 256;
        port_hal_vertex* v = rects.data();
        if (tracking && first) v[1].a = v[0].a = 0x40;  // one shader-blended rectangle starts tracking
        host_gpu_batch b = {0, tracking && first ? blended : plain, v, 2 * (tracking && first ? 1 : n)};
        port_hal_sdl3_batch(&b);
        v[1].a = v[0].a = 0x80;
        left -= tracking && first ? 1 : n;
        first = false;
      }
      if (f >= 5) times.push_back(now_ms() - start);
      if (g.vertices_written != port_hal_vertex_max) {
        fprintf(stderr, "%u vertices written\n", g.vertices_written);
        return 1;
      }
    }
    stats s = summary(times);
    printf("190650 GPU vertices, %.0fx%.0f rectangles, %s layer tracking: median %.3f ms, p99 %.3f ms (target 4 ms)\n",
           w, h, tracking ? "with" : "without", s.median, s.p99);
  }
  std::vector<uint32_t> picture(512 * 512);
  for (size_t i = 0; i < picture.size(); i++) picture[i] = (i * 2654435761u >> 9) % 3 ? 0x80FFFFFFu : 0x80000000u;
  std::vector<double> times;
  for (int f = 0; f < frames; f++) {
    double start = now_ms();
    uint32_t* twice = port_hal_scale2x(picture.data(), 512, 512);
    uint32_t* four = port_hal_scale2x(twice, 1024, 1024);
    times.push_back(now_ms() - start);
    free(twice);
    free(four);
  }
  stats s = summary(times);
  printf("scale2x 512x512 twice: median %.3f ms, p99 %.3f ms (target 16.68 ms)\n", s.median, s.p99);
  g.device = nullptr;
  g.frame_cmd = nullptr;
  g.vertices = nullptr;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const char* what = argc > 1 ? argv[1] : "batches";
  int frames = argc > 2 ? atoi(argv[2]) : 100;
  if (frames < 10) frames = 10;
  if (!strcmp(what, "frames")) return frames_bench(frames);
  return batches_bench(frames);
}
