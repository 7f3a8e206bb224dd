// The scene voice fade: the volume of one spoken line of the select-voice port ramped over a
// number of frames. The ending machine and every spoken cut-scene share it.
#pragma once
#include <stdint.h>

extern "C" {
void ending_sl_vo_work_init();
void ending_sl_vo_init(int32_t fade_in, int32_t id, int32_t frames);
void ending_sl_vo_move();
}

// The cut-scenes' form with two values: always a fade-out.
inline void ending_sl_vo_init(int32_t id, int32_t frames) { ending_sl_vo_init(0, id, frames); }
