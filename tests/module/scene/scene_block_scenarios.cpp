// Scene loading on blocks written by tools/make_scene_block.py (tests/e2e/scene_blocks.py checks
// what this prints): the layout's records go into the free area, load_set runs the type, and the
// lists, the trees and the pictures each texture entry received are printed.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "data_symbols.h"
#include "game/graphics/clay_display_list.h"
#include "port/hal/scene_assets.h"
#include "port/runtime/module_address.h"
#include "port/runtime/port_pool.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/hal/texture_fixtures.h"

namespace {

// Runs load_set on a scene block taken from a layout file and prints the resulting lists, trees
// and picture words as text. place_layout copies the file into the free area, apply sets single
// player, system or table bytes, and the scenario then points the type's address record at the
// block and loads it. The order matters: lists and players are cleared before the settings go in,
// and the settings must be in place before load_set reads them.
constexpr uint32_t block_offset = 0x4000;
constexpr uint32_t packed_offset = 0x400000;

// The file is a run of records, each an offset and a size in 32-bit words followed by that many
// bytes. Reading ends when no full 8-byte header is left; a record that does not fit or is cut
// short gives false, with earlier records already copied.
bool place_layout(const char* path, uint8_t* area) {
  FILE* f = fopen(path, "rb");
  if (!f) return false;
  uint32_t head[2];
  bool ok = true;
  while (ok && fread(head, 4, 2, f) == 2) {
    // The sum is taken in 64 bits, because in 32 bits offset 0xFFFFFFF0 plus size 0x20 would wrap
    // to 0x10 and pass.
    ok = static_cast<uint64_t>(head[0]) + head[1] <= free_work_size &&
         fread(area + head[0], 1, head[1], f) == head[1];
  }
  fclose(f);
  return ok;
}

// "p1.1325=1", "p2.1316=2", "sys.259=1", "conv=1,2,3": player and system bytes, and every
// demo scene's texture-entry table.
void apply(const char* arg) {
  const char* eq = strchr(arg, '=');
  if (!eq) return;
  if (!strncmp(arg, "conv=", 5)) {
    // Numbers that are not given stay 0, so "conv=1,2,3" stores 1, 2, 3 and five zeros in each
    // table.
    uint8_t conv[8] = {};
    const char* p = eq + 1;
    for (int i = 0; i < 8 && *p; i++) {
      conv[i] = static_cast<uint8_t>(strtoul(p, nullptr, 10));
      const char* comma = strchr(p, ',');
      if (!comma) break;
      p = comma + 1;
    }
    uint8_t* tables[] = {dm00_tex_conv, dm01_tex_conv, dm02_tex_conv, dm03_tex_conv, dm04_tex_conv,
                         dm06_tex_conv, dm20_tex_conv, dm29_tex_conv, dm30_tex_conv, dc13_tex_conv};
    for (uint8_t* t : tables) memcpy(t, conv, 8);
    return;
  }
  uint32_t offset = static_cast<uint32_t>(strtoul(strchr(arg, '.') + 1, nullptr, 10));
  uint8_t value = static_cast<uint8_t>(strtoul(eq + 1, nullptr, 10));
  if (!strncmp(arg, "sys.", 4) && offset < sizeof SystemWork) SystemWork[offset] = value;
  if (!strncmp(arg, "p1.", 3) && offset < sizeof(PLW)) reinterpret_cast<uint8_t*>(&player_work[0])[offset] = value;
  if (!strncmp(arg, "p2.", 3) && offset < sizeof(PLW)) reinterpret_cast<uint8_t*>(&player_work[1])[offset] = value;
}

}  // namespace

// scene_block_load TYPE LAYOUT [SETTING...]
SCENARIO(scene_block_load) {
  if (port_test::scenario_argc < 2) {
    printf("usage: scene_block_load TYPE LAYOUT [SETTING...]\n");
    return;
  }
  int32_t type = atoi(port_test::scenario_argv[0]);
  uint8_t* area = static_cast<uint8_t*>(calloc(free_work_size, 1));
  RAM_FREE_WORK_START = port_addr(area);
  if (!area || !place_layout(port_test::scenario_argv[1], area)) {
    printf("cannot place the layout\n");
    return;
  }
  port_mem_init(port_mem_default_size);
  texture_test::reset_slots();
  // 0xFF marks a list byte as free; a byte with another value would make the texture loader refuse
  // the entry.
  memset(TexCtrlWork, 0xFF, sizeof TexCtrlWork);
  for (int32_t& p : PalWork) p = -1;
  memset(player_work, 0, sizeof(PLW) * 2);
  for (int i = 2; i < port_test::scenario_argc; i++) apply(port_test::scenario_argv[i]);
  // Each type owns two neighbouring words, so type 10 uses entries 20 and 21.
  load_adrs_tbl[type * 2] = block_offset;
  load_adrs_tbl[type * 2 + 1] = packed_offset;
  printf("load_set %d\n", load_set(type));
  printf("lists textures %d materials %d clays %d hierarchies %d trees %d scissor %d\n", TexWorkPtr, MaterialWorkPtr,
         ClayWorkPtr, HierarchyWorkPtr, RootIDWorkPtr, AR_scissor_flag);
  for (int32_t c = 0; c < ClayWorkPtr; c++) {
    CLAY_RECORD* r = port_clay(static_cast<uint32_t>(ClayWork[c].handle));
    printf("clay %d triangles %d\n", c, r ? r->triangles : -1);
  }
  for (int32_t t = 0; t < RootIDWorkPtr; t++) {
    const HIERARCHY_NODE* root = port_at<const HIERARCHY_NODE>(RootIDWork[t]);
    if (!root) {
      printf("tree %d none\n", t);
      continue;
    }
    printf("tree %d nodes %d\n", t, root->nodes);
    // The root is the first element of an array that holds the whole tree, and its nodes field is
    // the length.
    for (int k = 0; k < root->nodes; k++) {
      const HIERARCHY_NODE& n = root[k];
      printf("node %d %d id %d child %d sibling %d mesh %d at %g %g %g\n", t, k, n.id, n.child, n.sibling, n.mesh,
             n.translation[0], n.translation[1], n.translation[2]);
    }
  }
  uint32_t f = RAM_FREE_WORK_START;
  for (uint32_t e = 1; e < 8; e++) {
    // Table entries are 16 bytes with the picture address at byte 8. Loading turned the stored
    // offset into an address, so subtracting f prints an offset that does not depend on where
    // calloc put the area.
    uint32_t at = *port_at<uint32_t>(f + 16 * e + 8);
    printf("entry %u offset 0x%x word 0x%x\n", e, at - f, *port_at<uint16_t>(at));
  }
}
