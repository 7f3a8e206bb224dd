#!/usr/bin/env python3
"""The connection layer's texts on the synthetic disc, and the oracle its tests read.

write(disc) puts the provider's telephone number, login name and password, the DNS domain, the
lobby server's host name and the receive wrapper's diagnostic line (all made up, none naming a
real service) into their texts, zero-filled to the end of each, and zeroes the PPP open records
and the dialled outside-line prefix that the dial-up fills.

oracle(folder, map) writes, by struct.pack from the record layouts, what the tests compare with:

    ppp_records.bin    for each case of PPP_CASES: aOpenParam (64), aSerialParam (32),
                       aTelephoneParam (32), aConnectionParam (64), outline_buff (8), the open
                       record holding the module addresses of the build's map
    requests.bin       for each case of REQUESTS: function number, send size, receive size (s32
                       each), then the whole request buffer (1,040 bytes) as the wrapper leaves
                       it, starting from a zeroed buffer

    make_network_connection_data.py --oracle FOLDER --map DATA_SYMBOLS_MAP

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import os
import struct
import sys

TEXTS = {
    "telephone_no": b"0000-000-0000",
    "login_user": b"synth-user",
    "login_password": b"synth-pass",
    "dns_domain_text": b"synth.invalid",
    "lobby_host_name": b"lobby.synth.invalid",
    "tcp_recv_over_text": b"RECEIVE SIZE OVER",
}
FILLED = ["aOpenParam", "aSerialParam", "aTelephoneParam", "aConnectionParam", "outline_buff"]

# (DialType, outline_flag, GAISENTelNo's 8 bytes); the second prefix has no terminator.
PPP_CASES = [
    (1, 1, b"90\0\0\0\0\0\0"),
    (0, 1, b"12345678"),
    (1, 0, b"777\0\0\0\0\0"),
]

BUFFER = 1040
PATTERN = bytes((i * 7 + 3) & 0xFF for i in range(2000))
LONG_HOST = bytes(0x41 + i % 26 for i in range(600))
# The PPP start parameters' texts: lengths around the field sizes (256, 256, 64, 64, 64, 256).
START_TEXTS = [b"a" * 300, b"b" * 255, b"c" * 63, b"d" * 64, b"", b"f" * 10]
START_VALUES = (0x1111, 0x2222, [0x3001, 0x3002, 0x3003, 0x3004, 0x3005])


def text_field(text, size):
    cut = text[:size - 1]
    return cut + b"\0"


def request(fields):
    """A zeroed buffer with FIELDS ({offset: bytes}) written over it."""
    buf = bytearray(BUFFER)
    for offset, data in fields.items():
        buf[offset:offset + len(data)] = data
    return bytes(buf)


def ppp_start_fields():
    first, second, values = START_VALUES
    body = bytearray(974)
    body[0:4] = struct.pack("<HH", first, second)
    for offset, size, text in ((32, 256, START_TEXTS[0]), (288, 256, START_TEXTS[1]), (544, 64, START_TEXTS[2]),
                               (608, 64, START_TEXTS[3]), (672, 64, START_TEXTS[4]), (736, 256, START_TEXTS[5])):
        t = text_field(text, size)
        body[offset - 28:offset - 28 + len(t)] = t
    body[992 - 28:1002 - 28] = struct.pack("<5H", *values)
    return {28: bytes(body)}


def size_for(n):
    return ((n + 38) & ~15) + 16


# (name, function number, send size, receive size, buffer fields); the module test runs the same
# cases in this order with the same inputs.
REQUESTS = [
    ("TcpInitialize", 5, 48, 48, {}),
    ("TcpTerminate", 6, 48, 48, {}),
    ("TcpOpen", 7, 48, 48, {28: struct.pack("<IHH", 0x11223344, 0x5566, 0x7788)}),
    ("TcpClose", 11, 48, 48, {28: struct.pack("<H", 0x1234)}),
    ("TcpStat", 14, 48, 48, {28: struct.pack("<H", 0x4321)}),
    ("TcpSend 2000", 15, 1024, 1024, {28: struct.pack("<HH", 7, 2000), 32: PATTERN[:970]}),
    ("TcpSend 1", 15, 48, 48, {28: struct.pack("<HH", 7, 1), 32: PATTERN[:1]}),
    ("TcpRecv 5000", 18, 1040, 1040, {28: struct.pack("<HH", 9, 986)}),
    ("TcpRecv 10", 18, size_for(10), size_for(10), {28: struct.pack("<HH", 9, 10)}),
    ("PppInit", 31, 48, 48, {}),
    ("PppDisp", 32, 48, 48, {}),
    ("PppStart", 33, 1008, 48, ppp_start_fields()),
    ("PppFinish", 34, 48, 48, {}),
    ("PppStatus", 35, 48, 80, {}),
    ("DnsInit", 56, 304, 48, {28: text_field(b"synth.invalid", 256), 284: struct.pack("<II", 0x0A000001, 0x0A000002)}),
    ("DnsInit 0", 56, 304, 48, {28: b"\0", 284: struct.pack("<II", 1, 2)}),
    ("DnsInit long", 56, 304, 48, {28: text_field(b"z" * 400, 256), 284: struct.pack("<II", 3, 4)}),
    ("DnsDisp", 57, 48, 48, {}),
    ("DnsGetTicket", 58, 560, 48, {28: LONG_HOST[:511] + b"\0"}),
    ("DnsLookUp", 60, 48, 48, {28: struct.pack("<H", 0x2345)}),
    ("SifCallRpc 0 48", 99, 16, 64, {}),
    ("SifCallRpc 20 31", 99, 32, 32, {}),
]


def ppp_records(symbols, dial_type, outline_flag, prefix):
    address = {name: symbols[name][1] for name in symbols}
    open_param = struct.pack("<III8sIII", address["aSerialParam"], address["aTelephoneParam"],
                             address["aConnectionParam"], bytes(8), address["telephone_no"], address["login_user"],
                             address["login_password"]) + bytes(64 - 32)
    serial = struct.pack("<IIH6xQQ", 7, 2, 0, 0, 0)
    telephone = struct.pack("<HHIH2xIQQ", dial_type, outline_flag, 120, 30, address["outline_buff"], 0, 0)
    connection = bytes(16) + struct.pack("<HH4xIIIH2xQQ", 4, 1500, 0x12345678, 0, 0, 0, 0, 0) + bytes(8)
    outline = bytearray(8)
    if outline_flag:
        digits = prefix.split(b"\0")[0][:4] + b","
        outline[:len(digits)] = digits
    records = open_param + serial + telephone + connection + bytes(outline)
    assert len(records) == 64 + 32 + 32 + 64 + 8
    return records


def oracle(folder, map_path):
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import synth_registry
    symbols = synth_registry.read_map(map_path)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "ppp_records.bin"), "wb") as f:
        for case in PPP_CASES:
            f.write(ppp_records(symbols, *case))
    with open(os.path.join(folder, "requests.bin"), "wb") as f:
        for _name, number, send, receive, fields in REQUESTS:
            f.write(struct.pack("<iii", number, send, receive) + request(fields))


def write(disc):
    for name, text in TEXTS.items():
        size = disc.size(name)
        assert len(text) < size, name
        disc.symbol(name, text + bytes(size - len(text)))
    for name in FILLED:
        disc.symbol(name, bytes(disc.size(name)))


if __name__ == "__main__":
    if len(sys.argv) == 5 and sys.argv[1] == "--oracle" and sys.argv[3] == "--map":
        oracle(sys.argv[2], sys.argv[4])
    else:
        sys.exit("usage: make_network_connection_data.py --oracle FOLDER --map DATA_SYMBOLS_MAP")
