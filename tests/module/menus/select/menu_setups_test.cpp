// The menu library's set-ups: face pictures unpacked from the mode, select and player archives
// with indices past an archive refused, a player's mode face reloaded into its texture, the
// replay screen's scene, the small select screen's frame and the network menu's objects.
#include "game/flow/match_calls.h"
#include "game/flow/player_side_calls.h"
#include "tests/module/hal/texture_fixtures.h"
#include "tests/module/menus/select/select_fixture.h"
#include "tests/module/framework/module_test.h"

namespace {

using namespace select_test;

constexpr uint32_t mode_faces = 0x236000;
constexpr uint32_t select_faces = 0x2E9000;
constexpr uint32_t player_faces = 0x758000;

// Archives whose entry k unpacks to a 32 x 32 TIM2 picture of pixel seed 16 x k + `seed`.
texture_test::tim2_picture face_shape() { return texture_test::tim2_picture{}; }
uint8_t pictures[8][4096];

void write_archive(uint32_t offset, uint32_t entries, uint8_t seed) {
  uint32_t archive = RAM_FREE_WORK_START + offset;
  uint32_t at = 4 * entries;
  for (uint32_t k = 0; k < entries; k++) {
    uint32_t size = texture_test::write_tim2(pictures[k], face_shape(), static_cast<uint8_t>(16 * k + seed));
    memcpy(port_at<uint8_t>(archive + 4 * k), &at, 4);
    at += texture_test::pack_literals(port_at<uint8_t>(archive + at), pictures[k], size);
    at = (at + 15) & ~15u;
  }
}

// The pixel bytes of an unpacked picture of that seed at `address`.
bool picture_at(uint32_t address, uint8_t seed) {
  uint8_t expect[4096];
  uint32_t size = texture_test::write_tim2(expect, face_shape(), seed);
  return memcmp(port_at<uint8_t>(address), expect, size) == 0;
}

uint32_t face_handle;
uint32_t free_area_before;

// The tests' own free work area, given back when the test ends so later tests see the start-up's.
struct faces_area {
  faces_area() { free_area_before = RAM_FREE_WORK_START; }
  ~faces_area() { RAM_FREE_WORK_START = free_area_before; }
};

void faces_setup() {
  static uint32_t area;
  if (area == 0) {
    flInitialize();
    area = flAllocMemory(0x800000);
  }
  fresh_select();
  RAM_FREE_WORK_START = area;
  memset(port_at<uint8_t>(area), 0, 0x800000);
  write_archive(mode_faces, 7, 1);
  write_archive(select_faces, 2, 2);
  write_archive(player_faces + 0x15000, 2, 3);
  texture_test::reset_slots();
  static uint8_t old_picture[4096];
  texture_test::write_tim2(old_picture, face_shape(), 200);
  face_handle = flCreateTextureFromTIM2_2(old_picture, 4);
  dm00_tex_conv[1] = 9;
  TexCtrlWork[2192 + 9] = 3;
  TexWork[3] = face_handle;
}

// True when the face texture's first 256 pixel bytes equal `pixels`.
bool texture_is(const uint8_t* pixels) {
  PL_CONTEXT lock{};
  if (flLockTexture(0, face_handle & 0xFFFF, &lock, 0) == 0) return false;
  bool same = memcmp(port_at<uint8_t>(lock.pixels), pixels, 256) == 0;
  flUnlockTexture(face_handle & 0xFFFF);
  return same;
}

// True when the face texture holds the pixels of a picture of that seed.
bool texture_holds(uint8_t seed) {
  uint8_t expect[4096];
  texture_test::write_tim2(expect, face_shape(), seed);
  return texture_is(port_at<uint8_t>(plTIM2GetPixelAddressFromImage(expect)));
}

// The face texture's pixels as they are now.
void texture_snapshot(uint8_t* out) {
  PL_CONTEXT lock{};
  memset(out, 0, 256);
  if (flLockTexture(0, face_handle & 0xFFFF, &lock, 0) == 0) return;
  memcpy(out, port_at<uint8_t>(lock.pixels), 256);
  flUnlockTexture(face_handle & 0xFFFF);
}

}  // namespace

TEST(menu_faces, loaders_unpack_their_archives_entry_and_refuse_one_past_it) {
  faces_area keep;
  faces_setup();
  static uint8_t out[4096];
  memset(out, 0, sizeof out);
  int32_t r0 = load_modface_set(port_addr(out), 5);
  bool mode5 = picture_at(port_addr(out), 16 * 5 + 1);
  memset(out, 0, sizeof out);
  int32_t r1 = load_selface_set(port_addr(out), 1);
  bool sel1 = picture_at(port_addr(out), 16 + 2);
  memset(out, 0, sizeof out);
  int32_t r2 = load_plface_set(port_addr(out), 1, 1);
  bool pl1 = picture_at(port_addr(out), 16 + 3);
  EXPECT_EQ(r0, 0);
  EXPECT_TRUE(mode5);
  EXPECT_EQ(r1, 0);
  EXPECT_TRUE(sel1);
  EXPECT_EQ(r2, 1);
  EXPECT_TRUE(pl1);

  // Past the count nothing is written and the index is a hole.
  faces_setup();
  struct bad {
    const char* label;
    int32_t (*run)(uint32_t);
    int32_t result;
    const char* hole;
  };
  static const bad bads[] = {
      {"mode index 7", [](uint32_t d) { return load_modface_set(d, 7); }, 0, "load_modface_set index"},
      {"select index 2", [](uint32_t d) { return load_selface_set(d, 2); }, 0, "load_selface_set index"},
      {"player index 2", [](uint32_t d) { return load_plface_set(d, 1, 2); }, 2, "load_plface_set index"},
      {"player index -1", [](uint32_t d) { return load_plface_set(d, 1, -1); }, -1, "load_plface_set index"},
      {"an empty player archive", [](uint32_t d) { return load_plface_set(d, 0, 0); }, 0, "load_plface_set index"},
  };
  for (const bad& b : bads) {
    CASE(b.label, 0);
    memset(out, 0xAB, sizeof out);
    uint32_t holes = flow_test::hole_calls(b.hole);
    EXPECT_EQ(b.run(port_addr(out)), b.result);
    EXPECT_EQ(out[0], 0xAB);
    EXPECT_EQ(flow_test::hole_calls(b.hole), holes + 1);
  }
}

TEST(menu_faces, mode_face_reload_picks_the_groove_face_of_a_side_in_play) {
  struct row {
    const char* label;
    uint8_t sides_in, challenger;
    int8_t groove;
    int32_t entry;  // -1: nothing reloaded
  };
  const row rows[] = {
      {"not in play: entry 6", 0, 1, 2, 6},   {"in play with groove 2", 2, 0, 2, 2},
      {"choosing with groove 2", 0, 2, 2, 2}, {"groove 7 stops at 6", 2, 0, 7, 6},
      {"a negative groove is refused", 2, 0, -1, -1},
  };
  faces_area keep;
  uint8_t before[256];
  for (const row& r : rows) {
    CASE(r.label, 0);
    faces_setup();
    texture_snapshot(before);
    SYSTEM_WORK* s = sys_work();
    s->sides_in = r.sides_in;
    s->challenger = r.challenger;
    player_work[1].team_groove = static_cast<uint8_t>(r.groove);
    uint32_t holes = flow_test::hole_calls("mod_face_reload index");
    mod_face_reload(1);
    if (r.entry < 0) {
      EXPECT_EQ(flow_test::hole_calls("mod_face_reload index"), holes + 1);
      EXPECT_TRUE(texture_is(before));
    } else {
      uint8_t seed = static_cast<uint8_t>(16 * r.entry + 1);
      EXPECT_TRUE(picture_at(RAM_FREE_WORK_START, seed));  // unpacked to the free work area's start
      EXPECT_TRUE(texture_holds(seed));
    }
  }
  // A mode archive of two entries has no entry 6: nothing is reloaded.
  faces_setup();
  write_archive(mode_faces, 2, 1);
  texture_snapshot(before);
  uint32_t holes = flow_test::hole_calls("mod_face_reload index");
  mod_face_reload(1);
  EXPECT_EQ(flow_test::hole_calls("mod_face_reload index"), holes + 1);
  EXPECT_TRUE(texture_is(before));
  mod_face_reload(2);
  EXPECT_TRUE(flow_test::hole_calls("mod_face_reload player") >= 1);
}

namespace {

int32_t text_step(PLW* p) {
  note("text_step", p->side_no, sel_work()->side_step[p->side_no & 1]);
  return 0;
}
void print_line(int32_t x, int32_t y, int32_t, const char*, ...) { note("print", x, y); }
void replay_step() { note("step"); }
int32_t replay_step_r() {
  note("step");
  return 0;
}
void fog(int32_t n) { note("fog_init", n); }
void light(int32_t n) { note("light_set", n); }
void window(int32_t n) { note("mes_window_ini", n); }
void camera(int32_t n) { note("camera_init", n); }

SYSTEM_WORK* text_select_setup() {
  SYSTEM_WORK* s = fresh_select();
  side_call::GTrPrint.fn = print_line;
  for (uint32_t i = 0; i < port_data_size_tex_sel_sub_jmp__960 / 4; i++) tex_sel_sub_jmp__960[i] = port_slot_of(&text_step);
  return s;
}

}  // namespace

TEST(menu_text_select, steps_run_each_sides_cell_then_the_stage_then_the_faces) {
  SYSTEM_WORK* s = text_select_setup();
  sel_work()->side_step[0] = 2;
  sel_work()->side_step[1] = 5;
  set_pad(0, 0, 0x0010);
  TextSelect();
  ASSERT_EQ(count("text_step"), 2u);
  EXPECT_EQ(events[find("text_step", 0)].b, 2);
  EXPECT_EQ(events[find("text_step", 1)].b, 5);
  EXPECT_TRUE(count("print") > 0);
  EXPECT_EQ(reinterpret_cast<const SEL_PSW*>(old_sw_data)->press, 0x0010);  // the pads kept

  // Step 3 is the stage step (its wrap is the select screen's): player 1's left and player 2's
  // right in one frame keep the stage, a punch moves to step 4, and no side step runs.
  text_select_setup();
  sel_work()->done_bits = 3;
  stage_type = 4;
  set_pad(0, 0, pad_left);
  set_pad(1, 0, pad_right);
  TextSelect();
  EXPECT_EQ(stage_type, 4u);
  EXPECT_EQ(sel_work()->done_bits, 3);
  set_pad(0, 0, 0);
  set_pad(1, 0, 0x0100);
  TextSelect();
  EXPECT_EQ(sel_work()->done_bits, 4);
  EXPECT_EQ(count("text_step"), 0u);

  for (uint8_t flag = 0; flag < 2; flag++) {
    CASE("load flag", flag);
    s = text_select_setup();
    sel_work()->done_bits = 4;
    s->scene_step = 1;
    s->load_flag = flag;
    player_work[0].team_count = 1;
    player_work[1].team_count = 1;
    TextSelect();
    EXPECT_EQ(s->scene_step, 2);
    EXPECT_EQ(count("LoadBin"), 2u);  // both sides' faces, loaded at once
    EXPECT_EQ(count("load_req"), flag ? 2u : 0u);
    if (flag) {
      EXPECT_TRUE(find("load_req", 6) >= 0 && find("load_req", 0) > find("load_req", 6));
    }
  }
  side_call::GTrPrint.fn = side_call::GTrPrint.real;
  port_apply_fixups(port_fixup_list1);
}

TEST(menu_setups, the_replay_scene_resets_and_loads_in_order) {
  fresh_select();
  using port_test::bind;
  bind(sel_call::Palette_Init, replay_step);
  bind(sel_call::Texture_Init, replay_step_r);
  bind(sel_call::Work_init_all, replay_step);
  bind(sel_call::LoadReqKill, replay_step);
  bind(sel_call::camera_init, camera);
  bind(side_call::fog_init, fog);
  bind(side_call::light_set, light);
  bind(match_call::mes_window_ini, window);
  gr_mes_on = 1;
  bg_type = 5;
  bg_color_tbl[0] = 0x11223344u;
  cs_replay00_sub();
  EXPECT_EQ(gr_mes_on, 0);
  EXPECT_EQ(bg_type, 0u);
  const char* order[] = {"step", "step", "step", "step", "camera_init", "fog_init", "light_set", "mes_window_ini", "load", "load", "load_set"};
  const int32_t args[] = {0, 0, 0, 0, 3, 0, 0, 0, 47, 7, 9};
  ASSERT_EQ(event_count, 11u);
  for (uint32_t i = 0; i < 11; i++) {
    CASE(order[i], static_cast<int32_t>(i));
    EXPECT_STREQ(events[i].what, order[i]);
    EXPECT_EQ(events[i].a, args[i]);
  }
  port_test::unbind(side_call::fog_init);
  port_test::unbind(side_call::light_set);
  port_test::unbind(match_call::mes_window_ini);
}
