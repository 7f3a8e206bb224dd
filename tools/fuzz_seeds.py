#!/usr/bin/env python3
"""Writes the seed inputs of one fuzz target into a folder (built by cmake/parts/fuzz.cmake).

    fuzz_seeds.py OUT TARGET [INPUT...]

Each seed is laid out the way its target's harness (tests/fuzz/) splits its input. "copy" takes
the files of the INPUT folders as they are.
"""
import io
import json
import os
import struct
import sys
import zipfile

from bench_pack_memory import leb, name, section  # the wasm encoding of the pack benchmark's module


def rule_module(hook="oshi_move"):
    """The least side module the game binds: one hook of type () -> () that returns."""
    dylink = name("dylink.0") + bytes([1]) + leb(4) + bytes(4)  # memory info: all zero
    return (b"\0asm\1\0\0\0" + section(0, dylink)
            + section(1, leb(1) + b"\x60\x00\x00")
            + section(3, leb(1) + leb(0))
            + section(7, leb(1) + name(hook) + b"\x00" + leb(0))
            + section(10, leb(1) + leb(2) + b"\x00\x0b"))


def gpu_batch():
    """Header byte (scale, upscale), then batches: kind, vertex count, state, vertices."""
    def state(texture=0, blend=0, alpha=(0, 1, 0, 1), ztst=1, coord_mode=0):
        fields = [0] * 24
        fields[5] = blend
        fields[6:10] = alpha
        fields[11] = 1      # alpha test: always
        fields[14] = ztst
        fields[18] = coord_mode
        return struct.pack("<I24BI4h2B4H2Bf", texture, *fields, 0xFFFFFFFF, 0, 0, 639, 447,
                           0, 0, 0, 0, 0, 0, 0, 0, 0.0)

    def vertex(x, y, u=0.0, v=0.0, rgba=(0x80, 0x40, 0x20, 0x80)):
        return struct.pack("<6f4B4B", x, y, 0.5, u, v, 1.0, *rgba, 255, 0, 0, 0)

    def batch(kind, st, vertices):
        return bytes([kind, len(vertices)]) + st + b"".join(vertices)

    rect = batch(0, state(), [vertex(10, 20), vertex(200, 100)])
    tri = [vertex(5, 5, 0, 0), vertex(300, 40, 1, 0), vertex(60, 400, 0, 1)]
    return {
        "rectangles": b"\0" + rect,
        "textured_triangles": b"\1" + batch(1, state(texture=1, coord_mode=3), tri),
        # Blended triangles that read the frame drawn under them start the layer tracking.
        "blend_reads_frame": b"\2" + rect + batch(1, state(blend=1), tri) + batch(1, state(blend=1), tri[::-1]),
        "no_vertices": b"\0" + batch(1, state(), []) + rect,
    }


def input_seeds():
    """First byte: 0 pads, 1 sticks, 2 a game.ini line, 3 a frame number byte and a pad script."""
    return {
        "pads": b"010:8010:5:0,15:20:10:1,30:4000:3\n",
        "sticks": b"11:0:3:00ff1080\n2:1:1:01020304\n",
        "binding": b"2p1_pad_hp=rightx+ | a|lefttrigger",
        "keys": b"2p2_key_lp=Keypad 4|Left Alt",
        "script": b"3\x0c12:1:5,20:2:5:1",
    }


def image_from_descriptor(image, limit):
    with open(image, "rb") as f:
        f.seek(16 * 2048)
        return f.read(limit)


def iso(image):
    """One byte n, n bytes of lookup path, the image from sector 16 on."""
    data = image_from_descriptor(image, 64 * 2048)
    paths = [b"cdrom0:\\PS2\\AFS00.AFS;1", b"iso:/ps2/afs03.afs", b"QXPT_904.17", b"PS2", b"./PS2/../SYSTEM.CNF"]
    return {"path%d" % i: bytes([len(p)]) + p + data for i, p in enumerate(paths)}


def module_disc(image):
    return {"synth_from_descriptor": image_from_descriptor(image, 262144)}


def check_disc(image):
    with open(image, "rb") as f:
        return {"synth_start": f.read(1000000)}


def lz_ext3():
    return {"four_literals": b"\x05\x20\x41\x42\x11"}


def meltw():
    return {"literal_run": b"\x08\x00\x00\x60\x07\x00\x01\x20\x00\x00\x00\x00"}


def plugin_json(example):
    """Each input is both plugin.json and plugins.json."""
    texture = {"format": 1, "game": "QXPT-90417", "id": "sharp-fonts", "name": "Sharp fonts",
               "version": "2.0", "kind": "texture-pack", "texture_pack": {"scale": 2}}
    with open(example, "rb") as f:
        pack = f.read()
    return {
        "example_pack": pack,
        "texture_pack": json.dumps(texture).encode(),
        "plugins_list": json.dumps({"format": 1, "enabled": ["double-damage", "sharp-fonts"]}).encode(),
    }


def zipped(files):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        for path, data in files:
            entry = zipfile.ZipInfo(path, (2026, 1, 2, 3, 4, 6))  # a fixed time: the same bytes every build
            entry.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(entry, data)
    return out.getvalue()


def plugin_import(example, patches):
    with open(example, "rb") as f:
        manifest = json.load(f)
    with open(patches, "rb") as f:
        patch_bytes = f.read()
    texture = {"format": 1, "game": "QXPT-90417", "id": "sharp-fonts", "name": "Sharp fonts",
               "version": "2.0", "kind": "texture-pack", "texture_pack": {"scale": 2}}
    patched = dict(manifest, id="patched", gameplay={"data_patches": "patches.bin"})
    return {
        # The example gameplay pack with its rule module.
        "gameplay.zip": zipped([("plugin.json", json.dumps(manifest)), ("rules.wasm", rule_module())]),
        # A texture pack with its (empty) manifest and index.
        "texture.zip": zipped([("plugin.json", json.dumps(texture)),
                               ("manifest.json", '{"schema": 1, "entries": {}}'),
                               ("index.json", '{"schema": 1, "hash": "fnv1a64", "entries": {}}')]),
        # A pack in a folder of its own, as archivers make it, with a data patches file.
        "folder.zip": zipped([("patched/", b""), ("patched/plugin.json", json.dumps(patched)),
                              ("patched/patches.bin", patch_bytes)]),
    }


def game_ini():
    return {
        "settings": (b"# Vexa Clash game settings\ndisc=/home/player/QXPT-90417.iso\nwindow=1280x896\n"
                     b"fullscreen=off\nrender_scale=fit\ntexture_filter=sprite=nearest,poly=bilinear\n"
                     b"p1_key_lp=U\np2_pad_hp=rightx+ | a\n"),
        "blanks_and_returns": b"  save = /home/player/saves \r\n\t# disc=/old.iso\r\nwidescreen=on\r\nwidescreen=off\nno equals\n",
        "unicode": "input=both\ndisc=/home/player/Vexa Clash \u00e9dition.iso\n".encode(),
    }


def pad_pipe():
    """The commands a driving program sends, as one stream."""
    return {
        "exchange": b"r 56b400 4\np 0 0\nr 0 0\np 8010 0\n",
        "shot_then_quit": b"s 12 /tmp/shot.ppm\nq\n",
        "overlong": b"r " + b"f" * 200 + b" 1\np 1 2\n",
    }


def pad_helper():
    """First byte: 0 the helper's output as the launcher reads it, 1 the helper's commands."""
    return {
        "helper_output": b"\0pads\tXbox Series Controller\t?Generic USB Joystick\npress\ta\r\npress\tleftx+\n"
                         b"rumbled\t1\t50\tXbox Series Controller\npads\n",
        "helper_commands": b"\1rumble 1 50%\nRUMBLE 2 on\nrumble 1 off\r\nrumble 3 10\n" + b"x" * 70 + b"\nrumble 2 100",
    }


def gamepad_db():
    """gamecontrollerdb.txt as the library's own list has it, with comments, and lines it drops or misreads."""
    pad = (b"030000005e0400008e02000014010000,Xbox 360 Controller,a:b0,b:b1,back:b6,dpdown:h0.4,dpleft:h0.8,"
           b"dpright:h0.2,dpup:h0.1,guide:b8,leftshoulder:b4,leftstick:b9,lefttrigger:a2,leftx:a0,lefty:a1,"
           b"rightshoulder:b5,rightstick:b10,righttrigger:a5,rightx:a3,righty:a4,start:b7,x:b2,y:b3,platform:Linux,")
    return {
        "list": b"# Game Controller DB for SDL\r\n\r\n" + pad + b"\r\n" +
                b"03000000790000000600000010010000,Generic   USB  Joystick  ,a:b2,+leftx:a0,-lefty:a1~,"
                b"hint:!SDL_GAMECONTROLLER_USE_BUTTON_LABELS:=1,platform:Linux,\n"
                b"03000000120c0000f70e000011010000,Brook Board,a:b1,guide:,leftx:,lefty:,dpup:h0.1,"
                b"hint:SDL_GAMECONTROLLER_USE_BUTTON_LABELS:=1,crc:6ba9,platform:Linux,\n",
        "refused": b"xinput,XInput Controller,a:b0,\n" + pad[:31] + b",short GUID,a:b0\n" + pad[:33] + b",a:b0\n" +
                   pad[:34] + b"x:,\n" + pad + b"\x01\n" + pad + b"x" * 1000 + b"\n" + pad[:33] + b"Keys," + b"k" * 25 + b":b1,platform:Linux,\n" +
                   pad[:-1] + b"\n" + pad[:33] + b"Windows,a:b0,platform:Windows,\n" + pad,
    }


def uri_list():
    return {
        "dropped": (b"# dropped by the file manager\r\nfile:///home/player/My%20Packs/double-damage.zip\r\n"
                    b"file://host/tmp/a%zz%4\nhttps://example.org/pack.zip\n\n%2Fplain\n"),
    }


def plugin_status():
    """What the game writes of its last start; the harness's packs are "alpha" and "beta"."""
    return {
        "both": json.dumps({"format": 1, "packs": [
            {"id": "alpha", "state": "loaded", "reason": ""},
            {"id": "beta", "state": "refused", "reason": "rules module missing"}]}).encode(),
        "not_used": json.dumps({"format": 1, "packs": [{"id": "beta", "state": "not used",
                                                        "reason": "texture pack alpha is already active"}]}).encode(),
    }


def save_folder():
    """Operations on a save folder, a byte each (its value modulo 12) and then its own bytes: 0 and
    1 a boot (mode and bound, changes, then kind, file, save of each), 2 the player's edit, 3 a
    list, 4 a preview, 5 a restore (which point, the step it is cut at), 6 a damage (of player.txt,
    a point's list, the journal or the mark) or its repair,
    7 a planted journal, 8 a link in the place of the keep folder, its store or a point, 9 the
    second game, 10 an older layout's point, 11 a point removed by hand."""
    pack_boot = bytes([0, 1, 2, 0, 0, 1, 0, 0, 2])
    return {
        "boots_and_a_restore": pack_boot + bytes([0, 1, 1, 0, 0, 3, 3, 0, 5, 3, 0, 3, 0]),
        "a_cut_restore": pack_boot + bytes([5, 0, 5, 3, 0, 5, 0, 0]),
        "keep_folder_a_link": pack_boot + bytes([8, 0, 0, 0, 0, 0, 1, 1, 0, 0, 3, 3, 1, 8, 0]),
        "players_list_of_a_later_kind": bytes([0, 1, 1, 0, 1, 4, 6, 1, 0, 0, 0, 1, 1, 0, 0, 5, 6, 0, 0, 1, 1, 0, 0, 6,
                                               0, 1, 1, 0, 0, 7, 0, 1, 1, 0, 0, 3]),
        "a_second_game": pack_boot + bytes([9, 0, 0, 0, 0, 9, 1, 0, 0, 3, 0, 1, 1, 2, 0, 4, 9, 1, 0, 1, 2, 9, 0, 0, 0, 0]),
        "a_planted_journal": pack_boot + bytes([7, 0, 1, 0, 0, 3, 0]),
        "a_journal_taking_a_stored_copy": pack_boot + bytes([7, 0, 0, 1, 0, 3, 0]),
        "a_journal_overwriting_a_stored_copy": pack_boot + bytes([7, 0, 4, 1, 0, 3, 0]),
        "an_older_layout": bytes([10, 0, 5, 1, 0, 1, 1, 0, 0, 2, 5, 1, 0]),
        "a_point_removed_by_hand": pack_boot + bytes([0, 1, 1, 0, 0, 3, 11, 0, 5, 0, 0]),
        "mark_unremovable": pack_boot + bytes([6, 1, 3, 3, 0, 0, 1, 0, 0, 6, 0, 1, 1, 0, 0, 7, 0, 1, 1, 0, 0, 3,
                                                   0, 1, 1, 0, 0, 4]),
    }


def copy(*folders):
    seeds = {}
    for folder in folders:
        for entry in sorted(os.listdir(folder)):
            path = os.path.join(folder, entry)
            if os.path.isfile(path):
                with open(path, "rb") as f:
                    seeds[entry] = f.read()
    return seeds


def rules(folder):
    seeds = {entry: data for entry, data in copy(folder).items() if entry.endswith(".wasm")}
    seeds["least_hook_module.wasm"] = rule_module()
    return seeds


WRITERS = {
    "gpu_batch": gpu_batch, "input": input_seeds, "iso": iso, "module_disc": module_disc,
    "check_disc": check_disc, "lz_ext3": lz_ext3, "meltw": meltw, "plugin_json": plugin_json,
    "plugin_import": plugin_import, "game_ini": game_ini, "rules": rules, "copy": copy,
    "pad_pipe": pad_pipe, "pad_helper": pad_helper, "uri_list": uri_list, "plugin_status": plugin_status,
    "gamepad_db": gamepad_db, "save_folder": save_folder,
}


def main():
    out, target, inputs = sys.argv[1], sys.argv[2], sys.argv[3:]
    seeds = WRITERS[target](*inputs)
    if not seeds:
        sys.exit("fuzz_seeds.py: no seeds for %s" % target)
    os.makedirs(out, exist_ok=True)
    for entry, data in seeds.items():
        with open(os.path.join(out, entry), "wb") as f:
            f.write(data if isinstance(data, bytes) else data.encode())


if __name__ == "__main__":
    main()
