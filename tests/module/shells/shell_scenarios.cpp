// The shared shell machinery on the generator's character data (shell_fixture.h): animation and
// hit data, the entry forms and the template's flight and vanish, clashes, reflection and hits
// on players, the screen test, the creators, the vanish steps of 0x00-0x13 and the anchored kinds
// of 0x02, 0x04 and 0x05. "shells <dir>" prints "shells ok".
#include <stdint.h>
#include <string.h>

#include "port/runtime/call_by_name.h"
#include "port/runtime/ps2_float.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/shells/shell_fixture.h"

using namespace shell_test;
using flow_test::hole_calls;

namespace {

// Both entries are empty because just their slots matter: a case compares a shell's move field
// with slot_a() or slot_b() to see which entry a creator stored.
void entry_a(HITCK_WORK*) {}
void entry_b(HITCK_WORK*) {}
uint32_t slot_a() { return port_slot_of(entry_a); }
uint32_t slot_b() { return port_slot_of(entry_b); }

// ---- Animation and hit data ----

void animation_steps() {
  // Each row starts an animation, makes `steps` steps and checks where the shell stands. Cells
  // read as 10 x animation + frame, so anim 4 after two steps, which stands past its loop record,
  // expects 42.
  struct row {
    const char* what;
    uint32_t anim;
    int32_t steps;
    int32_t back;        // the last step's result (the set-up's end bit with no step)
    int16_t cell;
    int32_t flags;       // +179, -1 not checked
  } rows[] = {
      {"duration 1 advances at the first step", 1, 1, 0, 11, 0},
      {"duration 0 still stands after 255 steps", 2, 255, 0, 20, 0},
      {"duration 0 advances at the 256th step", 2, 256, 0x80, 21, 255},
      {"a hold never advances", 3, 5, 0x80, 30, 255},
      {"the frame before a loop record ends", 4, 1, 0x80, 41, 0x80},
      {"through a loop into a hold without bit 7: no end yet", 4, 2, 0, 42, 0x40},
      {"the hold reached through the loop ends from the next step", 4, 3, 0x80, 42, 255},
      {"a start before a loop record ends before any step", 5, 0, 0x80, 50, 0x80},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    fresh(0);
    HITCK_WORK* s = flying(p1(), 0, 0, 0, r.anim);
    // Seeded from the set-up's own flags so that the row with 0 steps has a result to check:
    // animation 5 carries bit 7 before shell_char_move has run at all.
    int32_t back = s->wk.frame_flags & 0x80;
    for (int32_t k = 0; k < r.steps; k++) back = shell_char_move(s);
    EXPECT_EQ(back, r.back);
    EXPECT_EQ(s->wk.ss_char, r.cell);
    // The last frame_flags value tells a hold (255) from a frame before a loop record (0x80) and
    // from a hold without bit 7 (0x40), which the end bit alone would not separate.
    if (r.flags >= 0) EXPECT_EQ(s->wk.frame_flags, r.flags);
  }
  CASE("the event of a frame reached through a loop record", 0);
  fresh(0);
  HITCK_WORK* s = flying(p1(), 0, 0, 0, 4);
  // The first step goes from cell 40 to 41, which has no event. The second passes the loop record
  // into cell 42, whose event 0x1005 must still be raised although the frame was not the next one
  // in line.
  shell_char_move(s);
  EXPECT_EQ(sound_events, 0);
  shell_char_move(s);
  EXPECT_EQ(sound_events, 1);
  // The model splits 0x1005 into bank 17 for the 0x1000 range and the low byte 5 as the sound.
  EXPECT_EQ(last_sound_group, 17);
  EXPECT_EQ(last_sound_id, 5);
  finish();
}

// The cases here share one shell and build on each other: the hits left stay 2 after the first
// case, which is what makes the pshl_tbl_set2 case meaningful.
void hit_data() {
  CASE("hits left 2 takes record 2; the box-set entry waits for the next frame", 0);
  fresh(0);
  HITCK_WORK* s = flying(p1(), 0, 0, 0, 1);
  // Kept to show that pshl_tbl_set changes the box and attack tables at once but leaves box_set
  // alone, so the old entry stays in use until a frame change picks a new one.
  uint32_t set_before = s->box_set;
  s->hit_count = 2;
  pshl_tbl_set(s, 0);
  // Kind 0's four tables have half sizes 12, 13, 14 and 15 for 0 to 3 hits left, so 2 hits left
  // must read 14.
  EXPECT_EQ(port_at<HIT_BOX>(s->vs_boxes)[1].half_w, 14);
  EXPECT_EQ(port_at<ATCK_BOX>(s->atck_boxes)[1].box.half_w, 14);
  EXPECT_EQ(s->box_set, set_before);
  shell_char_move(s);  // into frame 11, box set 2
  // A box-set entry is 8 bytes long, so set 2 lies 16 bytes into box_sets.
  EXPECT_EQ(s->box_set, s->box_sets + 16);
  CASE("pshl_tbl_set2 takes record 0 whatever the hits left", 0);
  // The hits left are still 2, so a result of 12 rather than 14 shows that they were not used.
  pshl_tbl_set2(s, 0);
  EXPECT_EQ(port_at<HIT_BOX>(s->vs_boxes)[1].half_w, 12);
  CASE("character data outside memory leave the pointers and make one hole", 0);
  uint32_t boxes = s->vs_boxes, frame = s->wk.frame;
  // The hole counters keep running over the cases, so every check on them compares with a value
  // taken just before. Here one hole is due from the hit data and one from the animation.
  int32_t before = hole_calls("pshl_tbl_set") + hole_calls("shell_char_set");
  CHAR_DATA* rec = port_at<CHAR_DATA>(s->wk.char_data);
  // This spoils the working image. The next fresh copies the pristine image back, so the damage
  // does not reach later cases.
  rec->boxes = 0xFFFFFF00u;
  rec->anim = 0xFFFFFF00u;
  pshl_tbl_set(s, 0);
  shell_anim(s, 1);
  EXPECT_EQ(s->vs_boxes, boxes);
  EXPECT_EQ(s->wk.frame, frame);
  EXPECT_EQ(hole_calls("pshl_tbl_set") + hole_calls("shell_char_set"), before + 2);
  finish();
}

// ---- Entry, flight and vanish of the template ----

void shell_spawner_int(HITCK_WORK* s) {
  // A set-up that also makes a second shell while Hitck_move is walking the chain. The new shell
  // uses the same test_phases, so its own set-up would spawn again; the case therefore runs a
  // single frame.
  test_int(s);
  test_shell(shell_owner(s));
}

// The frames are counted exactly here, because set-up, flight, vanish and erase each take their
// turn in a separate Hitck_move pass.
void template_life() {
  CASE("a shell made before Hitck_move is set up in that frame and flies", 0);
  fresh(0);
  HITCK_WORK* s = test_shell(p1());
  frame();
  EXPECT_EQ(s->wk.phase, 1);
  EXPECT_EQ(s->wk.x_int, -60);  // 40 ahead of the owner
  EXPECT_EQ(s->wk.y_int, 50);
  EXPECT_EQ(s->wk.speed_x, 0x30000);
  EXPECT_EQ(s->wk.shown, 1);
  frame();
  // Speed 0x30000 is 3 units in 16.16 fixed point, so -60 becomes -57, and the life of 180 drops
  // to 179. The set-up frame itself neither moves the shell nor uses up life.
  EXPECT_EQ(s->wk.x_int, -57);
  EXPECT_EQ(s->wk.timer0, 179);

  CASE("a shell made during Hitck_move is set up from the next frame", 0);
  fresh(0);
  s = test_shell(p1());
  // Replaced after fresh, which fills test_phases again for every case, and before the frame that
  // runs the set-up.
  test_phases[0] = port_slot_of(shell_spawner_int);
  frame();
  // A new shell is linked at the top of the chain, so the top names the spawned one. Its phase is
  // still 0 because the walk under way did not reach it.
  HITCK_WORK* late = port_at<HITCK_WORK>(Hitck_chain_top);
  EXPECT_TRUE(late != s);
  EXPECT_EQ(late->wk.phase, 0);

  CASE("life out: die0, die1 until the vanish ends, erase; the books of the owner", 0);
  fresh(0);
  // Set by hand because neither test_shell nor test_int raises the count. Without it, die0 would
  // have nothing to take off.
  p1()->live_shells = 1;
  s = test_shell(p1());
  frame();
  s->wk.timer0 = 0;
  frame();  // last flight frame
  EXPECT_EQ(s->wk.phase, 2);
  frame();  // die0: vanish animation 7 of kind 0
  EXPECT_EQ(s->wk.ss_char, 70);
  EXPECT_EQ(p1()->live_shells, 0);
  EXPECT_EQ(p1()->registered_work, 0u);
  // die1 looks at the end bit before it steps the animation. The step into the hold raises the
  // bit, the next frame sees it and sets phase 3, and the frame after that erases.
  frame();  // die1: into the hold, the end bit
  EXPECT_EQ(s->wk.phase, 2);
  frame();  // die1 sees the end: erase next
  EXPECT_EQ(s->wk.phase, 3);
  frame();
  EXPECT_EQ(Hitck_chain_ctr, 0);

  CASE("off screen: hidden at once, then vanishes", 0);
  fresh(0);
  s = test_shell(p1());
  frame();
  // The camera is at 0 and 400 is far past its right limit of 192 even with a margin, so this one
  // frame must both hide the shell and move it to phase 2.
  s->wk.x_int = 400;
  frame();
  EXPECT_EQ(s->wk.shown, 0);
  EXPECT_EQ(s->wk.phase, 2);

  CASE("a hit pause lasts three frames and takes the record of the new hits left", 0);
  fresh(0);
  s = flying(p1(), 0, 0, 1);
  // flying skips the set-up, so the life and the four screen margins that shell_mov relies on are
  // filled in by hand.
  s->wk.timer0 = 100;
  memset(shell_margins(s), 16, 4);
  // Lowered after flying loaded the record for 1 hit left (half size 13). The 12 checked after the
  // pause shows that the table was loaded again for 0.
  s->hit_count = 0;
  shell_to_reaction(s);
  // A value of 2 keeps the shell out of the checks during the pause. The end of the pause puts it
  // back to 1, so that it can hit again.
  s->wk.live = 2;
  int16_t x = s->wk.x_int;
  for (int f = 0; f < 3; f++) {
    EXPECT_EQ(s->wk.rtn[0], 1);
    shell_mov(s);
  }
  EXPECT_EQ(s->wk.rtn[0], 0);
  EXPECT_EQ(s->wk.live, 1);
  EXPECT_EQ(s->wk.x_int, x);
  EXPECT_EQ(port_at<HIT_BOX>(s->vs_boxes)[1].half_w, 12);

  CASE("a frozen shell only counts its freeze down", 0);
  s->freeze = 2;
  shell_mov(s);
  EXPECT_EQ(s->freeze, 1);
  EXPECT_EQ(s->wk.x_int, x);

  CASE("an owner whose character changed: erased at once, books kept", 0);
  fresh(0);
  p1()->live_shells = 1;
  s = test_shell(p1());
  frame();
  // The shell was made while its owner was character 0. The mismatch erases it without passing
  // through die0, so nothing lowers live_shells or clears registered_work.
  p1()->wk.char_id = 5;
  frame();
  EXPECT_EQ(Hitck_chain_ctr, 0);
  EXPECT_EQ(p1()->live_shells, 1);
  EXPECT_EQ(p1()->registered_work, port_addr(s));

  CASE("a phase past the table runs nothing and is one hole", 0);
  fresh(0);
  s = test_shell(p1());
  // A built routine with its own phase table is called instead of the test shell, because the hole
  // is counted under the table's name and the index that missed.
  s->wk.phase = 9;
  int32_t before = hole_calls("pshl01_00_jmp_tbl__45[9]");
  pshl01_00_move(s);
  EXPECT_EQ(hole_calls("pshl01_00_jmp_tbl__45[9]"), before + 1);
  finish();
}

// The owner's books are live_shells and registered_work (+940). A shell that is not reflected
// clears its owner's +940 without comparing; a reflected one changes the opponent's books and
// compares first.
void die_books() {
  CASE("the older shell's die0 clears the newer one's +940 and lowers the count", 0);
  fresh(0);
  p1()->live_shells = 2;
  HITCK_WORK* older = test_shell(p1());
  HITCK_WORK* newer = test_shell(p1());
  EXPECT_EQ(p1()->registered_work, port_addr(newer));
  pshl00_00_die0(older);
  EXPECT_EQ(p1()->registered_work, 0u);
  EXPECT_EQ(p1()->live_shells, 1);

  CASE("a reflected shell keeps the opponent's books, +940 only when it names the shell", 0);
  // Pass 0 has player 2's +940 name another shell, which must survive; pass 1 has it name the
  // dying shell, which must be cleared. The count falls from 2 to 1 both times, and player 1's
  // stays at 1.
  for (int named = 0; named < 2; named++) {
    CASE("named", named);
    fresh(0);
    HITCK_WORK* s = test_shell(p1());
    HITCK_WORK* other = test_shell(p2());
    s->reflected = 1;
    p1()->live_shells = 1;
    p2()->live_shells = 2;
    p2()->registered_work = named ? port_addr(s) : port_addr(other);
    pshl01_00_die0(s);
    EXPECT_EQ(p2()->live_shells, 1);
    EXPECT_EQ(p2()->registered_work, named ? 0u : port_addr(other));
    EXPECT_EQ(p1()->live_shells, 1);
  }

  CASE("a count of 0 stays 0", 0);
  fresh(0);
  HITCK_WORK* s = test_shell(p1());
  // die0 must stop at 0 here, since a count that wrapped would make the owner seem to have many
  // shells in the air.
  pshl11_00_die0(s);
  EXPECT_EQ(p1()->live_shells, 0);

  CASE("die1 erases one frame after the end bit and still steps that frame", 0);
  fresh(0);
  s = flying(p1(), 0, 0, 0, 5);  // the end bit from the start, 3 frames on the frame
  s->wk.phase = 2;
  s->wk.rtn[0] = 1;
  pshl00_00_die1(s);
  EXPECT_EQ(s->wk.phase, 3);
  EXPECT_EQ(s->wk.rtn[0], 0);
  // The timer going from 3 to 2 proves that the animation was stepped in the same call that chose
  // the erase phase.
  EXPECT_EQ(s->wk.frame_timer, 2);
  finish();
}

// ---- Collisions ----

struct pair {
  HITCK_WORK *a, *b;
};

// A shell of each player at x 0 and `gap` (hits left ha and hb).
pair meeting(int16_t ha, int16_t hb, int16_t gap = 0) {
  // fresh comes first and resets the players and the pool, so a case sets its special fields after
  // meeting(), and pointers from an earlier meeting no longer name that meeting's shells.
  fresh(0);
  // Braced initialisers run left to right, so player 1's shell is always made before player 2's.
  pair m{flying(p1(), 0, 0, ha), flying(p2(), gap, 0, hb)};
  return m;
}

void clashes() {
  CASE("0 and 0 hits left: both vanish, one clash sound", 0);
  pair m = meeting(0, 0);
  check();
  HITCK_WORK* both[] = {m.a, m.b};
  for (HITCK_WORK* s : both) {
    // A clash lowers the hits left and the shell vanishes once they fall below 0. A shell with 0
    // left therefore still takes part in one clash and ends at -1.
    EXPECT_EQ(s->wk.phase, 2);
    EXPECT_EQ(s->wk.rtn[0], 0);
    EXPECT_EQ(s->hit_count, -1);
    EXPECT_EQ(static_cast<uint8_t>(s->hit_result), 254);
  }
  EXPECT_EQ(requests_of(17, 42), 1);

  CASE("2 and 0: the first pauses with 1 left, the second vanishes", 0);
  m = meeting(2, 0);
  check();
  EXPECT_EQ(m.a->wk.phase, 1);
  // 2 hits left become 1, so this shell goes into the reaction step of its flight instead of phase
  // 2, with the two inner step bytes at 0.
  EXPECT_EQ(m.a->wk.rtn[0], 1);
  EXPECT_EQ(m.a->wk.rtn[1] + m.a->wk.rtn[2], 0);
  EXPECT_EQ(m.a->hit_count, 1);
  EXPECT_EQ(m.b->wk.phase, 2);

  CASE("a reflector turns a class-1 shell round", 0);
  m = meeting(0, 1);
  HITCK_WORK* s = m.a;  // player 1's
  HITCK_WORK* r = m.b;  // player 2's reflector
  // -196608 is -3 units in 16.16. A turned shell is reversed and sped up by half, giving 4.5 units
  // or 294912, while its acceleration is reversed only, from 100 to -100.
  s->reflect_class = 1;
  s->wk.speed_x = -196608;
  s->wk.accel_x = 100;
  s->wk.side = 0;
  r->reflect_class = -1;
  r->cc_timer = 7;
  p1()->live_shells = 1;
  p1()->registered_work = port_addr(s);
  p2()->live_shells = 1;
  check();
  EXPECT_EQ(s->wk.speed_x, 294912);
  EXPECT_EQ(s->wk.accel_x, -100);
  EXPECT_EQ(s->wk.player_no, 1);
  EXPECT_EQ(s->wk.facing, 0);
  EXPECT_EQ(s->cc_timer, 7);
  EXPECT_EQ(s->reflected, 1);
  // The class drops from 1 to 0, so the turned shell now counts as an ordinary one and a second
  // reflector would not turn it.
  EXPECT_EQ(s->reflect_class, 0);
  EXPECT_EQ(s->wk.live, 1);
  EXPECT_EQ(s->wk.phase, 1);
  // player_no changes sides but side and owner do not. The reflected flag is therefore what tells
  // die0 to use the opponent's books later.
  EXPECT_EQ(s->wk.side, 0);
  EXPECT_EQ(s->wk.owner, port_addr(p1()));
  EXPECT_EQ(static_cast<uint8_t>(p2()->recovery_593), 255);
  // The shell moves from one player's books to the other's: player 2 goes from 1 to 2 and gets the
  // +940 entry, player 1 goes from 1 to 0 and loses it.
  EXPECT_EQ(p2()->live_shells, 2);
  EXPECT_EQ(p2()->registered_work, port_addr(s));
  EXPECT_EQ(p1()->live_shells, 0);
  EXPECT_EQ(p1()->registered_work, 0u);
  // Reflecting costs the reflector a hit, from 1 to 0, and makes it pause like any shell that
  // survives a clash.
  EXPECT_EQ(r->hit_count, 0);
  EXPECT_EQ(r->wk.rtn[0], 1);
  EXPECT_EQ(requests_of(17, 42), 1);

  CASE("a reflector of character 0x19 asks its voice instead of the clash sound", 0);
  m = meeting(0, 1);
  m.a->reflect_class = 1;
  m.b->reflect_class = -1;
  p2()->wk.char_id = 0x19;
  m.b->wk.char_id = 0x19;
  int32_t before = player_test::request_count;
  check();
  EXPECT_EQ(m.a->reflected, 1);
  EXPECT_EQ(requests_of(17, 42), 0);
  EXPECT_TRUE(player_test::request_count > before);

  // A reflection needs class -1 against class 1. The other pairings here clash in the plain way,
  // and with 0 hits left both shells vanish.
  struct plain_row {
    const char* what;
    int8_t a, b;
  } plain[] = {{"two reflectors", -1, -1}, {"a reflector and class 0", -1, 0}, {"class 1 and class 0", 1, 0}};
  int i = 0;
  for (const plain_row& row : plain) {
    CASE(row.what, i++);
    m = meeting(0, 0);
    m.a->reflect_class = row.a;
    m.b->reflect_class = row.b;
    check();
    EXPECT_EQ(m.a->reflected + m.b->reflected, 0);
    EXPECT_EQ(m.a->wk.phase, 2);
    EXPECT_EQ(m.b->wk.phase, 2);
  }

  CASE("a persistent shell records the clash and stays in flight with its hits", 0);
  m = meeting(3, 0);
  // With `stays` set the clash is noted as 253 instead of 254 and no_more_hits is raised, but the
  // hits left stay at 3 and the flight goes on.
  m.a->stays = 1;
  check();
  EXPECT_EQ(static_cast<uint8_t>(m.a->hit_result), 253);
  EXPECT_EQ(m.a->no_more_hits, 1);
  EXPECT_EQ(m.a->wk.phase, 1);
  EXPECT_EQ(m.a->wk.rtn[0], 0);
  EXPECT_EQ(m.a->hit_count, 3);

  CASE("a reflected shell clashes again in the same pass with a shell of its former side", 0);
  // Player 1's S between player 2's reflector R (20 to its right) and player 1's T (20 to its
  // left, 40 from R): R turns S round, and S, now player 2's and live again, meets T.
  fresh(0);
  // Box 1 is 12 wide to each side, so two shells touch up to 24 apart. S touches both neighbours
  // at 20, while T and R at 40 do not touch each other.
  s = flying(p1(), 0, 0, 0);
  HITCK_WORK* t = flying(p1(), -20, 0, 0);
  r = flying(p2(), 20, 0, 1);
  s->reflect_class = 1;
  r->reflect_class = -1;
  check();
  EXPECT_EQ(s->reflected, 1);
  EXPECT_EQ(s->wk.player_no, 1);
  // The reflection puts this back to 1, which is what lets S meet T within the same pass; the
  // second clash then raises it to 2.
  EXPECT_EQ(s->wk.live, 2);
  EXPECT_EQ(s->wk.phase, 2);
  EXPECT_EQ(s->hit_count, -1);
  EXPECT_EQ(t->wk.live, 2);
  EXPECT_EQ(t->wk.phase, 2);
  EXPECT_EQ(r->wk.live, 2);
  EXPECT_EQ(r->hit_count, 0);
  EXPECT_EQ(requests_of(17, 42), 2);  // the reflection's and the second clash's

  // Box set 2 names box 2: 4 units off the shell's x (x - 4 when the facing byte is set), half
  // width 6. Set 0's byte 0 is 0: no box, though its record 0 is a zero box at the centre.
  struct gap_row {
    const char* what;
    int16_t gap;
    uint8_t set, facing_a, facing_b;
    bool touch;
  } gaps[] = {{"boxes w1 + w2 apart touch", 24, 1, 1, 0, true},
              {"one pixel more does not", 25, 1, 1, 0, false},
              {"centres mirrored by facing: -4 and gap + 4, 12 apart", 4, 2, 1, 0, true},
              {"centres mirrored by facing: 13 apart", 5, 2, 1, 0, false},
              {"facings swapped: 4 and gap - 4, 12 apart", 20, 2, 0, 1, true},
              {"facings swapped: 13 apart", 21, 2, 0, 1, false},
              {"a box set whose byte 0 is 0 never clashes", 0, 0, 1, 0, false}};
  i = 0;
  for (const gap_row& row : gaps) {
    CASE(row.what, i++);
    m = meeting(0, 0, row.gap);
    HITCK_WORK* pair_of[] = {m.a, m.b};
    // The entry chosen by the animation is replaced by hand, at 8 bytes per set, so that sets 0
    // and 2 can be tested without an animation that names them.
    for (HITCK_WORK* x : pair_of) x->box_set = x->box_sets + 8u * row.set;
    m.a->wk.facing = row.facing_a;
    m.b->wk.facing = row.facing_b;
    check();
    // One shell is checked by its phase and the other by its live value. A touch with 0 hits left
    // changes both, a miss neither.
    EXPECT_EQ(m.a->wk.phase, row.touch ? 2 : 1);
    EXPECT_EQ(m.b->wk.live, row.touch ? 2 : 1);
  }

  struct still_row {
    const char* what;
    bool hit_stop, both_marked;
  } still[] = {{"a player in hit-stop", true, false}, {"both marked no-clash", false, true}};
  i = 0;
  for (const still_row& row : still) {
    CASE(row.what, i++);
    m = meeting(0, 0);
    if (row.hit_stop) p2()->cc_flash = 1;
    // The rule tested is that both shells carry the mark; the row says nothing about a single
    // marked shell.
    if (row.both_marked) m.a->no_clash = m.b->no_clash = 1;
    check();
    EXPECT_EQ(m.a->wk.phase, 1);
    EXPECT_EQ(m.a->wk.live, 1);
    EXPECT_EQ(m.b->wk.live, 1);
  }
  finish();
}

void screen_and_players() {
  // The view ends at 192 to either side of the camera, and a margin of 16 extends it to 208. That
  // position still counts as on screen, 209 does not.
  struct row {
    int16_t x;
    int32_t on;
  } rows[] = {{-208, 1}, {-209, 0}, {208, 1}, {209, 0}};
  int i = 0;
  fresh(0);
  for (const row& r : rows) {
    CASE("screen_lr_ck x", r.x);
    HITCK_WORK* s = flying(p1(), r.x, 0);
    memset(shell_margins(s), 16, 4);
    EXPECT_EQ(screen_lr_ck(&s->wk), r.on);
    // These rows share one fresh, so each shell goes back to the pool before the next is made.
    Push_hitck(s);
    i++;
  }

  struct aim_row {
    const char* what;
    PLW* owner;
    uint32_t anim;
    bool hits;
  } aims[] = {{"player 2's shell hits player 1", p2(), 0, true},
              {"player 1's shell at player 1 aims at player 2", p1(), 0, false},
              {"attack index 0 never hits", p2(), 6, false}};
  i = 0;
  for (const aim_row& r : aims) {
    CASE(r.what, i++);
    fresh(0);
    HITCK_WORK* s = flying(r.owner, p1()->wk.x_int, 30, 0, r.anim);
    // The target is chosen by player_no, not by nearness: player 1's shell lies on player 1 but is
    // tested against player 2, who stands 200 units away.
    s->wk.player_no = r.owner->wk.player_no;
    pshl_pl_check();
    EXPECT_EQ(damage_calls, r.hits ? 1 : 0);
    // The shells have 0 hits left, so a single hit on a player also ends them.
    EXPECT_EQ(s->wk.phase, r.hits ? 2 : 1);
  }
  finish();
}

// The two collision entries no game code calls, reached by name as a rule module reaches them.
void named_entries() {
  uint32_t stop = port_function_slot("pshl_hit_stop_ck"), touch = port_function_slot("pshl_vs_atck_ck");
  EXPECT_TRUE(stop != 0 && touch != 0);
  // A failed expectation does not leave the function, so this return prevents a call through slot
  // 0. Nothing has been bound yet, so finish is not needed here.
  if (stop == 0 || touch == 0) return;

  // The answer is given for the value before the countdown: a freeze of 1 drops to 0 but still
  // reports frozen for that call.
  struct stop_row {
    uint8_t freeze, left;
    int32_t frozen;
  } stops[] = {{0, 0, 0}, {1, 0, 1}, {3, 2, 1}};
  fresh(0);
  for (const stop_row& r : stops) {
    CASE("pshl_hit_stop_ck freeze", r.freeze);
    HITCK_WORK* s = flying(p1(), 0, 0);
    s->freeze = r.freeze;
    EXPECT_EQ(port_slot_call<int32_t(HITCK_WORK*)>(stop, "pshl_hit_stop_ck", s), r.frozen);
    EXPECT_EQ(s->freeze, r.left);
    Push_hitck(s);
  }

  // The work: a hidden shell of player 1 at x 0 whose frame has attack record 1 (a 12 x 12 box at
  // its centre), hidden so that the chain walk passes it by. The shell tested against it has
  // box 1, 12 x 12.
  struct touch_row {
    const char* what;
    PLW* owner;
    int16_t gap;
    uint32_t work_anim;
    uint8_t live, set;
    int32_t touches;
  } touches[] = {
      {"an attack box w1 + w2 from the other side's shell", p2(), 24, 0, 1, 1, 1},
      {"one pixel further", p2(), 25, 0, 1, 1, 0},
      {"the work's own side's shell counts too", p1(), 0, 0, 1, 1, 1},
      {"a frame with attack index 0", p2(), 0, 6, 1, 1, 0},
      {"a shell out of the checks (+0 = 2)", p2(), 0, 0, 2, 1, 0},
      {"a shell whose box set's byte 0 is 0", p2(), 0, 0, 1, 0, 0},
  };
  int i = 0;
  for (const touch_row& r : touches) {
    CASE(r.what, i++);
    fresh(0);
    HITCK_WORK* w = flying(p1(), 0, 0, 0, r.work_anim);
    w->wk.shown = 0;
    HITCK_WORK* s = flying(r.owner, r.gap, 0);
    s->wk.player_no = r.owner->wk.player_no;
    s->wk.live = r.live;
    s->box_set = s->box_sets + 8u * r.set;
    // The whole record is copied so that memcmp can prove that the test only answers and never
    // changes the shell, whether or not it touches.
    HITCK_WORK before = *s;
    EXPECT_EQ(port_slot_call<int32_t(WORK*)>(touch, "pshl_vs_atck_ck", &w->wk), r.touches);
    EXPECT_TRUE(memcmp(&before, s, sizeof before) == 0);
  }
  finish();
}

// ---- Creators ----

using bound_entry = port_test::bound<void(HITCK_WORK*)>;

void creators() {
  CASE("an entry missing from the module makes nothing, as a full pool, and is one hole", 0);
  // As if 0x0e's object were not built: its by-name entry finds no function.
  shell_entries::pshl0e_es_move.slot = 0;
  // Marking the name as already looked up keeps the empty slot in place; a new lookup would find
  // the built routine.
  shell_entries::pshl0e_es_move.looked_up = true;
  fresh(0x0e);
  // A dummy value, so that the later 0 shows that the creator clears +940 even though it made no
  // shell.
  p1()->registered_work = 0x1234;
  int32_t waiting = hole_calls("pshl0e_es_move");
  EXPECT_TRUE(pshl0e_es_set(p1()) == nullptr);
  EXPECT_EQ(Hitck_chain_ctr, 0);
  EXPECT_EQ(p1()->registered_work, 0u);
  EXPECT_EQ(hole_calls("pshl0e_es_move"), waiting + 1);
  port_test::unbind(shell_entries::pshl0e_es_move);

  // Creators whose objects stand in for the built ones.
  bound_entry e0e(shell_entries::pshl0e_es_move, entry_a);
  bound_entry dark(shell_entries::dark_move, entry_b);

  CASE("a full pool: nothing made, +940 cleared, the other books kept", 0);
  fresh(5);
  // Player 2's shells fill the pool, so player 1's books hold just the values set here.
  for (uint32_t n = 0; n < hitck_pool_size; n++) test_shell(p2());
  p1()->registered_work = 0x1234;
  p1()->live_shells = 3;
  p1()->wk.target = 0x5678;
  EXPECT_TRUE(pshl05_set(p1(), 3, 0) == nullptr);
  EXPECT_EQ(p1()->registered_work, 0u);
  EXPECT_EQ(p1()->live_shells, 3);
  EXPECT_EQ(p1()->wk.target, 0x5678u);
  p1()->registered_work = 0x1234;
  darkness_set(p1());
  // darkness_set does not use +940 at all, so unlike pshl05_set it leaves the old value when the
  // pool is full.
  EXPECT_EQ(p1()->registered_work, 0x1234u);
  EXPECT_EQ(Hitck_chain_ctr, static_cast<int16_t>(hitck_pool_size));

  CASE("the common fields of a creator", 0);
  fresh(0);
  p1()->strength = 2;
  p1()->cc_timer = 9;
  p1()->vitality_level = 3;
  // side_no and side are given opposite values to show which one a creator copies: pshl09_set
  // takes side_no, pshl0f_set takes side.
  p1()->side_no = 1;
  p1()->wk.side = 0;
  HITCK_WORK* s = pshl09_set(p1(), 4);
  EXPECT_EQ(s->wk.owner, port_addr(p1()));
  EXPECT_EQ(s->wk.kind[0], 4);
  EXPECT_EQ(s->strength, 2);
  EXPECT_EQ(s->cc_timer, 9);
  EXPECT_EQ(s->vitality_level, 3);
  EXPECT_EQ(s->wk.side, 1);  // from +1352
  EXPECT_EQ(s->wk.stack, 2);
  EXPECT_EQ(s->wk.live, 1);
  EXPECT_EQ(s->wk.phase, 0);
  EXPECT_EQ(p1()->registered_work, port_addr(s));
  EXPECT_EQ(pshl0f_set(p1(), 0)->wk.side, 0);  // from +140

  struct entry_row {
    const char* what;
    int32_t kind;
    bool second;
  } entries[] = {{"pshl00_set kind 0", 0, false}, {"pshl00_set kind 1", 1, true}, {"pshl00_set kind 2", 2, false}};
  int i = 0;
  for (const entry_row& r : entries) {
    CASE(r.what, i++);
    fresh(0);
    EXPECT_EQ(pshl00_set(p1(), r.kind)->wk.move, port_slot_of(r.second ? pshl00_01_move : pshl00_00_move));
  }

  CASE("pshl0b_set kinds 1-3 share one entry", 0);
  // The entry tables must be filled as at boot before cells are compared or replaced; filling them
  // later would overwrite slot_a.
  port_apply_fixups(port_fixup_list1);
  for (uint32_t k = 1; k <= 3; k++) EXPECT_EQ(pshl0b_set_tbl__38[k], port_slot_of(pshl0b_01_move));
  CASE("pshl0d_set kind 9 stores its entry table's cell", 0);
  fresh(0);
  pshl0d_set_tbl__38[9] = slot_a();
  EXPECT_EQ(pshl0d_set(p1(), 9)->wk.move, slot_a());
  CASE("pshl0d_set kind 11 makes nothing and one hole", 0);
  int32_t before = hole_calls("pshl0d_set_tbl__38[11]");
  int16_t live = Hitck_chain_ctr;
  EXPECT_TRUE(pshl0d_set(p1(), 11) == nullptr);
  EXPECT_EQ(Hitck_chain_ctr, live);
  // The shell of kind 9 was registered just before, so this 0 is the failed creator's own
  // clearing.
  EXPECT_EQ(p1()->registered_work, 0u);
  EXPECT_EQ(hole_calls("pshl0d_set_tbl__38[11]"), before + 1);

  CASE("pshl03_00_set kind 2 returns a shell already set up", 0);
  fresh(3);
  // pshl03_00_set runs the set-up itself for kind 2, so its phase table gets the test's set-up.
  // Kind 0 comes back in phase 0 and waits for Hitck_move.
  pshl03_00_jmp_tbl__47[0] = port_slot_of(test_int);
  pshl03_set_tbl__38[0] = pshl03_set_tbl__38[2] = slot_a();
  s = pshl03_00_set(p1(), 2);
  EXPECT_EQ(s->wk.phase, 1);
  EXPECT_EQ(p1()->live_shells, 1);
  EXPECT_EQ(pshl03_00_set(p1(), 0)->wk.phase, 0);

  CASE("counting creators count, the others leave it to the move", 0);
  fresh(5);
  pshl05_set(p1(), 3, 7);
  EXPECT_EQ(p1()->live_shells, 1);
  EXPECT_EQ(p1()->wk.target, p1()->registered_work);
  EXPECT_EQ(port_at<HITCK_WORK>(p1()->registered_work)->wk.kind[1], 7);
  pshl04_set(p1(), 0, 0);
  pshl12_00_set(p1(), 0);
  // The two creators called after pshl05_set raise the count by just one between them, from 1 to
  // 2.
  EXPECT_EQ(p1()->live_shells, 2);

  CASE("0x0e's shells draw undoubled and make their companion effect", 0);
  fresh(0x0e);
  s = pshl0e_es_set(p1());
  EXPECT_EQ(s->wk.wide_flag, 1);
  EXPECT_EQ(companion_effects, 1);
  darkness_set(p1());
  // darkness_set leaves +940 naming the earlier shell, so the new one has to be taken from the top
  // of the chain.
  HITCK_WORK* d = port_at<HITCK_WORK>(Hitck_chain_top);
  EXPECT_EQ(d->stays, 1);
  EXPECT_EQ(p1()->registered_work, port_addr(s));
  // Fills the tables again, because the cases above put test slots into some of their cells.
  port_apply_fixups(port_fixup_list1);
  finish();
}

// ---- Vanish steps of 0x00-0x13 ----

HITCK_WORK* dying(PLW* owner, uint8_t kind, uint8_t strength = 0) {
  HITCK_WORK* s = flying(owner, 0, 0, 0, 0, kind);
  s->strength = strength;
  // Phase 2 with step 0 means that the next thing due is die0, which the cases call directly.
  s->wk.phase = 2;
  return s;
}

void vanish() {
  // Each row names the cell that die0 must start, 10 x the vanish animation: 0x0f kind 5 takes
  // animation 11, cell 110. For 0x0b the timer decides as well, with 23 at timer 0 and 11
  // otherwise.
  struct row {
    const char* what;
    void (*die0)(HITCK_WORK*);
    uint8_t kind, strength;
    int16_t timer1;
    int16_t cell;
  } rows[] = {
      {"0x0f kind 5", pshl0f_00_die0, 5, 0, 0, 110},
      {"0x0f kind 6", pshl0f_00_die0, 6, 0, 0, 90},
      {"0x0b kinds 1-3 at timer 0, strength 2", pshl0b_01_die0, 2, 2, 0, 230},
      {"0x0b kinds 1-3 with a timer, strength 2", pshl0b_01_die0, 1, 2, 4, 110},
      {"0x0d kind 0", pshl0d_00_die0, 0, 0, 0, 150},
      {"0x0d kind 9", pshl0d_00_die0, 9, 0, 0, 190},
      {"0x00 kind 1", pshl00_00_die0, 1, 0, 0, 80},
      {"0x09 kind 2", pshl09_00_die0, 2, 0, 0, 100},
      {"0x13 kind 0", pshl13_die0, 0, 0, 0, 120},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    fresh(0);
    HITCK_WORK* s = dying(p1(), r.kind, r.strength);
    s->wk.timer1 = r.timer1;
    r.die0(s);
    EXPECT_EQ(s->wk.ss_char, r.cell);
    EXPECT_EQ(s->wk.rtn[0], 1);
  }
  CASE("0x0d kind 1 vanishes with 16 and shrinks by 0.8 under the console rules", 0);
  fresh(0);
  HITCK_WORK* s = dying(p1(), 1);
  s->wk.scale_x = 1.5f;
  s->wk.scale_y = 1.0f;
  pshl0d_00_die0(s);
  EXPECT_EQ(s->wk.ss_char, 160);
  // The scales are compared as bits because the difference is in the last one: 1.5 x 0.8 rounded
  // to nearest would be 0x3F99999A.
  EXPECT_EQ(ps2_float_bits(s->wk.scale_x), 0x3F999999u);  // truncated, not rounded up
  EXPECT_EQ(ps2_float_bits(s->wk.scale_y), 0x3F4CCCCDu);

  CASE("0x0b kind 4 sets the owner's end mark when it erases", 0);
  fresh(0);
  s = dying(p1(), 4);
  pshl0b_04_die0(s);
  EXPECT_EQ(s->wk.live, 2);
  s->wk.frame_flags = 0x80;
  pshl0b_04_die1(s);
  EXPECT_EQ(shell_owner_963(p1()), 1);
  EXPECT_EQ(s->wk.phase, 3);

  CASE("0x03 kind 1 ending becomes kind 2", 0);
  fresh(3);
  p1()->live_shells = 1;
  s = dying(p1(), 1, 1);
  s->hit_count = -1;
  s->wk.live = 2;
  // Instead of vanishing, the shell starts over as kind 2. Its phase, steps, live value and hits
  // left must all be renewed, since it arrives spent, with -1 hits. The owner's count stays at 1
  // because the same record lives on.
  pshl03_00_die0(s);
  EXPECT_EQ(s->wk.kind[0], 2);
  EXPECT_EQ(s->wk.phase, 1);
  EXPECT_EQ(s->wk.rtn[0] + s->wk.rtn[1] + s->wk.rtn[2], 0);
  EXPECT_EQ(s->wk.live, 1);
  EXPECT_EQ(s->hit_count, 0);
  EXPECT_EQ(s->hit_count_start, 0);
  EXPECT_EQ(port_at<HIT_BOX>(s->vs_boxes)[1].half_w, 12);
  EXPECT_EQ(s->wk.ss_char, 80);  // strength 1 + 7
  EXPECT_EQ(p1()->registered_work, port_addr(s));
  EXPECT_EQ(p1()->live_shells, 1);
  CASE("0x03 kind 2 ending starts no new animation", 0);
  s->wk.phase = 2;
  pshl03_00_die0(s);
  EXPECT_EQ(s->wk.ss_char, 80);

  CASE("0x10 kind 0 stays at its owner", 0);
  fresh(0x10);
  p1()->live_shells = 1;
  s = dying(p1(), 0);
  p1()->wk.target = port_addr(s);
  // The shell was at x 0 and must move to its owner at -100. It can no longer hit, and the owner's
  // target and count are given up already in die0, not at the erase.
  pshl10_00_die0(s);
  EXPECT_EQ(s->no_more_hits, 1);
  EXPECT_EQ(s->wk.x_int, p1()->wk.x_int);
  EXPECT_EQ(p1()->wk.target, 0u);
  EXPECT_EQ(p1()->live_shells, 0);

  CASE("0x13 kind 2 spent by a clean hit asks voice 2 once", 0);
  fresh(0x13);
  s = dying(p1(), 2);
  s->hit_result = 1;
  s->hit_count = -1;
  int32_t before = player_test::request_count;
  pshl13_01_die0(s);
  EXPECT_EQ(s->hit_result, 0);
  EXPECT_EQ(s->wk.ss_char, 110);
  int32_t asked = player_test::request_count - before;
  EXPECT_TRUE(asked > 0);
  // Running die0 again from step 0 must ask for nothing more, because the first run set hit_result
  // back to 0.
  s->wk.rtn[0] = 0;
  pshl13_01_die0(s);
  EXPECT_EQ(player_test::request_count - before, asked);
  finish();
}

void handover_0x11() {
  struct row {
    const char* what;
    uint8_t strength;
    bool pool_full;
  } rows[] = {{"strength 0 leaves kind 2", 0, false}, {"strength 1 leaves the hit object", 1, false},
              {"strength 0, full pool: the count goes back", 0, true}};
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    fresh(0x11);
    // Binding two different empty entries lets the move field tell which object the dying shell
    // left behind.
    port_test::bind(shell_entries::pshl11_02_move, entry_a);
    port_test::bind(shell_entries::bemorithal_move, entry_b);
    p1()->live_shells = 1;
    HITCK_WORK* s = dying(p1(), 1, r.strength);
    s->wk.x_int = 33;
    p1()->registered_work = port_addr(s);
    if (r.pool_full) {
      while (Hitck_free_ctr > 0) test_shell(p2());
    }
    pshl11_01_die0(s);
    EXPECT_EQ(s->wk.shown, 0);
    EXPECT_EQ(s->wk.phase, 3);
    HITCK_WORK* n = port_at<HITCK_WORK>(Hitck_chain_top);
    // With strength 0 the successor takes over the +940 entry and the count of 1. When no record
    // is free there is nobody to take them over, so both must end at 0.
    if (r.pool_full) {
      EXPECT_EQ(p1()->registered_work, 0u);
      EXPECT_EQ(p1()->live_shells, 0);
    } else if (r.strength == 0) {
      EXPECT_EQ(n->wk.move, slot_a());
      EXPECT_EQ(n->wk.x_int, 33);
      EXPECT_EQ(p1()->registered_work, port_addr(n));
      EXPECT_EQ(p1()->live_shells, 1);
    } else {
      EXPECT_EQ(n->wk.move, slot_b());
      EXPECT_EQ(n->wk.x_int, 33);
      EXPECT_EQ(p1()->registered_work, port_addr(s));
    }
    port_test::unbind(shell_entries::pshl11_02_move);
    port_test::unbind(shell_entries::bemorithal_move);
  }

  // The hold needs damage mode 9 and hit kind 37 on the opponent, and the owner's byte 964 still
  // at 0. If one of these fails, the shell is erased and the count lowered.
  struct catch_row {
    const char* what;
    uint8_t mode;
    int8_t kind;
    uint8_t caught;
    bool holds;
  } catches[] = {{"the opponent in the hold reaction is caught", 9, 37, 0, true},
                 {"another reaction: erased, count given back", 8, 37, 0, false},
                 {"already catching: erased", 9, 37, 1, false}};
  i = 0;
  for (const catch_row& r : catches) {
    CASE(r.what, i++);
    fresh(0x11);
    p1()->live_shells = 1;
    HITCK_WORK* s = dying(p1(), 2, 1);
    s->wk.frame_flags = 0x80;
    p2()->damage_mode = r.mode;
    p2()->hit_kind = r.kind;
    p2()->wk.x_int = 77;
    shell_owner_964(p1()) = r.caught;
    pshl11_02_die0(s);
    if (r.holds) {
      EXPECT_EQ(shell_owner_964(p1()), 1);
      // The catch also writes to the opponent's timer and moves the shell onto the opponent, at x
      // 77.
      EXPECT_EQ(p2()->wk.timer1, 4);
      EXPECT_EQ(s->wk.stack, 5);
      EXPECT_EQ(s->wk.x_int, 77);
      EXPECT_EQ(s->wk.phase, 2);
      EXPECT_EQ(s->wk.rtn[0], 1);
      EXPECT_EQ(p1()->live_shells, 1);
    } else {
      EXPECT_EQ(s->wk.phase, 3);
      EXPECT_EQ(p1()->live_shells, 0);
    }
  }
  finish();
}

// ---- Placement ----

void placements() {
  // The two roundings differ when the product has a fraction: from -1 with 0.5 ahead, dropping the
  // half first leaves -1, while cutting the sum -0.5 towards 0 gives 0. The far product wraps to
  // 16 bits: 40000 - 65536 = -25536.
  struct row {
    const char* what;
    int16_t from;
    int32_t k;
    float scale;
    bool plus;
    int16_t truncated, aligned;
  } rows[] = {
      {"40 units at 1.5 ahead", 100, 40, 1.5f, true, 160, 160},
      {"half a unit ahead of -1: the aligned sum reaches 0", -1, 1, 0.5f, true, -1, 0},
      {"half a unit back from 1: the aligned difference reaches 0", 1, 1, 0.5f, false, 1, 0},
      {"the low 16 bits of a far product", 0, 40000, 1.0f, true, -25536, -25536},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    EXPECT_EQ(shell_offset(r.from, r.k, r.scale, r.plus), r.truncated);
    EXPECT_EQ(shell_offset_aligned(r.from, r.k, r.scale, r.plus), r.aligned);
  }
}

// ---- Anchored kinds ----

HITCK_WORK* anchored(PLW* owner, uint8_t kind) {
  HITCK_WORK* s = flying(owner, 0, 0, 0, 0, kind);
  // Long enough that the life does not run out before the condition a case is about.
  s->wk.timer0 = 100;
  return s;
}

void owner_mode(PLW* o, uint8_t mode) {
  o->wk.phase = 1;
  o->wk.rtn[0] = 0;
  // The anchored kinds follow their owner's mode in rtn[1], so it has to be set before their first
  // step, or they would end at once.
  o->wk.rtn[1] = mode;
}

void anchored_kinds() {
  CASE("0x02 kind 1: six frames 108 ahead and 58 up, hidden on the sixth after", 0);
  fresh(2);
  owner_mode(p1(), 8);
  p1()->wk.scale_x = 1.5f;
  HITCK_WORK* s = anchored(p1(), 1);
  // A timer of 6 gives six placed steps; the seventh call hides the shell, takes it out of the
  // checks and starts phase 2.
  s->wk.timer0 = 6;
  for (int f = 0; f < 6; f++) {
    type01_mov_0029C4C0(s);
    EXPECT_EQ(s->wk.x_int, -100 + 108);
    EXPECT_EQ(s->wk.y_int, 58);
    EXPECT_EQ(s->wk.phase, 1);
  }
  type01_mov_0029C4C0(s);
  EXPECT_EQ(s->wk.shown, 0);
  EXPECT_EQ(s->wk.live, 2);
  EXPECT_EQ(s->wk.phase, 2);

  CASE("0x04 kind 0 ends on the first owner frame whose byte 2 is 0", 0);
  fresh(4);
  owner_mode(p1(), 7);
  s = anchored(p1(), 0);
  p1()->wk.frame_b2 = 1;
  type00_mov_0029D0F0(s);
  EXPECT_EQ(s->wk.x_int, -25);
  EXPECT_EQ(s->wk.phase, 1);
  p1()->wk.frame_b2 = 0;
  type00_mov_0029D0F0(s);
  EXPECT_EQ(s->wk.phase, 2);
  EXPECT_EQ(s->wk.shown, 0);

  CASE("0x05 kind 3 re-arms on the eighth step after the countdown starts, placed while frozen", 0);
  fresh(5);
  owner_mode(p1(), 8);
  s = anchored(p1(), 3);
  s->hit_count = 1;
  shell_to_reaction(s);
  s->wk.live = 2;
  s->freeze = 1;
  p1()->wk.x_int = -90;
  type03_mov_0029DB10(s);
  // The shell follows the owner's new x even while frozen, -90 + 64 = -26; only the re-arm
  // countdown waits.
  EXPECT_EQ(s->wk.x_int, -90 + 64);
  EXPECT_EQ(s->wk.rtn[1], 0);  // frozen: no countdown yet
  type03_mov_0029DB10(s);
  EXPECT_EQ(s->wk.count143, 8);
  // Seven steps here and one after the loop make the eight counted by count143, and only the last
  // sets live back to 1.
  for (int f = 1; f < 8; f++) {
    type03_mov_0029DB10(s);
    EXPECT_EQ(s->wk.live, 2);
  }
  type03_mov_0029DB10(s);
  EXPECT_EQ(s->wk.live, 1);
  EXPECT_EQ(s->wk.rtn[0], 0);

  CASE("0x05 kind 5 finishes its re-arm after the owner left mode 8", 0);
  fresh(5);
  owner_mode(p1(), 8);
  s = anchored(p1(), 5);
  shell_to_reaction(s);
  s->wk.live = 2;
  type05_mov_0029E050(s);
  // The owner leaves mode 8 after the countdown has begun. The eight steps of the re-arm must
  // still finish, and only the ninth call acts on the mode and ends the shell.
  owner_mode(p1(), 0);
  for (int f = 0; f < 8; f++) type05_mov_0029E050(s);
  EXPECT_EQ(s->wk.live, 1);
  EXPECT_EQ(s->wk.phase, 1);
  type05_mov_0029E050(s);
  EXPECT_EQ(s->wk.phase, 2);
  EXPECT_EQ(s->wk.shown, 0);

  struct hit_row {
    uint8_t kind;
    void (*mov)(HITCK_WORK*);
    int16_t variant;
  } hits[] = {{3, type03_mov_0029DB10, 1}, {4, type04_mov_0029DDB0, 1}, {5, type05_mov_0029E050, 0}};
  for (const hit_row& r : hits) {
    CASE("an owner hit ends kind", r.kind);
    fresh(5);
    // Gives each table cell its own animation, so the chosen index can be read back from the cell.
    // Kind 3 with variant 1 takes index 2 x 3 + 1 = 7, animation 27, cell 270.
    for (uint32_t k = 0; k < 16; k++) die_chr_t[k] = static_cast<uint8_t>(20 + k);
    owner_mode(p1(), 8);
    s = anchored(p1(), r.kind);
    p1()->reaction_402[0] = 1;
    r.mov(s);
    EXPECT_EQ(s->wk.shown, 0);
    EXPECT_EQ(s->wk.phase, 2);
    // timer1 carries the variant from the move to pshl05_die_int, which adds it to twice the kind.
    EXPECT_EQ(s->wk.timer1, r.variant);
    pshl05_die_int(s);
    EXPECT_EQ(s->wk.ss_char, 10 * (20 + 2 * r.kind + r.variant));
    EXPECT_EQ(s->wk.rtn[2], 1);
  }

  CASE("pshl05_die_mov clears the owner's +20 only when it names the shell", 0);
  for (int named = 0; named < 2; named++) {
    fresh(5);
    s = anchored(p1(), 0);
    s->wk.phase = 2;
    s->wk.frame_flags = 0x80;
    // 0x4444 stands for some other shell, which the ending one must not unregister; it goes on to
    // phase 3 either way.
    p1()->wk.target = named ? port_addr(s) : 0x4444;
    pshl05_die_mov(s);
    EXPECT_EQ(p1()->wk.target, named ? 0u : 0x4444u);
    EXPECT_EQ(s->wk.phase, 3);
  }
  finish();
}

}  // namespace

SCENARIO(shells) {
  if (port_test::scenario_usage("usage: shells <dir>\n")) return;
  // The image is loaded once for the whole run; each fresh restores it from the pristine copy, so
  // the groups do not depend on each other's changes to it. placements works on plain numbers and
  // needs no players or bindings.
  if (!load(port_test::scenario_argv[0])) return;
  animation_steps();
  hit_data();
  template_life();
  die_books();
  clashes();
  screen_and_players();
  named_entries();
  creators();
  vanish();
  handover_0x11();
  anchored_kinds();
  placements();
  port_test::scenario_finish("shells");
}
