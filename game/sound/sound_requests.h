// The game's sound requests: each checks the option record's sound switches, picks the request
// code, cuts the id to 8 bits, places the sound on the screen and asks the sound driver; and the
// player sounds named after what happens to a fighter.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"

constexpr int hit_sd_count = 26;

extern "C" {
void VorqSnd_cm_sd_Req(int32_t id, int32_t pan);
void VorqSnd_cm_sd_Req2(int32_t id, int32_t pan);
void VorqSnd_na_vo_Req(int32_t id, int32_t pan);
void VorqSnd_cm_vo_Req(PLW* player, int32_t id);
void VorqSnd_cw_vo_Req(WORK* object, int32_t id);
void VorqSnd_wk_vo_Req(WORK* object, int32_t id);
void VorqSnd_pl_vo_Req(PLW* player, int32_t id);
void VorqSnd_pl_vo_Req_vanilla(PLW* player, int32_t id);
void VorqSnd_sl_vo_Req(int32_t id, int32_t pan);
void VorqSnd_sl_vol_Req(int32_t id, int32_t volume);
void VorqSnd_st_vo_Req(int32_t id);
void VorqSnd_sw_vo_Req(WORK* object, int32_t id);
void VorqSnd_st_pan_Req(WORK* object, int32_t id, int32_t pan);
void VorqSnd_st_vol_Req(WORK* object, int32_t id, int32_t volume);
void VorqSnd_stream_play(int32_t number);
void VorqSnd_BGM_fade_in(int32_t frames);
void VorqSnd_BGM_fade_out(int32_t frames);
void VorqSnd_BGM_fade_out2(int32_t frames);
void VorqSnd_pause_on();
void VorqSnd_pause_off();
void Sound_Heart_SYSTEM(int32_t ignored, int32_t id);
void CreditSd(int32_t flag);
void ship_se_req(WORK* object);
void water_sd_ck();
int32_t get_2d_pan(WORK* object);
int32_t get_2d_pan2(WORK* object);

// Calls cell k of hit_sd_tbl__730 with (player, k); a kind past the table is a hole.
void port_hit_sd_call(PLW* player, int32_t kind);
}
