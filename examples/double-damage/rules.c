// The rule module of the example pack "double-damage": every hit takes twice the vitality the
// game would take. The game's own attack calculation runs first, through its "_vanilla" body;
// this hook then doubles the amount it left in dm_buff, before the game scales it for the
// defender's vitality and guard.
extern short dm_buff;                         // the game's damage of the hit being calculated
extern void atck_calc_vanilla(void* player);  // the game's own calculation

void atck_calc(void* player) {
  atck_calc_vanilla(player);
  int doubled = dm_buff * 2;
  dm_buff = (short)(doubled > 32767 ? 32767 : doubled);  // the amount is a 16-bit number
}
