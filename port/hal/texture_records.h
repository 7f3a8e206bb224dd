// Texture and palette slots, the image context and the raw texture header, with the operations
// that create, mark, lock and describe them. Module addresses are u32: in module code a pointer.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "port/runtime/module_address.h"

// One slot of flTexture or flPalette. A free slot is all zero.
struct FL_TEXTURE_REC {
  int32_t flags;        // the creator's caller's flags word
  int32_t ctx_flags;    // the image context's flags at creation (4 = indexed)
  int32_t size;         // bytes of pixels or colours
  int32_t format;       // texture: format index 0-4; palette: bytes per colour
  uint16_t blocks;      // 256-byte console memory blocks
  uint16_t unused18;
  uint16_t width_exp;
  uint16_t height_exp;
  uint16_t width;
  uint16_t height;
  int32_t psm;          // storage mode: 0, 1, 2, 19, 20; -1 above format 4
  int32_t reserved32;
  int32_t unused36;
  int32_t mem_handle;   // system-memory handle of the pixels, 0 = none
  int16_t in_use;
  int16_t changed;
  uint32_t lock_addr;   // pixels while locked
  int32_t lock_mode;
  uint8_t unused56[8];
};
static_assert(sizeof(FL_TEXTURE_REC) == 64);
static_assert(offsetof(FL_TEXTURE_REC, flags) == 0);
static_assert(offsetof(FL_TEXTURE_REC, ctx_flags) == 4);
static_assert(offsetof(FL_TEXTURE_REC, size) == 8);
static_assert(offsetof(FL_TEXTURE_REC, format) == 12);
static_assert(offsetof(FL_TEXTURE_REC, blocks) == 16);
static_assert(offsetof(FL_TEXTURE_REC, width_exp) == 20);
static_assert(offsetof(FL_TEXTURE_REC, height_exp) == 22);
static_assert(offsetof(FL_TEXTURE_REC, width) == 24);
static_assert(offsetof(FL_TEXTURE_REC, height) == 26);
static_assert(offsetof(FL_TEXTURE_REC, psm) == 28);
static_assert(offsetof(FL_TEXTURE_REC, reserved32) == 32);
static_assert(offsetof(FL_TEXTURE_REC, mem_handle) == 40);
static_assert(offsetof(FL_TEXTURE_REC, in_use) == 44);
static_assert(offsetof(FL_TEXTURE_REC, changed) == 46);
static_assert(offsetof(FL_TEXTURE_REC, lock_addr) == 48);
static_assert(offsetof(FL_TEXTURE_REC, lock_mode) == 52);

struct PL_CHANNEL {
  int32_t bits;
  int32_t shift;
  int32_t mask;
};

// The image context of the picture library, also the view a lock fills.
struct PL_CONTEXT {
  int32_t flags;        // 4 = indexed; 0x10 / 0x40 = 4-bit packing for pixel access; 2 added by a lock
  int32_t width;        // palette context: colour count
  int32_t height;       // palette context: 1
  int32_t pitch;        // bytes per row
  uint32_t pixels;      // module address of the pixels or colours
  int32_t format;       // 0 4-bit, 1 8-bit, 2 16-bit, 3 24-bit, 4 32-bit; palette: bytes per colour
  PL_CHANNEL channel[4];  // red, green, blue, alpha
};
static_assert(sizeof(PL_CONTEXT) == 72);
static_assert(offsetof(PL_CONTEXT, width) == 4);
static_assert(offsetof(PL_CONTEXT, height) == 8);
static_assert(offsetof(PL_CONTEXT, pitch) == 12);
static_assert(offsetof(PL_CONTEXT, pixels) == 16);
static_assert(offsetof(PL_CONTEXT, format) == 20);
static_assert(offsetof(PL_CONTEXT, channel) == 24);

// The raw texture header.
struct THD_REC {
  int16_t width;
  int16_t height;
  uint32_t format_flags;  // 0x10 4-bit, 0x20 8-bit, low nibble bytes per colour; bits 16-17 picture kind
  uint32_t pixels;
};
static_assert(sizeof(THD_REC) == 12);
static_assert(offsetof(THD_REC, format_flags) == 4);
static_assert(offsetof(THD_REC, pixels) == 8);

constexpr int fl_texture_slots = 256;
constexpr uint32_t fl_no_texture_slot = 257;

extern "C" {

extern FL_TEXTURE_REC flTexture[fl_texture_slots];
extern FL_TEXTURE_REC flPalette[fl_texture_slots];
extern int32_t flCTNum;
extern uint32_t port_tex_epoch;

// Slots and their records.
uint32_t flPS2GetTextureHandle();
uint32_t flPS2GetPaletteHandle();
int32_t flPS2GetTextureInfoFromContext(PL_CONTEXT* ctx, uint32_t handle, int32_t flags);
int32_t flPS2GetPaletteInfoFromContext(PL_CONTEXT* ctx, uint32_t handle, int32_t flags);
uint32_t flCreateTextureHandle(PL_CONTEXT* ctx, int32_t flags);
uint32_t flCreatePaletteHandle(PL_CONTEXT* ctx, int32_t flags);
int32_t flPS2CreateTextureHandle(uint32_t handle);
int32_t flPS2CreatePaletteHandle(uint32_t handle);
int32_t flLockTexture(uint32_t area, uint32_t handle, PL_CONTEXT* ctx, int32_t mode);
int32_t flLockPalette(uint32_t area, uint32_t index, PL_CONTEXT* ctx, int32_t mode);
int32_t flUnlockPalette(uint32_t index);
void port_tex_dump(int32_t kind, uint32_t index, const FL_TEXTURE_REC* rec);

// Picture formats.
int32_t plMEMSetContextFromThd(PL_CONTEXT* ctx, const THD_REC* thd);
int32_t plMEMSetPaletteContextFromThd(PL_CONTEXT* ctx, const THD_REC* thd);
uint32_t flCreateTextureFromMemory(const THD_REC* thd, int32_t flags);
uint32_t flCreateTextureFromMemory__matched(const THD_REC* thd, int32_t flags);
int32_t plTIM2SetContextFromImage(PL_CONTEXT* ctx, const uint8_t* tim2);
int32_t plTIM2SetPaletteContextFromImage(PL_CONTEXT* ctx, const uint8_t* tim2);
uint32_t plTIM2GetPixelAddressFromImage(const uint8_t* tim2);
uint32_t plTIM2GetPaletteAddressFromImage(const uint8_t* tim2);
uint32_t GetTim2ClutData(const uint8_t* tim2);
uint32_t flCreateTextureFromTIM2_2(const uint8_t* tim2, int32_t flags);
int32_t plPICSetContextFromImage(PL_CONTEXT* ctx, const uint8_t* pic);
uint32_t plPICGetPixelAddressFromImage(const uint8_t* pic);
uint32_t flCreateTextureFromPIC_2(const uint8_t* pic, int32_t flags);
int32_t plBMPSetContextFromImage(PL_CONTEXT* ctx, const uint8_t* bmp);
uint32_t plBMPGetPixelAddressFromImage(const uint8_t* bmp);
uint32_t flCreateTextureFromBMP_2(const uint8_t* bmp, int32_t flags);
int32_t AR_load_texture_once_memory(int32_t id, const uint8_t* entry);

// Pixel and palette conversion.
uint8_t port_console_scale(uint8_t v);
void flPS2ConvertAlpha(uint8_t* pixels, int32_t width, int32_t height);
uint32_t flPS2ConvColor(uint32_t colour, int32_t keep);
void PaletteConvertRECtoNATIVE(const uint8_t* src, uint8_t* dst, const PL_CONTEXT* ctx);
int32_t flPS2Conv4_8_32(int32_t width, int32_t height, const uint8_t* src, uint8_t* dst, int32_t mode);
int32_t Conv8to32(int32_t width, int32_t height, const uint8_t* src, uint8_t* dst);
int32_t Conv4to32(int32_t width, int32_t height, const uint8_t* src, uint8_t* dst);

// Console memory, temporary buffers and screen queries.
uint32_t flPS2SystemTmpBuffInit();
uint32_t flPS2GetSystemTmpBuff(int32_t size, int32_t alignment);
void flPS2SystemTmpBuffFlush();
void port_tmpbuff_select(uint32_t index);
uint32_t flPS2GetSystemBuffAdrs(uint32_t handle);
uint16_t flPS2GetTextureVramBlock(const FL_TEXTURE_REC* rec);
int32_t flPS2GetPaletteVramBlock(const FL_TEXTURE_REC* rec);
int32_t flPS2GetTextureSize(const FL_TEXTURE_REC* rec);
int32_t flPS2GetTextureBuffWidth(int32_t width);
uint32_t flPS2GetClearColor();
void flPS2SetClearColor(uint32_t colour);
void flPS2SetDispalyXY(int32_t x, int32_t y);
float flPS2ConvScreenFX(float x);
float flPS2ConvScreenFY(float y);
float flPS2ConvScreenFZ(float z);
// The display offset kept for the presentation.
int32_t port_display_offset(int32_t* x, int32_t* y);

}  // extern "C"

// Shared by the slot code and the queries: the console page of a storage mode, the log2 ladder,
// the storage mode of a format index and the byte size of a texture.
void port_psm_page(int32_t psm, int32_t* page_w, int32_t* page_h);
uint16_t port_log2_ladder(int32_t v);
int32_t port_psm_of_format(int32_t format);
int32_t port_psm_byte_size(int32_t psm, int32_t width, int32_t height);
// The console channel descriptors for 2, 3 or 4 bytes a pixel; zero for indexed pixels (0, 1).
void port_context_channels(PL_CONTEXT* ctx, int32_t bytes_per_pixel);

