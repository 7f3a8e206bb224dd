// The scene cameras' reset at every scene set-up, the default projection, viewport and light of the
// system start, and the game's screen grids: each loads a projection, a viewport and a view.
#include "game/graphics/camera.h"

#include <math.h>
#include <string.h>

#include "data_symbols.h"
#include "game/graphics/fl_math.h"
#include "game/graphics/fl_render_state.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/module_address.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr float pi = 3.1415927f;
float rad(float degrees) { return ps2_float_div(ps2_float_mul(pi, degrees), 180.0f); }
float deg(float radians) { return ps2_float_div(ps2_float_mul(180.0f, radians), pi); }

constexpr float hud_fovy = 1.2870018f;  // 73.73978 degrees: the half angle's tangent is 0.75
constexpr float default_fovy = 73.73978f;
constexpr int32_t stage_types = 12;
constexpr uint32_t scroll_shake = 76;
constexpr uint8_t no_shake = 255;

// The net grid's two mode-dependent values: z of the point off the origin, field of view.
constexpr float net_grid_tbl[4] = {-1.0f, 950.0f, 1.2870018f, 0.4989432f};

CAMERA_REC* camera(int32_t n) { return reinterpret_cast<CAMERA_REC*>(cam_w) + n; }

// The stage tables are indexed by the low byte of stage_type, read signed; a type past them comes
// from bad data and leaves the table steps out.
bool stage_index(int32_t* index) {
  const int32_t t = static_cast<int8_t>(stage_type & 0xFF);
  if (t < 0 || t >= stage_types) {
    port_asm_hole("stage_type outside the stage tables");
    return false;
  }
  *index = t;
  return true;
}

int32_t camera_number(int32_t n) {
  if (n >= 0 && n < cam_w_count) return n;
  port_asm_hole("camera number outside cam_w");
  return 0;
}

void set_grid(float far, float near, float fovy, const FL_VIEWPORT& viewport, const float* eye, const float* target,
              const float* up) {
  flmatrMakeProjection(fl_slot_projection, far, near, fovy, 1.0f);
  flSetRenderState(24, port_addr(&viewport));
  float view[16];
  flmatMakeLookAt(view, eye, target, up);
  flSetRenderState(22, port_addr(view));
}

// acr_viewport widened to 480 lines, 16 of them above the frame.
FL_VIEWPORT hud_viewport() {
  FL_VIEWPORT v = acr_viewport;
  v.y = ps2_float_to_int(ps2_float_sub_aligned(ps2_float_from_int(v.y), ps2_float_bits(16.0f)));
  v.height = 480;
  return v;
}

void fixed_grid(float far, float near) {
  static const float eye[3] = {0.0f, 0.0f, 0.0f}, target[3] = {0.0f, 0.0f, -1.0f}, up[3] = {0.0f, 1.0f, 0.0f};
  set_grid(far, near, hud_fovy, hud_viewport(), eye, target, up);
}

enum class tilt { none, stage, player };

// A grid seen from camera record n: tilted by the stage type's angles where asked, turned by its
// roll, with the record's field of view unless the player grid's table gives one.
void camera_grid(int32_t n, tilt kind, float far, float near, const FL_VIEWPORT& viewport) {
  n = camera_number(n);
  const CAMERA_REC* c = camera(n);
  float eye[3], target[3];
  memcpy(eye, c->eye, sizeof eye);
  memcpy(target, c->target, sizeof target);
  float fovy = c->fovy;
  int32_t t = 0;
  const bool tilted = kind == tilt::player || (kind == tilt::stage && n == 0);
  if (tilted && stage_index(&t)) {
    const float* angles = kind == tilt::stage ? &stage_angle_tbl__38[2 * t] : &pl_angle_tbl__62[2 * t];
    const float dx = ps2_float_sub_aligned(target[0], eye[0]), dz = ps2_float_sub_aligned(target[2], eye[2]);
    const float d = flSqrt(ps2_float_add_aligned(ps2_float_mul(dx, dx), ps2_float_mul(dz, dz)));
    target[1] = ps2_float_add_aligned(target[1], ps2_float_mul(d, tanf(rad(angles[0]))));
    eye[1] = ps2_float_add_aligned(eye[1], ps2_float_mul(d, tanf(rad(angles[1]))));
    if (kind == tilt::player) fovy = pl_cam_tbl__63[t];
  }
  const float r = ps2_float_mul(ps2_float_mul(6.2831855f, static_cast<float>(c->roll)), 1.0f / 65536.0f);
  const float up[3] = {sinf(r), cosf(r), 0.0f};
  set_grid(far, near, rad(fovy), viewport, eye, target, up);
}

void set_fovy(CAMERA_REC* c, float f) {
  c->fovy = f;
  c->half_tan = tanf(rad(ps2_float_mul(f, 0.5f)));
}

}  // namespace

extern "C" {

void camera_init(int32_t preset) {
  for (int32_t n = 0; n < cam_w_count; n++) {
    CAMERA_REC* c = camera(n);
    memcpy(c->eye, default_cam_pos, sizeof c->eye);
    memcpy(c->target, default_cam_tar, sizeof c->target);
    memcpy(c->scene, default_cam_pos, sizeof c->scene);
    c->half_tan = tanf(0.6435009f);
    c->fovy = default_fovy;
    c->scene52 = 0.0f;
    c->roll = 0;
    c->data58 = 0;
    c->data60 = 0;
  }
  scroll_work[scroll_shake] = no_shake;
  CAMERA_REC* c0 = camera(0);
  switch (preset) {
    case 1: {
      int32_t t = 0;
      set_fovy(c0, stage_index(&t) ? stage_camera_tbl[t] : c0->fovy);
      c0->target[1] = 95.0f;
      c0->eye[1] = 95.0f;
      // The distance at which the field of view spans 480 units.
      c0->eye[2] = ps2_float_div(240.0f, tanf(rad(ps2_float_mul(c0->fovy, 0.5f))));
      c0->scene52 = -0.41f;
      break;
    }
    case 2: {
      // Vertical angles of horizontal 70 and 55 degrees at a height-to-width ratio of 0.75.
      set_fovy(c0, ps2_float_mul(2.0f, deg(atanf(ps2_float_mul(0.75f, tanf(0.6108653f))))));
      const float eye0[3] = {0.0f, 267.94f, -44.73f}, target0[3] = {0.0f, 306.37f, -177.61f};
      memcpy(c0->eye, eye0, sizeof eye0);
      memcpy(c0->target, target0, sizeof target0);
      CAMERA_REC* c1 = camera(1);
      c1->fovy = ps2_float_mul(2.0f, deg(atanf(ps2_float_mul(0.75f, tanf(0.4799655f)))));
      const float eye1[3] = {0.0f, 0.0f, 81.2f}, target1[3] = {0.0f, 0.0f, 0.0f};
      memcpy(c1->eye, eye1, sizeof eye1);
      memcpy(c1->target, target1, sizeof target1);
      c1->half_tan = tanf(rad(ps2_float_mul(c1->fovy, 0.5f)));
      break;
    }
    case 3:
      c0->eye[1] = c0->target[1] = 60.0f;
      break;
    case 4:
      c0->eye[1] = c0->target[1] = 4.0f;
      break;
    default:
      break;
  }
}

void AR_camera_init() {
  flmatrMakeProjection(fl_slot_projection, 3000.0f, 1.0f, hud_fovy, 1.0f);
  acr_viewport = FL_VIEWPORT{0, 0, 640, 448, 0.0f, 1.0f};
  flSetRenderState(24, port_addr(&acr_viewport));
}

void AR_light_init() {
  acr_light.kind = 0;
  memcpy(acr_light.diffuse, default_light_dfs, sizeof acr_light.diffuse);
  memcpy(acr_light.specular, default_light_spc, sizeof acr_light.specular);
  memcpy(acr_light.ambient, default_light_amb, sizeof acr_light.ambient);
  memcpy(acr_light.direction, default_light_dir, sizeof acr_light.direction);
  memcpy(acr_light.position, default_light_pos, sizeof acr_light.position);
  for (uint32_t light = 89; light <= 91; light++) flSetRenderState(light, port_addr(&acr_light));
  flSetRenderState(1, 0);
  flSetRenderState(2, 0);
}

void camera_set_on_cockpit_grid__matched() { fixed_grid(12000.0f, 0.1f); }
void camera_set_on_cockpit2_grid__matched() { fixed_grid(12000.0f, 1.0f); }
void camera_set_on_gauge_grid__matched() { fixed_grid(3000.0f, 1.0f); }

void camera_set_on_net_grid(int32_t mode) {
  const bool near_view = mode == 0;
  float eye[3] = {0.0f, 0.0f, 0.0f}, target[3] = {0.0f, 0.0f, 0.0f};
  const float up[3] = {0.0f, 1.0f, 0.0f};
  (near_view ? eye : target)[2] = net_grid_tbl[near_view ? 1 : 0];
  set_grid(3000.0f, 1.0f, net_grid_tbl[near_view ? 3 : 2], hud_viewport(), eye, target, up);
}

void camera_set_on_stage_grid__matched(int32_t n) { camera_grid(n, tilt::stage, 120000.0f, 1.0f, acr_viewport); }
void camera_set_on_player_grid__matched(int32_t n) { camera_grid(n, tilt::player, 1000.0f, 0.1f, acr_viewport); }
void camera_set_on_ad_demo_grid__matched(int32_t n) { camera_grid(n, tilt::none, 120000.0f, 0.1f, hud_viewport()); }
void camera_set_on_demo_grid__matched(int32_t n) { camera_grid(n, tilt::none, 12000.0f, 0.1f, hud_viewport()); }

}  // extern "C"
