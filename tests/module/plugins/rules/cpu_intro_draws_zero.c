// A rule module of the whole-program rounds: the CPU's first intro is chosen with every random
// draw giving 0, so an intro the game draws at random comes out as its even choice (fighter
// 0x1e's: the intro with its own figure). From the CPU's first round set-up until its intro is
// chosen the generator stands on its fixed point (state 0, 0, which draws 0 for ever); then its
// own state comes back, and the rest of the game draws as it would. Player 1 is not steered, but
// its draws in those frames give 0 as well.
extern unsigned char Krnd0, Krnd1;
extern unsigned char player_work[];
extern unsigned int Sys;
extern void pl_ism_set_vanilla(void* player);
extern void oshi_move_vanilla(void);

#define PLW_SIZE 1488
#define CPU 1353          // nonzero for the CPU player
#define ROUTINE 5         // the routine byte; +6 its mode
#define INTRO 7           // the intro routine: mode 0 until the character's intro has been chosen
#define FIGHT_FRAMES 348  // SYSTEM_WORK: frames of the round's fight, 0 before it begins

static int held, done;
static unsigned char saved0, saved1;

static void release(void) {
  held = 0;
  Krnd0 = saved0;
  Krnd1 = saved1;
}

void pl_ism_set(void* player) {
  unsigned char* p = (unsigned char*)player;
  pl_ism_set_vanilla(player);
  if (p[CPU] != 0 && !done) {
    held = done = 1;
    saved0 = Krnd0;
    saved1 = Krnd1;
    Krnd0 = Krnd1 = 0;
  }
}

// Runs every fight frame after the players have moved.
void oshi_move(void) {
  if (held) {
    for (int side = 0; side < 2; side++) {
      unsigned char* p = player_work + PLW_SIZE * side;
      if (p[CPU] != 0 && p[ROUTINE] == INTRO && p[ROUTINE + 1] != 0) release();
    }
    // An intro that was skipped: the fight has begun.
    if (held && *(volatile int*)(unsigned long)(Sys + FIGHT_FRAMES) > 0) release();
  }
  oshi_move_vanilla();
}
