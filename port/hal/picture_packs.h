// PTX1 picture packs (pictures that become texture handles, with palettes where indexed) and PMD1
// model packs (meshes, materials and texture references copied to the heap). Nothing in the game
// calls these; rule modules reach them by name.
#pragma once
#include <stddef.h>
#include <stdint.h>

// A loaded PMD1 model, owned by the caller; the tables are heap blocks of the loader.
struct port_pmd_model {
  uint32_t references;     // R
  uint32_t materials;      // M
  uint32_t meshes;         // S
  uint32_t reference_table;  // R entries of 12 bytes as in the pack
  uint32_t material_table;   // M port_pmd_material
  uint32_t mesh_table;       // S port_pmd_mesh
};
static_assert(sizeof(port_pmd_model) == 24);
static_assert(offsetof(port_pmd_model, reference_table) == 12);
static_assert(offsetof(port_pmd_model, mesh_table) == 20);

struct port_pmd_material {
  uint8_t carried[52];
  int32_t reference;  // texture reference number; negative = none
  uint32_t bound;     // texture id bound by port_pmd_bind, 0 = none
};
static_assert(sizeof(port_pmd_material) == 60);
static_assert(offsetof(port_pmd_material, reference) == 52);

struct port_pmd_mesh {
  uint32_t vertices;  // V
  uint32_t faces;     // F
  uint32_t third;     // carried along
  uint32_t vertex_data;  // V x 32 bytes
  uint32_t face_data;    // F x 16 bytes
};
static_assert(sizeof(port_pmd_mesh) == 20);

extern "C" {

// N, or -1 for a bad pack; the handle list gets one word per picture below the capacity.
int32_t port_load_ptx(uint32_t pack, uint32_t size, uint32_t list, int32_t capacity);
int32_t port_load_ptx_file(uint32_t path, uint32_t list, int32_t capacity);
int32_t port_release_ptx(uint32_t list, int32_t count);
// 1 on success, 0 on failure (the record is then zero).
int32_t port_load_pmd(uint32_t pack, uint32_t size, uint32_t model);
int32_t port_pmd_bind(uint32_t model, uint32_t ids, int32_t n);
int32_t port_free_pmd(uint32_t model);

}  // extern "C"
