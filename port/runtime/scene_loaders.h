// The loaders above the load queue that know which archive entries a scene, a fighter or a face
// picture needs and where in the free work area each goes, and the game's small LZ decoder.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "port/records/player.h"

// A side's melt record: the character data and its two pak sections, the side's cache area and
// the sprite-sheet handle the sheet code keeps.
struct PL_MT {
  uint32_t data;
  uint32_t pak0;
  uint32_t pak1;
  uint32_t cache;
  uint32_t sheet;
};
static_assert(sizeof(PL_MT) == 20);
static_assert(offsetof(PL_MT, cache) == 12);
static_assert(offsetof(PL_MT, sheet) == 16);

constexpr int32_t scene_load_count = 68;
constexpr uint32_t stage_type_count = 12;
constexpr uint32_t character_count = 0x30;
constexpr uint32_t melt_cache_size = 3072;
constexpr uint32_t player_data_stride = 0x180000;  // a side's share of the free work area
constexpr uint32_t face_entry_base = 17;          // face pictures are entries 17 onward of AFS02
constexpr uint32_t face_list_pairs = 6;

extern "C" {
void load_req(int32_t number);
void load_sub(int32_t number);
void load(int32_t number);
int32_t load_feplib();
int32_t load_demo_message();
void load_win_message();
void load_req_win_message();
void load_player_edit();
void load_player(PLW* player);
void load_tex_player(PLW* player);
void load_cpy_player(PLW* player);
int32_t sort_player_face(uint32_t bits, uint32_t* list);
// The face number of a team member: side 0 character + 48 x groove kind; side 1 the same, but
// characters 8, 9, 18, 25, 35 and 47 have their own pictures 96-107.
uint32_t player_face_number(uint32_t side, uint32_t character, int32_t variant);
void load_req_player_face(uint32_t bits);
int32_t lz_ext3(const uint8_t* source, uint8_t* destination, uint8_t* end);

// Called here, built with the scene assets, the palettes and sprite sheets, and the network
// data patches.
int32_t load_set(int32_t type);
}
