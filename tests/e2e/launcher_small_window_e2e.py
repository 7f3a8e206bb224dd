"""The real launcher window under Xvfb, at its smallest size (680 by 480) and its default one (720 by
700), stays whole: the banner after a stop by a pack's rule code, with the longest message a pack
can cause (a 1,500-character name, a 63-character id, the 255 bytes of a status reason), names the
pack as the stop's cause in its own room below PLAY, covering no button and no card (the Disc
card's "Choose image…" and "Choose folder…" among them, measured by their boxes), its text whole or
scrolled inside its box; a refusal on the Plugins tab takes its room below Import, covers no row,
belongs to that tab and is dismissed by its own button; the card of a second gameplay pack names the
one on and offers to use the new one instead, which turns the other off and says so; the import card of a pack whose name is one
1,500-character word folds the name and keeps its buttons in view; and after a restore its result
is scrolled into view, in the launcher's words, with no command for a terminal anywhere on the page,
and its "Undo this restore" restores the point the restore made by its name. The list marks the
point of the player's own saves. On the Controls tab, for the keyboard and the gamepad, every cell's
"×" and every other button and slider lies inside its table and its card. Boxes are measured through WebDriver; the pictures are kept. The
game is the stand-in of the launcher's tests, printing the game's restore lines.
   launcher_small_window_e2e.py <vexa-launcher> <stub game> <synthetic image> <picture folder>"""
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools'))
from launcher_driver import Launcher, per_user_env, window_state  # noqa: E402
from enabled_packs import launcher_home, write_pack  # noqa: E402

launcher_bin, stub_game, image, pictures = sys.argv[1:5]
os.makedirs(pictures, exist_ok=True)
WORD = ('Unbreakable' * 140)[:1500]
CHOSEN, UNDO = '2026-12-31_120308', '2026-12-31_140210'
POINTS = ('[saves] point 1 (%s): 2026-12-31 14:02:10 UTC, just before a restore, 3 files differ from the folder now\n'
          '[saves] point 2 (%s): 2026-12-31 12:03:08 UTC, start of a boot with gameplay pack hook-loop, 2 files differ '
          'from the folder now (1 cannot be put back); your saves from before any pack\n'
          '[saves] point 3 (2026-12-30_090000): 2026-12-30 09:00:00 UTC, start of a boot with gameplay pack hook-loop, 4 '
          'files differ from the folder now\n' % (UNDO, CHOSEN))
PREVIEW = ('[saves] would put back mc0/BXQPT-90417SYS/system.sav\n[saves] would set aside mc1/new.sav (made since the '
           'point)\n[saves] the restore point of 2026-12-31 12:03:08 UTC (%s): 1 file would be put back, 1 set aside; '
           'the files there now are kept as a point\n' % CHOSEN)
RESTORE = ('[saves] the folder as it stands now is kept as the restore point of 2026-12-31 14:02:10 UTC (%s), just '
           'before a restore\n[saves] put back mc0/BXQPT-90417SYS/system.sav\n[saves] set aside mc1/new.sav (made since '
           'the point)\n[saves] the restore point of 2026-12-31 12:03:08 UTC (%s) is restored in %%s: 1 file put back, '
           '1 set aside; vexa-game --restore-saves %s undoes it\n' % (UNDO, CHOSEN, UNDO))
# The longest a pack can make the stop's words: its longest id, a name of 1,500 characters, and the
# status reason at its bound of 255 bytes.
PACK_ID = ('hook-loop-' + 'x' * 63)[:63]
FIGURES = ("230.0 ms a frame over 2.0 s, 97.0 % of the frames' time, against the bounds of 40 % and 8 ms a frame (hook atck_calc, "
           "1412 calls")
while len('rule code took ' + FIGURES + '; hook atck_calc, 1412 calls)') <= 255:
    FIGURES += '; hook atck_calc, 1412 calls'
FIGURES += ')'
assert len('rule code took ' + FIGURES) <= 255

RECT = 'const r = document.querySelector(arguments[0]).getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom];'
# The element at the middle of the selector's box is that element (or inside it): it takes a click.
REACHABLE = '''
const e = document.querySelector(arguments[0]);
const r = e.getBoundingClientRect();
const hit = document.elementFromPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
return !!hit && (hit === e || e.contains(hit));'''


# The boxes of every element the selector finds that the page draws.
RECTS = ('return [...document.querySelectorAll(arguments[0])].filter((e) => e.getClientRects().length).map((e) => { '
         'const r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; });')
# The box of the selector's element scrolled into view as a player would, and whether it then takes a click.
SCROLLED = '''
const e = document.querySelector(arguments[0]);
e.scrollIntoView({block: 'center'});
const r = e.getBoundingClientRect();
const hit = document.elementFromPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
return [[r.left, r.top, r.right, r.bottom], !!hit && (hit === e || e.contains(hit))];'''
# The message's last words after its box is scrolled to its end: their box, and the box's.
LAST_WORDS = '''
const say = document.querySelector('#banner .say');
say.scrollTop = say.scrollHeight;
const walker = document.createTreeWalker(say, NodeFilter.SHOW_TEXT);
let last = null;
while (walker.nextNode()) if (walker.currentNode.nodeValue.trim()) last = walker.currentNode;
const range = document.createRange();
range.setStart(last, Math.max(0, last.nodeValue.length - 12));
range.setEnd(last, last.nodeValue.length);
const r = range.getBoundingClientRect(), b = say.getBoundingClientRect();
return [[r.left, r.top, r.right, r.bottom], [b.left, b.top, b.right, b.bottom]];'''


# Every drawn button and slider of the Controls card: its name, its box, its table's (or null) and its card's.
CONTROLS = '''
const box = (e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
return [...document.querySelectorAll('#page-controls .box :is(button, input)')].filter((e) => e.getClientRects().length)
  .map((e) => [e.getAttribute('aria-label') || e.textContent, box(e), e.closest('table') && box(e.closest('table')),
               box(e.closest('.box'))]);'''


def overlap(a, b, slack=0.5):
    return a[0] < b[2] - slack and b[0] < a[2] - slack and a[1] < b[3] - slack and b[1] < a[3] - slack


def covers_nothing(app, selectors):
    """The banner's box meets no box of the elements the selectors find."""
    banner = app.run(RECT, '#banner')
    for selector in selectors:
        for other in app.run(RECTS, selector):
            assert not overlap(banner, other), ('the banner covers %s' % selector, banner, other)


def inside(box, outer, slack=0.5):
    return (box[0] >= outer[0] - slack and box[1] >= outer[1] - slack and box[2] <= outer[2] + slack
            and box[3] <= outer[3] + slack)


def run_at(width, height):
    home, save = launcher_home('launcher-small-', image, {PACK_ID: {'name': WORD, 'kind': 'gameplay', 'gameplay': {}}}, [PACK_ID])
    # The pack to import, outside the save folder.
    word_pack = os.path.join(home, 'word-pack')
    write_pack(word_pack, {'id': 'word-pack', 'kind': 'texture-pack', 'texture_pack': {'scale': 2}, 'name': WORD})
    # The empty manifest and index the game takes: the import judges a texture pack as the game does.
    for name, text in (('manifest.json', '{"schema": 1, "entries": {}}'),
                       ('index.json', '{"schema": 1, "hash": "fnv1a64", "entries": {}}')):
        with open(os.path.join(word_pack, name), 'w') as f:
            f.write(text)
    # A second gameplay pack, while the first is on.
    rules_pack = os.path.join(home, 'new-rules')
    write_pack(rules_pack, {'id': 'new-rules', 'kind': 'gameplay', 'gameplay': {}, 'name': 'New rules'})
    record = os.path.join(home, 'record')
    env = per_user_env(home, save)
    env.update(VEXA_GAME_BIN=stub_game, WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS='1', STUB_RECORD=record,
               STUB_REPORT='20261231-150000-abort', STUB_EXIT='134', STUB_POINTS=POINTS, STUB_PREVIEW=PREVIEW,
               STUB_RESTORE=RESTORE % save,
               STUB_STATUS=json.dumps({'format': 1, 'packs': [{'id': PACK_ID, 'state': 'stopped',
                                                               'reason': 'rule code took ' + FIGURES}]}))
    size = '%dx%d' % (width, height)

    def picture(name):
        app.settle()
        subprocess.run(['import', '-silent', '-window', wid, os.path.join(pictures, '%s-%s.png' % (name, size))],
                       check=True)

    app = Launcher(launcher_bin, env)
    try:
        app.wait(lambda: app.text('discmsg') == '✓ Vexa Clash (QXPT-90417)', what='the disc verdict')
        wid = app.wait(lambda: window_state()[1], what='the window')

        def sized():
            app._session('POST', '/window/rect', {'width': width, 'height': height})
            return app.run('return [window.innerWidth, window.innerHeight]') == [width, height]
        app.wait(sized, seconds=120, what='the window at %s' % size)
        view = [0, 0, width, height]

        # ---- The banner after a stop by the pack's rule code ------------------------------------
        app.wait(lambda: not app.run('return document.getElementById("play").disabled'), seconds=120, what='Play enabled')
        app.run('document.getElementById("play").click()')
        lead = 'The game was stopped by gameplay pack %s (%s): its rule code ran too long, taking ' % (WORD, PACK_ID)
        app.wait(lambda: app.text('banner').startswith(lead), seconds=120, what='the stop banner')
        app.wait(lambda: window_state()[0] == 'IsViewable', seconds=120, what='the window shown again')
        app.wait(sized, seconds=120, what='the window at %s again' % size)
        picture('stop-banner')
        text = app.text('banner')
        assert FIGURES in text and '(abort)' not in text, text
        assert text.endswith('Turn it off in Plugins to play without it.Show report'), text
        banner, play = app.run(RECT, '#banner'), app.run(RECT, '#play')
        assert inside(banner, view), (banner, view)
        assert play[3] <= banner[1], ('the banner covers PLAY', play, banner)
        assert app.run(REACHABLE, '#play'), 'PLAY is covered'
        assert app.run(REACHABLE, '#banner .report'), 'Show report is covered'
        # It covers no button and no card: it takes its own room, and what is below it moves down.
        covers_nothing(app, ['.tabs', '#play', '#page-play .box', '#page-play button:not(#banner button)'])
        # Its text is whole in its room, or scrolls inside its box to its last words.
        whole = app.run('const s = document.querySelector("#banner .say"); return [s.scrollHeight, s.clientHeight]')
        if height >= 700:
            assert whole[0] <= whole[1] + 1, whole
        words, say = app.run(LAST_WORDS)
        assert inside(words, say, 1), (words, say)
        # The Disc card's buttons take a click where the player scrolls to them, beneath nothing.
        for selector in ('#pick-image', '#pick-folder', '#show-save'):
            box, hit = app.run(SCROLLED, selector)
            assert hit, '%s is covered' % selector
            assert not overlap(app.run(RECT, '#banner'), box), (selector, app.run(RECT, '#banner'), box)
        picture('stop-banner-scrolled')
        app.run('window.scrollTo(0, 0)')
        print('ok %s: the stop banner with the longest message in its own room, PLAY and the Disc card uncovered'
              % size)

        # ---- The import card of a 1,500-character name --------------------------------------------
        app.click('#tab-plugins')
        app.run('window.dispatchEvent(new CustomEvent("vexa:dropped", {detail: [arguments[0]]}))', word_pack)
        app.wait(lambda: app.run('return !!document.querySelector("#staged .sbox .row")'), seconds=120, what='the import card')
        picture('import-card')
        for n, label in enumerate(['Install and turn on', 'Install', 'Cancel'], 1):
            selector = '#staged .sbox .row > button:nth-child(%d)' % n
            assert app.run('return document.querySelector(arguments[0]).textContent', selector) == label
            assert inside(app.run(RECT, selector), view), (label, app.run(RECT, selector), view)
            assert app.run(REACHABLE, selector), '%s is covered' % label
        card = app.run(RECT, '#staged .sbox')
        assert card[3] - card[1] <= height / 2, card
        assert app.run(REACHABLE, '#staged .more'), 'More is covered'
        app.click('#staged .sbox .row > button:nth-child(3)')
        app.wait(lambda: app.run('return document.getElementById("staged").childElementCount') == 0,
                 seconds=120, what='the card gone')
        print('ok %s: the import card of a long name keeps its buttons in view' % size)

        # ---- A second gameplay pack: the card names the one on and offers the choice -----------
        app.run('window.dispatchEvent(new CustomEvent("vexa:dropped", {detail: [arguments[0]]}))', rules_pack)
        app.wait(lambda: app.run('return !!document.querySelector("#staged .sbox .row")'), seconds=120,
                 what='the card of the second gameplay pack')
        picture('second-gameplay-card')
        said = app.run('return document.querySelector("#staged .sbox .warn").textContent')
        assert said == ('Gameplay pack %s is on. The game uses one gameplay pack at a time: using this one instead '
                        'turns it off.' % WORD), said
        for n, label in enumerate(['Use it instead', 'Install turned off', 'Cancel'], 1):
            selector = '#staged .sbox .row > button:nth-child(%d)' % n
            assert app.run('return document.querySelector(arguments[0]).textContent', selector) == label
            assert inside(app.run(RECT, selector), view), (label, app.run(RECT, selector), view)
            assert app.run(REACHABLE, selector), '%s is covered' % label
        app.click('#staged .sbox .row > button:nth-child(1)')
        app.wait(lambda: app.text('added').startswith('New rules is installed and on; '), seconds=120, what='the install')
        assert app.text('added') == ('New rules is installed and on; %s was turned off: the game uses one gameplay '
                                     'pack at a time.' % WORD), app.text('added')
        with open(os.path.join(save, 'plugins.json')) as f:
            assert json.load(f)['enabled'] == ['new-rules']
        rows = app.run('return [...document.querySelectorAll("#plugins .plug")].map((r) => [r.classList.contains("on"), '
                       'r.querySelector(".name").textContent, r.textContent.includes("not used")])')
        assert rows == [[False, WORD, False], [True, 'New rules', False]], rows
        picture('second-gameplay-installed')
        print('ok %s: a second gameplay pack says which is on, and used instead turns it off' % size)

        # ---- A refusal on the Plugins tab -------------------------------------------------------
        before = app.run(RECT, '#import-file')
        refused = os.path.join(home, WORD[:200] + '.zip')
        app.run('window.dispatchEvent(new CustomEvent("vexa:dropped", {detail: [arguments[0]]}))', refused)
        app.wait(lambda: app.text('banner').startswith('cannot open '), seconds=120, what='the refusal')
        picture('plugins-refusal')
        assert app.run(RECT, '#import-file') == before, (app.run(RECT, '#import-file'), before)
        assert inside(app.run(RECT, '#banner'), view), (app.run(RECT, '#banner'), view)
        covers_nothing(app, ['.tabs', '#page-plugins .box:not(:has(#banner))', '#staged', '#plugins', '#plugins .plug', '#drop', '#page-plugins button:not(#banner button)'])
        app.click('#tab-play')
        assert not app.run('return document.getElementById("banner").getClientRects().length'), 'the refusal on Play'
        app.click('#tab-plugins')
        assert app.text('banner').startswith('cannot open '), app.text('banner')
        app.click('#banner .x')
        app.wait(lambda: app.text('banner') == '', seconds=120, what='the refusal dismissed')
        print('ok %s: a refusal in its own room on its tab, covering no row, dismissed' % size)

        # ---- A restore, its result and its undo ---------------------------------------------------
        app.wait(lambda: app.run('return document.querySelectorAll("#points label").length') == 3, seconds=120, what='the points')
        marks = app.run('return [...document.querySelectorAll("#points label")].map((l) => { '
                        'const m = l.querySelector(".mine"); return [l.querySelector("input").value, m && m.textContent]; })')
        assert marks == [[UNDO, None], [CHOSEN, 'Your saves from before any pack'], ['2026-12-30_090000', None]], marks
        app.click('#points input[value="%s"]' % CHOSEN)
        app.click('#restore-saves')
        app.wait(lambda: app.run('return document.querySelectorAll("#restore-ask li").length') == 2, seconds=120, what='the question')
        app.click('#restore-ask .row > button:first-child')
        app.wait(lambda: app.run('return !!document.querySelector("#restored .ok")'), seconds=120, what='the result')
        picture('restore-result')
        said = app.run('return document.querySelector("#restored .ok").textContent')
        assert said == 'The saves are back as they were at 2026-12-31 12:03:08 UTC: 1 file put back, 1 set aside.', said
        tabs = app.run(RECT, '.tabs')
        head = app.run(RECT, '#restored .ok')
        assert inside(head, [0, tabs[3], width, height]), ('the result is out of view', head, tabs, height)
        assert app.run(REACHABLE, '#restored .ok'), 'the result is covered'
        assert app.run('return document.getElementById("undo-restore").textContent') == 'Undo this restore'
        assert inside(app.run(RECT, '#undo-restore'), [0, tabs[3], width, height]), app.run(RECT, '#undo-restore')
        assert app.run(REACHABLE, '#undo-restore'), 'Undo is covered'
        mine = app.run(RECT, '#points label:nth-child(2) .mine')
        assert mine[2] <= width + 0.5, mine
        page = app.run('return document.body.innerText')
        assert 'vexa-game --' not in page, page
        app.click('#undo-restore')
        app.wait(lambda: app.run('return document.querySelectorAll("#restore-ask li").length') == 2,
                 seconds=120, what='the question of the undo')
        assert app.run('return document.querySelector("#points input:checked").value') == UNDO
        app.click('#restore-ask .row > button:first-child')
        app.wait(lambda: '--restore-saves] [%s]' % UNDO in open(record).read(), seconds=120, what='the undo run')
        argv = [line for line in open(record).read().splitlines() if line.startswith('argv: [--restore-saves]')]
        assert argv == ['argv: [--restore-saves] [%s] [--settings] [%s] [--save] [%s]' % (name, save, save)
                        for name in (CHOSEN, UNDO)], argv
        app.wait(lambda: app.run('return !!document.querySelector("#restored .ok")'), seconds=120, what='the result of the undo')
        assert inside(app.run(RECT, '#restored .ok'), [0, tabs[3], width, height])
        print('ok %s: the restore result in view, its undo by name, no command on the page' % size)

        # ---- The Controls tab: every cell's "×" inside its table and its card ----------------------
        app.click('#tab-controls')
        for device in ('key', 'pad'):
            app.click('#dev-' + device)
            app.wait(lambda: app.run('return document.getElementById("dev-" + arguments[0]).getAttribute("aria-pressed")',
                                     device) == 'true', seconds=120, what='the %s bindings' % device)
            picture('controls-%s' % device)
            # The rows whose default move is longest are the last: kept in a picture too.
            app.run('document.querySelector("#bindrows tr:last-child").scrollIntoView({block: "end"})')
            picture('controls-%s-end' % device)
            app.run('window.scrollTo(0, 0)')
            controls = app.run(CONTROLS)
            # Both players' cells hold their defaults: a "×" in each of them.
            for player in ('Player 1', 'Player 2'):
                clears = [c for c in controls if c[0].startswith('Remove %s ' % player)]
                assert len(clears) >= 8, (player, controls)
            for name, box, table, card in controls:
                assert table is None or inside(box, table), ('%s lies outside its table' % name, box, table)
                assert inside(box, card), ('%s lies outside its card' % name, box, card)
                assert inside(card, [0, card[1], width, card[3]]), ('the card runs out of the window', card, width)
        print('ok %s: on the Controls tab every "×" and every other control lies inside its table and its card' % size)
    finally:
        app.close()


for width, height in ((680, 480), (720, 700)):
    run_at(width, height)
