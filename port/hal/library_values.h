// What the HAL reads of the graphics library's state. The library's symbols come from the
// data-symbol registry (as macros); any the registry does not list yet are kept here, weak, so a
// definition elsewhere takes their place.
#pragma once
#include <stdint.h>

#if __has_include("data_symbols.h")
#include "data_symbols.h"
#endif

#ifndef flSystemRenderOperation
extern "C" uint32_t flSystemRenderOperation;  // bits 0-11 blend mode, 0x10000 nearest, 0x60000 no repeat
#define PORT_HAL_OWN_flSystemRenderOperation 1
#endif
#ifndef flWidth
extern "C" int32_t flWidth;  // the game's frame size
#define PORT_HAL_OWN_flWidth 1
#endif
#ifndef flHeight
extern "C" int32_t flHeight;
#define PORT_HAL_OWN_flHeight 1
#endif
#ifndef flFrame
extern "C" uint32_t flFrame;  // frame counter of the library, advanced by the flip
#define PORT_HAL_OWN_flFrame 1
#endif
