// The title logo: the scene set-up with its eight logo objects and two cameras, and the first
// camera's slow rise and fall while the title shows.
#include <math.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/match_calls.h"
#include "game/flow/sys.h"
#include "game/graphics/camera.h"
#include "game/menus/menu_calls.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint32_t wipe_list = 9;
constexpr int32_t title_load_set = 17;
constexpr float pi = 3.14159265358979f;

CAMERA_REC* camera(int32_t n) { return reinterpret_cast<CAMERA_REC*>(cam_w) + n; }

// 2 atan(0.75 tan(half)) in degrees, each step truncated as the console forms it.
float view_angle(float half) {
  float t = ps2_float_mul(tanf(half), 0.75f);
  float a = ps2_float_mul(atanf(t), 180.0f);
  return ps2_float_mul(ps2_float_div(a, pi), 2.0f);
}

void place(CAMERA_REC* c, const float* placement, float half) {
  memcpy(c->eye, placement, 12);
  memcpy(c->target, placement + 3, 12);
  c->fovy = view_angle(half);
  c->scene52 = 0.0f;
  c->roll = 0;
}

}  // namespace

extern "C" {

void TitleLogoDispInit() {
  memset(ScreenWork, 0, sizeof ScreenWork);
  Work_chain_init(wipe_list);
  bg_type = 1;
  flSetRenderState(20, bg_color_tbl[1]);
  Palette_Init();
  Texture_Init();
  Work_init_all();
  match_call::fog_init(0);
  menu_call::load_set(title_load_set);

  dm15_00_set();  // an exhausted pool shows the logo with what was made

  CAMERA_REC* c0 = camera(0);
  place(c0, demo_wait_pos_tar, 0.47996554f);
  for (int32_t k = 0; k < 3; k++) {
    c0->eye[k] = ps2_float_mul(c0->eye[k], 10.0f);
    c0->target[k] = ps2_float_mul(c0->target[k], 10.0f);
  }
  CAMERA_REC* c1 = camera(1);
  place(c1, demo_wait_pos_tar + 6, pi / 4.0f);
  SYSTEM_WORK* s = sys_work();
  s->scene_step = 0;
  s->body_step = 0;
  uint16_t zero = 0;
  memcpy(&c1->data60, &zero, 2);
}

void TitleLogoCamMove() {
  CAMERA_REC* c = camera(0);
  float angle = ps2_float_add(c->scene[0], 0.6f);
  if (angle >= 360.0f) angle = ps2_float_sub(angle, 360.0f);
  c->scene[0] = angle;
  float radians = ps2_float_div(ps2_float_mul(angle, pi), 180.0f);
  float y = ps2_float_add(860.0f, ps2_float_mul(250.0f, cosf(radians)));
  c->eye[1] = ps2_float_mul(10.0f, y);
}

}  // extern "C"
