#!/usr/bin/env python3
"""Times vexa-launcher from its start to its first painted page under Xvfb, beside the least
WebKitGTK window (tools/launcher_start_floor.c) measured the same way in the same run.

The window is found and its pixels read in this process through Xlib (ctypes), every 2 ms, until a
column through the window's middle holds the page's own gold #FFC814: the window's background and
a black first frame do not count as painted. At that moment the CPU time of the program and its
web processes is summed and the web process's thread names are read.

   xvfb-run -a python3 tools/bench_launcher_start.py build/vexa-launcher build/launcher-start-floor [runs]

Prints each run, then one line: the launcher's median and spread over runs with a fresh HOME and
over runs with a used one, its CPU-seconds before the first paint, the floor's median, the load,
and whether a compositor thread ran at the first paint."""
import ctypes
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

launcher, floor = sys.argv[1], sys.argv[2]
runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
GOLD = b'\x14\xc8\xff'  # #FFC814 in a 32-bit little-endian pixel: blue, green, red
TICK = os.sysconf('SC_CLK_TCK')


class XWindowAttributes(ctypes.Structure):
    _fields_ = [('x', ctypes.c_int), ('y', ctypes.c_int), ('width', ctypes.c_int), ('height', ctypes.c_int),
                ('border_width', ctypes.c_int), ('depth', ctypes.c_int), ('visual', ctypes.c_void_p),
                ('root', ctypes.c_ulong), ('class_', ctypes.c_int), ('bit_gravity', ctypes.c_int),
                ('win_gravity', ctypes.c_int), ('backing_store', ctypes.c_int), ('backing_planes', ctypes.c_ulong),
                ('backing_pixel', ctypes.c_ulong), ('save_under', ctypes.c_int), ('colormaps', ctypes.c_ulong),
                ('map_installed', ctypes.c_int), ('map_state', ctypes.c_int), ('all_event_masks', ctypes.c_long),
                ('your_event_mask', ctypes.c_long), ('do_not_propagate_mask', ctypes.c_long),
                ('override_redirect', ctypes.c_int), ('screen', ctypes.c_void_p)]


class XImage(ctypes.Structure):
    _fields_ = [('width', ctypes.c_int), ('height', ctypes.c_int), ('xoffset', ctypes.c_int), ('format', ctypes.c_int),
                ('data', ctypes.POINTER(ctypes.c_char)), ('byte_order', ctypes.c_int), ('bitmap_unit', ctypes.c_int),
                ('bitmap_bit_order', ctypes.c_int), ('bitmap_pad', ctypes.c_int), ('depth', ctypes.c_int),
                ('bytes_per_line', ctypes.c_int), ('bits_per_pixel', ctypes.c_int)]


x11 = ctypes.CDLL('libX11.so.6')
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                           ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                           ctypes.POINTER(ctypes.c_uint)]
x11.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XWindowAttributes)]
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                          ctypes.c_ulong, ctypes.c_int]
x11.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
# A window that goes away between two calls is an X error: ignored, the next poll looks again.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
x11.XSetErrorHandler(ERROR_HANDLER)
display = x11.XOpenDisplay(None)
if not display:
    sys.exit('cannot open the display')
root = x11.XDefaultRootWindow(display)
IS_VIEWABLE, ALL_PLANES, Z_PIXMAP = 2, 0xffffffff, 2


def find_window(title):
    parent, root_out, kids, count = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
    if not x11.XQueryTree(display, root, ctypes.byref(root_out), ctypes.byref(parent), ctypes.byref(kids),
                          ctypes.byref(count)):
        return None
    found = None
    for i in range(count.value):
        name = ctypes.c_char_p()
        if x11.XFetchName(display, kids[i], ctypes.byref(name)) and name.value:
            if name.value.decode(errors='replace') == title:
                found = kids[i]
            x11.XFree(name)
    if kids:
        x11.XFree(kids)
    return found


def shows_gold(window):
    attributes = XWindowAttributes()
    if not x11.XGetWindowAttributes(display, window, ctypes.byref(attributes)):
        return False
    if attributes.map_state != IS_VIEWABLE or attributes.width < 1 or attributes.height < 1:
        return False
    image = x11.XGetImage(display, window, attributes.width // 2, 0, 1, attributes.height, ALL_PLANES, Z_PIXMAP)
    if not image:
        return False
    try:
        im = image.contents
        if im.bits_per_pixel != 32:
            sys.exit('the display is not 24-bit colour')
        column = b''.join(ctypes.string_at(ctypes.addressof(im.data.contents) + y * im.bytes_per_line, 3)
                          for y in range(im.height))
        return any(column[i:i + 3] == GOLD for i in range(0, len(column), 3))
    finally:
        x11.XDestroyImage(image)


def process_tree(pid):
    """pid and every descendant, from /proc."""
    parents = {}
    for entry in os.listdir('/proc'):
        if entry.isdigit():
            try:
                with open('/proc/%s/stat' % entry) as f:
                    parents[int(entry)] = int(f.read().rsplit(')', 1)[1].split()[1])
            except (OSError, IndexError, ValueError):
                pass
    tree, grew = {pid}, True
    while grew:
        more = {p for p, parent in parents.items() if parent in tree} - tree
        grew = bool(more)
        tree |= more
    return tree


def cpu_seconds(pids):
    total = 0
    for p in pids:
        try:
            with open('/proc/%d/stat' % p) as f:
                fields = f.read().rsplit(')', 1)[1].split()
            total += int(fields[11]) + int(fields[12])  # utime, stime
        except (OSError, IndexError, ValueError):
            pass
    return total / TICK


def web_process_threads(pids):
    names = []
    for p in pids:
        try:
            if not os.path.realpath('/proc/%d/exe' % p).endswith('WebKitWebProcess'):
                continue
            for t in os.listdir('/proc/%d/task' % p):
                with open('/proc/%d/task/%s/comm' % (p, t)) as f:
                    names.append(f.read().strip())
        except OSError:
            pass
    return names


def start(program, title, home):
    env = dict(os.environ, HOME=home, XDG_DATA_HOME=home + '/data', XDG_CONFIG_HOME=home + '/config',
               XDG_CACHE_HOME=home + '/cache')
    for name in ('VEXA_LAUNCHER_PLAY', 'PORT_SAVE_DIR', 'WEBKIT_DISABLE_COMPOSITING_MODE'):
        env.pop(name, None)
    began = time.monotonic()
    proc = subprocess.Popen([program, title] if program == floor else [program], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = None
        while time.monotonic() - began < 60:
            window = window or find_window(title)
            if window and shows_gold(window):
                elapsed = time.monotonic() - began
                tree = process_tree(proc.pid)
                return elapsed, cpu_seconds(tree), web_process_threads(tree)
            time.sleep(0.002)
        sys.exit('%s painted nothing within 60 s' % program)
    finally:
        proc.terminate()
        try:
            proc.wait(timeout=30)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def series(program, title, label, fresh):
    times, cpus, threads = [], [], set()
    used = tempfile.mkdtemp(prefix='bench-launcher-used-')
    try:
        if not fresh:
            start(program, title, used)  # the unmeasured run that leaves the HOME used
        for n in range(runs):
            home = tempfile.mkdtemp(prefix='bench-launcher-') if fresh else used
            try:
                elapsed, cpu, names = start(program, title, home)
            finally:
                if fresh:
                    shutil.rmtree(home, True)
            times.append(elapsed)
            cpus.append(cpu)
            threads.update(names)
            print('%s run %d: %.3f s, %.2f CPU-s' % (label, n + 1, elapsed, cpu))
    finally:
        shutil.rmtree(used, True)
    return times, cpus, threads


def spread(times):
    return '%.2f-%.2f' % (min(times), max(times))


load = os.getloadavg()[0]
fresh, fresh_cpu, threads = series(launcher, 'Vexa Clash', 'launcher, fresh HOME', True)
used, used_cpu, more = series(launcher, 'Vexa Clash', 'launcher, used HOME', False)
least, _, _ = series(floor, 'Vexa Clash (floor)', 'floor, fresh HOME', True)
threads |= more
compositor = sorted(t for t in threads if 'composit' in t.lower() or 'skia' in t.lower())
print('web process threads at first paint: %s' % ', '.join(sorted(threads)))
print('start to first painted page: fresh HOME median %.3f s (%s), used HOME median %.3f s (%s), '
      '%.2f CPU-s before the paint; least WebKitGTK window %.3f s (+%.3f s); load %.1f; compositor thread: %s '
      '(target under 1 s, within 0.1 s of the least window)'
      % (statistics.median(fresh), spread(fresh), statistics.median(used), spread(used),
         statistics.median(fresh_cpu + used_cpu), statistics.median(least),
         statistics.median(fresh) - statistics.median(least), load, ', '.join(compositor) or 'none'))
