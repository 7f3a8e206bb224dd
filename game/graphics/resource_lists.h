// The scene resource lists (textures, palettes, materials, models, hierarchies, tree roots): the
// starts that empty them, the releases that give back what they hold, and the scene release.
#pragma once
#include <stdint.h>

extern "C" {
int32_t AR_texture_work_start();
int32_t AR_material_work_start();
int32_t AR_free_material_all();
int32_t AR_model_work_start();
int32_t AR_free_model_all();
int32_t AR_free_texture_all();
int32_t AR_free_palette_all();
uint32_t AR_load_texture_from_memory(uint32_t descriptor);
int32_t Texture_Init();
}
