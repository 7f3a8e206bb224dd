// A rule module of the whole-program rounds: every hit the CPU lands knocks player 1 out, so a
// round ends by the CPU's knock-out with the move the row watches. Player 1's hits keep the game's
// damage.
extern short dm_buff;
extern void atck_calc_vanilla(void* attacker);

#define CPU 1353  // nonzero for the CPU player
// More than any vitality, and the vitality less it stays a 16-bit number: the defender's own
// reductions after this rule take at most a quarter of it.
#define KNOCK_OUT 32000

void atck_calc(void* attacker) {
  atck_calc_vanilla(attacker);
  if (((unsigned char*)attacker)[CPU] != 0) dm_buff = KNOCK_OUT;
}
