// The face reload every deferred request ends in: a packed picture unpacked to the start of the
// free work area and copied into face texture 2192 + texture.
#pragma once
#include <stdint.h>

void face_picture_reload(uint32_t source, uint32_t texture);
