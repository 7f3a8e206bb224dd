// The fight's scroll step and the camera that follows it: the camera looks straight ahead at the
// scroll position, 1.625 units a scroll pixel across and 95 above, and a hit, throw or super may
// shake it for the length of an amplitude list.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/screen_scroll.h"
#include "game/graphics/camera.h"
#include "game/graphics/module_range.h"
#include "game/stages/stage_work.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"
#include "port/runtime/table_call.h"

namespace {

// cam_shake_set arms a shake in the shared scroll record; camera_move, in mode 1, first advances
// it through cam_shake_move and then adds its offsets to the scroll position. A shake ends itself
// by going back to kind 255 with zero offsets. cam_move_pos_tar_set stands apart and copies one
// position and target pair into a camera record.
constexpr uint8_t no_shake = 255;
constexpr uint32_t vertical_kinds = 0x33;  // kinds 0, 1, 4 and 5; 2 and 3 shake across
constexpr uint32_t offset_kinds = 6;       // kinds 6 and 7 only count their steps

SCROLL_WORK* scroll() { return reinterpret_cast<SCROLL_WORK*>(scroll_work); }
CAMERA_REC* fight_camera() { return reinterpret_cast<CAMERA_REC*>(cam_w); }

// The offsets must be cleared along with the kind, because camera_move adds them even when no
// shake is running.
void shake_end(SCROLL_WORK* s) {
  s->shake_x = 0;
  s->shake_y = 0;
  s->shake_kind = no_shake;
  s->shake_step = 0;
}

}  // namespace

extern "C" {

void ScrollMainMove() {
  port_table_call<int32_t(uint32_t)>(scr_main_jmp__38, scroll()->routine, "scr_main_jmp__38",
                                     port_data_addr_scroll_work);
}

void cam_shake_set(int32_t kind) {
  if (kind < 0 || static_cast<uint32_t>(kind) >= port_data_size_shake_time_tbl) {
    port_asm_hole(port_hole_name_at("shake_time_tbl", kind));
    return;
  }
  SCROLL_WORK* s = scroll();
  s->shake_step = 0;
  s->shake_kind = static_cast<uint8_t>(kind);
  s->shake_left = shake_time_tbl[kind];
  s->shake_period = shake_time_tbl[kind];
}

void cam_shake_move() {
  SCROLL_WORK* s = scroll();
  const uint32_t k = s->shake_kind;
  if (k == no_shake) return;
  if (k >= port_data_size_shake_tbl_tbl / 4) {
    port_asm_hole("shake_tbl_tbl");
    shake_end(s);
    return;
  }
  // With a period of 3 the counter reads 3, 2, 1; on the 1 it reloads and the next amplitude
  // applies at once. The first amplitude therefore lasts two frames and each later one three.
  const int16_t c = s->shake_left;
  s->shake_left = static_cast<int16_t>(c - 1);
  const uint32_t list = shake_tbl_tbl[k];
  if (c <= 1) {
    s->shake_left = s->shake_period;
    s->shake_step++;
  }
  const uint32_t at = list + s->shake_step;
  // The list is tested by itself, since a zero address plus the step would no longer be zero.
  if (list == 0 || !port_in_module(at, 1)) {
    port_asm_hole("shake_tbl_tbl list");
    shake_end(s);
    return;
  }
  const int8_t d = *port_at<const int8_t>(at);
  // The end mark counts only on a frame that has just stepped.
  if (c <= 1 && d == -1) {
    shake_end(s);
    return;
  }
  if (k >= offset_kinds) return;
  if (vertical_kinds >> k & 1) {
    s->shake_y = static_cast<int16_t>(s->y.whole < 16 ? 2 * d : -2 * d);
  } else {
    // A positive amplitude pushes the view toward x 0 from either side.
    s->shake_x = static_cast<int16_t>(s->x.whole < 0 ? d : -d);
  }
}

void camera_move(int32_t mode) {
  if (mode != 1) return;
  cam_shake_move();
  const SCROLL_WORK* s = scroll();
  CAMERA_REC* c = fight_camera();
  const float x = ps2_float_mul(stage_f32(s->x.whole + s->shake_x), 1.625f);
  const float y = ps2_float_add_aligned(stage_f32(s->y.whole + s->shake_y), 95.0f);
  // Eye and target share x and y, which keeps the view straight; z is left alone. Scroll 100 with
  // shake 4 gives 104 * 1.625 = 169.
  c->eye[0] = x;
  c->target[0] = x;
  c->eye[1] = y;
  c->target[1] = y;
}

void cam_move_pos_tar_set(uint32_t camera, uint32_t positions, uint32_t targets, uint32_t, uint32_t n) {
  const uint32_t from_pos = positions + n * 12, from_tar = targets + n * 12;
  // All three ranges are checked before the first copy, so a bad address leaves the camera
  // unchanged.
  if (!port_in_module(camera, 24) || !port_in_module(from_pos, 12) || !port_in_module(from_tar, 12)) {
    port_asm_hole("cam_move_pos_tar_set: a record outside module memory");
    return;
  }
  memmove(port_at<uint8_t>(camera), port_at<const void>(from_pos), 12);
  memmove(port_at<uint8_t>(camera) + 12, port_at<const void>(from_tar), 12);
}

}  // extern "C"
