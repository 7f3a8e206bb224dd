#!/usr/bin/env python3
"""Packs turned on as the launcher turns them on: the enabled list in the save folder, the one
list the game reads.

    enable_packs(save, ids)  writes SAVE/plugins.json with IDS enabled, making SAVE if need be
    write_pack(folder, fields)  makes FOLDER a pack whose plugin.json holds FIELDS (its id among
                                them), with the format, game and version every pack has
    launcher_home(prefix, image, packs, enabled)
                                a player's home for a launcher run, taken away at exit: its save
                                folder holds PACKS ({id: fields}) with ENABLED on, and its game.ini
                                names the disc IMAGE; (home, save)
"""
import atexit
import json
import os
import shutil
import tempfile


def enable_packs(save, ids):
    os.makedirs(save, exist_ok=True)
    with open(os.path.join(save, 'plugins.json'), 'w') as f:
        json.dump({'format': 1, 'enabled': list(ids)}, f)


def write_pack(folder, fields):
    os.makedirs(folder)
    with open(os.path.join(folder, 'plugin.json'), 'w') as f:
        json.dump(dict({'format': 1, 'game': 'QXPT-90417', 'version': '1'}, **fields), f)


def launcher_home(prefix, image, packs, enabled):
    home = tempfile.mkdtemp(prefix=prefix)
    atexit.register(shutil.rmtree, home, True)
    save = os.path.join(home, 'save')
    for pack_id, fields in packs.items():
        write_pack(os.path.join(save, 'plugins', pack_id), dict(fields, id=pack_id))
    enable_packs(save, enabled)
    with open(os.path.join(save, 'game.ini'), 'w') as f:
        f.write('disc=%s\n' % image)
    return home, save
