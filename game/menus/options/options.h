// What the options scene, its pages and their objects share: the system record's fields of the
// scene, the menu objects' fields, their colours and creation, and the routines of other areas
// the options call.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "game/menus/menu_sys.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/direct_routine.h"
#include "port/runtime/routine_pointer.h"

// ---- The scene's fields of the system record ----
inline uint8_t& option_step() { return sys_u8(3); }
inline uint8_t& list_step() { return sys_u8(4); }
inline uint8_t& page_cursor() { return sys_u8(5); }
inline uint8_t& page_step() { return sys_u8(6); }
inline int16_t& option_timer() { return sys_s16(8); }
inline int16_t& page_value() { return sys_s16(10); }
inline int16_t& item_cursor() { return sys_s16(12); }
inline int16_t& close_flag() { return sys_s16(14); }

constexpr uint32_t option_list = 3;
constexpr uint8_t option_erase = 99;
constexpr int32_t exit_page = 7;
constexpr int32_t video_page = 8;
constexpr uint32_t fade_colour = 0xFFFFFFFFu;

// Record bytes the options read outside the pages' own.
constexpr uint32_t opt_extended = 13;
constexpr uint32_t opt_extra_page = 78;

// A timer's frame: true when it runs out (its value before the decrement 1 or less).
inline bool option_runs_out(int16_t& t) {
  int16_t v = t;
  t = static_cast<int16_t>(v - 1);
  return v <= 1;
}

// A fade of the whole screen: mode 0 in, 1 out.
void option_fade(int32_t frames, int32_t mode);
// True while the load queue reads.
bool option_load_busy();
// True when saves go to host files (the port's list with VIDEO).
bool option_file_flow();
// A controlling player's new press of the confirm or the cancel bit, without a sound.
bool option_confirm_pressed();
bool option_cancel_pressed();

// ---- Menu objects ----
inline uint8_t& obj_noted(WORK* w) { return w->kind[0]; }   // +32: remembered cursor or value
inline uint8_t& obj_noted2(WORK* w) { return w->kind[1]; }  // +33
inline uint8_t& obj_own(WORK* w) { return w->kind[2]; }     // +34: its page or item
inline uint8_t& obj_kind(WORK* w) { return w->kind[3]; }    // +35
inline int32_t& obj_base(WORK* w) { return w->speed_x; }    // +144: base model number
inline float& obj_turn(WORK* w, uint32_t i) { return *reinterpret_cast<float*>(w->data112 + 4 * i); }  // +112, +116

// Colour entry n of op_argb_tbl into the object; an entry past the table leaves it.
void op_colour_set(WORK* w, uint32_t n);
// The draw flags of the object's colour: 0x400 for a tint, 0x20 for a translucency, on 1.
uint32_t op_colour_flags(const WORK* w);
// A new object of list 3 at the head with `move`, model and base `model`, the options model set
// and placement A (B when `placement_b`); nullptr when the pool is empty.
WORK* op_object(uint32_t move, int32_t model, uint8_t kind, bool placement_b);
// A 32-bit model number of an 8-byte table record.
int32_t op_record_model(const uint8_t* record);
// Element i of an f32 table, 0 outside it.
float op_table_f32(const float* table, uint32_t count, int32_t i);
#define OP_F32(sym, i) op_table_f32(sym, sizeof sym / 4, i)
// A cursor as an object follows it: set up on phase 0, then the value it shows changes six frames
// after the cursor did, to the cursor's value then (a second move within the delay shows nothing
// in between). True in the frames in which the object shows `noted`.
bool op_follow(WORK* w, uint8_t& noted, int32_t cursor);
// The spinning icons: a fly-in of ten frames from `from` by `step` with both angles turning from
// 360 to 0, then a spin of 4 degrees a frame (rotation 2a, a). op_icon_fly is true in the frame
// the fly-in ends.
void op_icon_start(WORK* w, const float* from, const float* step);
bool op_icon_fly(WORK* w);
void op_icon_spin(WORK* w);
// New presses of the controlling players (no auto-repeat).
uint16_t op_new_presses();

// ---- Calls into other areas ----
namespace option_call {
extern port_routine<int32_t()> AutoSave;
extern port_direct<int32_t(), ::port_save_card_flow> save_card_flow;
extern port_routine<void(int32_t, int32_t)> Vib_req;
extern port_routine<int32_t(int32_t)> sdStreamStartN;
extern port_routine<void(int32_t)> VorqSnd_BGM_fade_in;
extern port_named<int32_t(uint32_t, int32_t, int32_t, int32_t)> stg_mdlmove_calc;
extern port_named<void(WORK*)> op_item_flash_sub;
extern port_named<int32_t(WORK*)> op_dead_check;
}  // namespace option_call

// The port's list order of the pages (VIDEO after the display adjust).
extern "C" const uint8_t port_option_page_order[9];
