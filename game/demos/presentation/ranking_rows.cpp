// The ranking table's rows (name letters, number, mark and the new entry's highlighted copy) and
// the detail panel's groove and level marks.
#include <string.h>

#include "data_symbols.h"
#include "game/demos/presentation/ranking.h"
#include "game/demos/presentation/ranking_calls.h"

namespace ranking_call {
port_routine<void(int32_t)> Player_work_init_sys{::Player_work_init_sys, ::Player_work_init_sys};
}  // namespace ranking_call

namespace {

constexpr uint32_t parent_matrix_flag = 0x1000;
constexpr int32_t score_shown_max = 9999999;  // place 0 has cells for 0-9 only
constexpr uint32_t root_matrix_offset = 192;

// Kinds of the row and mark objects.
constexpr uint8_t kind_root = 4, kind_letter = 5, kind_digit = 6, kind_mark = 7, kind_groove = 8;
constexpr uint8_t kind_level_a = 9, kind_level_b = 10;
constexpr uint8_t kind_new_letter = 11, kind_new_digit = 12, kind_new_mark = 13;

constexpr int16_t score_digit_models[7] = {42, 43, 44, 45, 47, 48, 49};
constexpr int16_t new_score_digit_models[7] = {53, 54, 55, 56, 58, 59, 60};

// A code past the end of name_uv_tbl is reported and then replaced by code 0, so the caller gets a
// cell from the table in either case.
uint8_t name_cell(uint8_t code) {
  if (code >= sizeof name_uv_tbl) {
    port_asm_hole("name_uv_tbl");
    code = 0;
  }
  return name_uv_tbl[code];
}

// Builds one row, each object right after the one before; an empty pool ends the row there.
struct row_maker {
  RANK_ENTRY* entry;
  int32_t place;
  // The first object added becomes the root. Later ones are linked to it and pulled after last, so
  // the order of the add calls is the order in the list.
  WORK* root = nullptr;
  WORK* last = nullptr;
  // Once set, later add calls do nothing, so a caller can ignore the results and run on.
  bool broken = false;

  bool add(int16_t model, uint8_t kind, uint8_t code) {
    if (broken) return false;
    WORK* w = root ? Pull_work(last, rank_list, pull_next) : Pull_work(nullptr, rank_list, pull_top);
    last = w;
    if (!w) {
      broken = true;
      return false;
    }
    w->move = rank_move_slot();
    w->model = rank_model_set();
    w->target = port_addr(entry);
    w->kind[0] = static_cast<uint8_t>(place);
    w->kind[1] = code;
    w->kind[3] = kind;
    w->frame_no = model;
    w->rtn[2] = static_cast<uint8_t>(model);
    if (!root) {
      root = w;
      w->disp_flags |= 0x3;
    } else {
      // Later objects keep the root's address as owner and, in data188, the address of the root's
      // matrix, so the root must exist before them.
      w->owner = port_addr(root);
      uint32_t matrix = port_addr(root) + root_matrix_offset;
      memcpy(w->data188, &matrix, 4);
      w->disp_flags |= parent_matrix_flag;
    }
    return true;
  }

  // Blank digits get an object too, so a row has the same number of objects whatever its value.
  void number(const int16_t* models, const uint8_t* digits, int32_t places, uint8_t kind) {
    for (int32_t i = 0; i < places; i++) add(models[i], kind, digits[i]);
  }
};

// The object joins the end of the list and has no owner, unlike a row's parts. SetGroove ignores a
// null result and goes on to the next mark.
WORK* mark_object(int16_t model, uint8_t kind, uint8_t slot, uint8_t value, uint8_t both) {
  WORK* w = Pull_work(nullptr, rank_list, pull_end);
  if (!w) return nullptr;
  w->move = rank_move_slot();
  w->model = rank_model_set();
  w->disp_flags |= 0x11;
  w->frame_no = model;
  w->kind[0] = value;
  w->kind[1] = slot;
  w->kind[2] = both;
  w->kind[3] = kind;
  return w;
}

}  // namespace

// Digits are right-aligned with blanks in front: 12345 gives two blanks, then 1 2 3 4 5. A
// negative score is all blanks, and zero is three blanks and four zeros.
void rank_score_digits(int32_t v, uint8_t out[7]) {
  memset(out, rank_blank, 7);
  if (v < 0) return;
  if (v == 0) {
    memset(out + 3, 0, 4);
    return;
  }
  if (v > score_shown_max) v = score_shown_max;
  int32_t divisor = 1000000;
  bool started = false;
  for (int32_t i = 0; i < 7; i++, divisor /= 10) {
    int32_t d = v / divisor;
    v %= divisor;
    if (d != 0) started = true;
    if (started) out[i] = static_cast<uint8_t>(d);
  }
}

// 7 gives two blanks and 7, while 105 gives 1 0 5: the middle zero is written once there are
// hundreds.
void rank_wins_digits(int32_t w, uint8_t out[3]) {
  memset(out, rank_blank, 3);
  if (w < 0) return;
  if (w >= 100) {
    out[0] = static_cast<uint8_t>(w / 100);
    out[1] = static_cast<uint8_t>(w % 100 / 10);
  } else if (w >= 10) {
    out[1] = static_cast<uint8_t>(w / 10);
  }
  out[2] = static_cast<uint8_t>(w % 10);
}

void Set_rank_name(int32_t place) {
  if (place < 1 || place > 10) {
    port_asm_hole("Set_rank_name place");
    return;
  }
  // Places count from 1 and entries from 0.
  RANK_ENTRY* entry = &rank_shown_block()[place - 1];
  bool wins = rank_wins_shown();
  uint8_t cells[3] = {name_cell(entry->name[0]), name_cell(entry->name[1]),
                      name_cell(entry->name[2])};
  uint8_t* digits = gp_buff;  // the game's digit buffer, read by the digit kinds' neighbours
  int32_t places = wins ? 3 : 7;
  if (wins) rank_wins_digits(entry->wins, digits);
  else rank_score_digits(entry->score, digits);
  bool few_wins = entry->wins < 2;

  row_maker row{entry, place};
  // The first letter doubles as the row's root, so it has to be added before the rest.
  row.add(39, kind_root, cells[0]);
  row.add(40, kind_letter, cells[1]);
  row.add(41, kind_letter, cells[2]);
  row.number(score_digit_models, digits, places, kind_digit);
  row.add(wins ? (few_wins ? 61 : 80) : 46, kind_mark, 0);
  // A plain score row ends here with 11 objects (3 letters, 7 digits, a mark), a wins row with 7.
  // The highlighted copy doubles that and hangs on the same root.
  if (entry->named == 0) return;
  for (int32_t i = 0; i < 3; i++) row.add(static_cast<int16_t>(50 + i), kind_new_letter, cells[i]);
  row.number(new_score_digit_models, digits, places, kind_new_digit);
  row.add(wins ? (few_wins ? 62 : 81) : 57, kind_new_mark, 0);
}

// The address passed lies 320 bytes past the first entry. With first at most 5, the last entry
// read is index 9.
void SetGroove(uint32_t block320, int32_t first) {
  if (first < 0 || first > 5) {
    port_asm_hole("SetGroove first");
    return;
  }
  const RANK_ENTRY* entries = port_at<RANK_ENTRY>(block320 - 320) + first;
  for (uint8_t i = 0; i < 5; i++) {
    int8_t g = entries[i].groove;
    // The groove is signed: 2 picks model 30 and -1 picks model 27.
    mark_object(static_cast<int16_t>(g + 28), kind_groove, i, static_cast<uint8_t>(g), 0);
  }
  if (rank_wins_shown()) return;
  for (uint8_t j = 0; j < 5; j++) {
    uint8_t k = entries[j].boss_mark;
    if (k == 0) continue;
    uint8_t h = k & 0x7F;
    if (h != 0) {
      // The low bits 1, 2 and 3 become levels 2, 1 and 0, with models 37, 36 and 35. A value of 7
      // becomes level 4 and takes 82 and 83 instead.
      uint8_t level = h ^ 3;
      mark_object(h == 7 ? 82 : static_cast<uint8_t>(level + 35), kind_level_a, j, level, 0);
      mark_object(h == 7 ? 83 : 38, kind_level_b, j, level, 0);
    }
    // The top bit adds its own pair. A mark of 0x83 makes models 35 and 38 first, then 82 and 83
    // with both set to 1.
    if (k & 0x80) {
      uint8_t both = h != 0 ? 1 : 0;
      mark_object(82, kind_level_a, j, 4, both);
      mark_object(83, kind_level_b, j, 4, both);
    }
  }
}
