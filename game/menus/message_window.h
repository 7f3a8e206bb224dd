// The colour edit's message windows: a few text lines in a black box with a white border in the
// middle of the screen, with or without the two-choice answer row.
#pragma once
#include <stdint.h>

// Window numbers and their users.
constexpr int32_t window_change_char = 0;  // the change question
constexpr int32_t window_leave = 1;        // the leave question
constexpr int32_t window_name_reset = 2;   // the name reset question
constexpr int32_t window_saved_note = 3;   // the note on the way out after a save
constexpr int32_t window_base_colour = 4;  // the base colour question
constexpr int32_t window_count = 8;
