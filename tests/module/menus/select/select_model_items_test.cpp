// The character phase's model items: start and side gates, the slide-in, the board's model swaps,
// the name plates' re-slide, and the refusal of table indexes past their tables.
#include "tests/module/framework/module_test.h"
#include "tests/module/menus/select/select_item_fixture.h"

namespace {

using namespace item_test;

// The first frame counter value at which the kind leaves its start phase (or is released).
int32_t start_frame(SEL_MODEL_ITEM* it) {
  for (int32_t f = 0; f < 200; f++) {
    sel_work()->frame_ctr = static_cast<uint16_t>(f);
    sel_item10(reinterpret_cast<WORK*>(it));
    if (!alive(it) || it->phase != 0) return f;
  }
  return -1;
}

}  // namespace

TEST(select_model_items, start_gates_and_side_gates) {
  struct row {
    uint8_t kind;
    int32_t start;
    bool released_when_not_choosing;  // side 1 neither choosing nor keeping
  };
  const row rows[] = {{0, 70, false}, {1, 75, false}, {2, 75, true},   {3, 75, false},  {4, 80, true},
                      {5, 110, true}, {6, 110, true}, {7, 110, true},  {8, 110, true},  {9, 110, true},
                      {10, 0, true},  {11, 0, true},  {12, 110, true}};
  for (const row& r : rows) {
    CASE("kind", r.kind);
    fresh_items();
    sys_work()->challenger = 3;
    sel_work()->team_slot[0] = 1;  // a member to mark for kind 8
    sel_work()->pick_state[0] = 0;
    SEL_MODEL_ITEM* it = make_item(r.kind, 0, 1, 0);
    EXPECT_EQ(start_frame(it), r.start);
    EXPECT_TRUE(alive(it));

    fresh_items();
    sys_work()->challenger = 1;
    sel_work()->team_slot[1] = 1;
    SEL_MODEL_ITEM* other = make_item(r.kind, 0, 1, 1);
    EXPECT_EQ(start_frame(other), r.start);
    EXPECT_EQ(alive(other), !r.released_when_not_choosing);
    if (r.released_when_not_choosing) EXPECT_EQ(other->shown, 0);
  }
  // Kind 8 stays for a side that keeps its team without choosing; the others still go.
  const uint8_t kinds[] = {2, 4, 8, 9};
  for (uint8_t kind : kinds) {
    CASE("keeping, kind", kind);
    fresh_items();
    sys_work()->challenger = 1;
    sys_work()->sides_in = 2;
    sel_work()->team_slot[1] = 1;
    SEL_MODEL_ITEM* it = make_item(kind, 0, 1, 1);
    start_frame(it);
    EXPECT_EQ(alive(it), kind == 8);
  }
}

TEST(select_model_items, a_gated_board_piece_waits_for_the_team_style) {
  struct row {
    uint8_t style;
    bool stays;
  };
  const row rows[] = {{0, false}, {1, true}, {2, true}};
  for (const row& r : rows) {
    CASE("style", r.style);
    fresh_items();
    sys_work()->team_style = r.style;
    SEL_MODEL_ITEM* it = make_item(0, 0, 1, 0, 1);
    EXPECT_EQ(start_frame(it), 70);
    EXPECT_EQ(alive(it), r.stays);
    EXPECT_EQ(it->shown, r.stays ? 1 : 0);
  }
}

TEST(select_model_items, a_slide_ends_exactly_on_its_last_running_frame) {
  fresh_items();
  const float start[3] = {0.0f, 0.0f, 0.0f}, end[3] = {1.0f, 2.0f, -3.0f};
  memcpy(&sel_item10_pos0[3 * 5], start, 12);
  memcpy(&sel_item10_pos1[3 * 5], end, 12);
  const float turn_end[3] = {7.0f, -11.0f, 13.0f};
  memcpy(&sel_item10_rot1[3 * 5], turn_end, 12);
  SEL_MODEL_ITEM* it = make_item(0, 0, 5, 0);
  at_frame(70);
  frame();
  EXPECT_EQ(it->draw_flags, 0x0Fu);
  EXPECT_EQ(it->timer, 30);
  EXPECT_EQ(it->pos[1], 0.0f);
  EXPECT_EQ(it->rot[1], 50.0f);
  frames(29);
  EXPECT_EQ(it->sub_step, 0);
  EXPECT_TRUE(it->pos[1] > 1.8f && it->pos[1] < 2.0f);
  it->draw_flags |= 0x10;  // the last frame clears the scale flag
  frame();
  EXPECT_EQ(it->sub_step, 1);
  for (uint32_t k = 0; k < 3; k++) {
    CASE("axis", k);
    EXPECT_EQ(it->pos[k], end[k]);
    EXPECT_EQ(it->rot[k], turn_end[k]);
    EXPECT_EQ(it->scale[k], 1.0f);
  }
  EXPECT_EQ(it->draw_flags, 0x0Fu);
  frames(5);
  EXPECT_EQ(it->pos[2], -3.0f);

  // Kinds 1 and 2 slide 25 frames; kind 1's tints and flags by variant.
  struct tint_row {
    uint8_t sub;
    float r, g, b;
    uint32_t flags;
  };
  const tint_row tints[] = {{0, 1.0f, 0.168f, 0.0f, 0x401},
                            {1, 0.078f, 0.294f, 1.0f, 0x407},
                            {2, 1.0f, 1.0f, 1.0f, 0x401},
                            {3, 1.0f, 1.0f, 1.0f, 0x407}};
  for (const tint_row& t : tints) {
    CASE("kind 1 variant", t.sub);
    fresh_items();
    SEL_MODEL_ITEM* piece = make_item(1, t.sub, 30, 0);
    at_frame(75);
    frame();
    EXPECT_EQ(piece->draw_flags, t.flags);
    EXPECT_EQ(piece->tint[0], t.r);
    EXPECT_EQ(piece->tint[1], t.g);
    EXPECT_EQ(piece->tint[2], t.b);
    EXPECT_EQ(piece->rot[1], 60.0f);  // index 30 turns by rotation entry 6
    frames(24);
    EXPECT_EQ(piece->sub_step, 0);
    frame();
    EXPECT_EQ(piece->sub_step, 1);
    EXPECT_EQ(piece->pos[1], 60.0f);
  }
}

TEST(select_model_items, hidden_characters_swap_board_models) {
  struct row {
    const char* label;
    uint8_t sub;
    int32_t gate;
    uint32_t unlocked_low, unlocked_high;
    int16_t model;
  };
  const uint32_t b2d = 1u << (0x2d - 32), b2e = 1u << (0x2e - 32);
  const row rows[] = {
      {"2: both", 2, 0, 0, b2d | b2e, 46},    {"2: only 0x2d", 2, 0, 0, b2d, 44},
      {"2: only 0x2e", 2, 0, 0, b2e, 45},     {"2: neither", 2, 0, 0, 0, 7},
      {"2: gated too", 2, 1, 0, b2d | b2e, 46}, {"1: 0x0f", 1, 0, 1u << 0x0f, 0, 42},
      {"1: gated", 1, 1, 1u << 0x0f, 0, 7},   {"3: 0x1f", 3, 0, 1u << 0x1f, 0, 43},
      {"3: locked", 3, 0, 0, b2d, 7},         {"0: never", 0, 0, 0xFFFFFFFFu, 0xFFFF, 7},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    fresh_items();
    sys_work()->team_style = 3;
    sys_work()->unlock_bits[0] = r.unlocked_low;
    sys_work()->unlock_bits[1] = r.unlocked_high;
    SEL_MODEL_ITEM* it = make_item(0, r.sub, 1, 0, r.gate, 7);
    it->model_set = 0;
    at_frame(70);
    frame();
    EXPECT_EQ(it->model_no, r.model);
    EXPECT_EQ(it->model_set, r.model == 7 ? 0u : port_data_addr_model_work + 64);
  }
}

TEST(select_model_items, name_plates_reslide_on_each_new_character) {
  for (uint8_t kind = 6; kind <= 7; kind++) {
    CASE("kind", kind);
    fresh_items();
    for (uint32_t ch = 0; ch < 48; ch++) {
      name_uv_tbl_003CEDD0[2 * ch] = 0.5f + static_cast<float>(ch);
      name_uv_tbl_003CEDD0[2 * ch + 1] = -static_cast<float>(ch);
    }
    PLW* p = sel_player(0);
    p->wk.char_id = 3;
    SEL_MODEL_ITEM* it = make_item(kind, 0, 4, 0);
    at_frame(110);
    frame();
    EXPECT_EQ(it->draw_flags, kind == 6 ? 0x1u : 0x4001u);
    EXPECT_EQ(it->watch, 3);
    if (kind == 7) EXPECT_EQ(it->uv_ofs[0], 3.5f);
    frames(8);
    // A change while the 15-frame slide runs restarts it from the start point, an eighth a frame.
    p->wk.char_id = 9;
    frame();
    EXPECT_EQ(it->pos[1], 0.0f);
    EXPECT_EQ(it->timer, 8);
    EXPECT_EQ(it->speed[1], 1.0f);  // (8 - 0) x 0.125
    if (kind == 7) EXPECT_EQ(it->uv_ofs[1], -9.0f);
    frames(7);
    EXPECT_EQ(it->sub_step, 0);
    frame();
    EXPECT_EQ(it->sub_step, 1);
    EXPECT_EQ(it->pos[1], 8.0f);
    EXPECT_EQ(it->shown, 1);
    // A team end cell hides it; the change still restarts the slide, the name offset stays.
    p->wk.char_id = 49;
    frame();
    EXPECT_EQ(it->shown, 0);
    EXPECT_EQ(it->sub_step, 0);
    if (kind == 7) EXPECT_EQ(it->uv_ofs[1], -9.0f);
    // Changes outside the ready state and after the side is done are ignored.
    sel_work()->pick_state[0] = 1;
    p->wk.char_id = 5;
    frame();
    EXPECT_EQ(it->watch, 49);
    sel_work()->pick_state[0] = 0;
    sel_work()->done_bits = 1;
    frame();
    EXPECT_EQ(it->watch, 49);
    sel_work()->done_bits = 2;
    frame();
    EXPECT_EQ(it->watch, 5);
    EXPECT_EQ(it->shown, 1);
  }
}

TEST(select_model_items, indexes_past_their_tables_are_refused) {
  fresh_items();
  const uint32_t pos_holes = flow_test::hole_calls("sel_item10_pos0");
  const uint32_t rot_holes = flow_test::hole_calls("sel_item10_rot0");
  SEL_MODEL_ITEM* plate = make_item(2, 0, 40, 0);
  SEL_MODEL_ITEM* board = make_item(0, 0, 9, 0);
  SEL_MODEL_ITEM* negative = make_item(6, 0, -1, 0);
  plate->pos[0] = board->rot[0] = negative->pos[0] = 5.5f;
  at_frame(75);
  frames(40);
  EXPECT_EQ(plate->pos[0], 5.5f);
  EXPECT_EQ(negative->pos[0], 5.5f);
  EXPECT_EQ(board->rot[0], 5.5f);
  EXPECT_EQ(board->pos[1], 18.0f);  // the positions of index 9 are there
  EXPECT_TRUE(flow_test::hole_calls("sel_item10_pos0") > pos_holes);
  EXPECT_TRUE(flow_test::hole_calls("sel_item10_rot0") > rot_holes);

  // A kind past the table is the table's hole, not a call through what lies beyond it.
  fresh_items();
  SEL_MODEL_ITEM* stray = make_item(13, 0, 0, 0);
  const uint32_t before = flow_test::hole_calls("sel_item10_jmp__51[13]");
  frame();
  EXPECT_EQ(flow_test::hole_calls("sel_item10_jmp__51[13]"), before + 1);
  EXPECT_TRUE(alive(stray));
}

TEST(select_model_items, the_creator_items_run_their_kinds) {
  fresh_items();
  for (uint32_t i = 0; i < 47; i++) {
    const uint8_t entry[8] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i % 13), 0, 1, 0, 0, 0, 0};
    memcpy(sel_item10_data + 8 * i, entry, 8);
  }
  sel_item10_set();
  ASSERT_EQ(Work_chain_ctr[5], 47);
  sel_work()->team_slot[0] = 1;  // a decided member for the member marks
  at_frame(110);
  frame();
  // Every kind started: none waits in phase 0 at frame 110.
  uint32_t started = 0;
  for (uint32_t a = Work_chain_top[5]; a != 0; a = work_at(a)->next) started += work_at(a)->phase != 0;
  EXPECT_EQ(started, 47u);
}
