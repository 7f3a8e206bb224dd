#!/usr/bin/env python3
"""The main road does not depend on the block's noise: the data symbols no writer of the synthetic
disc writes are given other noise, through the road's pack, and the road must take the same scenes
at the same frames and its fights must go the same way as on the plain disc. A table the road
reads that no writer writes changes that as soon as its noise does (when a placement moves it,
for instance).

    unwritten_noise_run.py GAME IMAGE DATA_SYMBOLS_MAP REGISTRY_MAP WORK [--frames N]

The symbols given noise are those of the data block that the registry map names no writer of and
no byte of which lies in a written range; handler tables are left alone, since fix-up lists write
their cells at boot.
"""
import argparse
import bisect
import hashlib
import os
import shutil
import sys

import main_road_run as road
from pad_pipe_run import Failure, expect

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import synth_registry  # noqa: E402


def unwritten(symbols, registry):
    """Names of the block's data symbols no writer wrote a byte of, by address."""
    owned, spans = set(), []
    with open(registry) as f:
        for line in f:
            parts = line.split()
            if len(parts) >= 3 and parts[0] == "symbol":
                owned.add(parts[1])
            elif len(parts) >= 3 and parts[0] == "range":
                spans.append((int(parts[1], 0), int(parts[1], 0) + int(parts[2])))
    spans.sort()
    starts = [s for s, _ in spans]
    out = []
    for name, (kind, at, size) in sorted(symbols.items(), key=lambda item: item[1][1]):
        if kind != "data" or name in owned or size <= 0:
            continue
        if not synth_registry.DATA_BLOCK_ADDRESS <= at < synth_registry.DATA_BLOCK_END:
            continue
        # The written spans do not overlap, so the last one that starts before the symbol's end
        # is the only one that can reach into it.
        i = bisect.bisect_left(starts, at + size) - 1
        if i >= 0 and spans[i][1] > at:
            continue
        out.append(name)
    return out


def other_noise(name, size):
    out, counter = b"", 0
    while len(out) < size:
        out += hashlib.sha256(b"other noise/%s/%d" % (name.encode(), counter)).digest()
        counter += 1
    return out[:size]


def play(game, image, work, frames, addresses, noise):
    """The road with its pack and NOISE records under it; returns the trace and the fights."""
    folder = os.path.join(work, "plugins")
    shutil.rmtree(folder, ignore_errors=True)
    road.road_pack(folder, addresses, noise)
    log = road.FightLog(addresses.get("Hitck_chain_top"), addresses.get("Work_chain_top"))
    trace, _, _ = road.run(game, image, work, "noise" if noise else "plain", frames,
                           extra_env={"PORT_PLUGIN_DIR": folder}, attack=road.throws_and_punches, log=log)
    return trace, log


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
    names = unwritten(symbols, a.registry)
    noise = [(symbols[n][1], other_noise(n, symbols[n][2])) for n in names]
    print("%d data symbols without a writer given other noise" % len(names))
    try:
        expect(names, "the registry map names a writer for every data symbol: nothing to vary")
        trace, log = play(a.game, a.image, a.work, a.frames, addresses, [])
        expect(log.fights, "the plain road had no fight")
        trace2, log2 = play(a.game, a.image, a.work, a.frames, addresses, noise)
        for (f, _, scene), other in zip(trace, trace2):
            expect((f, scene) == (other[0], other[2]), "with other noise the road reached %s at frame %d, "
                   "not %s at %d" % (other[2], other[0], scene, f))
        expect(len(trace) == len(trace2), "with other noise the road took %d scene changes, not %d"
               % (len(trace2), len(trace)))
        expect(log2.lines() == log.lines(), "with other noise the fights went otherwise:\n%s\nnot\n%s"
               % ("\n".join(log2.lines()), "\n".join(log.lines())))
    except Failure as e:
        print("FAIL %s" % e)
        return 1
    print("\n".join("%d %s" % (f, scene) for f, _, scene in trace))
    print("\n".join(log.lines()))
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
