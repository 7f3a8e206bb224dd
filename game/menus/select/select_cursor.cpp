// The character phase's cursor: the grid and the 20 x 18 cell maps built from their templates,
// the free point steered by the lever and corrected against the cell kinds, the grid cursor
// that follows it, moving off characters already taken, the next member and the colour clash
// rule.
#include <string.h>

#include "data_symbols.h"
#include "game/menus/select/select_work.h"
#include "port/runtime/absent_services.h"

namespace {

// A cell is 32 units square, so the map of 20 by 18 cells covers points from 0 to 639 across and 0
// to 575 in y.
constexpr int32_t map_columns = 20;
constexpr int32_t map_cells = 360;

// One run of consecutive writes of a map patch: into map_id or into cursor_map.
struct map_write {
  // True writes to cursor_map, which holds the cell kinds; false writes to map_id, which holds the
  // ids.
  bool kind;
  // Column plus 20 times row: 102 is column 2 of row 5.
  uint16_t cell;
  // At most 2, the size of value.
  uint8_t count;
  uint8_t value[2];
};

// A locked character's area is closed by changing both maps together: in all these patches id 128
// lies on a wall kind (1 to 4) and every other id on a half cell (9 to 12). Changing one map alone
// would leave a wall with an id or an open cell without one.
constexpr map_write patch_0f_2d_locked[] = {
    {false, 102, 2, {128, 1}}, {false, 82, 1, {128}},  {false, 63, 2, {128, 128}}, {true, 82, 1, {1}},
    {false, 83, 2, {128, 48}}, {true, 102, 2, {1, 10}}, {true, 63, 2, {3, 3}},      {true, 83, 2, {3, 10}},
};
// With only 0x0F locked, cell 83 goes to 45 (0x2D); with only 0x2D locked it goes to 15 (0x0F).
// Since each neighbour takes over the other's cell, the case of both locked needs its own patch
// and cannot be made by applying the two in turn.
constexpr map_write patch_0f_locked[] = {
    {false, 102, 2, {128, 1}}, {false, 82, 1, {128}}, {false, 83, 1, {45}},
    {true, 82, 2, {1, 9}},     {true, 102, 2, {1, 10}},
};
constexpr map_write patch_2d_locked[] = {
    {false, 63, 2, {128, 128}}, {false, 83, 2, {15, 48}}, {true, 63, 2, {3, 3}}, {true, 83, 2, {11, 10}},
};
constexpr map_write patch_1f_2e_locked[] = {
    {false, 294, 2, {50, 128}}, {false, 314, 2, {128, 128}}, {false, 296, 1, {128}}, {false, 275, 2, {18, 128}},
    {true, 294, 1, {12}},       {true, 275, 2, {9, 2}},       {true, 295, 2, {2, 2}}, {true, 314, 2, {4, 4}},
};
constexpr map_write patch_1f_locked[] = {
    {false, 275, 2, {18, 128}}, {true, 275, 2, {9, 2}}, {true, 295, 2, {12, 2}}, {false, 295, 2, {46, 128}},
};
constexpr map_write patch_2e_locked[] = {
    {false, 294, 2, {50, 31}}, {true, 294, 2, {12, 9}}, {true, 314, 2, {4, 4}}, {false, 314, 2, {128, 128}},
};
constexpr map_write patch_no_end_cells[] = {
    {false, 65, 2, {128, 128}}, {false, 85, 2, {48, 33}}, {true, 85, 2, {11, 10}}, {true, 65, 2, {3, 3}},
    {false, 312, 2, {128, 128}}, {false, 292, 2, {34, 50}}, {true, 312, 2, {4, 4}}, {true, 292, 2, {12, 9}},
};

template <size_t N>
void apply(const map_write (&writes)[N]) {
  for (const map_write& w : writes) {
    uint8_t* out = w.kind ? cursor_map : map_id;
    for (uint32_t i = 0; i < w.count; i++) out[w.cell + i] = w.value[i];
  }
}

// The team end cells count only in the ratio select style with more than one member.
bool no_end_cells() { return sys_work()->match_format == 1 || sys_work()->team_style != 0; }

// Each side has two consecutive values, x and then y.
int32_t* point_of(uint32_t side) { return &cursor_point[2 * (side & 1)]; }

// Where each side's point stood before this frame's lever move: a correction that cannot end
// puts it back there.
int32_t point_before[2][2];

int32_t max_of(int32_t a, int32_t b) { return a > b ? a : b; }
int32_t min_of(int32_t a, int32_t b) { return a < b ? a : b; }

// The in-cell correction of a half cell (kinds 9-12); true when it applies to the point.
void half_cell(uint32_t kind, int32_t a, int32_t& xi, int32_t& yi) {
  // xi and yi are offsets within the cell, 0 to 31, and the clamps keep them there, so the caller
  // need not look the cell up again. The lever code a selects which axis gives way.
  switch (kind) {
    case 9:
      // Kind 9 is closed where xi < yi. From (10, 20), codes 4 and 5 give (10, 9), codes 1 and 2
      // give (21, 20), and the rest meet near the middle at (16, 15).
      if (!(xi < yi)) return;
      if (a == 4 || a == 5) {
        yi = max_of(xi - 1, 0);
      } else if (a == 1 || a == 2) {
        xi = min_of(yi, 30) + 1;
      } else {
        int32_t m = (xi + yi) / 2;
        yi = m;
        xi = m + 1;
      }
      return;
    case 10:
      if (!(xi < 31 - yi)) return;
      if (a == 6 || a == 7) {
        xi = max_of(30 - yi, 0);
      } else if (a == 3 || a == 4) {
        yi = min_of(32 - xi, 31);
      } else {
        xi = 31 - ((31 - xi + yi) / 2);
        yi = min_of(32 - xi, 31);
      }
      return;
    case 11:
      if (!(yi < xi)) return;
      if (a == 5 || a == 6) {
        xi = max_of(yi - 1, 0);
      } else if (a == 0 || a == 1) {
        yi = min_of(xi, 30) + 1;
      } else {
        xi = (xi + yi) / 2;
        yi = max_of(xi - 1, 0);
      }
      return;
    case 12:
      if (!(xi > 31 - yi)) return;
      if (a == 2 || a == 3) {
        xi = min_of(32 - yi, 31);
      } else if (a == 0 || a == 7) {
        yi = max_of(30 - xi, 0);
      } else {
        xi = 31 - ((31 - xi + yi) / 2);
        yi = max_of(30 - xi, 0);
      }
      return;
    default:
      return;
  }
}

// The point (100, 70) lies in column 3 of row 2, cell 43.
int32_t cell_index(int32_t x, int32_t y) { return x / 32 + map_columns * (y / 32); }

// The grid id under the side's grid cursor.
uint32_t grid_id(uint32_t side) {
  const uint8_t* cell = sel_work()->cursor_cell[side & 1];
  return cell[0] < 16 && cell[1] < 8 ? cursor_id[cell[1] * 16 + cell[0]] : sel_id_none;
}

uint32_t side_bit(uint32_t side) { return 1u << side; }

}  // namespace

// Turns the free point into the id beneath it. It returns false and leaves entry unset on walls
// and outside the map, so callers must test the result first.
bool sel_point_entry(uint32_t side, uint32_t* entry) {
  const int32_t* pt = point_of(side);
  int32_t k = cell_index(pt[0], pt[1]);
  if (k < 0 || k >= map_cells) return false;
  int32_t xi = pt[0] % 32, yi = pt[1] % 32;
  uint32_t kind = cursor_map[k];
  if (kind >= 9 && kind <= 12) {
    *entry = map_id[k];
    return true;
  }
  if (kind != 13 && kind != 14) return false;
  // Kinds 13 and 14 are cells shared along a diagonal: the part towards larger x has the cell's
  // own id, the other part that of the cell to its left. Cell 0 has no left neighbour, hence the
  // test below.
  bool own = kind == 13 ? yi < xi : 31 - yi < xi;
  if (!own && k == 0) return false;
  *entry = own ? map_id[k] : map_id[k - 1];
  return true;
}

extern "C" {

void sel_cursor_maps_build() {
  memcpy(cursor_id, cursor_id_tbl, sizeof cursor_id);
  for (uint32_t i = 0; i < sizeof cursor_id; i++) {
    uint8_t id = cursor_id[i];
    if (id < 48 && !sel_unlocked(id)) cursor_id[i] = sel_id_empty;
    if (sel_id_end(id) && no_end_cells()) cursor_id[i] = sel_id_empty;
  }
  // Fresh copies of the templates drop the patches of an earlier build, so characters unlocked
  // since then get their cells back.
  memcpy(cursor_map, cursor_map_tbl, sizeof cursor_map);
  memcpy(map_id, map_id_tbl, sizeof map_id);
  bool lock_0f = !sel_unlocked(0x0F), lock_2d = !sel_unlocked(0x2D);
  if (lock_0f && lock_2d) {
    apply(patch_0f_2d_locked);
  } else if (lock_0f) {
    apply(patch_0f_locked);
  } else if (lock_2d) {
    apply(patch_2d_locked);
  }
  bool lock_1f = !sel_unlocked(0x1F), lock_2e = !sel_unlocked(0x2E);
  if (lock_1f && lock_2e) {
    apply(patch_1f_2e_locked);
  } else if (lock_1f) {
    apply(patch_1f_locked);
  } else if (lock_2e) {
    apply(patch_2e_locked);
  }
  // This patch touches none of the cells the lock patches write, so it combines with any of them
  // in either order.
  if (no_end_cells()) apply(patch_no_end_cells);
}

int32_t point_lever_ck(PLW* p) {
  uint32_t side = sel_side(p);
  int32_t* pt = point_of(side);
  // Saved even when the lever is idle, since point_hosei restores from here when it finds no valid
  // place.
  point_before[side][0] = pt[0];
  point_before[side][1] = pt[1];
  uint32_t held = sel_psw(p).held;
  bool up = held & pad_up, down = held & pad_down, left = held & pad_left, right = held & pad_right;
  struct move {
    bool when;
    int32_t code, dx, dy;
  };
  // The first match wins, so the diagonals have to come before the single directions: up and left
  // held together would otherwise match left alone.
  const move moves[] = {
      {up && left, 3, -4, 4}, {down && left, 5, -4, -4}, {up && right, 1, 4, 4}, {down && right, 7, 4, -4},
      {left, 0, -4, 0},       {right, 4, 4, 0},           {up, 2, 0, 4},          {down, 6, 0, -4},
  };
  for (const move& m : moves) {
    if (!m.when) continue;
    pt[0] += m.dx;
    pt[1] += m.dy;
    return m.code;
  }
  return 255;
}

void point_hosei(PLW* p, int32_t a) {
  uint32_t side = sel_side(p);
  int32_t* pt = point_of(side);
  int32_t x = pt[0], y = pt[1];
  // A map that breaks its invariants (a cell outside the map, a kind outside 1-14, or walls that
  // push in a circle) leaves the point where it was before this frame's move.
  for (int32_t pass = 0; pass < map_cells; pass++) {
    int32_t k = cell_index(x, y);
    if (k < 0 || k >= map_cells) break;
    int32_t xi = x % 32, yi = y % 32;
    int32_t xb = x - xi, yb = y - yi;
    uint32_t kind = cursor_map[k];
    // Kinds 1 to 8 push the point just over an edge of the cell, and the loop then examines the
    // cell it landed in. With kind 1, x = 70 becomes 64 + 32 = 96, the first unit of the next
    // column. The point itself is written only once a cell accepts it.
    switch (kind) {
      case 1: x = xb + 32; continue;
      case 2: x = xb - 1; continue;
      case 3: y = yb + 32; continue;
      case 4: y = yb - 1; continue;
      case 5:
        if (a == 1 || a == 2) {
          x = xb + 32;
        } else if (a == 4 || a == 5) {
          y = yb - 1;
        } else if (yi < 31 - xi) {
          y = yb - 1;
        } else {
          x = xb + 32;
        }
        continue;
      case 6:
        if (yi < xi) {
          y = yb + 32;
        } else {
          x = xb + 32;
        }
        continue;
      case 7:
        if (a == 5 || a == 6) {
          x = xb - 1;
        } else if (a == 0 || a == 1) {
          y = yb + 32;
        } else if (31 - xi < yi) {
          y = yb + 32;
        } else {
          x = xb - 1;
        }
        continue;
      case 8:
        if (yi < xi) {
          y = yb - 1;
        } else {
          x = xb - 1;
        }
        continue;
      case 9:
      case 10:
      case 11:
      case 12:
        half_cell(kind, a, xi, yi);
        pt[0] = xb + xi;
        pt[1] = yb + yi;
        return;
      case 13:
      case 14:
        pt[0] = x;
        pt[1] = y;
        return;
      default:
        // Leaves the switch only; the break after it ends the loop and leads to the restore below.
        break;
    }
    break;
  }
  port_asm_hole("cursor_map");
  pt[0] = point_before[side][0];
  pt[1] = point_before[side][1];
}

void cursor_sub2(PLW* p) {
  uint32_t side = sel_side(p);
  SELECT_WORK* sw = sel_work();
  SYSTEM_WORK* s = sys_work();
  int32_t code = point_lever_ck(p);
  if (code != 255) point_hosei(p, code);
  uint32_t entry;
  // Each early return from here on leaves the grid cursor on its last valid cell while the free
  // point moves on.
  if (!sel_point_entry(side, &entry)) return;
  uint32_t members = sw->team_slot[side];
  if (sel_id_end(entry) && members == 0) return;
  if (entry > 51) return;  // no grid position
  uint32_t column = id_cursor[2 * entry], row = id_cursor[2 * entry + 1];
  if (column >= 16 || row >= 8) return;
  // The map and the grid are separate tables, so the grid cell is checked too:
  // sel_cursor_maps_build may have emptied it.
  uint32_t l = cursor_id[row * 16 + column];
  if (l == sel_id_empty || l == sel_id_none) return;
  // Ids from 48 up skip both the lock test and the test for a character already in the team.
  bool free_char = sel_unlocked(entry) && (s->same_char_ok != 0 || !sel_among_members(p, entry, members));
  if (free_char || entry >= 48) {
    sw->cursor_cell[side][0] = static_cast<uint8_t>(column);
    sw->cursor_cell[side][1] = static_cast<uint8_t>(row);
  }
}

void cursor_ck2(PLW* p) {
  uint32_t side = sel_side(p);
  SELECT_WORK* sw = sel_work();
  if (sys_work()->same_char_ok != 0) return;
  uint8_t* cell = sw->cursor_cell[side];
  if (cell[0] >= 16 || cell[1] >= 8) return;
  if (sel_id_random(grid_id(side))) return;
  uint32_t row = cell[1];
  // The row's table entry sets the direction: columns below it search to the right, the others to
  // the left.
  int32_t dir = cell[0] < cursor_ck_tbl[row] ? 1 : -1;
  int32_t column = cell[0];
  for (uint32_t moves = 0; moves < 16; moves++) {
    // Adding 16 keeps the remainder positive: from column 0 going left, 15 % 16 gives column 15.
    // The step comes before the test, so the current cell is tried last, on the 16th move; if
    // nothing fits, the cursor stays.
    column = (column + dir + 16) % 16;
    uint32_t id = cursor_id[row * 16 + static_cast<uint32_t>(column)];
    if (id < 128 && !sel_among_members(p, id, sw->team_slot[side])) {
      cell[0] = static_cast<uint8_t>(column);
      return;
    }
  }
}

void sel_next_player_set(PLW* p) {
  uint32_t side = sel_side(p);
  SELECT_WORK* sw = sel_work();
  // Must run before grid_id, so that the character is read from the cell the cursor ends up on.
  cursor_ck2(p);
  uint32_t ch = grid_id(side);
  p->wk.char_id = static_cast<uint8_t>(ch);
  if (sel_id_random(ch)) {
    sw->delay_ctr[side] = 3;
    // The product is cut to 8 bits before the remainder: index 40 gives 43 * 7 = 301, cut to 45,
    // and 45 % 48 stays 45.
    uint8_t idx = static_cast<uint8_t>((sw->roulette_idx[side] + 3) * 7);
    sw->roulette_idx[side] = static_cast<uint8_t>(idx % 48);
    // When this fails, the random cell's own id stays in char_id and is also stored as the
    // member's character.
    if (sel_roulette_advance(p, side, sw->team_slot[side])) {
      ch = pl_rand_tbl[sw->roulette_idx[side]];
      p->wk.char_id = static_cast<uint8_t>(ch);
    }
  }
  uint32_t member = sw->team_slot[side];
  if (member <= 2) p->team_char[member] = static_cast<uint8_t>(ch);
  reload_flag |= side_bit(side);
}

uint32_t sel_color_set(int32_t side, int32_t member, int32_t request) {
  if (member < 0 || member > 2) return 0;
  const PLW* p = sel_player(static_cast<uint32_t>(side));
  const PLW* other = sel_player(static_cast<uint32_t>(side) ^ 1u);
  uint32_t ch = p->team_char[member];
  if (ch == 255) return 0;
  auto taken = [&](uint32_t c) {
    // Only members before this one count on the player's own side, as later ones have yet to get
    // their colour; on the other side all three slots count.
    for (int32_t i = 0; i < member; i++) {
      if (p->team_char[i] == ch && p->team_colour[i] == c) return true;
    }
    for (int32_t i = 0; i < 3; i++) {
      if (other->team_char[i] == ch && other->team_colour[i] == c) return true;
    }
    return false;
  };
  uint32_t c = static_cast<uint32_t>(request) & 0xFF;
  // A free request is returned as it is, even when it is not below n; only the search afterwards
  // keeps to the 8 or 9 colours.
  if (!taken(c)) return c;
  uint32_t n = sys_work()->edit_colours != 0 && sel_edit_colour(ch) ? 9 : 8;
  // At most five member slots can clash, so one of the eight or nine colours is free.
  for (uint32_t tries = 0; tries < n; tries++) {
    // Wraps round: with eight colours, a taken 7 is followed by 0.
    c = (c + 1) % n;
    if (!taken(c)) return c;
  }
  return c;
}

}  // extern "C"
