#!/usr/bin/env python3
"""Write sound packs whose ADPCM (VAG) samples come from a small encoder of our own.

    make_sound_fixtures.py DIR

DIR/frames.pack   one sample per filter (0-4 and 0xC) and shift (0-15), frames ending with flags
                  1 and 7, and samples driven into clamping both ways; unsorted data offsets.
DIR/tone.pack     sample 0: a 1 kHz tone at 48,000 Hz, 858 frames (24,024 samples), no loop.
DIR/tone.vag      the same tone with a "VAGp" header, for other readers.

A pack: four {u32 offset, u32 size} section records (bank head, ADPCM body, sequences, requests);
the head holds a 16-byte chunk, then "IECSdaeH" whose +32 names the sample-data chunk
("IECSigaV", u32 highest index at +12, u32 record offsets at +16); a sample-data record is
{u32 body offset, u16 rate, u8 loop flag}.
"""
import math
import os
import struct
import sys

FILTERS = [(0, 0), (60, 0), (115, -52), (98, -55), (122, -60)]


def encode_frame(samples, filt, shift, flags, s1, s2):
    """One 16-byte frame for 28 target samples with the filter and shift given (no search):
    each nibble is the best for the prediction so far. Returns the frame and the new history."""
    k0, k1 = FILTERS[min(filt & 15, 4)]
    nibbles = []
    for x in samples:
        pred = (k0 * s1 + k1 * s2 + 32) >> 6
        best = None
        for n in range(16):
            v = ((n - 16 if n >= 8 else n) << 12)
            v = (v >> shift) + pred
            v = max(-32768, min(32767, v))
            if best is None or abs(v - x) < abs(best[1] - x):
                best = (n, v)
        nibbles.append(best[0])
        s2, s1 = s1, best[1]
    body = bytes(nibbles[2 * i] | (nibbles[2 * i + 1] << 4) for i in range(14))
    return bytes([(filt << 4) | shift, flags]) + body, s1, s2


def encode(samples, filt, shift, last_flags=1):
    out, s1, s2 = b"", 0, 0
    frames = [samples[i:i + 28] for i in range(0, len(samples), 28)]
    for i, f in enumerate(frames):
        f = f + [0] * (28 - len(f))
        flags = last_flags if i == len(frames) - 1 else 0
        fr, s1, s2 = encode_frame(f, filt, shift, flags, s1, s2)
        out += fr
    return out


def tone(n, amp, freq=1000.0, rate=48000.0):
    return [int(round(amp * math.sin(2 * math.pi * freq * i / rate))) for i in range(n)]


def pack(samples):
    """samples: list of (adpcm bytes, rate, loop flag); the body is laid out in reverse order
    so that the records' data offsets are not sorted."""
    body, offsets = b"", [0] * len(samples)
    for i in reversed(range(len(samples))):
        offsets[i] = len(body)
        body += samples[i][0]
    h = len(samples) - 1
    vagi_records = b"".join(struct.pack("<IHBB", offsets[i], samples[i][1], samples[i][2], 0)
                            for i in range(len(samples)))
    vagi_head = b"IECSigaV" + struct.pack("<II", 0, h)
    table_len = 16 + 4 * len(samples)
    vagi = vagi_head + b"".join(struct.pack("<I", table_len + 8 * i) for i in range(len(samples))) + vagi_records
    vagi_at = 16 + 48
    headc = b"IECSdaeH" + struct.pack("<IIIIIIII", 0, 48, 0, 0, 0, 0, vagi_at, 0) + b"\0" * 8
    head = b"\0" * 16 + headc + vagi
    sections = [(32, len(head)), (32 + len(head), len(body))]
    end = 32 + len(head) + len(body)
    sections += [(end, 0), (end, 0)]
    return b"".join(struct.pack("<II", o, s) for o, s in sections) + head + body


def events(*items):
    """An event list: ("wait", ticks) as a two-byte delta, ("on", key, velocity), ("off", key),
    ("volume", v), ("pan", offset), ("program", n), ("loop", start), ("end",), or raw bytes."""
    out = b""
    for it in items:
        if isinstance(it, (bytes, bytearray)):
            out += bytes(it)
        elif it[0] == "wait":
            assert 0 <= it[1] < 128 * 128
            out += bytes([it[1] % 128, it[1] // 128])
        elif it[0] == "on":
            out += bytes([0x80 | it[1], it[2]])
        elif it[0] == "off":
            out += bytes([0x80 | it[1], 0])
        elif it[0] == "volume":
            out += bytes([0xE0, it[1]])
        elif it[0] == "pan":
            out += bytes([0xE1, it[1] + 64])
        elif it[0] == "program":
            out += bytes([0xE2, it[1]])
        elif it[0] == "loop":
            out += bytes([0xF8]) + struct.pack("<H", it[1])
        elif it[0] == "end":
            out += b"\xff"
        else:
            raise ValueError(it)
    return out


def sequence_pack(records, sample_frames, rate=48000, base_note=0x48, loop=1):
    """A pack whose bank has program 0 with one split over every note and one sample of
    constant ADPCM frames (each sample 4096), then the sequence table and the request table.
    records: dicts with events, and optionally priority, group (0xFF none), chain, pan."""
    adpcm = b"".join(bytes([0, 1 if i + 1 == sample_frames else 0]) + b"\x11" * 14 for i in range(sample_frames))
    head = bytearray(240)
    head[16:24] = b"IECSdaeH"
    struct.pack_into("<IIII", head, 36, 64, 120, 152, 200)
    struct.pack_into("<I", head, 64 + 16, 24)
    struct.pack_into("<IBBBB", head, 88, 8, 1, 20, 127, 64)
    head[96 + 4], head[96 + 16], head[96 + 17] = 127, 127, 64
    struct.pack_into("<I", head, 120 + 16, 24)
    head[144 + 3] = 1
    struct.pack_into("<I", head, 152 + 16, 24)
    head[176 + 11], head[176 + 13], head[176 + 16] = base_note, 64, 127
    head[200:208] = b"IECSigaV"
    struct.pack_into("<I", head, 200 + 16, 24)
    struct.pack_into("<IHB", head, 224, 0, rate, loop)
    n = len(records)
    seq = bytearray(16 + 4 * n)
    struct.pack_into("<H", seq, 14, n)
    req = b""
    for i, r in enumerate(records):
        at = len(seq)
        struct.pack_into("<HBB", seq, 16 + 4 * i, at & 0xFFFF, at >> 16, r.get("priority", 0))
        seq += r["events"]
        rec = bytearray(16)
        rec[0], rec[3], rec[4], rec[14] = r.get("kind", 1), r.get("chain", 0), r.get("pan", 0), r.get("group", 0xFF)
        req += bytes(rec)
    seq += bytes(4)  # the last event lies before the end of the section
    at = 32
    sections = []
    for part in (bytes(head), adpcm, bytes(seq), req):
        sections.append((at, len(part)))
        at += len(part)
    return b"".join(struct.pack("<II", o, z) for o, z in sections) + bytes(head) + adpcm + bytes(seq) + req


def main():
    d = sys.argv[1]
    os.makedirs(d, exist_ok=True)
    samples = []
    for filt in (0, 1, 2, 3, 4, 0xC):
        for shift in range(16):
            amp = 30000 >> (shift // 2)
            samples.append((encode(tone(56, amp, 1700.0 + 100 * filt), filt, shift), 22050, shift & 1))
    # Frames that push the predictor past the limits both ways.
    samples.append((encode([32767] * 56 + [-32768] * 56, 4, 0), 48000, 0))
    samples.append((encode([-32768] * 56 + [32767] * 56, 2, 0), 48000, 0))
    # Flags 7 ends before the frame; the bytes after it are never decoded.
    early = encode(tone(56, 8000), 1, 4, last_flags=0) + bytes([0x14, 7]) + bytes(14) + encode(tone(28, 9000), 1, 4)
    samples.append((early, 11025, 0))
    # No end flag: decoding runs to the end of the sample's data.
    samples.append((encode(tone(84, 5000), 3, 2, last_flags=0), 44100, 1))
    # 100 data bytes: six frames and four bytes left over.
    samples.append((encode(tone(168, 7000), 1, 3, last_flags=0) + b"\x11\x22\x33\x44", 32000, 0))
    with open(os.path.join(d, "frames.pack"), "wb") as f:
        f.write(pack(samples))
    t = encode(tone(24024, 12000), 2, 4)
    with open(os.path.join(d, "tone.pack"), "wb") as f:
        f.write(pack([(t, 48000, 0)]))
    # One note: delay 7 ticks, length 23, over a looping constant sample.
    note = events(bytes([0x01, 0xBC, 0x64, 0x05, 0xBC, 0x00]), ("end",))
    with open(os.path.join(d, "seq.pack"), "wb") as f:
        f.write(sequence_pack([{"events": note}], 8))
    # The pan table after the 128 music levels: index i pans to 8 * i, centre 64 at 8.
    with open(os.path.join(d, "levels.bin"), "wb") as f:
        f.write(struct.pack("<128i", *[(127 - e) * -3 for e in range(128)]))
        f.write(struct.pack("<16I", *[min(127, 8 * i) for i in range(16)]))
    with open(os.path.join(d, "tone.vag"), "wb") as f:
        f.write(b"VAGp" + struct.pack(">IIII", 32, 0, len(t) + 16, 48000) + b"\0" * 12 + b"tone".ljust(16, b"\0")
                + b"\0" * 16 + t)


if __name__ == "__main__":
    main()
