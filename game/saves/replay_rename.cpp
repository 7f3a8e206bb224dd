// A banned ranking name replaced: by a random one of two fixed names, or by the replacement
// the game data pairs with the banned name.
#include <string.h>

#include "data_symbols.h"
#include "game/menus/select/select_calls.h"

namespace {

constexpr uint32_t plw_rank_name_pos = 1363;
constexpr uint8_t name_end = 42;  // "*"
constexpr int32_t first_paired = 17;

void finish(PLW* p) {
  reinterpret_cast<uint8_t*>(p)[plw_rank_name_pos] = 7;
  p->rank_name[3] = name_end;
}

}  // namespace

extern "C" {

void rename_sub(PLW* p) {
  static constexpr uint8_t odd[3] = {2, 0, 15}, even[3] = {2, 14, 12};
  memcpy(p->rank_name, (sel_call::Rnd() & 1) != 0 ? odd : even, 3);
  finish(p);
}

void rename_sub2(PLW* p, int32_t banned) {
  int32_t entry = banned - first_paired;
  if (entry >= 0 && 3 * (entry + 1) <= static_cast<int32_t>(sizeof slang_rename_tbl)) {
    memcpy(p->rank_name, slang_rename_tbl + 3 * entry, 3);
  }
  finish(p);
}

}  // extern "C"
