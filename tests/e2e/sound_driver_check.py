#!/usr/bin/env python3
"""Check the sound driver from outside: a sequenced note through the common packs of a synthetic
disc, and ADX music made and decoded by ffmpeg, through the host's audio import.

    sound_driver_check.py request MODULE_TESTS FIXTURES SYNTH_DISC SYMBOL_MAP
    sound_driver_check.py adx MODULE_TESTS FIXTURES SYNTH_DISC SYMBOL_MAP
    sound_driver_check.py music MODULE_TESTS FIXTURES SYNTH_DISC SYMBOL_MAP

ffmpeg multiplies a frame's sample by the scale word itself where the module takes the low 13
bits plus one: the check lowers every nonzero scale word by one before the module reads the
file, and compares with ffmpeg's decode of the original.
"""
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile


def fail(msg):
    print("FAIL " + msg)
    sys.exit(1)


def run(cmd, env=None):
    return subprocess.run(cmd, capture_output=True, text=True, env=env, timeout=300)


def symbol(map_path, name):
    for line in open(map_path):
        parts = line.split()
        if len(parts) >= 3 and parts[0] == name:
            return int(parts[2], 0)
    fail("%s is not in %s" % (name, map_path))


def disc(tmp, synth, name, entries, data=(), omit=()):
    folder = os.path.join(tmp, name)
    args = [sys.executable, synth, "--folder", folder]
    for key, path in entries:
        args += ["--entry", "%s=%s" % (key, path)]
    for key, path in data:
        args += ["--data", "%#x=%s" % (key, path)]
    for o in omit:
        args += ["--omit", o]
    r = run(args)
    if r.returncode != 0:
        fail("synthetic disc: " + r.stderr)
    return os.path.join(folder, "PS2")


def frames(path):
    data = open(path, "rb").read() if os.path.exists(path) else b""
    pcm = struct.unpack("<%dh" % (len(data) // 2), data)
    return list(pcm[0::2]), list(pcm[1::2])


def check_request(tmp, program, fixtures, synth, symbols):
    r = run([sys.executable, fixtures, tmp])
    if r.returncode != 0:
        fail("fixtures: " + r.stderr)
    pack = os.path.join(tmp, "seq.pack")
    levels = os.path.join(tmp, "levels.bin")
    packs = [("1:0", pack), ("1:1", pack)]
    variants = [("tables", disc(tmp, synth, "tables", packs, [(symbol(symbols, "ADX_VolumeTbl"), levels)])),
                ("no executable", disc(tmp, synth, "noelf", packs, omit=["QXPT_904.17"]))]
    for label, folder in variants:
        out = os.path.join(tmp, "out.pcm")
        env = {"PATH": os.environ.get("PATH", ""), "PORT_HEADLESS": "1", "PORT_SND_PCM_OUT": out,
               "PORT_DISC_DIR": folder}
        r = run([program, "sound_request", "0", "9"], env=env)
        if "sound_request: miss 0, 1 voices started" not in r.stdout:
            fail("%s: the request: %s%s" % (label, r.stdout, r.stderr))
        left, right = frames(out)
        if len(left) < 7000:
            fail("%s: only %d frames pushed" % (label, len(left)))
        sounding = [i for i in range(len(left)) if left[i] != 0 or right[i] != 0]
        if not sounding or sounding[0] != 1400 or sounding[-1] != 5999 or len(sounding) != 4600:
            fail("%s: sound at %s..%s, %d frames" % (label, sounding[:1], sounding[-1:], len(sounding)))
        # 4096 at velocity 100 of 127, every other volume 127: about 3,200 on both sides.
        if left[1400] != right[1400] or not 3100 < left[1400] < 3300:
            fail("%s: a centred note at about 3200, not %d / %d" % (label, left[1400], right[1400]))
    print("request: silent to frame 1400, 4600 frames of the note, silent after")


def ffmpeg_piece(tmp, rate, name):
    adx = os.path.join(tmp, name + ".adx")
    raw = os.path.join(tmp, name + ".raw")
    r = run(["ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "sine=f=440:r=%d:d=2" % rate, "-ac", "2",
             "-c:a", "adpcm_adx", adx])
    if r.returncode != 0:
        fail("ffmpeg encode: " + r.stderr)
    r = run(["ffmpeg", "-loglevel", "error", "-y", "-threads", "1", "-i", adx, "-f", "s16le", raw])
    if r.returncode != 0:
        fail("ffmpeg decode: " + r.stderr)
    data = bytearray(open(adx, "rb").read())
    start = struct.unpack_from(">H", data, 2)[0] + 4
    channels = data[7]
    at = start
    while at + 18 * channels <= len(data):
        for c in range(channels):
            w = struct.unpack_from(">H", data, at + 18 * c)[0]
            if w:
                struct.pack_into(">H", data, at + 18 * c, w - 1)
        at += 18 * channels
    lowered = os.path.join(tmp, name + ".lowered.adx")
    open(lowered, "wb").write(bytes(data))
    pcm = open(raw, "rb").read()
    return lowered, struct.unpack("<%dh" % (len(pcm) // 2), pcm), struct.unpack_from(">I", data, 12)[0]


def check_adx(tmp, program, fixtures, synth, symbols):
    for rate in (44100, 32000, 22050):
        lowered, theirs, _ = ffmpeg_piece(tmp, rate, "sine%d" % rate)
        out = os.path.join(tmp, "ours.raw")
        r = run([program, "adx_decode", lowered, out], env={"PATH": os.environ.get("PATH", ""), "PORT_HEADLESS": "1"})
        if "adx_decode: " not in r.stdout or "channels, rate %d" % rate not in r.stdout:
            fail("%d Hz: %s%s" % (rate, r.stdout, r.stderr))
        data = open(out, "rb").read()
        ours = struct.unpack("<%dh" % (len(data) // 2), data)
        n = min(len(ours), len(theirs))
        if n < 2 * rate * 2 - 64:
            fail("%d Hz: only %d samples" % (rate, n))
        bad = [i for i in range(n) if ours[i] != theirs[i]]
        if bad:
            fail("%d Hz: %d samples differ, first at %d (%d, ffmpeg %d)" % (rate, len(bad), bad[0], ours[bad[0]],
                                                                           theirs[bad[0]]))
    # Damaged headers and frames of the same file, ending where module memory ends.
    r = run([program, "adx_fuzz", lowered, "2000"], env={"PATH": os.environ.get("PATH", ""), "PORT_HEADLESS": "1"})
    if "adx_fuzz: 2000 runs" not in r.stdout:
        fail("adx mutations: " + r.stdout + r.stderr[-2000:])
    print("adx: the module's decode equals ffmpeg's at 44100, 32000 and 22050 Hz")


def check_music(tmp, program, fixtures, synth, symbols):
    lowered, theirs, total = ffmpeg_piece(tmp, 44100, "music")
    r = run([sys.executable, fixtures, tmp])
    if r.returncode != 0:
        fail("fixtures: " + r.stderr)
    # The level table gives level 127 the level 0: gain 1.0.
    levels = os.path.join(tmp, "levels.bin")
    folder = disc(tmp, synth, "music", [("0:0", lowered)], [(symbol(symbols, "ADX_VolumeTbl"), levels)])
    out = os.path.join(tmp, "music.pcm")
    env = {"PATH": os.environ.get("PATH", ""), "PORT_HEADLESS": "1", "PORT_SND_PCM_OUT": out, "PORT_DISC_DIR": folder}
    r = run([program, "music_play", "0", "120"], env=env)
    if "music_play: start 0" not in r.stdout:
        fail("music: " + r.stdout + r.stderr)
    left, right = frames(out)
    if len(left) != 96096:
        fail("music: %d frames pushed" % len(left))
    count = min(len(theirs) // 2, total)
    p = 0.0
    for i in range(len(left)):
        h = int(math.floor(p))
        p += 0.91875
        if count <= h < total:
            continue  # ffmpeg gives no sample there
        want = (theirs[2 * h], theirs[2 * h + 1]) if h < count else (0, 0)
        if (left[i], right[i]) != want:
            fail("music: output frame %d is %s, ffmpeg's frame %d %s" % (i, (left[i], right[i]), h, want))
    print("music: 96096 frames follow ffmpeg's frames at 44100 / 48000")


def main():
    mode, program, fixtures, synth, symbols = sys.argv[1:6]
    tmp = tempfile.mkdtemp(prefix="vexa-sound-driver-")
    try:
        {"request": check_request, "adx": check_adx, "music": check_music}[mode](tmp, program, fixtures, synth,
                                                                               symbols)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
