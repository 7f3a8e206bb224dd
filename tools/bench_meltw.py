#!/usr/bin/env python3
"""Benchmark of the Meltw expander against zlib, side by side (tools/bench.sh runs it).

    bench_meltw.py BENCH_PROGRAM WORK_DIR [RUNS]

Builds a 4 MiB scene-like block (pictures of noise, runs of zeros, repeated phrases and tables),
encodes it with tools/make_meltw.py, and times the module's expansion of it (the program's
"meltw_bench" scenario, best of RUNS) against Python's zlib inflating the same 4 MiB compressed
at level 6 (best of RUNS). Targets: no slower than the inflate, and under one frame (16.68 ms) per
MiB. Prints one line with both figures.
"""
import os
import random
import subprocess
import sys
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_meltw  # noqa: E402

SIZE = 4 << 20


def scene_block():
    rnd = random.Random(4)
    phrases = [bytes(rnd.getrandbits(8) for _ in range(rnd.randrange(8, 200, 2))) for _ in range(32)]
    pieces, size = [], 0
    while size < SIZE:
        kind = rnd.randrange(4)
        if kind == 0:
            piece = rnd.randbytes(rnd.randrange(64, 4096, 2))
        elif kind == 1:
            piece = b"\0" * rnd.randrange(2, 20000, 2)
        elif kind == 2:
            piece = rnd.choice(phrases) * rnd.randrange(1, 40)
        else:
            piece = b"".join(bytes([rnd.randrange(16) * 17, 0]) for _ in range(rnd.randrange(16, 2048)))
        pieces.append(piece)
        size += len(piece)
    return b"".join(pieces)[:SIZE]


def main(argv):
    if len(argv) < 3:
        print("usage: bench_meltw.py BENCH_PROGRAM WORK_DIR [RUNS]", file=sys.stderr)
        return 2
    program, work = argv[1], argv[2]
    runs = int(argv[3]) if len(argv) > 3 else 10
    os.makedirs(work, exist_ok=True)
    raw = scene_block()
    stream = make_meltw.encode(raw)
    raw_path, stream_path = os.path.join(work, "scene.raw"), os.path.join(work, "scene.meltw")
    with open(raw_path, "wb") as f:
        f.write(raw)
    with open(stream_path, "wb") as f:
        f.write(stream)
    env = dict(os.environ, PORT_HEADLESS="1")
    run = subprocess.run(["taskset", "-c", "0", program, "meltw_bench", stream_path, raw_path, str(runs)],
                         env=env, capture_output=True, text=True, timeout=600)
    words = run.stdout.split()
    if "meltw" not in words:
        print("module run failed: " + run.stdout + run.stderr, file=sys.stderr)
        return 1
    meltw_ms = float(words[words.index("meltw") + 1])
    packed = zlib.compress(raw, 6)
    best = 1e30
    for _ in range(runs):
        t0 = time.perf_counter()
        out = zlib.decompress(packed)
        best = min(best, (time.perf_counter() - t0) * 1000)
    assert out == raw
    os.remove(raw_path)
    os.remove(stream_path)
    per_mib = meltw_ms / 4
    print("Meltw 4 MiB %.2f ms (%.2f ms per MiB, target under 16.68; stream %d bytes), zlib inflate %.2f ms "
          "(level 6, %d bytes); Meltw/zlib %.2f (target at most 1)"
          % (meltw_ms, per_mib, len(stream), best, len(packed), meltw_ms / best))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
