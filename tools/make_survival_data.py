#!/usr/bin/env python3
"""Synthetic tables of survival's result scene (demo cut 13) for the test disc.

set_data_tbl (64 records) and set_data_tbl2 (38, the team variant) make the survival scene's
objects, set_data_tbl3 (19, then 8 bytes to its span of 160) the result scene's pieces. A record
is {s8 model, kind, sub-kind +32, sub-kind +33, u8 parameters +144, +148, +152, unused}. Record
i has kind i mod 14, so every kind 0-13 appears (in set_data_tbl3 record 13 is the hidden kind
13), model 1 + i mod 50, sub-kind +32 i mod 2 (it picks the card model beside the face page),
+33 i mod 4 (3 is the counting card), chart point 1 + i mod 83 (of the chart's 84; never 0, so
roulette cards show a face), card number i mod 10 and scale i mod 4 (dc13_scl00's four entries).
The card models by face page, mdl_tbl__491, belong to the select screen's writer with the other
dc13 item tables.

The formats print decimal digits where the objects read them: the time as "MM:SS:HH" (objects
0-6 read characters 0-6) and the record number as eight characters, a sign or a zero first
(object 0 is the minus, 1-7 the digits).

The scene's load set 49 (its model block of SCENE_SET_MODELS trees and its textures) is written
with the other scene sets by make_attract_data, which owns the load table.

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import struct

# (set, model entry, model address, texture entry, texture address) for make_attract_data.
SCENE_SET = (49, 332, 0x22E000, 333, 0x200000)
SCENE_SET_MODELS = 80

KINDS = 14
TIME_FORMAT = b"%02d:%02d:%02d"
RECORD_FORMAT = b"%08d"


def records(count):
    out = b""
    for i in range(count):
        out += struct.pack("<bBBBBBBB", 1 + i % 50, i % KINDS, i % 2, i % 4, 1 + i % 83, i % 10, i % 4, 0)
    return out


def text(payload, size):
    assert len(payload) < size
    return payload + bytes(size - len(payload))


def tables():
    return {
        "set_data_tbl": records(64),
        "set_data_tbl2": records(38),
        "set_data_tbl3": records(19) + bytes(8),  # 19 records in a span of 160 bytes
        "anon_329_003DA440": text(TIME_FORMAT, 16),
        "anon_330_003DA450": text(RECORD_FORMAT, 16),
    }


def write(disc):
    for name, payload in tables().items():
        if len(payload) != disc.size(name):
            raise SystemExit("%s: %d bytes made for a symbol of %d" % (name, len(payload), disc.size(name)))
        disc.symbol(name, payload)
