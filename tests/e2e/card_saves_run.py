#!/usr/bin/env python3
"""The boot load of the card flow on the synthetic disc, played over the pad pipe on a fresh save
folder: its states by frame, the card folders and files it leaves, a second boot that loads a data
file changed and resealed by the seal oracle, and a kill at the first write of the data file's
hidden sibling.

    card_saves_run.py GAME IMAGE MAP WORKDIR     MAP: the build's data-symbol map

The expected files come from the disc's own generator (tools/make_save_data.py): the card names,
the icon files as AFS03 entries and the description with its filled fields; the seal oracle is
that generator's too, not the game's code.
"""
import os
import re
import shutil
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools'))
import make_save_data  # noqa: E402
import synth_registry  # noqa: E402
from main_road_run import Game  # noqa: E402
from pad_pipe_run import Failure  # noqa: E402
from hole_lines import index_holes  # noqa: E402

LEFT, CROSS = 0x80, 0x4000
BOOT_SCENE = 6  # Sys +1 while the attract cycle runs the boot load
FRAMES = 400
OPTION_BYTE = 40
# Holes under these names would be routines of the card code that a boot reached unbuilt.
OWN = re.compile(r'^\[boot\] frame \d+ hole (sceMc\w+|ps2Mc\w+|port_mc_\w+|Vms_\w+|vms_\w+|vm_\w+|icon_\w+|'
                 r'dir_name_set|file_name_set|bupGetTimestamp2\w*|bup\w+|mc_\w+_format|mc_data_name|'
                 r'mc_icon_\w+|mc_block_size|auto_load\w*|yes_no_check)$', re.M)


def expect(cond, what, out=''):
    if not cond:
        raise Failure(what + ('\n--- output\n' + out if out else ''))


def collapse(states):
    """Runs of equal states: [(state, frames)]."""
    runs = []
    for s in states:
        if runs and runs[-1][0] == s:
            runs[-1][1] += 1
        else:
            runs.append([s, 1])
    return runs


def boot(game, image, work, tag, options_at, answer=True, prefix=()):
    """One boot over the pipe until the boot load hands over (Sys +1 = 11): the boot-load states
    by frame, Sys +74/+76 at its end, the running option bytes and the run's output. On question
    10 (state 7) the lever goes left and confirm follows; timed messages are ended by a press."""
    g = Game(game, image, work, tag, FRAMES, extra_env={'PORT_SAVE_FLOW': 'card'}, prefix=prefix)
    states, end, options = [], None, None
    try:
        question_frames = 0
        while True:
            b = g.read(g.sys, 80)
            if b[1] == BOOT_SCENE:
                states.append(b[2])
            elif states and b[1] == 11:
                end = b
                break
            word = 0
            if b[1] == BOOT_SCENE and b[2] == 7 and answer:
                question_frames += 1
                word = LEFT if question_frames == 5 else CROSS if question_frames == 8 else 0
            elif b[1] == BOOT_SCENE and b[2] in (5, 11) and g.frame % 4 == 0:
                word = CROSS
            g.play(word)
        options = g.read(options_at, 128)
    except (EOFError, BrokenPipeError):
        pass
    out = g.end()
    runs = collapse(states)
    if runs and runs[0][0] == 0:  # the boot load's set-up frame
        runs = runs[1:]
    return runs, end, options, out


def card_files(save):
    folder, data = make_save_data.card_names(0)
    return os.path.join(save, 'mc0' + folder), os.path.join(save, 'mc0' + data)


def check_created(save):
    folder, data = card_files(save)
    expect(os.path.isdir(os.path.join(save, 'mc1')), 'mc1 was not made')
    expect(os.path.isfile(data), 'no data file %s' % data)
    image = open(data, 'rb').read()
    expect(len(image) == make_save_data.SIZES[0], 'data file of %d bytes' % len(image))
    clear = make_save_data.check(image)
    expect(clear is not None, 'the seal oracle refuses the data file')
    names = make_save_data.ICON_NAMES[make_save_data.ICON_SETS[0]]
    for n, name in enumerate(names):
        want = make_save_data.icon_description(0) if n == 0 else make_save_data.icon_entry(n)
        got = open(os.path.join(folder, name), 'rb').read()
        expect(got == want, 'icon file %s differs from AFS03 entry %d (%d bytes, %d wanted)' % (name, n, len(got), len(want)))
    left = sorted(os.listdir(folder))
    expect(left == sorted(names + [os.path.basename(data)]), 'the folder holds %s' % left)
    return clear


def main(argv):
    if len(argv) != 5:
        print(__doc__)
        return 2
    _, game, image, symbols, work = argv
    options_at = synth_registry.read_map(symbols)['CS_Option_Work'][1]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    save = os.path.join(work, 'first-save')
    try:
        runs, end, options, out = boot(game, image, work, 'first', options_at)
        expect(not OWN.search(out), 'a hole names a routine of the card code', out[-3000:])
        expect(not index_holes(out), 'index holes: %s' % index_holes(out), out[-3000:])
        got = [s for s, _ in runs]
        expect(got == [20, 1, 2, 3, 7, 10, 11, 16], 'the first boot ran %s' % runs, out[-3000:])
        expect(50 <= runs[0][1] <= 70, 'the start delay lasted %d frames' % runs[0][1])
        expect(end is not None and end[1] == 11, 'the boot load did not hand over')
        clear = check_created(save)
        expect(clear[:128] == options, 'the data file\'s options differ from the running ones')

        # Second boot: the option byte changed and resealed by the oracle is loaded.
        changed = bytearray(clear)
        changed[OPTION_BYTE] ^= 0x5A
        second = os.path.join(work, 'second-save')
        shutil.copytree(save, second)
        _, data = card_files(second)
        with open(data, 'wb') as f:
            f.write(make_save_data.seal(bytes(changed)))
        runs, end, options, out = boot(game, image, work, 'second', options_at, answer=False)
        got = [s for s, _ in runs]
        expect(got == [20, 1, 2, 4, 5, 16], 'the second boot ran %s' % runs, out[-3000:])
        expect(end[74] == 0 and end[76] == 1, 'Sys +74 = %d, +76 = %d' % (end[74], end[76]))
        expect(options[OPTION_BYTE] == changed[OPTION_BYTE], 'the changed option byte is not in memory')

        # A kill at the first write of the data file's sibling: no data file or a whole one; the
        # next boot creates it again.
        kill = os.path.join(work, 'kill-save')
        folder, data = card_files(kill)
        sibling = os.path.join(folder, '.' + os.path.basename(data) + '.tmp')
        strace = ['strace', '-f', '-qq', '-o', '/dev/null', '-P', sibling, '-e', 'trace=write,writev,pwrite64',
                  '-e', 'inject=write,writev,pwrite64:signal=KILL']
        runs, end, _, out = boot(game, image, work, 'kill', options_at, prefix=strace)
        expect(end is None and 10 in [s for s, _ in runs], 'the kill did not fall in the save: %s' % runs, out[-2000:])
        expect(not os.path.exists(data) or make_save_data.check(open(data, 'rb').read()) is not None,
               'the kill left a damaged data file')
        os.rename(kill, os.path.join(work, 'again-save'))
        runs, end, _, out = boot(game, image, work, 'again', options_at)
        expect([s for s, _ in runs][-3:] == [10, 11, 16], 'the boot after the kill ran %s' % runs, out[-2000:])
        check_created(os.path.join(work, 'again-save'))
    except Failure as e:
        print('FAILED:', e)
        return 1
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
