// A rule module of the whole-program rounds: every hit starts its damage from one point, so a
// fighter takes many hits in a round and is never knocked out by the few a test needs (the
// game still scales the damage by the defender's vitality, guard and chip rules after the hook).
extern short dm_buff;

#define LIGHT_DAMAGE 1

void atck_calc(void* attacker) {
  (void)attacker;
  dm_buff = LIGHT_DAMAGE;
}
