// The survival time display's two steps that tests reach directly.
#pragma once
#include <stdint.h>

// Minutes, seconds and hundredths of `frames` fight frames; 99, 59, 99 from 360,000 frames on.
void suv_time_parts(int32_t frames, int32_t parts[3]);
// True when `format` ends within `size` bytes and converts at most three integers and nothing else.
bool suv_time_format_ok(const uint8_t* format, uint32_t size);
