// A pack whose cost is split between its rule code and the game's walks over lists it made:
// walk_crawl.c, whose 300 made-up works in work list 7 the game walks, with rule code that itself
// runs the game's Work_move over list 8 (whose 100 works each run Work_trans over list 9's 100)
// 60 times a push-apart. Both costs are the same game steps, so their ratio holds on any machine:
// rule code about a sixth of the frames' time, under its own bound, the two together nearly all
// of it. Rule code's part is kept to what a hook's call takes well within its time limit on a
// loaded machine.
#define RULE_RUNS 60u
#include "walk_crawl.c"
