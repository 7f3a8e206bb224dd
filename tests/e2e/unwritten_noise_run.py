#!/usr/bin/env python3
"""The main road does not depend on the block's noise: the data symbols no writer of the synthetic
disc writes are given other noise, through the road's pack, and the road must take the same scenes
at the same frames, its fights must go the same way and every frame must show the same picture as
on the plain disc. A table the road
reads that no writer writes changes that as soon as its noise does (when a placement moves it,
for instance).

    unwritten_noise_run.py GAME IMAGE DATA_SYMBOLS_MAP REGISTRY_MAP WORK [--frames N]

Each flip's picture is compared too (PORT_BOOT_PICTURE_HASH's digests): a table that only places
or colours what is drawn changes no scene and no fight, but its picture.

The symbols given noise are those of the data block that the registry map names no writer of and
no byte of which lies in a written range; handler tables are left alone, since fix-up lists write
their cells at boot.
"""
import argparse
import hashlib
import os
import shutil
import struct
import sys

import main_road_run as road
from pad_pipe_run import Failure, expect

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import synth_registry  # noqa: E402


# The other noise is a float of -NOISE_REACH to NOISE_REACH in every word: the block's own noise
# read as floats is mostly far off or not a number, so a place table holding either would draw
# nothing both times; these are places on the screen, sizes and colours, and their low halves
# and bytes are as varied as the block's.
NOISE_REACH = 64.0


def other_noise(name, size):
    out, counter = b"", 0
    while len(out) < size:
        digest = hashlib.sha256(b"other noise/%s/%d" % (name.encode(), counter)).digest()
        for (word,) in struct.iter_unpack("<I", digest):
            out += struct.pack("<f", (word / 2.0 ** 32 * 2.0 - 1.0) * NOISE_REACH)
        counter += 1
    return out[:size]


def play(game, image, work, frames, addresses, noise):
    """The road with its pack and NOISE records under it; returns the trace, the fights and the
    digest of each flip's picture ({flip: digest})."""
    folder = os.path.join(work, "plugins")
    shutil.rmtree(folder, ignore_errors=True)
    road.road_pack(folder, addresses, noise)
    log = road.FightLog(addresses.get("Hitck_chain_top"), addresses.get("Work_chain_top"))
    tag = "noise" if noise else "plain"
    pictures = os.path.join(work, tag + ".pictures")
    trace, _, _ = road.run(game, image, work, tag, frames,
                           extra_env={"PORT_PLUGIN_DIR": folder, "PORT_BOOT_PICTURE_HASH": pictures},
                           attack=road.throws_and_punches, log=log, packs=[road.ROAD_PACK])
    digests = {}
    with open(pictures) as f:
        for line in f:
            flip, _, digest = line.strip().partition(",")
            digests[int(flip)] = digest
    return trace, log, digests


def scene_at(trace, flip):
    """The road's scene at FLIP."""
    names = [scene for f, _, scene in trace if f <= flip]
    return names[-1] if names else "start-up"


def picture_changes(trace, plain, noise):
    """The stretches of flips whose pictures differ between the runs: (first, last, scene)."""
    out = []
    for flip in sorted(set(plain) | set(noise)):
        if plain.get(flip) == noise.get(flip):
            continue
        if out and out[-1][1] == flip - 1 and out[-1][2] == scene_at(trace, flip):
            out[-1] = (out[-1][0], flip, out[-1][2])
        else:
            out.append((flip, flip, scene_at(trace, flip)))
    return out


def main():
    ap = argparse.ArgumentParser()
    for name in ("game", "image", "symbols", "registry", "work"):
        ap.add_argument(name)
    ap.add_argument("--frames", type=int, default=14000)
    a = ap.parse_args()
    shutil.rmtree(a.work, ignore_errors=True)
    os.makedirs(a.work)
    symbols = synth_registry.read_map(a.symbols)
    addresses = {name: at for name, (_, at, _) in symbols.items()}
    names = synth_registry.unwritten_symbols(symbols, a.registry)
    noise = [(symbols[n][1], other_noise(n, symbols[n][2])) for n in names]
    print("%d data symbols without a writer given other noise" % len(names))
    try:
        expect(names, "the registry map names a writer for every data symbol: nothing to vary")
        trace, log, pictures = play(a.game, a.image, a.work, a.frames, addresses, [])
        expect(log.fights, "the plain road had no fight")
        expect(len(pictures) > a.frames // 2, "the plain road gave %d pictures' digests" % len(pictures))
        trace2, log2, pictures2 = play(a.game, a.image, a.work, a.frames, addresses, noise)
        for (f, _, scene), other in zip(trace, trace2):
            expect((f, scene) == (other[0], other[2]), "with other noise the road reached %s at frame %d, "
                   "not %s at %d" % (other[2], other[0], scene, f))
        expect(len(trace) == len(trace2), "with other noise the road took %d scene changes, not %d"
               % (len(trace2), len(trace)))
        expect(log2.lines() == log.lines(), "with other noise the fights went otherwise:\n%s\nnot\n%s"
               % ("\n".join(log2.lines()), "\n".join(log.lines())))
        changes = picture_changes(trace, pictures, pictures2)
        expect(not changes, "with other noise the pictures of %d flips differ: %s"
               % (sum(b - a + 1 for a, b, _ in changes),
                  "; ".join("flips %d-%d (%s)" % c for c in changes[:12])))
    except Failure as e:
        print("FAIL %s" % e)
        return 1
    print("\n".join("%d %s" % (f, scene) for f, _, scene in trace))
    print("\n".join(log.lines()))
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
