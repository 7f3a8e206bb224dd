#!/usr/bin/env python3
"""The data-patch pack that starts the options on the extended mode list, for the roads that need
its entries 4 (the groove edit) and 6 (the colour edit). The synthetic disc's own options start on
the normal list, which holds the network mode (entry 5) and leaves 4 and 6 out.

    extended_list(work, sym)  the game's environment entries for a plugin folder in WORK that
                              holds the pack (SYM: name -> module address), and the ids to turn
                              on: Game's extra_env and packs
"""
import os

import fighter_round_disc

EXTENDED_LIST = 13  # option_init_tbl's byte: non-zero offers the extended mode list
PACK = 'extended-mode-list'


def extended_list(work, sym):
    folder = os.path.join(work, 'plugins')
    fighter_round_disc.patch_pack(folder, PACK, 'Extended mode list', [(sym['option_init_tbl'] + EXTENDED_LIST, b'\x01')])
    return {'PORT_PLUGIN_DIR': folder}, [PACK]
