#!/usr/bin/env python3
"""The synthetic disc's fighters' voices: the voice pack the player voice loader reads for each
character, archive 1 entry character id + 2 for ids 1 to 47 (character 0's entry, 2, is the
attract demo's opening pack, which make_attract_data writes and which serves it as well).

Each pack holds VOICES requests, one short note each: request n is the voice number n that the
fight asks for (hits, throws, speech), the note rising with n and the character's own base note,
so that two fighters sound apart.

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sound_fixtures import events, sequence_pack  # noqa: E402

CHARACTERS = 48
VOICES = 64


def voice_pack(character):
    base = 0x30 + character % 12
    notes = [base + n % 24 for n in range(VOICES)]
    tunes = [{"events": events(bytes([0x01, k, 0x64, 0x05, k, 0x00]), ("end",))} for k in notes]
    return sequence_pack(tunes, 4, base_note=base)


def write(disc):
    for character in range(1, CHARACTERS):
        disc.entry(1, character + 2, voice_pack(character))
