// Routines of other areas that the menus call: those not built yet by name (a missing one is a
// hole reported once and skipped), the built ones that touch the disc, the host or the music
// through a pointer a test may point at a recorder.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "game/graphics/vorq_sprite.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

namespace menu_call {

// The mode select's set-up and its objects.
extern port_routine<void(int32_t)> CS_ConfigSet;
extern port_routine<uint32_t()> sel_item00_set;
extern port_routine<void()> menu_model_set00;
extern port_routine<void()> mode_cover_set;
extern port_routine<void()> menu_model_set01;
extern port_routine<void()> draw_dm23;
// Game starts and the mode scenes.
extern port_routine<void(int32_t)> GameEntrance;
extern port_routine<void()> TrainingInit;
extern port_routine<void(int32_t)> CS_GameConfigSet;
extern port_routine<int32_t(int32_t)> Player_work_init;
extern port_routine<void(PLW*)> to_game_init;
extern port_named<void(int32_t)> GrooveEditMain;
extern port_named<void(int32_t)> NetworkModeMain;
extern port_named<void()> ColorEditModeMain;
extern port_named<void(int32_t)> ReplayModeMain;
extern port_named<void(int32_t)> OptionModeMain;
extern port_named<void()> memory_card_move_init;
extern port_named<int32_t(int32_t)> memory_card_move;
// The select screen's cursor points.
extern port_routine<int32_t(PLW*)> point_lever_ck;
extern port_routine<void(PLW*, int32_t)> point_hosei;

// Built routines that load, reset the scene, play music or talk to the host.
extern port_routine<void(int32_t)> load;
extern port_routine<int32_t(int32_t)> load_set;
extern port_routine<void()> LoadReqKill;
extern port_routine<void(int32_t)> camera_init;
extern port_routine<int32_t()> sdStreamStopN;
extern port_routine<int32_t(int32_t)> sdStreamFadeOutN;
extern port_routine<void(int32_t)> VorqSnd_stream_play;
extern port_routine<uint32_t(uint32_t, uint32_t)> video_settings;
// Text and rectangle drawing.
extern port_routine<void(int32_t)> nfSetColor;
extern port_routine<void(uint32_t, float, float, float, uint32_t)> nfDisp_Sprite;
extern port_routine<int32_t(uint32_t, float, float, float)> nfDisp;
extern port_routine<void(const SPRITE_REC*)> vorqBeta;

}  // namespace menu_call

// A solid rectangle from (x0, y0) to (x1, y1) through the flat rectangle drawer.
void menu_flat_box(float x0, float y0, float x1, float y1, float depth, uint32_t colour);

// Menu pad bits of the Psw words.
constexpr uint16_t menu_up = 0x1;
constexpr uint16_t menu_down = 0x2;
constexpr uint16_t menu_left = 0x4;
constexpr uint16_t menu_right = 0x8;
constexpr uint16_t menu_directions = 0xF;
constexpr uint16_t menu_ok = 0x10;
constexpr uint16_t menu_cancel = 0x20;
constexpr uint16_t menu_select = 0x4000;
constexpr uint16_t menu_start = 0x8000;

// Menu sound ids of request code 17 and the centre position.
constexpr int32_t snd_cursor = 144;
constexpr int32_t snd_value = 145;
constexpr int32_t snd_ok = 146;
constexpr int32_t snd_cancel = 147;
constexpr int32_t snd_refuse = 148;
constexpr int32_t snd_centre = 8;
