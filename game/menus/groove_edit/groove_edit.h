// The groove edit: the two edited-groove records, their edit buffers, the screen objects' fields
// and what the scene, the editor pages and the objects share.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "game/menus/menu_sys.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/direct_routine.h"
#include "port/runtime/routine_pointer.h"

// One edited groove as CS_Groove_Work and system.sav hold it (groove 6 is record 0, 7 record 1).
struct GROOVE_EDIT {
  int16_t points;          // +0: points the choice spends, 0..30000
  uint8_t limit_lifted;    // +2: CS_Option_Work +79 at the last copy
  uint8_t gauge;           // +3: gauge kind 0..5, 6 none
  uint8_t page2[6];        // +4: 1 chosen
  uint8_t page3[10];       // +10: 1 chosen
};
static_assert(sizeof(GROOVE_EDIT) == 20);
static_assert(offsetof(GROOVE_EDIT, limit_lifted) == 2);
static_assert(offsetof(GROOVE_EDIT, gauge) == 3);
static_assert(offsetof(GROOVE_EDIT, page2) == 4);
static_assert(offsetof(GROOVE_EDIT, page3) == 10);

constexpr int32_t ge_records = 2;
constexpr int32_t ge_page2_items = 6;
constexpr int32_t ge_page3_items = 10;
constexpr int32_t ge_gauge_kinds = 7;   // 0..5 and 6, no gauge
constexpr uint8_t ge_no_gauge = 6;
constexpr int32_t ge_sys0_stride = 7;   // six switches and a copy of the gauge
constexpr int32_t ge_sys1_stride = 10;
constexpr int32_t ge_buffer_slots = 4;  // 2 and 3 back up 0 and 1 while a save runs
constexpr int16_t ge_points_limit = 4000;
constexpr uint32_t ge_option_limit_lifted = 79;  // CS_Option_Work byte

inline GROOVE_EDIT* groove_record(int32_t r) { return reinterpret_cast<GROOVE_EDIT*>(CS_Groove_Work) + r; }
inline GROOVE_EDIT* groove_diff(int32_t r) { return reinterpret_cast<GROOVE_EDIT*>(gr_diff_w) + r; }
// The slot the pages work on: mc_id, one of the two records.
inline int32_t ge_slot() { return mc_id & 1; }
inline uint8_t* ge_page2_buffer(int32_t slot) { return ge_sys0_buff + ge_sys0_stride * slot; }
inline uint8_t* ge_page3_buffer(int32_t slot) { return ge_sys1_buff + ge_sys1_stride * slot; }

// The scene's system-record bytes.
inline uint8_t& ge_step() { return sys_u8(3); }
inline uint8_t& ge_sub_step() { return sys_u8(4); }
inline uint8_t& ge_menu_cursor() { return sys_u8(5); }
inline uint8_t& ge_edited_slot() { return sys_u8(6); }
inline int16_t& ge_timer() { return sys_s16(8); }
inline int16_t& ge_editor_timer() { return sys_s16(10); }
inline int16_t& ge_page_closing() { return sys_s16(14); }

// A groove edit screen object: a WORK read through the fields the objects give it.
struct GE_WORK {
  uint8_t live;         // +0
  uint8_t x1;
  uint8_t shown;        // +2
  uint8_t list;         // +3
  uint8_t phase;        // +4: 0 start, 1 run, 2 delayed update, 3 and 4 (kind 14), 99 erase
  uint8_t sub_step;     // +5: the item flash's state
  uint8_t x6;
  uint8_t arrow_hold;   // +7: kind 19
  uint32_t prev, next;  // +8, +12
  uint32_t move;        // +16
  uint8_t x20[8];
  int16_t timer;        // +28
  int16_t timer2;       // +30: spin angle, animation counter
  uint8_t ge_value;     // +32: last cursor seen, or the switch value a label stands for
  uint8_t seen;         // +33: last ge_no seen by a label
  int8_t ge_item;       // +34: row, item or slot
  uint8_t ge_kind;      // +35: index into gr_mode_move_jp__751
  uint8_t x36[4];
  uint32_t draw_flags;  // +40
  uint32_t model_set;   // +44
  float pos[3];         // +48
  uint8_t x60[12];
  float scale[3];       // +72
  float speed[3];       // +84: fly-in speed; kind 19 keeps its start x at +84
  float alpha;          // +96
  float tint[3];        // +100
  float step[3];        // +112: fly-in rotation steps, kind 14's scale step
  float rot[3];         // +124: degrees
  int16_t model_no;     // +136
  uint8_t x138[5];
  uint8_t ge_page;      // +143
  int32_t model_copy;   // +144
  int32_t flash_count;  // +148
  int32_t die_step;     // +152
  int32_t die_step2;    // +156
  uint8_t x160[160];
};
static_assert(sizeof(GE_WORK) == sizeof(WORK));
static_assert(offsetof(GE_WORK, phase) == 4);
static_assert(offsetof(GE_WORK, sub_step) == 5);
static_assert(offsetof(GE_WORK, arrow_hold) == 7);
static_assert(offsetof(GE_WORK, move) == 16);
static_assert(offsetof(GE_WORK, timer) == 28);
static_assert(offsetof(GE_WORK, timer2) == 30);
static_assert(offsetof(GE_WORK, ge_value) == 32);
static_assert(offsetof(GE_WORK, seen) == 33);
static_assert(offsetof(GE_WORK, ge_item) == 34);
static_assert(offsetof(GE_WORK, ge_kind) == 35);
static_assert(offsetof(GE_WORK, draw_flags) == 40);
static_assert(offsetof(GE_WORK, model_set) == 44);
static_assert(offsetof(GE_WORK, pos) == 48);
static_assert(offsetof(GE_WORK, scale) == 72);
static_assert(offsetof(GE_WORK, speed) == 84);
static_assert(offsetof(GE_WORK, alpha) == 96);
static_assert(offsetof(GE_WORK, tint) == 100);
static_assert(offsetof(GE_WORK, step) == 112);
static_assert(offsetof(GE_WORK, rot) == 124);
static_assert(offsetof(GE_WORK, model_no) == 136);
static_assert(offsetof(GE_WORK, ge_page) == 143);
static_assert(offsetof(GE_WORK, model_copy) == 144);
static_assert(offsetof(GE_WORK, flash_count) == 148);
static_assert(offsetof(GE_WORK, die_step) == 152);
static_assert(offsetof(GE_WORK, die_step2) == 156);

inline GE_WORK* ge_work(WORK* w) { return reinterpret_cast<GE_WORK*>(w); }
inline WORK* ge_as_work(GE_WORK* g) { return reinterpret_cast<WORK*>(g); }

constexpr uint8_t ge_phase_erase = 99;
constexpr uint32_t ge_draw_place = 0x1;
constexpr uint32_t ge_draw_alpha = 0x20;
constexpr uint32_t ge_draw_colour = 0x400;

// The model set every object draws from: 64 bytes into model_work.
inline uint32_t ge_model_record() { return port_addr(&model_work) + 64; }
// Colour entry e of op_argb_tbl (14 entries) into alpha and tint; an entry past the table is
// reported and changes nothing.
void ge_colour(GE_WORK* g, int32_t entry);
// Cost of item `item` of page `page` from the list ge_money_adrs names; false (reported once)
// for an item outside the page's list or a list outside the game data.
bool ge_cost(int32_t page, int32_t item, int16_t* cost);
// Items of each page's cost list: 7 gauges, 6 and 10 switches.
int32_t ge_page_items(int32_t page);
// The points display's number: an integer format of the game data that ends within its bytes,
// else nothing is written (out is left empty).
void ge_format_int(char (&out)[64], const uint8_t* format, uint32_t size, int32_t value);
// A text of the game data centred on x 320 at 10 units a character, cut at 63 characters.
void ge_centred_text(uint32_t text, float y, float depth);

// Routines of other areas: the built ones through a pointer a test may point at a recorder, the
// others by name (a hole reported once and skipped while they are not built).
namespace ge_call {
extern port_routine<void(uint32_t, uint32_t, int32_t)> screen_fade_set;
extern port_routine<uint32_t()> sel_item00_set;
extern port_routine<void()> memory_card_move_init;
extern port_routine<int32_t(int32_t)> memory_card_move;
extern port_direct<int32_t(int32_t), ::port_save_file_write> port_save_file_write;
extern port_direct<int32_t(), ::port_save_card_flow> port_save_card_flow;
extern port_named<int32_t()> shot_ok_ck_no_snd;
extern port_named<int32_t()> shot_ng_ck_no_snd;
extern port_named<int32_t(WORK*)> op_dead_check;
extern port_named<int32_t(WORK*)> edit_dead_check;
extern port_named<void(WORK*)> op_item_flash_sub;
extern port_named<void(WORK*, int32_t)> arrow_flash_move2;
extern port_named<int32_t(uint32_t, int32_t, int32_t, int32_t)> stg_mdlmove_calc;
extern port_named<void(float*, float*, float*, int32_t)> dm09_sp_calc_us;
}  // namespace ge_call
