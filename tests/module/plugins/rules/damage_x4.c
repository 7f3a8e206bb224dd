// A damage rule that takes four times the game's own damage from every hit:
// cockpit_shots_run.py checks that the life bar falls four times as far.
extern short dm_buff;
extern void atck_calc_vanilla(void* attacker);

void atck_calc(void* attacker) {
  atck_calc_vanilla(attacker);
  dm_buff = (short)(dm_buff * 4);
}
