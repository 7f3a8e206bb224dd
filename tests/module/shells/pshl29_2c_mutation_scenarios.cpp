// Bad input through the shells of characters 0x29 and 0x2c, made as their starters make them:
// random kinds 0-255, sub-indexes and strengths; random owner routine bytes +4..+7, frame markers
// +176, frame bytes +177, hit flags +402 and move flags +965, +966; random sub-steps +7, phases,
// outcomes and byte 15 of the shells' frames; N fight frames in the fight update's order, the
// handler tables filled as at boot and the deletion effect and 0x2c's vanish steps bound to
// models. No trap; used and free hit-check records always 32 and work records 300 (the deletion
// effects among them), the chain as long as its count, no owner's live-shell count wrapping, and
// a sub-step past its table one hole naming table and index.
// "shells_29_2c_mutation <dir> [frames]" prints "shells 29 2c mutation ok".
#include <stdlib.h>
#include <string.h>

#include "game/shells/pshl29.h"
#include "port/runtime/guest_image.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/shells/shell_fixture.h"

using namespace shell_test;

namespace {

uint64_t state = 0x292cu;
uint32_t roll() { return static_cast<uint32_t>((state = state * 6364136223846793005u + 1442695040888963407u) >> 33); }
uint8_t any_byte() { return static_cast<uint8_t>(roll() >> 3); }
PLW* either() { return &player_work[roll() & 1]; }

uint32_t model_ef_delshl29_set(HITCK_WORK* s) {
  WORK* w = Pull_work(nullptr, 0, pull_top);
  if (w == nullptr) return 0;
  w->kind[0] = 7;
  w->live = 1;
  w->owner = s->wk.owner;
  w->x = s->wk.x;
  w->y = s->wk.y;
  return port_addr(w);
}
void model_die0(HITCK_WORK* s) {
  s->wk.rtn[0]++;
  shell_detach(s);
}
void model_die1(HITCK_WORK* s) { shell_die1(s); }

HITCK_WORK* any_shell() {
  int32_t n = Hitck_chain_ctr;
  if (n <= 0) return nullptr;
  uint32_t a = Hitck_chain_top;
  for (uint32_t k = roll() % static_cast<uint32_t>(n); k > 0 && a != 0; k--) a = port_at<WORK>(a)->next;
  return a != 0 ? port_at<HITCK_WORK>(a) : nullptr;
}

void create() {
  PLW* p = either();
  p->strength = roll() % 3 == 0 ? any_byte() : static_cast<uint8_t>(roll() % 3);
  uint8_t kind = roll() % 4 == 0 ? any_byte() : static_cast<uint8_t>(roll() % 4);
  bool of29 = roll() % 2 == 0;
  HITCK_WORK* s = shell_create(p, {port_slot_of(of29 ? pshl29_move : pshl2c_move), kind, false});
  if (s == nullptr) return;
  if (of29) s->wk.kind[shell_kind2_byte] = roll() % 4 == 0 ? any_byte() : 0;
  else s->wk.stack = p->wk.stack;
  shell_count_up(p);
}

// Byte 15 of a frame the shell stands on: the image's frames are the shells' own data.
void mutate_frame(HITCK_WORK* s) {
  uint32_t f = s->wk.frame;
  if (f < port_addr(image) || f + 20 > port_addr(image) + image_size) return;
  port_at<uint8_t>(f)[15] = static_cast<uint8_t>(roll() % 12);
}

void mutate_shell() {
  HITCK_WORK* s = any_shell();
  if (s == nullptr) return;
  switch (roll() % 10) {
    case 0: s->wk.phase = roll() % 8 == 0 ? any_byte() : static_cast<uint8_t>(roll() % 4); break;
    case 1: s->wk.rtn[2] = any_byte(); break;
    case 2: s->wk.rtn[0] = roll() % 4 == 0 ? any_byte() : static_cast<uint8_t>(roll() % 2); break;
    case 3: s->wk.kind[0] = roll() % 4 == 0 ? any_byte() : static_cast<uint8_t>(roll() % 4); break;
    case 4: s->hit_result = static_cast<int8_t>(any_byte()); break;
    case 5: s->strength = any_byte(); break;
    case 6: s->reflected = any_byte() & 1; break;
    case 7: s->freeze = any_byte() & 3; break;
    case 8: mutate_frame(s); break;
    default: s->wk.y_int = static_cast<int16_t>(roll()); break;
  }
}

void mutate_owner() {
  PLW* p = either();
  switch (roll() % 9) {
    case 0: p->wk.phase = roll() % 2 == 0 ? 1 : any_byte(); break;
    case 1: p->wk.rtn[roll() % 3] = roll() % 2 == 0 ? static_cast<uint8_t>(7 + roll() % 2) : any_byte(); break;
    case 2: p->wk.frame_b3 = roll() % 2 == 0 ? static_cast<uint8_t>(roll() % 3) : any_byte(); break;
    case 3: p->wk.frame_b2 = any_byte(); break;
    case 4: p->reaction_402[0] = roll() % 4 == 0 ? any_byte() : 0; break;
    case 5: p->char_work[965 - 960] = roll() % 4 == 0 ? any_byte() : 0; break;
    case 6: p->char_work[966 - 960] = roll() % 4 == 0 ? any_byte() : 0; break;
    case 7: p->wk.shown = any_byte() & 1; break;
    default: p->wk.char_id = roll() % 8 != 0 ? static_cast<uint8_t>(0x29 + 3 * (roll() % 2)) : any_byte(); break;
  }
}

}  // namespace

SCENARIO(shells_29_2c_mutation) {
  if (port_test::scenario_usage("usage: shells_29_2c_mutation <dir> [frames]\n")) return;
  image_size = player_test::load_character(port_test::scenario_argv[0], "shells_29_2c.bin", image, image_cap);
  if (image_size == 0) return;
  memcpy(pristine, image, image_cap);
  int32_t frames = port_test::scenario_argc >= 2 ? atoi(port_test::scenario_argv[1]) : 2000;
  fresh(0x29);
  p2()->wk.char_id = 0x2c;
  port_apply_fixups(port_fixup_list1);
  port_test::bind(pshl29_calls::ef_delshl29_set, model_ef_delshl29_set);
  pshl2c_00_die_tbl__138[0] = pshl2c_00_die_tbl__207[0] = port_slot_of(model_die0);
  pshl2c_00_die_tbl__138[1] = pshl2c_00_die_tbl__207[1] = port_slot_of(model_die1);
  for (int32_t s = 0; s < 3; s++) nidel_rate_tbl__57[s] = -(5 + s) * 0x10000;
  die_type_tbl__168[1] = 0xFF;
  for (int32_t n = 0; n < 8; n++) pshl2c_se_tbl__287[n] = static_cast<uint8_t>(30 + n);

  // One sub-step past its table: one hole naming the table and the index.
  PLW* o = p2();
  HITCK_WORK* probe = shell_create(o, {port_slot_of(pshl2c_move), 0, false});
  step(probe);
  probe->wk.rtn[2] = 77;
  uint32_t before = flow_test::hole_calls("pshl2c_00_jmp_tbl__71[77]");
  step(probe);
  EXPECT_EQ(flow_test::hole_calls("pshl2c_00_jmp_tbl__71[77]"), before + 1);
  Hitck_init();

  int32_t bad = 0;
  run_books books;
  for (int32_t f = 0; f < frames && bad == 0; f++) {
    for (uint32_t n = roll() % 3; n > 0; n--) create();
    for (uint32_t n = roll() % 5; n > 0; n--) mutate_shell();
    if (roll() % 3 == 0) mutate_owner();
    frame();
    bad = books.check();
    int32_t works = Work_free_ctr;
    for (uint32_t l = 0; l < work_list_count; l++) works += Work_chain_ctr[l];
    if (works != static_cast<int32_t>(work_pool_size)) bad = 4;
    // The game resets the pools and the counts at every round; the run does so now and then,
    // and gives the frames their bytes back.
    if (f % 500 == 499) {
      books.new_round();
      memcpy(image, pristine, image_cap);
    }
  }
  EXPECT_EQ(bad, 0);
  port_test::unbind(pshl29_calls::ef_delshl29_set);
  finish();
  port_test::scenario_finish("shells 29 2c mutation");
}
