// The game's one-time system start and the steps the frame loop runs every frame (declared with
// the data symbols).
#pragma once
#include <stdint.h>

// Sizes of the four work areas the system start takes from the low end of the pool, in order.
constexpr uint32_t ram_keep_work_size = 0x80000;
constexpr uint32_t ram_free_work_size = 0x800000;
constexpr uint32_t ram_nec_font_size = 0xF0000;
constexpr uint32_t ram_com_efct_size = 0x10000;

// Where CS_InitLoad puts its files inside the keep work area.
constexpr uint32_t keep_sys_font = 0;
constexpr uint32_t keep_pos_list_a = 66816;    // entry 241
constexpr uint32_t keep_pos_head_a = 267328;   // entry 242
constexpr uint32_t keep_pos_list_b = 278400;   // entry 270
constexpr uint32_t keep_pos_head_b = 296128;   // entry 269
constexpr uint32_t keep_pos_list_c = 347584;   // entry 248
constexpr uint32_t keep_pos_head_c = 353024;   // entry 247

// 0 when the picture-position file at h with its record list at list lies inside
// [area, area + size) and every address poladrs_change would make of it does too; otherwise a
// short reason.
const char* port_pos_file_fault(uint32_t h, uint32_t list, uint32_t area, uint32_t size);
