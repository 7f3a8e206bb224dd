#!/usr/bin/env python3
"""The module's pad script reader against pad_script_reader.py on random and damaged scripts.

    pad_script_agree.py MODULE_TESTS COUNT SEED
"""
import os
import random
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pad_script_reader  # noqa: E402


def entry(rng):
    def num(big):
        r = rng.random()
        if r < 0.1:
            return str(rng.randrange(1 << 32, 1 << 70))  # too big for 32 bits
        if r < 0.15:
            return "0" * rng.randrange(1, 30) + str(rng.randrange(100))
        if r < 0.2:
            return rng.choice("+-") + str(rng.randrange(50))
        return str(rng.randrange(big))
    frame = num(60)
    buttons = rng.choice(["", "0x", "0X"]) + "%x" % rng.choice(
        [rng.randrange(1 << 16), rng.randrange(1 << 40), 1 << rng.randrange(16)])
    fields = [frame, buttons, num(20)]
    if rng.random() < 0.5:
        fields.append(num(4))
    text = ":".join(rng.choice(["", " ", "\v\f"]) + f if rng.random() < 0.3 else f for f in fields)
    return text


def damage(rng, s):
    s = bytearray(s.encode())
    for _ in range(rng.randrange(0, 4)):
        op = rng.randrange(3)
        alphabet = b"0123456789abcdefxX:,; -+\r\v\x80\xff"
        if op == 0 and s:
            del s[rng.randrange(len(s))]
        elif op == 1:
            s.insert(rng.randrange(len(s) + 1), rng.choice(alphabet))
        elif s:
            s[rng.randrange(len(s))] = rng.choice(alphabet)
    return bytes(s)


def main():
    program, count, seed = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    rng = random.Random(seed)
    cases = []
    for _ in range(count):
        text = rng.choice([",", " ", ", ", ",,"]).join(entry(rng) for _ in range(rng.randrange(0, 6)))
        script = damage(rng, text) if rng.random() < 0.5 else text.encode()
        cases.append((rng.randrange(0, 70), script))
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "scripts.txt")
        with open(path, "wb") as f:
            for frame, script in cases:
                f.write(b"%d\t%s\n" % (frame, script))
        env = {k: v for k, v in os.environ.items() if not k.startswith("PORT_")}
        env["PORT_HEADLESS"] = "1"
        run = subprocess.run([program, "pad_script_samples", path], env=env, capture_output=True,
                             timeout=300)
    lines = run.stdout.decode("ascii", "replace").splitlines()
    if run.returncode != 0 or len(lines) != len(cases):
        print("module run: exit %d, %d lines for %d scripts\n%s" % (
            run.returncode, len(lines), len(cases), run.stderr.decode("utf-8", "replace")))
        return 1
    wrong = 0
    held_any = 0
    for (frame, script), line in zip(cases, lines):
        expected = pad_script_reader.held(script, frame)
        got = [int(w, 16) for w in line.split()]
        held_any += expected != [0, 0]
        if got != expected:
            wrong += 1
            if wrong <= 10:
                print("frame %d script %r: module %s, reader %s" % (
                    frame, script, ["%x" % w for w in got], ["%x" % w for w in expected]))
    print("%d scripts, %d holding buttons, %d disagree" % (len(cases), held_any, wrong))
    # A sample in which almost nothing holds would test little.
    return 1 if wrong or held_any < len(cases) // 10 else 0


if __name__ == "__main__":
    sys.exit(main())
