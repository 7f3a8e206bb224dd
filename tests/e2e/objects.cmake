# Whole-program rounds of the fighters' attached objects (tests/e2e/fighter_round_run.py): fighter
# C the arcade's first opponent, player 1 standing; the first frame an object of C's is shown
# with a cell is shot, and the shot holds a colour of the object's own near its place.
foreach(row 0x1d 0x1f 0x20)
  vexa_fighter_round(objects.round_${row})
endforeach()

# Fighters 0x24, 0x28 and 0x2a: 0x24 and 0x2a's frame overlays on their standing frames, 0x28's
# intro sprite.
foreach(row 0x24 0x28 0x2a)
  vexa_fighter_round(objects.round_${row})
endforeach()

# Fighter 0x25's contact effect, placed by the fighters of the frame before its hit spark, its
# colour new within its own box; 0x26's special effects; 0x2a's placed effect of kind 1; 0x2b's
# landing effect with the copy it spawns; 0x2c and 0x2d's resident effects on their standing
# frames; 0x2d's growing intro effect. The module's function slots are for the rows that watch by
# move routine (0x2a's and 0x2d's).
foreach(row 0x25 0x26 0x2a_variant 0x2b 0x2c 0x2d 0x2d_intro)
  vexa_fighter_round(objects.round_${row} WASM)
endforeach()

# Fighter 0x29's win pose after its super 7 has knocked player 1 out in a round after the first:
# the prop thrown in an arc, the first frame it is shown shot, and its landing ends the pose
# (+970). The pack's rule module makes the CPU's hit a knock-out; the module's function slots
# name the prop's move entry.
vexa_fighter_round(objects.round_0x29_win WASM RULES)

# The resident effects of fighters 0x01 (its pair on its special's attack frames) and 0x10 (number
# 13 on draw stack 0) and 0x0c's intro effect in flight: the first frame a list-0 work of C's is
# shown with the synthetic fighters' resident cell is shot, and the shot holds a colour of its own
# near its place.
foreach(row 0x01 0x10 0x0c)
  vexa_fighter_round(effects.round_${row})
endforeach()

# 0x0b's thrown win-pose effect, by its move entry (the module's function slots): the CPU wins its
# round on time and the row's rule module makes its win pose the throw, a random draw of the game.
vexa_fighter_round(effects.round_0x0b WASM RULES)

# Fighter 0x27's elliptic mover (kind 4), made when its rush super catches player 1, and 0x22's
# intro pair (kind 3), which its intro against 0x14 brings (player 1 picks 0x14 here).
foreach(row 0x27 0x22)
  vexa_fighter_round(objects.round_${row})
endforeach()

# Fighter 0x08's worn mask and nails, 0x14's and 0x23's numbered effects on their attacks' middle
# frames and 0x0e's darkness effect of its CPU-started special: the first frame a list-0 work of
# C's is shown with the synthetic fighters' resident cell is shot, and the shot holds a colour of
# its own near its place. The darkness row watches by move routine (the module's function slots).
foreach(row 0x08 0x14 0x23 0x0e)
  vexa_fighter_round(effects.round_${row} WASM)
endforeach()

# Fighter 0x08's mask knocked off by player 1's punches (light hits from a rule module of the
# row's pack, rounds of 150 counts): the dropped mask found lying on the floor and shot, its colour
# new near its place against the flip before it fell, while the mask was still worn.
vexa_fighter_round(effects.round_0x08_drop WASM RULES)

# The resident effects of fighters 0x17 (both numbers of its attack frames) and 0x1f (number 9,
# translucent and doubled): the first frame a list-0 work of C's is shown with the resident cell
# is shot, and the shot holds a colour of its own near its place.
foreach(row 0x17 0x1f)
  vexa_fighter_round(effects.round_${row})
endforeach()

# Fighter 0x0e's bats: the first of the CPU's shown with its own bar is shot and the shot holds a
# colour of its own near it; the run also sees the intro's four more bats. The module's function
# slots name the bats' move entry.
vexa_fighter_round(effects.round_bats WASM)

# Fighter 0x1e's attached object: its intro figure or its dash's overlay, drawn in a colour of
# their own (tests/e2e/fighter_round_run.py's row).
vexa_fighter_round(objects.round_0x1e)

# Its intro figure (kind 4) and its win pose's figure (kind 5) in rows of their own. The intro
# with the figure is a random draw, which the rows' rule module has give 0 (its even choice); the
# figure's win pose comes after that intro, in the match's final round.
foreach(row 0x1e_intro 0x1e_win)
  vexa_fighter_round(objects.round_${row} RULES)
endforeach()

# Fighters 0x2e's and 0x2f's objects: 0x2e's riding figure (kind 5) of its grab dash, 0x2f's
# companion picture on its standing frames and its bomb (kind 6) lobbed by its taunt, whose
# follower shell stands at its place after its third landing; the first frame each is shown with
# the objects' cell is shot, and the shot holds a colour of its own near it. The module's function
# slots name their move entries.
foreach(row 0x2e 0x2f_companion 0x2f_bomb)
  vexa_fighter_round(objects.round_${row} WASM)
endforeach()
