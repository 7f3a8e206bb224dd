// The advertisement demo's camera: ad_cam_set moves the four views of cam_w by section (0 the
// initial views, then a set-up and a run section for every scene), and the two rules that turn
// a half-angle into a view angle and a roll in degrees into the views' 16-bit roll.
#pragma once
#include <stdint.h>

extern "C" {
void ad_cam_set(int32_t type);
// Eye and target of the view at `view` between keys k - 1 and k of the tables at those addresses.
void cam_move_pos_tar2(uint32_t view, uint32_t eyes, uint32_t targets, uint32_t times, int32_t k);
}

// tan(h) x 0.75 back through the arc tangent, in degrees, doubled: a vertical view angle from a
// horizontal half-angle h in radians.
float ad_cam_view_angle(float h);
// A roll in degrees in units of 1/65,536 turn, truncated after adding one half.
uint16_t ad_cam_roll16(float degrees);
