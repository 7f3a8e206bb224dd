/*
 * Defines the call objects through which the menus reach routines of other areas, plus one small
 * rectangle helper built on them. A port_routine entry is given the address of a linked function,
 * twice, while a port_named entry holds just a name to be looked up. Menu code calls through these
 * objects, as menu_flat_box does with vorqBeta, so redirecting an entry changes its callers
 * together.
 */
#include "game/menus/menu_calls.h"

#include "data_symbols.h"
#include "game/graphics/camera.h"
#include "game/sound/sound.h"
#include "game/sound/sound_requests.h"
#include "port/host_imports.h"
#include "port/runtime/load_queue.h"
#include "port/runtime/scene_loaders.h"

namespace {

uint32_t host_video_settings(uint32_t operation, uint32_t value) { return port_host_video_settings(operation, value); }

}  // namespace

namespace menu_call {

// The leading :: is needed: inside this namespace the plain name already means the object being
// defined, so without it the entry would be initialised from itself.
port_routine<void(int32_t)> CS_ConfigSet{::CS_ConfigSet, ::CS_ConfigSet};
port_routine<uint32_t()> sel_item00_set{::sel_item00_set, ::sel_item00_set};
port_routine<void()> menu_model_set00{::menu_model_set00, ::menu_model_set00};
port_routine<void()> mode_cover_set{::mode_cover_set, ::mode_cover_set};
port_routine<void()> menu_model_set01{::menu_model_set01, ::menu_model_set01};
port_routine<void()> draw_dm23{::draw_dm23, ::draw_dm23};
port_routine<void(int32_t)> GameEntrance{::GameEntrance, ::GameEntrance};
port_routine<void()> TrainingInit{::TrainingInit, ::TrainingInit};
port_routine<void(int32_t)> CS_GameConfigSet{::CS_GameConfigSet, ::CS_GameConfigSet};
port_routine<int32_t(int32_t)> Player_work_init{::Player_work_init, ::Player_work_init};
port_routine<void(PLW*)> to_game_init{::to_game_init, ::to_game_init};
// The string is the lookup key and must match the routine's name exactly; the compiler checks
// neither it nor the signature beside it.
port_named<void(int32_t)> GrooveEditMain{"GrooveEditMain"};
port_named<void(int32_t)> NetworkModeMain{"NetworkModeMain"};
port_named<void()> ColorEditModeMain{"ColorEditModeMain"};
port_named<void(int32_t)> ReplayModeMain{"ReplayModeMain"};
port_named<void(int32_t)> OptionModeMain{"OptionModeMain"};
port_named<void()> memory_card_move_init{"memory_card_move_init"};
port_named<int32_t(int32_t)> memory_card_move{"memory_card_move"};
port_routine<int32_t(PLW*)> point_lever_ck{::point_lever_ck, ::point_lever_ck};
port_routine<void(PLW*, int32_t)> point_hosei{::point_hosei, ::point_hosei};

port_routine<void(int32_t)> load{::load, ::load};
port_routine<int32_t(int32_t)> load_set{::load_set, ::load_set};
port_routine<void()> LoadReqKill{::LoadReqKill, ::LoadReqKill};
port_routine<void(int32_t)> camera_init{::camera_init, ::camera_init};
port_routine<int32_t()> sdStreamStopN{::sdStreamStopN, ::sdStreamStopN};
port_routine<int32_t(int32_t)> sdStreamFadeOutN{::sdStreamFadeOutN, ::sdStreamFadeOutN};
port_routine<void(int32_t)> VorqSnd_stream_play{::VorqSnd_stream_play, ::VorqSnd_stream_play};
// Goes through the file's own wrapper, unlike its neighbours, which take the global function of
// the same name.
port_routine<uint32_t(uint32_t, uint32_t)> video_settings{host_video_settings, host_video_settings};
port_routine<void(int32_t)> nfSetColor{::nfSetColor, ::nfSetColor};
port_routine<void(uint32_t, float, float, float, uint32_t)> nfDisp_Sprite{::nfDisp_Sprite, ::nfDisp_Sprite};
port_routine<int32_t(uint32_t, float, float, float)> nfDisp{::nfDisp, ::nfDisp};
port_routine<void(const SPRITE_REC*)> vorqBeta{::vorqBeta, ::vorqBeta};

}  // namespace menu_call

// The second point is the far corner, not a size: a box 100 wide from x 10 needs x1 = 110. Both
// corners share one depth and colour, and the other fields stay 0.
void menu_flat_box(float x0, float y0, float x1, float y1, float depth, uint32_t colour) {
  SPRITE_REC r{};
  r.corner[0].x = x0;
  r.corner[0].y = y0;
  r.corner[1].x = x1;
  r.corner[1].y = y1;
  r.corner[0].z = r.corner[1].z = depth;
  r.corner[0].colour = r.corner[1].colour = colour;
  menu_call::vorqBeta(&r);
}
