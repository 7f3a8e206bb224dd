// Stage 0x05's arrival sequence: once the approaching object has arrived, its turning piece sends
// out four gliders with their children and, 361 frames later, three groups (a leader, a partner,
// an unseen swing driver and members) that glide in, play their pictures and swing; the gliding
// piece moves off past its two lit children and releases two hovering gliders, the first of which
// ends by making an object that settles and swings with two animated children.
#include <string.h>

#include "data_symbols.h"
#include "game/stages/st05.h"

using namespace st05;
namespace sc = stage_call;

namespace {

// Works here pass control along by watching phases: a follower waits until the work its owner link
// names has gone far enough, then runs its own count. The turning piece creates the gliders and
// groups; a leader reaching phase 2 starts its driver and members, and the driver then sets the
// timer of leader and partner so that their pictures play. In many works pos0 holds a target until
// the glide starts and the per-frame step afterwards, so read it together with the phase. When the
// pool is empty, the creating functions stop and keep what they have made.
constexpr int32_t groups = 3;
// The member table has room for four 16-byte records a group: a 16-bit model at byte 0 and a
// three-float target at byte 4. Group 2, member 1 starts at 64 * 2 + 16 * 1 = 144.
constexpr uint32_t member_bytes = 16, group_bytes = 64;

const float* position_record(int32_t r) { return &st05_def_tbl[3 * r]; }
const float* colour_record(int32_t r) { return &st05_argb_tbl[4 * r]; }

int32_t picture_offset(int32_t total, int32_t t, int32_t count) {
  return sc::stg_mdlmove_calc(port_data_addr_st05_s00B_chr, total, t, count);
}

// A work at the end of list 7.
STAGE_WORK* made_last(int32_t model) { return made(nullptr, pull_end, model); }

// A glider of the turning piece: its start and target, the steps over `frames`.
STAGE_WORK* glider(WORK* piece, int32_t model, const float* record, float frames) {
  STAGE_WORK* w = made(piece, pull_next, model);
  if (w == nullptr) return nullptr;
  w->draw_flags = 0x1;
  w->owner = port_addr(piece);
  w->kind = 9;
  copy3(w->pos, record);
  // pos0 gets the finished step here, unlike in the heads and members, whose pos0 keeps the target
  // until their glide starts.
  glide_steps(w->pos0, record + 3, record, frames);
  return w;
}

// A child of glider g from its 36-byte record {threshold x, two more, start, target}.
bool glider_child(STAGE_WORK* g, int32_t model, const float* record) {
  STAGE_WORK* w = made(as_work(g), pull_next, model);
  if (w == nullptr) return false;
  w->draw_flags = 0x1;
  w->owner = port_addr(g);
  w->kind = 10;
  // fade_step carries no colour here: its first float is the x that st05_0A_move compares with the
  // glider's. pos0 keeps the target until that test is met.
  copy3(w->fade_step, record);
  copy3(w->pos, record + 3);
  copy3(w->pos0, record + 6);
  return true;
}

// A group's leader (record g of st05_05_tbl2) or partner (record 3 + g).
struct head_record {
  int16_t model;
  uint8_t pad[2];
  float start[3], target[3];
};
// head_of steps through a byte table by sizeof, so the struct has to match the record: 2 + 2 + 12
// + 12 = 28 bytes, which puts record 4 at byte 112.
static_assert(sizeof(head_record) == 28);

head_record head_of(int32_t r) {
  head_record h;
  memcpy(&h, &st05_05_tbl2[sizeof h * static_cast<uint32_t>(r)], sizeof h);
  return h;
}

// Leader and partner get the same group number in index and differ in param, which st05_0B_move
// reads to decide who steps the pictures (0) and who copies them (1).
void head_set(STAGE_WORK* w, int32_t g, const head_record& h, uint8_t partner_flag) {
  w->index = static_cast<uint8_t>(g);
  w->draw_flags = 0x1;
  w->counter = 0;
  w->kind = 11;
  copy3(w->pos, h.start);
  copy3(w->pos0, h.target);
  w->param = partner_flag;
}

// The members of group g after its driver d; false when the pool ran out.
bool members_of(int32_t g, STAGE_WORK* d) {
  const int32_t count = st05_05_lp_cnt[g];
  for (int32_t j = 0; j < count; j++) {
    const uint32_t at = group_bytes * static_cast<uint32_t>(g) + member_bytes * static_cast<uint32_t>(j);
    if (at + member_bytes > port_data_size_st05_05_flag) break;  // past the table: no more members
    int16_t model;
    memcpy(&model, &st05_05_flag[at], 2);
    STAGE_WORK* m = made(as_work(d), pull_next, model);
    // An empty pool ends the whole build: false makes st05_05_pull_sub2 return, whereas the
    // table's end above still gives true and lets the next group be made.
    if (m == nullptr) return false;
    memcpy(m->pos0, &st05_05_flag[at + 4], 12);
    m->draw_flags = 0x40F;
    m->base_model = static_cast<uint8_t>(g);
    m->index = static_cast<uint8_t>(j);
    m->kind = 12;
    copy3(m->pos, &st05_05_start_pos[3 * g]);
    copy3(m->fade_step, &st05_05_col_chg[3 * g]);
    copy3(m->ang, position_record(1 + g));
    colour_set(m, colour_record(1 + g));
    // The owner is the driver, not the leader: members copy the driver's angle and reach the
    // leader's phase through the driver's own owner link.
    m->owner = port_addr(d);
  }
  return true;
}

}  // namespace

extern "C" {

void st05_05_pull_sub(WORK* piece) {
  for (int32_t f = 0; f < 2; f++) {
    STAGE_WORK* g = glider(piece, 52 + f, &st05_05_tbl6[6 * f], 360.0f);
    if (g == nullptr) return;
    g->counter = 0;
  }
  for (int32_t f = 0; f < 2; f++) {
    STAGE_WORK* g = glider(piece, 56 + f, &st05_05_tbl6_1[6 * f], 359.0f);
    if (g == nullptr) return;
    g->counter = 359;
    // Child records go in pairs: glider f = 1 takes records 2 and 3, at floats 18 and 27 of the
    // table.
    if (!glider_child(g, 58 + f, &st05_05_tbl6_2[9 * (2 * f)])) return;
    if (!glider_child(g, 60 + f, &st05_05_tbl6_2[9 * (2 * f + 1)])) return;
  }
}

// Leaders are records 0 to 2 of the head table and partners records 3 and 4, so group 2 goes
// without a partner. A group is finished before the next begins, because its links need the works
// just made: partner and driver point to the leader, members to the driver.
void st05_05_pull_sub2() {
  for (int32_t g = 0; g < groups; g++) {
    const head_record lh = head_of(g);
    STAGE_WORK* l = made_last(lh.model);
    if (l == nullptr) return;
    head_set(l, g, lh, 0);
    STAGE_WORK* p = nullptr;
    if (g < 2) {
      const head_record ph = head_of(3 + g);
      p = made(as_work(l), pull_next, ph.model);
      if (p == nullptr) return;
      head_set(p, g, ph, 1);
      colour_set(p, colour_record(0));  // kept, not drawn
      p->owner = port_addr(l);
    }
    // The driver is pulled directly instead of through made(), which would give it a model; it
    // serves to carry timing and ang[0] for the others.
    WORK* dn = sc::Pull_work(as_work(l), work_list_stage, pull_next);
    if (dn == nullptr) return;
    STAGE_WORK* d = stage_work_of(dn);
    d->move = port_slot_of(stage_wk_move);
    d->base_model = static_cast<uint8_t>(g);
    d->kind = 14;
    copy3(d->ang, position_record(1 + g));
    d->owner = port_addr(l);
    if (p != nullptr) partner(d) = port_addr(p);
    if (!members_of(g, d)) return;
  }
}

// Until the owner's phase passes 3, this work copies its position and scale frame by frame; then
// it takes a fixed place and turns by itself, with fade_step as the angle steps. Without an owner
// it goes on waiting in phase 1.
void st05_05_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  switch (w->phase) {
    case 0:
      w->shown = 1;
      w->phase = 1;
      [[fallthrough]];
    case 1: {
      const STAGE_WORK* o = owner_of(w);
      if (o == nullptr) break;
      if (o->phase <= 3) {
        copy3(w->pos, o->pos);
        copy3(w->scale, o->scale);
        break;
      }
      model_set(w, 5);
      w->pos[0] = 61.884f;
      w->pos[1] = 11.804f;
      w->pos[2] = -107.959f;
      // 9.365, -5.0 and 92.4 degrees over the 360-frame turn.
      w->fade_step[0] = 0.026013888f;
      w->fade_step[1] = -0.013888889f;
      w->fade_step[2] = 0.25666666f;
      w->counter = 360;
      w->phase = 2;
      st05_05_pull_sub(work);
      sc::VorqSnd_sw_vo_Req(work, 9);
      break;
    }
    case 2:
      // From 360 the count gives 359 down to 0 on the 360 turning frames; the next call finds -1
      // and makes the groups.
      w->counter = static_cast<int16_t>(w->counter - 1);
      if (w->counter >= 0) {
        for (int32_t k = 0; k < 3; k++) w->ang[k] = add(w->ang[k], w->fade_step[k]);
        break;
      }
      w->phase = 3;
      st05_05_pull_sub2();
      sc::VorqSnd_sw_vo_Req(work, 10);
      break;
    default:
      break;
  }
}

void st05_09_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  switch (w->phase) {
    case 0:
      w->counter = 360;
      w->shown = 1;
      w->phase = 1;
      [[fallthrough]];
    case 1:
      if (glide_frame(w)) break;
      // Phase 2 is also the signal on which st05_0A_move hides a glider's children.
      w->phase = 2;
      // model_set changes the base as well, so after 57 becomes 55 the test for 56 fails and at
      // most one switch is made. Models 52 and 53 match neither test and stay.
      if (model_base(w) == 57) model_set(w, 55);
      if (model_base(w) == 56) model_set(w, 54);
      break;
    default:
      break;
  }
}

// The child stays hidden until the glider's x is at or below the threshold in fade_step[0]. It
// then glides, waits for the glider's phase to pass 1, hides, and on the following call hands
// itself to Push_work.
void st05_0A_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  const STAGE_WORK* o = owner_of(w);
  if (o == nullptr) return;
  switch (w->phase) {
    case 0: {
      if (w->fade_step[0] < o->pos[0]) break;
      w->shown = 1;
      // The glide is fitted to the glider's remaining count: with 100 left, the child covers its
      // distance in 99 equal steps. Zero and below are split off because left is the divisor.
      const int32_t left = o->counter - 1;
      if (left <= 0) {
        // Met with a frame or less of the glider left: the child is at its place at once.
        copy3(w->pos, w->pos0);
        w->phase = 2;
        break;
      }
      w->phase = 1;
      w->counter = static_cast<int16_t>(left);
      // Target and steps share pos0. This works because glide_steps reads an axis's target before
      // writing that axis's step; the target is gone afterwards, so this must run once.
      glide_steps(w->pos0, w->pos0, w->pos, stage_f32(left));
      break;
    }
    case 1:
      if (!glide_frame(w)) w->phase = 2;
      break;
    case 2:
      if (o->phase > 1) {
        w->shown = 0;
        w->phase = 3;
      }
      break;
    case 3:
      sc::Push_work(work);
      break;
    default:
      break;
  }
}

// Phase 1 is a 20-frame glide, phase 2 waits for the driver's signal in timer, and phase 3 plays
// the pictures. Other works read these numbers: driver and members start on the leader's phase 2,
// and the partner stops copying at its phase 4.
void st05_0B_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  switch (w->phase) {
    case 0:
      w->counter = 20;
      w->shown = 1;
      w->phase = 1;
      glide_steps(w->pos0, w->pos0, w->pos, 20.0f);
      sc::VorqSnd_sw_vo_Req(work, 11);
      break;
    case 1:
      if (glide_frame(w)) break;
      // Cleared before the wait so that an old value isn't taken for the signal. The driver raises
      // it later, after counting 50 frames from the leader's phase 2.
      w->timer = 0;
      w->phase = 2;
      break;
    case 2:
      if (w->timer == 0) break;
      w->counter = 0;
      w->phase = 3;
      // index is the group number, so both leader and partner of group 1 make this request.
      if (w->index == 1) sc::VorqSnd_sw_vo_Req(work, 13);
      break;
    case 3:
      if (w->param == 0) {
        w->counter = static_cast<int16_t>(w->counter + 1);
        // The count rises before the test, so pictures are worked out for 1 to 23, and the 24th
        // call ends the run with the last one still set.
        if (w->counter < 24) {
          const int32_t e = picture_offset(24, w->counter, 3);
          // refresh passes the offset to the partner, which adds it to its own base model and so
          // keeps step with the leader.
          w->refresh = static_cast<uint8_t>(e);
          picture_set(w, e);
        } else {
          w->phase = 4;
        }
      } else {
        const STAGE_WORK* l = owner_of(w);
        if (l == nullptr) break;
        if (l->phase < 4) {
          picture_set(w, l->refresh);
        } else {
          w->phase = 4;
        }
      }
      break;
    default:
      break;
  }
}

// Members and driver both wait for the leader's phase 2 and both count 50, so the glide ends about
// when the driver lets leader and partner play.
void st05_0C_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  const STAGE_WORK* d = owner_of(w);
  if (d == nullptr) return;
  switch (w->phase) {
    case 0: {
      const STAGE_WORK* l = owner_of(d);
      if (l == nullptr || l->phase < 2) break;
      w->counter = 50;
      w->shown = 1;
      w->phase = 1;
      glide_steps(w->pos0, w->pos0, w->pos, 50.0f);
      break;
    }
    case 1:
      // This runs before the move, so it sees the position of the previous frame, and it runs once
      // more on the frame the glide ends.
      color_add(w->fade_step[0], w->pos[0], work, 10);
      if (!glide_frame(w)) w->phase = 2;
      break;
    case 2:
      // glide_frame left the counter at -1, so the first call here makes it 0 and the pictures run
      // over 0 to 23 without a reset.
      w->counter = static_cast<int16_t>(w->counter + 1);
      if (w->counter > 23) {
        w->phase = 3;
      } else {
        picture_set(w, picture_offset(24, w->counter, 3));
      }
      break;
    case 3:
      w->ang[0] = d->ang[0];
      break;
    default:
      break;
  }
}

void st05_0E_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  STAGE_WORK* l = owner_of(w);
  if (l == nullptr) return;
  switch (w->phase) {
    case 0:
      if (l->phase < 2) break;
      w->counter = 50;
      w->shown = 0;
      w->phase = 1;
      break;
    case 1:
      w->counter = static_cast<int16_t>(w->counter - 1);
      if (w->counter >= 0) break;
      w->phase = 2;
      l->timer = 1;
      // st05_05_pull_sub2 sets this link for groups 0 and 1; when linked() gives null, the signal
      // goes to the leader alone.
      if (STAGE_WORK* p = linked(partner(w))) p->timer = 1;
      // The 24 frames before the swing match the 24 pictures the members play before they take
      // over ang[0].
      w->counter = 24;
      break;
    case 2:
      if (!count_over(w)) break;
      w->phase = 3;
      [[fallthrough]];
    case 3:
      w->counter = 0;
      w->phase = 4;
      [[fallthrough]];
    case 4: {
      // The swing starts from 1. With n = 100 the table is read for 1 to 99, the 100th call keeps
      // the angle and returns to phase 3, and the next call reads 1 again, so the period is n
      // frames.
      w->counter = static_cast<int16_t>(w->counter + 1);
      const uint32_t g = w->base_model;
      if (g >= port_data_size_st05_0c01_mx / 4) break;  // no swing of its own
      const int32_t n = st05_0c01_mx[g];
      if (w->counter >= n) {
        w->phase = 3;
        break;
      }
      const uint32_t angles = st05_0c01_ang_adrs[g];
      if (!port_in_module(angles, 16 * 4)) break;  // keeps its angle
      w->ang[0] = stg_tblmove_calc(angles, n, w->counter, 16);
      break;
    }
    default:
      break;
  }
}

void st05_03_pull_sub(WORK* piece) {
  for (int32_t n = 0; n < 2; n++) {
    STAGE_WORK* w = made_last(107 + n);
    if (w == nullptr) return;
    w->draw_flags = 0x1;
    w->kind = 16;
    w->owner = port_addr(piece);
    w->index = static_cast<uint8_t>(n);
    copy3(w->pos, &st05_03_pull_pos[6 * n]);
    copy3(w->pos0, &st05_03_pull_pos[6 * n + 3]);
    // counter is the length of the flight, which st05_10_move also uses as the divisor for its
    // steps; phase6 is the delay before it.
    w->counter = n == 0 ? 300 : 340;
    w->phase6 = n == 0 ? 60 : 100;
  }
}

void st05_03_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  switch (w->phase) {
    case 0: {
      const STAGE_WORK* o = owner_of(w);
      if (o == nullptr || o->phase < 4) break;
      w->counter = 240;
      w->shown = 1;
      w->phase = 1;
      // The steps are kept in scale[0] and scale[2], so those hold no size here. pos0 remains the
      // target, and y is left alone.
      w->scale[0] = div(sub(w->pos0[0], w->pos[0]), 240.0f);
      w->scale[2] = div(sub(w->pos0[2], w->pos[2]), 240.0f);
      break;
    }
    case 1:
      w->counter = static_cast<int16_t>(w->counter - 1);
      if (w->counter >= 0) {
        w->pos[0] = add(w->pos[0], w->scale[0]);
        w->pos[2] = add(w->pos[2], w->scale[2]);
        break;
      }
      w->phase = 2;
      st05_03_pull_sub(work);
      break;
    default:
      break;
  }
}

// The child waits until the gliding piece leaves phase 0, then calls color_sub with its own
// pos0[0] and the piece's x until the result is nonzero.
void st05_04_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  const STAGE_WORK* o = owner_of(w);
  if (o == nullptr) return;
  switch (w->phase) {
    case 0:
      w->shown = 1;
      w->phase = 1;
      break;
    case 1:
      if (o->phase > 0) {
        w->fade_step[0] = 0.6f;
        w->fade_step[1] = 0.7f;
        w->fade_step[2] = 0.9f;
        w->phase = 2;
      }
      break;
    case 2:
      if (color_sub(w->pos0[0], o->pos[0], work, 10) != 0) w->phase = 3;
      break;
    default:
      break;
  }
}

void st05_10_pull_sub() {
  STAGE_WORK* k = made_last(109);
  if (k == nullptr) return;
  k->draw_flags = 0x3;
  k->counter = 0;
  copy3(k->pos, position_record(4));
  copy3(k->pos0, position_record(4));
  k->kind = 17;
  // The object starts 30 above its place; pos0 keeps the place itself, and st05_11_move works out
  // the fall from the two.
  k->pos[1] = add(position_record(4)[1], 30.0f);
  k->ang[0] = 1.0f;
  for (int32_t n = 0; n < 2; n++) {
    STAGE_WORK* c = made_last(n == 0 ? 110 : 114);
    if (c == nullptr) return;
    c->draw_flags = 0x1003;
    c->kind = 18;
    c->index = static_cast<uint8_t>(n);
    copy3(c->pos, position_record(0));
    c->owner_matrix = port_addr(k) + offsetof(STAGE_WORK, matrix);
    c->owner = port_addr(k);
    c->param = static_cast<uint8_t>(n);
    c->counter = n == 0 ? 300 : 340;
  }
}

void st05_10_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  switch (w->phase) {
    case 0:
      w->phase6 = static_cast<uint8_t>(w->phase6 - 1);
      // The byte is compared as signed. A delay of 60 reaches 0 on the 60th call and the glider
      // starts; 0 would wrap to 255, read as -1 and start at once, and so would values above 128.
      if (static_cast<int8_t>(w->phase6) > 0) break;
      w->timer = 0;
      w->shown = 1;
      w->phase = 1;
      // x and z turn into steps, but pos0[1] has to stay the base height that phase 1 adds to the
      // table's value. The counter must not be 0 here.
      w->pos0[0] = div(sub(w->pos0[0], w->pos[0]), stage_f32(w->counter));
      w->pos0[2] = div(sub(w->pos0[2], w->pos[2]), stage_f32(w->counter));
      [[fallthrough]];
    case 1: {
      if (count_over(w)) {
        w->phase = 2;
        // Both gliders run this code, so the index test keeps the settling object from being made
        // twice.
        if (w->index == 0) st05_10_pull_sub();
        break;
      }
      w->pos[0] = add(w->pos[0], w->pos0[0]);
      w->pos[2] = add(w->pos[2], w->pos0[2]);
      const int32_t t = stage_cycle(&w->timer, 16);
      // The height is set afresh from table and base, not accumulated, so the 16-frame bob can't
      // drift.
      w->pos[1] = add(stg_tblmove_calc(port_data_addr_st05_s215_pos, 16, t, 4), w->pos0[1]);
      break;
    }
    default:
      break;
  }
}

void st05_11_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  switch (w->phase) {
    case 0:
      w->counter = 120;
      w->timer = 0;
      w->shown = 1;
      w->phase = 1;
      // pos starts 30 above pos0, so the step is -30 / 120 = -0.25. It replaces the target in
      // pos0[1].
      w->pos0[1] = div(sub(w->pos0[1], w->pos[1]), 120.0f);
      break;
    case 1:
      // count_over is true once the count stands at 1, so the 120th call changes the phase and the
      // step is added on the 119 calls before it.
      if (count_over(w)) {
        w->phase = 2;
      } else {
        w->pos[1] = add(w->pos[1], w->pos0[1]);
      }
      break;
    case 2: {
      const int32_t t = stage_cycle(&w->timer, 168);
      // The descent's step is still in +88 and swings with the angle.
      w->ang[0] = add(stg_tblmove_calc(port_data_addr_st05_s216_ang, 168, t, 7), w->pos0[1]);
      break;
    }
    default:
      break;
  }
}

void st05_12_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  switch (w->phase) {
    case 0:
      w->shown = 1;
      w->phase = 1;
      [[fallthrough]];
    case 1: {
      const STAGE_WORK* o = owner_of(w);
      // Without an owner the last angle stays and the pictures go on.
      if (o != nullptr) w->ang[0] = o->ang[0];
      const bool second = w->param != 0;
      const int32_t n = second ? 30 : 40;
      const int32_t t = stage_cycle(&w->counter, n);
      picture_set(w, picture_offset(n, t, second ? 3 : 4));
      break;
    }
    default:
      break;
  }
}

}  // extern "C"
