// Records the calls the screen drawing makes into the other drawing units (work-model drawing,
// camera grids, text output, dialogue windows) and into the stack transfers, in order,
// with what the frame looked like at each call: whether the depth buffer was cleared since the
// previous call and whether the framebuffer's middle pixel is still the black clear.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/graphics/draw_steps.h"
#include "game/graphics/fight_frame_draw.h"
#include "game/graphics/fl_math.h"
#include "game/graphics/fl_render_state.h"
#include "port/hal/raster.h"
#include "tests/module/flow/flow_fixture.h"

namespace draw_calls {

enum callee : uint32_t {
  c_ambience,
  c_model,        // a = list
  c_stage_grid,   // a = camera
  c_player_grid,  // a = camera
  c_demo_grid,    // a = camera
  c_net_grid,     // a = mode
  c_cockpit_grid,
  c_gauge_grid,
  c_no2code,  // a = source address
  c_fontput,  // a = x, b = y, name = text
  c_serifu,
  c_transfer,  // a = kind (stack_transfer_kind), b = work address
};

struct call {
  callee what;
  int32_t a, b;
  uint32_t rs103, rs97;  // render states 103 and 97 at the call
  bool depth_cleared;    // the depth buffer was cleared since the previous recorded call
  bool drawn;            // the middle pixel is no longer black
  int32_t attribute;     // FontPut's attribute
  char text[24];         // FontPut's text
};

constexpr uint32_t max_calls = 256;
inline call calls[max_calls];
inline uint32_t count;
inline int32_t no2code_length = 8;  // what the fake no2code answers

// The render states the drawing sets, as the library keeps them.
inline uint32_t rs13() { return flSystemRenderOperation & 0xC00u; }
inline uint32_t rs93() { return flSystemRenderOperation & 0xFFu; }
inline uint32_t rs97() { return flSystemRenderOperation & 0x10000u; }
inline uint32_t rs103() { return flPs2ZOpe.mode; }

inline float* zbuffer() { return port_zbuffer() ? port_at<float>(port_zbuffer()) : nullptr; }
inline const uint8_t* middle_pixel() {
  return port_framebuffer() ? port_at<uint8_t>(port_framebuffer()) + 4 * (224 * flWidth + 320) : nullptr;
}
constexpr float z_marker = 1234.5f;

inline call& add(callee what, int32_t a = 0, int32_t b = 0) {
  static call spare;
  call& c = count < max_calls ? calls[count] : spare;
  count++;
  memset(&c, 0, sizeof c);
  c.what = what;
  c.a = a;
  c.b = b;
  c.rs103 = rs103();
  c.rs97 = rs97();
  float* z = zbuffer();
  if (z) {
    c.depth_cleared = z[0] != z_marker;
    z[0] = z_marker;
  }
  const uint8_t* p = middle_pixel();
  c.drawn = p && (p[0] | p[1] | p[2]) != 0;
  return c;
}

inline void r_ambience() { add(c_ambience); }
inline void r_model(uint32_t list) { add(c_model, static_cast<int32_t>(list)); }
inline void r_stage_grid(int32_t n) { add(c_stage_grid, n); }
inline void r_player_grid(int32_t n) { add(c_player_grid, n); }
inline void r_demo_grid(int32_t n) { add(c_demo_grid, n); }
inline void r_net_grid(int32_t n) { add(c_net_grid, n); }
inline void r_cockpit_grid() { add(c_cockpit_grid); }
inline void r_gauge_grid() { add(c_gauge_grid); }
inline int32_t r_no2code(uint32_t source, uint32_t destination) {
  add(c_no2code, static_cast<int32_t>(source));
  char* d = port_at<char>(destination);
  for (int32_t i = 0; i < no2code_length; i++) d[i] = static_cast<char>('A' + i);
  d[no2code_length] = 0;
  return no2code_length;
}
inline void r_fontput(float, uint32_t record) {
  const uint8_t* r = port_at<uint8_t>(record);
  int16_t x, y;
  memcpy(&x, r, 2);
  memcpy(&y, r + 2, 2);
  call& c = add(c_fontput, x, y);
  memcpy(&c.attribute, r + 4, 4);
  strncpy(c.text, reinterpret_cast<const char*>(r + 8), sizeof c.text - 1);
}
inline void r_serifu() { add(c_serifu); }
inline void r_effect(WORK* w) { add(c_transfer, stack_transfer_effect, static_cast<int32_t>(port_addr(w))); }
inline void r_player(WORK* w) { add(c_transfer, stack_transfer_player, static_cast<int32_t>(port_addr(w))); }
inline void r_other(WORK* w) { add(c_transfer, stack_transfer_other, static_cast<int32_t>(port_addr(w))); }

// Points the drawing steps and the stack transfers at the recorders until the scope ends.
class scope {
 public:
  scope() {
    namespace d = draw_steps;
    count = 0;
    no2code_length = 8;
    s_ = {d::draw_ambience_set, d::draw_work_model, d::camera_set_on_stage_grid,
          d::camera_set_on_player_grid, d::camera_set_on_demo_grid, d::camera_set_on_net_grid,
          d::camera_set_on_cockpit_grid, d::camera_set_on_gauge_grid, d::no2code, d::FontPut,
          d::SerifuDraw__matched};
    set({r_ambience, r_model, r_stage_grid, r_player_grid, r_demo_grid, r_net_grid, r_cockpit_grid,
         r_gauge_grid, r_no2code, r_fontput, r_serifu});
    memcpy(saved_, draw_stack_transfer, sizeof saved_);
    draw_stack_transfer[stack_transfer_effect] = r_effect;
    draw_stack_transfer[stack_transfer_player] = r_player;
    draw_stack_transfer[stack_transfer_other] = r_other;
  }
  ~scope() {
    set(s_);
    memcpy(draw_stack_transfer, saved_, sizeof saved_);
  }

 private:
  struct steps {
    void (*ambience)();
    void (*model)(uint32_t);
    void (*stage_grid)(int32_t);
    void (*player_grid)(int32_t);
    void (*demo_grid)(int32_t);
    void (*net_grid)(int32_t);
    void (*cockpit_grid)();
    void (*gauge_grid)();
    int32_t (*no2code)(uint32_t, uint32_t);
    void (*fontput)(float, uint32_t);
    void (*serifu)();
  };
  static void set(const steps& s) {
    namespace d = draw_steps;
    d::draw_ambience_set = s.ambience;
    d::draw_work_model = s.model;
    d::camera_set_on_stage_grid = s.stage_grid;
    d::camera_set_on_player_grid = s.player_grid;
    d::camera_set_on_demo_grid = s.demo_grid;
    d::camera_set_on_net_grid = s.net_grid;
    d::camera_set_on_cockpit_grid = s.cockpit_grid;
    d::camera_set_on_gauge_grid = s.gauge_grid;
    d::no2code = s.no2code;
    d::FontPut = s.fontput;
    d::SerifuDraw__matched = s.serifu;
  }
  steps s_;
  void (*saved_[3])(WORK*);
};

// The calls of one kind, in order.
inline uint32_t calls_of(callee what, const call** out, uint32_t max) {
  uint32_t n = 0;
  for (uint32_t i = 0; i < count && i < max_calls; i++) {
    if (calls[i].what == what && n < max) out[n++] = &calls[i];
  }
  return n;
}

// A fixed camera in front of the screen for the full-screen rectangles: identity view, the
// system start's projection and viewport.
inline void fixed_camera() {
  float view[16];
  flmatInit(view);
  flSetRenderState(22, port_addr(view));
  flmatrMakeProjection(32, 3000.0f, 1.0f, 1.2870018f, 1.0f);
  FL_VIEWPORT vp = {0, 0, 640, 448, 0.0f, 1.0f};
  flSetRenderState(24, port_addr(&vp));
}

// Fresh pools and system record, the two players on their sides with character ids 0 and 1
// (shift them with `first_id`), no draw stacks.
inline void fresh_fight(uint8_t first_id = 0) {
  flow_test::fresh_pools();
  Sys = port_addr(SystemWork);
  memset(SystemWork, 0, sizeof SystemWork);
  memset(Trans_stk_ctr, 0, sizeof Trans_stk_ctr);
  for (int32_t i = 0; i < 2; i++) {
    player_work[i].side_no = static_cast<uint8_t>(i);
    player_work[i].wk.char_id = static_cast<uint8_t>(first_id + i);
  }
}

}  // namespace draw_calls
