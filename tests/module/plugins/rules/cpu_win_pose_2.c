// A rule module of the whole-program rounds: the CPU's win pose is pose 2, whatever the game drew
// for it (`Rnd() % 6` as a knock-out sends the winner to its win routine; a time-over win keeps
// the last draw). Set every fight frame the CPU is in its win routine, before the pose reads it.
// Player 1's poses are the game's own.
extern unsigned char player_work[];
extern void oshi_move_vanilla(void);

#define PLW_SIZE 1488
#define CPU 1353        // nonzero for the CPU player
#define ROUTINE 5       // the routine byte
#define WIN 4           // the win routine
#define WIN_RANDOM 473  // the drawn win pose, 0-5
#define POSE 2

// Runs every fight frame after the players have moved.
void oshi_move(void) {
  for (int side = 0; side < 2; side++) {
    unsigned char* p = player_work + PLW_SIZE * side;
    if (p[CPU] != 0 && p[ROUTINE] == WIN) p[WIN_RANDOM] = POSE;
  }
  oshi_move_vanilla();
}
