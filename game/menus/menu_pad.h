// The select grid's cell lookup under a cursor point, shared by cursor_sub.
#pragma once
#include <stdint.h>

// 20 columns and 18 rows of 32-pixel cells.
constexpr int32_t select_grid_cells = 360;
constexpr uint8_t no_cell = 255;

// The entry id of the cell under (x, y): kinds 9-12 their own id, the diagonal kinds 13 and 14
// the id of the half the point lies in; no_cell off the grid or for another kind.
uint8_t select_grid_cell(const uint8_t* kinds, const uint8_t* ids, int32_t x, int32_t y);
