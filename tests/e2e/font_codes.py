#!/usr/bin/env python3
"""The module's Shift JIS to JIS conversion and glyph index against glibc's iconv.

    font_codes.py --program TEST_MODULE

Every candidate code (lead 0x81-0x9F or 0xE0-0xFC, trail 0x40-0x7E or 0x80-0xFC) is given to
`iconv -f SHIFT_JIS -t EUC-JP`, one a line with -c; a line that comes back as two EUC bytes is a
code iconv converts. For each of those the module's Sjis2Jis must be the EUC bytes less 0x8080 and
SJisToJisindex (row - 0x21) x 94 + (cell - 0x21).
"""
import argparse
import subprocess
import sys

EXPECTED_CODES = 6879


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    a = ap.parse_args()
    codes = [l << 8 | t for l in list(range(0x81, 0xA0)) + list(range(0xE0, 0xFD))
             for t in range(0x40, 0xFD) if t != 0x7F]
    text = b"".join(bytes([c >> 8, c & 0xFF, 0x0A]) for c in codes)
    out = subprocess.run(["iconv", "-c", "-f", "SHIFT_JIS", "-t", "EUC-JP"], input=text, capture_output=True).stdout
    lines = out.split(b"\n")[:len(codes)]
    if len(lines) != len(codes):
        print("iconv gave %d lines for %d codes" % (len(lines), len(codes)))
        return 1
    euc = {c: (l[0] << 8 | l[1]) for c, l in zip(codes, lines)
           if len(l) == 2 and 0xA1 <= l[0] <= 0xFE and 0xA1 <= l[1] <= 0xFE}
    if len(euc) != EXPECTED_CODES:
        print("iconv converts %d codes, not %d" % (len(euc), EXPECTED_CODES))
        return 1
    env = {"PATH": "/usr/bin:/bin", "PORT_HEADLESS": "1"}
    run = subprocess.run([a.program, "font_codes"], env=env, capture_output=True, text=True, timeout=120)
    module = {}
    for line in run.stdout.splitlines():
        w = line.split()
        if len(w) == 3:
            module[int(w[0], 16)] = (int(w[1], 16), int(w[2]))
    bad = 0
    for code, e in sorted(euc.items()):
        jis = e - 0x8080
        index = ((jis >> 8) - 0x21) * 94 + ((jis & 0xFF) - 0x21)
        if module.get(code) != (jis, index):
            if bad < 10:
                print("%04x: module %r, iconv %04x %d" % (code, module.get(code), jis, index))
            bad += 1
    if bad:
        print("%d of %d codes differ" % (bad, len(euc)))
        return 1
    print("%d codes agree with iconv" % len(euc))
    return 0


if __name__ == "__main__":
    sys.exit(main())
