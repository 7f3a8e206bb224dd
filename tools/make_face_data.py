#!/usr/bin/env python3
"""The synthetic disc's faces and the scenes' picture slots: every team-member face file, the
mode select's face table and the select screen's, and the tables that say which texture entry
of a scene set each face is expanded into.

- Face files: archive 2 entries 17 onward, one for each face number the face loader asks for
  (0-107: a character's two variants and player 2's own faces of six characters). Each is a
  member block as the demo scenes read it: a table of four u32 offsets, each to a Meltw stream
  of one 16-bit word, 0xD000 + face number x 4 + picture.
- Mode select faces (entry 225) and select faces (entry 229): tables of 7 and 96 such pictures
  (0xB000 + variant, 0xC000 + index).
- dm00_tex_conv ... dm20_tex_conv: the scene sets' texture entries 1-7 (make_scene_block's
  picture slots, 0x2000 + 0x100 x entry in the expanded table) in order, so that a patched face
  never lands on entry 0 or past the table.

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_scene_block  # noqa: E402

FACE_ENTRY_BASE = 17
FACES = 108
MODE_FACES_ENTRY, SELECT_FACES_ENTRY = 225, 229
MODE_FACES, SELECT_FACES = 7, 96
PICTURES = 4
SLOT_TABLES = ["dm00_tex_conv", "dm01_tex_conv", "dm02_tex_conv", "dm03_tex_conv", "dm04_tex_conv",
               "dm06_tex_conv", "dm20_tex_conv"]


def face_file(face):
    return make_scene_block.picture_table([0xD000 + face * PICTURES + w for w in range(PICTURES)])


def write(disc):
    for face in range(FACES):
        disc.entry(2, FACE_ENTRY_BASE + face, face_file(face))
    disc.entry(2, MODE_FACES_ENTRY, make_scene_block.picture_table([0xB000 + v for v in range(MODE_FACES)]))
    disc.entry(2, SELECT_FACES_ENTRY, make_scene_block.picture_table([0xC000 + i for i in range(SELECT_FACES)]))
    for name in SLOT_TABLES:
        disc.symbol(name, bytes(range(1, 8)).ljust(disc.size(name), b"\0"))
