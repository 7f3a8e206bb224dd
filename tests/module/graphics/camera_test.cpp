// The scene cameras' presets, what each screen grid loads into the projection, viewport and view,
// the stage and player tilts, and the widescreen reaches the port's grids leave.
#include <math.h>
#include <string.h>

#include "data_symbols.h"
#include "game/graphics/camera.h"
#include "game/graphics/fl_math.h"
#include "game/graphics/fl_render_state.h"
#include "port/hal/widescreen.h"
#include "port/runtime/ps2_float.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/hal/raster_fixture.h"
#include "tests/module/hal/wide_fixture.h"

using namespace hal_test;

namespace {

// Views the raw cam_w storage as camera records. The index is not checked, so callers must keep to
// the four cameras, 0 to 3.
CAMERA_REC* cam(int32_t n) { return reinterpret_cast<CAMERA_REC*>(cam_w) + n; }

// Degrees to radians through the ps2_float operations, multiplying before dividing. The results go
// into exact comparisons, where a different order of rounding could change the last bit. 180 gives
// about 3.14159.
float rad(float d) { return ps2_float_div(ps2_float_mul(3.1415927f, d), 180.0f); }

// The stage tables and cameras a test sets, and the render state the grids change, put back.
class camera_scope {
 public:
  // Saves first, then sets a neutral start: stage type 0, a 640 by 448 viewport and zeroed tilt
  // and player tables. stage_camera_tbl and cam_w are saved but keep their contents, so a test
  // that depends on them must fill in its own values.
  camera_scope() : stage_(stage_type), acr_(acr_viewport) {
    memcpy(cams_, cam_w, sizeof cams_);
    memcpy(matrices_, flMATRIX, sizeof matrices_);
    memcpy(angles_, stage_angle_tbl__38, sizeof angles_);
    memcpy(pl_angles_, pl_angle_tbl__62, sizeof pl_angles_);
    memcpy(pl_fov_, pl_cam_tbl__63, sizeof pl_fov_);
    memcpy(fov_, stage_camera_tbl, sizeof fov_);
    acr_viewport = FL_VIEWPORT{0, 0, 640, 448, 0.0f, 1.0f};
    memset(stage_angle_tbl__38, 0, sizeof angles_);
    memset(pl_angle_tbl__62, 0, sizeof pl_angles_);
    memset(pl_cam_tbl__63, 0, sizeof pl_fov_);
    stage_type = 0;
  }
  ~camera_scope() {
    stage_type = stage_;
    acr_viewport = acr_;
    memcpy(cam_w, cams_, sizeof cams_);
    memcpy(flMATRIX, matrices_, sizeof matrices_);
    memcpy(stage_angle_tbl__38, angles_, sizeof angles_);
    memcpy(pl_angle_tbl__62, pl_angles_, sizeof pl_angles_);
    memcpy(pl_cam_tbl__63, pl_fov_, sizeof pl_fov_);
    memcpy(stage_camera_tbl, fov_, sizeof fov_);
    // Comes after acr_viewport has its old contents back, because the render state is handed the
    // address of that global.
    flSetRenderState(24, port_addr(&acr_viewport));
  }

 private:
  uint32_t stage_;
  FL_VIEWPORT acr_;
  // The copies in both directions take their length from these arrays, not from the game tables. A
  // test that writes beyond the lengths given here would leave its changes behind for later tests.
  float cams_[64];
  FL_MATRIX matrices_[fl_matrix_slots];
  float angles_[24], pl_angles_[24], pl_fov_[12], fov_[12];
};

// Compares the 64 bytes of a 4 by 4 float matrix, so a match is bit for bit: 0.0 and -0.0 count as
// different.
bool same(const float* a, const float* b) { return memcmp(a, b, 64) == 0; }

// What a grid must leave: the projection, the viewport matrix and the view, each built here from
// the values the grid is expected to use.
struct grid_expect {
  float far, near, fovy;
  FL_VIEWPORT viewport;
  float eye[3], target[3], up[3];
};

// Rebuilds the matrices with the flmat functions and compares them with the slots the grid has
// just loaded, so it must run before anything else loads a matrix. Pass view_too as false where
// the view is not part of the check; the eye, target and up of the expectation then do not matter.
void expect_grid(const grid_expect& e, bool view_too = true) {
  float projection[16], viewport[16], view[16];
  flmatMakeProjection(projection, e.far, e.near, e.fovy, 1.0f);
  // flACRVIEWPORT is held across flmatMakeViewport and put back, so that building the expected
  // matrix leaves the global as the grid under test set it.
  FL_MATRIX acr = flACRVIEWPORT;
  flmatMakeViewport(viewport, e.viewport.x, e.viewport.y, e.viewport.width, e.viewport.height, e.viewport.zmin,
                    e.viewport.zmax);
  flACRVIEWPORT = acr;
  flmatMakeLookAt(view, e.eye, e.target, e.up);
  EXPECT_TRUE(same(flMATRIX[fl_slot_projection].e, projection));
  EXPECT_TRUE(same(flMATRIX[fl_slot_viewport].e, viewport));
  if (view_too) EXPECT_TRUE(same(flMATRIX[fl_slot_view].e, view));
}

// Sets the eye, target, field of view in degrees and a roll of 0, which makes up (0, 1, 0). The
// other fields of the record keep what they held.
void fill_camera(int32_t n, float ex, float ey, float ez, float tx, float ty, float tz, float fovy) {
  CAMERA_REC* c = cam(n);
  const float eye[3] = {ex, ey, ez}, target[3] = {tx, ty, tz};
  memcpy(c->eye, eye, sizeof eye);
  memcpy(c->target, target, sizeof target);
  c->fovy = fovy;
  c->roll = 0;
}

// What the HUD grids should derive from the viewport that camera_scope installs: y goes from 0 to
// -16 and the height from 448 to 480.
constexpr FL_VIEWPORT hud = {0, -16, 640, 480, 0.0f, 1.0f};
constexpr FL_VIEWPORT stage = {0, 0, 640, 448, 0.0f, 1.0f};

}  // namespace

TEST(camera, presets_reset_every_camera_and_set_their_own) {
  camera_scope scope;
  const float pos[4] = {1.0f, 2.0f, 3.0f, 99.0f}, tar[4] = {4.0f, 5.0f, 6.0f, 99.0f};
  memcpy(default_cam_pos, pos, sizeof pos);
  memcpy(default_cam_tar, tar, sizeof tar);
  const int32_t presets[] = {0, 7, 3, 4};
  for (int32_t i = 0; i < 4; i++) {
    CASE("preset", presets[i]);
    // Fills the four records with a junk pattern, so a checked field that camera_init does not
    // write shows up as a failure.
    memset(cam_w, 0xAB, 256);
    // Any value but 255 would do; it makes the check below prove that camera_init wrote the cell.
    scroll_work[76] = 3;
    camera_init(presets[i]);
    EXPECT_EQ(scroll_work[76], 255);
    for (int32_t n = 0; n < 4; n++) {
      const CAMERA_REC* c = cam(n);
      // The height that eye and target share, or -1 where the defaults stay. Preset 3 puts camera
      // 0 at 60 and preset 4 at 4; cameras 1 to 3, and camera 0 under presets 0 and 7, keep 2 for
      // the eye and 5 for the target.
      const float lift = n != 0 ? -1.0f : presets[i] == 3 ? 60.0f : presets[i] == 4 ? 4.0f : -1.0f;
      EXPECT_EQ(c->eye[0], 1.0f);
      EXPECT_EQ(c->eye[1], lift < 0 ? 2.0f : lift);
      EXPECT_EQ(c->target[1], lift < 0 ? 5.0f : lift);
      EXPECT_EQ(c->target[2], 6.0f);
      EXPECT_EQ(c->scene[2], 3.0f);
      EXPECT_EQ(c->fovy, 73.73978f);
      // Half of 73.73978 degrees is 0.6435009 radians, whose tangent is about 0.75. This check
      // pins the exact bits, the next one the value they should mean.
      EXPECT_EQ(c->half_tan, tanf(0.6435009f));
      EXPECT_TRUE(fabsf(c->half_tan - 0.75f) < 1e-6f);
      EXPECT_EQ(c->scene52, 0.0f);
      EXPECT_EQ(c->roll, 0);
      EXPECT_EQ(c->data58, 0);
      EXPECT_EQ(c->data60, 0u);
    }
  }

  // Preset 1: the stage's field of view, and the eye where it spans 480 units.
  stage_camera_tbl[3] = 40.0f;
  stage_type = 0xFFFFFF03u;  // only the low byte is the type
  camera_init(1);
  // Half of the 40 degrees from table entry 3. The tangent is about 0.364, which puts the eye at
  // 240 / 0.364, about 659 units away.
  const float t20 = tanf(rad(20.0f));
  EXPECT_EQ(cam(0)->fovy, 40.0f);
  EXPECT_EQ(cam(0)->half_tan, t20);
  EXPECT_EQ(cam(0)->eye[2], ps2_float_div(240.0f, t20));
  // The same distance in ordinary float arithmetic, within a tolerance, so the expected value does
  // not rest on the ps2_float helpers alone.
  EXPECT_TRUE(fabsf(cam(0)->eye[2] - 240.0f / tanf(20.0f * 3.14159265f / 180.0f)) < 1e-3f);
  EXPECT_EQ(cam(0)->eye[1], 95.0f);
  EXPECT_EQ(cam(0)->target[1], 95.0f);
  EXPECT_EQ(cam(0)->scene52, -0.41f);
  EXPECT_EQ(cam(1)->fovy, 73.73978f);
  // A field of view of 0: the largest positive value, not infinity.
  stage_camera_tbl[3] = 0.0f;
  camera_init(1);
  // Compared as bits because this pattern reads as a NaN to the host, and a NaN is not equal even
  // to itself.
  EXPECT_EQ(ps2_float_bits(cam(0)->eye[2]), 0x7FFFFFFFu);
  // A stage type past the tables: a hole, and the record's own field of view.
  stage_type = 12;
  const uint32_t holes = flow_test::hole_calls("stage_type outside the stage tables");
  camera_init(1);
  EXPECT_EQ(flow_test::hole_calls("stage_type outside the stage tables"), holes + 1);
  EXPECT_EQ(cam(0)->fovy, 73.73978f);
  // With the record's 73.73978 degrees the half tangent is about 0.75, so the eye lands about 320
  // units out.
  EXPECT_EQ(cam(0)->eye[2], ps2_float_div(240.0f, tanf(rad(ps2_float_mul(73.73978f, 0.5f)))));

  // Preset 2: vertical angles of horizontal 70 and 55 degrees at 3:4.
  camera_init(2);
  // The half angle's tangent is scaled by 3/4 and turned back into a full angle: 70 degrees across
  // becomes about 55.4 up and down, and 55 becomes about 42.65.
  const double v70 = 2.0 * atan(0.75 * tan(35.0 * M_PI / 180.0)) * 180.0 / M_PI;
  const double v55 = 2.0 * atan(0.75 * tan(27.5 * M_PI / 180.0)) * 180.0 / M_PI;
  EXPECT_TRUE(fabs(cam(0)->fovy - v70) < 1e-3);
  EXPECT_TRUE(fabs(cam(1)->fovy - v55) < 1e-3);
  EXPECT_EQ(cam(0)->half_tan, tanf(rad(ps2_float_mul(cam(0)->fovy, 0.5f))));
  EXPECT_EQ(cam(1)->half_tan, tanf(rad(ps2_float_mul(cam(1)->fovy, 0.5f))));
  EXPECT_EQ(cam(0)->eye[1], 267.94f);
  EXPECT_EQ(cam(0)->target[2], -177.61f);
  EXPECT_EQ(cam(1)->eye[2], 81.2f);
  EXPECT_EQ(cam(1)->target[0], 0.0f);
  // Camera 2 still has the default eye height, unlike cameras 0 and 1.
  EXPECT_EQ(cam(2)->eye[1], 2.0f);
}

TEST(camera, grids_load_projection_viewport_and_view) {
  camera_scope scope;
  fill_camera(0, 10.0f, 20.0f, 300.0f, 30.0f, 40.0f, 0.0f, 50.0f);
  const float fixed_eye[3] = {0, 0, 0}, fixed_target[3] = {0, 0, -1};
  const float* eye = cam(0)->eye;
  const float* target = cam(0)->target;
  // With fixed set, a row expects the camera at the origin looking down -z; otherwise it expects
  // the eye and target of camera 0. The field of view is in radians.
  struct row {
    const char* label;
    void (*grid)();
    float far, near, fovy;
    const FL_VIEWPORT* viewport;
    bool fixed;
  };
  // 1.2870018 radians is the default 73.74 degrees. The rows that use rad(50.0f) take the field of
  // view from the camera filled in above, so they also show that the record is read.
  static const row rows[] = {
      {"cockpit", [] { camera_set_on_cockpit_grid(); }, 12000.0f, 0.1f, 1.2870018f, &hud, true},
      {"cockpit2", [] { camera_set_on_cockpit2_grid(); }, 12000.0f, 1.0f, 1.2870018f, &hud, true},
      {"gauge", [] { camera_set_on_gauge_grid(); }, 3000.0f, 1.0f, 1.2870018f, &hud, true},
      {"net mode 3", [] { camera_set_on_net_grid(3); }, 3000.0f, 1.0f, 1.2870018f, &hud, true},
      {"stage", [] { camera_set_on_stage_grid(0); }, 120000.0f, 1.0f, rad(50.0f), &stage, false},
      {"ad_demo", [] { camera_set_on_ad_demo_grid(0); }, 120000.0f, 0.1f, rad(50.0f), &hud, false},
      {"demo", [] { camera_set_on_demo_grid(0); }, 12000.0f, 0.1f, rad(50.0f), &hud, false},
  };
  for (int32_t i = 0; i < 7; i++) {
    const row& r = rows[i];
    CASE(r.label, i);
    r.grid();
    grid_expect e = {r.far, r.near, r.fovy, *r.viewport, {}, {}, {0, 1, 0}};
    memcpy(e.eye, r.fixed ? fixed_eye : eye, 12);
    memcpy(e.target, r.fixed ? fixed_target : target, 12);
    expect_grid(e);
    EXPECT_EQ(acr_viewport.y, 0);  // the HUD viewport is a copy
  }
  // The fixed camera's view is the identity.
  CASE("identity view", 0);
  camera_set_on_gauge_grid();
  // Indices 0, 5, 10 and 15 are the diagonal of the 4 by 4 matrix.
  for (int32_t k = 0; k < 16; k++) EXPECT_EQ(flMATRIX[fl_slot_view].e[k], k % 5 == 0 ? 1.0f : 0.0f);

  // Net grid mode 0: from (0, 0, 950) toward the origin.
  camera_set_on_net_grid(0);
  expect_grid({3000.0f, 1.0f, 0.4989432f, hud, {0, 0, 950.0f}, {0, 0, 0}, {0, 1, 0}});

  // A quarter-turn roll: up is (1, nearly 0, 0), which becomes the view's y axis.
  fill_camera(0, 0, 0, 0, 0, 0, -1, 50.0f);
  // A full turn of roll is 65536 units, so 16384 is a quarter: 6.2831855 * 16384 / 65536 is about
  // 1.5708 radians. The sine and cosine of that give the expected up vector.
  cam(0)->roll = 16384;
  camera_set_on_demo_grid(0);
  const float r = ps2_float_mul(ps2_float_mul(6.2831855f, 16384.0f), 1.0f / 65536.0f);
  expect_grid({12000.0f, 0.1f, rad(50.0f), hud, {0, 0, 0}, {0, 0, -1}, {sinf(r), cosf(r), 0}});
  // Elements 1 and 5 are the x and y parts of the view's y axis. A tolerance is needed because the
  // cosine of the rounded quarter turn is not exactly 0.
  EXPECT_TRUE(fabsf(flMATRIX[fl_slot_view].e[1] - 1.0f) < 1e-6f);
  EXPECT_TRUE(fabsf(flMATRIX[fl_slot_view].e[5]) < 1e-6f);

  // The HUD viewport follows acr_viewport: y - 16, height 480.
  acr_viewport = FL_VIEWPORT{5, 10, 600, 400, 0.25f, 0.75f};
  camera_set_on_cockpit_grid();
  expect_grid({12000.0f, 0.1f, 1.2870018f, {5, -6, 600, 480, 0.25f, 0.75f}, {0, 0, 0}, {0, 0, -1}, {0, 1, 0}});
}

TEST(camera, stage_grid_tilts_camera_0_and_player_grid_every_camera) {
  camera_scope scope;
  stage_type = 4;
  // The angle tables hold a pair for each stage type, so type 4 reads entries 8 and 9.
  // pl_cam_tbl__63 holds one value for each type, read at entry 4.
  stage_angle_tbl__38[8] = 10.0f;  // target angle
  stage_angle_tbl__38[9] = -5.0f;  // eye angle
  pl_angle_tbl__62[8] = 20.0f;
  pl_angle_tbl__62[9] = 7.0f;
  pl_cam_tbl__63[4] = 33.0f;
  for (int32_t n = 0; n < 4; n++) fill_camera(n, 1.0f, 2.0f, 3.0f, 31.0f, 12.0f, 43.0f, 60.0f);
  const float d = 50.0f;  // horizontal distance (30, 40)
  // Each height moves by the horizontal distance times the tangent of its angle. At 10 degrees the
  // target goes from 12 to about 20.8, and at -5 degrees the eye goes from 2 to about -2.4. Far
  // and near stay 0 here and must be filled in before the check.
  auto tilted = [&](float a, float b, float fovy) {
    grid_expect e = {0, 0, fovy, stage, {1.0f, 2.0f, 3.0f}, {31.0f, 12.0f, 43.0f}, {0, 1, 0}};
    e.target[1] = ps2_float_add_aligned(12.0f, ps2_float_mul(d, tanf(rad(a))));
    e.eye[1] = ps2_float_add_aligned(2.0f, ps2_float_mul(d, tanf(rad(b))));
    return e;
  };
  for (int32_t n = 0; n < 4; n++) {
    CASE("camera", n);
    camera_set_on_stage_grid(n);
    // The stage grid tilts camera 0 alone; for the others, angles of 0 leave the heights as
    // filled.
    grid_expect e = n == 0 ? tilted(10.0f, -5.0f, rad(60.0f)) : tilted(0.0f, 0.0f, rad(60.0f));
    e.far = 120000.0f;
    e.near = 1.0f;
    expect_grid(e);
    camera_set_on_player_grid(n);
    // The player grid tilts all four cameras and takes its 33 degrees from the table in place of
    // the record's 60.
    e = tilted(20.0f, 7.0f, rad(33.0f));
    e.far = 1000.0f;
    e.near = 0.1f;
    expect_grid(e);
  }

  // A stage type past the tables: no tilt and the record's own field of view; a camera past cam_w
  // is camera 0.
  stage_type = 200;  // -56 as the signed byte
  // Sets camera 0 apart from the others, whose target height is 12. The 100 expected below then
  // proves that camera number 7 fell back to camera 0.
  cam(0)->target[1] = 100.0f;
  const uint32_t holes = flow_test::hole_calls("camera number outside cam_w");
  camera_set_on_player_grid(7);
  EXPECT_EQ(flow_test::hole_calls("camera number outside cam_w"), holes + 1);
  expect_grid({1000.0f, 0.1f, rad(60.0f), stage, {1.0f, 2.0f, 3.0f}, {31.0f, 100.0f, 43.0f}, {0, 1, 0}});
}

TEST(camera, system_start_defaults) {
  camera_scope scope;
  const float dfs[4] = {1, 2, 3, 4}, spc[4] = {5, 6, 7, 8}, amb[4] = {9, 10, 11, 12}, dir[3] = {0, 0, 2},
              pos[3] = {13, 14, 15};
  memcpy(default_light_dfs, dfs, sizeof dfs);
  memcpy(default_light_spc, spc, sizeof spc);
  memcpy(default_light_amb, amb, sizeof amb);
  memcpy(default_light_dir, dir, sizeof dir);
  memcpy(default_light_pos, pos, sizeof pos);
  // The lights and flSystemRenderState are not covered by camera_scope, so the test saves them
  // here and puts them back itself.
  FL_LIGHT lights[3];
  memcpy(lights, flLIGHT, sizeof lights);
  const uint32_t state = flSystemRenderState;
  memset(&acr_light, 0xCD, sizeof acr_light);
  // Sets the bits first, so that finding them at 0 afterwards shows that AR_light_init cleared
  // them.
  flSystemRenderState |= 0x380 | 0xC;
  AR_light_init();
  EXPECT_EQ(acr_light.kind, 0u);
  EXPECT_EQ(acr_light.specular[3], 8.0f);
  EXPECT_EQ(acr_light.position[2], 15.0f);
  for (int32_t i = 0; i < 3; i++) {
    CASE("light", i);
    EXPECT_EQ(flLIGHT[i].ambient[0], 9.0f);
    EXPECT_EQ(flLIGHT[i].direction[2], 1.0f);  // normalised by the light state
  }
  EXPECT_EQ(flSystemRenderState & (0x380u | 0xCu), 0u);
  memcpy(flLIGHT, lights, sizeof lights);
  flSystemRenderState = state;

  // Deliberately unlike the defaults, so the 640 by 448 below has to come from AR_camera_init.
  acr_viewport = FL_VIEWPORT{1, 2, 3, 4, 0.5f, 0.5f};
  AR_camera_init();
  EXPECT_EQ(acr_viewport.width, 640);
  EXPECT_EQ(acr_viewport.height, 448);
  expect_grid({3000.0f, 1.0f, 1.2870018f, stage, {0, 0, 0}, {0, 0, -1}, {0, 1, 0}}, false);
}

namespace {

// A wide frame and the cameras, both put back at the end.
class wide_grid_scope {
 public:
  explicit wide_grid_scope(int32_t margin) : wide_(margin) {}

 private:
  // Declared before cameras_, so it is set up first and torn down last: the cameras are put back
  // while the wide frame is still in place.
  wide_scope wide_;
  camera_scope cameras_;
};

// Draws a rectangle from x 0 to 640 and submits it through port_wide_submit, so the scissor of the
// resulting batch shows how far the current reaches let it extend.
void submit_full_width() {
  port_hal_vertex v[2] = {at(0.0f, 0.0f), at(640.0f, 10.0f)};
  port_hal_state s = plain_state();
  port_wide_submit(PORT_HAL_RECTANGLES, &s, v, 2);
}

}  // namespace

TEST(camera, port_grids_leave_the_widescreen_reaches) {
  struct grid {
    const char* label;
    void (*set)();
    int32_t kind;
  };
  static const grid grids[] = {
      {"cockpit", [] { camera_set_on_cockpit_grid(); }, 0},
      {"cockpit2", [] { camera_set_on_cockpit2_grid(); }, 0},
      {"gauge", [] { camera_set_on_gauge_grid(); }, 2},
      {"player", [] { camera_set_on_player_grid(0); }, 0},
      {"ad_demo", [] { camera_set_on_ad_demo_grid(0); }, 0},
      {"demo", [] { camera_set_on_demo_grid(0); }, 0},
  };
  struct setting {
    int32_t margin;
    uint8_t pillar;
    uint32_t probe;
    int32_t right, left;
    int16_t x0, x1;  // scissor of a full-width rectangle drawn next
  };
  // The scissor runs from margin - left to margin + 639 + right. In the first row that is 0 to
  // 853, the full wide frame; with the pillar box it is 107 to 746, the middle 640 columns. The
  // probe row gives 107 + 320 and 746 - 319, both 427: a single column.
  static const setting settings[] = {
      {107, 0, 0, 107, 107, 0, 853},
      {107, 1, 0, 0, 0, 107, 746},
      {107, 0, 0x102030, -319, -320, 427, 427},
      {0, 0, 0, 0, 0, 0, 639},
  };
  for (int32_t g = 0; g < 6; g++)
    for (int32_t s = 0; s < 4; s++) {
      CASE(grids[g].label, s);
      wide_grid_scope wide(settings[s].margin);
      port_wide.middle_only = settings[s].pillar;
      port_wide_probe.probe = settings[s].probe;
      // 55 and the 9 below match no expected value, so the checks pass only if the grid itself
      // wrote the fields.
      port_wide.left = port_wide.right = 55;
      port_wide_probe.draw_pass = 9;
      grids[g].set();
      EXPECT_EQ(port_wide.right, settings[s].right);
      EXPECT_EQ(port_wide.left, settings[s].left);
      EXPECT_EQ(port_wide_probe.draw_pass, grids[g].kind);
      submit_full_width();
      port_hal_submit_end();
      ASSERT_EQ(batch_count, 1u);
      EXPECT_EQ(batches[0].state.scissor_x0, settings[s].x0);
      EXPECT_EQ(batches[0].state.scissor_x1, settings[s].x1);
    }

  // The net grid leaves the widescreen state as it finds it.
  wide_grid_scope wide(107);
  port_wide.left = 3;
  port_wide_probe.draw_pass = 1;
  camera_set_on_net_grid(0);
  EXPECT_EQ(port_wide.left, 3);
  EXPECT_EQ(port_wide_probe.draw_pass, 1);
}

TEST(camera, stage_grid_reaches_and_the_probe_clear) {
  {
    // No probe, no pillar box: the reaches stay as they were.
    wide_grid_scope wide(107);
    // Two different values, so that a mix-up of left and right would show as well as a write.
    port_wide.left = 20;
    port_wide.right = 30;
    camera_set_on_stage_grid(0);
    EXPECT_EQ(port_wide.left, 20);
    EXPECT_EQ(port_wide.right, 30);
    EXPECT_EQ(port_wide_probe.draw_pass, 1);
    port_hal_submit_end();
    // Without a probe colour the stage grid submits no clear.
    EXPECT_EQ(batch_count, 0u);
  }
  struct row {
    uint8_t pillar;
    int32_t reach;
  };
  // With a probe colour the stage grid does write the reaches: the whole margin, or 0 under the
  // pillar box. It does not shrink them to a single column as the grids in the test above do.
  static const row rows[] = {{0, 107}, {1, 0}};
  for (int32_t i = 0; i < 2; i++) {
    CASE("pillar box", rows[i].pillar);
    wide_grid_scope wide(107);
    port_wide.middle_only = rows[i].pillar;
    port_wide_probe.probe = 0x4080C0;
    port_wide.left = port_wide.right = -5;
    camera_set_on_stage_grid(0);
    EXPECT_EQ(port_wide.left, rows[i].reach);
    EXPECT_EQ(port_wide.right, rows[i].reach);
    port_hal_submit_end();
    // The whole wide frame cleared to the probe colour.
    ASSERT_EQ(batch_count, 1u);
    const port_hal_vertex* v = batch_vertices(0);
    // 640 plus a margin of 107 on both sides. The pillar box row expects the same width, so the
    // clear covers the margins there too.
    EXPECT_EQ(v[1].x, 854.0f);
    // The probe colour 0x4080C0 is split from the high byte down into red 0x40, green 0x80 and
    // blue 0xC0.
    EXPECT_EQ(v[1].r, 0x40);
    EXPECT_EQ(v[1].g, 0x80);
    EXPECT_EQ(v[1].b, 0xC0);
  }
}
