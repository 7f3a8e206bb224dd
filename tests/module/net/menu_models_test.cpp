// The network menu's eleven models: their creation, and each kind frame by frame through the
// menu objects' dispatcher.
#include "port/records/sys.h"
#include "tests/module/net/net_fixture.h"

using namespace net_test;

namespace {

// The byte that kinds 4 and 5 read through their watched address; a test changes it between frames
// to steer both objects.
uint8_t watched;

// Takes a work's address as list_walk hands it out and views that work as a menu model.
NET_MENU_MODEL* model_at(uint32_t a) { return net_menu_model(work_at(a)); }

// Gives every table the models read a known content. With sub_step[2] at 0 the first plate is the
// current one, and with tmp_buff cleared an object of kind 4 stays hidden.
void fresh_models() {
  fresh();
  Sys = port_addr(SystemWork);
  sys_work()->sub_step[2] = 0;
  const float frames[12] = {-200, -150, 2, 200, -150, 2, -200, 150, 2, 200, 150, 2};
  memcpy(pos_tbl__227, frames, sizeof frames);
  const float base[3] = {1.0f, 2.0f, 3.0f};
  memcpy(pos_tbl__205, base, sizeof base);
  // Each entry is ten times its index, so a position tells which entry it came from: entry 6 reads
  // 60.
  for (int i = 0; i < 24; i++) pos_tbl00__279[i] = 10.0f * i;
  const float plates[3] = {-70, 0, 70};
  memcpy(ita_pos__248, plates, sizeof plates);
  mdl_tbl__206 = 5;
  const uint8_t frame_models[4] = {1, 2, 3, 4}, labels[3] = {17, 18, 19};
  memcpy(mdl_no__226, frame_models, 4);
  memcpy(mdl_no__267, labels, 3);
  memset(tmp_buff, 0, sizeof tmp_buff);
}

// One object of the given kind and index run by the dispatcher, as the creator makes it.
NET_MENU_MODEL* object(uint8_t kind, uint8_t index) {
  // Pulled to the top of list 3, so an object made later runs earlier. The result is used without
  // a test for null, so a work must be free.
  WORK* w = Pull_work(nullptr, 3, pull_top);
  NET_MENU_MODEL* m = net_menu_model(w);
  m->move = port_slot_of(&net_menu_mv);
  m->kind = kind;
  m->index = index;
  return m;
}

// The bit pattern of a float, for checks that allow no rounding: 1.0f is 0x3F800000.
uint32_t bits(float f) {
  uint32_t b;
  memcpy(&b, &f, 4);
  return b;
}

}  // namespace

TEST(net_menu_models, eleven_objects_at_the_head_of_list_3_or_as_many_as_the_pool_gives) {
  fresh_models();
  menu_model_set();
  uint32_t works[16];
  ASSERT_EQ(flow_test::list_walk(3, works, 16), 11);
  // Kind and index in the order of creation: one base, four frame pieces, three plates and three
  // labels, 1 + 4 + 3 + 3 = 11.
  const uint8_t made[11][2] = {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 0}, {2, 1}, {2, 2}, {3, 0}, {3, 1}, {3, 2}};
  for (int i = 0; i < 11; i++) {
    CASE("object", i);
    const NET_MENU_MODEL* m = model_at(works[10 - i]);  // the last made runs first
    EXPECT_EQ(m->kind, made[i][0]);
    EXPECT_EQ(m->index, made[i][1]);
    EXPECT_EQ(m->move, port_slot_of(&net_menu_mv));
  }
  fresh_models();
  // Empties the pool into list 7; giving five works back then leaves the creator room for five
  // objects. The fifth made is kind 1, index 3, and stands at the head.
  while (Pull_work(nullptr, 7, pull_end) != nullptr) {
  }
  for (int i = 0; i < 5; i++) Push_work(work_at(Work_chain_end[7]));
  menu_model_set();
  ASSERT_EQ(flow_test::list_walk(3, works, 16), 5);
  EXPECT_EQ(model_at(works[0])->kind, 1);
  EXPECT_EQ(model_at(works[0])->index, 3);
}

TEST(net_menu_models, the_base_is_placed_once) {
  fresh_models();
  NET_MENU_MODEL* m = object(0, 0);
  frames(1);
  EXPECT_EQ(m->shown, 1);
  EXPECT_EQ(m->phase, 1);
  EXPECT_EQ(m->flags, 1u);
  EXPECT_EQ(m->pos[2], 3.0f);
  EXPECT_EQ(m->number, 5);
  EXPECT_EQ(m->model, port_data_addr_model_work + 64);
  // A marker: if any later frame placed the base again, 77 would be gone.
  m->pos[0] = 77.0f;
  frames(5);
  EXPECT_EQ(m->pos[0], 77.0f);
}

TEST(net_menu_models, the_frame_pieces_open_in_20_frames_and_pieces_0_and_2_blink) {
  for (uint8_t index = 0; index < 4; index++) {
    CASE("piece", index);
    fresh_models();
    NET_MENU_MODEL* m = object(1, index);
    frames(1);
    EXPECT_EQ(m->scale[1], 0.0f);
    EXPECT_EQ(m->flags, 0x411u);
    EXPECT_EQ(m->number, index + 1);
    // The table holds x, y, z triples, so piece 1 reads entry 3 (200) and piece 2 reads entry 6
    // (-200): odd pieces stand on the right.
    EXPECT_EQ(m->pos[0], index % 2 ? 200.0f : -200.0f);
    EXPECT_EQ(m->colour[2], 1.0f);
    for (int f = 1; f < 20; f++) {
      frames(1);
      // The height grows by a twentieth each frame, so after 10 of these frames it is 0.5. Flag
      // 0x10 stays set until the piece is fully open.
      EXPECT_TRUE(near(m->scale[1], 0.05f * f, 1e-5f));
      EXPECT_EQ(m->flags & 0x10u, 0x10u);
    }
    frames(1);  // the timer runs out
    // The opening must end on exactly 1.0f, while the growing frames are allowed a tolerance.
    EXPECT_EQ(bits(m->scale[1]), 0x3F800000u);
    EXPECT_EQ(m->flags & 0x10u, 0u);
    EXPECT_EQ(m->phase, 2);
    bool blinks = index == 0 || index == 2;
    EXPECT_EQ(m->colour[1], blinks ? 0.0f : 1.0f);
    // The blink: up by 1/30 for 30 frames, one frame held, then down.
    float last = m->colour[1];
    // Thirty steps of 1/30 take a blinking piece from 0 to 1; pieces 1 and 3 stand at 1
    // throughout.
    for (int f = 1; f <= 30; f++) frames(1);
    EXPECT_TRUE(near(m->colour[1], 1.0f, 1e-4f));
    if (blinks) EXPECT_TRUE(m->colour[1] > last);
    last = m->colour[1];
    frames(1);
    EXPECT_EQ(m->colour[1], last);  // held
    frames(1);
    EXPECT_TRUE(blinks ? m->colour[1] < last : m->colour[1] == last);
    EXPECT_EQ(m->colour[3], m->colour[1]);
  }
}

TEST(net_menu_models, the_current_plate_pulses_and_the_labels_brighten_from_their_first_frame) {
  fresh_models();
  NET_MENU_MODEL* plate[3];
  NET_MENU_MODEL* label[3];
  for (uint8_t i = 0; i < 3; i++) {
    plate[i] = object(2, i);
    label[i] = object(3, i);
  }
  frames(1);
  for (int i = 0; i < 3; i++) {
    CASE("first frame", i);
    EXPECT_EQ(plate[i]->number, 16);
    // The heights come from ita_pos__248: -70, 0 and 70.
    EXPECT_EQ(plate[i]->pos[1], ita_pos__248[i]);
    EXPECT_EQ(plate[i]->pos[2], -15.0f);
    EXPECT_EQ(plate[i]->flags, 0x421u);
    EXPECT_EQ(plate[i]->colour[2], 0.1875f);
    EXPECT_EQ(label[i]->number, 17 + i);
    EXPECT_EQ(label[i]->flags, 0x401u);
    EXPECT_EQ(label[i]->colour[1], i == 0 ? 1.0f : 0.5f);
    EXPECT_EQ(label[i]->pos[1], i == 2 ? 98.0f : 0.0f);
  }
  frames(1);
  EXPECT_EQ(plate[0]->colour[0], 1.0f);
  // The pulse starts at full brightness and falls first; 30 steps of 1/30 bring it to 0, where the
  // step changes its sign.
  EXPECT_EQ(plate[0]->size_step, -1.0f / 30.0f);
  EXPECT_EQ(plate[1]->colour[1], 0.5f);
  frames(30);
  EXPECT_TRUE(near(plate[0]->colour[0], 0.0f, 1e-4f));
  EXPECT_EQ(plate[0]->size_step, 1.0f / 30.0f);
  frames(1);
  EXPECT_TRUE(near(plate[0]->colour[0], 1.0f / 30.0f, 1e-4f));

  // Moving the choice starts plate 1 at full brightness with a falling step, and puts plate 0 back
  // to its resting colours with its sub_phase at 0.
  sys_work()->sub_step[2] = 1;
  frames(1);
  EXPECT_EQ(plate[1]->colour[0], 1.0f);
  EXPECT_EQ(plate[1]->colour[1], 1.0f);
  EXPECT_EQ(plate[1]->size_step, -1.0f / 30.0f);
  EXPECT_EQ(plate[0]->colour[0], 1.0f);
  EXPECT_EQ(plate[0]->colour[1], 0.5f);
  EXPECT_EQ(plate[0]->sub_phase, 0);
  EXPECT_EQ(label[1]->colour[3], 1.0f);
  EXPECT_EQ(label[0]->colour[3], 0.5f);
  frames(1);
  EXPECT_TRUE(near(plate[1]->colour[0], 1.0f - 1.0f / 30.0f, 1e-5f));
}

TEST(net_menu_models, the_watched_byte_places_or_numbers_the_two_spare_kinds) {
  fresh_models();
  NET_MENU_MODEL* four = object(4, 1);
  NET_MENU_MODEL* five = object(5, 2);
  four->watched = five->watched = port_addr(&watched);
  watched = 1;
  // With tmp_buff still zero the object of kind 4 stays hidden, while kind 5 is shown regardless.
  frames(1);
  EXPECT_EQ(four->shown, 0);
  EXPECT_EQ(four->number, 29);
  EXPECT_EQ(five->shown, 1);
  EXPECT_EQ(five->number, 35);
  tmp_buff[0] = 1;
  tmp_buff[1] = 1;
  watched = 0;
  frames(1);
  EXPECT_EQ(four->shown, 1);
  // The third triple of the table, so x is 60.
  EXPECT_EQ(four->pos[0], pos_tbl00__279[3 * 2]);
  EXPECT_EQ(five->number, 34);
  // A watched byte other than 0 or 1 leaves the picture where it stands.
  watched = 7;
  four->pos[0] = -1.0f;
  frames(1);
  EXPECT_EQ(four->pos[0], -1.0f);
  // For index 2 the number is 34 plus the watched byte, whatever its value: 34 for 0, 35 for 1 and
  // 41 for 7.
  EXPECT_EQ(five->number, 30 + 4 + 7);
  // Another object named, or none shown: nothing changes.
  watched = 1;
  tmp_buff[0] = 0;
  frames(1);
  EXPECT_EQ(four->pos[0], -1.0f);
}
