// What the numbered cut-scenes share: the scene step and counters of the system record, the
// frame, camera and message records, the path formula, the record timers and reads of the
// scenes' disc tables that stay inside each table.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "port/runtime/module_address.h"
#include "port/runtime/ps2_float.h"

// The six 16-bit counters at SYSTEM_WORK +10 .. +21; each scene gives them its own meaning
// (dm20: +12 message timer, +14 message index, +16 camera timer, +18 camera index).
struct SCENE_WORDS {
  int16_t w10;
  int16_t w12;
  int16_t w14;
  int16_t w16;
  int16_t w18;
  int16_t w20;
};
static_assert(sizeof(SCENE_WORDS) == 12);
constexpr uint32_t scene_words_offset = 10;

inline SCENE_WORDS* scene_words() {
  return reinterpret_cast<SCENE_WORDS*>(reinterpret_cast<uint8_t*>(sys_work()) + scene_words_offset);
}
inline void scene_words_clear() { memset(scene_words(), 0, sizeof(SCENE_WORDS)); }

// The scene step byte (+7) that the runners dispatch on.
inline uint8_t& scene_step_byte() { return sys_work()->sub_step[2]; }
static_assert(offsetof(SYSTEM_WORK, sub_step) + 2 == 7);

// The steps of the scenes after dm20 (0 ends a scene), their screen colours and their usual
// fade length.
constexpr uint8_t cut_step_wait = 1;
constexpr uint8_t cut_step_move = 2;
constexpr uint8_t cut_step_exit = 3;
constexpr uint32_t cut_white = 0xFFFFFFFFu;
constexpr uint32_t cut_red = 0xFFFF0000u;
constexpr uint32_t cut_dark = 0xFF101010u;
constexpr uint32_t cut_fade_frames = 20;

// Asks for a scene voice at the centre pan; a negative voice byte asks for none.
void cut_voice(int8_t voice);

// A track's frame record.
struct CUT_FRAME {
  int16_t duration;  // negative ends the track
  int8_t pos;
  int8_t scale;
  int8_t angle;
  int8_t colour;
  uint8_t jump;   // the values are taken at once
  uint8_t shown;  // the object's shown flag while the record lasts
};
static_assert(sizeof(CUT_FRAME) == 8);

// A camera path's record (bytes 4, 6 and 7 mean what each scene says).
struct CUT_CAMERA {
  int16_t duration;  // -1 ends the move step
  int8_t eye;
  int8_t target;
  int8_t b4;
  uint8_t jump;
  uint8_t b6;
  int8_t b7;
};
static_assert(sizeof(CUT_CAMERA) == 8);

// A message script's record.
struct CUT_MESSAGE {
  int16_t duration;  // negative ends the script
  uint8_t place;
  int8_t speaker;  // negative: no message during the record
};
static_assert(sizeof(CUT_MESSAGE) == 4);

// value = from + ((to - from) / duration) x elapsed, each step under the console's float rules.
inline float cut_path(float from, float to, int32_t duration, int32_t elapsed) {
  float slope = ps2_float_div(ps2_float_sub_aligned(to, from), ps2_float_value(ps2_float_from_int(duration)));
  return ps2_float_add_aligned(from, ps2_float_mul(slope, ps2_float_value(ps2_float_from_int(elapsed))));
}

inline void cut_path3(float* out, const float* from, const float* to, int32_t duration, int32_t elapsed) {
  for (int32_t k = 0; k < 3; k++) out[k] = cut_path(from[k], to[k], duration, elapsed);
}

// One frame of a record timer: true when the record ends (the decreased value is 0 or below;
// -32768 wraps to 32767 and goes on).
inline bool cut_timer_ends(int16_t* timer) {
  *timer = static_cast<int16_t>(*timer - 1);
  return *timer <= 0;
}

// One frame of a scene's cut timer: true when its record has ended; the index is then on the
// next record and the timer at that record's frames, or at -1 (closing the scene) when the list
// has no readable record there.
template <typename R>
inline bool cut_next(int16_t* timer, int16_t* index, const R* (*record)(int32_t), const R** next) {
  if (!cut_timer_ends(timer)) return false;
  *index = static_cast<int16_t>(*index + 1);
  *next = record(*index);
  *timer = *next ? (*next)->duration : -1;
  return true;
}

// The rest of a move step's frame once its cut timer has run: on the closing record (timer -1)
// the scene goes on to its exit step and nothing else runs; otherwise the voice fader, then the
// camera step (where the scene has one) and the message step.
void cut_move_rest(int16_t timer, uint8_t exit_step, void (*camera)(), void (*messages)());

// Element `index` (signed, from a disc byte) of a table of `bytes` bytes whose elements are
// `size` bytes, or nullptr with one hole under the table's name when it lies outside.
const uint8_t* cut_element(const void* table, uint32_t bytes, int32_t index, uint32_t size, const char* name);

inline const float* cut_point(const float* table, uint32_t bytes, int32_t index, const char* name) {
  return reinterpret_cast<const float*>(cut_element(table, bytes, index, 12, name));
}

// Record `index` of a list at a module address from the disc, or nullptr (one hole under `name`)
// when it does not lie in module memory.
const uint8_t* cut_record(uint32_t list, int32_t index, uint32_t size, const char* name);

// Moves a point from entry `from` to entry `to` of a point table along a record's path when
// the indices differ; a bad entry leaves the point where it is.
void cut_move_point(float* value, int32_t from, int32_t to, const float* (*entry)(int32_t), int32_t duration,
                    int32_t elapsed);

// What a scene's camera step needs of its camera path.
struct CUT_CAMERA_PATH {
  const CUT_CAMERA* (*record)(int32_t index);  // nullptr outside the path
  const float* (*eye)(int32_t index);
  const float* (*target)(int32_t index);
  void (*jump)(const CUT_CAMERA& r);  // the record's points (and lens) taken at once
};

// Camera 0 on record `index` with `timer` frames of it left: a jump record, or the first record
// (it has nothing before it), is taken at once; otherwise the eye and the target move from the
// previous record's points where their indices differ.
void cut_camera_step(const CUT_CAMERA_PATH& path, int32_t index, int32_t timer);

// One frame of a message script kept in `timer` and `index`: the record whose message shows this
// frame, or nullptr. The first record lasts one frame less than its duration; a record that
// ends the script (a negative duration, or one outside the script) shows nothing and stops it.
// `started`, when given, is told of every later record as the script reaches it.
const CUT_MESSAGE* cut_message_step(int16_t* timer, int16_t* index, const CUT_MESSAGE* (*record)(int32_t),
                                    void (*started)(const CUT_MESSAGE&));

// The reset a scene's set-up starts from: palettes, textures, works and pending loads cleared,
// camera 0 at its default, the background colour, fog setting `fog` and light setting 0.
void cut_scene_reset(int32_t fog);
