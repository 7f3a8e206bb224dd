// Steps of the other drawing units (work-model drawing, camera grids, text output, dialogue
// windows) that the fades, the transitions and the fight frame call. They are called through
// these pointers, set to the real routines, so the drawing-order tests can record each call in
// order and put the routines back afterwards.
#pragma once
#include <stdint.h>

namespace draw_steps {
extern void (*draw_ambience_set)();
extern void (*draw_work_model)(uint32_t list);
extern void (*camera_set_on_stage_grid)(int32_t camera);
extern void (*camera_set_on_player_grid)(int32_t camera);
extern void (*camera_set_on_demo_grid)(int32_t camera);
extern void (*camera_set_on_net_grid)(int32_t mode);
extern void (*camera_set_on_cockpit_grid)();
extern void (*camera_set_on_gauge_grid)();
extern int32_t (*no2code)(uint32_t source, uint32_t destination);
extern void (*FontPut)(float depth, uint32_t record);
extern void (*SerifuDraw__matched)();
}  // namespace draw_steps
