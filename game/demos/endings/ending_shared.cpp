// What the ending sequences share: the skip request, the camera target sequence that shakes
// camera 0, the ending messages, the face picture reload and the routine that hides an ending
// object at a given step. Pattern, set and picture numbers come from the disc or the sequences'
// data: one outside its table is a hole and the step does nothing.
#include <string.h>

#include "data_symbols.h"
#include "game/demos/endings/ending_calls.h"
#include "game/demos/endings/ending_work.h"
#include "game/demos/scenes/cut_scene.h"
#include "game/graphics/camera.h"
#include "game/graphics/screen_work.h"
#include "port/runtime/absent_services.h"

namespace {

namespace ec = ending_call;

constexpr uint8_t seq_skip = 1;
constexpr uint8_t seq_skip_fade = 2;
constexpr float message_scale = 2.0f;
constexpr uint32_t face_bank = 0x758000;
constexpr uint32_t face_block = 0x15000;
constexpr uint32_t face_pictures = 6;  // three a side
constexpr uint8_t phase_start = 0;
constexpr uint8_t phase_watch = 1;
constexpr uint8_t phase_release = 99;

// A camera target record.
struct SHAKE_RECORD {
  int16_t frames;
  uint8_t x2[2];
  float point[3];
};
// Records are found by index times this size, so the layout must stay at 16 bytes.
static_assert(sizeof(SHAKE_RECORD) == 16);

// A timed message record.
struct TIMED_MESSAGE {
  int8_t message;
  uint8_t x1;
  int16_t end_frame;
  int32_t colour;
};
static_assert(sizeof(TIMED_MESSAGE) == 8);

CAMERA_REC* camera0() { return reinterpret_cast<CAMERA_REC*>(cam_w); }

const SHAKE_RECORD* shake_record(int32_t pattern, int32_t index) {
  return reinterpret_cast<const SHAKE_RECORD*>(
      cut_record(ending_cam_pos_adrs[pattern], index, sizeof(SHAKE_RECORD), "ending_cam_pos_adrs pattern"));
}

// Message position `place` of dm_mespos_tbl as a point at the messages' scale.
bool message_point(int32_t place, float* out) {
  // An entry is two 16-bit numbers, x and y, four bytes in all; the third float handed out is the
  // scale, not a depth read from the table.
  const uint8_t* p = cut_element(dm_mespos_tbl, sizeof dm_mespos_tbl, place, 4, "dm_mespos_tbl");
  if (!p) return false;
  int16_t xy[2];
  memcpy(xy, p, 4);
  out[0] = static_cast<float>(xy[0]);
  out[1] = static_cast<float>(xy[1]);
  out[2] = message_scale;
  return true;
}

}  // namespace

extern "C" {

// Asks for the skip under the same conditions as the normal endings. Leaving out steps 1 and 2
// keeps a repeated request from starting the skip over.
void ending_cut_sub() {
  SYSTEM_WORK* s = sys_work();
  if (screen_work()->counter == 0 && s->body_step != seq_skip && s->body_step != seq_skip_fade)
    s->body_step = seq_skip;
}

// w14 is the pattern, w12 the record in it, w18 the frames spent on that record and w16 the frames
// left. At w16 0 the target's x and y go back to 0 and its third value is left alone.
void ending_camera_shake() {
  SCENE_WORDS* c = scene_words();
  CAMERA_REC* cam = camera0();
  if (c->w16 == 0) {
    cam->target[0] = 0.0f;
    cam->target[1] = 0.0f;
    return;
  }
  c->w16 = static_cast<int16_t>(c->w16 - 1);
  c->w18 = static_cast<int16_t>(c->w18 + 1);
  int32_t pattern = c->w14;
  // This check has to come first: the same pattern number then indexes ending_cam_pos_adrs and
  // ending_cam_max directly.
  if (!cut_element(ending_cam_max, sizeof ending_cam_max, pattern, 2, "ending_cam_max")) return;
  const SHAKE_RECORD* r = shake_record(pattern, c->w12);
  if (!r) return;
  // w18 was raised before this test, so a record of 3 frames reached from another is used at w18
  // 0, 1 and 2, and at 3 the next one takes over in the same frame. Past the last record the
  // pattern starts again.
  if (c->w18 >= r->frames) {
    c->w18 = 0;
    c->w12 = static_cast<int16_t>(c->w12 + 1);
    if (c->w12 >= ending_cam_max[pattern]) c->w12 = 0;
    r = shake_record(pattern, c->w12);
    if (!r) return;
  }
  memcpy(cam->target, r->point, sizeof r->point);
}

// Selects a pattern and rewinds it but leaves w16 at 0, so the shake starts once a frame count is
// put in w16 after this call.
void ending_camera_shake_set(int32_t pattern) {
  SCENE_WORDS* c = scene_words();
  c->w16 = 0;
  c->w18 = 0;
  c->w14 = static_cast<int16_t>(pattern);
  c->w12 = 0;
}

void ending_mes_sub(int32_t message, int32_t colour, int32_t position) {
  ending_mes_no = message;
  // A negative number is recorded but draws nothing and leaves ending_window as it was.
  if (message < 0) return;
  ending_window = position == 0 ? 1 : 0;
  float at[3];
  if (message_point(position, at)) ec::dm_mes_put(message, colour, at);
}

void ending_mes_sub2(int32_t set) {
  ending_window = 0;
  if (!cut_element(mes_sub2_adrs, sizeof mes_sub2_adrs, set, 4, "mes_sub2_adrs")) return;
  const TIMED_MESSAGE* r = reinterpret_cast<const TIMED_MESSAGE*>(
      cut_record(mes_sub2_adrs[set], ending_free, sizeof(TIMED_MESSAGE), "mes_sub2_adrs set"));
  if (!r) return;
  if (sys_work()->gameover_timer >= r->end_frame) {
    int32_t next = ending_free + 1;
    int32_t last = mes_sub2_max[set];
    // The index stops at mes_sub2_max[set] and stays there. r was fetched before the advance, so
    // this frame still draws the old message and the new one comes on the next call.
    ending_free = static_cast<int8_t>(next < last ? next : last);
  }
  float at[3];
  if (message_point(1, at)) ec::dm_mes_put(r->message, r->colour, at);
}

void end_face_reload() {
  // Through the unsigned cast a negative number turns into a large one and is refused by the same
  // test.
  uint32_t picture = static_cast<uint8_t>(sys_work()->edit_player);
  if (picture >= face_pictures) {
    port_asm_hole("end_face_reload picture");
    return;
  }
  // Blocks follow each other from the bank: picture 2 lies at 0x758000 + 0x2A000 = 0x782000 from
  // the start of the free work.
  uint32_t block = RAM_FREE_WORK_START + face_bank + picture * face_block;
  uint32_t offset = 0;
  if (port_in_memory(block, face_block)) memcpy(&offset, port_at<uint8_t>(block), 4);
  // The block's first word is the offset of the picture inside it. Below 4 it would point into
  // that word itself; an unreadable block leaves it at 0 and is refused here too.
  if (offset < 4 || offset >= face_block || !port_in_memory(block, face_block)) {
    port_asm_hole("end_face_reload block");
    return;
  }
  ec::face_picture_reload(block + offset, dm20_tex_conv[3]);
}

void end_comm00(WORK* w) {
  switch (w->phase) {
    case phase_start:
      w->shown = 1;
      w->phase = phase_watch;
      [[fallthrough]];
    case phase_watch: {
      SYSTEM_WORK* s = sys_work();
      // While sub_step[0] is 0 the main step is compared, otherwise sub_step[1]. rtn[2] holds the
      // step at which the object goes, and both are compared as signed bytes.
      int8_t step = static_cast<int8_t>(s->sub_step[0] == 0 ? s->body_step : s->sub_step[1]);
      if (step >= static_cast<int8_t>(w->rtn[2])) {
        w->shown = 0;
        // The object is hidden now and given back on the next call, through the release phase.
        w->phase = phase_release;
      }
      break;
    }
    case phase_release:
      Push_work(w);
      break;
    default:
      break;
  }
}

}  // extern "C"
