#!/usr/bin/env python3
"""Packs turned on as the launcher turns them on: the enabled list in the save folder, the one
list the game reads.

    enable_packs(save, ids)  writes SAVE/plugins.json with IDS enabled, making SAVE if need be
"""
import json
import os


def enable_packs(save, ids):
    os.makedirs(save, exist_ok=True)
    with open(os.path.join(save, 'plugins.json'), 'w') as f:
        json.dump({'format': 1, 'enabled': list(ids)}, f)
