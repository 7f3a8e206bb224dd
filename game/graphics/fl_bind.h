// Binding a texture pair for the software sampler, the texture-page cache lookup of the sprite
// system and the select screen's texture-step dispatcher.
#pragma once
#include <stdint.h>

#include "port/hal/hal_records.h"

struct PLW;

extern "C" {
int32_t port_bind_texture(uint32_t pair, port_sampler* sampler);
uint32_t check_cache(uint32_t* table, int32_t entries, int32_t code);
int32_t tex_select_sub(PLW* work);
}
