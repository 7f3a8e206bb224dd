// The ranking scene's runner, its frame of models with the panel's place labels and faces, and
// the play demo's choice made while a wins table shows.
#include "game/demos/presentation/ranking.h"

#include <string.h>

#include "data_symbols.h"
#include "game/demos/presentation/ranking_calls.h"
#include "game/flow/system_work.h"
#include "port/records/sys.h"
#include "game/graphics/fl_math.h"
#include "port/runtime/ps2_float.h"
#include "port/runtime/table_call.h"

namespace rc = ranking_call;

namespace {

// Runs the ranking scene one frame at a time, builds its frame from a table of 25 records, and
// steps the pieces that show places and faces. Dm08_set stores the address of the shown block in
// each piece, and dm08_id03_move later reads its entries through it, so a change of table needs
// the pieces set again. Pieces share the drum state and the panel counter: in state 0 they
// shimmer, otherwise they follow the counter. The play demo's set-up stands apart and fills the
// stage and both player records.
constexpr uint32_t frame_records = 25;
constexpr uint32_t frame_record_bytes = 6;
// Covers the three rotation bits and the texture offset bit; texture_offset_on then raises the
// last one again. The depth bit set by Dm08_set stays.
constexpr uint32_t shimmer_flags_off = 0x400E;
constexpr uint32_t texture_offset_flag = 0x4000;
constexpr float shimmer_amplitude = 0.00390625f;
constexpr int32_t panel_cells = 30;
constexpr int32_t face_count = 48;
constexpr int8_t wins_model = 79;

int8_t drum_state() { return static_cast<int8_t>(sys_work()->sub_step[0]); }
int32_t panel_counter() { return sys_work()->screen_sub; }

// A position or angle record of the frame; an index past the table takes record 0.
template <size_t N>
const float* frame_vector(const float (&table)[N], uint32_t index, const char* name) {
  // A record takes three floats, so the test is on its last one: with 12 floats, index 3 passes
  // and index 4 falls back to 0.
  if (index * 3 + 3 > N) {
    port_asm_hole(name);
    index = 0;
  }
  return &table[index * 3];
}

// With the amplitude of 1/256 the offset swings by at most 1/16 either way.
float shimmer(float amplitude, float wave) {
  return ps2_float_mul(amplitude, ps2_float_mul(16.0f, wave));
}

float degrees_to_radians(float a) { return ps2_float_div(ps2_float_mul(a, 3.1415927f), 180.0f); }

void texture_offset_on(WORK* w) {
  w->disp_flags = (w->disp_flags & ~shimmer_flags_off) | texture_offset_flag;
}

constexpr uint8_t demo_barred[4] = {0x0f, 0x1f, 0x2d, 0x2e};

// A barred draw is replaced, not drawn again, so each call uses exactly one random number. The
// replacement is not checked against the list.
uint8_t demo_character(const uint8_t (&table)[32], uint8_t instead) {
  uint8_t c = table[Rnd() & 31];
  for (uint8_t barred : demo_barred)
    if (c == barred) return instead;
  return c;
}

// Copies sel_char into the first slot, so the character must be chosen before this runs. 0xFF
// marks the three empty places.
void team_of_one(PLW* p) {
  p->team_char[0] = p->sel_char;
  memset(&p->team_char[1], 0xFF, 3);
  p->team_colour[0] = 0;
  memset(&p->team_colour[1], 0xFF, 3);
  p->team_order[0] = 0;
  memset(&p->team_order[1], 0xFF, 3);
  p->team_extra[0] = 3;
  memset(&p->team_extra[1], 0, 3);
  p->team_count = 1;
}

}  // namespace

uint32_t rank_model_set() { return port_addr(&model_work[2]); }

uint32_t rank_move_slot() { return port_slot_of(&dm08_mv); }

bool rank_wins_shown() { return (sys_work()->flag38 & 1) != 0; }

// A ranking type that would leave the eight tables shows the group's first table.
RANK_ENTRY* rank_shown_block() {
  uint32_t group = 3u * (sys_work()->flag38 & 1);
  // With the wins bit set, +88 = 2 gives block 5; a +88 of 5 would give 8, past the last table,
  // and falls back to block 3.
  uint32_t block = group + sys_work()->flag88;
  if (block >= rank_tables || (block + 1) * rank_block_bytes > sizeof RankingWork) {
    port_asm_hole("RankingWork");
    block = group;
  }
  return reinterpret_cast<RANK_ENTRY*>(&RankingWork[block * rank_block_bytes]);
}

void Ranking_demo(int32_t a) {
  port_table_call<void(int32_t)>(rank_demo_jmp__38, static_cast<int8_t>(sys_work()->root_step),
                                 "rank_demo_jmp__38", a);
  // Runs after the scene's step, so works the step has just put on the list are moved in the same
  // frame.
  Work_move(rank_list);
  GameTransSet(port_slot_of(&::draw_dm00));
}

void play_demo_work_set() {
  uint32_t stage = Rnd() % 6;
  // Stage 1 is never chosen: a draw of 1 becomes 6, leaving 0, 2, 3, 4, 5 and 6 equally placed in
  // the draw.
  stage_type = stage == 1 ? 6 : stage;
  rc::Player_work_init_sys(0);
  player_work[0].sel_char = demo_character(demo_orv_pl_type__249, 0x00);
  rc::Player_work_init_sys(1);
  player_work[1].sel_char = demo_character(demo_qor_pl_type__250, 0x10);
  team_of_one(&player_work[0]);
  team_of_one(&player_work[1]);
}

void Dm08_set() {
  uint32_t block = port_addr(rank_shown_block());
  uint8_t wins = rank_wins_shown() ? 1 : 0;
  for (uint32_t i = 0; i < frame_records; i++) {
    const uint8_t* rec = &dm08_set_tbl[i * frame_record_bytes];
    WORK* w = Pull_work(nullptr, rank_list, pull_top);
    // An empty pool drops this piece only; the loop still tries the remaining records.
    if (!w) continue;
    int16_t model;
    // Copied bytewise because a record inside the byte table need not be aligned for a 16-bit
    // read.
    memcpy(&model, rec, 2);
    w->shown = 1;
    w->move = rank_move_slot();
    w->rtn[2] = static_cast<uint8_t>(model);
    w->frame_no = model;
    // Bytes 2 and 3 do double duty. They pick the position and angle records below, and the steps
    // read them again: kind[1] as the place offset, kind[0] as the byte of the entry that holds
    // the face. Changing one for layout also changes what is shown.
    w->kind[0] = rec[2];
    w->kind[1] = rec[3];
    w->kind[3] = rec[4];
    w->disp_flags |= 0xF;
    w->model = rank_model_set();
    memcpy(w->pos, frame_vector(dm08_pos_tbl, rec[2], "dm08_pos_tbl"), 12);
    memcpy(w->angle, frame_vector(dm08_ang_tbl, rec[3], "dm08_ang_tbl"), 12);
    w->target = block;
    w->rtn[1] = wins;
  }
  sel_item00_set();
}

void pl_face_uv(WORK* w, int32_t cell) {
  // -1 is let through on purpose: it gives u = -0.125 and v = 0, a cell left of the atlas. Cell 13
  // gives 0.625 and 0.125.
  if (cell < -1 || cell > 63) cell = 0;  // past the 8 x 8 atlas
  w->tex_scroll[0] = static_cast<float>(cell % 8) * 0.125f;
  w->tex_scroll[1] = static_cast<float>(cell / 8) * 0.125f;
}

int32_t dm08_id00_init(WORK*) { return 0; }
int32_t dm08_id00_move(WORK*) { return 0; }

int32_t dm08_id01_init(WORK* w) {
  w->phase = work_phase_move;
  if (w->rtn[1]) w->rtn[2] = wins_model;
  w->frame_no = static_cast<int8_t>(w->rtn[2]);
  w->model = rank_model_set();
  return 0;
}
int32_t dm08_id01_move(WORK*) { return 0; }

int32_t dm08_id02_init(WORK* w) {
  w->rate[0] = w->rate[1] = shimmer_amplitude;
  w->phase = work_phase_move;
  texture_offset_on(w);
  return 0;
}

int32_t dm08_id02_move(WORK* w) {
  int32_t s = w->kind[1];
  // The same sum as in dm08_id03_move, so a label and a face with equal kind[1] show the same
  // place. Counter 27 with offset 0 gives 29, the last place; 28 gives 30 and the piece shimmers
  // instead.
  int32_t t = panel_counter() + s + 2;
  if (t >= 0 && t < panel_cells && drum_state() != 0) {
    w->frame_no = static_cast<int16_t>(s + 8);
    pl_face_uv(w, t);  // the label of place t + 1 on the same 8 x 8 atlas
  } else {
    w->frame_no = static_cast<int16_t>(s + 3);
    // The angle is in degrees: 512 a frame is 152 past a full turn. The 16-bit value wraps to
    // negative, which the sine and cosine accept.
    w->timer0 = static_cast<int16_t>(w->timer0 + 512);
    float theta = degrees_to_radians(static_cast<float>(w->timer0));
    w->tex_scroll[0] = shimmer(w->rate[0], flSin(theta));
    w->tex_scroll[1] = shimmer(w->rate[1], flCos(theta));
  }
  w->model = rank_model_set();
  return 0;
}

int32_t dm08_id03_init(WORK* w) {
  w->timer0 = 0;
  w->timer1 = 3;
  w->shown = 1;
  w->phase = work_phase_move;
  texture_offset_on(w);
  pl_face_uv(w, 0);
  // Gives the piece its model and face in its first frame; the timers above must be set before
  // this.
  return dm08_id03_move(w);
}

int32_t dm08_id03_move(WORK* w) {
  int32_t c = static_cast<int8_t>(w->rtn[2]);
  if (drum_state() != 0) {
    w->frame_no = static_cast<int16_t>(c);
    int32_t e = panel_counter() + w->kind[1] + 2;
    int32_t cell;
    if (e >= 0 && e < panel_cells) {
      const uint8_t* entry = port_at<uint8_t>(w->target + static_cast<uint32_t>(e) * 32);
      cell = static_cast<int8_t>(entry[w->kind[0]]);
      // -1 stays as the blank cell. A byte such as 200 reads as -56 and becomes cell 0, as does 48
      // or more.
      if (cell != -1 && (cell < 0 || cell >= face_count)) cell = 0;  // not a character
    } else {
      // Outside the 30 places the faces run through in turn, a new one on every fourth call, so
      // all 48 take 192 frames.
      if (--w->timer1 < 0) {
        w->timer1 = 3;
        if (++w->timer0 >= face_count) w->timer0 = 0;
      }
      cell = w->timer0;
    }
    pl_face_uv(w, cell);
  } else {
    w->frame_no = static_cast<int16_t>(c + 51);
    // timer0 already counts the faces here, so the angle is kept in speed_x. The unsigned sum
    // keeps an overflow defined.
    w->speed_x = static_cast<int32_t>(static_cast<uint32_t>(w->speed_x) + 512u);
    float theta = degrees_to_radians(static_cast<float>(w->speed_x));
    w->tex_scroll[0] = ps2_float_mul(ps2_float_mul(16.0f, flSin(theta)), shimmer_amplitude);
    w->tex_scroll[1] = ps2_float_mul(ps2_float_mul(16.0f, flCos(theta)), shimmer_amplitude);
  }
  w->model = rank_model_set();
  return 0;
}
