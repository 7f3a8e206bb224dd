// The four scene cameras of cam_w and the screen grids that load the render state's projection,
// viewport and view for each layer of a frame.
#pragma once
#include <stddef.h>
#include <stdint.h>

// One camera of cam_w (the registry keeps cam_w as 64 f32: four of these).
struct CAMERA_REC {
  float eye[3];     // +0
  float target[3];  // +12: the point looked at
  float scene[3];   // +24: the scene's own camera motion; the default eye after camera_init
  float half_tan;   // +36: tangent of half the field of view
  uint8_t data40[8];
  float fovy;       // +48: vertical field of view, degrees
  float scene52;    // +52
  uint16_t roll;    // +56: about the line of sight, 65,536 a turn
  uint16_t data58;  // +58
  uint32_t data60;  // +60
};
static_assert(sizeof(CAMERA_REC) == 64);
static_assert(offsetof(CAMERA_REC, target) == 12);
static_assert(offsetof(CAMERA_REC, scene) == 24);
static_assert(offsetof(CAMERA_REC, half_tan) == 36);
static_assert(offsetof(CAMERA_REC, fovy) == 48);
static_assert(offsetof(CAMERA_REC, scene52) == 52);
static_assert(offsetof(CAMERA_REC, roll) == 56);
static_assert(offsetof(CAMERA_REC, data58) == 58);
static_assert(offsetof(CAMERA_REC, data60) == 60);

constexpr int32_t cam_w_count = 4;

// The default light of acr_light: the first 92 bytes are what light states 89-91 take.
struct ACR_LIGHT {
  uint32_t kind;       // +0
  float diffuse[4];    // +4
  float specular[4];   // +20
  float ambient[4];    // +36
  float direction[3];  // +52
  float position[3];   // +64
  uint8_t data76[20];
};
static_assert(sizeof(ACR_LIGHT) == 96);
static_assert(offsetof(ACR_LIGHT, specular) == 20);
static_assert(offsetof(ACR_LIGHT, ambient) == 36);
static_assert(offsetof(ACR_LIGHT, direction) == 52);
static_assert(offsetof(ACR_LIGHT, position) == 64);

extern "C" {
void camera_init(int32_t preset);
void AR_camera_init();
void AR_light_init();

// The port's grids: the game's grid, then the widescreen reaches and grid kind for what follows.
void camera_set_on_stage_grid(int32_t camera);
void camera_set_on_player_grid(int32_t camera);
void camera_set_on_ad_demo_grid(int32_t camera);
void camera_set_on_demo_grid(int32_t camera);
void camera_set_on_cockpit_grid();
void camera_set_on_cockpit2_grid();
void camera_set_on_gauge_grid();
void camera_set_on_net_grid(int32_t mode);

// The game's grids, run only from the port's.
void camera_set_on_stage_grid__matched(int32_t camera);
void camera_set_on_player_grid__matched(int32_t camera);
void camera_set_on_ad_demo_grid__matched(int32_t camera);
void camera_set_on_demo_grid__matched(int32_t camera);
void camera_set_on_cockpit_grid__matched();
void camera_set_on_cockpit2_grid__matched();
void camera_set_on_gauge_grid__matched();
}
