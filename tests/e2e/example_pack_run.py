#!/usr/bin/env python3
"""The example gameplay pack of docs/gameplay-packs.md from its source to a fight.

    example_pack_run.py SOURCE GAME IMAGE PACK_SETUP LIST_PRINT WORKDIR

The commands of docs/gameplay-packs.md after "Build the example pack" run as they stand, in a
folder laid out as the repository's top folder (its examples/ and an empty build/), and build
build/double-damage. The launcher's own import, install and enable (PACK_SETUP) put that folder
into a fresh save folder. "bad-rules", a pack whose rule module reads well but names a function
the game does not have, is refused by that import in the game's words; copied in by hand and
enabled before double-damage, the launcher's list (LIST_PRINT) shows it refused so before any
start, and double-damage as the pack used. The game refuses it only when it links the module,
after every manifest check. The road's first fight on that save folder then shows the first hit
each side takes doubled against a run without packs, and the launcher's list shows what the game
reported: bad-rules refused with the game's reason, double-damage loaded and not labelled as
displaced by the refused pack.
"""
import json
import os
import re
import shutil
import subprocess
import sys

import main_road_run as road
from pad_pipe_run import Failure, expect

PACK = 'double-damage'
GUIDE = 'docs/gameplay-packs.md'
BAD = 'bad-rules'
FRAMES = 3700  # the road's first fight ends near frame 3,600
# Header, "dylink.0" memory information, one type, the import env.nope, which the game lacks, and
# that import exported as the hook oshi_move of its type, so that the launcher's look at the
# exports takes it.
UNLINKABLE = bytes([0x00, 0x61, 0x73, 0x6D, 0x01, 0x00, 0x00, 0x00,
                    0x00, 0x0F, 0x08]) + b'dylink.0' + bytes([0x01, 0x04, 0x00, 0x00, 0x00, 0x00,
                                                              0x01, 0x04, 0x01, 0x60, 0x00, 0x00,
                                                              0x02, 0x0C, 0x01, 0x03]) + b'env' + bytes([0x04]) + \
    b'nope' + bytes([0x00, 0x00]) + bytes([0x07, 0x0D, 0x01, 0x09]) + b'oshi_move' + bytes([0x00, 0x00])


def command_block(path, section, lead):
    """The indented command block after the line beginning LEAD in the section SECTION ("## SECTION")
    of the Markdown file PATH."""
    name = os.path.basename(path)
    text = open(path, encoding='utf-8').read()
    m = re.search(r'^## %s$(.*?)(?=^## |\Z)' % re.escape(section), text, re.M | re.S)
    expect(m, '%s has no section "%s"' % (name, section))
    lines = m.group(1).split('\n')
    start = next((i for i, l in enumerate(lines) if l.startswith(lead)), None)
    expect(start is not None, 'the section "%s" of %s has no line "%s"' % (section, name, lead))
    i = start + 1
    while i < len(lines) and not lines[i].startswith('    '):
        i += 1
    block = []
    while i < len(lines) and lines[i].startswith('    '):
        block.append(lines[i][4:])
        i += 1
    expect(block, 'no commands follow "%s" in %s' % (lead, name))
    return block


def guide_commands(source):
    """The commands after "Build the example pack" in the section "Rule modules" of
    docs/gameplay-packs.md."""
    return command_block(os.path.join(source, GUIDE), 'Rule modules', 'Build the example pack')


def build_example(source, work):
    top = os.path.join(work, 'clone')
    os.makedirs(top)
    os.symlink(os.path.join(source, 'examples'), os.path.join(top, 'examples'))
    for command in guide_commands(source):
        r = subprocess.run(['bash', '-e', '-c', command], cwd=top, capture_output=True, text=True)
        expect(r.returncode == 0, 'the command %r of %s failed (%d): %s' % (command, GUIDE, r.returncode, r.stderr))
    pack = os.path.join(top, 'build', PACK)
    expect(sorted(os.listdir(pack)) == ['plugin.json', 'rules.wasm'], 'the built pack holds %r' % os.listdir(pack))
    return pack


def bad_pack(work):
    folder = os.path.join(work, BAD)
    os.makedirs(folder)
    manifest = {'format': 1, 'game': 'QXPT-90417', 'id': BAD, 'name': 'Bad rules', 'version': '1',
                'kind': 'gameplay', 'gameplay': {'rules': 'rules.wasm'}}
    with open(os.path.join(folder, 'plugin.json'), 'w') as f:
        json.dump(manifest, f)
    with open(os.path.join(folder, 'rules.wasm'), 'wb') as f:
        f.write(UNLINKABLE)
    return folder


def install(setup, save, folder, game, work):
    r = subprocess.run([setup, save, folder, game, os.path.join(work, 'command.txt')], capture_output=True, text=True)
    expect(r.returncode == 0, 'installing %s: %s' % (folder, r.stderr))


def listing(lister, save):
    r = subprocess.run([lister, save], capture_output=True, text=True)
    expect(r.returncode == 0, 'listing: ' + r.stderr)
    return {p['folder']: p for p in json.loads(r.stdout)}


def first_fight(game, image, work, tag, save):
    log = road.FightLog()
    _, out, _ = road.run(game, image, work, tag, FRAMES, extra_env={'PORT_SAVE_DIR': save}, log=log)
    expect(log.fights and log.fights[0]['taken'], '%s: no hit landed in the first fight' % tag)
    return log.fights[0]['taken'], out


def main():
    source, game, image, setup, lister, work = map(os.path.abspath, sys.argv[1:7])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    try:
        pack = build_example(source, work)
        save = os.path.join(work, 'save')
        install(setup, save, pack, game, work)
        bad_folder = bad_pack(work)
        r = subprocess.run([setup, save, bad_folder, game, os.path.join(work, 'command.txt')], capture_output=True,
                           text=True)
        refusal = 'its rules.wasm is refused by the game: unknown import env.nope'
        expect(r.returncode != 0 and refusal in r.stderr, 'the import of %s: %d %s' % (BAD, r.returncode, r.stderr))
        expect(not os.path.exists(os.path.join(save, 'plugins', BAD)), 'the refused import left %s installed' % BAD)
        # Copied in by hand and enabled first: its verdict is shown before any start.
        shutil.copytree(bad_folder, os.path.join(save, 'plugins', BAD))
        with open(os.path.join(save, 'plugins.json'), 'w') as f:
            json.dump({'enabled': [BAD, PACK], 'format': 1}, f)
        listed = listing(lister, save)
        expect((listed[BAD]['last_run'], listed[BAD]['refused']) ==
               ('', refusal + ' (the game offers nothing of that name to rule modules)'),
               'the hand-copied pack listed %r' % listed[BAD])
        expect((listed[PACK]['enabled'], listed[PACK]['note']) == (True, ''), 'the pack used listed %r' % listed[PACK])

        plain, _ = first_fight(game, image, work, 'plain', os.path.join(work, 'plain-save'))
        doubled, out = first_fight(game, image, work, 'packed', save)
        expect(re.search(r'^plugins: %s refused: unknown import env\.nope$' % BAD, out, re.M),
               'the game did not refuse %s when linking it:\n%s' % (BAD, out[-2000:]))
        expect('[boot] gameplay plugin %s, rules rules.wasm (1 hooks), 0 data patches' % PACK in out,
               'the boot did not load %s:\n%s' % (PACK, out[-2000:]))
        for side in range(2):
            without = next((h for h in plain if h[0] == side), None)
            with_pack = next((h for h in doubled if h[0] == side), None)
            expect(without and with_pack, 'player %d took no hit in one of the runs' % (side + 1))
            # At full vitality nothing scales the amount after the rule.
            expect(with_pack[1] == without[1], 'player %d had %d, not %d, before the first hit'
                   % (side + 1, with_pack[1], without[1]))
            expect(with_pack[2] == 2 * without[2], "player %d's first hit took %d with the pack, %d without"
                   % (side + 1, with_pack[2], without[2]))

        status = json.load(open(os.path.join(save, 'plugin-status.json')))
        expect(status == {'format': 1, 'packs': [
            {'id': BAD, 'state': 'refused', 'reason': 'unknown import env.nope'},
            {'id': PACK, 'state': 'loaded', 'reason': ''}]}, 'the status file holds %r' % status)
        listed = listing(lister, save)
        bad, good = listed[BAD], listed[PACK]
        expect((bad['last_run'], bad['last_run_reason'], bad['refused']) ==
               ('refused', 'unknown import env.nope', 'unknown import env.nope'), 'the refused pack listed %r' % bad)
        expect((good['last_run'], good['note']) == ('loaded', ''), 'the loaded pack listed %r' % good)
        print('first hits without the pack %r, with it %r' % (plain[:2], doubled[:2]))
    except Failure as e:
        print('FAIL %s' % e)
        return 1
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())
