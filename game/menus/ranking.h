// The ranking records: the eight tables of RankingWork, their entries, and the name entry that
// gives a new entry its name. Shared with the attract cycle's ranking screen.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "game/flow/work.h"

// A ranking entry, 32 bytes; entries 0-9 are places 1-10, entry 10 the overflow slot.
struct RANK_ENTRY {
  uint8_t team[4];       // +0: character ids in team order, ended by the first 0x30
  uint8_t named;         // +4: 1 once the entered name is written; the ranking screen clears it
  uint8_t groove;        // +5
  int8_t wins;           // +6: sort key of the win tables
  uint8_t boss_mark;     // +7: bits 0-6 boss kind met, bit 7 boss flag without a join
  uint8_t name[4];       // +8: three name codes and the blank 42
  int32_t score;         // +12: sort key of the score tables, third key of the survival tables
  int32_t clear_time;    // +16: survival tables, frames; lower is better
  int32_t rule_changed;  // +20: 1 when GAME options 0-2 were away from their defaults
  int16_t survived;      // +24: survival tables, first key
  uint8_t rest[6];       // +26
};
static_assert(sizeof(RANK_ENTRY) == 32);
static_assert(offsetof(RANK_ENTRY, named) == 4);
static_assert(offsetof(RANK_ENTRY, groove) == 5);
static_assert(offsetof(RANK_ENTRY, wins) == 6);
static_assert(offsetof(RANK_ENTRY, boss_mark) == 7);
static_assert(offsetof(RANK_ENTRY, name) == 8);
static_assert(offsetof(RANK_ENTRY, score) == 12);
static_assert(offsetof(RANK_ENTRY, clear_time) == 16);
static_assert(offsetof(RANK_ENTRY, rule_changed) == 20);
static_assert(offsetof(RANK_ENTRY, survived) == 24);

constexpr uint32_t rank_block_bytes = 352;
constexpr uint32_t rank_tables = 8;
constexpr uint32_t rank_entries = 11;  // ten places and the overflow slot
constexpr uint8_t rank_unplaced = 10;
constexpr uint32_t rank_work_bytes = rank_tables * rank_block_bytes;

// Name codes with a fixed role.
constexpr uint8_t name_code_count = 50;
constexpr uint8_t name_digit0 = 28;
constexpr uint8_t name_blank = 42;
constexpr uint8_t name_unset = 43;
constexpr uint8_t name_back = 48;
constexpr uint8_t name_end = 49;

// Table t of RankingWork, t below rank_tables.
RANK_ENTRY* rank_table(uint32_t t);

// The placeholder of one Rnd step: 2, 0, 15 when odd, 2, 14, 12 when even.
void rank_random_name(uint8_t name[3]);
// True when a one-character format of the game data ends within its bytes and converts at most
// one value (%c, %d or %x).
bool rank_char_format_ok(const uint8_t* format, uint32_t size);
// A menu sound of the name entry, when sound effects are on.
void name_entry_sound(int32_t id);

extern "C" {
void Rank_work_init();
void rank_data_set(PLW* p);
void sort_score(PLW* p);
void sort_win(PLW* p);
void sort_survival(PLW* p);
int32_t sv_rank_ck(PLW* p, const RANK_ENTRY* e);
uint8_t get_rankin(const RANK_ENTRY* ninth);
void pl_entry_init(PLW* p);
WORK* rank_pull_sub(WORK* parent, WORK* follow, int32_t code, int32_t model, int32_t kind);

void pl_entry_mv(PLW* p);
int32_t name_time_limit(PLW* p);
void slang_check(PLW* p);
void ne_flash_reset(PLW* p);
void ne_flash_sub(PLW* p);
void ne_to_end(PLW* p);
void name_entry_set();
void name_entry_set2();
void entry_mv00(WORK* w);
void entry_mv02(WORK* w);
void entry_mv03(WORK* w);
void rate_add(WORK* w);

void history_option_move(int32_t a);
void his_rank_init();
void his_rank_move();
void hr_scr();
int32_t hr_scr_ok_check(int32_t down);
void hr_put00();
void hr_put01();
void hr_put02();
void hr_put_gp00(int32_t x, int32_t y, int32_t i);
void hr_put_gp01(int32_t x, int32_t y, int32_t i);
void hr_put_wins(int32_t x, int32_t y, int32_t i);
void hr_put_time(int32_t x, int32_t y, int32_t i);
void hr_put_plname00(int32_t x, int32_t y, int32_t i);
void hr_put_name(int32_t x, int32_t y, int32_t i);
void hr_put_groove(int32_t x, int32_t y, int32_t i);
void hr_put_rank(int32_t x, int32_t y, int32_t i);
void hr_put_plname02(int32_t x, int32_t y, int32_t i);
void hr_work_set();
void hr_work_move(WORK* w);
void hr_work_mov00(WORK* w);
void hr_work_mov01(WORK* w);
void hr_work_mov02(WORK* w);
void hr_work_mov03(WORK* w);
void hr_boss_check(WORK* w);
void history_op_set00();
void history_op_set01();
void history_op_set02();
void his_mode_move(WORK* w);
void his_model_004_sub(WORK* w);
void his_model_005_sub(WORK* w);

uint8_t check_sum(uint32_t a, uint32_t n);
uint8_t check_sum2(uint32_t a, uint32_t n);
int32_t check_ok(uint8_t* record, int32_t value);
void check_reset(uint8_t* record);
void check_out_ck(int32_t code);
void re_rank_set(int32_t a);
}
