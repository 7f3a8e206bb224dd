/*
 * Defines the routine pointers that select_calls.h declares, each starting with both of its
 * members at the global routine of the same name. Code that calls through sel_call, as
 * sel_spark_set does with Rnd, reaches that routine until the pointer is changed. The pointers are
 * shared by every caller, so a replacement affects them all until it is put back.
 */
#include "game/menus/select/select_calls.h"

#include "data_symbols.h"
#include "game/flow/system_work.h"
#include "game/graphics/camera.h"
#include "game/graphics/resource_lists.h"
#include "game/sound/sound.h"
#include "game/sound/sound_requests.h"
#include "port/runtime/load_queue.h"
#include "port/runtime/scene_loaders.h"

namespace sel_call {

// The leading :: is needed: inside this namespace the bare name would mean the pointer being
// defined, not the routine. The signature in angle brackets must match the extern in the header,
// and the routine itself must be declared by one of the headers above, so a change to a routine's
// parameters has to be made in all three places.
port_routine<void()> Work_init_all{::Work_init_all, ::Work_init_all};
port_routine<void()> Palette_Init{::Palette_Init, ::Palette_Init};
port_routine<int32_t()> Texture_Init{::Texture_Init, ::Texture_Init};
port_routine<void(int32_t)> camera_init{::camera_init, ::camera_init};
port_routine<void(uint32_t)> Work_chain_init{::Work_chain_init, ::Work_chain_init};
port_routine<void(int32_t)> load{::load, ::load};
port_routine<int32_t(int32_t)> load_set{::load_set, ::load_set};
port_routine<void(int32_t)> load_req{::load_req, ::load_req};
port_routine<void()> LoadReqKill{::LoadReqKill, ::LoadReqKill};
port_routine<void(uint32_t)> load_req_player_face{::load_req_player_face, ::load_req_player_face};
port_routine<void(uint32_t, uint32_t)> LoadBinReq{::LoadBinReq, ::LoadBinReq};
port_routine<int32_t(uint32_t, uint32_t)> LoadBin{::LoadBin, ::LoadBin};
port_routine<int32_t()> sdStreamStopN{::sdStreamStopN, ::sdStreamStopN};
port_routine<int32_t()> sdSelVoiceLoadN{::sdSelVoiceLoadN, ::sdSelVoiceLoadN};
port_routine<void(int32_t, int32_t)> Sound_Heart_SYSTEM{::Sound_Heart_SYSTEM, ::Sound_Heart_SYSTEM};
port_routine<void(int32_t)> VorqSnd_stream_play{::VorqSnd_stream_play, ::VorqSnd_stream_play};
port_routine<void(int32_t, int32_t)> VorqSnd_sl_vo_Req{::VorqSnd_sl_vo_Req, ::VorqSnd_sl_vo_Req};
port_routine<void(uint32_t, uint32_t, int32_t)> screen_fade_set{::screen_fade_set, ::screen_fade_set};
port_routine<uint32_t()> Rnd{::Rnd, ::Rnd};
port_routine<uint32_t()> sel_item00_set{::sel_item00_set, ::sel_item00_set};
port_routine<void(int32_t)> HereDemoMain{::HereDemoMain, ::HereDemoMain};
port_routine<void(PLW*)> next_stage_set{::next_stage_set, ::next_stage_set};
port_routine<int32_t(int32_t, int32_t)> Pl_color_set{::Pl_color_set, ::Pl_color_set};
port_routine<void(PLW*)> dm02_00_set4{::dm02_00_set4, ::dm02_00_set4};
port_routine<void(WORK*)> entry_mv00{::entry_mv00, ::entry_mv00};
port_routine<void(WORK*)> entry_mv02{::entry_mv02, ::entry_mv02};
port_routine<void(WORK*)> entry_mv03{::entry_mv03, ::entry_mv03};

}  // namespace sel_call
