// The game's sound requests: the option record's switches (+12 effects and voices, +11 music)
// are read at every request, ids keep their low 8 bits, and objects are placed on a 384-step
// screen scale by their position against the camera.
#include "game/sound/sound_requests.h"

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/sound/sound.h"
#include "port/plugins/rule_hook_call.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/module_address.h"
#include "port/runtime/ps2_float.h"

namespace {

// The rule modules run a bound hook; until they are built the call is a reported hole.

bool effects_on() { return CS_Option_Work[12] != 0; }
bool music_on() { return CS_Option_Work[11] != 0; }

// The driver refuses ids above 160, so an id is cut before it is sent: 0x105 is requested as 5.
int32_t id8(int32_t id) { return id & 0xFF; }

int32_t side_of(const WORK* w) { return static_cast<int8_t>(w->side); }

// The object's position d against the camera on the 384-step scale, clamped.
int32_t screen_pan(float x) {
  // The camera position is scaled by 384/640, then half a screen is taken off to get the left
  // edge: camera 640 gives 384 - 192 = 192, and an object at 300 lands on 108.
  float m = ps2_float_mul(cam_w[0], 384.0f);
  m = ps2_float_div(m, 640.0f);
  float t = ps2_float_sub_aligned(m, 192.0f);
  float d = ps2_float_sub_aligned(x, t);
  // The difference is cut to 16 bits before the clamp, so 40000 turns negative and gives 0.
  int32_t v = static_cast<int16_t>(static_cast<uint16_t>(ps2_float_to_int(d)));
  return v < 0 ? 0 : v > 383 ? 383 : v;
}

}  // namespace

extern "C" {

int32_t get_2d_pan(WORK* object) { return screen_pan(static_cast<float>(object->x_int)); }

// Reads the float position instead of the whole-number one, and divides 0..383 by 24 to get pan
// steps 0..15.
int32_t get_2d_pan2(WORK* object) { return (screen_pan(object->pos[0]) / 24) & 15; }

void VorqSnd_cm_sd_Req(int32_t id, int32_t pan) {
  if (effects_on()) sdRequestN(17, id8(id), pan, 0);
}

// Unlike its neighbours, this one plays even with the effects switch off.
void VorqSnd_cm_sd_Req2(int32_t id, int32_t pan) { sdRequestN(17, id8(id), pan, 0); }

void VorqSnd_na_vo_Req(int32_t id, int32_t pan) {
  if (effects_on()) sdRequestN(17, id8(id), pan, 0);
}

// Code 17 is kind 1 in the driver, where ids from 128 up move to port 5. The player's side goes
// along as the bank.
void VorqSnd_cm_vo_Req(PLW* player, int32_t id) {
  if (effects_on()) sdRequestN(17, id8(id), get_2d_pan(&player->wk) / 24, static_cast<int8_t>(player->side_no));
}

void VorqSnd_cw_vo_Req(WORK* object, int32_t id) {
  if (effects_on()) sdRequestN(17, id8(id), get_2d_pan(object) / 24, side_of(object));
}

void VorqSnd_wk_vo_Req(WORK* object, int32_t id) {
  if (!effects_on()) return;
  int32_t s = side_of(object);
  // Side 0 gives code 51 and side 1 gives 68, which the driver maps to ports 3 and 4, the two
  // players' voice packs.
  sdRequestN(51 + 17 * s, id8(id), get_2d_pan(object) / 24, s);
}

void VorqSnd_pl_vo_Req(PLW* player, int32_t id) {
  // A bound hook replaces the request entirely, including the effects switch test, which only the
  // vanilla path makes.
  if (port_rule_hook_set(12)) {
    port_rule_hook_run(12, port_addr(player), static_cast<uint32_t>(id) & 0xFF);
    return;
  }
  VorqSnd_pl_vo_Req_vanilla(player, id);
}

void VorqSnd_pl_vo_Req_vanilla(PLW* player, int32_t id) {
  if (!effects_on()) return;
  int32_t s = static_cast<int8_t>(player->side_no);
  uint8_t c = player->wk.char_id;
  // When side 1 has player 1's character, code 52 replaces 68, so the voice comes from port 3
  // instead of 4.
  int32_t code = s != 0 && player_work[0].wk.char_id == c ? 52 : 51 + 17 * s;
  int32_t low = id & 0x3F;
  int32_t n = id8(id);
  // Only the low 6 bits are compared, so for character 0x09 the ids 0x1E, 0x5E, 0x9E and 0xDE all
  // become 10.
  if ((c == 0x09 && low == 0x1E) || (c == 0x19 && low == 0x1A) || (c == 0x2E && low == 0x1A)) n = 10;
  sdRequestN(code, n, get_2d_pan(&player->wk) / 24, s);
}

void VorqSnd_sl_vo_Req(int32_t id, int32_t pan) {
  if (effects_on()) sdRequestN(51, id8(id), pan, 0);
}

void VorqSnd_sl_vol_Req(int32_t id, int32_t volume) {
  if (effects_on()) sdVolumeSet2N(51, id8(id), volume);
}

// Code 34 maps to port 2, the port that holds the stage's pack.
void VorqSnd_st_vo_Req(int32_t id) {
  if (effects_on()) sdRequestN(34, id8(id), 0, 0);
}

void VorqSnd_sw_vo_Req(WORK*, int32_t id) {
  if (effects_on()) sdRequestN(34, id8(id), 0, 0);
}

void VorqSnd_st_pan_Req(WORK*, int32_t id, int32_t pan) {
  if (effects_on()) sdPanSetN(34, id8(id), pan, 0);
}

void VorqSnd_st_vol_Req(WORK*, int32_t id, int32_t volume) {
  if (effects_on()) sdVolumeSet2N(34, id8(id), volume);
}

// The music switch is read only here; the fades and the pause reach the stream whatever its
// setting.
void VorqSnd_stream_play(int32_t number) {
  if (music_on()) sdStreamStartN(number);
}

void VorqSnd_BGM_fade_in(int32_t frames) { sdStreamFadeInN(frames); }
void VorqSnd_BGM_fade_out(int32_t frames) { sdStreamFadeOutN(frames); }
void VorqSnd_BGM_fade_out2(int32_t frames) { sdStreamFadeOutN(frames); }

// Effects and voices are stopped for good and only the stream is paused, so VorqSnd_pause_off
// brings back the music alone. Stopping port 1 also stops port 5.
void VorqSnd_pause_on() {
  sdPortSoundOffN(1);
  sdPortSoundOffN(3);
  sdPortSoundOffN(4);
  sdStageVoiceOffN();
  sdStreamPauseN(1);
}

void VorqSnd_pause_off() { sdStreamPauseN(0); }

// Pan 8 is the middle of the 0..15 steps.
void Sound_Heart_SYSTEM(int32_t, int32_t id) {
  if (effects_on()) VorqSnd_na_vo_Req(id8(id), 8);
}

void CreditSd(int32_t flag) {
  if (!effects_on()) return;
  if (flag == 0) {
    sdRequestN(17, 159, 8, 0);
    return;
  }
  uint32_t r = Rnd();
  sdRequestN(17, 146, 8, 0);
  // The remainder picks one of the ids 125, 126 and 127: r = 7 gives 126.
  if (effects_on()) sdRequestN(17, static_cast<int32_t>(125 + r % 3), 8, 0);
}

void ship_se_req(WORK* object) {
  int32_t v = static_cast<int8_t>(sys_work()->round_no);
  // Sounds once per round: the call returns early until the round number differs from the one kept
  // in the object.
  if (v == object->speed_y) return;
  // A stage object keeps the round it last sounded in at +148.
  object->speed_y = v;
  // The request comes first, since the pan change addresses the sound it starts, moving it from
  // pan 0 to 8.
  VorqSnd_sw_vo_Req(object, 8);
  VorqSnd_st_pan_Req(object, 8, 8);
}

void water_sd_ck() {}

}  // extern "C"
