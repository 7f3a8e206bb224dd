#include "game/demos/scenes/cut_scene.h"

#include "port/runtime/absent_services.h"

const uint8_t* cut_element(const void* table, uint32_t bytes, int32_t index, uint32_t size, const char* name) {
  if (index < 0 || static_cast<uint64_t>(index + 1) * size > bytes) {
    port_asm_hole(name);
    return nullptr;
  }
  return static_cast<const uint8_t*>(table) + static_cast<uint32_t>(index) * size;
}

const uint8_t* cut_record(uint32_t list, int32_t index, uint32_t size, const char* name) {
  uint64_t at = uint64_t{list} + static_cast<uint64_t>(index) * size;
  if (list == 0 || index < 0 || at > 0xFFFFFFFFu || !port_in_memory(static_cast<uint32_t>(at), size)) {
    port_asm_hole(name);
    return nullptr;
  }
  return port_at<uint8_t>(static_cast<uint32_t>(at));
}
