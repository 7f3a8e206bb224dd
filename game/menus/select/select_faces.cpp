// The select screens' face pictures: the queue test for a file still waiting, a member's face
// queued in the background, and every face of the chosen sides loaded at once.
#include "data_symbols.h"
#include "game/menus/select/select_calls.h"
#include "game/menus/select/select_work.h"
#include "port/runtime/load_queue.h"
#include "port/runtime/scene_loaders.h"

extern "C" {

int32_t LoadBusyCheckOnce(uint32_t file) {
  // Only the live requests, from the one being served up to the free slot, count: a stale entry
  // at the free slot or in the rest of the ring does not.
  uint32_t r = load_w.read_index % load_queue_size;
  uint32_t w = load_w.write_index % load_queue_size;
  for (uint32_t i = r; i != w; i = (i + 1) % load_queue_size) {
    if (LoadQArea[i].file_id == file) return 1;
  }
  return 0;
}

void load_req_player_face_once(PLW* p, int32_t member) {
  if (member < 0 || member > 2) return;  // three face slots a side
  uint32_t side = sel_side(p);
  uint32_t face = player_face_number(side, p->team_char[member], p->face_variant);
  uint32_t slot = static_cast<uint32_t>(member) + 3 * side;
  sel_call::LoadBinReq(face + face_entry_base, RAM_FREE_WORK_START + 0x758000 + slot * 0x15000);
}

void load_player_face(int32_t sides) {
  uint32_t list[2 * face_list_pairs];
  int32_t n = sort_player_face(static_cast<uint32_t>(sides), list);
  for (int32_t i = 0; i < n; i++) sel_call::LoadBin(list[2 * i] + face_entry_base, list[2 * i + 1]);
}

}  // extern "C"
