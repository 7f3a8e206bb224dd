// Batches on the OpenGL back end: shader modes and their limits, the layer map and shader
// blending, the shader's texture functions, fog and alpha tests against pixels worked out here,
// the rounding operations against the host's toward-zero arithmetic, and the texture table.
// The drawing cases run under Xvfb (the gl_backend ctest entry).
#include <epoxy/gl.h>
#include <fenv.h>
#include <gtest/gtest.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include <random>
#include <string>
#include <vector>

#include "host/video/gpu_state.h"
#include "host/video/hal_shader_glsl.h"
#include "tests/host/video/child.h"
#include "tests/host/video/far_triangles.h"

namespace {

bool have_display() { return getenv("DISPLAY") && *getenv("DISPLAY"); }

void start(float scale) {
  unsetenv("SDL_GPU_DRIVER");
  host_gpu_backend_config c = {};
  c.width = 640;
  c.height = 448;
  c.scale_x = scale;
  c.headless = 1;
  CHECK_OR_DIE(port_hal_sdl3_init(&c));
}

port_hal_state plain_state() {
  port_hal_state s = {};
  s.tcc = 1;
  s.ztst = 1;
  s.atst = 1;
  s.scissor_x1 = 639;
  s.scissor_y1 = 447;
  return s;
}

port_hal_state standard_blend() {
  port_hal_state s = plain_state();
  s.blend_enable = 1;
  s.alpha_a = 0;
  s.alpha_b = 1;
  s.alpha_c = 0;
  s.alpha_d = 1;
  return s;
}

port_hal_vertex vtx(float x, float y, uint32_t rgba, float u = 0, float v = 0, uint8_t fog = 255) {
  port_hal_vertex p = {};
  p.x = x;
  p.y = y;
  p.z = 0.5f;
  p.u = u;
  p.v = v;
  p.q = 1;
  p.r = rgba & 0xFF;
  p.g = (rgba >> 8) & 0xFF;
  p.b = (rgba >> 16) & 0xFF;
  p.a = rgba >> 24;
  p.fog = fog;
  return p;
}

void batch(int kind, const port_hal_state& s, const std::vector<port_hal_vertex>& v) {
  host_gpu_batch b = {kind, s, v.data(), static_cast<uint32_t>(v.size())};
  port_hal_sdl3_batch(&b);
}

void rect(const port_hal_state& s, float x0, float y0, float x1, float y1, uint32_t rgba) {
  batch(0, s, {vtx(x0, y0, rgba), vtx(x1, y1, rgba)});
}

std::vector<uint32_t> end_frame() {
  std::vector<uint32_t> out(1280 * 896);
  uint32_t w = 0, h = 0;
  port_hal_sdl3_end_frame(out.data(), &w, &h);
  out.resize(static_cast<size_t>(w) * h);
  return out;
}

// The console's blend of one channel.
uint32_t blend(int a, int b, int factor, int d) {
  int v = (((a - b) * factor) >> 7) + d;
  return v < 0 ? 0 : v > 255 ? 255 : static_cast<uint32_t>(v);
}

// The probe's operands, made as the probe shader makes them.
uint32_t probe_hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return x;
}
float probe_operand(uint32_t h) {
  uint32_t bits = (h & 0x807FFFFFu) | ((100u + (h >> 8) % 55u) << 23);
  float f;
  memcpy(&f, &bits, 4);
  return f;
}

// One full-frame draw with the bound fragment shader, its op in TFX; the render target's bytes.
std::vector<uint8_t> probe_frame(int op) {
  port_hal_sdl3_begin_frame(1, 0);
  port_hal_state s = plain_state();
  s.tfx = static_cast<uint8_t>(op);
  rect(s, 0, 0, 640, 448, 0x80FFFFFF);
  port_hal_sdl3_end_frame(nullptr, nullptr, nullptr);
  int w = 0, h = 0;
  host_gpu_texture* t = host_render_target_current(&w, &h);
  std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
  CHECK_OR_DIE(t && host_gpu_download(t, w, h, out.data()));
  return out;
}

float bits_at(const std::vector<uint8_t>& px, int x, int y) {
  float f;
  memcpy(&f, &px[(static_cast<size_t>(y) * 640 + x) * 4], 4);
  return f;
}

}  // namespace

TEST(GlBackendShader, UniformOffsetsAndRoundingProbe) {
  if (!have_display()) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  in_child("", [] {
    start(1);
    // FU as the program lays it out.
    GLuint vs = glCreateShader(GL_VERTEX_SHADER), fs = glCreateShader(GL_FRAGMENT_SHADER);
    const char* vsrc = port_hal_vs_glsl;
    const char* fsrc = port_hal_fs_glsl;
    glShaderSource(vs, 1, &vsrc, nullptr);
    glShaderSource(fs, 1, &fsrc, nullptr);
    glCompileShader(vs);
    glCompileShader(fs);
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    CHECK_OR_DIE(linked);
    struct field {
      const char* name;
      GLint offset;
    } fields[] = {{"has_tex", 0},  {"tfx", 4},       {"tcc", 8},   {"atst", 12},         {"aref", 16},
                  {"afail", 20},   {"persp", 24},    {"snap", 28}, {"tex_w", 32},        {"tex_h", 36},
                  {"linear", 40},  {"cbias", 44},    {"fogc", 48}, {"zero", 64},         {"inv_scale", 68},
                  {"p2", 72},      {"inv_scale_y", 76}, {"wu", 80}, {"wv", 84},          {"umin", 88},
                  {"umax", 92},    {"vmin", 96},     {"vmax", 100}, {"wp0", 104},        {"wp1", 108},
                  {"xblend", 112}, {"xa", 116},      {"xb", 120},  {"xc", 124},          {"xd", 128},
                  {"xfix", 132},   {"xp0", 136},     {"xp1", 140}};
    for (const field& f : fields) {
      GLuint index = GL_INVALID_INDEX;
      glGetUniformIndices(program, 1, &f.name, &index);
      CHECK_OR_DIE(index != GL_INVALID_INDEX);
      GLint offset = -1;
      glGetActiveUniformsiv(program, 1, &index, GL_UNIFORM_OFFSET, &offset);
      if (offset != f.offset) fprintf(stderr, "%s at %d\n", f.name, offset);
      CHECK_OR_DIE(offset == f.offset);
    }
    GLuint block = glGetUniformBlockIndex(program, "FU");
    GLint size = 0;
    glGetActiveUniformBlockiv(program, block, GL_UNIFORM_BLOCK_DATA_SIZE, &size);
    CHECK_OR_DIE(size == 144);
    glDeleteProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);

    // The probe form of the same program, bound before any pipeline exists.
    std::string probe = port_hal_fs_glsl;
    probe.insert(probe.find('\n') + 1, "#define HAL_PROBE\n");
    gpu_shader* shader = gpu_create_shader(port_hal_sdl3.device, 1, probe.c_str(), 2);
    CHECK_OR_DIE(shader);
    port_hal_sdl3.fragment_shader = shader;
    const int side = 320;  // 102,400 operand pairs an operation
    int saved = fegetround();
    for (int op = 0; op < 4; op++) {
      std::vector<uint8_t> px = probe_frame(op);
      long compared = 0, wrong = 0;
      for (int y = 0; y < side; y++)
        for (int x = 0; x < side; x++) {
          uint32_t i = static_cast<uint32_t>(y) * 1024u + static_cast<uint32_t>(x);
          volatile float a = probe_operand(probe_hash(i * 3u)), b = probe_operand(probe_hash(i * 3u + 1u));
          volatile float d = probe_operand(probe_hash(i * 3u + 2u));
          fesetround(FE_TOWARDZERO);
          volatile float r = op == 0 ? a * b : op == 1 ? a / b : op == 2 ? fmaf(a, b, d) : a - b;
          fesetround(saved);
          if (fpclassify(r) != FP_NORMAL) continue;
          compared++;
          float got = bits_at(px, x, y);
          if (memcmp(&got, const_cast<float*>(&r), 4) != 0) {
            if (wrong < 3) fprintf(stderr, "op %d: %a %a %a: %a, not %a\n", op, a, b, d, got, static_cast<float>(r));
            wrong++;
          }
        }
      CHECK_OR_DIE(compared > 100000 && wrong == 0);
    }
    // The product error of a = 1 + 2^-12 squared: the split gives 2^-24; fma, which does not
    // round once here, gives 0.
    std::vector<uint8_t> px = probe_frame(4);
    CHECK_OR_DIE(bits_at(px, 5, 5) == ldexpf(1, -24));
    px = probe_frame(5);
    CHECK_OR_DIE(bits_at(px, 5, 5) == 0.0f);
    port_hal_sdl3_shutdown();
  });
}

TEST(GlBackendBatch, ModesCountsAndLimits) {
  if (!have_display()) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  in_child("", [] {
    alarm(600);  // a hang guard: the full upload buffer and the layer map's whole-frame cases take long on a loaded machine
    start(1);
    std::vector<uint32_t> pixels(16 * 16, 0x80808080u);
    uint32_t id = port_hal_sdl3_texture_create(16, 16, pixels.data());
    CHECK_OR_DIE(id == 1);
    struct row {
      const char* name;
      int kind;
      uint8_t exact, coord;
      uint32_t texture;
      uint32_t mode;
    } rows[] = {
        {"exact triangles", 1, 1, 0, 0, 3},       {"native exact triangles", 1, 0, 3, 0, 5},
        {"exact sprites", 0, 1, 2, 1, 2},         {"exact sprite untextured", 0, 1, 2, 0, 0},
        {"native sprites", 0, 0, 2, 1, 4},        {"snapped sprites", 0, 1, 0, 1, 1},
        {"plain rectangles", 0, 0, 0, 1, 0},      {"plain triangles", 1, 0, 0, 1, 0},
        // The exact rules are kind 1's: other kinds of triangles draw the ordinary way.
        {"kind 2 exact", 2, 1, 0, 0, 0},          {"kind 2 native exact", 2, 0, 3, 0, 0},
    };
    for (const row& r : rows) {
      port_hal_sdl3_begin_frame(1, 0);
      port_hal_state s = plain_state();
      s.exact = r.exact;
      s.coord_mode = r.coord;
      s.texture = r.texture;
      batch(r.kind, s, {vtx(0, 0, 0x80FFFFFF), vtx(8, 0, 0x80FFFFFF), vtx(0, 8, 0x80FFFFFF)});
      if (port_hal_sdl3.draw_count != 1 || port_hal_sdl3.draws[0].mode != r.mode)
        fprintf(stderr, "%s: mode %u\n", r.name, port_hal_sdl3.draw_count ? port_hal_sdl3.draws[0].mode : 99);
      CHECK_OR_DIE(port_hal_sdl3.draw_count == 1 && port_hal_sdl3.draws[0].mode == r.mode);
      // Rectangles take pairs (the odd third vertex is ignored); modes 3 and 5 make six vertices
      // of a triangle, the others one an input vertex.
      uint32_t expected = r.kind == 0 ? 6 : r.mode == 3 || r.mode == 5 ? 6 : 3;
      CHECK_OR_DIE(port_hal_sdl3.draws[0].count == expected);
      end_frame();
    }

    port_hal_sdl3_begin_frame(1, 0);
    port_hal_state s = plain_state();
    s.coord_mode = 3;
    // Four vertices in mode 5: the incomplete triangle is lost.
    batch(1, s, {vtx(0, 0, 0x80FFFFFF), vtx(8, 0, 0x80FFFFFF), vtx(0, 8, 0x80FFFFFF), vtx(9, 9, 0)});
    CHECK_OR_DIE(port_hal_sdl3.vertices_written == 6);
    // A degenerate exact triangle is skipped, and its batch emits nothing.
    s.exact = 1;
    batch(1, s, {vtx(0, 0, 0), vtx(4, 4, 0), vtx(8, 8, 0)});
    CHECK_OR_DIE(port_hal_sdl3.vertices_written == 6 && port_hal_sdl3.draw_count == 1);
    // A batch that would pass 190,650 vertices is dropped whole.
    s = plain_state();
    std::vector<port_hal_vertex> many(2 * 31774, vtx(1, 1, 0));
    batch(0, s, many);  // 190,644 more: 190,650 in all
    CHECK_OR_DIE(port_hal_sdl3.vertices_written == 190650);
    batch(0, s, {vtx(0, 0, 0), vtx(1, 1, 0)});
    CHECK_OR_DIE(port_hal_sdl3.vertices_written == 190650 && port_hal_sdl3.draw_count == 2);
    port_hal_sdl3.draw_count = 0;  // the counts were the point; drawing them would only take time
    end_frame();

    // Not numbers, infinities and huge coordinates reach the layer map without harm.
    port_hal_sdl3_begin_frame(1, 0);
    s = standard_blend();
    rect(s, 0, 0, 4, 4, 0x40FFFFFF);
    CHECK_OR_DIE(port_hal_sdl3.layer_tracking);
    float odd[] = {NAN, INFINITY, -INFINITY, 3e38f, -3e38f};
    for (float a : odd)
      for (float b : odd) {
        rect(s, a, 1, b, 9, 0x40FFFFFF);
        rect(plain_state(), 1, a, 9, b, 0x80FFFFFF);
        port_hal_state t = s;
        t.coord_mode = 3;
        batch(1, t, {vtx(a, 0, 0x40FFFFFF), vtx(8, b, 0x40FFFFFF), vtx(0, 8, 0x40FFFFFF)});
      }
    end_frame();
    port_hal_sdl3_shutdown();
  });
}

TEST(GlBackendBatch, LayersOrderShaderBlending) {
  if (!have_display()) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  in_child("^(\\[hal-sdl3\\] shader-blend copies this frame: 1\n){2}$", [] {
    setenv("PORT_HAL_XBLEND_STATS", "1", 1);
    start(1);
    port_hal_sdl3_state& g = port_hal_sdl3;
    // No shader blending: no copy and no statistics line. An untextured standard blend whose
    // vertices all have alpha 0x80 is left to the GPU.
    port_hal_sdl3_begin_frame(1, 0x80000000);
    rect(standard_blend(), 0, 0, 64, 64, 0x80FF0000);
    CHECK_OR_DIE(!g.layer_tracking && g.draws[0].shader_blend == 0);
    end_frame();

    port_hal_sdl3_begin_frame(1, 0x80000000);
    rect(plain_state(), 0, 0, 32, 32, 0x800000C0);             // red, before tracking: layer 0
    rect(standard_blend(), 16, 16, 48, 48, 0x4000FF00);        // the first shader blend: layer 1
    rect(plain_state(), 40, 40, 60, 60, 0x80FF0000);           // over it: layer 1, drawn after it
    rect(plain_state(), 100, 100, 110, 110, 0x80FFFFFF);       // elsewhere: layer 0
    CHECK_OR_DIE(g.draw_count == 4);
    const uint32_t layers[4] = {0, 1, 1, 0}, blends[4] = {0, 1, 0, 0};
    for (int i = 0; i < 4; i++) CHECK_OR_DIE(g.draws[i].layer == layers[i] && g.draws[i].shader_blend == blends[i]);
    const port_hal_copy_rect& c = g.copy_rects[1];
    CHECK_OR_DIE(c.x0 == 16 && c.y0 == 16 && c.x1 == 48 && c.y1 == 48);
    std::vector<uint32_t> px = end_frame();
    auto at = [&](int x, int y) { return px[static_cast<size_t>(y) * 640 + x]; };
    // Over the red square: (Cs - Cd) x 0x40 >> 7 + Cd a channel, alpha the source's.
    uint32_t over_red = blend(0, 0xC0, 0x40, 0xC0) | blend(255, 0, 0x40, 0) << 8 | 0x40u << 24;
    uint32_t over_black = blend(255, 0, 0x40, 0) << 8 | 0x40u << 24;
    CHECK_OR_DIE(at(20, 20) == over_red);
    CHECK_OR_DIE(at(36, 36) == over_black);
    CHECK_OR_DIE(at(45, 45) == 0x80FF0000u);  // the later plain blue square on top
    CHECK_OR_DIE(at(10, 10) == 0x800000C0u && at(105, 105) == 0x80FFFFFFu);
    // A negative difference rounds toward minus infinity: (0 - 0xC0) x 0x40 >> 7 = -96.
    CHECK_OR_DIE((at(20, 20) & 0xFF) == 0xC0 - 96);

    // Standard blending of a triangle with vertex alpha 0x40 blends in the shader too; at render
    // scale 2 nothing does (checked below in another child).
    port_hal_sdl3_begin_frame(1, 0);
    batch(1, standard_blend(), {vtx(0, 0, 0x40FFFFFF), vtx(8, 0, 0x40FFFFFF), vtx(0, 8, 0x40FFFFFF)});
    CHECK_OR_DIE(g.draws[0].shader_blend == 1 && g.draws[0].layer == 1);
    g.copies = 0;
    port_hal_sdl3_end_frame(nullptr, nullptr, nullptr);
    port_hal_sdl3_shutdown();
  });
}

TEST(GlBackendBatch, TriangleBlendSwitchAndScale) {
  if (!have_display()) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  in_child("", [] {
    setenv("PORT_HAL_TRI_XBLEND", "0", 1);
    start(1);
    port_hal_sdl3_state& g = port_hal_sdl3;
    port_hal_sdl3_begin_frame(1, 0);
    batch(1, standard_blend(), {vtx(0, 0, 0x40FFFFFF), vtx(8, 0, 0x40FFFFFF), vtx(0, 8, 0x40FFFFFF)});
    CHECK_OR_DIE(g.draws[0].shader_blend == 0 && !g.layer_tracking);
    rect(standard_blend(), 0, 0, 8, 8, 0x40FFFFFF);  // rectangles still blend in the shader
    CHECK_OR_DIE(g.draws[1].shader_blend == 1 && g.draws[1].layer == 1);
    end_frame();
    port_hal_sdl3_shutdown();

    // At render scale 2: no shader blending, and neither native mode.
    start(2);
    port_hal_sdl3_begin_frame(1, 0);
    rect(standard_blend(), 0, 0, 8, 8, 0x40FFFFFF);
    port_hal_state s = plain_state();
    s.coord_mode = 3;
    batch(1, s, {vtx(0, 0, 0x40FFFFFF), vtx(8, 0, 0x40FFFFFF), vtx(0, 8, 0x40FFFFFF)});
    CHECK_OR_DIE(g.draw_count == 2 && g.draws[0].shader_blend == 0 && g.draws[1].mode == 0);
    end_frame();
    port_hal_sdl3_shutdown();
  });
}

// Blended native triangles with a corner far off the screen, each under a blended square, draw
// the frame their parts clipped to the screen draw: the layer map holds what they draw, so the
// square blends over them, and a triangle costs the layer tracking no more than a screen's width
// of inside tests a row.
TEST(GlBackendBatch, FarCornersDrawAsTheirClippedParts) {
  if (!have_display()) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  in_child("", [] {
    using namespace far_triangles;
    start(1);
    port_hal_sdl3_state& g = port_hal_sdl3;
    port_hal_state native = standard_blend();
    native.coord_mode = 3;
    auto frame = [&](const std::vector<triangle>& ts, uint64_t bound) {
      port_hal_sdl3_begin_frame(1, 0x80302010);
      std::vector<port_hal_vertex> v;
      for (const triangle& t : ts)
        for (int k = 0; k < 3; k++) v.push_back(vtx(t.c[2 * k], t.c[2 * k + 1], 0x4050A0F0));
      g.inside_tests = 0;
      if (!v.empty()) batch(1, native, v);
      CHECK_OR_DIE(g.inside_tests <= bound);
      CHECK_OR_DIE(v.empty() || (g.draws[0].mode == 5 && g.draws[0].shader_blend == 1));
      rect(standard_blend(), 90, 40, 550, 410, 0x40FF6000);
      return end_frame();
    };
    const std::vector<uint32_t> square_only = frame({}, 0);
    int pictured = 0, shown = 0;
    for (const member& m : family()) {
      if (!m.pictured) continue;
      pictured++;
      std::vector<uint32_t> far = frame({m.t}, walk_bound(m.t, width));
      std::vector<uint32_t> near = frame(clipped(m.t), UINT64_MAX);
      long differing = 0;
      for (size_t i = 0; i < far.size(); i++) differing += far[i] != near[i];
      if (differing)
        fprintf(stderr, "triangle (%g, %g) (%g, %g) (%g, %g): %ld pixels differ\n", m.t.c[0], m.t.c[1], m.t.c[2],
                m.t.c[3], m.t.c[4], m.t.c[5], differing);
      CHECK_OR_DIE(differing == 0);
      shown += far != square_only;
    }
    // The stalls found draw nothing on the screen; every other member shows.
    CHECK_OR_DIE(pictured > 20 && shown == pictured - 8);
    port_hal_sdl3_shutdown();
  });
}

namespace {

// Scale2x as published, written again here: E's four outputs from B (above), D (left), F (right)
// and H (below), the edge pixel repeated outside the picture.
std::vector<uint32_t> scale2x_reference(const std::vector<uint32_t>& in, int w, int h) {
  std::vector<uint32_t> out(static_cast<size_t>(w) * h * 4);
  auto px = [&](int x, int y) {
    x = x < 0 ? 0 : x >= w ? w - 1 : x;
    y = y < 0 ? 0 : y >= h ? h - 1 : y;
    return in[static_cast<size_t>(y) * w + x];
  };
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      uint32_t B = px(x, y - 1), D = px(x - 1, y), E = px(x, y), F = px(x + 1, y), H = px(x, y + 1);
      uint32_t e0 = E, e1 = E, e2 = E, e3 = E;
      if (B != H && D != F) {
        e0 = D == B ? D : E;
        e1 = B == F ? F : E;
        e2 = D == H ? D : E;
        e3 = H == F ? F : E;
      }
      out[static_cast<size_t>(2 * y) * 2 * w + 2 * x] = e0;
      out[static_cast<size_t>(2 * y) * 2 * w + 2 * x + 1] = e1;
      out[static_cast<size_t>(2 * y + 1) * 2 * w + 2 * x] = e2;
      out[static_cast<size_t>(2 * y + 1) * 2 * w + 2 * x + 1] = e3;
    }
  return out;
}

}  // namespace

TEST(GpuScale2x, MatchesTheAlgorithmOnFewColourPictures) {
  std::mt19937 random(17);
  const uint32_t palette[3] = {0x80FF0000u, 0x8000FF00u, 0x00000000u};
  for (int round = 0; round < 60; round++) {
    int w = 1 + static_cast<int>(random() % 23), h = 1 + static_cast<int>(random() % 19);
    int colours = 1 + round % 3;
    std::vector<uint32_t> in(static_cast<size_t>(w) * h);
    for (uint32_t& p : in) p = palette[random() % colours];
    uint32_t* got = port_hal_scale2x(in.data(), w, h);
    ASSERT_NE(got, nullptr);
    std::vector<uint32_t> expected = scale2x_reference(in, w, h);
    EXPECT_EQ(memcmp(got, expected.data(), expected.size() * 4), 0) << w << "x" << h << " colours " << colours;
    free(got);
  }
  EXPECT_EQ(port_hal_scale2x(nullptr, 4, 4), nullptr);
  uint32_t one = 7;
  EXPECT_EQ(port_hal_scale2x(&one, 0, 4), nullptr);
}

TEST(GlBackendTextures, IdsAlphaClassesAndEnlargements) {
  if (!have_display()) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  in_child("", [] {
    start(1);
    uint32_t texel = 0x80FFFFFFu;
    for (uint32_t i = 1; i <= 4095; i++) CHECK_OR_DIE(port_hal_sdl3_texture_create(1, 1, &texel) == i);
    CHECK_OR_DIE(port_hal_sdl3_texture_create(1, 1, &texel) == 0);
    port_hal_sdl3_texture_destroy(4096);  // out of range: ignored
    port_hal_sdl3_texture_destroy(900);
    port_hal_sdl3_texture_destroy(17);
    CHECK_OR_DIE(port_hal_sdl3_texture_create(1, 1, &texel) == 17);
    CHECK_OR_DIE(port_hal_sdl3_texture_create(1, 1, &texel) == 900);
    for (uint32_t i = 1; i <= 4095; i++) port_hal_sdl3_texture_destroy(i);

    struct row {
      std::vector<uint32_t> texels;
      uint8_t classes;
    } rows[] = {
        {{0x80000000u, 0x80FFFFFFu}, 2}, {{0x00000000u, 0x80FFFFFFu, 0x80123456u}, 3}, {{0x7F000000u}, 4},
        {{0x00000000u, 0x80000000u, 0xFF000000u}, 7},
    };
    for (const row& r : rows) {
      uint32_t id = port_hal_sdl3_texture_create(static_cast<int32_t>(r.texels.size()), 1, r.texels.data());
      CHECK_OR_DIE(port_hal_sdl3_slot(id)->alpha_classes == r.classes);
      uint32_t all_half[4] = {0x80000000u, 0x80000000u, 0x80000000u, 0x80000000u};
      port_hal_sdl3_texture_update(id, all_half);  // the update's texels, the first size
      CHECK_OR_DIE(port_hal_sdl3_slot(id)->alpha_classes == 2);
      port_hal_sdl3_texture_destroy(id);
    }
    port_hal_sdl3_shutdown();

    // At render scale 2 with Scale4x: 512 x 512 is enlarged 4 times, 1024 x 1024 twice and
    // 2048 x 1024 not at all (upscale byte 1).
    start(2);
    port_hal_sdl3.sprite_filter = port_hal_sdl3.poly_filter = 4;
    struct size_row {
      int w, h;
      uint8_t factor;
    } sizes[] = {{512, 512, 4}, {1024, 1024, 2}, {2048, 1024, 1}};
    for (const size_row& r : sizes) {
      std::vector<uint32_t> px(static_cast<size_t>(r.w) * r.h);
      for (size_t i = 0; i < px.size(); i++) px[i] = (i * 2654435761u >> 7 & 1) ? 0x80FF00FFu : 0x80000000u;
      uint32_t id = port_hal_sdl3_texture_create(r.w, r.h, px.data());
      CHECK_OR_DIE(id && port_hal_sdl3_slot(id)->cpu_copy);
      port_hal_sdl3_begin_frame(1, 0);
      port_hal_state s = plain_state();
      s.texture = id;
      host_gpu_batch b = {0, s, nullptr, 0};
      port_hal_vertex v[2] = {vtx(0, 0, 0x80808080, 0, 0), vtx(64, 64, 0x80808080, 1, 1)};
      b.vertices = v;
      b.count = 2;
      port_hal_sdl3_batch(&b);
      CHECK_OR_DIE(port_hal_sdl3.draw_count == 1);
      const port_hal_draw& d = port_hal_sdl3.draws[0];
      if (d.state.host_reserved != r.factor) fprintf(stderr, "%dx%d: factor %u\n", r.w, r.h, d.state.host_reserved);
      CHECK_OR_DIE(d.state.host_reserved == r.factor);
      CHECK_OR_DIE((d.texture_override != nullptr) == (r.factor > 1));
      if (d.texture_override) CHECK_OR_DIE(gpu_texture_width(d.texture_override) == r.w * r.factor);
      end_frame();
      port_hal_sdl3_texture_destroy(id);
    }
    port_hal_sdl3_shutdown();
  });
}

namespace {

uint32_t rgba_of(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return r | g << 8 | b << 16 | a << 24; }
uint32_t ch(uint32_t c, int k) { return (c >> (8 * k)) & 0xFF; }

// What the shader's texture function gives for texel t and vertex colour c (alpha unclamped).
uint32_t texture_function(int tfx, int tcc, uint32_t t, uint32_t c) {
  uint32_t o[4];
  for (int k = 0; k < 3; k++) {
    uint32_t m = ch(t, k) * ch(c, k) / 128;
    o[k] = tfx == 0 ? (m > 255 ? 255 : m) : tfx == 1 ? ch(t, k) : (m + ch(c, 3) > 255 ? 255 : m + ch(c, 3));
  }
  uint32_t ta = ch(t, 3), ca = ch(c, 3), ma = ta * ca / 128;
  o[3] = !tcc ? ca : tfx == 0 ? (ma > 255 ? 255 : ma) : tfx == 2 ? (ta + ca > 255 ? 255 : ta + ca) : ta;
  return rgba_of(o[0], o[1], o[2], o[3]);
}

// The readback of an output: alpha byte a / 128, saturated, in the console's range again.
uint32_t read_as(uint32_t o) {
  uint32_t a = ch(o, 3) >= 0x80 ? 0x80 : ch(o, 3);
  return (o & 0xFFFFFF) | a << 24;
}

}  // namespace

TEST(GlBackendShader, TextureFunctionsFogAndAlphaTests) {
  if (!have_display()) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  in_child("", [] {
    start(1);
    const uint32_t texel = rgba_of(200, 90, 30, 0x60), colour = rgba_of(100, 140, 255, 0x50);
    uint32_t id = port_hal_sdl3_texture_create(1, 1, &texel);
    const uint32_t background = 0x80000000u;
    // One 8 x 8 sprite a case, side by side, read back together.
    struct row {
      uint8_t tfx, tcc, atst, aref, afail, fog;
      uint32_t expected;  // 0xFFFFFFFF: the background stays
    };
    std::vector<row> rows;
    for (uint8_t tfx = 0; tfx < 4; tfx++)
      for (uint8_t tcc = 0; tcc < 2; tcc++) rows.push_back({tfx, tcc, 1, 0, 0, 255, texture_function(tfx, tcc, texel, colour)});
    uint32_t modulated = texture_function(0, 1, texel, colour);  // alpha 0x60 x 0x50 / 128 = 0x3C
    uint32_t a = ch(modulated, 3);
    struct test_row {
      uint8_t atst;
      bool pass;
    } tests[] = {{0, false}, {1, true}, {2, false}, {3, true}, {4, true}, {5, true}, {6, false}, {7, false}};
    for (const test_row& t : tests) {
      rows.push_back({0, 1, t.atst, static_cast<uint8_t>(a), 0, 255, t.pass ? modulated : 0xFFFFFFFFu});
      rows.push_back({0, 1, t.atst, static_cast<uint8_t>(a), 2, 255, t.pass ? modulated : 0xFFFFFFFFu});
      rows.push_back({0, 1, t.atst, static_cast<uint8_t>(a), 1, 255, modulated});  // failing pixels still drawn
    }
    rows.push_back({0, 1, 2, static_cast<uint8_t>(a + 1), 0, 255, modulated});  // less: passes below aref
    // Fog byte f: floor(f x C / 256) + floor((255 - f) x fog colour / 256).
    const uint32_t fog_colour = rgba_of(10, 200, 60, 0);
    for (uint8_t f : {0, 77, 255}) {
      uint32_t o[3];
      for (int k = 0; k < 3; k++) o[k] = f * ch(modulated, k) / 256 + (255 - f) * ch(fog_colour, k) / 256;
      rows.push_back({0, 1, 1, 0, 0, f, rgba_of(o[0], o[1], o[2], a)});
    }
    port_hal_sdl3_begin_frame(1, background);
    for (size_t i = 0; i < rows.size(); i++) {
      const row& r = rows[i];
      port_hal_state s = plain_state();
      s.texture = id;
      s.tfx = r.tfx;
      s.tcc = r.tcc;
      s.atst = r.atst;
      s.aref = r.aref;
      s.afail = r.afail;
      s.fog_enable = r.fog != 255 || i == rows.size() - 1;
      s.fog_r = 10;
      s.fog_g = 200;
      s.fog_b = 60;
      float x = static_cast<float>(i % 40) * 16, y = static_cast<float>(i / 40) * 16;
      batch(0, s, {vtx(x, y, colour, 0, 0, r.fog), vtx(x + 8, y + 8, colour, 1, 1, r.fog)});
    }
    // An untextured draw with TFX set takes the vertex colour alone.
    port_hal_state s = plain_state();
    s.tfx = 2;
    rect(s, 0, 400, 8, 408, colour);
    std::vector<uint32_t> px = end_frame();
    for (size_t i = 0; i < rows.size(); i++) {
      size_t x = (i % 40) * 16 + 4, y = (i / 40) * 16 + 4;
      uint32_t want = rows[i].expected == 0xFFFFFFFFu ? background : read_as(rows[i].expected);
      uint32_t got = px[y * 640 + x];
      if (got != want) fprintf(stderr, "case %zu: %08x, not %08x\n", i, got, want);
      CHECK_OR_DIE(got == want);
    }
    CHECK_OR_DIE(px[404 * 640 + 4] == read_as(colour));
    port_hal_sdl3_shutdown();
  });
}

TEST(GlBackendPresent, WideFrameLetterboxedInTheWindow) {
  if (!have_display()) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  in_child("", [] {
    unsetenv("SDL_GPU_DRIVER");
    setenv("PORT_WINDOW_SIZE", "1920x1080", 1);
    unsetenv("PORT_HEADLESS");
    host_gpu_backend_config c = {};
    c.width = 854;
    c.height = 448;
    c.scale_x = 1;
    CHECK_OR_DIE(port_hal_sdl3_init(&c) && port_hal_sdl3.window);
    host_video_state.aspect = true;
    host_video_state.integer_scale = false;
    int w = 0, h = 0;
    SDL_GetWindowSize(port_hal_sdl3.window, &w, &h);
    CHECK_OR_DIE(w == 1920 && h == 1080);
    port_hal_sdl3_begin_frame(1, 0x80FFFFFFu);
    port_hal_sdl3_end_frame(nullptr, nullptr, nullptr);
    // The window's picture as presented, read bottom row first: Mesa's software swap copies the
    // back buffer out and keeps it, while its front buffer is not read back under Xvfb.
    std::vector<uint8_t> shown(static_cast<size_t>(w) * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, shown.data());
    auto white = [&](int x, int top_row) {
      const uint8_t* p = &shown[(static_cast<size_t>(h - 1 - top_row) * w + x) * 4];
      return p[0] == 255 && p[1] == 255 && p[2] == 255;
    };
    // 854 x 448 widened to 1920 wide is 1079 rows tall, from (0, 0); the last row stays black.
    CHECK_OR_DIE(white(0, 0) && white(1919, 0) && white(0, 1078) && white(1919, 1078) && white(960, 540));
    CHECK_OR_DIE(!white(0, 1079) && !white(1919, 1079));
    port_hal_sdl3_shutdown();
  });
}

namespace {

// A frame of every kind of draw the variants split: the six shader modes, shader blending, with
// and without a texture, fog and a discarding alpha test, over and under each other with depth
// tests on interpolated and per-pixel depth.
void variety_frame(uint32_t texture) {
  port_hal_sdl3.depth_holds_data = false;  // both frames start from a cleared depth buffer
  std::mt19937 random(7);
  auto any = [&](uint32_t n) { return static_cast<uint32_t>(random() % n); };
  port_hal_sdl3_begin_frame(1, 0x80203040);
  for (int i = 0; i < 80; i++) {
    port_hal_state s = any(3) == 0 ? standard_blend() : plain_state();
    s.texture = any(3) ? texture : 0;
    s.tfx = static_cast<uint8_t>(any(4));
    s.tcc = static_cast<uint8_t>(any(2));
    s.filter = static_cast<uint8_t>(any(2));
    s.fog_enable = static_cast<uint8_t>(any(2));
    s.fog_r = 200, s.fog_g = 30, s.fog_b = 90;
    static const uint8_t tests[] = {1, 1, 0, 2, 5, 7};
    s.atst = tests[any(6)];
    s.aref = static_cast<uint8_t>(any(0x90));
    s.afail = static_cast<uint8_t>(any(4));
    s.ztst = static_cast<uint8_t>(1 + any(3));
    s.zwrite = static_cast<uint8_t>(any(2));
    s.exact = static_cast<uint8_t>(any(3) == 0);
    static const uint8_t coords[] = {0, 2, 3};
    s.coord_mode = coords[any(3)];
    s.stq = static_cast<uint8_t>(any(2));
    s.depth_scale = 1;
    float x = static_cast<float>(any(600)), y = static_cast<float>(any(410));
    float w = static_cast<float>(4 + any(60)), h = static_cast<float>(4 + any(40));
    auto corner = [&](float cx, float cy) {
      port_hal_vertex v = vtx(cx, cy, (any(0xFFFFFFFFu) & 0xFFFFFFu) | (any(2) ? 0x80000000u : 0x40000000u),
                              static_cast<float>(any(100)) / 50.0f, static_cast<float>(any(100)) / 50.0f,
                              static_cast<uint8_t>(any(256)));
      // Depth 0 is the cleared depth, which a greater-than test refuses.
      v.z = any(4) == 0 ? 0.0f : static_cast<float>(any(1000)) / 1000.0f;
      v.q = 0.5f + static_cast<float>(any(100)) / 100.0f;
      return v;
    };
    if (any(2))
      batch(0, s, {corner(x, y), corner(x + w, y + h)});
    else
      batch(1, s, {corner(x, y), corner(x + w, y + any(8)), corner(x + any(8), y + h)});
  }
}

}  // namespace

// Each kind of draw has a variant of the fragment shader made for it, and a frame drawn with the
// variants is the frame the general shader draws, pixel for pixel.
TEST(GlBackendShader, VariantsDrawAsTheGeneralShader) {
  if (!have_display()) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  in_child("", [] {
    // A hang guard: Mesa compiles a shader for each new program and state, two frames of them, which
    // took past 600 s on two cores running fifteen other jobs and a build.
    alarm(1200);
    start(1);
    port_hal_sdl3_state& g = port_hal_sdl3;
    for (uint32_t key = 0; key < port_hal_variant_slots; key++) {
      uint32_t snap = key & 7;
      bool made = snap <= 5 && !((key & 8) && snap >= 1 && snap <= 3);
      if ((g.fragment_variants[key] != nullptr) != made) fprintf(stderr, "variant %u\n", key);
      CHECK_OR_DIE((g.fragment_variants[key] != nullptr) == made);
    }
    std::vector<uint32_t> texels(16 * 16);
    for (size_t i = 0; i < texels.size(); i++) {
      static const uint32_t alphas[] = {0, 0x80, 0x33};
      texels[i] = (static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF) | alphas[i % 3] << 24;
    }
    uint32_t id = port_hal_sdl3_texture_create(16, 16, texels.data());
    variety_frame(id);
    bool modes[6] = {};
    bool blended = false;
    for (uint32_t i = 0; i < g.draw_count; i++) {
      modes[g.draws[i].mode] = true;
      blended = blended || g.draws[i].shader_blend;
    }
    for (bool m : modes) CHECK_OR_DIE(m);
    CHECK_OR_DIE(blended);
    std::vector<uint32_t> with_variants = end_frame();
    gpu_shader* saved = g.variants_of;
    g.variants_of = nullptr;
    variety_frame(id);
    std::vector<uint32_t> general = end_frame();
    g.variants_of = saved;
    long differing = 0;
    for (size_t i = 0; i < general.size(); i++) differing += general[i] != with_variants[i];
    if (differing) fprintf(stderr, "%ld pixels differ\n", differing);
    CHECK_OR_DIE(differing == 0);
    port_hal_sdl3_shutdown();
  });
}
