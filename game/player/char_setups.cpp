// The characters' own round set-ups, the cells of pl_init_jmp: the resident effect object,
// companions and attached objects a character brings into the fight, and the move work bytes that
// must start cleared. The objects are created by their own subsystems: the built set-ups are called
// directly, the others by name.
#include "data_symbols.h"
#include "game/flow/sys.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/module_address.h"

namespace {

using set_fn = port_named<void(PLW*)>;
using set1_fn = port_named<void(PLW*, int32_t)>;

// The player's opponent field holds a module address, not a host pointer, so port_at has to turn
// it into one before a field of the other side can be read.
PLW* opponent(const PLW* p) { return port_at<PLW>(p->opponent); }

}  // namespace

// Most characters bring only their resident effect object, some with the variant flag +406.
#define PL_INIT_NOTHING(nn) \
  int32_t pl##nn##_init(PLW*) { return 0; }
// The digits nn are pasted into both names, so 24 gives pl24_init and a call by the name
// "efct24_set". The static holder is built at the first call and reused in later rounds.
#define PL_INIT_EFFECT(nn)                   \
  int32_t pl##nn##_init(PLW* p) {            \
    static set_fn efct{"efct" #nn "_set"}; \
    efct(p);                                 \
    return 0;                                \
  }
// Pasting gives a direct call here, so efct##nn##_set needs a declaration in scope for the
// expansion to compile.
#define PL_INIT_BUILT_EFFECT(nn)  \
  int32_t pl##nn##_init(PLW* p) { \
    efct##nn##_set(p);            \
    return 0;                     \
  }
// The variant flag is stored before the call, so the effect's set-up already finds it at 1.
#define PL_INIT_VARIANT_EFFECT(nn)           \
  int32_t pl##nn##_init(PLW* p) {            \
    static set_fn efct{"efct" #nn "_set"}; \
    p->variant = 1;                          \
    efct(p);                                 \
    return 0;                                \
  }
#define PL_INIT_BUILT_VARIANT_EFFECT(nn) \
  int32_t pl##nn##_init(PLW* p) {        \
    p->variant = 1;                      \
    efct##nn##_set(p);                   \
    return 0;                            \
  }

extern "C" {

PL_INIT_NOTHING(00)
PL_INIT_BUILT_EFFECT(01)
PL_INIT_BUILT_EFFECT(02)
PL_INIT_BUILT_EFFECT(03)
PL_INIT_BUILT_EFFECT(04)
PL_INIT_NOTHING(05)
PL_INIT_BUILT_EFFECT(06)
PL_INIT_BUILT_EFFECT(07)

int32_t pl08_init(PLW* p) {
  // The flag also steers pl_chr_tbl_sd: with variant 0, character 0x08's event 0x1026 would ask
  // for common sound 32, (0x1026 - 6) & 0x3F, instead of 38.
  p->variant = 1;
  p->char_work[0] = 1;  // +960
  p->char_work[1] = 1;  // +961
  efct08_mask_set(p);
  efct08_nail_set(p);
  return 0;
}

PL_INIT_BUILT_EFFECT(09)
PL_INIT_BUILT_EFFECT(0a)
PL_INIT_BUILT_EFFECT(0b)
PL_INIT_NOTHING(0c)

int32_t pl0d_init(PLW* p) {
  static set1_fn pls{"pls0d_set"};
  efct0d_set(p);
  pls(p, 0);
  return 0;
}

int32_t pl0e_init(PLW* p) {
  p->variant = 1;
  for (int32_t i = 0; i < 4; i++) pl0e_bat_set(p, i);
  return 0;
}

PL_INIT_BUILT_EFFECT(0f)
PL_INIT_BUILT_EFFECT(10)
int32_t pl11_init(PLW* p) {
  p->variant = 1;
  efct11_set(p);
  return 0;
}

PL_INIT_BUILT_EFFECT(12)
PL_INIT_BUILT_EFFECT(13)
PL_INIT_BUILT_EFFECT(14)
PL_INIT_NOTHING(15)
PL_INIT_BUILT_EFFECT(16)
PL_INIT_BUILT_VARIANT_EFFECT(17)
PL_INIT_BUILT_EFFECT(18)
PL_INIT_BUILT_VARIANT_EFFECT(19)
PL_INIT_BUILT_VARIANT_EFFECT(1a)

int32_t pl1b_init(PLW* p) {
  static set1_fn pls{"pls1b_set"};
  efct1b_set(p);
  // This reads the other side's character id, so that side's id must be in place before this
  // set-up runs.
  if (opponent(p)->wk.char_id == 0x10 && (stage_type == 1 || stage_type == 2)) pls(p, 7);
  return 0;
}

PL_INIT_BUILT_EFFECT(1c)
PL_INIT_BUILT_EFFECT(1d)

int32_t pl1e_init(PLW* p) {
  PLW* o = opponent(p);
  p->variant = 1;
  pet1e_set(p);
  efct1e_set(p);
  uint32_t zero = 0;
  // char_work is a byte array, so the copy clears the four bytes +980 to +983 at once without a
  // typed store.
  __builtin_memcpy(&p->char_work[980 - 960], &zero, 4);
  // The opponent's team member is copied once, so a later change on that side does not reach this
  // byte.
  p->char_work[990 - 960] = o->team_member;
  // Either this test or the game mode test below is enough to clear the field; when both fail it
  // keeps the value it came with.
  if ((o->wk.char_id == 0x2d || o->wk.char_id == 0x2e) && o->cpu != 0) p->clear_1364 = 0;
  if (sys_work()->game_mode == 1) p->clear_1364 = 0;
  return 0;
}

PL_INIT_BUILT_VARIANT_EFFECT(1f)
PL_INIT_NOTHING(20)
PL_INIT_NOTHING(21)
PL_INIT_BUILT_EFFECT(22)
PL_INIT_BUILT_EFFECT(23)
PL_INIT_EFFECT(24)
PL_INIT_BUILT_EFFECT(25)

int32_t pl26_init(PLW* p) {
  for (int i = 0; i < 8; i++) p->char_work[i] = 0;  // +960..+967
  efct26_set(p);
  return 0;
}

int32_t pl27_init(PLW* p) {
  p->variant = 1;
  pshl27_set(p, 0);  // the pet
  return 0;
}

PL_INIT_EFFECT(28)

int32_t pl29_init(PLW* p) {
  p->char_work[969 - 960] = 0;
  efct29_set(p);
  return 0;
}

PL_INIT_VARIANT_EFFECT(2a)
PL_INIT_BUILT_VARIANT_EFFECT(2b)

int32_t pl2c_init(PLW* p) {
  static port_named<uint32_t(PLW*, int32_t, int32_t)> pls{"pls2c_set"};
  efct2c_set(p);
  pls(p, 4, 0);
  return 0;
}

int32_t pl2d_init(PLW* p) {
  static set1_fn pls{"pls2d_set"};
  // Only a CPU-run player gets the fixed difficulty; for a human the field stays untouched.
  if (p->cpu != 0) p->cpu_difficulty = 31;
  p->char_work[961 - 960] = 0;
  efct2d_set(p);
  pls(p, 0);
  return 0;
}

int32_t pl2e_init(PLW* p) {
  p->variant = 1;
  p->char_work[967 - 960] = opponent(p)->team_member;
  efct2e_set(p);
  return 0;
}

int32_t pl2f_init(PLW* p) {
  efct2f_set(p);
  // These two bytes are cleared after efct2f_set, unlike the clears for 26, 29 and 2d, so nothing
  // that call leaves in them survives.
  p->char_work[994 - 960] = 0;
  p->char_work[992 - 960] = 0;
  return 0;
}

}  // extern "C"
