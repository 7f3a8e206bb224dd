// The result scenes' objects. The survival result scene (demo cut 13): its objects from the
// disc's records, the run's time and record number as digit strips, the fixed pieces and the
// panel, and the opponents' face pictures. The versus and replay result screen (demo cut 15): its
// plates, bar and each side's mark. An empty pool ends a creation; the objects made stay.
//
// The two formats are game data that data patches can rewrite: each is printed into the 16 bytes
// of time_buff only when it converts nothing but the integers passed. Face codes and table
// indices are used only inside their tables; a read outside reports one hole under the table's
// name and leaves the object as it was.
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/demos/presentation/present_work.h"
#include "game/demos/scenes/cut_scene.h"
#include "game/demos/survival/dc13_item.h"
#include "game/flow/int_format.h"
#include "game/flow/survival.h"
#include "game/flow/sys.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint32_t scene_list = 5;
constexpr uint32_t record_bytes = 8;
constexpr uint32_t piece_records = 19;  // from byte 0 of set_data_tbl3's 160
static_assert(piece_records * record_bytes <= port_data_size_set_data_tbl3);
constexpr uint8_t hidden_kind = 13;  // a piece of this kind is hidden and has no model
constexpr uint8_t panel_kind = 13;

constexpr uint32_t flag_translate = 0x1;
constexpr uint32_t flag_uv = 0x4000;
constexpr uint32_t panel_flags = 0x40421;  // translate, alpha, colour factor, board

constexpr uint32_t text_objects = 9;
constexpr uint32_t time_digits = 7;      // objects 0-6 of the time show a character each
constexpr uint32_t number_digits = 8;    // objects 1-7 of the record number do; 0 is the minus
constexpr int16_t time_models = 53;
constexpr int16_t number_models = 62;
constexpr float time_depth = -9.22f;
constexpr float number_depth = -9.3f;
constexpr float panel_depth = -8.9f;
constexpr float time_cell = 0.09375f;     // width of a digit in the time's strip
constexpr float number_cell = 0.0546875f;  // and in the record number's

constexpr uint32_t face_codes = 64;  // four pages of mdl_tbl__491
constexpr uint32_t team_block = 10;  // next_pl_work's ten opponents
constexpr int32_t course_opponents = 48;

constexpr uint8_t no_winner = 255;

float as_float(int32_t v) { return ps2_float_value(ps2_float_from_int(v)); }

uint32_t scene_model_set() { return port_data_addr_model_work + 64; }

PLW* side_record(bool first) { return &player_work[first ? 0 : 1]; }

// A zeroed work of list 5 that is shown and moves by dc13_move; nullptr when the pool is empty.
DC13_ITEM* scene_object(uint32_t mode) {
  WORK* w = Pull_work(nullptr, scene_list, mode);
  if (w == nullptr) return nullptr;
  DC13_ITEM* it = dc13_item(w);
  it->shown = 1;
  it->move = port_slot_of(&dc13_move);
  return it;
}

// An object record's kind, sub-kinds and parameters (bytes 1-6) and its player.
void from_record(DC13_ITEM* it, const uint8_t* r, PLW* p) {
  it->dc13_id = r[1];
  it->item_var = r[2];
  it->item_var2 = r[3];
  it->pos_index = r[4];
  it->entry_no = r[5];
  it->scale_index = r[6];
  it->owner_plw = port_addr(p);
}

// Prints with a format of the game data into time_buff, cut to its 16 bytes with the end.
void print_text(const uint8_t* format, uint32_t size, const char* name, int32_t values, int32_t a, int32_t b,
                int32_t c) {
  if (!int_format_ok(format, size, values)) {
    memset(time_buff, 0, sizeof time_buff);
    port_asm_hole(name);
    return;
  }
  snprintf(reinterpret_cast<char*>(time_buff), sizeof time_buff, reinterpret_cast<const char*>(format), a, b, c);
}

// The texture offset of character k of time_buff in a strip of digits `cell` wide.
float digit_u(uint32_t k, float cell) { return ps2_float_mul(as_float(int32_t{time_buff[k]} - '0'), cell); }

// Object k of a text: kind 0 at depth z with model first + k.
DC13_ITEM* text_object(uint32_t k, float z, int16_t first) {
  DC13_ITEM* it = scene_object(pull_top);
  if (it == nullptr) return nullptr;
  it->dc13_id = 0;
  it->item_var = static_cast<uint8_t>(k);
  it->pos[2] = z;
  it->model_no = static_cast<int16_t>(first + k);
  it->model_set = scene_model_set();
  it->draw_flags = flag_translate;
  return it;
}

bool time_objects() {
  for (uint32_t k = 0; k < text_objects; k++) {
    DC13_ITEM* it = text_object(k, time_depth, time_models);
    if (it == nullptr) return false;
    if (k < time_digits) {
      it->draw_flags |= flag_uv;
      it->uv_ofs[0] = digit_u(k, time_cell);
    }
  }
  return true;
}

// The record number's digits without its leading zeros, and the minus only before a negative one.
bool number_objects() {
  bool leading = true;
  for (uint32_t j = 0; j < text_objects; j++) {
    DC13_ITEM* it = text_object(j, number_depth, number_models);
    if (it == nullptr) return false;
    if (j == 0) {
      it->shown = time_buff[0] == '-' ? 1 : 0;
    } else if (j < number_digits) {
      it->draw_flags |= flag_uv;
      it->uv_ofs[0] = digit_u(j, number_cell);
      if (time_buff[j] == '0' && leading) {
        it->shown = 0;
      } else {
        leading = false;
      }
    }
  }
  return true;
}

bool pieces(PLW* p) {
  for (uint32_t i = 0; i < piece_records; i++) {
    const uint8_t* r = set_data_tbl3 + record_bytes * i;
    DC13_ITEM* it = scene_object(pull_end);
    if (it == nullptr) return false;
    it->model_copy = r[0];
    from_record(it, r, p);
    if (r[1] == hidden_kind) {
      it->shown = 0;
    } else {
      it->model_set = scene_model_set();
      it->model_no = static_cast<int8_t>(r[0]);
    }
  }
  return true;
}

void panel() {
  DC13_ITEM* it = scene_object(pull_end);
  if (it == nullptr) return;
  it->dc13_id = panel_kind;
  it->pos[2] = panel_depth;
  it->alpha = 0.5f;
  it->tint[0] = it->tint[1] = it->tint[2] = 0.0f;
  it->draw_flags = panel_flags;
}

// The face code of opponent d: of the coming ten in the team variant, else of R's course.
const uint8_t* face_code(uint16_t d, const PLW* r) {
  if (sys_work()->match_format != 0) return cut_element(next_pl_work, team_block, d % team_block, 1, "next_pl_work");
  return cut_element(survival_em_tbl, sizeof survival_em_tbl, (r->line_choice & 3) * course_opponents + d, 1,
                     "survival_em_tbl");
}

// The six parts of a result screen; W is the winning side (255 none).
void result_parts(uint8_t first_plate, uint8_t w) {
  struct part {
    uint8_t role;  // +35
    uint8_t kind;  // +32
  };
  const part parts[6] = {{0, first_plate}, {0, 1}, {0, 2}, {1, 0}, {2, 0}, {2, 1}};
  for (uint32_t i = 0; i < 6; i++) {
    WORK* work = Pull_work(nullptr, scene_list, pull_top);
    if (work == nullptr) return;
    PRESENT_WORK* p = present_of(work);
    p->move = port_slot_of(&dc15_mv);
    p->index = parts[i].role;
    p->kind = parts[i].kind;
    // Each side's mark: 0 the winner, 1 the loser, 255 no winner.
    if (i >= 4) p->vanish_style = w == no_winner ? no_winner : (w != i - 4 ? 1 : 0);
  }
}

}  // namespace

extern "C" {

int32_t Dc13_model_set() {
  sel_item00_set();
  SYSTEM_WORK* s = sys_work();
  bool team = s->match_format != 0;
  const uint8_t* table = team ? set_data_tbl2 : set_data_tbl;
  uint32_t records = (team ? sizeof set_data_tbl2 : sizeof set_data_tbl) / record_bytes;
  PLW* p = side_record(s->sides_in == 1);
  for (uint32_t i = 0; i < records; i++) {
    const uint8_t* r = table + record_bytes * i;
    DC13_ITEM* it = scene_object(pull_top);
    if (it == nullptr) break;
    dc13_set_model(it, static_cast<int8_t>(r[0]));
    from_record(it, r, p);
  }
  return 0;
}

int32_t Dc13_result_set() {
  SYSTEM_WORK* s = sys_work();
  PLW* p = side_record(s->joined == 1);
  s->screen_step = p->survival_wins;  // the opponents beaten
  s->wait_long = 0;
  s->screen_sub = 0;
  sel_item00_set();
  int32_t t[3];
  suv_time_parts(s->fight_frames, t);
  print_text(anon_329_003DA440, sizeof anon_329_003DA440, "anon_329_003DA440", 3, t[0], t[1], t[2]);
  if (!time_objects()) return 0;
  memset(time_buff, 0, sizeof time_buff);
  print_text(anon_330_003DA450, sizeof anon_330_003DA450, "anon_330_003DA450", 1, static_cast<int32_t>(p->score), 0,
             0);
  if (!number_objects() || !pieces(p)) return 0;
  panel();
  return 0;
}

int32_t dc13_mv08_mdl(WORK* w, PLW* r) {
  DC13_ITEM* it = dc13_item(w);
  if (it->pos_index == 0) return 0;
  int16_t d = it->timer2;  // the opponent number
  if (d < 0) {
    it->shown = 0;
    return 0;
  }
  it->shown = 1;
  const uint8_t* code = face_code(static_cast<uint16_t>(d), r);
  if (code == nullptr) return 0;
  int32_t c = static_cast<int8_t>(*code);
  // A code past the four pages would read past mdl_tbl__491.
  if (c < 0 || c >= static_cast<int32_t>(face_codes)) {
    it->shown = 0;
    return 0;
  }
  const uint8_t* model = cut_element(mdl_tbl__491, sizeof mdl_tbl__491, it->item_var + c / 16 * 2, 1, "mdl_tbl__491");
  if (model == nullptr) return 0;
  dc13_portrait_tile(it, static_cast<uint8_t>(c));
  dc13_set_model(it, *model);
  return 0;
}

int32_t dc13_mod(int32_t a, int32_t b) {
  // No game code calls it; a rule module may, so a remainder by 0 is a hole rather than a trap.
  if (b == 0) {
    port_asm_hole("dc13_mod: remainder by 0");
    return 0;
  }
  if (b == -1) return 0;  // the most negative value mod -1 traps on wasm
  return a % b;
}

int32_t dc15_model_set() {
  result_parts(0, static_cast<uint8_t>(sys_work()->winner));
  return 0;
}

int32_t dc15_model_set2() {
  result_parts(6, ReplayWork[18]);
  return 0;
}

}  // extern "C"
