#!/usr/bin/env python3
"""Writes a zip archive for the launcher's import tests, hostile ones included.

usage: make_plugin_zip.py OUT.zip ENTRIES.json   (one archive)
       make_plugin_zip.py - ARCHIVES.json       (each output path mapped to its entry list)

An entry list is a JSON list of entries, each an object:
  "name": the entry's name, written as given ("../x", "/abs" and "a\\b" stay as they are)
  "data": text of a file entry (default empty); "repeat": write it that many times
  "data_hex": the bytes of a file entry in hex, in place of "data" (binary files such as data
             patches)
  "dir": true for a folder entry; "link": the target of a symbolic-link entry
  "raw_hex": the name's bytes in hex, put in place of "name" (same length) after writing, so a
             name can be in code page 437 without the UTF-8 flag
  "declare": an uncompressed size to claim in both headers instead of the true one
  "store": true to store instead of deflating
"""
import json
import struct
import sys
import zipfile


def main():
    out, list_path = sys.argv[1], sys.argv[2]
    with open(list_path, encoding="utf-8") as f:
        listed = json.load(f)
    archives = listed if out == "-" else {out: listed}
    for path, entries in archives.items():
        make(path, entries)


def make(out, entries):
    with zipfile.ZipFile(out, "w") as z:
        for e in entries:
            info = zipfile.ZipInfo(e["name"])
            info.compress_type = zipfile.ZIP_STORED if e.get("store") else zipfile.ZIP_DEFLATED
            if e.get("dir"):
                info.external_attr = (0o40755 << 16) | 0x10
                z.writestr(info, b"")
            elif "link" in e:
                info.create_system = 3
                info.external_attr = 0o120777 << 16
                z.writestr(info, e["link"].encode())
            else:
                info.create_system = 3
                info.external_attr = 0o100644 << 16
                data = bytes.fromhex(e["data_hex"]) if "data_hex" in e else e.get("data", "").encode()
                z.writestr(info, data * e.get("repeat", 1))
    data = bytearray(open(out, "rb").read())
    with zipfile.ZipFile(out) as z:
        infos = z.infolist()
    # Central directory headers, in order.
    central = []
    at = data.find(b"PK\x01\x02")
    while at >= 0 and len(central) < len(infos):
        central.append(at)
        name_len, extra_len, comment_len = struct.unpack_from("<HHH", data, at + 28)
        at = at + 46 + name_len + extra_len + comment_len
    for e, info, cd in zip(entries, infos, central):
        local = info.header_offset
        if "raw_hex" in e:
            raw = bytes.fromhex(e["raw_hex"])
            encoded = e["name"].encode()
            assert len(raw) == len(encoded), "raw_hex must be as long as name"
            data[local + 30:local + 30 + len(raw)] = raw
            data[cd + 46:cd + 46 + len(raw)] = raw
            for header, flag_at in ((local, 6), (cd, 8)):
                flags = struct.unpack_from("<H", data, header + flag_at)[0] & ~0x800
                struct.pack_into("<H", data, header + flag_at, flags)
        if "declare" in e:
            struct.pack_into("<I", data, local + 22, e["declare"])
            struct.pack_into("<I", data, cd + 24, e["declare"])
    open(out, "wb").write(data)



if __name__ == "__main__":
    main()
