// Stage 0x09: ambient stage sounds whose volume follows the scroll, an event every 360 frames
// with a random sound and a burst during which two kinds bob four times as far, and objects that
// glow, scroll a texture, bob or run picture loops.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/screen_scroll.h"
#include "game/flow/sys.h"
#include "game/graphics/fl_math.h"
#include "game/stages/stage_calls.h"
#include "game/stages/stage_work.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"

namespace {

namespace sc = stage_call;

// The routine's bytes in scroll_work: +61 burst countdown, +64 (s16) frames since the event.
constexpr uint32_t burst_at = 61 - 61, since_at = 64 - 61;
constexpr int16_t event_period = 360;
constexpr uint8_t burst_frames = 16;


// 64 plus 8 for every 48 units of `span` as a signed byte; a negative byte is 127.
int32_t volume_of(int32_t span) {
  const int8_t v = static_cast<int8_t>(64 + 8 * (span / 48));
  return v < 0 ? 127 : v;
}
int32_t rising_volume() { return volume_of(stage_scroll()->x.whole + 192); }
int32_t falling_volume() { return volume_of(192 - stage_scroll()->x.whole); }

int32_t rounds_fought() { return static_cast<int8_t>(sys_work()->round_no); }

// Kinds 1 and 3 start their sound on their first frame and whenever a round has been fought.
void first_frame(STAGE_WORK* w) {
  if (w->phase != 0) return;
  w->round_seen = -1;
  w->phase = 1;
}
bool round_changed(STAGE_WORK* w) {
  if (rounds_fought() == w->round_seen) return false;
  w->round_seen = rounds_fought();
  return true;
}

// Every 120 frames a sound's volume is set again.
bool refresh_due(STAGE_WORK* w) {
  w->refresh = static_cast<uint8_t>(w->refresh + 1);
  if (w->refresh <= 119) return false;
  w->refresh = 0;
  return true;
}

void glow(STAGE_WORK* w, float middle, float swing) {
  const float f = ps2_float_add_aligned(middle, ps2_float_mul(swing, flSin(stage_radians(stage_f32(w->counter)))));
  for (float& c : w->colour) c = f;
}

// The bob of kinds 2 and 5: four values over 16 frames, four times as far during a burst.
void bob(STAGE_WORK* w) {
  w->phase7 = static_cast<uint8_t>(w->phase7 + 1 >= 16 ? 0 : w->phase7 + 1);
  const float y = stg_tblmove_calc(port_data_addr_st09_s030_pos, 16, w->phase7, 4);
  w->pos[1] = stage_scroll()->stage_state[burst_at] != 0 ? ps2_float_mul(4.0f, y) : y;
}

// Kinds 3 and 4: scaled by the record of the object's own set position, a loop of `pictures`
// pictures of +34 frames each (at least 1).
void picture_loop(STAGE_WORK* w, int32_t pictures) {
  w->draw_flags = 0x11;
  const int32_t r = stg_get_initpos(w->index);
  if (r >= 0 && static_cast<uint32_t>(r) < port_data_size_st09_s018_scl / 12) {
    memcpy(w->scale, &st09_s018_scl[3 * r], sizeof w->scale);
  } else {
    port_asm_hole("st09_s018_scl");
  }
  w->model = port_data_addr_model_work;
  int32_t frames = static_cast<int8_t>(w->param);
  if (frames < 1) frames = 1;
  const int32_t t = stage_cycle(&w->counter, pictures * frames);
  w->model_no = static_cast<uint16_t>(w->base_model + t / frames);
}

constexpr int32_t sound_owner = 4;  // the kind-3 object whose +34 is 4 keeps sound 9

}  // namespace

extern "C" {

void st09_move(uint32_t address) {
  uint8_t* state = stage_state_of(address);
  if (stage_period_step(state, since_at, event_period)) {
    state[burst_at] = burst_frames;
    const uint32_t r = sc::Rnd();
    sc::VorqSnd_st_vo_Req(static_cast<int32_t>(10 + (r & 1)));
    if (stage_sound_on()) sc::sdVolumeSet2N(34, 10, rising_volume());
  }
  if (state[burst_at] != 0) state[burst_at]--;
}

void st09_00_move(WORK*) {}

void st09_01_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  first_frame(w);
  if (round_changed(w)) sc::VorqSnd_st_vo_Req(8);
  stage_cycle(&w->counter, 360);
  glow(w, 0.75f, 0.25f);
  w->draw_flags = 0x4400;
  w->uv[0] = ps2_float_mul(0.0005f, stage_f32(w->timer));
  w->uv[1] = 0.0f;
  w->timer = static_cast<int16_t>(w->timer > 998 ? 0 : w->timer + 1);
  if (refresh_due(w)) sc::VorqSnd_st_vol_Req(work, 8, 127);
}

void st09_02_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  const int32_t a = w->counter + static_cast<int8_t>(w->param);
  w->counter = static_cast<int16_t>(a >= 360 ? 0 : a);
  glow(w, 0.9f, 0.1f);
  w->draw_flags = 0x401;
  bob(w);
}

void st09_03_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  const bool owner = static_cast<int8_t>(w->param) == sound_owner;
  first_frame(w);
  if (owner && round_changed(w)) {
    sc::VorqSnd_st_vo_Req(9);
    sc::VorqSnd_st_vol_Req(work, 9, falling_volume());
  }
  picture_loop(w, 16);
  if (owner && refresh_due(w)) sc::VorqSnd_st_vol_Req(work, 9, falling_volume());
}

void st09_04_move(WORK* work) { picture_loop(stage_work_of(work), 12); }

void st09_05_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  w->draw_flags = 1;
  bob(w);
}

}  // extern "C"
