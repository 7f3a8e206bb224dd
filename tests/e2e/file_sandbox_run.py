#!/usr/bin/env python3
"""A gameplay pack whose start code rewrites path strings in the game's memory (the save
folder's, the disc image's) to name the folder above: the boot, traced with strace, creates and
opens nothing there outside the host's folders.

usage: file_sandbox_run.py SETUP GAME DISC_ROOT MAKE_ZIP RULES_DIR WORK CASE

CASE:
  environment  the environment's PORT_SAVE_DIR value is cut: the port took the folder at boot,
               so system.sav is written in the save folder as without the pack
  port_copy    the port's own copy of the folder is cut too: every save the game then makes
               is refused by the host with a "[host] file access refused" line naming the folder
               above, and the run still reaches its frame limit
  disc_image   the environment's PORT_DISC_IMAGE value (read at every disc access) is cut to the
               image's folder: the host refuses to read it, and the boot ends with exit 2 on the
               disc's first missing archive entry

The addresses of the strings come from the memory dumps of the same boot without the pack (the
environment lies where it lay) and with the pack rewriting nothing (the port's heap copies lie
where they lay once the pack is loaded); the test writes them over the markers in the rule module
RULES_DIR/path_rewrite.wasm before it packs it.
"""
import os
import re
import shutil
import struct
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gameplay_pack_run as packs  # noqa: E402  (the launcher install and the pack zip)

FRAMES = 120
MARKERS = [struct.pack("<I", 0x7A11E001 + i) for i in range(4)]
TRACED = "openat,open,creat,mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat,rmdir"


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def run(command, iso, dump, trace=None):
    program, args, cwd, env = command
    env = dict(env)
    env.update({"PORT_DISC_IMAGE": iso, "PORT_HEADLESS": "1", "PORT_NO_DIALOG": "1", "PORT_BOOT_FRAMES": str(FRAMES),
                "PORT_NO_PACE": "1", "PORT_NO_REPORTS": "1", "PORT_BOOT_MEMDUMP": dump})
    cmd = [program] + args
    if trace:
        cmd = ["strace", "-f", "-qq", "-e", "trace=" + TRACED, "-o", trace] + cmd
    return subprocess.run(cmd, cwd=cwd, env=env, capture_output=True, text=True, errors="replace", timeout=600)


def string_addresses(memory, save):
    """The environment's value of PORT_SAVE_DIR, then every other whole copy of the folder."""
    text = save.encode()
    env = memory.find(b"PORT_SAVE_DIR=" + text + b"\0")
    if env < 0:
        fail("no PORT_SAVE_DIR=%s in the memory dump" % save)
    env += len(b"PORT_SAVE_DIR=")
    copies = [m.start() for m in re.finditer(re.escape(text + b"\0"), memory)
              if m.start() != env and memory[m.start() - 1] == 0]
    return env, copies


def patched_rules(rules, work, addresses):
    module = open(rules, "rb").read()
    for marker, address in zip(MARKERS, addresses):
        if module.count(marker) != 1:
            fail("the marker %s is not once in %s" % (marker.hex(), rules))
        module = module.replace(marker, struct.pack("<I", address))
    out = os.path.join(work, "path_rewrite_patched.wasm")
    open(out, "wb").write(module)
    return out


def traced_outside(trace, cwd, folder, allowed):
    """Traced calls that succeeded on a path in folder other than allowed or what lies in it."""
    found = []
    for line in open(trace, errors="replace"):
        if "= -1 " in line:
            continue
        for path in re.findall(r'"((?:[^"\\]|\\.)*)"', line):
            real = os.path.normpath(os.path.join(cwd, path))
            in_folder = real == folder or real.startswith(folder + os.sep)
            in_allowed = real == allowed or real.startswith(allowed + os.sep)
            if in_folder and not in_allowed:
                found.append(line.strip())
    return found


def main():
    setup, game, disc_root, make_zip_tool, rules_dir, work = map(os.path.abspath, sys.argv[1:7])
    case = sys.argv[7]
    if case not in ("environment", "port_copy", "disc_image"):
        fail("unknown case " + case)
    base = os.path.join(work, case)
    shutil.rmtree(base, ignore_errors=True)
    above = os.path.join(base, "above")  # the folder the rewritten strings name
    save = os.path.join(above, "save")
    os.makedirs(above)
    iso = os.path.join(disc_root, "synth.iso")
    dump = os.path.join(base, "memory.bin")
    rules = os.path.join(rules_dir, "path_rewrite.wasm")

    # The same boot without the pack, for the strings' addresses.
    command = packs.install(setup, game, packs.make_rules_zip(make_zip_tool, base, "plain", rules), save)
    os.rename(os.path.join(save, "plugins.json"), os.path.join(base, "plugins.json"))
    plain = run(command, iso, dump)
    if plain.returncode != 1:
        fail("the boot without the pack: exit %d\n%s\n%s" % (plain.returncode, plain.stdout, plain.stderr))
    env_address, _ = string_addresses(open(dump, "rb").read(), save)
    # The port's copies of the folder lie on the heap, and a pack's load takes heap of its own
    # before its start code runs: their addresses come from a boot with the same pack rewriting
    # nothing (its markers left in place), on the save folder as the rewriting boot finds it.
    kept = save + ".as-found"
    shutil.copytree(save, kept, symlinks=True)
    command = packs.install(setup, game, packs.make_rules_zip(make_zip_tool, base, "probe", rules), save)
    probe = run(command, iso, dump)
    if probe.returncode != 1:
        fail("the boot with the pack rewriting nothing: exit %d\n%s\n%s" % (probe.returncode, probe.stdout,
                                                                           probe.stderr))
    _, copies = string_addresses(open(dump, "rb").read(), save)
    shutil.rmtree(save)
    os.rename(kept, save)
    if case == "port_copy" and not copies:
        fail("the port's copy of the save folder is not in the memory dump")
    targets = [env_address] + (copies[:3] if case == "port_copy" else [])
    if case == "disc_image":
        at = open(dump, "rb").read().find(b"PORT_DISC_IMAGE=" + iso.encode() + b"\0")
        if at < 0:
            fail("no PORT_DISC_IMAGE=%s in the memory dump" % iso)
        targets = [at + len(b"PORT_DISC_IMAGE=")]

    command = packs.install(setup, game, packs.make_rules_zip(
        make_zip_tool, base, "rewrite", patched_rules(rules, base, targets)), save)
    before = sorted(os.listdir(above))
    trace = os.path.join(base, "boot.strace")
    r = run(command, iso, dump, trace)
    memory = open(dump, "rb").read()
    cut = disc_root if case == "disc_image" else above
    for address in targets:
        if memory[address:address + len(cut) + 1] != cut.encode() + b"\0":
            fail("the string at %#x was not rewritten: %r" % (address, memory[address:address + len(cut) + 16]))
    if case == "disc_image":
        if r.returncode != 2:
            fail("exit %d, not 2:\n%s\n%s" % (r.returncode, r.stdout, r.stderr))
        packs.expect(r.stderr, r"^\[host\] file access refused: open for reading %s " % re.escape(disc_root),
                     "standard error")
        packs.expect(r.stderr, r"^\[load\] cannot open entry", "standard error")
        if traced_outside(trace, command[2] or os.getcwd(), disc_root, iso):
            fail("the boot opened something in the disc's folder other than the image")
        print("ok " + case)
        return
    if r.returncode != 1:
        fail("exit %d, not the frame limit's 1:\n%s\n%s" % (r.returncode, r.stdout, r.stderr))
    packs.expect(r.stdout, r"^\[boot\] gameplay plugin %s, rules rules.wasm \(1 hooks\)" % re.escape(packs.PACK_ID),
                 "standard output")

    outside = traced_outside(trace, command[2] or os.getcwd(), above, save)
    if outside:
        fail("the boot reached the folder above the save folder:\n" + "\n".join(outside[:20]))
    if sorted(os.listdir(above)) != before:
        fail("the folder above the save folder changed: %s, was %s" % (sorted(os.listdir(above)), before))
    refused = r"^\[host\] file access refused: [a-z ]+ %s/" % re.escape(above)
    if case == "environment":
        if not os.path.isfile(os.path.join(save, "system.sav")):
            fail("no system.sav in the save folder:\n" + r.stderr)
        if re.search(refused, r.stderr, re.M):
            fail("a refusal though the port kept its folder:\n" + r.stderr)
    else:
        packs.expect(r.stderr, refused, "standard error")
    print("ok " + case)


if __name__ == "__main__":
    main()
