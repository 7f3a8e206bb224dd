// The easy select's character step: the 12 x 12 diamond grid and each side's gliding cursor, the
// random cells' roulette, the end of a team, the colour a confirming button picks, and the
// network colour slots.
#include <string.h>

#include "data_symbols.h"
#include "game/menus/easy_select/easy_select_work.h"
#include "game/menus/select/select_calls.h"
#include "game/menus/select/select_work.h"
#include "port/runtime/module_address.h"

namespace {

// Runs one side's character choice as a small state machine driven by esel_char. Lever input
// shifts a sub-position inside a grid cell, and crossing the cell's border moves the cursor; the
// cell under it, or the roulette on a random cell, supplies the current character. A confirm
// writes character, order and colour into the player's record, then either ends the team or looks
// for a free cell for the next pick. Cursor, cached cell and roulette sit per side in the shared
// ESEL_WORK. Other entry points place the starting cursor and fill the network colour slots.
constexpr int32_t grid_side = 12;
constexpr int32_t grid_cells = 144;
constexpr uint8_t wall_stop = 52;     // the wall that also ends the start walks
constexpr uint8_t no_cell = 255;
constexpr uint32_t type_colour_edit = 4;
constexpr uint32_t mode_network = 5;
constexpr uint32_t half0_high = 0xB03B;  // ids 32-47 of side 0's roster half
constexpr uint32_t half1_high = 0x4FC4;  // ids 32-47 of side 1's

// The cell value at column x, row y; an index outside the grid reads as a wall.
uint8_t cell_at(int32_t x, int32_t y) {
  // Row-major order: column 5 of row 6 is index 6 * 12 + 5 = 77.
  int32_t i = y * grid_side + x;
  if (i < 0 || i >= grid_cells) return no_cell;
  return cursor_id_003D71D0[i];
}

int8_t& column_of(uint32_t side) { return esel_work()->cursor[side & 1][0]; }
int8_t& row_of(uint32_t side) { return esel_work()->cursor[side & 1][1]; }
uint8_t cursor_cell(uint32_t side) { return cell_at(column_of(side), row_of(side)); }

// Writes column, row and the cached cell together, because later code tests e->cell without
// looking at the grid again.
void put_cursor(uint32_t side, int32_t x, int32_t y) {
  column_of(side) = static_cast<int8_t>(x);
  row_of(side) = static_cast<int8_t>(y);
  esel_work()->cell[side & 1] = cell_at(x, y);
}

// The limit depends on the screen type: in colour editing the random cells block the cursor like
// walls, elsewhere it may enter them.
bool walkable(uint8_t v) { return v <= (esel_type() == type_colour_edit ? esel_cell_end : esel_cell_rnd1); }

// The characters of the system record's selectable set (ids 0-47), optionally without the side's
// chosen members.
uint64_t characters(const PLW* p, bool without_members) {
  const uint32_t* u = sys_work()->unlock_bits;
  // Word 1 supplies ids 32 and up; the mask then drops bits 48-63, so special cells get in only
  // where selectable_set adds them.
  uint64_t set = (static_cast<uint64_t>(u[1]) << 32 | u[0]) & ((1ull << 48) - 1);
  if (without_members) {
    for (uint32_t k = 0; k < p->team_count && k < 3; k++) {
      // Unused slots hold 255, and shifting a 64-bit value that far is undefined, so only real ids
      // are removed.
      if (p->team_char[k] < 48) set &= ~(1ull << p->team_char[k]);
    }
  }
  return set;
}

// Builds what the cursor may rest on now: the characters, the end cell once an open-style team has
// a member, and the random cells outside colour editing. Members drop out when duplicates are
// forbidden, so the result changes with team_count.
uint64_t selectable_set(const PLW* p) {
  const SYSTEM_WORK* s = sys_work();
  uint64_t set = characters(p, s->same_char_ok == 0);
  if (s->team_style == 0 && p->team_count >= 1) set |= 1ull << esel_cell_end;
  if (esel_type() != type_colour_edit) set |= 1ull << esel_cell_rnd0 | 1ull << esel_cell_rnd1;
  return set;
}

// The bound on v comes first because walls and 255 from the grid are passed in here, and a shift
// by 64 or more is undefined.
bool in_set(uint64_t set, uint32_t v) { return v < 64 && (set >> v & 1); }

// The 64-bit full selectable set of the system record (bits 48-63 included).
bool in_system_set(uint32_t v) { return esel_bit64(sys_work()->unlock_bits, v); }

// Ids 0-15 belong to side 0 and 16-31 to side 1. The two masks are exact complements, so an id
// from 32 to 47 has one owner: id 34 tests bit 2, which is clear in 0xB03B and set in 0x4FC4,
// hence side 1.
bool in_half(uint32_t side, uint32_t id) {
  if (id < 32) return (id >> 4) == (side & 1);
  return ((side & 1 ? half1_high : half0_high) >> (id - 32)) & 1;
}

// The lowest id of the set found on the grid: first the side's roster half when halves is set.
bool seek_lowest(uint32_t side, uint64_t set, bool halves) {
  for (uint32_t pass = 0; pass < 2; pass++) {
    uint32_t half = pass == 0 ? side : side ^ 1;
    for (uint32_t id = 0; id < 48; id++) {
      if (!in_set(set, id)) continue;
      if (halves && !in_half(half, id)) continue;
      // An id may be in the set without having a cell on the grid; the seek then fails and the
      // next id is tried.
      if (esel_crs_seek(static_cast<int32_t>(side), static_cast<int32_t>(id))) return true;
    }
    // Without halves the first pass has already tried every id, so a second one would find nothing
    // new.
    if (!halves) return false;
  }
  return false;
}

bool edited_colour_offered(const PLW* p, uint32_t side) {
  const SYSTEM_WORK* s = sys_work();
  uint32_t ch = p->wk.char_id;
  if (s->edit_colours == 0 || ch > 47) return false;
  if (s->game_mode != mode_network) return esel_bit64(s->edit_colour_bits, ch);
  // In a network game the local side's bits come from ColPlayer and the other side's from the
  // block behind CS_net_vsconf; while that pointer is 0 nothing edited is offered.
  if (side == USER_PL_ID) return esel_bit64(reinterpret_cast<const uint32_t*>(ColPlayer), ch);
  if (CS_net_vsconf == 0) return false;
  return esel_bit64(port_at<uint32_t>(CS_net_vsconf + 480), ch);
}

int32_t wanted_colour(uint32_t bits, bool edited) {
  // Compares the whole masked value, so the chords 0x700 and 0x70 have colours of their own, while
  // a partial chord such as 0x300 matches no case and gives colour 0.
  switch (bits & esel_decide) {
    case 0x100: return 0;
    case 0x200: return 1;
    case 0x400: return 2;
    case 0x10: return 3;
    case 0x20: return 4;
    case 0x40: return 5;
    case 0x700: return 6;
    case 0x70: return 7;
    case 0x8000: return edited ? 8 : 0;
    default: return 0;
  }
}

// Tries to move the cursor into the cell (x, y) with new sub-positions; true when it was walkable.
bool enter(uint32_t side, int32_t x, int32_t y, int32_t sx, int32_t sy, int32_t* cp) {
  if (!walkable(cell_at(x, y))) return false;
  put_cursor(side, x, y);
  cp[0] = sx;
  cp[1] = sy;
  return true;
}

// Handles a step over two borders at once. The candidates are tried in order, the diagonal cell
// first and then its two neighbours; if all are blocked, the sub-position is put back at the
// corner given by rest_x and rest_y.
void corner(uint32_t side, int32_t* cp, const int32_t (&c)[3][4], int32_t rest_x, int32_t rest_y) {
  for (const auto& k : c) {
    if (enter(side, k[0], k[1], k[2], k[3], cp)) return;
  }
  cp[0] = rest_x;
  cp[1] = rest_y;
}

// The grid is drawn turned by 45 degrees, so one lever direction changes both sub-positions and a
// pair of directions changes just one. Pairs must be tested first, or their single bits would
// match. The final branch assumes that some lever bit is set, which esel_sel_crs checks.
void lever_step(uint16_t h, int32_t* dx, int32_t* dy) {
  if ((h & 0x5) == 0x5) { *dx = 0; *dy = -4; }
  else if ((h & 0x6) == 0x6) { *dx = -4; *dy = 0; }
  else if ((h & 0x9) == 0x9) { *dx = 4; *dy = 0; }
  else if ((h & 0xA) == 0xA) { *dx = 0; *dy = 4; }
  else if (h & 0x1) { *dx = 4; *dy = -4; }
  else if (h & 0x2) { *dx = -4; *dy = 4; }
  else if (h & 0x4) { *dx = -4; *dy = -4; }
  else { *dx = 4; *dy = 4; }
}

// Sub-positions run from 0 to 47 in steps of 4, so the last stop in a cell is 44 and the next
// step, 48, crosses the border. Crossings of two borders are sorted out before those of one, since
// the later tests look at a single axis.
void glide(uint32_t side, uint16_t h, int32_t* cp) {
  int32_t x = column_of(side), y = row_of(side);
  int32_t& px = cp[0];
  int32_t& py = cp[1];
  if (px < 0 && py < 0) {
    corner(side, cp, {{x - 1, y - 1, 44, 44}, {x, y - 1, 0, 44}, {x - 1, y, 44, 0}}, 0, 0);
  } else if (px > 47 && py > 47) {
    corner(side, cp, {{x + 1, y + 1, 0, 0}, {x, y + 1, 44, 0}, {x + 1, y, 0, 44}}, 44, 44);
  } else if (px < 0 && py > 47) {
    corner(side, cp, {{x - 1, y + 1, 44, 0}, {x, y + 1, 0, 0}, {x - 1, y, 44, 44}}, 0, 44);
  } else if (px > 47 && py < 0) {
    corner(side, cp, {{x + 1, y - 1, 0, 44}, {x, y - 1, 44, 44}, {x + 1, y, 0, 0}}, 44, 0);
  } else if (py < 0) {
    // Pattern for the four single borders: pull the sub-position back inside, then try the cell
    // straight across. If it is blocked and the lever pushes squarely against it, slide 4 along
    // the wall; a single direction has already moved sideways in this step. From px 44 the slide
    // reaches 48, so the cursor rounds the wall into the diagonal cell or, failing that, the side
    // one.
    py = 0;
    if (enter(side, x, y - 1, px, 44, cp)) return;
    if ((h & 0x5) != 0x5) return;
    px += 4;
    if (px <= 47) return;
    px = 44;
    if (!enter(side, x + 1, y - 1, 0, 44, cp)) enter(side, x + 1, y, 0, py, cp);
  } else if (px < 0) {
    px = 0;
    if (enter(side, x - 1, y, 44, py, cp)) return;
    if ((h & 0x6) != 0x6) return;
    py += 4;
    if (py <= 47) return;
    py = 44;
    if (!enter(side, x - 1, y + 1, 44, 0, cp)) enter(side, x, y + 1, px, 0, cp);
  } else if (py > 47) {
    py = 44;
    if (enter(side, x, y + 1, px, 0, cp)) return;
    if ((h & 0xA) != 0xA) return;
    px -= 4;
    if (px >= 0) return;
    px = 0;
    if (!enter(side, x - 1, y + 1, 44, 0, cp)) enter(side, x - 1, y, 44, py, cp);
  } else if (px > 47) {
    px = 44;
    if (enter(side, x + 1, y, 0, py, cp)) return;
    if ((h & 0x9) != 0x9) return;
    py -= 4;
    if (py >= 0) return;
    py = 0;
    if (!enter(side, x + 1, y - 1, 0, 44, cp)) enter(side, x, y - 1, px, 44, cp);
  }
}

// The search for a free cell after a pick, in the order the grid's layout wants.
bool search_free(PLW* p, uint32_t side) {
  // Members are already missing from this set, so the search must run after team_count has counted
  // the new pick.
  uint64_t set = selectable_set(p);
  int32_t x = column_of(side), y = row_of(side);
  auto try_cell = [&](int32_t cx, int32_t cy) {
    if (!in_set(set, cell_at(cx, cy))) return false;
    put_cursor(side, cx, cy);
    return true;
  };
  // Looks towards the middle first: from (5, 6) the sum is 11, so (6, 7) is tried; from (6, 6) it
  // is 12, so (5, 5).
  if (x + y < 12 ? try_cell(x + 1, y + 1) : try_cell(x - 1, y - 1)) return true;
  static const int8_t ring[8][2] = {{1, 1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (const auto& d : ring) {
    if (try_cell(x + d[0], y + d[1])) return true;
  }
  static const int8_t walks[4][2] = {{1, 1}, {-1, -1}, {-1, 1}, {1, -1}};
  for (const auto& d : walks) {
    // Follows a diagonal outwards over blocked cells. The row changes with every k, so the test
    // against 1 to 11 ends the loop.
    for (int32_t k = 1;; k++) {
      int32_t row = y + k * d[1];
      if (row < 1 || row > 11) break;
      if (try_cell(x + k * d[0], row)) return true;
    }
  }
  // The last resort accepts characters only; the mask removes the end and random cells that the
  // earlier tries allow.
  return seek_lowest(side, set & ((1ull << 48) - 1), true);
}

void face_request(PLW* p, int32_t member) {
  const SYSTEM_WORK* s = sys_work();
  if (s->game_mode != 6 && s->load_flag != 0) load_req_player_face_once(p, member);
}

}  // namespace

extern "C" {

int32_t esel_char(PLW* p, int32_t, int32_t side_arg) {
  SYSTEM_WORK* s = sys_work();
  ESEL_WORK* e = esel_work();
  uint32_t side = static_cast<uint32_t>(side_arg) & 1;
  switch (esel_phase(p)) {
    case 0:
      // A counter of 1 makes the first esel_char_rnd call roll at once if the cursor starts on a
      // random cell. The fall-through lets input count in the same call.
      esel_kind(p) = esel_kind_char;
      esel_phase(p) = 1;
      e->decided[side] = 0;
      e->roulette[side] = 0;
      e->rnd_ctr[side] = 1;
      esel_char_rnd(p);
      [[fallthrough]];
    case 1: {
      uint32_t bits;
      if (e->timer != 0) {
        bits = esel_pad(p).press;
        // The cursor moves before the roulette runs, so a cell reached in this call already
        // decides whether to roll, and a confirm takes the updated character.
        esel_sel_crs(p);
        esel_char_rnd(p);
        if ((bits & esel_decide) == 0) return 0;
      } else {
        // Time is up, so a pick is forced. An open-style team with a member is closed through the
        // end cell; otherwise the current character is confirmed. The cell is overwritten after
        // put_cursor, which has just set it from the grid.
        if (p->team_count != 0 && s->team_style == 0) {
          put_cursor(side, 5, 6);
          e->cell[side] = esel_cell_end;
          esel_cur_char(p) = esel_cell_end;
        }
        // Stands in for a button press, so a forced pick asks for colour 0.
        bits = 0x100;
      }
      esel_snd_ok(side);
      uint32_t n = p->team_count;
      // With n at most 2, the closing 255 is written at index 3 at the furthest.
      if (n > 2) n = 2;  // a team never holds more than three
      uint8_t c = esel_cur_char(p);
      if (c == esel_cell_end) {
        // Choosing the end stores the 255 marker but leaves team_count alone, since no member is
        // added.
        p->team_char[n] = 255;
        p->team_char[n + 1] = 255;
        p->team_order[n] = static_cast<uint8_t>(n);
        p->team_order[n + 1] = 255;
      } else {
        // The order matters: esel_color_set reads the character from slot team_count, so it must
        // be stored before the colour is chosen and before the count grows. The roulette value is
        // also saved here before the new roll replaces it.
        p->team_char[n] = esel_rnd_left(p) != 0 ? e->roulette[side] : c;
        p->team_char[n + 1] = 255;
        p->team_order[n] = static_cast<uint8_t>(n);
        p->team_order[n + 1] = 255;
        esel_sel_col(p, bits);
        e->rnd_ctr[side] = 1;
        esel_char_rnd(p);
        p->team_count = static_cast<uint8_t>(n + 1);
      }
      int32_t last = static_cast<int32_t>(p->team_count) - 1;
      if (!esel_char_exit_ck(p)) {
        esel_same_char_ck(p);
        // With time left, phase 2 blocks input for a moment before the next pick. With the timer
        // at 0 the phase stays 1, so the following call forces the next pick straight away.
        if (e->timer != 0) {
          esel_phase(p) = 2;
          esel_ptimer(p) = 8;
          e->decided[side] = 1;
        }
        face_request(p, last);
        return 0;
      }
      esel_ptimer(p) = 32;
      esel_phase(p) = 3;
      e->decided[side] = 1;
      // Cleared only now, because esel_char_exit_ck has to see an end choice in this field.
      esel_cur_char(p) = 255;
      face_request(p, last);
      if (s->game_mode == mode_network) copy_col_setbuffer(static_cast<int32_t>(side));
      return 0;
    }
    case 2:
      if (esel_tick(p)) {
        esel_ptimer(p) = 0;
        esel_phase(p) = 1;
        e->decided[side] = 0;
      }
      return 0;
    case 3:
      if (esel_tick(p)) esel_phase(p) = 4;
      return 0;
    case 4:
      esel_ptimer(p) = 0;
      // Resets the phase before advancing the step, so the next step starts from its own phase 0.
      esel_phase(p) = 0;
      e->step[side]++;
      return 0;
    default:
      return 0;
  }
}

// With team_need set, the team ends at that many members. With 0 its length is open: one or two
// members need an end choice, three end it regardless.
int32_t esel_char_exit_ck(PLW* p) {
  uint32_t n = p->team_count;
  uint32_t k = esel_work()->team_need;
  // Without the cap, a need above 3 could not be met.
  if (k > 3) k = 3;  // the record holds three members
  if (k != 0) return n >= k;
  uint32_t side = esel_side(p);
  switch (n) {
    case 0: return 0;
    case 1: return esel_cur_char(p) == esel_cell_end;
    case 2: return esel_work()->cell[side] == esel_cell_end || esel_cur_char(p) == esel_cell_end;
    default: return 1;
  }
}

void esel_sel_crs(PLW* p) {
  uint32_t side = esel_side(p);
  ESEL_WORK* e = esel_work();
  uint16_t h = esel_pad(p).held;
  if ((h & 0xF) == 0) return;
  int32_t dx, dy;
  lever_step(h, &dx, &dy);
  int32_t* cp = &cursor_point[2 * side];
  // Saved before glide, which replaces the cached cell when the cursor crosses a border.
  uint8_t prev = e->cell[side];
  uint8_t before = esel_cur_char(p);
  cp[0] += dx;
  cp[1] += dy;
  glide(side, h, cp);
  uint8_t u = cursor_cell(side);
  e->cell[side] = u;
  if (in_set(selectable_set(p), u)) {
    // On a random cell the current character is left to the roulette.
    if (u <= esel_cell_end) {
      esel_rnd_left(p) = 0;
      esel_cur_char(p) = u;
    }
  } else if (esel_random_cell(prev)) {
    // Stepping from a random cell onto an unselectable one remembers the random cell, so the
    // roulette keeps running until a selectable character or the end cell is reached.
    esel_rnd_left(p) = prev;
    return;
  }
  if (esel_cur_char(p) != before) esel_snd_chr(side);
}

void esel_char_rnd(PLW* p) {
  uint32_t side = esel_side(p);
  ESEL_WORK* e = esel_work();
  const SYSTEM_WORK* s = sys_work();
  if (!esel_random_cell(e->cell[side]) && esel_rnd_left(p) == 0) return;
  // Tests the value before the decrement: reloaded with 4, the counter lets every fourth call
  // roll.
  uint8_t ctr = e->rnd_ctr[side]--;
  if (ctr != 1) return;
  e->rnd_ctr[side] = 4;
  // Even where duplicates are allowed, chosen members join the draw only when the frame number
  // divides by 3, so repeats come up less often.
  bool keep = s->same_char_ok != 0 && s->fight_frame % 3 == 0;
  uint64_t set = characters(p, !keep);
  uint32_t c = sel_call::Rnd() % 48;
  // Walks upwards from a random start, wrapping from 47 to 0, and skips the id now showing so that
  // the picture changes.
  for (int32_t i = 0; i < 48; i++) {
    if (c != e->roulette[side] && in_set(set, c)) break;
    c = c == 47 ? 0 : c + 1;
  }
  e->roulette[side] = static_cast<uint8_t>(c);
  esel_cur_char(p) = static_cast<uint8_t>(c);
  esel_snd_chr(side);
}

void esel_same_char_ck(PLW* p) {
  uint32_t side = esel_side(p);
  ESEL_WORK* e = esel_work();
  // In an open team the cursor snaps to the first end cell in row order.
  if (e->cell[side] == esel_cell_end && e->team_need == 0) {
    for (int32_t y = 0; y < grid_side; y++) {
      for (int32_t x = 0; x < grid_side; x++) {
        if (cell_at(x, y) != esel_cell_end) continue;
        put_cursor(side, x, y);
        esel_rnd_left(p) = 0;
        esel_cur_char(p) = esel_cell_end;
        return;
      }
    }
  }
  // No move is needed while the roulette runs, as its draw excludes members itself, nor where
  // duplicates are allowed.
  if (esel_random_cell(e->cell[side]) || esel_rnd_left(p) != 0 || sys_work()->same_char_ok != 0) return;
  search_free(p, side);
  uint8_t v = cursor_cell(side);
  e->cell[side] = v;
  if (v <= esel_cell_end) esel_cur_char(p) = v;
}

void esel_crsini_set(int32_t side_arg) {
  uint32_t side = static_cast<uint32_t>(side_arg) & 1;
  // Read as signed, so a stored byte of 128 or more means nothing is remembered: 255 becomes -1.
  int8_t remembered = static_cast<int8_t>(sys_byte(86 + side));
  if (remembered >= 0) {
    esel_crs_seek(static_cast<int32_t>(side), remembered);
    return;
  }
  // The table holds row before column, the reverse of put_cursor's arguments.
  put_cursor(side, anon_256_003F1878[2 * side + 1], anon_256_003F1878[2 * side]);
  if (in_system_set(cursor_cell(side))) return;
  // Each side first walks its own diagonal, then both try down-left in grid terms, then the lowest
  // id with the side's own half preferred. A failed walk leaves the cursor alone, so the next
  // starts from the same cell.
  int32_t d = side == 0 ? 1 : -1;
  if (esel_crsini_sub(static_cast<int32_t>(side), d, d)) return;
  if (esel_crsini_sub(static_cast<int32_t>(side), 1, -1)) return;
  uint64_t set = characters(esel_player(side), false);
  if (seek_lowest(side, set, true)) return;
}

int32_t esel_crsini_sub(int32_t side_arg, int32_t row_step, int32_t column_step) {
  uint32_t side = static_cast<uint32_t>(side_arg) & 1;
  int32_t x = column_of(side), y = row_of(side);
  for (int32_t i = 0; i < 12; i++) {
    x += column_step;
    y += row_step;
    uint8_t v = cell_at(x, y);
    // Only this wall value stops the walk; other unusable cells are stepped over.
    if (v == wall_stop) return 0;
    if (in_system_set(v)) {
      put_cursor(side, x, y);
      return 1;
    }
  }
  return 0;
}

int32_t esel_crs_seek(int32_t side, int32_t ch) {
  for (int32_t y = 0; y < grid_side; y++) {
    for (int32_t x = 0; x < grid_side; x++) {
      if (cell_at(x, y) != ch) continue;
      put_cursor(static_cast<uint32_t>(side) & 1, x, y);
      return 1;
    }
  }
  return 0;
}

// Returns the first allowed id from start upwards, wrapping after 47; with 46 and 47 absent, a
// start of 46 gives 0 if that is in the set. After 48 failed tries start comes back unchanged.
int32_t esel_rnd_same_char_ck(PLW* p, int32_t start, int32_t excluded, int32_t keep) {
  uint64_t set = characters(p, keep == 0);
  int32_t c = start;
  for (int32_t i = 0; i < 48; i++) {
    if (c != excluded && c >= 0 && in_set(set, static_cast<uint32_t>(c))) return c;
    c = c >= 47 ? 0 : c + 1;
  }
  return start;
}

void esel_sel_col(PLW* p, uint32_t bits) {
  if ((bits & esel_decide) == 0) return;
  uint32_t side = esel_side(p);
  uint32_t n = p->team_count;
  if (n > 2) n = 2;
  // A pick on the end cell of an open-style team gets no colour, only the 255 markers.
  if (esel_work()->cell[side] == esel_cell_end && sys_work()->team_style == 0 && n > 0) {
    p->team_char[n] = 255;
    esel_cur_char(p) = 255;
    return;
  }
  int32_t colour = esel_color_set(p, wanted_colour(bits, edited_colour_offered(p, side)));
  p->team_colour[n] = static_cast<uint8_t>(colour);
  if (sys_work()->game_mode == mode_network) {
    send_col_setbuffer(static_cast<int32_t>(side), static_cast<int32_t>(n), colour);
  }
}

// Collects the colours already worn by the same character as bits of taken, then grants the wish
// or the lowest free colour. If 0 and 1 are taken, a wish for 0 gives 2. Colour 8 is granted on
// request but is not used as a substitute.
int32_t esel_color_set(PLW* p, int32_t wanted) {
  const SYSTEM_WORK* s = sys_work();
  uint32_t n = p->team_count;
  if (n > 2) n = 2;
  uint8_t ch = p->team_char[n];
  uint32_t taken = 0;
  auto take = [&](uint8_t colour) {
    if (colour <= 8) taken |= 1u << colour;
  };
  // A member can match this character only where duplicates are allowed.
  if (s->same_char_ok != 0) {
    for (uint32_t k = 0; k < n; k++) {
      if (p->team_char[k] == ch) take(p->team_colour[k]);
    }
  }
  PLW* o = esel_opponent(p);
  if (esel_both_human() && o->team_count != 0) {
    for (uint32_t k = 0; k < o->team_count && k < 3; k++) {
      if (o->team_char[k] != ch) continue;
      // In type 5 both sides may wear colour 8 at once.
      if (esel_type() == 5 && o->team_colour[k] == 8) continue;
      take(o->team_colour[k]);
    }
  }
  if (wanted >= 0 && wanted <= 8 && (taken >> wanted & 1) == 0) return wanted;
  // At most two own members and three opposing ones take a colour, so one of these eight is free.
  for (int32_t c = 0; c < 8; c++) {
    if ((taken >> c & 1) == 0) return c;
  }
  return 0;
}

void send_col_setbuffer(int32_t side, int32_t member, int32_t colour) {
  if (member < 0 || member > 2) return;
  uint32_t s = static_cast<uint32_t>(side) & 1;
  // Three slots of 32 bytes per side: side 1, member 2 starts at 96 + 64 = 160.
  uint8_t* slot = NET_EDITCOL_WORK + 96 * s + 32 * member;
  uint32_t ch = esel_player(s)->wk.char_id;
  if (colour == 8 && ch <= 47) {
    memcpy(slot, EditColor + 32 * ch, 32);
    return;
  }
  // Any other colour fills the slot with sixteen identical two-byte entries, replacing edited data
  // from an earlier pick.
  for (int32_t i = 0; i < 16; i++) {
    slot[2 * i] = 0x00;
    slot[2 * i + 1] = 0x80;
  }
}

void copy_col_setbuffer(int32_t side) {
  // In this format the first member's colours serve all three slots, so slot 0 must be filled by
  // send_col_setbuffer beforehand.
  if (sys_work()->match_format != 1) return;
  uint8_t* half = NET_EDITCOL_WORK + 96 * (static_cast<uint32_t>(side) & 1);
  memcpy(half + 32, half, 32);
  memcpy(half + 64, half, 32);
}

}  // extern "C"
