// The sound driver's archive and timing entries.
#pragma once
#include <stdint.h>

extern "C" {

// Waits for one vertical blank through the frame pacing; always 0.
int32_t ADXM_WaitVsync();

}  // extern "C"
