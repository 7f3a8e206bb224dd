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
inline uint32_t net_model() { return port_data_addr_model_work + net_model_offset; }
inline uint32_t net_model2() { return port_data_addr_model_work + net_model2_offset; }

// Rows of each model set's position table: every part a screen creates is below this.
constexpr uint32_t net_pos_rows = 187;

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
