// TIM2 pictures read in place: the picture header's size and the file's alignment unit.
#pragma once
#include <stdint.h>

constexpr uint32_t tim2_picture_header_bytes = 48;

// The alignment unit of a TIM2 file: 16 when byte +5 is 0, else 128. The first picture header
// lies one unit after the file's start.
inline uint32_t tim2_alignment_unit(const uint8_t* file) { return file[5] == 0 ? 16 : 128; }
