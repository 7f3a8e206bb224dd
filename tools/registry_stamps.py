"""The data-symbol registry header's lines by name bucket, and the names they declare.

tools/gen_data_symbols.py writes them; tools/module_cc.py, which runs once for every module
source, reads them, so this file holds only what both need.
"""
import os
import re
import zlib

# The header's lines by the symbol they declare, in STAMP_BUCKETS files by a hash of the name (a
# fixed set, so the build knows them): the module compiler (tools/module_cc.py) makes a source
# depend on the buckets of the names it uses instead of on the whole header, so a new line
# rebuilds the sources that use a name of its bucket, not every source.
STAMP_DIR = "registry_stamps"
STAMP_BUCKETS = 4096
NAME_PREFIXES = ("port_data_game_addr_", "port_data_addr_", "port_data_size_", "port_shadow_")
DECLARED = re.compile(r'^(?:extern "C" [^(]*?\b([A-Za-z_][A-Za-z0-9_]*)\(|extern "C" \S+ ([A-Za-z_][A-Za-z0-9_]*)'
                      r'|constexpr uint32_t ([A-Za-z_][A-Za-z0-9_]*) =|#define ([A-Za-z_][A-Za-z0-9_]*) )')


def symbol_of(identifier):
    """The registry name an identifier of the header stands for (its prefix taken off)."""
    for prefix in NAME_PREFIXES:
        if identifier.startswith(prefix):
            return identifier[len(prefix):]
    return identifier


def stamp_bucket(name):
    return zlib.crc32(name.encode()) % STAMP_BUCKETS


def write_stamps(stampdir, text, names):
    os.makedirs(stampdir, exist_ok=True)
    buckets = [[] for _ in range(STAMP_BUCKETS)]
    common = []
    for line in text.split("\n"):
        m = DECLARED.match(line)
        owner = symbol_of(next(g for g in m.groups() if g)) if m else None
        if owner in names:
            buckets[stamp_bucket(owner)].append(line)
        else:
            common.append(line)
    write_if_changed(os.path.join(stampdir, "common"), "\n".join(common) + "\n")
    for b, bucket in enumerate(buckets):
        write_if_changed(os.path.join(stampdir, "%04d" % b), "\n".join(bucket) + "\n")
    write_if_changed(os.path.join(stampdir, "names"), "\n".join(sorted(names)) + "\n")


def write_if_changed(path, text):
    data = text if isinstance(text, bytes) else text.encode("utf-8")
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except FileNotFoundError:
        pass
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)
