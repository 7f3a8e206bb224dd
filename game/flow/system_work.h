// The game's random numbers, declared beside the system record they were kept with. Game code
// reaches the record only through the pointer Sys (sys_work()).
#pragma once
#include <stdint.h>

#include "port/records/system_work.h"

extern "C" {
uint32_t Rnd();
void RndInit();
}
