// The render state's records: materials, lights and the viewport of render state 24.
#pragma once
#include <stddef.h>
#include <stdint.h>

struct FL_MATERIAL {
  uint32_t unknown0;
  float diffuse[4];   // +4 red, green, blue, alpha
  float specular[4];  // +20
  float ambient[4];   // +36
  uint8_t unknown52[16];
  uint32_t texture;   // +68 texture pair
  int32_t power;      // +72 specular power
};
static_assert(sizeof(FL_MATERIAL) == 76);
static_assert(offsetof(FL_MATERIAL, texture) == 68);

struct FL_LIGHT {
  uint32_t unknown0;
  float diffuse[4];   // +4
  float specular[4];  // +20
  float ambient[4];   // +36
  float direction[3]; // +52, normalised when the light is set
  float position[3];  // +64
  uint8_t unknown76[16];
};
static_assert(sizeof(FL_LIGHT) == 92);
static_assert(offsetof(FL_LIGHT, direction) == 52);
static_assert(offsetof(FL_LIGHT, position) == 64);

// The viewport record of render state 24.
struct FL_VIEWPORT {
  int32_t x, y, width, height;
  float zmin, zmax;
};
static_assert(sizeof(FL_VIEWPORT) == 24);

constexpr int32_t fl_materials = 32;
constexpr int32_t fl_lights = 3;
