"""The registry of synthetic table writers: every table of the synthetic disc has one owner.

A writer is a module of tools/ with a function write(disc), listed by name in
make_synth_disc.WRITERS. It puts its bytes on the disc only through the Disc it is given:

    disc.symbol(NAME, payload, offset=0)   bytes inside data symbol NAME (address from the map)
    disc.address(NAME), disc.size(NAME)    where a symbol lies and how many bytes it has
    disc.alloc(size, label, align=16)      module address of SIZE block bytes no symbol covers,
                                           for lists a table points at; the writer owns them
    disc.block(address, payload, label)    bytes at a module address inside the data block
    disc.entry(archive, index, payload)    entry INDEX of archive AFS0<archive>
    disc.file(path, payload)             a loose file of the disc at PATH (below its root, ISO 9660
                                           level 1 names: 8.3, upper case), e.g. "PS2/DIC/SYNTH.DIC"
    disc.variant_entry(archive, index, payload)
                                           a test disc's writer (make_synth_disc.py --writer)
                                           putting its own bytes over an entry another writer
                                           made; the map names both

Two writers of one symbol, one archive entry, one loose file or one byte of the block fail the build with both
names, as do bytes outside the data block or past a symbol's size. What no writer writes keeps the
block's deterministic noise. map_text() tells which writer wrote each symbol, entry and range.
"""
import bisect
import copy

DATA_BLOCK_ADDRESS = 3655552
DATA_BLOCK_SIZE = 481152
DATA_BLOCK_END = DATA_BLOCK_ADDRESS + DATA_BLOCK_SIZE


# The files every disc has, which make_synth_disc.py writes itself.
RESERVED_FILES = ("SYSTEM.CNF", "QXPT_904.17")


class RegistryError(Exception):
    pass


def read_map(path):
    """The build's data-symbol map: {name: (kind, address, size)}."""
    symbols = {}
    with open(path) as f:
        for line in f:
            parts = line.split()
            if len(parts) >= 4 and not line.startswith("#"):
                symbols[parts[0]] = (parts[1], int(parts[2], 0), int(parts[3], 0))
    return symbols


def unwritten_symbols(symbols, registry):
    """Names of the block's data symbols (SYMBOLS: read_map's) no writer wrote a byte of, by
    address, from the registry map REGISTRY (Disc.map_text's lines)."""
    owned, spans = set(), []
    with open(registry) as f:
        for line in f:
            parts = line.split()
            if len(parts) >= 3 and parts[0] == "symbol":
                owned.add(parts[1])
            elif len(parts) >= 3 and parts[0] == "range":
                spans.append((int(parts[1], 0), int(parts[1], 0) + int(parts[2])))
    spans.sort()
    starts = [s for s, _ in spans]
    out = []
    for name, (kind, at, size) in sorted(symbols.items(), key=lambda item: item[1][1]):
        if kind != "data" or name in owned or size <= 0:
            continue
        if not DATA_BLOCK_ADDRESS <= at < DATA_BLOCK_END:
            continue
        # The written spans do not overlap, so the last one that starts before the symbol's end
        # is the only one that can reach into it.
        i = bisect.bisect_left(starts, at + size) - 1
        if i >= 0 and spans[i][1] > at:
            continue
        out.append(name)
    return out


class Disc:
    def __init__(self, symbols=None):
        self.symbols = symbols or {}
        self.data = {}            # module address -> bytes
        self.entries = {}         # (archive, index) -> bytes
        self.ranges = []          # (start, end, writer, label), block bytes written
        self.symbol_owner = {}    # symbol name -> writer
        self.entry_owner = {}     # (archive, index) -> writer
        self.files = {}           # loose file path -> bytes
        self.file_owner = {}      # loose file path -> writer
        self.writer = None

    # ---- what writers call ----
    def address(self, name):
        return self._symbol(name)[1]

    def size(self, name):
        return self._symbol(name)[2]

    def symbol(self, name, payload, offset=0):
        kind, address, size = self._symbol(name)
        if kind not in ("data", "table"):
            raise RegistryError("writer %s: %s is %s storage, not part of the data block"
                                % (self.writer, name, kind))
        if offset < 0 or offset + len(payload) > size:
            raise RegistryError("writer %s writes %d bytes at +%d of %s, which has %d"
                                % (self.writer, len(payload), offset, name, size))
        owner = self.symbol_owner.get(name)
        if owner is not None and owner != self.writer:
            raise RegistryError("symbol %s is written by both %s and %s" % (name, owner, self.writer))
        self.symbol_owner[name] = self.writer
        self._put(address + offset, bytes(payload), name)

    def block(self, address, payload, label):
        self._put(address, bytes(payload), label)

    def alloc(self, size, label, align=16):
        """Free block bytes, taken from the top of the block down so that symbols the registry
        places (first fit from the bottom) rarely meet them."""
        taken = self._taken()
        edges = [DATA_BLOCK_ADDRESS] + [x for span in taken for x in span] + [DATA_BLOCK_END]
        gaps = [(edges[i], edges[i + 1]) for i in range(0, len(edges), 2)]
        for low, high in reversed(gaps):
            low, high = max(low, DATA_BLOCK_ADDRESS), min(high, DATA_BLOCK_END)
            candidate = (high - size) // align * align
            if size > 0 and candidate >= low:
                self.ranges.append((candidate, candidate + size, self.writer, label))
                return candidate
        raise RegistryError("writer %s: no %d free bytes in the data block for %s"
                            % (self.writer, size, label))

    def entry(self, archive, index, payload):
        key = (archive, index)
        owner = self.entry_owner.get(key)
        if owner is not None and owner != self.writer:
            raise RegistryError("archive entry AFS%02d:%d is written by both %s and %s"
                                % (archive, index, owner, self.writer))
        self.entry_owner[key] = self.writer
        self.entries[key] = bytes(payload)

    def file(self, path, payload):
        parts = path.split("/")
        for i, part in enumerate(parts):
            stem, dot, ext = part.partition(".")
            last = i == len(parts) - 1
            if (not stem or len(stem) > 8 or len(ext) > 3 or (dot and not last) or "." in ext
                    or not all(c.isupper() or c.isdigit() or c == "_" for c in stem + ext)):
                raise RegistryError("writer %s: %r is not a disc file name (8.3 parts, upper case)"
                                    % (self.writer, path))
        if path in RESERVED_FILES or (len(parts) == 2 and parts[0] == "PS2" and parts[1].endswith(".AFS")):
            raise RegistryError("writer %s: %s is one of the disc's own files" % (self.writer, path))
        owner = self.file_owner.get(path)
        if owner is not None and owner != self.writer:
            raise RegistryError("disc file %s is written by both %s and %s" % (path, owner, self.writer))
        self.file_owner[path] = self.writer
        self.files[path] = bytes(payload)

    def variant_entry(self, archive, index, payload):
        key = (archive, index)
        owner = self.entry_owner.get(key)
        if owner is None:
            raise RegistryError("writer %s varies archive entry AFS%02d:%d, which no writer made"
                                % (self.writer, archive, index))
        if owner != self.writer and " over " not in owner:
            self.entry_owner[key] = "%s over %s" % (self.writer, owner)
        self.entries[key] = bytes(payload)

    # ---- the registry's own ----
    def _taken(self):
        """The merged spans of the block's symbols and of the ranges written so far: the symbols'
        merged once, each new range merged in as it comes (a writer allocates hundreds of times)."""
        key = (id(self.symbols), len(self.symbols))
        if getattr(self, "_taken_key", None) != key or self._taken_ranges > len(self.ranges):
            self._taken_spans = _merge([(a, a + s) for k, a, s in self.symbols.values() if k in ("data", "table")])
            self._taken_key, self._taken_ranges = key, 0
        for s, e, _, _ in self.ranges[self._taken_ranges:]:
            _merge_into(self._taken_spans, s, e)
        self._taken_ranges = len(self.ranges)
        return self._taken_spans

    def _symbol(self, name):
        if name not in self.symbols:
            raise RegistryError("writer %s names %s, which the data-symbol map does not have"
                                % (self.writer, name))
        return self.symbols[name]

    def _put(self, address, payload, label):
        start, end = address, address + len(payload)
        if start < DATA_BLOCK_ADDRESS or end > DATA_BLOCK_END:
            raise RegistryError("writer %s writes %s at 0x%x+%d, outside the data block"
                                % (self.writer, label, address, len(payload)))
        for s, e, writer, other in self.ranges:
            if start < e and s < end and writer != self.writer:
                raise RegistryError("bytes 0x%x-0x%x are written by both %s (%s) and %s (%s)"
                                    % (max(s, start), min(e, end), writer, other, self.writer, label))
        if not any(s <= start and end <= e and w == self.writer for s, e, w, _ in self.ranges):
            self.ranges.append((start, end, self.writer, label))
        self.data[address] = payload

    def fork(self):
        """A copy that further writers extend without touching this one (a test's variants of a
        disc whose writers ran once)."""
        other = copy.copy(self)
        other.data, other.entries, other.files = dict(self.data), dict(self.entries), dict(self.files)
        other.ranges = list(self.ranges)
        other.symbol_owner, other.entry_owner = dict(self.symbol_owner), dict(self.entry_owner)
        other.file_owner = dict(self.file_owner)
        if hasattr(self, "_taken_spans"):
            other._taken_spans = list(self._taken_spans)
        return other

    def run(self, name, write):
        self.writer = name
        try:
            write(self)
        finally:
            self.writer = None

    def map_text(self):
        lines = ["# writer of each synthetic symbol, archive entry and block range"]
        for name in sorted(self.symbol_owner):
            lines.append("symbol %s %s" % (name, self.symbol_owner[name]))
        for (a, n) in sorted(self.entry_owner):
            lines.append("entry %d:%d %s" % (a, n, self.entry_owner[(a, n)]))
        for path in sorted(self.file_owner):
            lines.append("file %s %s" % (path, self.file_owner[path]))
        for s, e, writer, label in sorted(self.ranges):
            lines.append("range 0x%x %d %s %s" % (s, e - s, writer, label))
        return "\n".join(lines) + "\n"


def _merge_into(merged, s, e):
    """Adds [s, e) to spans as _merge leaves them (sorted, apart, touching ones joined)."""
    i = bisect.bisect_left(merged, s, key=lambda span: span[1])
    j = i
    while j < len(merged) and merged[j][0] <= e:
        j += 1
    if i < j:
        s, e = min(s, merged[i][0]), max(e, merged[j - 1][1])
    merged[i:j] = [(s, e)]


def _merge(spans):
    out = []
    for s, e in sorted(spans):
        if out and s <= out[-1][1]:
            out[-1] = (out[-1][0], max(out[-1][1], e))
        else:
            out.append((s, e))
    return out
