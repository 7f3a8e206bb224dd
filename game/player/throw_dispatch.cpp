// The characters' throw dispatchers, the cells of pl_move2_jmp: every frame of routine 2 mode 3
// the throw kind (+476) and stance (+504) choose the character's throw step table and the step
// byte (+7) its cell; then the character's position correction places the victim by the thrower
// or the thrower by the victim. The correction reads the frame bytes the step has just set.
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "game/player/play_steps.h"
#include "game/player/step_table.h"
#include "game/player/throw_calls.h"

namespace {

bool kick(const PLW* p) { return p->throw_kind != 0; }
bool air(const PLW* p) { return p->attack_stance != 0; }

void hosei0(PLW* p) { throw_call::catch_hosei0(p); }
void hosei1(PLW* p) { throw_call::catch_hosei1(p); }
void none(PLW*) {}
void hosei1_when(PLW* p, bool moved_thrower) { moved_thrower ? hosei1(p) : hosei0(p); }

void c07(PLW* p) { hosei1_when(p, !kick(p) || p->wk.frame_b3 == 2); }
void c08(PLW* p) { hosei1_when(p, kick(p) && p->wk.frame_b2 == 2); }
void c0e(PLW* p) {
  if (air(p) || !kick(p)) hosei0(p);
}
void b3_is_2(PLW* p) { hosei1_when(p, p->wk.frame_b3 == 2); }
void c14(PLW* p) {
  if (air(p) || kick(p)) {
    hosei0(p);
  } else if (p->wk.frame_b3 == 0) {
    hosei1(p);
  } else {
    play_call::land_pos_set(p);
    hosei0(p);
  }
}
void c1e(PLW* p) { hosei1_when(p, kick(p) || p->wk.frame_b2 != 0); }
void c25(PLW* p) { hosei1_when(p, p->wk.frame_b2 != 0); }
void c2f(PLW* p) {
  if (!kick(p)) hosei0(p);
}

// A combination without a step table runs no step but still the correction.
int32_t nage(PLW* p, uint32_t c, void (*correction)(PLW*)) {
  const pl_step_table& t = pl_nage_table(p, c);
  if (t.count != 0) pl_step_table_call(t, static_cast<int8_t>(p->wk.rtn[2]), p);
  correction(p);
  return 0;
}

}  // namespace

#define PL_NAGE(nn, correction) \
  extern "C" int32_t pl##nn##_nage(PLW* p) { return nage(p, 0x##nn, correction); }

PL_NAGE(00, hosei0)
PL_NAGE(01, hosei0)
PL_NAGE(02, hosei0)
PL_NAGE(03, hosei0)
PL_NAGE(04, hosei0)
PL_NAGE(05, hosei0)
PL_NAGE(06, hosei0)
PL_NAGE(07, c07)
PL_NAGE(08, c08)
PL_NAGE(09, hosei0)
PL_NAGE(0a, hosei0)
PL_NAGE(0b, hosei1)
PL_NAGE(0c, none)
PL_NAGE(0d, hosei0)
PL_NAGE(0e, c0e)
PL_NAGE(0f, hosei0)
PL_NAGE(10, hosei0)
PL_NAGE(11, b3_is_2)
PL_NAGE(12, hosei0)
PL_NAGE(13, hosei0)
PL_NAGE(14, c14)
PL_NAGE(15, hosei0)
PL_NAGE(16, hosei0)
PL_NAGE(17, hosei0)
PL_NAGE(18, hosei0)
PL_NAGE(19, hosei0)
PL_NAGE(1a, hosei0)
PL_NAGE(1b, hosei0)
PL_NAGE(1c, hosei0)
PL_NAGE(1d, hosei0)
PL_NAGE(1e, c1e)
PL_NAGE(1f, b3_is_2)
PL_NAGE(20, hosei0)
PL_NAGE(21, hosei0)
PL_NAGE(22, hosei0)
PL_NAGE(23, hosei0)
PL_NAGE(24, hosei0)
PL_NAGE(25, c25)
PL_NAGE(26, hosei0)
PL_NAGE(27, hosei0)
PL_NAGE(28, hosei0)
PL_NAGE(29, hosei0)
PL_NAGE(2a, hosei0)
PL_NAGE(2b, hosei0)
PL_NAGE(2c, hosei0)
PL_NAGE(2d, hosei0)
PL_NAGE(2e, hosei0)
PL_NAGE(2f, c2f)
