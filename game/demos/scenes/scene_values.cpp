/*
 * Looks entries up by index through cut_element and cut_record; a failed lookup comes back as null
 * or false and leaves the caller's value or list number unwritten. A message script keeps its
 * state in the caller's timer and index: scene_script_start gives the first timer, then
 * scene_message_step advances both once a frame.
 */
#include "game/demos/scenes/scene_values.h"

#include <string.h>

#include "port/records/work.h"
#include "port/runtime/absent_services.h"

void cut_path_n(float* out, const float* from, const float* to, uint32_t n, int32_t duration, int32_t elapsed) {
  for (uint32_t k = 0; k < n; k++) out[k] = cut_path(from[k], to[k], duration, elapsed);
}

const float* scene_entry(const scene_table& t, int32_t index) {
  return reinterpret_cast<const float*>(cut_element(t.values, t.bytes, index, 4 * t.count, t.name));
}

bool scene_take(float* value, const scene_table& t, int32_t index) {
  const float* e = scene_entry(t, index);
  if (!e) return false;
  memcpy(value, e, 4 * t.count);
  return true;
}

bool scene_move(float* value, const scene_table& t, int32_t from, int32_t to, int32_t duration, int32_t elapsed) {
  // Tested before any lookup, so equal indices give true even when they lie outside the table.
  if (from == to) return true;
  const float* a = scene_entry(t, from);
  const float* b = scene_entry(t, to);
  if (!a || !b) return false;
  cut_path_n(value, a, b, t.count, duration, elapsed);
  return true;
}

bool scene_list(const uint8_t* lists, uint32_t bytes, int32_t choice, const char* name, uint32_t* list) {
  const uint8_t* at = cut_element(lists, bytes, choice, 1, name);
  if (!at) return false;
  if (*at >= work_list_count) {
    port_asm_hole(name);
    return false;
  }
  *list = *at;
  return true;
}

const CUT_FRAME* scene_track_record(const scene_tracks& t, int32_t track, int32_t i) {
  const uint8_t* at = cut_element(t.tracks, t.bytes, track, 4, t.name);
  if (!at) return nullptr;
  uint32_t address;
  memcpy(&address, at, 4);
  return reinterpret_cast<const CUT_FRAME*>(cut_record(address, i, sizeof(CUT_FRAME), t.record_name));
}

int16_t scene_script_start(scene_script record) {
  const CUT_MESSAGE* r = record(0);
  return r ? r->duration : -1;
}

const CUT_MESSAGE* scene_message_step(int16_t* timer, int16_t* index, scene_script record) {
  if (*timer < 0) return nullptr;
  int16_t before = *timer;
  *timer = static_cast<int16_t>(before - 1);
  // The next record takes over on this same call with its full duration: loaded with 3, it shows
  // now and on the steps to 2 and 1, then gives way. A timer of 0 skips this branch, shows its
  // record once more and ends at -1.
  if (before == 1) {
    *index = static_cast<int16_t>(*index + 1);
    const CUT_MESSAGE* next = record(*index);
    *timer = next ? next->duration : -1;
    if (*timer < 0) return nullptr;
  }
  const CUT_MESSAGE* r = record(*index);
  if (!r) *timer = -1;
  return r;
}
