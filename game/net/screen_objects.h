// The network screens' pieces: creation, change, release, the colour pulse and the decision
// blink, the angle conversion every piece uses, and the checks that keep a piece inside its
// tables and its link's record.
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "game/net/network_records.h"
#include "port/records/module_range.h"
#include "port/runtime/absent_services.h"

// The model sets the pieces draw from: model_work entry 2 (the screen model) and entry 4.
constexpr uint32_t net_model_offset = 64;
constexpr uint32_t net_model2_offset = 128;
// The menu items' model set, model_work entry 3.
constexpr uint32_t net_items_model_offset = 96;
inline uint32_t net_model() { return port_data_addr_model_work + net_model_offset; }
inline uint32_t net_model2() { return port_data_addr_model_work + net_model2_offset; }

// Rows of each model set's position table: every part a screen creates is below this.
constexpr uint32_t net_pos_rows = 187;

// The piece's x, y and z from row `number` of model set `set`'s position table, as creation
// places it; sets 4 and above 6 have no table and leave the position.
void net_default_place(WORK* piece, int32_t set, int32_t number);

// An angle in 1/65,536 of a turn as radians, by the console's float steps.
float net_angle(int32_t units);
float net_sin(int32_t units);
float net_cos(int32_t units);
// A console-float value of an integer, truncated toward zero.
float net_float(int32_t v);

// True when index is inside a table of count entries; outside, one hole names the table and the
// index, and the caller keeps last frame's value.
bool net_index_ok(const char* table, int32_t index, uint32_t count);

// The record a piece's link points at, or 0 when the link is 0 or the record does not lie inside
// module memory (the piece then does nothing that frame).
template <typename T>
inline T* net_link(const NET_EFF* e) {
  return port_in_module(e->link, sizeof(T)) ? port_at<T>(e->link) : nullptr;
}

// The length of a text of at most cap bytes at address (the text may lack its end); 0 when the
// address is not inside module memory.
uint32_t net_text_length(uint32_t address, uint32_t cap);

// The piece's release, for the routines that end their own piece.
inline void net_release(NET_EFF* e) { tk_eff_release(port_addr(e)); }

// The pulse, the blink and their reset, as the pieces' move routines call them.
inline void net_pulse(NET_EFF* e) { tk_bright_sub(net_work(e)); }
inline int32_t net_blink(NET_EFF* e) { return tk_kettei_sub(net_work(e)); }
inline void net_reset(NET_EFF* e) { netInit_Cursor(net_work(e)); }

// A cursor's idle step: on its screen's signal it goes to step `next` with a reset, else pulses.
inline void net_idle(NET_EFF* e, uint8_t* step, bool signal, uint8_t next) {
  if (signal) {
    *step = next;
    net_reset(e);
  } else {
    net_pulse(e);
  }
}

// Row i of a table of `width` floats a row, or 0 when i is outside its `bytes` (one hole names
// the table and the index).
inline const float* net_row(const char* name, const float* table, uint32_t bytes, uint32_t width, int32_t i) {
  if (!net_index_ok(name, i, bytes / (4 * width))) return nullptr;
  return table + width * static_cast<uint32_t>(i);
}
#define NET_ROW(table, width, i) net_row(#table, table, port_data_size_##table, width, i)
