/*
 * Steps cut-scenes a frame at a time from records that the scene supplies through callbacks, while
 * timers and indices stay with the caller. A move step runs its cut timer first, then the rest of
 * the frame, where the camera blends between neighbouring records and the message script counts on
 * its own. Table reads are bounds-checked and give nullptr on a bad index, which the steps take as
 * "leave things as they are" or "stop".
 */
#include "game/demos/scenes/cut_scene.h"

#include "game/demos/endings/ending_calls.h"
#include "game/demos/endings/scene_voice.h"
#include "game/demos/presentation/after_match_calls.h"
#include "game/flow/match_calls.h"
#include "game/graphics/camera.h"
#include "game/graphics/fl_render_state.h"
#include "game/graphics/resource_lists.h"
#include "port/runtime/absent_services.h"

void cut_voice(int8_t voice) {
  if (voice >= 0) ending_call::VorqSnd_sl_vo_Req(voice, 8);
}

void cut_move_rest(int16_t timer, uint8_t exit_step, void (*camera)(), void (*messages)()) {
  if (timer == -1) {
    scene_step_byte() = exit_step;
    return;
  }
  ending_sl_vo_move();
  if (camera) camera();
  messages();
}

const uint8_t* cut_element(const void* table, uint32_t bytes, int32_t index, uint32_t size, const char* name) {
  // The end of the element is tested, not its start: with 36 bytes of 12-byte points, index 2 ends
  // at 36 and passes, index 3 ends at 48 and fails.
  if (index < 0 || static_cast<uint64_t>(index + 1) * size > bytes) {
    port_asm_hole(name);
    return nullptr;
  }
  return static_cast<const uint8_t*>(table) + static_cast<uint32_t>(index) * size;
}

const uint8_t* cut_record(uint32_t list, int32_t index, uint32_t size, const char* name) {
  // Summed in 64 bits so that an address past 32 bits is refused below instead of wrapping back
  // into memory.
  uint64_t at = uint64_t{list} + static_cast<uint64_t>(index) * size;
  if (list == 0 || index < 0 || at > 0xFFFFFFFFu || !port_in_memory(static_cast<uint32_t>(at), size)) {
    port_asm_hole(name);
    return nullptr;
  }
  return port_at<uint8_t>(static_cast<uint32_t>(at));
}

void cut_move_point(float* value, int32_t from, int32_t to, const float* (*entry)(int32_t), int32_t duration,
                    int32_t elapsed) {
  if (from == to) return;
  const float* a = entry(from);
  const float* b = entry(to);
  if (a && b) cut_path3(value, a, b, duration, elapsed);
}

void cut_camera_step(const CUT_CAMERA_PATH& path, int32_t index, int32_t timer) {
  const CUT_CAMERA* r = path.record(index);
  if (!r) return;
  // Testing index 0 here also keeps the read of record index - 1 from going negative.
  if (r->jump != 0 || index == 0) {
    path.jump(*r);
    return;
  }
  const CUT_CAMERA* p = path.record(index - 1);
  if (!p) return;
  int32_t duration = r->duration;
  // With duration 30, timer 30 gives 0 (the start point) and timer 1 gives 29, one step short of
  // the end point.
  int32_t elapsed = duration - timer;
  CAMERA_REC* cam = reinterpret_cast<CAMERA_REC*>(cam_w);
  cut_move_point(cam->eye, p->eye, r->eye, path.eye, duration, elapsed);
  cut_move_point(cam->target, p->target, r->target, path.target, duration, elapsed);
}

const CUT_MESSAGE* cut_message_step(int16_t* timer, int16_t* index, const CUT_MESSAGE* (*record)(int32_t),
                                    void (*started)(const CUT_MESSAGE&)) {
  if (*timer < 0) return nullptr;
  int16_t before = *timer;
  *timer = static_cast<int16_t>(before - 1);
  // A first record set to 3 shows at 3 and 2, then gives way at 1; a later one also shows on the
  // frame that loads it, so it lasts all 3.
  if (before == 1) {
    *index = static_cast<int16_t>(*index + 1);
    const CUT_MESSAGE* next = record(*index);
    *timer = next ? next->duration : -1;
    // Leaving here also guarantees that `started` never receives a null record.
    if (*timer < 0) return nullptr;
    if (started) started(*next);
  }
  const CUT_MESSAGE* r = record(*index);
  if (!r) {
    *timer = -1;
    return nullptr;
  }
  return r->speaker >= 0 ? r : nullptr;
}

// Only fog varies by caller; a scene needing another camera, background or light must set it after
// this call.
void cut_scene_reset(int32_t fog) {
  Palette_Init();
  Texture_Init();
  Work_init_all();
  after_match_call::LoadReqKill();
  camera_init(0);
  bg_type = 0;
  flSetRenderState(20, bg_color_tbl[0]);
  match_call::fog_init(fog);
  match_call::light_set(0);
}
