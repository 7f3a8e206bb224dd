// Plays a stage's objects frame by frame: a stage made of given set records, the stage routine
// and list 7 stepped as the fight update steps them, and the stage code's sound requests, work
// pulls and releases and random draws recorded as text ("st_pan(8,2)", "pull(7,2)").
#pragma once
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/stages/stage_calls.h"
#include "game/stages/stage_work.h"
#include "port/runtime/absent_services.h"
#include "tests/module/framework/call_log.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"
#include "tests/module/stages/stage_fixture.h"

namespace stage_objects_test {

inline char calls[8192];  // every recorded call, "text;" each

inline void note(const char* fmt, int32_t a = 0, int32_t b = 0, int32_t c = 0) {
  char text[48];
  snprintf(text, sizeof text, fmt, a, b, c);
  const size_t used = strlen(calls);
  snprintf(calls + used, sizeof calls - used, "%s;", text);
}

// How many recorded calls were exactly `text`.
inline int32_t calls_of(const char* text) { return port_test::call_log_count(calls, text); }
inline int32_t calls_starting(const char* prefix) {
  int32_t n = 0;
  for (const char* at = calls; *at != 0;) {
    if (strncmp(at, prefix, strlen(prefix)) == 0) n++;
    const char* end = strchr(at, ';');
    if (end == nullptr) break;
    at = end + 1;
  }
  return n;
}

inline bool hole_seen(const char* name) {
  for (int32_t i = 0; i < port_hole_count; i++) {
    if (strcmp(port_holes[i].name, name) == 0) return true;
  }
  return false;
}

// The random draws the next Rnd calls answer, in turn (then 0).
inline uint32_t rnd_script[16];
inline int32_t rnd_next, rnd_count;

inline void rec_sw_vo(WORK*, int32_t id) { note("sw_vo(%d)", id); }
inline void rec_st_pan(WORK*, int32_t id, int32_t pan) { note("st_pan(%d,%d)", id, pan); }
inline void rec_st_vo(int32_t id) { note("st_vo(%d)", id); }
inline void rec_st_vol(WORK*, int32_t id, int32_t volume) { note("st_vol(%d,%d)", id, volume); }
inline int32_t rec_volume_set(int32_t code, int32_t id, int32_t volume) {
  note("volume(%d,%d,%d)", code, id, volume);
  return 0;
}
inline WORK* rec_pull(WORK* ref, uint32_t list, uint32_t mode) {
  note("pull(%d,%d)", static_cast<int32_t>(list), static_cast<int32_t>(mode));
  return stage_call::Pull_work.real(ref, list, mode);
}
inline void rec_push(WORK* w) {
  note("push");
  stage_call::Push_work.real(w);
}
inline uint32_t rec_rnd() {
  note("rnd");
  return rnd_next < rnd_count ? rnd_script[rnd_next++] : 0;
}

// Recorders bound for a test's scope; the sound option on.
class recording {
 public:
  recording() {
    namespace s = stage_call;
    using port_test::bind;
    calls[0] = 0;
    rnd_next = rnd_count = 0;
    bind(s::VorqSnd_sw_vo_Req, rec_sw_vo);
    bind(s::VorqSnd_st_pan_Req, rec_st_pan);
    bind(s::VorqSnd_st_vo_Req, rec_st_vo);
    bind(s::VorqSnd_st_vol_Req, rec_st_vol);
    bind(s::sdVolumeSet2N, rec_volume_set);
    bind(s::Pull_work, rec_pull);
    bind(s::Push_work, rec_push);
    bind(s::Rnd, rec_rnd);
    CS_Option_Work[12] = 1;
  }
  ~recording() {
    namespace s = stage_call;
    using port_test::unbind;
    unbind(s::VorqSnd_sw_vo_Req);
    unbind(s::VorqSnd_st_pan_Req);
    unbind(s::VorqSnd_st_vo_Req);
    unbind(s::VorqSnd_st_vol_Req);
    unbind(s::sdVolumeSet2N);
    unbind(s::Pull_work);
    unbind(s::Push_work);
    unbind(s::Rnd);
  }
};

inline void script_rnd(const uint32_t* values, int32_t n) {
  rnd_next = 0;
  rnd_count = n < 16 ? n : 16;
  memcpy(rnd_script, values, 4 * static_cast<size_t>(rnd_count));
}

// One object of a stage: its set record's bytes and its position (entry i + 1 of the array).
struct object {
  uint8_t kind, param, model;
  float x, y, z;
  uint16_t counter;
};

inline STAGE_SET records[32];
inline float positions[33][3];
inline float angles[1][3];

// Stage `s` made of `n` objects, set up; the works of list 7 in order in `out` (up to `max`).
inline void make_stage(int32_t s, const object* objects, int32_t n) {
  stage_test::fresh_stage(s);
  memset(records, 0, sizeof records);
  memset(positions, 0, sizeof positions);
  for (int32_t i = 0; i < n; i++) {
    const object& o = objects[i];
    records[i] = {o.model, static_cast<int8_t>(i + 1), 0, o.kind, o.param, 0,
                  {static_cast<uint8_t>(o.counter), static_cast<uint8_t>(o.counter >> 8)}};
    positions[i + 1][0] = o.x;
    positions[i + 1][1] = o.y;
    positions[i + 1][2] = o.z;
  }
  stage_set_cnt[s] = static_cast<int8_t>(n);
  stage_set_tbl[s] = port_addr(records);
  stage_pos_tbl[s] = port_addr(positions);
  stage_ang_tbl[s] = port_addr(angles);
  stage_set_init();
}

// The i-th work of list 7.
inline STAGE_WORK* nth(int32_t i) {
  uint32_t a = Work_chain_top[work_list_stage];
  for (int32_t k = 0; k < i && a != 0; k++) a = work_at(a)->next;
  return a != 0 ? stage_work_of(work_at(a)) : nullptr;
}

// One fight update of the stage: its routine, then its objects.
inline void frame() {
  stage_set_move();
  Work_move(work_list_stage);
}

// The two updates before the stage routine first runs.
inline void start() {
  stage_set_move();
  stage_set_move();
}

// The routine's bytes +61..+75 by scroll_work offset.
inline uint8_t state_u8(uint32_t at) { return scroll_work[at]; }
inline int16_t state_s16(uint32_t at) {
  int16_t v;
  memcpy(&v, &scroll_work[at], 2);
  return v;
}
inline float state_f32(uint32_t at) {
  float v;
  memcpy(&v, &scroll_work[at], 4);
  return v;
}

}  // namespace stage_objects_test
