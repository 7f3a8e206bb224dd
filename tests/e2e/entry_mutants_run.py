#!/usr/bin/env python3
"""A gameplay pack's replacement archive entries tried against the game's readers: vexa-game boots
on the synthetic disc along a fixed road into the first fight of the arcade (a pad script), with a
pack that replaces one archive entry by a mutant of the disc's own entry, once for every mutant of
every entry the road reads. Each run must end at its frame limit or in a stop whose line names the
pack; a crash, a trap, another stop or a hang is a finding, and its mutant is kept in
WORK/findings/.

    entry_mutants_run.py GAME DISC_ROOT WORK [--seed S] [--mutants N] [--jobs J] [--only A:E]
                         [--roads-only | --roads FILE [--part K/P]]

The entries the road reads are found first, by a boot with a pack that replaces every entry of the
four archives by a copy of itself (strace names the files the game opens): the entries read before
the select screen's frame BOOT_FRAMES, whose mutants boot to that frame, and those read later,
whose mutants boot into the fight to FIGHT_FRAMES. Each entry has N mutants (a seeded generator of
its own, so the same mutants on every run and machine): cut short, lengthened, a count-like word
made huge, an offset-like word sent past the entry's end or off its alignment, and bit flips, one
kind after another, now and then two at once. A lengthened entry grows by a few bytes up to 64 KiB,
or past every reader's limit: by 1 MiB, more than the largest area an entry is read into (the
font's 972,800 bytes), or by 64 MiB, more than the game's memory holds. A stop must name the pack
in its last line ("plugins: entry-mutant stopped the game: its afs02/3.bin, ...") and give the
same reason in plugin-status.json. The boots run J at a time.

The tests split the work so that no one of them holds much of it: --roads-only finds the entries
and writes them to WORK/roads.json; --roads FILE reads them from there, and --part K/P runs the
K-th of P shares of the runs (every P-th run from the K-th), which together are every run.
"""
import argparse
import concurrent.futures
import json
import os
import random
import re
import shutil
import struct
import subprocess
import sys

PACK = "entry-mutant"
AFS_NAMES = ["AFS00.AFS", "AFS01.AFS", "AFS02.AFS", "AFS03.AFS"]
BOOT_FRAMES = 700     # the select screen has been on for a hundred frames
FIGHT_FRAMES = 2000   # the fight began near frame 1,860
FIGHT_SCENE = "02 01 02 02"  # Sys +0..+3 of the fight (main_road_run.py's names)
KINDS = ["cut", "lengthen", "count", "offset", "flips"]
# Mutants that found a fault in a reader, kept: (archive, entry, name, the mutant of the disc's
# entry). An empty fighter data entry left the last fighter's bytes in its place, whose part
# offsets sent the palette load past the end of memory. A font 1 MiB too long for its area stopped
# the run without naming the pack.
REGRESSIONS = [(2, 500, "empty", lambda data: b""), (2, 3, "font_past_its_area", lambda data: data + bytes(1 << 20))]
# Lengthenings past every reader's limit: the font's area, and the game's whole memory.
PAST_LIMITS = [(1 << 20) + 1, 64 << 20]


def road_script():
    """Player 1's presses: start and confirm through the title and the mode list into the arcade,
    confirms on the select screen, then walking in and punching."""
    parts = ["%d:%x:4:0" % (f, 0x8 if (f // 35) % 2 == 0 else 0x4000) for f in range(40, 600, 35)]
    for f in range(600, 700, 40):
        parts += ["%d:4000:4:0" % f, "%d:8:4:0" % (f + 20)]
    parts.append("800:20:3000:0")
    parts += ["%d:8000:3:0" % f for f in range(800, 4000, 30)]
    return ",".join(parts)


def disc_entries(disc_folder):
    """{archive: [bytes of each entry]} of the disc's four archives."""
    out = {}
    for archive, name in enumerate(AFS_NAMES):
        data = open(os.path.join(disc_folder, "PS2", name), "rb").read()
        count = struct.unpack_from("<I", data, 4)[0]
        out[archive] = []
        for e in range(count):
            offset, size = struct.unpack_from("<II", data, 8 + 8 * e)
            out[archive].append(data[offset:offset + size])
    return out


def lay_pack(save, files):
    """A save folder whose one enabled pack replaces the entries of files {(archive, entry): bytes}."""
    shutil.rmtree(save, ignore_errors=True)
    pack = os.path.join(save, "plugins", PACK)
    records = {}
    for (archive, entry), data in files.items():
        folder = os.path.join(pack, "afs%02d" % archive)
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "%d.bin" % entry), "wb") as f:
            f.write(data)
        records.setdefault(archive, []).append(entry)
    manifest = {"format": 1, "game": "QXPT-90417", "id": PACK, "name": "Entry mutant", "version": "1",
                "kind": "gameplay", "gameplay": {"afs": [{"archive": a, "dir": "afs%02d" % a, "entries": sorted(e)}
                                                         for a, e in sorted(records.items())]}}
    with open(os.path.join(pack, "plugin.json"), "w") as f:
        json.dump(manifest, f)
    with open(os.path.join(save, "plugins.json"), "w") as f:
        json.dump({"format": 1, "enabled": [PACK]}, f)


def boot(game, iso, save, frames, prefix=(), trace=False):
    env = {"PATH": os.environ.get("PATH", ""), "PORT_HEADLESS": "1", "PORT_NO_DIALOG": "1", "PORT_DISC_IMAGE": iso,
           "PORT_BOOT_PAST_TITLE": "1", "PORT_NO_PACE": "1", "PORT_FIXED_CLOCK": "1", "PORT_BOOT_FRAMES": str(frames),
           "PORT_SAVE_DIR": save, "PORT_SAVE_FLOW": "file", "PORT_NO_REPORTS": "1", "PORT_STALL_SECONDS": "60",
           "PORT_BOOT_PAD": road_script()}
    if trace:
        env["PORT_BOOT_TRACE"] = "1"
    # A boot of the road takes a few seconds, a frame a few milliseconds, on a busy machine ten
    # times that: the freeze watchdog and the timeout, far past both, only turn a hang into a finding.
    try:
        return subprocess.run(list(prefix) + [game], env=env, cwd=save, capture_output=True, text=True,
                              errors="replace", timeout=120)
    except subprocess.TimeoutExpired as e:
        return subprocess.CompletedProcess(e.cmd, None, e.stdout or "", e.stderr or "")


def read_entries(game, iso, work, entries, frames):
    """The entries a boot to the frame opens, in order, and whether it reached the fight."""
    save = os.path.join(work, "copies_%d" % frames)
    lay_pack(save, {(a, e): data for a, listed in entries.items() for e, data in enumerate(listed)})
    trace = os.path.join(work, "copies_%d.strace" % frames)
    r = boot(game, iso, save, frames, ["strace", "-f", "-qq", "-e", "trace=openat", "-o", trace], trace=True)
    if r.returncode != 1:
        sys.exit("FAIL: the boot with the copies: exit %s\n%s\n%s" % (r.returncode, r.stdout[-2000:], r.stderr))
    opened = []
    for line in open(trace):
        m = re.search(r'/plugins/%s/afs(\d\d)/(\d+)\.bin"' % PACK, line)
        if m and "= -1" not in line and (int(m.group(1)), int(m.group(2))) not in opened:
            opened.append((int(m.group(1)), int(m.group(2))))
    return opened, re.search(r"^\[trace\] frame \d+ sys %s " % FIGHT_SCENE, r.stdout, re.M) is not None


def word_places(data, test):
    return [at for at in range(0, min(len(data), 512) - 3, 4) if test(struct.unpack_from("<I", data, at)[0])]


def mutate(data, kind, rng):
    out = bytearray(data)
    if kind == "cut":
        keep = rng.choice([0, 1, 4, 16, len(out) // 2, len(out) - 1, rng.randrange(max(1, len(out)))])
        return bytes(out[:max(0, min(keep, len(out) - 1))])
    if kind == "lengthen":
        more = rng.choice([1, 3, 2048, 65536, rng.randrange(1, 4096)] + PAST_LIMITS)
        return bytes(out) + bytes(rng.randrange(256) for _ in range(min(more, 4096))) + bytes(max(0, more - 4096))
    if kind == "count":
        places = word_places(out, lambda v: 0 < v <= 4096)
        if places:
            at = rng.choice(places)
            value = struct.unpack_from("<I", out, at)[0]
            struct.pack_into("<I", out, at, rng.choice([0xFFFFFFFF, 0x7FFFFFFF, 0x10000, value * 64 + 1, 0]))
            return bytes(out)
    if kind == "offset":
        places = word_places(out, lambda v: 0 < v < len(data))
        if places:
            at = rng.choice(places)
            value = struct.unpack_from("<I", out, at)[0]
            struct.pack_into("<I", out, at, rng.choice([len(data) + 16, len(data) - 1, 0xFFFFFFF0, value | 1,
                                                        0x80000000 | value]))
            return bytes(out)
    for _ in range(rng.randrange(1, 9)):
        if out:
            out[rng.randrange(len(out))] ^= 1 << rng.randrange(8)
    return bytes(out)


def mutants(seed, archive, entry, data, count):
    """The entry's mutants: (name, bytes), from a generator of its own."""
    rng = random.Random("%d/%d/%d" % (seed, archive, entry))
    out = []
    for m in range(count):
        kind = KINDS[(archive * 7 + entry + m) % len(KINDS)]
        bytes_ = mutate(data, kind, rng)
        if rng.random() < 0.3:
            second = rng.choice(KINDS)
            kind += "+" + second
            bytes_ = mutate(bytes_, second, rng)
        out.append(("afs%02d_%d_m%d_%s" % (archive, entry, m, kind), bytes_))
    return out


def judge(r, frames, save):
    """None when the run ended as it may, else what was wrong."""
    if r.returncode is None:
        return "hang: no end within the time-out"
    if r.returncode == 1 and re.search(r"^\[boot\] stopped at frame %d \(frame limit\)" % frames, r.stdout, re.M):
        return None
    # A stop the game makes on data it cannot use: its last line names the pack and its reason,
    # which the pack's status gives too.
    lines = r.stderr.strip().splitlines()
    said = "plugins: %s stopped the game: " % PACK
    if r.returncode == 2 and lines and lines[-1].startswith(said) and "[host]" not in r.stderr:
        try:
            status = json.load(open(os.path.join(save, "plugin-status.json")))
        except (OSError, ValueError) as e:
            return "the stop's status cannot be read: %s\n%s" % (e, r.stderr[-3000:])
        if status.get("packs") == [{"id": PACK, "state": "stopped", "reason": lines[-1][len(said):]}]:
            return None
        return "the status %r does not give the stop's reason:\n%s" % (status, r.stderr[-3000:])
    return "exit %s:\n%s\n%s" % (r.returncode, r.stdout[-1500:], r.stderr[-3000:])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("game")
    ap.add_argument("disc_root")
    ap.add_argument("work")
    ap.add_argument("--seed", type=int, default=279)
    ap.add_argument("--mutants", type=int, default=3)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    ap.add_argument("--only", help="ARCHIVE:ENTRY, to run one entry's mutants")
    ap.add_argument("--roads-only", action="store_true", help="find the entries the road reads, write WORK/roads.json")
    ap.add_argument("--roads", help="the entries the road reads, as --roads-only wrote them")
    ap.add_argument("--part", default="1/1", help="K/P: the K-th of P shares of the runs")
    a = ap.parse_args()
    game, work = os.path.abspath(a.game), os.path.abspath(a.work)
    iso = os.path.join(os.path.abspath(a.disc_root), "synth.iso")
    part, parts = (int(x) for x in a.part.split("/"))
    if not 1 <= part <= parts:
        sys.exit("FAIL: --part %s: K must lie between 1 and P" % a.part)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    entries = disc_entries(os.path.join(os.path.abspath(a.disc_root), "synth"))

    if a.roads:
        with open(a.roads) as f:
            roads = json.load(f)
        boot_read, later = ([tuple(k) for k in roads[road]] for road in ("boot", "later"))
    else:
        boot_read, _ = read_entries(game, iso, work, entries, BOOT_FRAMES)
        fight_read, fought = read_entries(game, iso, work, entries, FIGHT_FRAMES)
        if not fought:
            sys.exit("FAIL: the road did not reach the fight by frame %d" % FIGHT_FRAMES)
        later = [k for k in fight_read if k not in boot_read]
    if len(boot_read) < 5 or len(later) < 5:
        sys.exit("FAIL: the road read %d entries before the select screen and %d after" % (len(boot_read), len(later)))
    if a.roads_only:
        with open(os.path.join(work, "roads.json"), "w") as f:
            json.dump({"boot": boot_read, "later": later}, f)
        print("entry mutants: the road reads %d entries, %d before the select screen" % (
            len(boot_read) + len(later), len(boot_read)))
        return 0
    if a.only:
        only = tuple(int(x) for x in a.only.split(":"))
        boot_read, later = [k for k in boot_read if k == only], [k for k in later if k == only]

    runs = []
    for archive, entry, name, make in REGRESSIONS:
        if (archive, entry) in boot_read + later:
            frames = BOOT_FRAMES if (archive, entry) in boot_read else FIGHT_FRAMES
            runs.append(("kept_afs%02d_%d_%s" % (archive, entry, name), archive, entry, make(entries[archive][entry]),
                         frames))
    for keys, frames in ((boot_read, BOOT_FRAMES), (later, FIGHT_FRAMES)):
        for archive, entry in keys:
            for name, data in mutants(a.seed, archive, entry, entries[archive][entry], a.mutants):
                runs.append((name, archive, entry, data, frames))
    every = len(runs)
    runs = runs[part - 1::parts]

    def one(run):
        name, archive, entry, data, frames = run
        save = os.path.join(work, "runs", name)
        lay_pack(save, {(archive, entry): data})
        r = boot(game, iso, save, frames)
        problem = judge(r, frames, save)
        if not problem:
            shutil.rmtree(save, ignore_errors=True)
        return name, data, r, problem

    findings, stops = [], 0
    with concurrent.futures.ThreadPoolExecutor(max(1, a.jobs)) as pool:
        for name, data, r, problem in pool.map(one, runs):
            if problem:
                findings.append(name)
                os.makedirs(os.path.join(work, "findings"), exist_ok=True)
                with open(os.path.join(work, "findings", name + ".bin"), "wb") as f:
                    f.write(data)
                print("FAIL %s: %s" % (name, problem))
            elif r.returncode != 1:
                stops += 1
                print("stop %s: %s" % (name, r.stderr.strip().splitlines()[-1]))
            if name.startswith("kept_") and r.returncode != 2:
                findings.append(name)
                print("FAIL %s: the kept mutant no longer stops the run (exit %s)" % (name, r.returncode))
    print("entry mutants: seed %d, part %d/%d: %d of the %d runs over %d entries (%d read before the select screen), "
          "%d stops naming the pack, %d findings" % (a.seed, part, parts, len(runs), every, len(boot_read) + len(later),
                                                     len(boot_read), stops, len(findings)))
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
