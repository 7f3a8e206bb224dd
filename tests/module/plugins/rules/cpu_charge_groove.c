// A rule module of the whole-program rounds: the CPU fighter plays groove 3, the groove whose
// gauge charges by hand, whatever groove the game drew for it. Player 1 keeps its own.
extern void pl_ism_set_vanilla(void* player);

#define GROOVE 471       // the round's groove, a copy of the team's
#define TEAM_GROOVE 1324
#define CPU 1353         // nonzero for the CPU player
#define CHARGE_GROOVE 3

void pl_ism_set(void* player) {
  unsigned char* p = (unsigned char*)player;
  if (p[CPU] != 0) p[GROOVE] = p[TEAM_GROOVE] = CHARGE_GROOVE;
  pl_ism_set_vanilla(player);
}
