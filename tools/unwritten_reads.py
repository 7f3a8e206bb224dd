#!/usr/bin/env python3
"""The data symbols the game reads that no writer of the synthetic disc writes.

    unwritten_reads.py SYMBOLS_MAP REGISTRY_MAP TRACE_FOLDER... [--reasons FILE]

TRACE_FOLDER holds the records of runs of the read-trace build (vexa-game-read-trace, with
PORT_READ_TRACE=TRACE_FOLDER): reads-PID.txt files of "read ADDRESS SIZE" lines, the bytes the
game read as the disc gave them. The tests' runs pass PORT_READ_TRACE on to the game, e.g.

    cmake --build build --target vexa-game-read-trace
    PORT_READ_TRACE=/tmp/reads python3 tests/e2e/main_road_run.py build/vexa-game-read-trace \\
        build/synth_disc/synth.iso /tmp/road --frames 14000 --symbols build/generated/data_symbols.map \\
        --road-pack --endings knock-out,time
    tools/unwritten_reads.py build/generated/data_symbols.map build/synth_disc/synth.registry /tmp/reads

Prints one line per symbol no writer writes (synth_registry.unwritten_symbols) of which a byte was
read: its name, how many of its bytes were read and of how many, and the reason it may keep the
block's noise when FILE (tools/synth_noise_reasons.txt) gives one. Exits 1 when a symbol read has
no reason.
"""
import argparse
import bisect
import glob
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import synth_registry  # noqa: E402


def read_spans(folders):
    spans = []
    for folder in folders:
        for path in sorted(glob.glob(os.path.join(folder, "reads-*.txt"))):
            with open(path) as f:
                for line in f:
                    parts = line.split()
                    if len(parts) == 3 and parts[0] == "read":
                        start = int(parts[1], 0)
                        spans.append((start, start + int(parts[2])))
    return synth_registry._merge(spans)


def bytes_read(spans, at, size):
    """How many bytes of [at, at + size) the merged SPANS cover."""
    starts = [s for s, _ in spans]
    i = max(bisect.bisect_right(starts, at) - 1, 0)
    n = 0
    while i < len(spans) and spans[i][0] < at + size:
        n += max(0, min(spans[i][1], at + size) - max(spans[i][0], at))
        i += 1
    return n


def reasons(path):
    """{symbol: why it may keep the block's noise} from lines "NAME reason..." ('#' a comment)."""
    out = {}
    if path and os.path.exists(path):
        with open(path) as f:
            for line in f:
                line = line.split("#", 1)[0].strip()
                if line:
                    name, _, why = line.partition(" ")
                    out[name] = why.strip()
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("symbols")
    ap.add_argument("registry")
    ap.add_argument("traces", nargs="+")
    ap.add_argument("--reasons", default=os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                      "synth_noise_reasons.txt"))
    a = ap.parse_args()
    symbols = synth_registry.read_map(a.symbols)
    spans = read_spans(a.traces)
    if not spans:
        sys.stderr.write("unwritten_reads: no reads recorded in %s\n" % ", ".join(a.traces))
        return 2
    why = reasons(a.reasons)
    missing = 0
    for name in synth_registry.unwritten_symbols(symbols, a.registry):
        _, at, size = symbols[name]
        n = bytes_read(spans, at, size)
        if n:
            print("%s %d/%d %s" % (name, n, size, why.get(name, "NO WRITER, NO REASON")))
            missing += name not in why
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
