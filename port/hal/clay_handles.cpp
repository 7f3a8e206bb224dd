// Clay handles made from clay sources, and the material records read from AMO model images.
#include <string.h>

#include "data_symbols.h"
#include "port/hal/clay_handles.h"
#include "port/hal/graphics_entries.h"
#include "port/hal/scene_assets.h"
#include "port/records/amo.h"
#include "port/records/clay.h"
#include "port/records/fl_system_memory.h"
#include "port/records/module_range.h"
#include "port/runtime/module_address.h"

namespace {

// Rounds up to a multiple of 16, so 33 gives 48 while 32 and 0 stay as they are. Inputs within 15
// of the 32-bit limit would wrap; flCreateClayHandle passes sizes it has already bounded.
uint32_t round16(uint32_t n) { return (n + 15) & ~15u; }

// Truncation towards zero: NaN gives 0, values beyond the range the nearest limit.
int32_t truncate_s32(float f) {
  // NaN is the one value unequal to itself. It and the out-of-range values are caught first
  // because C++ leaves their conversion to an integer undefined.
  if (f != f) return 0;
  if (f >= 2147483648.0f) return 0x7FFFFFFF;
  if (f < -2147483648.0f) return static_cast<int32_t>(0x80000000u);
  return static_cast<int32_t>(f);
}

constexpr uint32_t material_data_bytes = 260;  // the last field read is the u32 at 256

}  // namespace

extern "C" {

// A record with kind 0 is a free slot. Handle N lives at index N - 1, which keeps 0 free to mean
// failure.
CLAY_RECORD port_clay_table[clay_handle_count];

CLAY_RECORD* port_clay(uint32_t handle) {
  if (handle < 1 || handle > clay_handle_count) return nullptr;
  CLAY_RECORD* r = &port_clay_table[handle - 1];
  return r->kind ? r : nullptr;
}

// Copies the source's stream and vertices into one block of system memory and returns a handle to
// the record, or 0 on failure.
uint32_t flCreateClayHandle(const CLAY_SOURCE* h, int32_t flags) {
  if (!h || !h->stream || !h->vertex_array) return 0;
  if (h->stream_bytes < 0 || h->vertex_bytes < 0) return 0;
  // The limit lies 78 below the largest int32: the two roundings can add 30, which leaves 48 for
  // the header before block_bytes overflows.
  if (static_cast<int64_t>(h->stream_bytes) + h->vertex_bytes > 0x7FFFFFB1) return 0;
  uint32_t index = 0;
  while (index < clay_handle_count && port_clay_table[index].kind) index++;
  if (index == clay_handle_count) return 0;
  uint32_t handle = index + 1;
  CLAY_RECORD* r = &port_clay_table[index];
  memset(r, 0, sizeof *r);
  uint32_t stream_room = round16(static_cast<uint32_t>(h->stream_bytes));
  r->create_flags = static_cast<uint32_t>(flags);
  r->kind = h->kind;
  r->format = h->format;
  r->render_state = flSystemRenderState;
  r->source = *h;
  r->block_bytes = static_cast<int32_t>(stream_room + round16(static_cast<uint32_t>(h->vertex_bytes)) + clay_block_header);
  r->block = flPS2GetSystemMemoryHandle(r->block_bytes);
  // The handle is range-checked before it indexes the cell table; 0 or a cell without an address
  // counts as a failed allocation.
  uint32_t block = r->block && r->block < fl_system_memory_handles ? flps2_memory_handles.cell[r->block] : 0;
  if (!block) {
    flReleaseClayHandle(handle);
    // Clearing the record puts kind back to 0, so the slot can be found again.
    memset(r, 0, sizeof *r);
    return 0;
  }
  // The copied source still names the caller's arrays; both addresses now move into the block. A
  // stream of 100 bytes takes 112, so the vertices start 112 after it.
  r->source.stream = block + clay_block_header;
  r->source.vertex_array = block + clay_block_header + stream_room;
  memcpy(port_at<void>(r->source.stream), port_at<const void>(h->stream), static_cast<uint32_t>(h->stream_bytes));
  memcpy(port_at<void>(r->source.vertex_array), port_at<const void>(h->vertex_array),
         static_cast<uint32_t>(h->vertex_bytes));
  r->program = port_clay_program(r->render_state, r->kind, r->format);
  if (r->program < 0) {
    flReleaseClayHandle(handle);
    return 0;
  }
  flClayNextPrimitive(r);
  flClayCopyMaterials(r);
  return handle;
}

int32_t plAMOGetMaterialNum(uint32_t image) {
  if (!image || !port_in_module(image, 4) || !(port_read32(image) & amo_material_list)) return 0;
  uint32_t chunk = GetDataHeadAMO(image, amo_material_list);
  return chunk ? static_cast<int32_t>(port_read32(chunk + 4)) : 0;
}

int32_t plAMOSetMaterialData(uint32_t image, int32_t n, FL_MATERIAL* record) {
  // The count is 0 for an image without a material list, so this test turns away every n there
  // too.
  if (!record || n < 0 || n >= plAMOGetMaterialNum(image)) return 0;
  uint32_t data = plAMOGetMaterialData(image, static_cast<uint32_t>(n));
  if (!data || !port_in_module(data, material_data_bytes)) return 0;
  uint8_t* out = reinterpret_cast<uint8_t*>(record);
  // Bytes that no copy below reaches stay 0.
  memset(out, 0, sizeof *record);
  memcpy(out + 4, port_at<const void>(data + 16), 16);
  memcpy(out + 20, port_at<const void>(data + 32), 16);
  memcpy(out + 36, port_at<const void>(data), 16);
  uint32_t texture = 0;
  // The texture word stays 0 unless the material's word at 52 is set and the image has a texture
  // list; the word at 256 then picks the entry.
  if (port_read32(data + 52) != 0 && (port_read32(image) & amo_texture_list)) {
    uint32_t first = plAMOGetTextureData(image, port_read32(data + 256));
    if (first && port_in_module(first, 4)) texture = port_read32(first);
  }
  memcpy(out + 68, &texture, 4);
  int32_t shininess = truncate_s32(port_readf(data + 48));
  memcpy(out + 72, &shininess, 4);
  return 1;
}

}  // extern "C"
