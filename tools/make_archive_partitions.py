#!/usr/bin/env python3
"""The synthetic disc's archive partitions: pti_tbl and the format string that makes its names.

- pti_tbl: four 12-byte records, one a partition, whose first u32 is the character code of the
  archive's digit ("0" to "3"); the other two words, which nothing reads, hold other letters.
- pti_format: "cdrom0:\\AFS0%c.AFS;1", a console path of the disc's own archive of that number,
  so a run with the partitions set still reads the archives of the disc it was started with. The
  record's value is a character, not the number itself, so that a name made from the partition's
  number, or from another word of the table, names no archive of the disc.

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import struct

PARTITIONS = 4
FORMAT = b"cdrom0:\\AFS0%c.AFS;1"
UNREAD_WORDS = (ord("X"), ord("Y"))


def write(disc):
    disc.symbol("pti_tbl", b"".join(struct.pack("<III", ord("0") + n, *UNREAD_WORDS) for n in range(PARTITIONS)))
    size = disc.size("pti_format")
    if len(FORMAT) >= size:
        raise ValueError("the partition format does not fit pti_format's %d bytes with its end" % size)
    disc.symbol("pti_format", FORMAT.ljust(size, b"\0"))
