// The attract cycle's ranking screen: the frame around the drum, the rows of one ranking table,
// the detail panel's marks and the play demo's choice that follows a wins table.
#pragma once
#include <stdint.h>

#include "game/flow/work.h"
#include "game/menus/ranking.h"

constexpr uint32_t rank_list = 5;
constexpr uint8_t rank_blank = 0xFF;

// The block on show: table index +88, plus 3 for a wins table (+38 bit 0); inside the eight.
RANK_ENTRY* rank_shown_block();
bool rank_wins_shown();

// The digit codes of a number (0xFF blank): seven places of a score, three of a wins count.
void rank_score_digits(int32_t v, uint8_t out[7]);
void rank_wins_digits(int32_t w, uint8_t out[3]);

extern "C" {
void Ranking_demo(int32_t a);
void play_demo_work_set();
void Dm08_set();
void Set_rank_name(int32_t place);
void SetGroove(uint32_t block320, int32_t first);
void pl_face_uv(WORK* w, int32_t cell);
int32_t dm08_id00_init(WORK* w);
int32_t dm08_id00_move(WORK* w);
int32_t dm08_id01_init(WORK* w);
int32_t dm08_id01_move(WORK* w);
int32_t dm08_id02_init(WORK* w);
int32_t dm08_id02_move(WORK* w);
int32_t dm08_id03_init(WORK* w);
int32_t dm08_id03_move(WORK* w);
}
