// net_menus_rules_modem: the lobby's information, ranking and download menus, the rules screen,
// the invitation screen and the modem settings on the disc's network scene sets, drawn by the
// software path. Each screen is made by a double of its step routine's creator (the pieces, their
// parts, kinds and links as the network mode makes them) over records the double writes: three
// news items with the second selected; the detail view of the ranker on row 2; the download
// menu with two items on its way-out row; the rules screen on regulation 2's first page of
// three, then opened for the terms on the agreement choice; the invitation with three buttons on
// page 2 of 2; the modem settings with item 1 chosen and its sub-menu open. The flip writes the
// shots PORT_BOOT_SHOTS asks for. Prints, for each shot, the shown pieces' parts, places and
// scales, then the holes of the run.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "game/net/screen_objects.h"
#include "port/hal/raster.h"
#include "port/runtime/boot_aids.h"
#include "port/runtime/flip_count.h"
#include "port/runtime/pacing.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/hal/raster_fixture.h"
#include "tests/module/net/net_scene_boot.h"

namespace {

constexpr uint32_t background = 0xFF201810;
constexpr int32_t info_frame = 1, ranking_frame = 41, download_frame = 81, rules_frame = 121, terms_frame = 161,
                  invitation_frame = 211, modem_frame = 251, last_frame = 300;
constexpr int32_t shot_frames[] = {30, 70, 110, 150, 200, 240, 290};

uint8_t record[16];

NET_EFF* piece(int32_t set, int32_t part, void (*move)(WORK*), int8_t kind = 0, bool linked = true) {
  WORK* w = tk_eff_set(set, part, port_slot_of(move));
  if (w == nullptr) return nullptr;
  NET_EFF* e = net_eff(w);
  e->kind = kind;
  if (linked) e->link = port_addr(record);
  return e;
}

void hidden(NET_EFF* e) {
  if (e != nullptr) e->shown = 0;
}

void text(uint8_t* at, const char* value) { strcpy(reinterpret_cast<char*>(at), value); }

void new_screen() {
  Work_chain_init(3);
  memset(record, 0, sizeof record);
}

void information_open() {
  new_screen();
  news_suu = 3;
  text(news_tag_buffer, "SERVER NEWS");
  text(news_tag_buffer + 64, "TOURNAMENT");
  text(news_tag_buffer + 128, "MAINTENANCE");
  record[8] = 1;
  piece(1, 148, tk_eff_mv_00331D70);
  piece(1, 180, tk_eff_dummy, 0, false);
  for (int8_t i = 0; i < news_suu; i++) piece(1, info_char_tbl__52[i], tk_eff_mv1_00331ED0, i);
  piece(1, 26, tk_eff_mv3_00331FA0);
}

void ranking_open() {
  new_screen();
  top_rank_suu = 5;
  const char* names[] = {"ACE", "BLADE", "COMET", "DRIFT", "EMBER"};
  for (int i = 0; i < 5; i++) text(top_rank_tag_buffer + 64 * i, names[i]);
  top_rank_now = 2;
  user_battle_point21 = 2450, user_battle2 = 180, user_invalid2 = 3;
  user_ranking2 = 3, user_ranking_total2 = 1200;
  record[13] = 1;  // the detail view
  record[9] = 1;
  piece(1, 151, tk_eff_mv_003327E0);
  piece(1, 182, tk_eff_dummy, 0, false);
  piece(1, 56, tk_eff_mv3_00332FE0, 0);
  piece(1, 27, tk_eff_mv3_00332FE0, 1);
}

void download_open() {
  new_screen();
  download_suu = 2;
  record[8] = 2;  // the way out after the two items
  piece(1, 153, tk_eff_mv_00333AF0, 0, false);
  piece(1, 183, tk_eff_dummy, 0, false);
  piece(1, 152, tk_eff_mv3_00333B80, 0);
  piece(1, 26, tk_eff_mv3_00333B80, 1);
}

// The rules screen's set-up: the list or the terms pictures by the mode, then the frame, the
// texts, the title mark, the second list picture and the cursor.
void rules_open(uint8_t mode) {
  new_screen();
  reguration_read_num = 3;
  record[6] = mode;
  if (mode != 0) {
    record[14] = 2;
    piece(6, 5, tk_eff2_mv);
    piece(6, 34, tk_eff2_mv);
  } else {
    piece(6, 2, tk_eff0_mv_003410A0, 0);
    hidden(piece(6, 2, tk_eff1_mv, 0));
  }
  piece(6, 4, tk_eff_waku);
  hidden(piece(6, 2, tk_eff_mv_00340DD0));
  hidden(piece(6, 39, tk_eff3_mv));
  if (reguration_read_num != 0) hidden(piece(6, 33, tk_eff0_mv_003410A0, 1));
  piece(6, 1, tk_eff_cursor1_mv_003412B0);
}

void invitation_open() {
  new_screen();
  invitation_button_suu = 3;
  invitation_page_suu = 2;
  record[7] = 1;  // page 2 of 2
  piece(1, 156, tk_eff_mv_003423B0);
  piece(1, 56, tk_eff_mv3_00342560, 0);
}

void modem_open() {
  new_screen();
  record[9] = 1;  // dial type 1
  record[10] = 0;
  piece(3, 22, tk_eff_mv_00343330, 0, false);
  if (NET_EFF* e = piece(5, 23, tk_eff_mv_00343330, 0, false)) e->z = 0.1f;
  piece(3, 26, tk_eff_cursor, 0);
  if (NET_EFF* e = piece(3, 28, tk_eff_cursor, 1)) e->z = 0.5f;
  for (int8_t item = 0; item < 2; item++) {
    uint8_t value = record[9 + item];
    if (NET_EFF* e = piece(3, (item == 0 ? 30 : 32) + value, tk_eff_mv1_00343340, item)) {
      e->z = 0.2f;
      e->timer = value;
    }
  }
}

// The screens' records as their step routines move them on.
void steps(int32_t n) {
  if (n == rules_frame + 1) record[12] = 1;  // regulation 2 chosen in the list
  if (n == rules_frame) record[7] = 2;
  if (n == rules_frame + 10) {
    record[14] = 1;  // its pages
    record[13] = 1;
    record[8] = 3;
    record[9] = 0;
    record[12] = 1;
  }
  if (n == terms_frame + 14) {
    record[14] = 3;  // the agreement choice, on its second answer
    record[9] = 1;
  }
  if (n == modem_frame + 4) record[7] = 1;
  if (n == modem_frame + 8) record[12] = 1;
  if (n == modem_frame + 12) record[13] = 1;
}

}  // namespace

SCENARIO(net_menus_rules_modem) {
  net_test::net_scene_boot();
  hal_test::frame_scope frame(640, 448);
  AR_camera_init();
  const int32_t holes_before = port_hole_count;
  memset(tk_dc_sw, 0, sizeof tk_dc_sw);
  TASK_ACT_FLAG = 0;
  dialog_act = 0;
  for (int32_t n = 1; n <= last_frame; n++) {
    if (n == info_frame) information_open();
    if (n == ranking_frame) ranking_open();
    if (n == download_frame) download_open();
    if (n == rules_frame) rules_open(0);
    if (n == terms_frame) rules_open(1);
    if (n == invitation_frame) invitation_open();
    if (n == modem_frame) modem_open();
    steps(n);
    net_test::net_scene_frame(n, background, shot_frames);
  }
  net_test::net_scene_report(background, holes_before);
}
