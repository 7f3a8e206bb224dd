// Keyframe tracks of the demo objects: the segment a clock value falls in, the interpolation of
// position, angles, scale and alpha between the keys of that segment, the end of a track, and the
// stage picture's texture offset. Every float step goes through the console's arithmetic.
#include <math.h>
#include <string.h>

#include "game/demos/presentation/demo_track.h"
#include "game/flow/sys.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"

// Turns a list of key times and sets of key values into an object's pose for the current clock
// value. dm_entry_object fills a pool object, dm_start holds it until its start frame, and dm_seek
// then stores segment, count and length, which the interpolating setters and the end test read.
// Seek must therefore run before the setters each frame, or they repeat the previous pose. An
// index outside its table goes to dm_refuse, which gives the object back, so a false result means
// the caller must stop using it.
const dm_key_tables dm03_keys = {dm03_pos_tbl, sizeof dm03_pos_tbl / 4, "dm03_pos_tbl",
                                 dm03_ang_tbl, sizeof dm03_ang_tbl / 4, "dm03_ang_tbl"};
const dm_key_tables dm06_keys = {dm06_pos_tbl, sizeof dm06_pos_tbl / 4, "dm06_pos_tbl",
                                 dm06_ang_tbl, sizeof dm06_ang_tbl / 4, "dm06_ang_tbl"};

namespace {

// The segment index is an s8: a list holds at most 127 times before its terminator.
constexpr int32_t max_times = 127;
constexpr float deg_pi = 3.1415927f;

int16_t time_at(const DM_WORK* w, int32_t i) {
  int16_t v;
  memcpy(&v, port_at<uint8_t>(w->times + 2 * static_cast<uint32_t>(i)), 2);
  return v;
}

// Index of the terminator (0 or -1) within the first 128 entries, or -1 when there is none.
int32_t terminator_at(const DM_WORK* w) {
  // Both 0 and -1 stop the scan, so neither can serve as a key time; which one it was matters only
  // to dm_at_erasing_end.
  for (int32_t i = 0; i <= max_times; i++) {
    int16_t t = time_at(w, i);
    if (t == 0 || t == -1) return i;
  }
  return -1;
}

float lerp(float k0, float k1, float t) {
  return ps2_float_add_aligned(k0, ps2_float_mul(t, ps2_float_sub_aligned(k1, k0)));
}

float segment_t(const DM_WORK* w) {
  // dm_seek keeps count below length inside a segment and makes them equal after the last time, so
  // the fraction runs from 0 up to 1.
  return ps2_float_div(static_cast<float>(w->count), static_cast<float>(w->length));
}

float key_float(uint32_t set, uint32_t size, int32_t key, int32_t c) {
  float v;
  memcpy(&v, port_at<uint8_t>(set + size * static_cast<uint32_t>(key) + 4 * static_cast<uint32_t>(c)), 4);
  return v;
}

// Segment n blends keys n and n + 1, so a list of N times needs sets of N + 1 keys, key 0 being
// the pose at the start frame.
void interpolate3(float* out, const DM_WORK* w, uint32_t set) {
  float t = segment_t(w);
  for (int32_t c = 0; c < 3; c++) out[c] = lerp(key_float(set, 12, w->segment, c), key_float(set, 12, w->segment + 1, c), t);
}

void copy_key3(float* out, uint32_t set, uint32_t key) {
  memcpy(out, port_at<uint8_t>(set + 12 * key), 12);
}

}  // namespace

int16_t demo_clock() { return sys_work()->seq_clock; }

// Reports the table's name and returns the object to the pool.
void dm_refuse(DM_WORK* w, const char* table) {
  port_asm_hole(table);
  Push_work(work_of(w));
}

bool dm_start(DM_WORK* w) {
  // Until the start, count still holds the start frame from dm_entry_object; the phase stays as it
  // is, so the test can be repeated next frame.
  if (demo_clock() < w->count) return false;
  int32_t end = terminator_at(w);
  if (end == 0) {
    dm_refuse(w, "time list without a time");
    return false;
  }
  if (end < 0) {
    // No terminator within reach: the first 127 times stand, ending as if by 0.
    port_asm_hole("time list without terminator");
    end = max_times;
  }
  w->last = static_cast<int16_t>(end - 1);
  w->shown = 1;
  w->phase = 1;
  // Seeking here replaces the start frame in count, so the setters can already run in this same
  // frame.
  dm_seek(w);
  return true;
}

// With start 10 and times 30, 50, clock 20 gives segment 0 with count 10 of 20, halfway from key 0
// to key 1. Clock 40 gives segment 1, again 10 of 20, between keys 1 and 2.
void dm_seek(DM_WORK* w) {
  int16_t now = demo_clock();
  int16_t first = time_at(w, 0);
  if (now < first) {
    w->segment = 0;
    w->count = static_cast<int16_t>(now - w->start);
    w->length = static_cast<int16_t>(first - w->start);
    return;
  }
  for (int32_t j = 0; j < w->last; j++) {
    int16_t a = time_at(w, j), b = time_at(w, j + 1);
    if (a <= now && now < b) {
      w->segment = static_cast<int8_t>(j + 1);
      w->count = static_cast<int16_t>(now - a);
      w->length = static_cast<int16_t>(b - a);
      return;
    }
  }
  // Past the last time the object rests on its final key: equal count and length make the fraction
  // 1, and dm_at_erasing_end recognises the end by that equality.
  w->segment = static_cast<int8_t>(w->last);
  w->count = w->length = now;
}

bool dm_at_erasing_end(const DM_WORK* w) {
  if (w->count != w->length) return false;
  int32_t end = terminator_at(w);
  // At rest on the last key this is the terminator's index: -1 erases the object, while 0 leaves
  // it standing there.
  int32_t next = w->segment + 1;
  // Past the reach of the list (no terminator) the track ends as if by 0.
  return end >= 0 && next <= end && time_at(w, next) < 0;
}

bool dm_end_check(DM_WORK* w) {
  if (!dm_at_erasing_end(w)) return false;
  Push_work(work_of(w));
  return true;
}

bool dm_pos(DM_WORK* w, const dm_key_tables& t) {
  if (w->key_a < 0 || static_cast<uint32_t>(w->key_a) >= t.pos_count) {
    dm_refuse(w, t.pos_name);
    return false;
  }
  interpolate3(w->pos, w, t.pos[w->key_a]);
  return true;
}

bool dm_ang(DM_WORK* w, const dm_key_tables& t) {
  // 255 means no rotation and has to be caught before the range check; dm_scl makes no such
  // exception.
  if (w->key_b == 255) {
    w->angle[0] = w->angle[1] = w->angle[2] = 0.0f;
    return true;
  }
  if (w->key_b >= t.ang_count) {
    dm_refuse(w, t.ang_name);
    return false;
  }
  interpolate3(w->angle, w, t.ang[w->key_b]);
  return true;
}

bool dm_scl(DM_WORK* w, const dm_key_tables& t) {
  if (w->key_b >= t.ang_count) {
    dm_refuse(w, t.ang_name);
    return false;
  }
  interpolate3(w->scale, w, t.ang[w->key_b]);
  return true;
}

// Lets an object scale by one set while key_b goes on naming its angle set for dm_ang.
bool dm_scl_with(DM_WORK* w, const dm_key_tables& t, uint8_t set) {
  uint8_t kept = w->key_b;
  w->key_b = set;
  bool ok = dm_scl(w, t);
  w->key_b = kept;
  return ok;
}

bool dm_alp(DM_WORK* w) {
  if (w->alpha_set < 0 || static_cast<uint32_t>(w->alpha_set) >= sizeof dm03_alp_tbl / 4) {
    dm_refuse(w, "dm03_alp_tbl");
    return false;
  }
  uint32_t set = dm03_alp_tbl[w->alpha_set];
  // Alpha keys are single floats, hence a stride of 4 bytes instead of 12.
  w->alpha = lerp(key_float(set, 4, w->segment, 0), key_float(set, 4, w->segment + 1, 0), segment_t(w));
  return true;
}

bool dm_uv(DM_WORK* w) {
  w->model_set = scene_model_set();
  if (w->segment == 0) {
    // The counter grows by 512 degrees per call, a net 152 after whole turns, so the sine jumps
    // about; the offset stays within 16/256 either way.
    w->turn += 512;
    float r = ps2_float_div(ps2_float_mul(static_cast<float>(w->turn), deg_pi), 180.0f);
    w->uv[0] = ps2_float_mul(ps2_float_mul(sinf(r), 16.0f), 0.00390625f);
    w->uv[1] = 0.6640625f;
    w->part = 98;
    return true;
  }
  constexpr int32_t offsets = sizeof id06_uv_tbl__347 / 4;
  // The blend also reads the following entry, so the last entry cannot begin a segment.
  if (w->segment < 0 || w->segment + 1 >= offsets) {
    dm_refuse(w, "id06_uv_tbl__347");
    return false;
  }
  w->uv[0] = lerp(id06_uv_tbl__347[w->segment], id06_uv_tbl__347[w->segment + 1], segment_t(w));
  int32_t stage = static_cast<int8_t>(stage_type);
  // Three stages share a part, each 85/256 further down: stage 7 gives row 1, V 85/256, and part 2
  // + 95 = 97.
  w->uv[1] = ps2_float_mul(static_cast<float>(stage % 3 * 85), 0.00390625f);
  w->part = static_cast<int16_t>(stage / 3 + 95);
  return true;
}

bool dm_entry_object(const uint8_t* e, uint32_t move, const uint32_t* times, uint32_t time_count,
                     const char* times_name) {
  DM_WORK* w = dm_of(Pull_work(nullptr, demo_list, pull_end));
  if (w == nullptr) return false;
  int16_t part, start;
  memcpy(&part, e, 2);
  memcpy(&start, e + 6, 2);
  w->shown = 0;
  w->move = move;
  w->part = part;
  w->code = static_cast<int8_t>(part);
  w->key_a = static_cast<int8_t>(e[2]);
  w->key_b = e[3];
  w->id = static_cast<int8_t>(e[5]);
  // The start frame is stored twice because dm_seek overwrites count but still needs start to
  // measure segment 0.
  w->start = w->count = start;
  w->segment = 0;
  w->draw_flags |= 0x0F;
  w->model_set = scene_model_set();
  int8_t list = static_cast<int8_t>(e[4]);
  if (list < 0 || static_cast<uint32_t>(list) >= time_count) {
    dm_refuse(w, times_name);
    // Still true, although the object is already gone: false is kept for an empty pool.
    return true;
  }
  w->times = times[list];
  return true;
}

void dm_blink_or_row(DM_WORK* w, const uint8_t* rows, uint32_t row_count, const char* rows_name) {
  // This case uses count as its countdown, the same field dm_seek writes, so the two would disturb
  // each other on one object.
  if (w->key_a == 4) {
    if (w->state == 0) {
      w->state = 1;
      w->count = 20;
      return;
    }
    w->count = static_cast<int16_t>(w->count - 1);
    // Counting from 20 down to -1 takes 21 calls, which gives the 21-frame halves.
    if (w->count < 0) {
      w->count = 20;
      w->shown ^= 1;
    }
    return;
  }
  uint8_t row = static_cast<uint8_t>(w->key_a);
  if (row >= row_count) {
    dm_refuse(w, rows_name);
    return;
  }
  w->uv[1] = ps2_float_mul(static_cast<float>(rows[row]), 0.0625f);
}

namespace {

// Both indices are checked before anything is written, so a refused object keeps its old pose. The
// key number itself is not checked; the caller must keep it inside the sets.
bool tbl_set(DM_WORK* w, const dm_key_tables& t, uint32_t key) {
  if (w->key_a < 0 || static_cast<uint32_t>(w->key_a) >= t.pos_count) {
    dm_refuse(w, t.pos_name);
    return false;
  }
  if (w->key_b != 255 && w->key_b >= t.ang_count) {
    dm_refuse(w, t.ang_name);
    return false;
  }
  copy_key3(w->pos, t.pos[w->key_a], key);
  if (w->key_b == 255) {
    w->angle[0] = w->angle[1] = w->angle[2] = 0.0f;
  } else {
    copy_key3(w->angle, t.ang[w->key_b], key);
  }
  return true;
}

}  // namespace

bool dm_tbl(DM_WORK* w, const dm_key_tables& t, uint32_t key) { return tbl_set(w, t, key); }

extern "C" {

int32_t dm_track_start(WORK* w) { return dm_start(dm_of(w)) ? 1 : 0; }
int32_t dm_track_seek(WORK* w) { return dm_seek(dm_of(w)), 0; }
int32_t dm_track_end_check(WORK* w) {
  // In phase 0 count is still the start frame, not a position in a segment, so the end test would
  // mean nothing.
  if (w->phase == 1) dm_end_check(dm_of(w));
  return 0;
}
// These wrappers return 0 even when the setter refused the object, so their callers cannot learn
// of it from the result.
int32_t dm03_pos_set(WORK* w) { return dm_pos(dm_of(w), dm03_keys), 0; }
int32_t dm03_ang_set(WORK* w) { return dm_ang(dm_of(w), dm03_keys), 0; }
int32_t dm03_scl_set(WORK* w) { return dm_scl(dm_of(w), dm03_keys), 0; }
int32_t dm03_alp_set(WORK* w) { return dm_alp(dm_of(w)), 0; }
int32_t dm06_pos_set(WORK* w) { return dm_pos(dm_of(w), dm06_keys), 0; }
int32_t dm06_ang_set(WORK* w) { return dm_ang(dm_of(w), dm06_keys), 0; }
int32_t dm06_scl_set(WORK* w) { return dm_scl(dm_of(w), dm06_keys), 0; }
int32_t id06_uv_set(WORK* w) { return dm_uv(dm_of(w)), 0; }
int32_t dm03_tbl_set(WORK* w, uint32_t key) { return tbl_set(dm_of(w), dm03_keys, key), 0; }
int32_t dm06_tbl_set(WORK* w, uint32_t key) { return tbl_set(dm_of(w), dm06_keys, key), 0; }

}  // extern "C"
