// Draws a scene file on the CPU path and writes the picture, for the comparison with the Python
// reference (tests/e2e/raster_reference.py, which reads the same files). Scene lines:
//   size W H | clear R G B | texture N FORMAT W H PALETTE_FORMAT SEED | region N U0 U1 V0 V1
//   clamp N | nearest 0|1 | alpha HEX | test HEX | fogcolour HEX | hash N
//   tri TEX (x y z q s t r g b a) x 3 [fog F0 F1 F2]
//   rect TEX x0 y0 x1 y1 depth u0 v0 u1 v1 r g b a          (TEX: texture number or -)
// Texel and palette bytes come from a 32-bit LCG started at SEED (state x 1103515245 + 12345,
// byte = state >> 24): the pixels first, then the palette.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "data_symbols.h"
#include "port/hal/graphics_entries.h"
#include "port/hal/sampler.h"
#include "port/hal/texture_cache.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/hal/raster_fixture.h"

namespace {

constexpr int max_textures = 8;
constexpr uint32_t max_texture_bytes = 64 * 64 * 4;

struct scene_texture {
  port_sampler sampler;
  uint8_t pixels[max_texture_bytes];
  uint8_t palette[256 * 4];
};
scene_texture textures[max_textures];

const port_sampler* texture_of(const char* word) {
  if (word[0] == '-') return nullptr;
  int n = atoi(word);
  return n >= 0 && n < max_textures ? &textures[n].sampler : nullptr;
}

void make_texture(int n, int format, int w, int h, int palette_format, uint32_t seed) {
  scene_texture& t = textures[n];
  memset(&t.sampler, 0, sizeof t.sampler);
  t.sampler.pixels = port_addr(t.pixels);
  t.sampler.width = w;
  t.sampler.height = h;
  t.sampler.pixel_format = format;
  t.sampler.palette_format = palette_format;
  t.sampler.repeat = 1;
  uint32_t texels = static_cast<uint32_t>(w * h);
  uint32_t bytes = format == 19 ? texels : format == 20 ? (texels + 1) / 2 : format == 0 ? texels * 4
                 : format == 1 ? texels * 3 : texels * 2;
  uint32_t colours = format == 19 ? 256 : format == 20 ? 16 : 0;
  uint32_t per = palette_format == 0 ? 4 : palette_format == 1 ? 3 : 2;
  uint32_t state = seed;
  auto next = [&state]() {
    state = state * 1103515245u + 12345u;
    return static_cast<uint8_t>(state >> 24);
  };
  for (uint32_t i = 0; i < bytes && i < max_texture_bytes; i++) t.pixels[i] = next();
  for (uint32_t i = 0; i < colours * per; i++) t.palette[i] = next();
  if (colours) t.sampler.palette = port_addr(t.palette);
}

// The pictures of the framebuffer's top-left w x h pixels (all of it when w is 0).
void write_pictures(const char* prefix, int32_t w = 0, int32_t h = 0) {
  char path[512];
  const uint8_t* fb = reinterpret_cast<const uint8_t*>(uintptr_t{port_raster.framebuffer});
  int32_t stride = port_raster.fb_width;
  if (w <= 0 || w > port_raster.fb_width || h <= 0 || h > port_raster.fb_height) {
    w = port_raster.fb_width;
    h = port_raster.fb_height;
  }
  snprintf(path, sizeof path, "%s.ppm", prefix);
  FILE* rgb = fopen(path, "wb");
  snprintf(path, sizeof path, "%s_alpha.pgm", prefix);
  FILE* alpha = fopen(path, "wb");
  if (!rgb || !alpha || !fb) {
    port_test::write("cannot write the pictures\n");
    return;
  }
  fprintf(rgb, "P6\n%d %d\n255\n", w, h);
  fprintf(alpha, "P5\n%d %d\n255\n", w, h);
  for (int32_t y = 0; y < h; y++)
    for (int32_t x = 0; x < w; x++) {
      const uint8_t* p = fb + (static_cast<size_t>(y) * stride + x) * 4;
      fwrite(p, 1, 3, rgb);
      fwrite(p + 3, 1, 1, alpha);
    }
  fclose(rgb);
  fclose(alpha);
}

// The hash the texture cache gives the texture: resolved once through a recording back end.
void print_hash(int n) {
  port_gpu_path_state saved = port_gpu_path;
  port_gpu_path.backend = &hal_test::recording_backend;
  int32_t x, y, w, h;
  port_texture_resolve(&textures[n].sampler, &x, &y, &w, &h);
  port_gpu_path = saved;
  char line[64];
  snprintf(line, sizeof line, "hash %d %016llx\n", n,
           static_cast<unsigned long long>(port_tex_cache.entries[port_tex_cache.count - 1].hash));
  port_test::write(line);
}

// The scene drawn on the CPU path, or (gpu) through the emitters on the GPU path of the running
// host, whose frame is 640 x 448: the scene's size then only crops the pictures, and the frame is
// read back into the framebuffer by a flip.
void draw_scene(bool gpu) {
  if (port_test::scenario_argc < 2) {
    port_test::write("usage: raster_scene SCENE OUT_PREFIX\n");
    return;
  }
  FILE* f = fopen(port_test::scenario_argv[0], "r");
  if (!f) {
    port_test::write("cannot open the scene\n");
    return;
  }
  if (gpu && !port_gpu_active()) {
    port_test::write("no GPU path\n");
    fclose(f);
    return;
  }
  port_gpu_path_state path = port_gpu_path;
  hal_test::frame_scope frame(gpu ? 640 : 64, gpu ? 448 : 64);
  if (gpu) port_gpu_path = path;
  int32_t scene_w = 64, scene_h = 64;
  port_gs_context ctx = {0x44, 0};
  char line[1024];
  while (fgets(line, sizeof line, f)) {
    char* words[48];
    int n = 0;
    for (char* p = strtok(line, " \t\r\n"); p && n < 48; p = strtok(nullptr, " \t\r\n")) words[n++] = p;
    if (n == 0 || words[0][0] == '#') continue;
    const char* op = words[0];
    if (!strcmp(op, "size") && n == 3) {
      scene_w = atoi(words[1]);
      scene_h = atoi(words[2]);
      if (!gpu) {
        flWidth = scene_w;
        flHeight = scene_h;
        port_framebuffer_fill(0);
        port_zbuffer_clear();
      }
    } else if (!strcmp(op, "clear") && n == 4) {
      if (gpu) {
        port_gpu_clear(1, static_cast<uint32_t>(atoi(words[1]) << 16 | atoi(words[2]) << 8 | atoi(words[3])));
      } else {
        port_framebuffer_fill(0xFF000000u | atoi(words[1]) | atoi(words[2]) << 8 | atoi(words[3]) << 16);
        port_zbuffer_clear();
      }
    } else if (!strcmp(op, "texture") && n == 7) {
      make_texture(atoi(words[1]), atoi(words[2]), atoi(words[3]), atoi(words[4]), atoi(words[5]),
                   static_cast<uint32_t>(strtoul(words[6], nullptr, 0)));
    } else if (!strcmp(op, "region") && n == 6) {
      port_sampler_region(&textures[atoi(words[1])].sampler, atoi(words[2]), atoi(words[3]), atoi(words[4]),
                          atoi(words[5]));
    } else if (!strcmp(op, "clamp") && n == 2) {
      textures[atoi(words[1])].sampler.repeat = 0;
    } else if (!strcmp(op, "nearest") && n == 2) {
      flSystemRenderOperation = atoi(words[1]) ? 0x1000F : 0xF;
    } else if (!strcmp(op, "alpha") && n == 2) {
      ctx.alpha = port_gs_alpha = strtoull(words[1], nullptr, 16);
    } else if (!strcmp(op, "test") && n == 2) {
      ctx.test = port_gs_test = static_cast<uint32_t>(strtoul(words[1], nullptr, 16));
    } else if (!strcmp(op, "fogcolour") && n == 2) {
      flFogColor = static_cast<uint32_t>(strtoul(words[1], nullptr, 16));
    } else if (!strcmp(op, "hash") && n == 2) {
      if (!gpu) print_hash(atoi(words[1]));
    } else if (!strcmp(op, "tri") && (n == 32 || n == 36)) {
      port_triangle_vertex v[3];
      for (int i = 0; i < 3; i++) {
        char** w = words + 2 + 10 * i;
        v[i] = {strtof(w[0], nullptr), strtof(w[1], nullptr), strtof(w[2], nullptr), strtof(w[3], nullptr),
                strtof(w[4], nullptr), strtof(w[5], nullptr),
                {static_cast<uint8_t>(atoi(w[6])), static_cast<uint8_t>(atoi(w[7])), static_cast<uint8_t>(atoi(w[8])),
                 static_cast<uint8_t>(atoi(w[9]))}};
      }
      uint8_t fog[3];
      if (n == 36)
        for (int i = 0; i < 3; i++) fog[i] = static_cast<uint8_t>(atoi(words[33 + i]));
      port_draw_triangle_x(v, texture_of(words[1]), n == 36 ? fog : nullptr, &ctx);
    } else if (!strcmp(op, "rect") && n == 15) {
      float a[9];
      for (int i = 0; i < 9; i++) a[i] = strtof(words[2 + i], nullptr);
      uint8_t rgba[4];
      for (int i = 0; i < 4; i++) rgba[i] = static_cast<uint8_t>(atoi(words[11 + i]));
      if (gpu)
        port_emit_rectangle(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], rgba, texture_of(words[1]));
      else
        port_raster_rectangle(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], rgba, texture_of(words[1]));
    } else {
      port_test::write("bad scene line: ");
      port_test::write(op);
      port_test::write("\n");
      fclose(f);
      return;
    }
  }
  fclose(f);
  if (gpu) port_gpu_flip();
  write_pictures(port_test::scenario_argv[1], scene_w, scene_h);
  port_test::write("scene drawn\n");
}

}  // namespace

SCENARIO(raster_scene) { draw_scene(false); }
SCENARIO(raster_scene_gpu) { draw_scene(true); }
