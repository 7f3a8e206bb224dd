#!/usr/bin/env python3
"""A gameplay pack in the main road, as a player installs it: the test makes the pack (a rule
module built by clang that doubles every attack's damage after the game's own calculation, and
a data patch that gives every fighter LESS_VITALITY), imports it into a fresh save folder by
dropping it on the real vexa-launcher's window (driven through WebKitWebDriver under Xvfb) and
installs it turned on; the game, started on that save folder, loads it at boot, and the road's
first fight (main_road_run.py's presses) shows the rule and the patch in the trace's figures.
Turned off again in the launcher's plugin list, the same road gives the figures of a run
without the pack, hit for hit.

    main_road_pack_run.py LAUNCHER GAME IMAGE RULES_WASM SYMBOL_MAP WORKDIR

WORKDIR/pack.trace holds the three runs' fight lines.
"""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile

import main_road_run as road
from pad_pipe_run import Failure, expect

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools'))
from launcher_driver import Launcher, per_user_env  # noqa: E402

PACK_ID = 'damage-scale'
PACK_NAME = 'Damage scale'
DAMAGE_SCALE = 2        # as tests/module/plugins/rules/damage_scale.c scales it
LESS_VITALITY = 12000   # the pack's pl_vital_tbl, the disc's being 14,400
CHARACTERS = 48
FRAMES = 3700           # the road's first fight ends near frame 3,600
PLAIN_VITALITY = 14400  # the disc's pl_vital_tbl


def make_pack(work, rules, symbols):
    """The pack's archive, as the make-plugin tool writes one."""
    from fighter_round_disc import data_patches
    patches = data_patches([(symbols['pl_vital_tbl'], struct.pack('<%dh' % CHARACTERS, *[LESS_VITALITY] * CHARACTERS))])
    manifest = {'format': 1, 'game': 'QXPT-90417', 'id': PACK_ID, 'name': PACK_NAME, 'version': '1.0',
                'kind': 'gameplay', 'gameplay': {'rules': 'rules.wasm', 'data_patches': 'patches.bin'}}
    entries = [{'name': 'plugin.json', 'data': json.dumps(manifest)},
               {'name': 'rules.wasm', 'data_hex': open(rules, 'rb').read().hex()},
               {'name': 'patches.bin', 'data_hex': patches.hex()}]
    listing = os.path.join(work, 'pack.json')
    with open(listing, 'w') as f:
        json.dump(entries, f)
    out = os.path.join(work, PACK_ID + '.zip')
    tool = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools', 'make_plugin_zip.py')
    subprocess.run([sys.executable, tool, out, listing], check=True)
    return out


def enabled(save):
    """The launcher's list of packs turned on, in the save folder."""
    path = os.path.join(save, 'plugins.json')
    return json.load(open(path)).get('enabled', []) if os.path.exists(path) else []


def in_launcher(launcher, home, save, act):
    """Opens the launcher on the save folder, does ACT(app) and closes it again."""
    env = per_user_env(home, save)
    env['WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS'] = '1'  # the web process sandbox may not start as root
    app = Launcher(launcher, env)
    try:
        app.wait(lambda: app.text('discmsg') == '✓ Vexa Clash (QXPT-90417)', what='the disc verdict')
        act(app)
    finally:
        app.close()


def install(app, zip_path, save):
    # What a drop of the file on the window sends the page.
    app.run('window.dispatchEvent(new CustomEvent("vexa:dropped", {detail: [arguments[0]]}))', zip_path)
    app.wait(lambda: app.run('return [...document.querySelectorAll("#staged button")]'
                             '.some((b) => b.textContent === "Install and turn on")'), what='the staged pack')
    app.run('[...document.querySelectorAll("#staged button")].find((b) => b.textContent === "Install and turn on")'
            '.click()')
    app.wait(lambda: PACK_ID in enabled(save), what='the pack installed and turned on')
    app.wait(lambda: app.run('return !!document.querySelector(\'#plugins input[aria-label="%s"]:checked\')'
                             % PACK_NAME), what='the pack listed as on')


def turn_off(app, save):
    app.click('#tab-plugins')
    app.wait(lambda: app.run('return !!document.querySelector(\'#plugins input[aria-label="%s"]\')' % PACK_NAME),
             what='the pack in the list')
    app.run('document.querySelector(\'#plugins input[aria-label="%s"]\').click()' % PACK_NAME)
    app.wait(lambda: PACK_ID not in enabled(save), what='the pack turned off')
    expect(os.path.exists(os.path.join(save, 'plugins', PACK_ID, 'plugin.json')), 'the pack turned off is gone')


def first_fight(game, image, work, tag, save):
    """The road to the end of its first fight on SAVE: the fight's record (FightLog's) and the
    run's output."""
    log = road.FightLog()
    _, out, _ = road.run(game, image, work, tag, FRAMES, extra_env={'PORT_SAVE_DIR': save}, log=log)
    expect(log.fights and log.fights[0]['rounds'], '%s: the first fight did not end within %d frames' % (tag, FRAMES))
    return log, out


def main():
    launcher, game, image, rules, symbol_map, work = map(os.path.abspath, sys.argv[1:7])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    home = tempfile.mkdtemp(prefix='road-pack-')
    try:
        save = os.path.join(home, 'save')
        os.makedirs(save)
        with open(os.path.join(save, 'game.ini'), 'w') as f:
            f.write('disc=%s\n' % image)
        symbols = road.symbol_addresses(symbol_map)
        zip_path = make_pack(work, rules, symbols)
        lines = []
        plain, _ = first_fight(game, image, work, 'plain', os.path.join(work, 'plain-save'))
        lines += ['without the pack: ' + l for l in plain.lines()]

        in_launcher(launcher, home, save, lambda app: install(app, zip_path, save))
        packed, out = first_fight(game, image, work, 'packed', save)
        lines += ['with the pack: ' + l for l in packed.lines()]
        expect('[boot] gameplay plugin %s, rules rules.wasm (1 hooks), 1 data patches' % PACK_ID in out,
               'the boot did not load the pack:\n' + out[-2000:])

        in_launcher(launcher, home, save, lambda app: turn_off(app, save))
        off, out = first_fight(game, image, work, 'off', save)
        lines += ['turned off: ' + l for l in off.lines()]
        with open(os.path.join(work, 'pack.trace'), 'w') as f:
            f.write('\n'.join(lines) + '\n')
        print('\n'.join(lines))
        expect('gameplay plugin' not in out, 'the pack turned off was loaded')

        # The patch: the first round's maxima are the pack's vitality through the same side levels.
        maxima = packed.fights[0]['rounds'][0][4:6]
        wanted = tuple(m * LESS_VITALITY // PLAIN_VITALITY for m in plain.fights[0]['rounds'][0][4:6])
        expect(maxima == wanted, 'maxima %r with the pack, not %r' % (maxima, wanted))
        # The rule: the first hit each side takes, at full vitality, takes twice the game's own.
        for side in range(2):
            first = next((h for h in plain.fights[0]['taken'] if h[0] == side), None)
            scaled = next((h for h in packed.fights[0]['taken'] if h[0] == side), None)
            expect(first and scaled, 'player %d took no hit in one of the runs' % (side + 1))
            expect(scaled[2] == DAMAGE_SCALE * first[2], 'player %d\'s first hit took %d with the pack, %d without'
                   % (side + 1, scaled[2], first[2]))
        expect(off.fights == plain.fights, 'turned off, the fight went otherwise than without the pack')
    except Failure as e:
        print('FAIL %s' % e)
        return 1
    finally:
        shutil.rmtree(home, ignore_errors=True)
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())
