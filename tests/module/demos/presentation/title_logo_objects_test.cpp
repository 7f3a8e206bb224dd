// The title logo's objects: creation by the records, placing by type with and without the
// variant, the spin, the pulse, the magma layers' keys and texture scroll.
#include <math.h>
#include <stdint.h>
#include <string.h>

#include "game/menus/select/select_calls.h"
#include "tests/module/demos/presentation/present_fixture.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"

using namespace present_test;

namespace {

int32_t voices[8];
int32_t voice_count;
void record_voice(int32_t id, int32_t) {
  if (voice_count < 8) voices[voice_count] = id;
  voice_count++;
}

// Record t: type t, model 10 + t (or `models`), spinning when t is odd; place t {t, 2t, -3t};
// colour keys at frames 0, 10, 30 then the end; alpha keys 0.5, 1.0, 0.0.
void logo_tables(const uint8_t* models = nullptr) {
  for (uint8_t t = 0; t < 8; t++) {
    const uint8_t r[8] = {models ? models[t] : static_cast<uint8_t>(10 + t), t, 20, 30, 40, 50, 60,
                          static_cast<uint8_t>(t % 2)};
    memcpy(&dm15_00_data[8 * t], r, 8);
    const float p[3] = {static_cast<float>(t), 2.0f * t, -3.0f * t};
    memcpy(&dm15_00_pos[3 * t], p, 12);
  }
  memset(dm15_00_maguma00, 0, sizeof dm15_00_maguma00);
  memset(dm15_00_maguma01, 0, sizeof dm15_00_maguma01);
  const int32_t frames[4] = {0, 10, 30, 9999};
  const float rgb[4][3] = {{0.2f, 0.4f, 0.6f}, {0.4f, 0.4f, 0.0f}, {1.0f, 0.1f, 0.3f}, {0, 0, 0}};
  const float alpha[4] = {0.5f, 1.0f, 0.0f, 0.0f};
  for (int k = 0; k < 4; k++) {
    put<int32_t>(&dm15_00_maguma00[16 * k], frames[k]);
    memcpy(&dm15_00_maguma00[16 * k + 4], rgb[k], 12);
    put<int32_t>(&dm15_00_maguma01[8 * k], frames[k]);
    put<float>(&dm15_00_maguma01[8 * k + 4], alpha[k]);
  }
}

// A fresh game with the variant flag as given and the eight objects made.
void fresh_logo(bool variant, const uint8_t* models = nullptr) {
  flow_test::fresh_game();
  sys_work()->blocking_kind = variant ? 1 : 0;
  logo_tables(models);
  voice_count = 0;
  port_test::bind(sel_call::VorqSnd_sl_vo_Req, record_voice);
  dm15_00_set();
}

WORK* of_type(uint8_t t) {
  for (uint32_t list = 0; list < 2; list++)
    for (uint32_t a = Work_chain_top[list]; a != 0; a = work_at(a)->next)
      if (work_at(a)->kind[0] == t) return work_at(a);
  return nullptr;
}

void frame() {
  Work_move(0);
  Work_move(1);
}

}  // namespace

TEST(title_logo_objects, creation_copies_the_records_by_list) {
  static const uint8_t models[8] = {0xF0, 1, 2, 3, 4, 5, 6, 7};
  fresh_logo(false, models);
  port_test::unbind(sel_call::VorqSnd_sl_vo_Req);
  EXPECT_EQ(Work_chain_ctr[0], 4);  // the spinning ones
  EXPECT_EQ(Work_chain_ctr[1], 4);
  WORK* w = of_type(0);
  ASSERT_TRUE(w != nullptr);
  EXPECT_EQ(w->frame_no, -16);  // the model byte is signed
  EXPECT_EQ(w->kind[2], 0xF0);
  EXPECT_EQ(w->kind[1], 20);
  EXPECT_EQ(w->kind[3], 30);
  EXPECT_EQ(w->char_id, 40);
  EXPECT_EQ(w->speed_x, 50);
  EXPECT_EQ(w->speed_y, 60);
  EXPECT_EQ(w->accel_x, 0);
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(w->phase, 0);
  EXPECT_EQ(w->model, port_addr(model_work) + 64);
  EXPECT_EQ(w->move, port_slot_of(&dm15_00_00));
  EXPECT_EQ(of_type(7)->accel_x, 1);
  EXPECT_EQ(work_at(Work_chain_top[0])->kind[0], 1);  // at the end of the list, in table order
  // An empty pool stops the creation: the records after it are left out.
  flow_test::fresh_game();
  leave_free(3);
  EXPECT_EQ(dm15_00_set(), 0);
  int32_t made = 0;
  for (uint32_t list = 0; list < 2; list++)
    for (uint32_t a = Work_chain_top[list]; a != 0; a = work_at(a)->next)
      made += work_at(a)->move == port_slot_of(&dm15_00_00);
  EXPECT_EQ(made, 3);
  EXPECT_EQ(Work_free_ctr, 0);
}

TEST(title_logo_objects, placing_by_type_and_variant) {
  for (int variant = 0; variant < 2; variant++) {
    CASE("variant", variant);
    static const uint8_t models[8] = {0, 1, 2, 3, 6, 5, 4, 7};
    fresh_logo(variant != 0, models);
    frame();
    int32_t shown = 0;
    for (uint32_t list = 0; list < 2; list++)
      for (uint32_t a = Work_chain_top[list]; a != 0; a = work_at(a)->next) shown += work_at(a)->shown;
    EXPECT_EQ(shown, variant ? 7 : 8);
    EXPECT_EQ(of_type(5) == nullptr, variant != 0);
    // Type 4 (not spinning): plain; the variant moves it and shows model 7 for 6.
    WORK* four = of_type(4);
    EXPECT_EQ(four->pos[0], variant ? 34.0f : 4.0f);
    EXPECT_EQ(four->pos[1], variant ? -74.25f : 8.0f);
    EXPECT_EQ(four->pos[2], -12.0f);
    EXPECT_EQ(four->disp_flags, 0x1u);
    EXPECT_EQ(four->frame_no, variant ? 7 : 6);
    WORK* six = of_type(6);
    EXPECT_EQ(six->frame_no, variant ? 3 : 4);
    EXPECT_EQ(six->disp_flags, 0x441u);
    EXPECT_EQ(six->rgb[2], 0.99f);
    EXPECT_EQ(six->trans_type, 1);
    EXPECT_EQ(six->trans_no, 1);
    EXPECT_EQ(six->timer0, 48);
    EXPECT_EQ(of_type(7)->timer0, 0);
    EXPECT_EQ(of_type(7)->disp_flags, 0x455u);
    // Type 3 spins: scaled by 10, turned to 360.
    WORK* three = of_type(3);
    EXPECT_EQ(three->pos[1], 60.0f);
    EXPECT_EQ(three->scale_y, 10.0f);
    EXPECT_EQ(three->angle[1], 360.0f);
    EXPECT_EQ(three->disp_flags, 0x15u);
    // The magma layers are always scaled; the first asks for voices 4 and 1.
    WORK* one = of_type(1);
    EXPECT_EQ(one->pos[2], -30.0f);
    EXPECT_EQ(one->disp_flags, 0x4415u);
    EXPECT_EQ(one->rgb[1], 0.4f);
    WORK* two = of_type(2);
    EXPECT_EQ(two->pos[0], 20.0f);
    EXPECT_EQ(two->disp_flags, 0x31u);
    EXPECT_EQ(two->alpha, 0.5f);
    EXPECT_EQ(voice_count, 2);
    EXPECT_EQ(voices[0], 4);
    EXPECT_EQ(voices[1], 1);
    port_test::unbind(sel_call::VorqSnd_sl_vo_Req);
  }
  CASE(nullptr, 0);
  // A spinning type 4 in the variant: the moved place times 10.
  fresh_logo(true);
  port_test::unbind(sel_call::VorqSnd_sl_vo_Req);
  WORK* four = of_type(4);
  four->accel_x = 1;
  frame();
  EXPECT_EQ(four->pos[0], 340.0f);
  EXPECT_EQ(four->pos[1], -742.5f);
}

TEST(title_logo_objects, spin_pulse_and_scroll) {
  fresh_logo(false);
  port_test::unbind(sel_call::VorqSnd_sl_vo_Req);
  frame();
  WORK* spin = of_type(3);
  WORK* six = of_type(6);
  WORK* one = of_type(1);
  float angle_low = 1000.0f, angle_high = 0.0f;
  float pulse[97];
  float u_before_512 = 0.0f;
  for (int32_t f = 1; f <= 512; f++) {
    frame();
    if (f == 1) EXPECT_TRUE(fabsf(spin->angle[1] - 719.4f) < 1e-3f);
    if (angle_low > spin->angle[1]) angle_low = spin->angle[1];
    if (angle_high < spin->angle[1]) angle_high = spin->angle[1];
    if (f <= 96) pulse[f] = six->rgb[0];
    if (f == 511) u_before_512 = one->tex_scroll[0];
    EXPECT_EQ(six->rgb[1], six->rgb[0]);
  }
  EXPECT_TRUE(angle_low > 360.0f && angle_high <= 720.0f);
  EXPECT_TRUE(fabsf(pulse[1] - 0.969167f) < 1e-4f);
  EXPECT_TRUE(fabsf(pulse[47] - 0.010833f) < 1e-4f);
  EXPECT_EQ(pulse[48], 0.0f);
  EXPECT_TRUE(fabsf(pulse[49] - 0.0208333f) < 1e-5f);
  EXPECT_TRUE(fabsf(pulse[95] - 0.979167f) < 1e-4f);
  EXPECT_EQ(pulse[96], 0.99f);
  // U reaches 1.0 on the 512th move and starts over in the same frame.
  EXPECT_EQ(u_before_512, 511.0f / 512.0f);
  EXPECT_EQ(one->tex_scroll[0], 0.0f);
}

TEST(title_logo_objects, keys_run_and_loop) {
  fresh_logo(false);
  port_test::unbind(sel_call::VorqSnd_sl_vo_Req);
  frame();
  WORK* one = of_type(1);
  WORK* two = of_type(2);
  struct row {
    int32_t frame;
    float r, alpha;
  } rows[] = {{1, 0.22f, 0.55f}, {10, 0.4f, 1.0f}, {20, 0.7f, 0.5f}, {29, 0.97f, 0.05f}, {30, 0.22f, 0.55f},
              {31, 0.24f, 0.6f}};
  int32_t f = 0;
  for (const row& r : rows) {
    CASE("frame", r.frame);
    while (f < r.frame) {
      frame();
      f++;
    }
    EXPECT_TRUE(fabsf(one->rgb[0] - r.r) < 1e-5f);
    EXPECT_TRUE(fabsf(two->alpha - r.alpha) < 1e-5f);
  }
  CASE(nullptr, 0);
  // At the end key (frame 30) the counter started over at 1, heading for key 1.
  EXPECT_EQ(one->rtn[2], 1);
}

TEST(title_logo_objects, key_lists_that_do_not_start_at_0_or_never_end) {
  fresh_logo(false);
  port_test::unbind(sel_call::VorqSnd_sl_vo_Req);
  // Key 0 at frame 5: until then the value is key 0's.
  put<int32_t>(&dm15_00_maguma00[0], 5);
  frame();
  WORK* one = of_type(1);
  frame();
  EXPECT_EQ(one->rtn[2], 0);
  EXPECT_EQ(one->rgb[0], 0.2f);
  // Eight keys without the end: the index stops on the last record and holds its value.
  for (int k = 0; k < 8; k++) {
    put<int32_t>(&dm15_00_maguma00[16 * k], 10 * k);
    put<float>(&dm15_00_maguma00[16 * k + 4], 0.1f * k);
  }
  uint32_t before = flow_test::hole_calls("dm15_00_maguma00 end key");
  for (int i = 0; i < 120; i++) frame();
  EXPECT_EQ(one->rtn[2], 7);
  EXPECT_TRUE(fabsf(one->rgb[0] - 0.7f) < 1e-5f);
  EXPECT_TRUE(flow_test::hole_calls("dm15_00_maguma00 end key") > before);
}
