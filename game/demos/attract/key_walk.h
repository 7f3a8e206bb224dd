// Key lists of the attract objects: keys that begin with a 32-bit time, read from module
// addresses the game data gives, walked one key a frame and interpolated between two keys under
// the console's float rules. Every scene's routines use these.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"

// The time of the key that closes most lists.
constexpr uint32_t ad_key_end_time = 999999999;
// A key index is a signed byte: a list that would need more keys has lost its end key.
constexpr int32_t ad_key_index_max = 127;

// A key list: its module address, the bytes of one key, the table that named it (for the hole
// a damaged list reports), the room it has (0: as far as module memory goes) and the time of
// its end key.
struct ad_key_list {
  uint32_t address;
  uint32_t stride;
  const char* table;
  uint32_t bytes = 0;
  uint32_t end = ad_key_end_time;
};

// Cell `index` of a table of module addresses, when the index lies in the table and the address
// it holds lies in module memory with `bytes` bytes; else 0.
uint32_t ad_table_cell(const uint32_t* table, uint32_t cells, uint32_t index, uint32_t bytes);
// True when key `index` of the list lies in module memory.
bool ad_key_readable(const ad_key_list& k, uint32_t index);
uint32_t ad_key_time(const ad_key_list& k, uint32_t index);
// Float `field` (0 is the first after the time) of key `index`.
float ad_key_value(const ad_key_list& k, uint32_t index, uint32_t field);

// What a key walk found this frame.
enum ad_walk : uint8_t { ad_walk_on, ad_walk_end, ad_walk_damaged };
// The advancing walk on the key index at +7: at most one key a frame; ad_walk_end when the new
// key is the end key, ad_walk_damaged when the next key cannot be read or the index would pass
// ad_key_index_max.
ad_walk ad_key_advance(WORK* w, const ad_key_list& k, uint32_t t);
// The same walk on another key-index byte of the object (a second list of its own).
ad_walk ad_key_advance_at(uint8_t& index, const ad_key_list& k, uint32_t t);
// The snapping walk: when t has reached key[index], that key is the one to take (*reached, its
// number) and the index moves past it; else *reached stays -1 and the caller interpolates.
// Ends and damage as the advancing walk.
ad_walk ad_key_snap(uint8_t& index, const ad_key_list& k, uint32_t t, int32_t* reached);

// Unsigned 32-bit to float, truncated toward zero as the console converts time differences.
float ad_u32_float(uint32_t v);
// Vp + (t - Tp) x ((Vn - Vp) / (Tn - Tp)), in that order.
float ad_lerp_quotient(uint32_t t, uint32_t tp, float vp, uint32_t tn, float vn);
// Vp + ((t - Tp) x (Vn - Vp)) / (Tn - Tp), in that order.
float ad_lerp_product(uint32_t t, uint32_t tp, float vp, uint32_t tn, float vn);
// Vp + (Vn - Vp) / ((t - Tp) x (Tn - Tp)): the divisor is the product of the two differences.
float ad_lerp_time_product(uint32_t t, uint32_t tp, float vp, uint32_t tn, float vn);
// A result held within the two keys' values.
float ad_segment_clamp(float v, float vp, float vn);
// Quotient-first interpolation of float `field` between keys d - 1 and d at time t; at d = 0
// key 0's value.
float ad_key_lerp(const ad_key_list& k, uint32_t d, uint32_t field, uint32_t t);
// Quotient-first interpolation of a 12-byte point list (x, y, z) between points d - 1 and d with
// the times of keys d - 1 and d.
void ad_path_lerp(const ad_key_list& k, uint32_t path, uint32_t d, uint32_t t, float out[3]);
// The same in a form of choice (ad_lerp_quotient, ad_lerp_product); at d = 0 point 0.
using ad_lerp_form = float (*)(uint32_t t, uint32_t tp, float vp, uint32_t tn, float vn);
void ad_path_lerp_by(ad_lerp_form lerp, const ad_key_list& k, uint32_t path, uint32_t d, uint32_t t, float out[3]);

// The steps every scene's routines share.
void ad_set3(float* dst, const float* src);
void ad_set3(float* dst, float x, float y, float z);
// Console multiplication by 10.0, of one value or of three in order.
float ad_by10(float v);
void ad_by10_3(float* v);
// Entry `index` of a table of 12-byte points `bytes` long; nullptr and the object ended with a
// hole under the table's name when the index lies past it.
const float* ad_point(const void* table, uint32_t bytes, uint32_t index, const char* name, WORK* w);
// The key list in cell `index` of a table of list addresses, checked for its first two keys;
// {0} and the object ended with a hole under the table's name when the cell is damaged; `end`
// is the time of the list's end key.
ad_key_list ad_list_of(const uint32_t* table, uint32_t cells, uint32_t index, const char* name, uint32_t stride,
                       WORK* w, uint32_t end = ad_key_end_time);
// A walk's result for its routine: false when the object has ended this frame (at the end key,
// or damaged with a hole under the list's table).
bool ad_walk_goes_on(WORK* w, ad_walk r, const ad_key_list& k);

// Ends an object: hidden and released to the pool.
void ad_object_end(WORK* w);
// Ends an object whose data is damaged, with one hole under the table's name.
void ad_object_damaged(WORK* w, const char* table);
