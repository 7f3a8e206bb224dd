"""Long texts keep the real launcher window's shape at its default size, under Xvfb: a 1,500-character
word in a pack's description and a long name fold inside their rows (every row and Remove button
within the window, the switch and Remove beside the name; "More" shows the text whole), the banner
after a stop by a pack with a long name shows the start of the name, the pack's id and the cause,
and keeps its advice and its Show report button in view (the button still answers), the restore
question of a point with many files keeps its Restore and Cancel buttons in view, and an import
refused for a folder with the longest name the file system takes says why before the name. Boxes
are measured through WebDriver; the pictures are kept. The game is the stand-in of the launcher's
tests, ending as a stopped run ends and listing a restore point.
   launcher_long_texts_e2e.py <vexa-launcher> <stub game> <fake bin folder> <synthetic image> <picture folder>"""
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools'))
from launcher_driver import Launcher, per_user_env, window_state  # noqa: E402
from enabled_packs import launcher_home  # noqa: E402

launcher_bin, stub_game, fake_bin, image, pictures = sys.argv[1:6]
os.makedirs(pictures, exist_ok=True)
WORD = ('Unbreakable' * 140)[:1500]
LONG_NAME = 'Hook-loop-with-a-name-longer-than-any-line-' * 8
packs = {
    'long-word': {'kind': 'texture-pack', 'texture_pack': {'scale': 2}, 'name': 'Long word', 'description': WORD,
                  'url': 'https://example.com/' + 'p' * 300},
    'hook-loop': {'kind': 'gameplay', 'gameplay': {}, 'name': LONG_NAME},
    # Long enough to be folded, short enough to fit its lines: no "More".
    'near-fit': {'kind': 'texture-pack', 'texture_pack': {'scale': 2}, 'name': 'Near fit',
                 'description': ' '.join(['Sharper'] * 21)},
}
home, save = launcher_home('launcher-long-', image, packs, ['hook-loop', 'long-word'])
report = '20261230-131500-trap'
env = per_user_env(home, save)
env['VEXA_GAME_BIN'] = stub_game
env['WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS'] = '1'
env['STUB_REPORT'] = report
env['STUB_STATUS'] = json.dumps({'format': 1, 'packs': [{'id': 'hook-loop', 'state': 'stopped',
                                                         'reason': 'rule call ran too long (hook atck_calc)'}]})
env['STUB_EXIT'] = '134'
env['PATH'] = fake_bin + os.pathsep + env['PATH']
env['STUB_POINTS'] = ('[saves] point 1 (2026-12-30_131459): 2026-12-30 13:14:59 UTC, start of a boot with gameplay '
                      'pack hook-loop, 40 files differ from the folder now\n')
PUT = ['mc0/BXQPT-90417REPLAY/replay %02d with a longer name than most.dat' % n for n in range(24)]
ASIDE = ['mc1/BXQPT-90417SYS/card %02d.sav' % n for n in range(16)]
env['STUB_PREVIEW'] = ''.join(['[saves] would put back %s\n' % n for n in PUT]
                              + ['[saves] would set aside %s (made since the point)\n' % n for n in ASIDE]
                              + ['[saves] the restore point of 2026-12-30 13:14:59 UTC (2026-12-30_131459): 24 files '
                                 'would be put back, 16 set aside; the files there now are kept as a point\n'])
opened = os.path.join(home, 'opened')
env['FAKE_OPEN_RECORD'] = opened

# Boxes of the page, in CSS pixels (the window's, here).
RECTS = ('return [...document.querySelectorAll(arguments[0])].map((e) => { const r = e.getBoundingClientRect(); '
         'return [r.left, r.top, r.right, r.bottom]; });')
# The box of the first text node under the selector's element holding the words, and whether the
# element found at its middle is the element that holds them (nothing lies over them).
WORDS = '''
const root = document.querySelector(arguments[0]);
const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
while (walker.nextNode()) {
  const n = walker.currentNode, at = n.nodeValue.indexOf(arguments[1]);
  if (at < 0) continue;
  const range = document.createRange();
  range.setStart(n, at);
  range.setEnd(n, at + arguments[1].length);
  const boxes = [...range.getClientRects()].map((r) => [r.left, r.top, r.right, r.bottom]);
  const seen = boxes.every((b) => root.contains(document.elementFromPoint((b[0] + b[2]) / 2, (b[1] + b[3]) / 2)));
  return {boxes, seen};
}
return null;'''
# The width the first 12 characters of the element's text and a "…" take in its font: what a cut
# name shows at least.
START = '''
const e = document.querySelector(arguments[0]);
const pen = document.createElement('canvas').getContext('2d');
pen.font = getComputedStyle(e).font;
return pen.measureText(e.textContent.slice(0, 12) + '…').width;'''
# The element at the middle of the selector's box is that element (or inside it): it takes a click.
# With arguments[1] the page is scrolled to it first, as a player would.
REACHABLE = '''
const e = document.querySelector(arguments[0]);
if (arguments[1]) e.scrollIntoView({block: 'center'});
const r = e.getBoundingClientRect();
const hit = document.elementFromPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
return !!hit && (hit === e || e.contains(hit));'''


def box(app, selector):
    return app.run(RECTS, selector)[0]


# The boxes of a row: the first line of the name, the switch, Remove, the row; and for each folded
# line whether it shows its text whole.
ROW = '''
const row = document.querySelector(arguments[0]);
const rect = (r) => [r.left, r.top, r.right, r.bottom];
return {name: rect(row.querySelector('.name').getClientRects()[0]), toggle: rect(row.querySelector('.switch').getBoundingClientRect()),
        remove: rect(row.querySelector(':scope > button').getBoundingClientRect()), row: rect(row.getBoundingClientRect()),
        whole: [...row.querySelectorAll('[data-fold]')].map((l) => l.scrollHeight <= l.clientHeight + 1)};'''


def beside(inner, line):
    """The box's middle lies within the line's height: drawn in the same band."""
    middle = (inner[1] + inner[3]) / 2
    return line[1] - 1 <= middle <= line[3] + 1


def inside(box, outer, slack=0.5):
    return (box[0] >= outer[0] - slack and box[1] >= outer[1] - slack and box[2] <= outer[2] + slack
            and box[3] <= outer[3] + slack)


def picture(app, wid, name):
    app.settle()
    subprocess.run(['import', '-silent', '-window', wid, os.path.join(pictures, name + '.png')], check=True)


app = Launcher(launcher_bin, env)
try:
    app.wait(lambda: app.text('discmsg') == '✓ Vexa Clash (QXPT-90417)', what='the disc verdict')
    wid = app.wait(lambda: window_state()[1], what='the window')
    width, height = app.run('return [window.innerWidth, window.innerHeight]')
    view = [0, 0, width, height]
    assert (width, height) == (720, 700), 'not the default size: %r' % [width, height]

    # ---- The banner after a stop by a pack with a long name ------------------------------------
    app.wait(lambda: not app.run('return document.getElementById("play").disabled'), what='Play enabled')
    app.run('document.getElementById("play").click()')
    advice = ') stopped it: rule call ran too long (hook atck_calc); turn it off in Plugins to play without it.'
    app.wait(lambda: advice in app.text('banner'), what='the stop banner')
    app.wait(lambda: window_state()[0] == 'IsViewable', what='the window shown again')
    picture(app, wid, 'stop-banner-long-name')
    banner = box(app, '#banner')
    assert inside(banner, view), (banner, view)
    # The name is cut inside its line: its box ends within the message, its text runs on hidden.
    name = app.run('return [...document.querySelectorAll("#banner bdi.cut")].map((e) => [e.textContent, '
                   'e.scrollWidth > e.clientWidth, e.getAttribute("title")])')
    assert name == [[LONG_NAME, True, LONG_NAME]], name
    say = box(app, '#banner .say')
    cut = box(app, '#banner bdi.cut')
    assert inside(cut, say), (cut, say)
    # The start of the name is drawn before the "…", the id whole after it.
    assert cut[2] - cut[0] >= app.run(START, '#banner bdi.cut'), (cut, app.run(START, '#banner bdi.cut'))
    ident = app.run(WORDS, '#banner .say', 'hook-loop')
    assert ident['seen'] and all(inside(b, say) and inside(b, view) for b in ident['boxes']), (ident, say)
    assert app.run('return document.querySelector("#banner .say bdi:not(.cut)").textContent') == 'hook-loop'
    words = app.run(WORDS, '#banner .say', advice)
    assert words and words['seen'] and all(inside(b, say) and inside(b, view) for b in words['boxes']), (words, say)
    assert app.run(REACHABLE, '#banner button', False), 'the Show report button is covered or out of view'
    button = box(app, '#banner button')
    assert inside(button, banner) and inside(button, view), (button, banner)
    app.click('#banner button')
    app.wait(lambda: os.path.exists(opened) and open(opened).read().strip(), what='the report opened')
    assert open(opened).read().strip() == os.path.join(save, 'reports', report), open(opened).read()
    # A message too long for the banner's lines (a deep save folder) cuts the name shorter, never
    # past its start.
    deep = ''.join('/folder-%02d' % n for n in range(24))
    app.run('window.dispatchEvent(new CustomEvent("vexa:game-exit", {detail: arguments[0]}))',
            {'code': 134, 'report': None, 'message': 'The game stopped unexpectedly (exit 134). Its output is in %s. '
             'Gameplay pack %s (hook-loop%s' % (deep, LONG_NAME, advice)})
    app.wait(lambda: deep in app.text('banner'), what='the banner of the deep folder')
    picture(app, wid, 'stop-banner-deep-folder')
    cut = box(app, '#banner bdi.cut')
    assert cut[2] - cut[0] >= app.run(START, '#banner bdi.cut'), (cut, app.run(START, '#banner bdi.cut'))
    print('ok: the stop banner keeps its advice and its button in view, the start of the name and the id')

    # ---- Rows with a 1,500-character word ------------------------------------------------------
    app.click('#tab-plugins')
    app.wait(lambda: app.run('return document.querySelectorAll("#plugins .plug").length') == 3, what='the rows')
    picture(app, wid, 'rows-long-word')
    assert app.run('return document.documentElement.scrollWidth') <= width, 'the page is wider than its window'
    for row in app.run(RECTS, '#plugins .plug'):
        assert row[0] >= 0 and row[2] <= width + 0.5, (row, width)
    # Every line of the pack's texts is drawn inside its row.
    spill = app.run('return [...document.querySelectorAll("#plugins .plug")].flatMap((row) => { '
                    'const r = row.getBoundingClientRect(); return [...row.querySelectorAll("bdi")].flatMap((b) => '
                    '[...b.getClientRects()].filter((l) => l.left < r.left || l.right > r.right + 0.5)'
                    '.map((l) => [b.textContent.slice(0, 20), l.left, l.right, r.right])); });')
    assert spill == [], spill
    assert app.run('return document.querySelector("#plugins .plug bdi.pack[dir=auto]") !== null')
    url = app.run('return [...document.querySelectorAll("#plugins .url")].map((e) => [e.textContent, '
                  'e.querySelector("a, [href]") === null])')
    assert url == [['https://example.com/' + 'p' * 300, True]], url
    for n in (1, 2):
        assert app.run(REACHABLE, '#plugins .plug:nth-child(%d) > button' % n, True), 'Remove %d out of reach' % n
        assert inside(box(app, '#plugins .plug:nth-child(%d) > button' % n), view)
    # Folded: each row well within the window's height, its switch and Remove beside the name, its
    # long lines drawn in part.
    app.run('window.scrollTo(0, 0)')
    folded = [app.run(ROW, '#plugins .plug:nth-child(%d)' % n) for n in (1, 2)]
    for r in folded:
        assert r['row'][3] - r['row'][1] <= height / 2, r
        assert beside(r['toggle'], r['name']) and beside(r['remove'], r['name']), r
        assert r['whole'] and not all(r['whole']), r
    fits = app.run(ROW, '#plugins .plug:nth-child(3)')
    assert fits['whole'] == [True], fits
    assert app.run('return document.querySelector("#plugins .plug:nth-child(3) .more").offsetParent') is None
    # "More" shows the long word whole; the switch and Remove stay beside the name.
    app.click('#plugins .plug:nth-child(2) .more')
    app.wait(lambda: app.run('return document.querySelector("#plugins .plug:nth-child(2) .more").textContent') == 'Less',
             what='the row shown whole')
    app.run('document.querySelector("#plugins .plug:nth-child(2)").scrollIntoView()')
    picture(app, wid, 'rows-long-word-whole')
    whole = app.run(ROW, '#plugins .plug:nth-child(2)')
    assert all(whole['whole']) and whole['row'][3] - whole['row'][1] > folded[1]['row'][3] - folded[1]['row'][1], whole
    assert beside(whole['toggle'], whole['name']) and beside(whole['remove'], whole['name']), whole
    words = app.run(WORDS, '#plugins .plug:nth-child(2)', WORD)
    assert words and words['boxes'] and all(b[2] <= whole['row'][2] + 0.5 for b in words['boxes']), words
    print('ok: rows with a 1,500-character word keep within the window, folded beside their buttons')

    # ---- The restore question of a point with many files ---------------------------------------
    app.wait(lambda: not app.run('return document.getElementById("restore-saves").disabled'), what='a restore point')
    app.click('#restore-saves')
    app.wait(lambda: app.run('return document.querySelectorAll("#restore-ask li").length') == 40, what='the question')
    picture(app, wid, 'restore-question')
    for label in ('Restore', 'Cancel'):
        selector = '#restore-ask .row > button:%s-child' % ('first' if label == 'Restore' else 'last')
        assert app.run('return document.querySelector(arguments[0]).textContent', selector) == label
        assert inside(box(app, selector), view), (label, box(app, selector), view)
        assert app.run(REACHABLE, selector, False), '%s is covered' % label
    # The question's lists give way, in view: both begin inside the window.
    for top in (b[1] for b in app.run(RECTS, '#restore-ask .files')):
        assert 0 <= top < height, (top, height)
    app.click('#restore-ask .row > button:last-child')
    app.wait(lambda: app.run('return document.getElementById("restore-ask").childElementCount') == 0,
             what='the question gone')
    print('ok: the restore question keeps its buttons in view')

    # ---- An import refused for a folder with an over-long name ---------------------------------
    app.run('window.scrollTo(0, 0)')
    folder = os.path.join(home, 'F' * 255)
    os.makedirs(folder)
    app.run('window.dispatchEvent(new CustomEvent("vexa:dropped", {detail: [arguments[0]]}))', folder)
    reason = 'This is not a plugin the game can use (no plugin.json at the top of the plugin): '
    app.wait(lambda: app.text('banner') == reason + folder, what='the import refusal')
    picture(app, wid, 'import-refusal-long-folder')
    banner = box(app, '#banner')
    say = box(app, '#banner .say')
    assert inside(banner, view), (banner, view)
    words = app.run(WORDS, '#banner .say', reason.rstrip(': '))
    assert words and words['seen'] and all(inside(b, say) for b in words['boxes']), (words, say)
    print('ok: the import refusal says why before the long name')
finally:
    app.close()
