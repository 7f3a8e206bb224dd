// Scene assets: the scene-graphics expander, clay handles and AMO material data, and the loaders
// that turn an expanded scene block into textures, materials, clays and hierarchies.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "port/records/fl_render_state.h"

constexpr uint32_t free_work_size = 0x800000;
constexpr uint32_t keep_work_size = 0x80000;
constexpr uint32_t common_effect_size = 0x10000;

// The first address past the work area (free, keep, common effect) holding the address, else
// the end of module memory.
uint32_t port_work_area_end(uint32_t address);

extern "C" {
// Expands the stream at source into [destination, end); 0, or -1 after a message for damage.
int32_t port_meltw(uint32_t source, uint32_t destination, uint32_t end);
void Meltw(uint32_t source, uint32_t destination);

// Materials of an AMO image: their number, and material n read into a material record (1), or 0.
int32_t plAMOGetMaterialNum(uint32_t image);
int32_t plAMOSetMaterialData(uint32_t image, int32_t n, FL_MATERIAL* record);
}

// A model's entry in the clay list.
struct AR_CLAY_REC {
  int32_t handle;          // clay handle, -1 when building failed; effect models: the copy's address
  uint32_t flags;
  uint32_t zero;
  uint32_t materials;      // number of materials the model uses
  uint32_t material[32];   // material numbers, relative to the model set's first material
};
static_assert(sizeof(AR_CLAY_REC) == 144);

struct AR_MODEL_SET {
  int16_t material_count;
  int16_t first_material;
  uint32_t materials;      // address of the first material record
  int16_t hierarchy_count;
  int16_t first_hierarchy;
  uint32_t hierarchy;      // address of the first hierarchy node
  int16_t clay_count;
  int16_t first_clay;
  uint32_t clays;          // address of the first AR_CLAY_REC
  int32_t trees;
  uint32_t roots;          // address of the first RootIDWork entry
};
static_assert(sizeof(AR_MODEL_SET) == 32);
static_assert(offsetof(AR_MODEL_SET, hierarchy_count) == 8);
static_assert(offsetof(AR_MODEL_SET, clay_count) == 16);
static_assert(offsetof(AR_MODEL_SET, trees) == 24);

constexpr int32_t resource_list_limit = 832;
constexpr uint32_t tex_ctrl_bytes = 3072;

// TexCtrlWork list starts of the scene uses.
constexpr int32_t list_stage = 2064;
constexpr int32_t list_effect = 2128;
constexpr int32_t list_sprite = 2160;
constexpr int32_t list_scene = 2192;
constexpr int32_t list_dm05 = 2224;
constexpr int32_t list_dm18 = 2256;
constexpr int32_t list_type22 = 2288;
constexpr int32_t list_dm07 = 2320;

extern "C" {
int32_t load_set(int32_t type);
int32_t AR_load_texture_memory(int32_t list, uint32_t table);
int32_t AR_set_material(AR_MODEL_SET* set, uint32_t block, int32_t list);
int32_t AR_set_model(AR_MODEL_SET* set, uint32_t block);
int32_t AR_set_effect_model(AR_MODEL_SET* set, uint32_t block, uint32_t buffer);
int32_t load_nml_texture(int32_t list, const uint32_t* model_offset, int32_t slot);
int32_t load_arc_texture(int32_t list, const uint32_t* record, int32_t slot);
int32_t load_arc_sprite(int32_t list, const uint32_t* record);
int32_t load_nml_sprite(int32_t list, uint32_t table);
int32_t load_tex_stage();
int32_t load_tex_effect(const uint32_t* record);
int32_t load_tex_dm00(const uint32_t* record);
int32_t load_tex_dm01(const uint32_t* record);
int32_t load_tex_dm02(const uint32_t* record);
int32_t load_tex_dm03(const uint32_t* record);
int32_t load_tex_dm04(const uint32_t* record);
int32_t load_tex_dm05();
int32_t load_tex_dm06(const uint32_t* record);
int32_t load_tex_dm07();
int32_t load_tex_dm18();
int32_t load_tex_dm20(const uint32_t* record);
int32_t load_tex_dm29(const uint32_t* record);
int32_t load_tex_dm30(const uint32_t* record);
int32_t load_tex_dc09(const uint32_t* record);
int32_t load_tex_dc13(const uint32_t* record);
}
