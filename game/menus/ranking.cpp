// The ranking records: the defaults at start-up, a finished game's result and its insertion into
// the score, win or survival table of the game's play style, and the ranking demo's child objects.
#include "game/menus/ranking.h"

#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "port/runtime/call_by_name.h"

namespace {

// Turns a finished game into ranking entries and decides whether the player gets to enter a name.
// pl_entry_init drives it: rank_data_set first fills the score, boss mark and rule flag on the
// player, then the sorts for the game mode compare and store them. Each sort takes its starting
// place from the player record and writes the new one back, 0-9 for a listed place and 10 for
// none. An entry pushed off the tenth place lands in the table's eleventh slot.
constexpr uint32_t score_base = 0;
constexpr uint32_t wins_base = 3;
constexpr uint32_t survival_base = 6;
constexpr uint8_t boss_no_join = 0x80;

const uint8_t score_name[3] = {2, 0, 15};
const uint8_t wins_name[3] = {2, 14, 12};

uint8_t& sub_step(PLW* p) { return reinterpret_cast<uint8_t*>(&p->participation)[1]; }  // +1229
uint8_t sys_byte(uint32_t offset) { return reinterpret_cast<const uint8_t*>(sys_work())[offset]; }

// The extra rules in force against their defaults (options 68-75).
bool extras_default() {
  // Byte offsets into the system work, paired in order with the defaults: 306 goes with entry 68,
  // 345 with entry 75.
  static const uint16_t in_force[8] = {306, 307, 302, 303, 304, 305, 344, 345};
  for (uint32_t k = 0; k < 8; k++) {
    if (sys_byte(in_force[k]) != option_init_tbl[68 + k]) return false;
  }
  return true;
}

// False makes the calling sort leave its table untouched, with the rule flag set on the player.
bool extras_checked(PLW* p) {
  if (extras_default()) return true;
  p->rank_rule = 1;
  return false;
}

// A play style past the three battle types keeps to the last table of the kind.
uint32_t style_table(uint32_t base) {
  uint32_t style = sys_work()->match_format;
  // Style 5 with base 3 uses table 5, the last win table.
  return base + (style < 3 ? style : 2);
}

void write_common(RANK_ENTRY* e, const PLW* p, uint8_t boss, const uint8_t name[3]) {
  // The survival keys clear_time and survived are not written here; sort_survival adds them
  // itself.
  memcpy(e->team, p->result_team, 4);
  e->groove = p->result_groove;
  e->wins = static_cast<int8_t>(p->continue_1390);
  e->boss_mark = boss;
  memcpy(e->name, name, 3);
  e->name[3] = name_blank;
  e->score = p->result_score;
  e->rule_changed = p->rank_rule;
}

// Keys not less than the entry above move the result up (the newer of equal results ranks first).
template <typename Key>
void sort_by(PLW* p, uint8_t& place, uint32_t base, Key key, bool wins) {
  if (!extras_checked(p)) return;
  RANK_ENTRY* t = rank_table(style_table(base));
  // The slot at the starting place is treated as free and gets overwritten. For an unplaced player
  // that is the overflow slot.
  uint32_t n = place < rank_unplaced ? place : rank_unplaced;
  int32_t mine = wins ? static_cast<int8_t>(p->continue_1390) : p->result_score;
  // A score of 500 against a tenth place of 500 and a ninth of 800 moves the old tenth to slot 10
  // and stops at n = 9. If nothing is beaten, n stays 10 and the result goes into the overflow
  // slot.
  while (n > 0 && mine >= key(t[n - 1])) {
    t[n] = t[n - 1];
    n--;
  }
  write_common(&t[n], p, wins ? 0 : p->rank_boss, wins ? wins_name : score_name);
  place = static_cast<uint8_t>(n);
}

}  // namespace

RANK_ENTRY* rank_table(uint32_t t) {
  return reinterpret_cast<RANK_ENTRY*>(RankingWork + (t < rank_tables ? t : 0) * rank_block_bytes);
}

extern "C" {

void Rank_work_init() { memcpy(RankingWork, ranking_init_tbl, rank_work_bytes); }

void rank_data_set(PLW* p) {
  const SYSTEM_WORK* s = sys_work();
  p->rank_boss = 0;
  p->result_score = static_cast<int32_t>(p->score);
  if (sys_byte(264) != 0) {
    uint8_t b = sys_byte(265);
    // Pairs of values share a number: 1 and 2 give 1, 3 and 4 give 2. With 3 and byte 266 at zero
    // the mark becomes 0x82.
    uint8_t k = b == 0 ? 0 : static_cast<uint8_t>(((b - 1) >> 1) + 1);
    if (b != 0) p->rank_boss = k;
    if (sys_byte(266) == 0) p->rank_boss = static_cast<uint8_t>(k | boss_no_join);
  }
  bool changed = s->base_level != option_init_tbl[0] || static_cast<uint8_t>(s->timer_type) != option_init_tbl[1] ||
                 s->damage_level != option_init_tbl[2];
  // This overwrites the flag, so it has to run before the sorts, which may raise it to 1.
  p->rank_rule = changed ? 1 : 0;
}

void sort_score(PLW* p) {
  sort_by(p, p->game_over[0], score_base, [](const RANK_ENTRY& e) { return e.score; }, false);
}

void sort_win(PLW* p) {
  sort_by(p, p->game_over[1], wins_base, [](const RANK_ENTRY& e) { return static_cast<int32_t>(e.wins); }, true);
}

// Returns 1 only for a strictly better result, so on a full tie the older entry stays ahead,
// unlike in the score and win tables.
int32_t sv_rank_ck(PLW* p, const RANK_ENTRY* e) {
  if (p->result_wins != e->survived) return p->result_wins > e->survived ? 1 : 0;
  int32_t time = static_cast<int32_t>(p->result_time);
  if (time != e->clear_time) return time < e->clear_time ? 1 : 0;
  return p->result_score > e->score ? 1 : 0;
}

void sort_survival(PLW* p) {
  if (sys_work()->game_mode != 1) return;
  RANK_ENTRY* t = rank_table(survival_base + (sys_work()->match_format == 0 ? 0 : 1));
  uint32_t n = p->survival_place < rank_unplaced ? p->survival_place : rank_unplaced;
  // Tested before the extra rules, so a result that would not move up returns without touching
  // rank_rule or survival_place.
  if (n == 0 || sv_rank_ck(p, &t[n - 1]) == 0) return;
  if (!extras_checked(p)) return;
  while (n > 0 && sv_rank_ck(p, &t[n - 1]) != 0) {
    t[n] = t[n - 1];
    n--;
  }
  RANK_ENTRY* e = &t[n];
  write_common(e, p, p->rank_boss, score_name);
  e->clear_time = static_cast<int32_t>(p->result_time);
  e->survived = p->result_wins;
  p->survival_place = static_cast<uint8_t>(n);
}

// The argument points at entry 9 and the loop walks back from it. With entries 0 and 3 named the
// result is 4; with none it is 0.
uint8_t get_rankin(const RANK_ENTRY* ninth) {
  for (int32_t i = 9; i >= 0; i--) {
    if (ninth[i - 9].named != 0) return static_cast<uint8_t>(i + 1);
  }
  return 0;
}

void pl_entry_init(PLW* p) {
  SYSTEM_WORK* s = sys_work();
  rank_data_set(p);
  if (s->game_mode != 1) {
    sort_score(p);
    sort_win(p);
    // Outside survival this field holds the better of the score and win places, and the tests
    // below use it for every mode.
    p->survival_place = p->game_over[0] < p->game_over[1] ? p->game_over[0] : p->game_over[1];
  } else {
    // sort_survival starts from this value and leaves it alone when the result does not place, so
    // it must be 10 beforehand.
    p->survival_place = rank_unplaced;
    sort_survival(p);
  }
  if (p->survival_place <= 9) {
    p->rank_name[0] = p->rank_name[1] = p->rank_name[2] = name_unset;
    p->rank_name[3] = name_blank;
    p->blink_timer = 40;
    p->name_letters = 0;
    p->name_step = 0;
    p->name_shown = 1;
    p->continue_count = 3600;
    p->continue_frames = 2400;
    p->name_cursor = 0;
  }
  sub_step(p) = 1;
  if (p->survival_place > 9) {
    // This write also covers the byte that sub_step set just above, so it must come after it.
    p->participation = 4;  // +1228 = 4 and +1229 = 0
    p->name_step = 0;
    p->name_shown = 0;
    p->continue_count = 200;
    p->continue_frames = 0;
    p->name_cursor = 0;
    return;
  }
  // Set when the win place is better; equal places count as the score table's.
  s->flag38 = p->game_over[1] < p->game_over[0] ? 1 : 0;
  s->name_sides = static_cast<uint8_t>(s->name_sides | p->side_bit);
  s->flag88 = s->game_mode != 0 ? 0 : s->match_format;
  // The demo's type table is read only inside its bytes.
  s->flag90 = s->flag88 < sizeof rank_type_tbl__249 ? rank_type_tbl__249[s->flag88] : 0;
}

WORK* rank_pull_sub(WORK* parent, WORK* follow, int32_t code, int32_t model, int32_t kind) {
  WORK* w = Pull_work(follow, 5, pull_next);
  // No free work gives null, which the caller must expect.
  if (w == nullptr) return nullptr;
  w->shown = 0;
  w->frame_no = static_cast<int16_t>(model);
  w->rtn[2] = static_cast<uint8_t>(model);
  w->move = port_slot_of(&dm08_mv);
  w->model = port_addr(&model_work[0]) + 64;
  w->kind[3] = static_cast<uint8_t>(kind);
  // A negative code is stored as 0xFF.
  w->kind[1] = code < 0 ? 0xFF : static_cast<uint8_t>(code);
  w->kind[0] = follow->kind[0];
  w->owner = port_addr(parent);
  uint32_t link = port_addr(parent) + 192;
  memcpy(&w->data188[0], &link, 4);
  w->disp_flags |= 0x1000;
  w->target = parent->target;
  return w;
}

}  // extern "C"
