// The advertisement demo's camera: four views of cam_w moved along keyframed tracks of the game
// data (times, eyes, targets, rolls) by the demo clock, one section a scene set-up or run frame.
#include "game/demos/attract/attract_camera.h"

#include "data_symbols.h"
#include "game/demos/attract/attract.h"
#include "game/demos/attract/key_walk.h"
#include "game/graphics/camera.h"
#include "game/graphics/fl_math.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/module_address.h"
#include "port/runtime/ps2_float.h"

namespace {

// The view angles' half-angles in radians, as float bits: 27.5, 30, 70 and 45 degrees.
constexpr uint32_t angle_27_5 = 0x3EF5BE0Bu;
constexpr uint32_t angle_30 = 0x3F060A92u;
constexpr uint32_t angle_70 = 0x3F9C61ABu;
constexpr uint32_t angle_45 = 0x3F490FDBu;
constexpr uint32_t pi_bits = 0x40490FDBu;
// Scene 1's second view stands rolled by about 10 degrees.
constexpr uint16_t scene1_view1_roll = 1820;
constexpr int32_t last_section = 11;

// Key bytes of the three tracks in the system record.
constexpr uint32_t track_a = 3;
constexpr uint32_t track_b = 4;
constexpr uint32_t track_c = 5;

CAMERA_REC* view(int32_t n) { return reinterpret_cast<CAMERA_REC*>(cam_w) + n; }
float& roll_degrees(CAMERA_REC* v) { return *reinterpret_cast<float*>(v->data40); }

// One track of keyframe tables, each with the bytes up to the next table.
struct track {
  uint32_t key_byte;
  int32_t view;
  const uint32_t* times;
  uint32_t time_bytes;
  const float* eyes;
  uint32_t eye_bytes;
  const float* targets;
  uint32_t target_bytes;
  const float* rolls;  // nullptr: the track has no roll
  uint32_t roll_bytes;
};

#define AD_TRACK(BYTE, VIEW, T, P, Q) \
  track { BYTE, VIEW, T, port_data_size_##T, P, port_data_size_##P, Q, port_data_size_##Q, nullptr, 0 }
#define AD_ROLL_TRACK(BYTE, VIEW, T, P, Q, R)                                                         \
  track {                                                                                              \
    BYTE, VIEW, T, port_data_size_##T, P, port_data_size_##P, Q, port_data_size_##Q, R, port_data_size_##R \
  }

// The last key every table of the track holds: a key byte never passes it.
int32_t last_key(const track& t) {
  uint32_t n = t.time_bytes / 4;
  if (t.eye_bytes / 12 < n) n = t.eye_bytes / 12;
  if (t.target_bytes / 12 < n) n = t.target_bytes / 12;
  if (t.rolls != nullptr && t.roll_bytes / 4 < n) n = t.roll_bytes / 4;
  return static_cast<int32_t>(n) - 1;
}

// Key k of the track's eye and target on its view.
void take_key(const track& t, CAMERA_REC* v, int32_t k) {
  ad_set3(v->eye, t.eyes + 3 * k);
  ad_set3(v->target, t.targets + 3 * k);
  if (t.rolls != nullptr) roll_degrees(v) = t.rolls[k];
}

// The roll between keys k - 1 and k: the division before the multiplication.
float roll_between(const track& t, int32_t k) {
  uint32_t tp = t.times[k - 1];
  float dt = ad_u32_float(t.times[k] - tp);
  float d = ps2_float_div(ps2_float_sub_aligned(t.rolls[k], t.rolls[k - 1]), dt);
  return ps2_float_add_aligned(t.rolls[k - 1], ps2_float_mul(ad_u32_float(ck_sec - tp), d));
}

// The stepping rule: between keys k - 1 and k while the clock is below T[k], else key k itself
// and the key byte moves on; `catch_up` goes on taking keys while the clock has passed them.
void step_track(const track& t, bool catch_up) {
  uint8_t& b = sys_bytes()[t.key_byte];
  CAMERA_REC* v = view(t.view);
  int32_t last = last_key(t);
  int32_t k = static_cast<int8_t>(b);
  if (k < 0) k = 0;
  if (k > last) k = last;
  if (ck_sec < t.times[k]) {
    if (k == 0) {
      take_key(t, v, 0);  // nothing lies before the tables
      return;
    }
    cam_move_pos_tar2(port_addr(v), port_addr(t.eyes), port_addr(t.targets), port_addr(t.times), k);
    if (t.rolls != nullptr) roll_degrees(v) = roll_between(t, k);
    return;
  }
  for (;;) {
    take_key(t, v, k);
    if (k == last) return;  // the view holds the last key its tables give
    k++;
    b = static_cast<uint8_t>(k);
    if (!catch_up || ck_sec < t.times[k]) return;
  }
}

void tenfold(CAMERA_REC* v) {
  for (float& f : v->eye) f = ps2_float_mul(f, 10.0f);
  for (float& f : v->target) f = ps2_float_mul(f, 10.0f);
}

void copy_eye_target(CAMERA_REC* to, const CAMERA_REC* from) {
  ad_set3(to->eye, from->eye);
  ad_set3(to->target, from->target);
}

// Key 0 of a pair of eye and target tables.
void place(int32_t n, const float* eyes, const float* targets) {
  ad_set3(view(n)->eye, eyes);
  ad_set3(view(n)->target, targets);
}

void apply_view_angle(int32_t n, uint32_t h) { view(n)->fovy = ad_cam_view_angle(ps2_float_value(h)); }
void apply_roll(int32_t n) { view(n)->roll = ad_cam_roll16(roll_degrees(view(n))); }

void section0() {
  place(0, ad_cam_pos, ad_cam_tar);
  apply_view_angle(0, angle_30);
  place(1, ad_cam_pos, ad_cam_tar);
  apply_view_angle(1, angle_30);
  place(2, ad_cam_pos3, ad_cam_tar3);
  apply_view_angle(2, angle_30);
  place(3, ad_cam_pos2, ad_cam_tar2);
  apply_view_angle(3, angle_27_5);
  sys_bytes()[track_a] = 0;
  sys_bytes()[track_b] = 0;
  sys_bytes()[track_c] = 0;
}

void section1() {
  step_track(AD_TRACK(track_a, 0, ad_demo_cam_time, ad_cam_pos, ad_cam_tar), false);
  tenfold(view(0));
  copy_eye_target(view(1), view(0));
  step_track(AD_TRACK(track_b, 3, ad_demo_cam_time2, ad_cam_pos2, ad_cam_tar2), false);
  step_track(AD_TRACK(track_c, 2, ad_demo_cam_time3, ad_cam_pos3, ad_cam_tar3), false);
  tenfold(view(2));
}

void section2() {
  place(0, ad_cam_pos10, ad_cam_tar10);
  apply_view_angle(0, angle_27_5);
  place(1, ad_cam_pos11, ad_cam_tar11);
  apply_view_angle(1, angle_70);
  view(1)->roll = scene1_view1_roll;
  sys_bytes()[track_a] = 0;
  sys_bytes()[track_b] = 0;
}

void section3() {
  step_track(AD_ROLL_TRACK(track_a, 0, ad_demo_cam_time10, ad_cam_pos10, ad_cam_tar10, ad_cam_rol10), false);
  apply_roll(0);
  tenfold(view(0));
  step_track(AD_TRACK(track_b, 1, ad_demo_cam_time11, ad_cam_pos11, ad_cam_tar11), false);
}

void section4() {
  place(0, ad_cam_pos20, ad_cam_tar20);
  apply_view_angle(0, angle_27_5);
  place(1, ad_cam_pos21, ad_cam_tar21);
  apply_view_angle(1, angle_27_5);
  sys_bytes()[track_a] = 0;
  sys_bytes()[track_b] = 0;
}

void section5() {
  step_track(AD_ROLL_TRACK(track_a, 0, ad_demo_cam_time20, ad_cam_pos20, ad_cam_tar20, ad_cam_rol20), false);
  apply_roll(0);
  tenfold(view(0));
  step_track(AD_ROLL_TRACK(track_b, 1, ad_demo_cam_time21, ad_cam_pos21, ad_cam_tar21, ad_cam_rol21), false);
  apply_roll(1);
}

void section6() {
  place(0, ad_cam_pos30, ad_cam_tar30);
  tenfold(view(0));
  apply_view_angle(0, angle_27_5);
  place(1, ad_cam_pos31, ad_cam_tar31);
  apply_view_angle(1, angle_27_5);
  place(2, ad_cam_pos32, ad_cam_tar32);
  apply_view_angle(2, angle_27_5);
  sys_bytes()[track_a] = 0;
  sys_bytes()[track_b] = 0;
  sys_bytes()[track_c] = 0;
}

// Scene 3's tracks take every key the clock has passed in one frame.
void section7() {
  step_track(AD_TRACK(track_a, 0, ad_demo_cam_time30, ad_cam_pos30, ad_cam_tar30), true);
  tenfold(view(0));
  step_track(AD_ROLL_TRACK(track_b, 1, ad_demo_cam_time31, ad_cam_pos31, ad_cam_tar31, ad_cam_rol31), true);
  apply_roll(1);
  step_track(AD_TRACK(track_c, 2, ad_demo_cam_time32, ad_cam_pos32, ad_cam_tar32), true);
}

void section8() {
  place(0, ad_cam_pos40, ad_cam_tar40);
  apply_view_angle(0, angle_27_5);
  place(1, ad_cam_pos40, ad_cam_tar40);
  apply_view_angle(1, angle_27_5);
  sys_bytes()[track_a] = 0;
  sys_bytes()[track_b] = 0;
}

// Scene 4 shows one track through two views; the second keeps its own view angle.
void section9() {
  step_track(AD_ROLL_TRACK(track_a, 0, ad_demo_cam_time40, ad_cam_pos40, ad_cam_tar40, ad_cam_rol40), false);
  apply_roll(0);
  tenfold(view(0));
  copy_eye_target(view(1), view(0));
  view(1)->roll = view(0)->roll;
}

// Scene 5: view 0 swings its height on a cosine, view 1 is shaken by offsets timed in frames
// of the camera's own counter.
constexpr int32_t frame_list_end = 9999;
constexpr float swing_step = 0.6f;
constexpr float swing_turn = 360.0f;
constexpr float swing_height = 860.0f;
constexpr float swing_reach = 250.0f;
constexpr int32_t loop_restart = 1;
constexpr int32_t loop_times = static_cast<int32_t>(port_data_size_ad_demo_cam_time50 / 4);
constexpr int32_t shake_keys = static_cast<int32_t>(port_data_size_ad_cam_shake_pos50 / 12);

float& swing_angle() { return view(0)->scene[0]; }
int16_t& camera_frames() { return *reinterpret_cast<int16_t*>(&view(0)->data60); }

// A signed frame difference as the console converts it, truncated toward zero.
float frames_float(int32_t v) {
  float f = ad_u32_float(v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v));
  return v < 0 ? -f : f;
}

void section10() {
  place(0, ad_cam_pos50, ad_cam_tar50);
  ad_set3(view(1)->eye, 0.0f, 0.0f, 1.0f);
  ad_set3(view(1)->target, 0.0f, 0.0f, 0.0f);
  apply_view_angle(0, angle_27_5);
  apply_view_angle(1, angle_45);
  sys_bytes()[track_a] = 0;
  sys_bytes()[track_b] = 0;
  camera_frames() = 0;
  tenfold(view(0));
}

void swing() {
  float a = ps2_float_add_aligned(swing_angle(), swing_step);
  swing_angle() = a;
  if (a >= swing_turn) swing_angle() = a = ps2_float_sub_aligned(a, swing_turn);
  float r = ps2_float_div(ps2_float_mul(a, ps2_float_value(pi_bits)), 180.0f);
  view(0)->eye[1] = ps2_float_mul(ps2_float_add_aligned(swing_height, ps2_float_mul(flCos(r), swing_reach)), 10.0f);
}

// The loop: one key a frame; at its marker (or past the table's room, which has lost it) the
// counter and the key start again from 1.
void loop_step() {
  int16_t& c = camera_frames();
  c = static_cast<int16_t>(c + 1);
  uint8_t& b = sys_bytes()[track_a];
  int32_t k = static_cast<int8_t>(b);
  if (k < 0 || k >= loop_times) {
    port_asm_hole("ad_demo_cam_time50");
    k = loop_restart;
  }
  if (c < ad_demo_cam_time50[k]) return;
  k++;
  b = static_cast<uint8_t>(k);
  if (k >= loop_times) port_asm_hole("ad_demo_cam_time50");
  if (k >= loop_times || ad_demo_cam_time50[k] == frame_list_end) {
    c = loop_restart;
    b = loop_restart;
  }
}

// The shake: view 1 moved up or down by the offset between two keys, added to where it stands.
void shake_step() {
  uint8_t& b = sys_bytes()[track_b];
  int32_t j = static_cast<int8_t>(b);
  const int32_t* s = ad_demo_cam_shake_time50;
  // Past the offsets' room the list has lost its marker: the shake stops as at the marker.
  if (j < 0 || j >= shake_keys) {
    port_asm_hole("ad_cam_shake_pos50");
    return;
  }
  if (s[j] == frame_list_end) return;
  int32_t c = camera_frames();
  if (c >= s[j]) {
    if (j + 1 >= shake_keys) {
      port_asm_hole("ad_cam_shake_pos50");
      return;
    }
    b = static_cast<uint8_t>(++j);
  }
  const float* y = ad_cam_shake_pos50 + 1;
  float d = y[0];  // nothing lies before key 0
  if (j > 0) {
    float dt = frames_float(s[j] - s[j - 1]);
    float q = ps2_float_div(ps2_float_sub_aligned(y[3 * j], y[3 * (j - 1)]), dt);
    d = ps2_float_add_aligned(y[3 * (j - 1)], ps2_float_mul(frames_float(c - s[j - 1]), q));
  }
  view(1)->eye[1] = ps2_float_add_aligned(view(1)->eye[1], d);
  view(1)->target[1] = ps2_float_add_aligned(view(1)->target[1], d);
}

void section11() {
  swing();
  loop_step();
  shake_step();
}

}  // namespace

float ad_cam_view_angle(float h) {
  float b = ps2_float_mul(flTan(h), 0.75f);
  float d = ps2_float_mul(flArcTan(b), 180.0f);
  float e = ps2_float_div(d, ps2_float_value(pi_bits));
  return ps2_float_add(e, e);
}

uint16_t ad_cam_roll16(float degrees) {
  float a = ps2_float_mul(degrees, 65536.0f);
  float c = ps2_float_add_aligned(0.5f, ps2_float_div(a, 360.0f));
  return static_cast<uint16_t>(static_cast<uint32_t>(ps2_float_to_int(c)) & 0xFFFFu);
}

extern "C" {

void ad_cam_set(int32_t type) {
  if (static_cast<uint32_t>(type) > static_cast<uint32_t>(last_section)) return;
  switch (type) {
    case 0: section0(); break;
    case 1: section1(); break;
    case 2: section2(); break;
    case 3: section3(); break;
    case 4: section4(); break;
    case 5: section5(); break;
    case 6: section6(); break;
    case 7: section7(); break;
    case 8: section8(); break;
    case 9: section9(); break;
    case 10: section10(); break;
    case 11: section11(); break;
  }
}

void cam_move_pos_tar2(uint32_t view_addr, uint32_t eyes, uint32_t targets, uint32_t times, int32_t k) {
  // Keys k - 1 and k of three tables given by address: anything out of memory reads nothing.
  if (k < 1 || !port_in_memory(view_addr, 24) || !port_in_memory(eyes, 12ull * (k + 1)) ||
      !port_in_memory(targets, 12ull * (k + 1)) || !port_in_memory(times, 4ull * (k + 1))) {
    port_asm_hole("cam_move_pos_tar2");
    return;
  }
  float* out = port_at<float>(view_addr);
  const uint32_t* t = port_at<const uint32_t>(times);
  float dt = ad_u32_float(t[k] - t[k - 1]);
  float tt = ad_u32_float(ck_sec - t[k - 1]);
  const float* tables[2] = {port_at<const float>(eyes), port_at<const float>(targets)};
  for (uint32_t i = 0; i < 6; i++) {
    const float* c = tables[i / 3] + (i % 3);
    float d = ps2_float_sub_aligned(c[3 * k], c[3 * (k - 1)]);
    out[i] = ps2_float_add_aligned(c[3 * (k - 1)], ps2_float_div(ps2_float_mul(tt, d), dt));
  }
}

}  // extern "C"
