// The card operations on the emulated card (and, for the cards it never is, on a card double):
// the card names and icon description, the save with its folder and icon files, the load with its
// tries and short files, the existence, room, format, date and drive checks, and the file check of
// both ports.
#include <string.h>

#include "data_symbols.h"
#include "game/saves/backup.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/saves/memory_card_fixture.h"

namespace {

using namespace mc_test;

const char* target() { return reinterpret_cast<const char*>(target_name); }

int32_t save(int32_t kind, int32_t port, int32_t& calls) {
  return run([&] { return Vms_save_data(kind, port); }, calls);
}
int32_t load(int32_t kind, int32_t port, int32_t& calls) {
  return run([&] { return Vms_load_data(kind, port); }, calls);
}

}  // namespace

TEST(card_names, paths_of_a_kind_and_formats_that_do_not_fit) {
  fresh_card("mc_names");
  dir_name_set(0);
  EXPECT_STREQ(target(), "/TPSYS");
  file_name_set(1);
  EXPECT_STREQ(target(), "/TPNET/TPNET");
  icon_name_set(5, 2);
  EXPECT_STREQ(target(), "/TPK5/i6");  // set 1, file 2
  mc_icon_idx[5] = 9;                  // no such set: no file name
  icon_name_set(5, 2);
  EXPECT_STREQ(target(), "/TPK5/");
  // Formats of the disc whose conversions are not the texts' "%s" give an empty name.
  struct row {
    const char* format;
    const char* name;
  } rows[] = {{"/%s%s", "/TPSYS"}, {"/%s%%%s", "/TP%SYS"}, {"/%s", ""}, {"/%s%s%s", ""}, {"/%d%s", ""},
              {"%s%n", ""},        {"/%s%s%", ""}};
  for (int32_t i = 0; i < static_cast<int32_t>(sizeof rows / sizeof rows[0]); i++) {
    CASE(rows[i].format, i);
    memset(mc_dir_format, 0, sizeof mc_dir_format);
    memcpy(mc_dir_format, rows[i].format, strlen(rows[i].format));
    memset(target_name, 'x', sizeof target_name);
    dir_name_set(0);
    EXPECT_STREQ(target(), rows[i].name);
  }
  CASE(nullptr, 0);
  // A path longer than the buffer is cut to 63 characters.
  mc_data_name[0] = menu_test::put_text(600, "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN");
  file_name_set(0);
  EXPECT_EQ(strlen(target()), 63u);
  release_card();
}

TEST(card_names, icon_description_title_and_colours) {
  fresh_card("mc_title");
  uint8_t* d = save_test::work;
  target_ptr = static_cast<int32_t>(port_addr(d));
  struct row {
    int32_t kind;
    const char* title;
  } rows[] = {{0, "/LINE ONELINE TWO"}, {5, "/LINE ONE<R3>"}, {15, "/LINE ONE<R3>"}, {22, "/LINE ONELINE TWO"}};
  for (const row& r : rows) {
    CASE("kind", r.kind);
    memset(d, 0xAA, 400);
    EXPECT_EQ(icon_title_set(r.kind), 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(d + 192), r.title);
    uint16_t second;
    memcpy(&second, d + 6, 2);
    EXPECT_EQ(second, 32);
    uint32_t alpha;
    memcpy(&alpha, d + 12, 4);
    EXPECT_EQ(alpha, 64u);
    EXPECT_EQ(memcmp(d + 16, bgcolor, 64), 0);
    EXPECT_EQ(memcmp(d + 80, lightdir, 48), 0);
    EXPECT_EQ(memcmp(d + 128, lightcol, 48), 0);
    EXPECT_EQ(memcmp(d + 176, mc_ambient, 16), 0);
    EXPECT_EQ(d[4], 0xAA);  // the rest as loaded
    EXPECT_EQ(d[8], 0xAA);
    EXPECT_EQ(d[192 + strlen(r.title) + 1], 0xAA);
  }
  CASE(nullptr, 0);
  release_card();
}

TEST(card_names, blink_counter) {
  WORK w;
  memset(&w, 0, sizeof w);
  int32_t wrong = 0;
  for (int32_t call = 1; call <= 179; call++) {
    int32_t want = call >= 60 && call < 120 ? 2 : 0;
    if (icon_disp_type1(&w) != want) wrong++;
  }
  EXPECT_EQ(wrong, 0);
  w.rtn[0] = 2;  // stands still with its last answer
  w.kind[0] = 1;
  int16_t count = w.timer1;
  EXPECT_EQ(icon_disp_type1(&w), 2);
  EXPECT_EQ(w.timer1, count);
}

TEST(card_save, a_save_on_an_empty_card_makes_its_folder_icons_and_data_file) {
  fresh_card("mc_save");
  save_test::rnd_state = 130;
  save_test::random_system_records();
  uint8_t options[128];
  memcpy(options, CS_Option_Work, sizeof options);
  busy_frames = 2;  // the first icon waits two frames for the disc
  int32_t calls = 0;
  EXPECT_EQ(save(0, 0, calls), 0);
  EXPECT_TRUE(calls > 10);
  EXPECT_EQ(vms_routine[0], 0);
  EXPECT_TRUE(is_dir("mc0/TPSYS"));
  EXPECT_EQ(loads, 4);
  EXPECT_EQ(last_file, 0x30003u);
  uint8_t file[5100];
  for (int32_t n = 0; n < 4; n++) {
    CASE("icon", n);
    char name[32];
    snprintf(name, sizeof name, "mc0/TPSYS/i%d", n);
    uint32_t got = get_file(name, file, sizeof file);
    ASSERT_EQ(got, static_cast<uint32_t>(icon_sizes[n]));
    bool same = true;
    for (uint32_t i = 0; i < got; i++) {
      bool filled = n == 0 && ((i >= 6 && i < 8) || (i >= 12 && i < 192 + 18));
      if (!filled && file[i] != pattern_byte(0x30000 + n, i)) same = false;
    }
    EXPECT_TRUE(same);
  }
  CASE(nullptr, 0);
  EXPECT_EQ(get_file("mc0/TPSYS/TPSYS", file, sizeof file), 5024u);
  // The data file is the system image: it loads back over changed records.
  memset(CS_Option_Work, 0, sizeof CS_Option_Work);
  CS_Option_Work[option_sound] = options[option_sound];  // the running sound setting stays
  EXPECT_EQ(load(0, 0, calls), 0);
  EXPECT_EQ(memcmp(CS_Option_Work, options, sizeof options), 0);

  // A second save writes the data file alone: the icon files stay as the player left them.
  put_file("mc0/TPSYS/i1", "kept", 4);
  loads = 0;
  EXPECT_EQ(save(0, 0, calls), 0);
  EXPECT_EQ(loads, 0);
  EXPECT_EQ(size_of("mc0/TPSYS/i1"), 4);
  EXPECT_EQ(size_of("mc0/TPSYS/.TPSYS.tmp"), -1);
  // An icon set above 2 has three files.
  mc_icon_idx[1] = 3;
  EXPECT_EQ(save(1, 1, calls), 0);
  EXPECT_EQ(size_of("mc1/TPNET/i12"), 600);
  EXPECT_EQ(size_of("mc1/TPNET/i14"), 80);
  EXPECT_EQ(size_of("mc1/TPNET/i15"), -1);
  EXPECT_EQ(size_of("mc1/TPNET/TPNET"), 3540);
  // A need above the card's 8,000 free units is refused before anything is written.
  mc_block_size[2] = 8001;
  EXPECT_EQ(save(2, 0, calls), -252);
  EXPECT_FALSE(is_dir("mc0/TPK2"));
  release_card();
}

TEST(card_load, missing_short_long_and_misplaced_files) {
  fresh_card("mc_load");
  save_test::rnd_state = 131;
  save_test::random_system_records();
  int32_t calls = 0;
  // No file: the open fails five times, then the load answers -251.
  EXPECT_EQ(load(1, 0, calls), -251);
  EXPECT_EQ(calls, 6);
  ASSERT_EQ(save(0, 0, calls), 0);
  uint8_t image[5100];
  uint32_t n = get_file("mc0/TPSYS/TPSYS", image, sizeof image);
  ASSERT_EQ(n, 5024u);
  uint8_t options[128];
  memcpy(options, CS_Option_Work, sizeof options);
  memset(CS_Option_Work, 0x11, sizeof CS_Option_Work);
  CS_Option_Work[option_sound] = options[option_sound];  // the running sound setting stays
  uint8_t changed[128];
  memcpy(changed, CS_Option_Work, sizeof changed);
  // One byte short: fails, the records stay as they are.
  put_file("mc0/TPSYS/TPSYS", image, n - 1);
  EXPECT_EQ(load(0, 0, calls), -0x10000);
  EXPECT_EQ(memcmp(CS_Option_Work, changed, sizeof changed), 0);
  // Longer than its size: the image's own bytes load.
  uint8_t longer[5200];
  memcpy(longer, image, n);
  memset(longer + n, 0x77, sizeof longer - n);
  put_file("mc0/TPSYS/TPSYS", longer, sizeof longer);
  EXPECT_EQ(load(0, 0, calls), 0);
  EXPECT_EQ(memcmp(CS_Option_Work, options, sizeof options), 0);
  // A folder where the data file should be holds no data; a file where the kind's folder should
  // be takes no save.
  unlink(host("mc0/TPSYS/TPSYS"));
  make_dirs("mc0/TPSYS/TPSYS");
  EXPECT_EQ(load(0, 0, calls), -251);
  EXPECT_EQ(run([] { return Vms_exist_check__matched(0, 0); }, calls), 0);  // the listing names the folder
  put_file("mc0/TPNET", "not a folder", 12);
  EXPECT_EQ(save(1, 0, calls), -0x10000);
  EXPECT_EQ(size_of("mc0/TPNET"), 12);
  // A replay head's entry is cleared before its load.
  memset(ReplayInfo, 0x33, sizeof ReplayInfo);
  EXPECT_EQ(load(15, 0, calls), -251);
  uint8_t zero[20] = {};
  EXPECT_EQ(memcmp(ReplayInfo + 60, zero, 20), 0);
  EXPECT_EQ(ReplayInfo[59], 0x33);
  release_card();
}

TEST(card_checks_one_port, existence_room_format_date_and_drive) {
  fresh_card("mc_exist");
  int32_t calls = 0;
  EXPECT_EQ(run([] { return Vms_exist_check__matched(0, 0); }, calls), -251);
  mc_block_size[0] = 8001;
  EXPECT_EQ(run([] { return Vms_exist_check__matched(0, 0); }, calls), -252);
  EXPECT_EQ(run([] { return Vms_check_block2(0, 0); }, calls), -252);
  mc_block_size[0] = 8000;
  EXPECT_EQ(run([] { return Vms_check_block2(0, 0); }, calls), 0);
  EXPECT_EQ(run([] { return Vms_format__matched(0); }, calls), -0x10000);
  uint8_t date[8];
  memset(date, 0x5C, sizeof date);
  EXPECT_EQ(run([&] { return bupGetTimestamp2__matched(0, 0, port_addr(date)); }, calls), 1);
  EXPECT_EQ(date[0], 0x5C);
  EXPECT_EQ(run([] { return vms_file_exist_ck2(0, 1); }, calls), 0);
  vms_routine[0] = 0;
  ASSERT_EQ(save(0, 0, calls), 0);
  EXPECT_EQ(run([] { return Vms_exist_check__matched(0, 0); }, calls), 0);
  EXPECT_EQ(run([] { return vms_file_exist_ck2(0, 0); }, calls), 1);
  EXPECT_EQ(run([&] { return bupGetTimestamp2__matched(0, 0, port_addr(date)); }, calls), 0);
  uint16_t year;
  memcpy(&year, date, 2);
  EXPECT_TRUE(year >= 2024);
  EXPECT_TRUE(date[2] >= 1 && date[2] <= 12);
  EXPECT_TRUE(date[7] <= 6);
  // The two-port file check: the file on port 0 only, then on both.
  EXPECT_EQ(run([] { return vms_file_exist_ck(0); }, calls), 1);
  EXPECT_TRUE(calls >= 2);
  ASSERT_EQ(save(0, 1, calls), 0);
  EXPECT_EQ(run([] { return vms_file_exist_ck(0); }, calls), 3);
  EXPECT_EQ(run([] { return vms_file_exist_ck(1); }, calls), 0);
  // The drive checks answer at once and leave the step at 1 for the next operation.
  EXPECT_EQ(Vms_drive_check_unit__matched(1), 1);
  EXPECT_EQ(vms_routine[0], 1);
  EXPECT_EQ(Vms_drive_check_unit2__matched(1), 1);
  EXPECT_EQ(vms_routine[0], 1);
  vms_routine[0] = 7;
  EXPECT_EQ(Vms_drive_check_unit__matched(0), 0);
  EXPECT_EQ(vms_routine[0], 7);
  vms_routine[0] = 0;
  EXPECT_EQ(Vms_drive_check_unit__matched(3), 0);  // no such port
  EXPECT_EQ(run([] { return Vms_exist_check__matched(0, 3); }, calls), -0x10000);
  release_card();
}

TEST(card_checks_one_port, a_failed_listing_leaves_its_step_for_the_next_operation) {
  fresh_card("mc_left");
  int32_t calls = 0;
  // The kind's folder is missing: the one-port check answers 0 and stays at step 2; a load that
  // follows starts there and ends with -0x10000, an existence check answers as for no file.
  EXPECT_EQ(run([] { return vms_file_exist_ck2(1, 0); }, calls), 0);
  EXPECT_EQ(vms_routine[0], 2);
  EXPECT_EQ(load(1, 0, calls), -0x10000);
  EXPECT_EQ(run([] { return vms_file_exist_ck2(1, 0); }, calls), 0);
  EXPECT_EQ(run([] { return Vms_exist_check__matched(1, 0); }, calls), -251);
  EXPECT_EQ(run([] { return vms_file_exist_ck2(1, 0); }, calls), 0);
  EXPECT_EQ(save(1, 0, calls), 0);  // as if the listing had found nothing
  EXPECT_EQ(size_of("mc0/TPNET/TPNET"), 3540);
  release_card();
}

TEST(card_doubles, cards_the_emulation_never_is) {
  fresh_card("mc_double");
  int32_t calls = 0;
  struct row {
    const char* what;
    fake_card card;
    int32_t save, exist, format, drive, drive2;
  } rows[] = {
      {"no card", no_card, -255, -255, -255, 0, 0},
      {"a card of another kind", {1, 8000, 1, 0}, -255, -255, -255, 0, 0},
      {"new unformatted", {2, 8000, 0, -2}, -253, -253, 0, 1, 0},
      {"formatted, full", {2, 50, 1, 0}, -252, -252, -0x10000, 1, 1},
      {"new formatted", {2, 8000, 1, -1}, 0, -251, -0x10000, 1, 0},
  };
  for (int32_t i = 0; i < static_cast<int32_t>(sizeof rows / sizeof rows[0]); i++) {
    CASE(rows[i].what, i);
    fake_cards(rows[i].card, rows[i].card);
    idle_library();
    remove_tree(host("mc0"));
    make_dirs("mc0");
    EXPECT_EQ(save(0, 0, calls), rows[i].save);
    remove_tree(host("mc0"));
    make_dirs("mc0");
    EXPECT_EQ(run([] { return Vms_exist_check__matched(0, 0); }, calls), rows[i].exist);
    EXPECT_EQ(run([] { return Vms_format__matched(0); }, calls), rows[i].format);
    vms_routine[0] = 0;
    EXPECT_EQ(run([] { return Vms_drive_check_unit__matched(0); }, calls), rows[i].drive);
    vms_routine[0] = 0;
    EXPECT_EQ(run([] { return Vms_drive_check_unit2__matched(0); }, calls), rows[i].drive2);
    vms_routine[0] = 0;
  }
  CASE(nullptr, 0);
  // A new formatted card in the autosave's slot, with autosaving on, is flagged for the autosave.
  fake_cards(good_card, {2, 8000, 1, -1});
  CS_Option_Work[option_auto_save] = 1;
  sys_u8(sys_card_slot) = 1;
  sys_u8(sys_card_swapped) = 0;
  EXPECT_EQ(run([] { return Vms_exist_check__matched(0, 0); }, calls), -251);
  EXPECT_EQ(sys_u8(sys_card_swapped), 0);
  EXPECT_EQ(run([] { return Vms_exist_check__matched(0, 1); }, calls), -251);
  EXPECT_EQ(sys_u8(sys_card_swapped), 1);
  // The two-port file check: no cards at all.
  fake_cards(no_card, no_card);
  EXPECT_EQ(run([] { return vms_file_exist_ck(0); }, calls), 0);
  release_card();
}
