"""A reader held on a FIFO while a run writes into it, there before the run opens it."""
import os
import threading
import time


def held_reader(path):
    """Opens the FIFO at path for reading and takes what comes, as it comes. Answers stop(), which,
    once the writer is gone, ends the reading and gives the bytes taken."""
    fd = os.open(path, os.O_RDONLY | os.O_NONBLOCK)
    got, ended = bytearray(), threading.Event()

    def drain():
        while True:
            try:
                chunk = os.read(fd, 65536)
            except BlockingIOError:
                chunk = None
            if chunk:
                got.extend(chunk)
            elif chunk == b"" and ended.is_set():
                os.close(fd)
                return
            else:
                time.sleep(0.01)

    reader = threading.Thread(target=drain)
    reader.start()

    def stop():
        ended.set()
        reader.join()
        return bytes(got)

    return stop
