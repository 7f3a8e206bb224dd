"""The page's policy in the real window, driven through WebKitWebDriver: a style attribute has no
effect while the nonce'd style element applies, an inline event handler does not run, the bridge
answers commands, and the page object holds only invoke and listen."""
import atexit, json, os, shutil, socket, subprocess, sys, tempfile, time, urllib.request

launcher = sys.argv[1]
home = tempfile.mkdtemp(prefix='launcher-home-')
atexit.register(shutil.rmtree, home, True)
env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, 'data'), XDG_CONFIG_HOME=os.path.join(home, 'config'),
           XDG_CACHE_HOME=os.path.join(home, 'cache'))
env.pop('VEXA_LAUNCHER_PLAY', None)

s = socket.socket()
s.bind(('127.0.0.1', 0))
port = s.getsockname()[1]
s.close()
driver = subprocess.Popen(['WebKitWebDriver', '--port=%d' % port], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
base = 'http://127.0.0.1:%d' % port


def request(method, path, body=None):
    data = json.dumps(body).encode() if body is not None else None
    req = urllib.request.Request(base + path, data=data, method=method, headers={'Content-Type': 'application/json'})
    with urllib.request.urlopen(req, timeout=120) as r:
        return json.loads(r.read())['value']


session = None
try:
    for _ in range(100):
        try:
            request('GET', '/status')
            break
        except OSError:
            time.sleep(0.1)
    caps = {'capabilities': {'alwaysMatch': {'webkitgtk:browserOptions': {'binary': launcher, 'args': ['--automation']}}}}
    session = request('POST', '/session', caps)['sessionId']

    def run(script, *args):
        return request('POST', '/session/%s/execute/async' % session, {'script': script, 'args': list(args)})

    for _ in range(100):  # the page and its bridge are up
        if run('arguments[0](document.readyState === "complete" && !!window.vexa)'):
            break
        time.sleep(0.1)

    got = run('''
      const done = arguments[0];
      const p = document.createElement('p');
      p.setAttribute('style', 'color: rgb(1, 2, 3)');
      document.body.appendChild(p);
      const b = document.createElement('button');
      b.setAttribute('onclick', 'window.inlineRan = true');
      document.body.appendChild(b);
      b.click();
      const rule = getComputedStyle(document.querySelector('.tabs')).borderBottomColor;
      window.vexa.invoke('Play', {}).then(
        (v) => done({error: 'Play answered ' + JSON.stringify(v)}),
        (e) => window.vexa.invoke('reveal', {}).then(() => done({}), (e2) => done({
          attributeColor: getComputedStyle(p).color, inlineRan: window.inlineRan === true, rule,
          notFound: e, missing: e2, keys: Object.keys(window.vexa).sort()})));
    ''')
    print(got)
    assert 'error' not in got, got
    assert got['attributeColor'] != 'rgb(1, 2, 3)', 'a style attribute applied'
    assert got['rule'] == 'rgb(255, 200, 20)', 'the nonce style element did not apply: %s' % got['rule']
    assert got['inlineRan'] is False, 'an inline handler ran'
    assert got['notFound'] == 'Command Play not found', got
    assert got['missing'] == 'invalid args `which` for command `reveal`: command reveal missing required key which', got
    assert got['keys'] == ['invoke', 'listen'], got
    # Navigation away from the app's origin is refused: the page stays.
    run('location.href = "file:///etc/hostname"; arguments[0](0)')
    time.sleep(1)
    assert run('arguments[0](location.href)') == 'vexa://app/index.html'
    print('ok')
finally:
    if session:
        try:
            request('DELETE', '/session/' + session)
        except Exception:
            pass
    driver.terminate()
    driver.wait(timeout=30)
