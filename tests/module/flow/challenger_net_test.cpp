// The challenger banner's works, the challenger's handle and comment as printed (peer texts that
// may fill their buffers without an end), and the network match screens' picture works.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/cockpit.h"
#include "game/flow/hud_services.h"
#include "tests/module/flow/hud_fixture.h"
#include "tests/module/framework/module_test.h"

using namespace hud_test;
using flow_test::list_walk;

namespace {

// ---- Font output ----
struct printed {
  // The print call carries no colour of its own, so each record keeps the colour that was last set
  // before it.
  int32_t colour;
  float x, y, depth;
  char text[130];
};
printed out[8];
// prints counts every call, also those past the eight that out can hold, so a test can assert the
// exact number of prints before it reads the records.
int32_t prints, colour_now;
void rec_colour(int32_t c) { colour_now = c; }
// Stands in for the text printer. The text is copied at once, so later changes to the source
// buffer cannot alter what was recorded.
int32_t rec_disp(uint32_t string, float x, float y, float depth) {
  if (prints < 8) {
    printed& p = out[prints];
    p.colour = colour_now;
    p.x = x;
    p.y = y;
    p.depth = depth;
    // strncpy writes no end byte when the source is as long as the limit, so the last byte is set
    // by hand. A text that arrives without an end is then cut at 129 characters and still compares
    // as a string.
    strncpy(p.text, port_at<char>(string), sizeof p.text - 1);
    p.text[sizeof p.text - 1] = 0;
  }
  prints++;
  return 0;
}

// ---- The network screens' picture maker, as that subsystem makes its works ----
struct made {
  // A request is logged with its set and picture number even when no work came of it; w is null
  // then.
  int32_t set, picture;
  WORK* w;
};
made pics[32];
int32_t pic_count;
bool maker_fails;
// Makes a real work in list 3, so the code under test can write fields through the result and the
// list counter can be checked against the number of requests. With maker_fails set it returns null
// instead.
WORK* rec_tk_eff_set(int32_t set, int32_t picture, uint32_t move) {
  WORK* w = maker_fails ? nullptr : Pull_work(nullptr, 3, pull_end);
  if (w != nullptr) {
    w->frame_no = static_cast<int16_t>(picture);
    w->move = move;
    w->shown = 1;
  }
  if (pic_count < 32) pics[pic_count] = {set, picture, w};
  // Counted outside the bound check, so too many requests show up as a wrong count rather than
  // being lost.
  pic_count++;
  return w;
}
int32_t char_loads, bg_sets, items, timers;
void rec_char_load(int32_t n) { char_loads += n; }
void rec_bg() { bg_sets++; }
void rec_items() { items++; }
void rec_timer() { timers++; }

// Puts the recorders in place of the network services and zeroes their counters. Each call needs
// an unbind_net before the test ends, or later tests would run on the recorders.
void bind_net() {
  hud::services& s = hud::svc;
  bind(s.tk_eff_set, &rec_tk_eff_set);
  bind(s.net_char_load, &rec_char_load);
  bind(s.tk_bg_set, &rec_bg);
  bind(s.net_item00_set, &rec_items);
  bind(s.net_time_disp, &rec_timer);
  pic_count = char_loads = bg_sets = items = timers = 0;
  maker_fails = false;
}
void unbind_net() {
  hud::services& s = hud::svc;
  unbind(s.tk_eff_set);
  unbind(s.net_char_load);
  unbind(s.tk_bg_set);
  unbind(s.net_item00_set);
  unbind(s.net_time_disp);
}

// Fills each table from its own base, so a value read back tells both table and entry: 307 is rank
// 7, 12.0 is entry 2 of the versus positions and 22.0 the same entry of the result positions.
void net_tables() {
  for (int16_t k = 0; k < 20; k++) rank_set_tbl[k] = static_cast<int16_t>(300 + k);
  for (uint32_t k = 0; k < 4; k++) {
    vs_rank_pos_tbl[k] = 10.0f + k;
    re_rank_pos_tbl[k] = 20.0f + k;
    re_cursor_pos_x_tbl[k] = 30.0f + k;
  }
}

}  // namespace

// Checks the works behind the banner: seven letters and then one flash, in list 8 after their
// parent. It also covers what happens when the pool has too few works left.
TEST(challenger_net, banner_letters_flash_and_window) {
  fresh();
  for (uint32_t k = 0; k < 8; k++) here_come_pos[k] = 1.5f * k;
  for (uint32_t k = 0; k < 16; k++) here_rgb_tbl[k] = 0.125f * k;
  WORK* parent = Pull_work(nullptr, 8, pull_end);
  here_come_set(parent);
  here_flash_set(parent);
  uint32_t a[16];
  // One parent, seven letters and one flash make nine; the loop below skips the parent at index 0.
  ASSERT_EQ(list_walk(8, a, 16), 9);
  for (uint32_t i = 1; i < 9; i++) {
    WORK* w = work_at(a[i]);
    bool flash = i == 8;
    // Letters number themselves 0 to 6 and the flash carries on with 7 in speed_x and frame_no,
    // although its kind[0] is 0.
    int32_t n = flash ? 7 : static_cast<int32_t>(i - 1);
    CASE(flash ? "flash" : "letter", i);
    EXPECT_EQ(w->kind[0], flash ? 0 : n);
    EXPECT_EQ(w->kind[3], flash ? 2 : 1);
    EXPECT_EQ(w->speed_x, n);
    EXPECT_EQ(w->frame_no, n);
    EXPECT_EQ(w->disp_flags, flash ? 0x401u : 0x405u);
    EXPECT_EQ(w->model, port_data_addr_model_work + 128);
    EXPECT_EQ(w->shown, 0);
    EXPECT_EQ(w->owner, port_addr(parent));
    EXPECT_EQ(w->move, port_slot_of(&::here_work_move));
    EXPECT_EQ(w->alpha, 0.0f);
    // 0.375 is 3 * 0.125, so the third colour part comes from entry 3 of the table filled above.
    EXPECT_EQ(w->rgb[2], 0.375f);
    if (!flash) EXPECT_EQ(w->angle[1], 1.5f * n);
  }

  CASE("a pool that runs out ends the letters", -1);
  fresh();
  // Takes 297 works of the pool of 300 into list 0, so three letters fit and the fourth pull
  // fails. The flash then finds nothing free and the count stays at 3.
  for (int32_t k = 0; k < 300 - 3; k++) Pull_work(nullptr, 0, pull_end);
  here_come_set(nullptr);
  EXPECT_EQ(Work_chain_ctr[8], 3);
  here_flash_set(nullptr);
  EXPECT_EQ(Work_chain_ctr[8], 3);

  dcon_free_w[9] = 0;
  EXPECT_EQ(herecome_open(), 0);
  dcon_free_w[9] = 1;
  EXPECT_EQ(herecome_open(), 1);
}

TEST(challenger_net, handle_and_comment_lines) {
  struct row {
    const char* what;
    // The lengths reach the full buffers, 18 bytes for the handle and 128 for the comment, where
    // the printing code must stop by size because no zero byte follows.
    uint32_t handle, comment;  // bytes written, no end byte when they fill the buffer
    // The handle is centred on 320 at 12 units a character, so x is 320 - 6 * length: 10
    // characters give 260 and 18 give 212.
    float x;
    // The comment is cut into lines of 24 characters, at most four of them: 30 bytes give 24 and
    // 6, while 120 bytes would make five lines and show four.
    uint32_t lines[4];
    int32_t n;
  };
  const row rows[] = {
      {"empty handle, empty comment", 0, 0, 320.0f, {}, 0},
      {"a 10-byte handle, a 30-byte comment", 10, 30, 260.0f, {24, 6}, 2},
      {"a 120-byte comment shows four lines", 5, 120, 290.0f, {24, 24, 24, 24}, 4},
      {"a handle that fills its buffer", 18, 24, 212.0f, {24}, 1},
      {"a comment that fills its buffer", 1, 128, 314.0f, {24, 24, 24, 24}, 4},
  };
  hc_pos[0] = 40.0f;
  hc_pos[1] = 50.0f;
  hc_pos[2] = 60.5f;
  hud::svc.set_colour = rec_colour;
  hud::svc.disp = rec_disp;
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    prints = 0;
    memset(VS_USER_HANDLE, 0, port_data_size_VS_USER_HANDLE);
    memset(VS_USER_COMMENT, 0, port_data_size_VS_USER_COMMENT);
    for (uint32_t k = 0; k < r.handle; k++) VS_USER_HANDLE[k] = static_cast<uint8_t>('a' + k % 26);
    // The letter changes every 24 bytes, so line k has to begin with 'A' + k; a wrong cut shows in
    // the first character.
    for (uint32_t k = 0; k < r.comment; k++) VS_USER_COMMENT[k] = static_cast<uint8_t>('A' + k / 24);
    Disp_HerecomeString();
    // The handle is printed even when it is empty, hence the 1; an empty comment prints no line.
    ASSERT_EQ(prints, 1 + r.n);
    EXPECT_EQ(out[0].colour, 17);
    EXPECT_EQ(out[0].x, r.x);
    EXPECT_EQ(out[0].y, 40.0f);
    EXPECT_EQ(out[0].depth, 1245.0f);
    EXPECT_EQ(strlen(out[0].text), r.handle);
    EXPECT_EQ(memcmp(out[0].text, VS_USER_HANDLE, r.handle), 0);
    for (int32_t k = 0; k < r.n; k++) {
      const printed& p = out[1 + k];
      EXPECT_EQ(p.colour, 1);
      EXPECT_EQ(p.x, 50.0f);
      EXPECT_EQ(p.y, 60.5f + 26.0f * k);
      EXPECT_EQ(strlen(p.text), r.lines[k]);
      EXPECT_EQ(p.text[0], 'A' + k);
    }
  }
  // These two services were assigned directly rather than through bind, so the real functions are
  // put back by hand.
  hud::svc.set_colour = nfSetColor;
  hud::svc.disp = nfDisp;
}

// Runs the versus screen and then the result screen for each row, comparing the pictures asked for
// in order. Side 0 comes first in both, whichever side the user plays on.
TEST(challenger_net, versus_and_result_screens) {
  struct row {
    const char* what;
    uint8_t own_side, own_rank;
    uint16_t opp_rank;
    uint8_t genre, limit;
    uint16_t played;
    int16_t rank_pic[2];
    // The result screen adds two pictures numbered 28 when the battles played stand at the limit
    // or at 0; 1 of 5 leaves them out.
    bool two_28s;
  };
  const row rows[] = {
      {"user on side 0", 0, 3, 7, 0, 5, 1, {303, 307}, false},
      {"user on side 1: side 0 shows the opponent", 1, 3, 7, 0, 5, 5, {307, 303}, true},
      {"ranks of 20 and more show rank 19", 0, 20, 300, 2, 5, 0, {319, 319}, true},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    fresh();
    net_tables();
    bind_net();
    USER_PL_ID = r.own_side;
    USER_RANK = r.own_rank;
    VS_USER_RANK = r.opp_rank;
    Play_Junle = r.genre;
    MAX_REBATTLE = r.limit;
    BATTLE_CNT = r.played;

    vs_char_set();
    EXPECT_EQ(char_loads, 2);
    EXPECT_EQ(bg_sets, 1);
    // Pictures 2 and 3 are the two side plates, 4 and 5 the ranks of side 0 and side 1. The checks
    // below find the works by these positions.
    const int32_t vs_want[7] = {r.genre + 4, 12, 0, 0, r.rank_pic[0], r.rank_pic[1], 11};
    ASSERT_EQ(pic_count, 7);
    for (int32_t k = 0; k < 7; k++) {
      EXPECT_EQ(pics[k].set, 2);
      EXPECT_EQ(pics[k].picture, vs_want[k]);
    }
    for (uint32_t s = 0; s < 2; s++) {
      WORK* plate = pics[2 + s].w;
      EXPECT_EQ(plate->shown, 0);
      EXPECT_EQ(plate->side, s);
      EXPECT_EQ(plate->kind[0], 0);
      WORK* rank = pics[4 + s].w;
      EXPECT_EQ(rank->side, s);
      // The position table holds an x, y pair for each side, so side 1 reads entries 2 and 3.
      EXPECT_EQ(rank->pos[0], 10.0f + 2 * s);
      EXPECT_EQ(rank->pos[1], 11.0f + 2 * s);
    }

    pic_count = 0;
    result_char_set();
    int32_t want[12];
    int32_t n = 0;
    want[n++] = 15;
    want[n++] = 16;
    if (r.two_28s) want[n++] = 28, want[n++] = 28;
    want[n++] = 11;
    want[n++] = 0;
    want[n++] = 0;
    want[n++] = r.rank_pic[0];
    want[n++] = r.rank_pic[1];
    want[n++] = 27;
    want[n++] = 27;
    ASSERT_EQ(pic_count, n);
    for (int32_t k = 0; k < n; k++) EXPECT_EQ(pics[k].picture, want[k]);
    if (r.two_28s) {
      for (uint32_t k = 0; k < 2; k++) {
        WORK* w = pics[2 + k].w;
        EXPECT_EQ(w->pos[0], 30.0f + 2 * k);
        EXPECT_EQ(w->pos[1], -120.0f);
        EXPECT_EQ(w->scale_y, 1.05f);
        EXPECT_EQ(w->disp_flags & 0x10u, 0x10u);
      }
    }
    // The optional pair of 28s comes after the first two pictures and moves all later ones by two.
    // From here base + 3 is the first plate, base + 6 the rank of side 1 and base + 8 the second
    // 27.
    int32_t base = r.two_28s ? 2 : 0;
    EXPECT_EQ(pics[base + 3].w->kind[0], 1);
    EXPECT_EQ(pics[base + 6].w->pos[0], 22.0f);
    EXPECT_EQ(pics[base + 8].w->kind[0], 1);
    EXPECT_EQ(pics[base + 8].w->side, 1);

    CASE("a maker with no work: every picture is still asked for", i);
    // With each request returning null, a set-up that wrote to a work without checking would
    // crash, and one that gave up early would ask for fewer pictures.
    maker_fails = true;
    pic_count = 0;
    vs_char_set();
    EXPECT_EQ(pic_count, 7);
    pic_count = 0;
    result_char_set();
    EXPECT_EQ(pic_count, n);
    unbind_net();
  }
}

TEST(challenger_net, lobby_return_and_quiet_player) {
  struct row {
    const char* what;
    uint8_t manager, search;
    int32_t window;  // picture, -1 none
  };
  const row rows[] = {{"the manager's message", 1, 2, 37}, {"a search result", 0, 2, 64},
                      {"a challenger", 0, 1, 20},          {"no window", 0, 0, -1}};
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    fresh();
    bind_net();
    // Every flag and array starts at a value other than the expected one, so the checks below
    // prove that fight_appear wrote them.
    memset(dcon_free_w, 0xAA, port_data_size_dcon_free_w);
    memset(ScreenWork, 0xAA, port_data_size_ScreenWork);
    kbd_act_flag = dialog_act = 1;
    bg_set_flag = 0;
    dialog_flag = 0;
    ROOM_EXIT_FLAG = 3;
    TASK_ACT_FLAG = 2;
    bg_type = 5;
    manager_message_flag = r.manager;
    VS_SEARCH_FLAG = r.search;
    // One leftover work in each of lists 3, 5 and 9 shows which lists are emptied.
    Pull_work(nullptr, 3, pull_end);
    Pull_work(nullptr, 5, pull_end);
    Pull_work(nullptr, 9, pull_end);
    WORK* back = fight_appear();
    EXPECT_EQ(dcon_free_w[9], 0);
    EXPECT_EQ(ScreenWork[7], 0u);
    EXPECT_EQ(kbd_act_flag, 0);
    EXPECT_EQ(dialog_act, 0);
    EXPECT_EQ(bg_set_flag, 1);
    EXPECT_EQ(dialog_flag, 255);
    EXPECT_EQ(ROOM_EXIT_FLAG, 0);
    EXPECT_EQ(TASK_ACT_FLAG, 0);
    EXPECT_EQ(bg_type, 0u);
    EXPECT_EQ(Work_chain_ctr[5], 0);
    EXPECT_EQ(Work_chain_ctr[9], 0);
    EXPECT_EQ(items, 1);
    EXPECT_EQ(timers, 1);
    ASSERT_EQ(pic_count, r.window >= 0 ? 2 : 1);
    EXPECT_EQ(pics[0].set, 1);
    EXPECT_EQ(pics[0].picture, 10);
    EXPECT_EQ(pics[0].w->pos[2], -1.0f);
    EXPECT_EQ(Work_chain_ctr[3], pic_count);  // list 3 emptied first
    if (r.window >= 0) {
      EXPECT_EQ(pics[1].picture, r.window);
      // The work handed back is the last one made: the window if there is one, otherwise the
      // picture 10 behind it.
      EXPECT_EQ(back, pics[1].w);
    } else {
      EXPECT_EQ(back, pics[0].w);
    }
    unbind_net();
  }

  struct quiet_row {
    const char* what;
    // Byte offset from the start of the player. Offset 0 is the running byte itself, so a row with
    // at 0 replaces the 1 written just before it.
    uint16_t at;
    uint8_t value, frame8;
    int32_t want;
  };
  const quiet_row quiet[] = {
      {"quiet", 0, 1, 1, 1},         {"not running", 0, 2, 1, 0}, {"+350 set", 350, 1, 1, 0},
      {"+320 set", 320, 1, 1, 0},    {"+597 set", 597, 1, 1, 0},  {"+321 set", 321, 1, 1, 0},
      {"+335 set", 335, 1, 1, 0},    {"+410 set", 410, 1, 1, 0},  {"frame byte 8 clear", 0, 1, 0, 0},
  };
  for (const quiet_row& r : quiet) {
    CASE(r.what, i++);
    fresh();
    uint8_t frame[16] = {};
    frame[8] = r.frame8;
    PLW* p = p1();
    p->wk.frame = port_addr(frame);
    uint8_t* b = reinterpret_cast<uint8_t*>(p);
    b[0] = 1;
    b[r.at] = r.value;
    EXPECT_EQ(vs_no_hit_ck(p), r.want);
  }
}
