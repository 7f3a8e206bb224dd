// What the boss demo's scenes share beyond the common records: checked reads of their value
// tables (points, scales, angles, colour records) and tracks, the moving of a value between two
// records' entries, and the message script's frame step. Every index comes from the disc and
// is used only inside its table; a read outside reports one hole under the table's name.
#pragma once
#include <stdint.h>

#include "game/demos/scenes/cut_scene.h"

// One of a scene's value tables: `count` floats an entry (3 a point, 4 a colour record).
struct scene_table {
  const float* values;
  uint32_t bytes;
  uint32_t count;
  const char* name;
};

// A scene's tracks: a table of module addresses of frame-record arrays.
struct scene_tracks {
  const uint32_t* tracks;
  uint32_t bytes;
  const char* name;         // the table's
  const char* record_name;  // a record that does not lie in memory
};

// The path formula on `n` consecutive floats.
void cut_path_n(float* out, const float* from, const float* to, uint32_t n, int32_t duration, int32_t elapsed);

// Entry `index`, or nullptr (one hole).
const float* scene_entry(const scene_table& t, int32_t index);

// The value takes entry `index` at once; false when it lies outside.
bool scene_take(float* value, const scene_table& t, int32_t index);

// The value moves from entry `from` to entry `to` over the record when the indices differ (equal
// indices leave it as it is); false when an entry lies outside.
bool scene_move(float* value, const scene_table& t, int32_t from, int32_t to, int32_t duration, int32_t elapsed);

// The work list a set entry's list choice names in the scene's table of list numbers; false (one
// hole) when the choice lies outside the table or names no list.
bool scene_list(const uint8_t* lists, uint32_t bytes, int32_t choice, const char* name, uint32_t* list);

// Frame record `i` of track number `track`, or nullptr (one hole).
const CUT_FRAME* scene_track_record(const scene_tracks& t, int32_t track, int32_t i);

// A message record's bytes 2 and 3 in these scenes: the message number and its style or flags.
inline uint8_t message_number(const CUT_MESSAGE& r) { return r.place; }
inline int8_t message_style(const CUT_MESSAGE& r) { return r.speaker; }

// The message record `i` of a script, or nullptr when it lies outside.
using scene_script = const CUT_MESSAGE* (*)(int32_t i);

// A script's first record's duration for its timer (-1, an ended script, when it is unreadable).
int16_t scene_script_start(scene_script record);

// One frame of a message script with its timer and index: the record to show this frame, or
// nullptr. A negative timer means the script has ended; the record ends on the frame its timer
// was 1 before the decrease, and a record starting with a negative duration is not shown. A
// record that cannot be read ends the script.
const CUT_MESSAGE* scene_message_step(int16_t* timer, int16_t* index, scene_script record);
