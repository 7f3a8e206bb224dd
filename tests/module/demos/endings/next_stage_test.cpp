// Between fights: the next stage and opponent from the run's tables, colours nobody of the same
// character wears, the four data files of a fighter, the member order and the continue screen.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/demos/presentation/demo_track.h"
#include "port/runtime/load_queue.h"
#include "tests/module/flow/game_flow_fixture.h"
#include "tests/module/framework/module_test.h"

namespace {

using flow_test::hole_calls;

// Sets up a run with side 0 playing and the sides linked as opponents. The tables get values that
// follow from their index, so a result shows which entry was read.
SYSTEM_WORK* arcade() {
  SYSTEM_WORK* s = flow_test::fresh_game();
  player_work[0].opponent = port_addr(&player_work[1]);
  player_work[1].opponent = port_addr(&player_work[0]);
  for (PLW& p : player_work) {
    // 0xFF marks an empty team place, so a test only has to fill in the members it is about.
    memset(p.team_char, 0xFF, 4);
    memset(p.team_colour, 0, 4);
  }
  s->main_step = 1;
  s->root_step = 1;
  s->sides_in = 1;
  for (uint32_t i = 0; i < 48; i++) stage_seq_tbl[i] = static_cast<uint8_t>(100 + i);
  for (uint32_t i = 0; i < 32; i++) level_rnd_tbl__1155[i] = static_cast<uint8_t>(10 + i);
  for (uint32_t i = 0; i < 32; i++) {
    Enemy_seq_work[i] = static_cast<uint8_t>(i);
    Enemy_seq_work2[i] = static_cast<uint8_t>(40 - i);
  }
  for (uint32_t i = 0; i < 16; i++) {
    Groove_seq_work[i] = static_cast<uint8_t>(i % 8);
    Groove_seq_work2[i] = 0;
  }
  return s;
}

// Adding the ring size before subtracting keeps the count right once the write index has wrapped:
// write 1 and read size - 2 give 3.
uint32_t queued() { return (load_w.write_index + load_queue_size - load_w.read_index) % load_queue_size; }

}  // namespace

TEST(next_stage, stage_and_opponent_from_the_run_tables) {
  struct row {
    const char* what;
    uint8_t stages, route, side;
    uint8_t empty_member;  // 255: a full team
    uint8_t format;
  };
  const row rows[] = {{"first stage", 0, 0, 0, 255, 0}, {"third stage, route 2", 2, 2, 0, 255, 0},
                      {"side 1, two members", 1, 1, 1, 2, 0}, {"one member", 3, 0, 0, 1, 0},
                      {"rounds format: levels 1", 1, 0, 0, 255, 1}};
  for (const row& r : rows) {
    CASE(r.what, r.stages);
    arcade();
    PLW* p = &player_work[r.side];
    PLW* o = &player_work[r.side ^ 1];
    p->stages_cleared = r.stages;
    p->draw_1336 = r.route;
    // Each side owns 15 entries, five stages of three members. Side 1 with one stage cleared
    // starts at 15 + 3 = 18.
    uint32_t first = r.side * 15u + r.stages * 3u;
    if (r.empty_member != 255) {
      Enemy_seq_work[first + 2] = 255;
      if (r.empty_member == 1) Enemy_seq_work[first + 1] = 255;
    }
    sys_work()->match_format = r.format;
    Krnd0 = 7;
    Krnd1 = static_cast<uint8_t>(31 * r.stages + 5);
    // The expected level row has to be worked out before next_stage_set draws from the same
    // generator. The remainder picks one of three rows, so j is 0, 3 or 6.
    uint32_t j = 3 * (flow_test::rnd_ahead() % 3);
    next_stage_set(p);
    // Five stages per route: route 2 with two stages cleared reads entry 12, which holds 112.
    EXPECT_EQ(stage_type, 100u + r.route * 5u + r.stages);
    uint8_t n = r.empty_member == 255 ? 3 : r.empty_member;
    EXPECT_EQ(o->team_count, n);
    for (uint32_t m = 0; m < 3; m++) {
      EXPECT_EQ(o->team_order[m], m);
      EXPECT_EQ(o->team_char[m], Enemy_seq_work[first + m]);
      // Full teams use the rows from entry 0 and pairs those from entry 9; a pair's empty third
      // place still gets a table level. A lone member has level 3 and the other places 255. The
      // rounds format replaces all of these with 1.
      uint8_t level = n == 3 ? level_rnd_tbl__1155[j + m] : n == 2 ? level_rnd_tbl__1155[9 + j + m] : (m == 0 ? 3 : 255);
      EXPECT_EQ(o->team_extra[m], r.format ? 1 : level);
    }
    EXPECT_EQ(o->team_groove, Groove_seq_work[r.side * 5u + r.stages]);
    EXPECT_EQ(sys_work()->rival_pending, 0);
  }
}

TEST(next_stage, modes_boss_rival_route_and_a_stage_past_the_table) {
  SYSTEM_WORK* s = arcade();
  s->game_mode = 3;
  next_stage_set(&player_work[0]);
  EXPECT_EQ(stage_type, 10u);

  // The fourth stage without the route flag: the rival bit and the rival demo.
  s = arcade();
  player_work[0].stages_cleared = 4;
  next_stage_set(&player_work[0]);
  EXPECT_EQ(player_work[0].side_flags, 0x4);
  EXPECT_EQ(s->rival_pending, 1);
  // Cleared by hand so that a second request would show. The bit left in side_flags by the first
  // call is what keeps the demo from being asked for again.
  s->rival_pending = 0;
  next_stage_set(&player_work[0]);  // met once already
  EXPECT_EQ(s->rival_pending, 0);

  // With the route flag: the second orders and stage 8 or 9.
  struct row {
    uint8_t format, stages, first;
    uint32_t stage;
  };
  // In format 2 the rows differ by stages cleared: 4 gives stage 9 and 3 gives stage 8. In format
  // 0 they differ by the first opponent: 0x2d and 0x2e give 9, 0x10 gives 8.
  const row rows[] = {{2, 4, 0, 9}, {2, 3, 0, 8}, {0, 2, 0x2d, 9}, {0, 2, 0x2e, 9}, {0, 2, 0x10, 8}};
  for (const row& r : rows) {
    CASE("route flag", r.first);
    s = arcade();
    s->match_format = r.format;
    player_work[0].extra_stage = 1;
    player_work[0].stages_cleared = r.stages;
    Enemy_seq_work2[r.stages * 3u] = r.first;
    next_stage_set(&player_work[0]);
    EXPECT_EQ(stage_type, r.stage);
    EXPECT_EQ(player_work[1].team_char[0], r.first);
    EXPECT_EQ(s->rival_pending, 0);
  }

  // A route past the table keeps the stage.
  s = arcade();
  stage_type = 6;
  // Route 10 with no stage cleared would read entry 50, past the 48 entries of the table.
  player_work[0].draw_1336 = 10;
  uint32_t before = hole_calls("stage_seq_tbl");
  next_stage_set(&player_work[0]);
  EXPECT_EQ(stage_type, 6u);
  EXPECT_EQ(hole_calls("stage_seq_tbl"), before + 1);

  // A CPU record outside the select flow is left alone.
  s = arcade();
  s->root_step = 2;
  player_work[0].cpu = 1;
  stage_type = 3;
  next_stage_set(&player_work[0]);
  EXPECT_EQ(stage_type, 3u);
}

TEST(next_stage, colours_skip_those_worn_by_the_same_character) {
  arcade();
  PLW* cpu = &player_work[1];
  PLW* human = &player_work[0];
  human->team_char[0] = 7;
  human->team_colour[0] = 0;
  human->team_char[1] = 7;
  human->team_colour[1] = 1;
  cpu->team_char[0] = 7;
  cpu->team_char[1] = 7;
  cpu->team_char[2] = 9;
  // Each result must be stored before the next call, since later members also avoid the colours of
  // earlier ones. The human's two 7s wear 0 and 1, so the CPU's get 2 and then 3, while character
  // 9 has no match and gets 0.
  cpu->team_colour[0] = static_cast<uint8_t>(Pl_color_set(1, 0));
  cpu->team_colour[1] = static_cast<uint8_t>(Pl_color_set(1, 1));
  cpu->team_colour[2] = static_cast<uint8_t>(Pl_color_set(1, 2));
  EXPECT_EQ(cpu->team_colour[0], 2);
  EXPECT_EQ(cpu->team_colour[1], 3);
  EXPECT_EQ(cpu->team_colour[2], 0);
  cpu->team_char[0] = 255;
  EXPECT_EQ(Pl_color_set(1, 0), 0);

  // Earlier members and the opponent's three together: the first colour none of them wears.
  arcade();
  human->team_char[0] = 3;
  for (uint8_t i = 0; i < 3; i++) {
    cpu->team_char[i] = 3;
    cpu->team_colour[i] = static_cast<uint8_t>(i + 1);
  }
  human->team_char[1] = 3;
  human->team_char[2] = 3;
  human->team_colour[0] = 0;
  human->team_colour[1] = 4;
  human->team_colour[2] = 0;
  // Own members 0 and 1 wear 0 and 4 and the opponent's three wear 1, 2 and 3, so 5 is the first
  // colour left.
  EXPECT_EQ(Pl_color_set(0, 2), 5);
}

TEST(next_stage, fighter_data_queued_to_the_side_load_area) {
  arcade();
  RAM_FREE_WORK_START = 0x01000000;
  // The four file numbers run on from 11, so the loop below can check both the files and their
  // order with 11 + i.
  pl_pak_tbl[5] = 11;
  pl_tbl_tbl[5] = 12;
  pl_hit_tbl[5] = 13;
  em_tbl_tbl[5] = 14;
  PLW* p = &player_work[1];
  load_w.read_index = load_w.write_index;  // an empty ring
  load_w.busy = 0;
  uint32_t at = load_w.write_index;
  load_req_player(p, 5, 0);
  ASSERT_EQ(queued(), 4u);
  // Side 1's area starts at 0x01380000, and the four files lie at fixed offsets in it; the third,
  // for example, goes to 0x014DA000.
  const uint32_t base = 0x01000000 + 0x200000 + 0x180000;
  const uint32_t offsets[4] = {0, 0x150000, 0x15A000, 0x167000};
  for (uint32_t i = 0; i < 4; i++) {
    const LOAD_REQ& r = LoadQArea[(at + i) % load_queue_size];
    EXPECT_EQ(r.file_id, 11 + i);
    EXPECT_EQ(r.destination, base + offsets[i]);
  }
  EXPECT_EQ(p->char_data_start, base);
  EXPECT_EQ(p->wk.pal_base, 8);
  EXPECT_EQ(p->wk.list, 255);
  EXPECT_EQ(p->wk.char_data, port_data_addr_pl_table_bin + 64);
  at = load_w.write_index;
  load_req_player(p, 5, 1);
  // With the last argument 1 the first file goes to the start of free memory, without the side's
  // offset.
  EXPECT_EQ(LoadQArea[at % load_queue_size].destination, 0x01000000u);

  uint32_t before = queued();
  uint32_t holes = hole_calls("load_req_player: no such character");
  // Characters 48 and 255 are both refused before anything is queued, and each refusal counts as
  // one hole.
  load_req_player(p, 48, 0);
  load_req_player(p, 255, 0);
  EXPECT_EQ(queued(), before);
  EXPECT_EQ(hole_calls("load_req_player: no such character"), holes + 2);
}
