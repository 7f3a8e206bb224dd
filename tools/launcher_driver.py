"""Drives the real vexa-launcher through WebKitWebDriver's W3C protocol (plain urllib, no client
library): starts the driver, opens a session that launches the program with "--automation", and
offers the few calls the launcher's tests and screenshots need. Used under Xvfb."""
import ctypes
import json
import os
import re
import shutil
import socket
import subprocess
import time
import urllib.request

ELEMENT = 'element-6066-11e4-a52e-4f735466cecf'
KEYS = {'ArrowUp': '\ue013', 'Escape': '\ue00c', 'Enter': '\ue007', 'Space': ' ', 'Tab': '\ue004'}


class Launcher:
    timeout = 120

    def __init__(self, launcher, env):
        s = socket.socket()
        s.bind(('127.0.0.1', 0))
        self.port = s.getsockname()[1]
        s.close()
        # Found on this process's PATH: a test may hand the launcher a PATH without it.
        self.driver = subprocess.Popen([shutil.which('WebKitWebDriver'), '--port=%d' % self.port], env=env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.session = None
        for _ in range(200):
            try:
                self._request('GET', '/status')
                break
            except OSError:
                time.sleep(0.1)
        caps = {'capabilities': {'alwaysMatch': {
            'webkitgtk:browserOptions': {'binary': launcher, 'args': ['--automation']}}}}
        self.session = self._request('POST', '/session', caps)['sessionId']
        self.wait(lambda: self.run('return document.readyState === "complete" && !!window.vexa'))

    def _request(self, method, path, body=None):
        data = json.dumps(body).encode() if body is not None else None
        req = urllib.request.Request('http://127.0.0.1:%d%s' % (self.port, path), data=data, method=method,
                                     headers={'Content-Type': 'application/json'})
        with urllib.request.urlopen(req, timeout=self.timeout) as r:
            return json.loads(r.read())['value']

    def _session(self, method, path, body=None):
        return self._request(method, '/session/%s%s' % (self.session, path), body)

    def run(self, script, *args):
        return self._session('POST', '/execute/sync', {'script': script, 'args': list(args)})

    def text(self, element_id):
        return self.run('const e = document.getElementById(arguments[0]); return e ? e.textContent : null;', element_id)

    def click(self, css):
        element = self._session('POST', '/element', {'using': 'css selector', 'value': css})[ELEMENT]
        self._session('POST', '/element/%s/click' % element, {})

    def press(self, key):
        k = KEYS.get(key, key)
        self._session('POST', '/actions', {'actions': [{'type': 'key', 'id': 'keyboard', 'actions': [
            {'type': 'keyDown', 'value': k}, {'type': 'keyUp', 'value': k}]}]})

    def wait(self, check, seconds=300, what='condition'):
        deadline = time.time() + seconds
        last = None
        while time.time() < deadline:
            try:
                last = check()
            except Exception as e:  # a page still loading answers with an error
                last = e
            if last and not isinstance(last, Exception):
                return last
            time.sleep(0.2)
        raise AssertionError('timed out waiting for %s (last: %r)' % (what, last))

    def settle(self):
        """Two animation frames, so a screenshot shows the last change."""
        self._session('POST', '/execute/async', {'script': 'const done = arguments[0]; '
                      'requestAnimationFrame(() => requestAnimationFrame(() => done(1)));', 'args': []})

    def close(self):
        if self.session:
            try:
                self._session('DELETE', '')
            except Exception:
                pass
        self.driver.terminate()
        try:
            self.driver.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.driver.kill()


def window_state(title='Vexa Clash'):
    """'IsViewable', 'IsUnMapped', 'IsUnviewable' or None, and the window id, by xwininfo. When
    several windows carry the title (a toolkit's unmapped helper beside the shown one), the shown
    one counts."""
    r = subprocess.run(['xwininfo', '-root', '-tree'], capture_output=True, text=True)
    named = re.findall(r'^\s*(0x[0-9a-f]+) "%s":' % re.escape(title), r.stdout, re.M) if r.returncode == 0 else []
    found = (None, None)
    for wid in named:
        info = subprocess.run(['xwininfo', '-id', wid], capture_output=True, text=True)
        state = re.search(r'Map State: (\w+)', info.stdout) if info.returncode == 0 else None
        if state:
            found = (state.group(1), wid)
            if found[0] == 'IsViewable':
                break
    return found


def children(pid):
    """Process ids whose parent is pid."""
    out = []
    for entry in os.listdir('/proc'):
        if not entry.isdigit():
            continue
        try:
            with open('/proc/%s/stat' % entry) as f:
                fields = f.read().rsplit(')', 1)[1].split()
            if int(fields[1]) == pid:
                out.append(int(entry))
        except OSError:
            pass
    return out


def per_user_env(home, save):
    env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, 'data'),
               XDG_CONFIG_HOME=os.path.join(home, 'config'), XDG_CACHE_HOME=os.path.join(home, 'cache'),
               PORT_SAVE_DIR=save, SDL_AUDIODRIVER='dummy')
    env.pop('VEXA_LAUNCHER_PLAY', None)
    return env


def close_window(wid):
    """Asks the window to close as a window manager would (WM_DELETE_WINDOW)."""
    class ClientMessage(ctypes.Structure):
        _fields_ = [('type', ctypes.c_int), ('serial', ctypes.c_ulong), ('send_event', ctypes.c_int),
                    ('display', ctypes.c_void_p), ('window', ctypes.c_ulong), ('message_type', ctypes.c_ulong),
                    ('format', ctypes.c_int), ('data', ctypes.c_long * 5)]

    class Event(ctypes.Union):
        _fields_ = [('client', ClientMessage), ('pad', ctypes.c_long * 24)]

    x11 = ctypes.CDLL('libX11.so.6')
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    window = int(wid, 16) if isinstance(wid, str) else wid
    event = Event()
    event.client.type = 33  # ClientMessage
    event.client.window = window
    event.client.message_type = x11.XInternAtom(display, b'WM_PROTOCOLS', 0)
    event.client.format = 32
    event.client.data[0] = x11.XInternAtom(display, b'WM_DELETE_WINDOW', 0)
    x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
    x11.XCloseDisplay(display)  # flushes the event


def window_pixels(wid):
    """(width, height, RGB bytes) of the window as the X server shows it (ImageMagick's import)."""
    info = subprocess.run(['xwininfo', '-id', wid], capture_output=True, text=True, check=True).stdout
    width = int(re.search(r'Width: (\d+)', info).group(1))
    height = int(re.search(r'Height: (\d+)', info).group(1))
    raw = subprocess.run(['import', '-silent', '-window', wid, '-depth', '8', 'rgb:-'], capture_output=True,
                         check=True).stdout
    return width, height, raw


def children_running(pid, binary):
    """The children of pid whose executable is binary (a path, or a file name when it has no '/')."""
    found = []
    for p in children(pid):
        try:  # a child can end between the listing and this look
            exe = os.readlink('/proc/%d/exe' % p)
        except OSError:
            continue
        if ('/' in binary and os.path.realpath(exe) == os.path.realpath(binary)) or \
                ('/' not in binary and exe.endswith(binary)):
            found.append(p)
    return found


def web_processes(pid):
    """The WebKitWebProcess children of a launcher process."""
    return children_running(pid, 'WebKitWebProcess')
