#!/usr/bin/env python3
"""Check the module's ADPCM decoding and its mixer output against a decoder written here.

    sound_check.py decode MODULE_TESTS GENERATOR
    sound_check.py tone MODULE_TESTS GENERATOR
    sound_check.py game VEXA_GAME DISC_IMAGE

The decoder below reads the pack and its VAG frames by itself; it shares nothing with the
generator that wrote them.
"""
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

K = [(0, 0), (60, 0), (115, -52), (98, -55), (122, -60)]


def vag(data, start, end, capacity):
    """Samples of the frames from start, stopping at flags 7, after flags bit 0, or at end."""
    out, s1, s2, at, n = [], 0, 0, start, 0
    stats = {"filters": set(), "shifts": set(), "clamp_hi": 0, "clamp_lo": 0}
    if start + 16 > end:
        return out, stats
    while True:
        f = data[at:at + 16]
        if f[1] == 7:
            break
        filt, shift = f[0] >> 4, f[0] & 15
        stats["filters"].add(filt)
        stats["shifts"].add(shift)
        k0, k1 = K[min(filt, 4)]
        for j in range(28):
            nib = (f[2 + j // 2] >> (4 * (j & 1))) & 15
            v = (nib - 16 if nib & 8 else nib) * 4096
            v = (v >> shift) + ((k0 * s1 + k1 * s2 + 32) >> 6)
            if v > 32767:
                v, stats["clamp_hi"] = 32767, stats["clamp_hi"] + 1
            if v < -32768:
                v, stats["clamp_lo"] = -32768, stats["clamp_lo"] + 1
            out.append(v)
            s2, s1 = s1, v
        n += 28
        if f[1] & 1 or at + 32 > end:
            break
        at += 16
    return out[:capacity], stats


def samples_of(pack):
    sec = [struct.unpack_from("<II", pack, 8 * i) for i in range(4)]
    head = pack[sec[0][0]:sec[0][0] + sec[0][1]]
    body = pack[sec[1][0]:sec[1][0] + sec[1][1]]
    o = next(o for o in range(0, len(head) - 7, 4) if head[o:o + 8] == b"IECSdaeH")
    v = struct.unpack_from("<I", head, o + 32)[0]
    chunk = head[v:]
    assert chunk[:8] == b"IECSigaV"
    h = struct.unpack_from("<I", chunk, 12)[0]
    recs = []
    for i in range(h + 1):
        e = struct.unpack_from("<I", chunk, 16 + 4 * i)[0]
        recs.append(struct.unpack_from("<IHB", chunk, e))
    result = []
    for off, rate, loop in recs:
        end = min([r[0] for r in recs if r[0] > off] + [len(body)])
        cap = (end - off) // 16 * 28
        pcm, stats = vag(body, off, end, cap)
        result.append((pcm, rate, loop, cap, stats))
    return result


def run(cmd, env=None):
    r = subprocess.run(cmd, capture_output=True, text=True, env=env, timeout=120)
    return r


def fail(msg):
    print("FAIL " + msg)
    sys.exit(1)


def check_decode(tmp, program):
    pack = open(os.path.join(tmp, "frames.pack"), "rb").read()
    want = samples_of(pack)
    out = os.path.join(tmp, "decoded.bin")
    env = {"PATH": os.environ.get("PATH", ""), "PORT_HEADLESS": "1"}
    r = run([program, "sound_decode", os.path.join(tmp, "frames.pack"), out], env=env)
    if "sound_decode: done" not in r.stdout:
        fail("the decode scenario did not finish: " + r.stdout + r.stderr)
    got, at = [], 0
    data = open(out, "rb").read()
    while True:
        (res,) = struct.unpack_from("<I", data, at)
        if res == 0xFFFFFFFF:
            break
        frames, rate, loop_end = struct.unpack_from("<III", data, at + 4)
        pcm = list(struct.unpack_from("<%dh" % frames, data, at + 16))
        got.append((pcm, rate, loop_end))
        at += 16 + 2 * frames
    if len(got) != len(want):
        fail("%d samples decoded, the oracle has %d" % (len(got), len(want)))
    filters, shifts, hi, lo = set(), set(), 0, 0
    for i, ((pcm, rate, loop_end), (wpcm, wrate, wloop, cap, st)) in enumerate(zip(got, want)):
        if pcm != wpcm:
            diff = next((j for j in range(min(len(pcm), len(wpcm))) if pcm[j] != wpcm[j]), None)
            fail("sample %d: %d frames against %d, first difference at %s" % (i, len(pcm), len(wpcm), diff))
        if rate != wrate or loop_end != (len(wpcm) if wloop else 0):
            fail("sample %d: rate %d loop end %d" % (i, rate, loop_end))
        filters |= st["filters"]
        shifts |= st["shifts"]
        hi += st["clamp_hi"]
        lo += st["clamp_lo"]
    if filters != {0, 1, 2, 3, 4, 12} or shifts != set(range(16)) or not hi or not lo:
        fail("the fixture does not cover the filters, shifts and clamps: %s %s %d %d" % (filters, shifts, hi, lo))
    if want[-1][3] != 168 or len(got[-1][0]) != 168:
        fail("100 data bytes: capacity %d, decoded %d" % (want[-1][3], len(got[-1][0])))
    # A reader of another tool agrees loosely (it rounds differently).
    if shutil.which("ffmpeg"):
        raw = os.path.join(tmp, "ffmpeg.raw")
        r = run(["ffmpeg", "-loglevel", "error", "-y", "-f", "vag", "-i", os.path.join(tmp, "tone.vag"),
                 "-f", "s16le", "-ac", "1", raw])
        if r.returncode == 0:
            # Its reading starts with the zero frame after the header.
            theirs = struct.unpack("<%dh" % (os.path.getsize(raw) // 2), open(raw, "rb").read())[28:]
            ours = samples_of(open(os.path.join(tmp, "tone.pack"), "rb").read())[0][0]
            n = min(len(theirs), len(ours))
            rms = lambda xs: (sum(x * x for x in xs) / max(1, len(xs))) ** 0.5
            err = rms([theirs[i] - ours[i] for i in range(n)])
            if n < len(ours) - 28 or err > 0.01 * rms(ours[:n]):
                fail("ffmpeg's reading differs: %d of %d samples, error %.1f" % (n, len(ours), err))
    print("decode: %d samples agree" % len(got))


def check_tone(tmp, program):
    ours = samples_of(open(os.path.join(tmp, "tone.pack"), "rb").read())[0][0]
    out = os.path.join(tmp, "out.pcm")
    env = {"PATH": os.environ.get("PATH", ""), "PORT_HEADLESS": "1", "PORT_SND_PCM_OUT": out}
    r = run([program, "sound_tone", os.path.join(tmp, "tone.pack"), "60"], env=env)
    if "sound_tone: played to the end" not in r.stdout:
        fail("the tone scenario: " + r.stdout + r.stderr)
    st = sox_stat(out)
    if not re.search(r"^Samples read:\s+96096$", st, re.M):
        fail("sox: " + st)
    data = open(out, "rb").read()
    pcm = struct.unpack("<%dh" % (len(data) // 2), data)
    left, right = list(pcm[0::2]), list(pcm[1::2])
    want = ours + [0] * (len(left) - len(ours))
    if left != want or right != want:
        fail("the pushed frames are not the tone then silence")
    print("tone: %d frames as decoded" % len(left))


def sox_stat(path):
    return run(["sox", "-t", "raw", "-r", "48000", "-e", "signed-integer", "-b", "16", "-c", "2", path,
                "-n", "stat"]).stderr


def check_game(tmp, program, image):
    out = os.path.join(tmp, "game.pcm")
    env = {"PATH": os.environ.get("PATH", ""), "HOME": tmp, "PORT_HEADLESS": "1", "PORT_DISC_IMAGE": image,
           "PORT_SAVE_DIR": os.path.join(tmp, "save"), "PORT_BOOT_PAST_TITLE": "1", "PORT_BOOT_FRAMES": "300",
           "PORT_NO_PACE": "1", "PORT_SND_PCM_OUT": out}
    run([program], env=env)
    st = sox_stat(out) if os.path.exists(out) else "no file"
    if not re.search(r"^Samples read:\s+480480$", st, re.M) or not re.search(r"^Length \(seconds\):\s+5\.005000$", st, re.M):
        fail("300 frames of the game: " + st)
    print("game: 240240 frames")


def main():
    mode, program, generator = sys.argv[1:4]
    tmp = tempfile.mkdtemp(prefix="vexa-sound-")
    try:
        if mode == "game":
            check_game(tmp, program, generator)
            return
        r = run([sys.executable, generator, tmp])
        if r.returncode != 0:
            fail("generator: " + r.stderr)
        (check_decode if mode == "decode" else check_tone)(tmp, program)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
