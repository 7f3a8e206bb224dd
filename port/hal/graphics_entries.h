// Entries of the graphics library, the plugin dispatch, the drawing and the widescreen step that
// the HAL reaches: declared here, by their caller, and defined by the library and the plugin
// layer. Those whose code is not linked in yet have stand-ins in weak_entries.cpp.
#pragma once
#include <stdint.h>

#include "port/hal/gpu_frame.h"
#include "port/hal/hal_records.h"
#include "port/hal/raster.h"
#include "port/hal/render_state.h"
#include "port/hal/texture_records.h"
#include "port/hal/widescreen.h"
#include "port/records/ahi.h"
#include "port/records/clay.h"
#include "port/records/fl_memory.h"
#include "port/records/fl_system_memory.h"

// The rectangle record of flps0D00 (untextured: the first 36 bytes are read) and flps0F00.
struct fl_rect_record {
  float x0, y0, z0, w0;
  float x1, y1, z1, w1;
  uint32_t colour;  // 0xAARRGGBB
  float u0, v0, u1, v1;
};
static_assert(sizeof(fl_rect_record) == 52);

extern "C" {

uint32_t flSetRenderState(uint32_t code, uint32_t value);
uint32_t flClear(uint32_t mode, uint32_t colour);
int32_t flps0600(const void* triangle);
void flps0D00(const void* rectangle);
int32_t flps0F00(const void* sprite);
// The rectangle emitter on either path: corners in any order, texture coordinates with them.
void port_emit_rectangle(float x0, float y0, float x1, float y1, float depth, float u0, float v0, float u1, float v1,
                         const uint8_t* rgba, const port_sampler* sampler);

void port_plugin_dispatch_frame_begin(uint32_t frame);
void port_plugin_dispatch_frame_end(uint32_t frame);
float port_plugin_dispatch_render_scale(float scale);
int32_t port_plugin_dispatch_tex_upload(uint32_t key, uint32_t b, uint32_t c, uint32_t e, uint32_t* result);

// The library's render state and memory, as the scene-asset loaders use them.
uint32_t flGetRenderState(uint32_t code);
void set_shader_status(int32_t flags);
int32_t flGetFrame(MEM_FRAME* mark);
int32_t flReleaseFrame(const MEM_FRAME* mark);
void* flMemcpy(void* dst, const void* src, uint32_t count);

// System-memory handles, behind the texture, clay and temporary-buffer blocks.
extern FL_MEMORY_HANDLES flps2_memory_handles;
uint32_t flPS2GetSystemMemoryHandle(int32_t size);

// Texture and palette slots after creation, and the binding of a pair for the software sampler.
int32_t flReleaseTextureHandle(uint32_t handle);
int32_t flReleasePaletteHandle(uint32_t index);
int32_t flReloadTexture(int32_t count, const uint32_t* pairs);
int32_t port_bind_texture(uint32_t pair, port_sampler* sampler);

// AMO models and the clays built from them.
uint32_t GetDataHeadAMO(uint32_t chunk, uint32_t mask);
int32_t plAMOGetModelNum(uint32_t image);
uint32_t plAMOGetMaterialData(uint32_t image, uint32_t n);
uint32_t plAMOGetTextureData(uint32_t image, uint32_t n);
int32_t plAMOGetMaterialListNum(uint32_t image, uint32_t n);
int32_t plAMOGetMaterialList(uint32_t image, uint32_t n, uint32_t out);
int32_t plAMOCreateClayFromImage(CLAY_SOURCE* out, uint32_t image, int32_t n);
int32_t flReleaseClayHandle(uint32_t handle);
void flClayNextPrimitive(CLAY_RECORD* record);
CLAY_RECORD* flClayCopyMaterials(CLAY_RECORD* record);
int32_t plClayGetPrimitiveSize(uint32_t source);
int32_t plVertexGetSize(uint32_t format_word);

// AHI hierarchies and their initial motion sets.
int32_t plAHIGetModelNum(uint32_t block);
int32_t plAHIGetTreeNum(uint32_t block);
int32_t plGetInitMotionSetSizeFromAHI(uint32_t block, int32_t tree);
int32_t plCreateInitMotionSetFromAHI(MOTION_SET_RECORD* record, uint8_t* buffer, uint32_t block, int32_t tree);
uint32_t flCreateInitMotionSetHandle(const MOTION_SET_RECORD* record);
int32_t flReleaseInitMotionSetHandle(uint32_t handle);
int32_t flGetHierarchy(HIERARCHY_NODE* first, uint32_t handle);
int32_t flGetHierarchyNum(uint32_t handle);

// TIM2 pictures and the matrix math of the model-draw callback.
int32_t CheckTIM2FileHeader(const uint8_t* file);
int32_t flmatInit(float* m);
int32_t flvecrRotTransPers(float* dst, const float* src);

}  // extern "C"

// The lock shared by textures and palettes: fills ctx with a view of the record's own pixels.
// 0 when rec is 0 or free.
int32_t port_lock_texture_record(FL_TEXTURE_REC* rec, PL_CONTEXT* ctx, int32_t mode);

// Bytes from a TIM2 picture header to its pixel data, with the file's alignment unit.
uint32_t tim2_pixel_data_offset(const uint8_t* picture, uint32_t unit);
