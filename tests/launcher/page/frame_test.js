// The page's frame and Play tab: refresh, setPlay, the banner, tabs and the Play and disc buttons.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert');
const { load, pageTest, checkPolicy, state, rows, plugin, pending } = require('./harness');

const BUILD = 'cmake -S . -B build -G Ninja && cmake --build build';
const UNKNOWN = '⚠ This copy differs from the retail disc. It plays, but the game may behave differently.';
const DIGEST = '9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08';

test('setPlay follows the state', async () => {
  const cases = [
    { name: 'no disc chosen', st: { disc: null, disc_error: 'No disc chosen yet.' },
      disc: 'None', msg: 'No disc chosen yet.', tone: 'warn', coin: 'Insert disc', enabled: false },
    { name: 'failed disc', st: { disc: '/d/bad.iso', disc_error: 'That is not the Vexa Clash disc.' },
      disc: '/d/bad.iso', msg: 'That is not the Vexa Clash disc.', tone: 'bad', coin: 'Insert disc', enabled: false },
    { name: 'good disc', st: {}, disc: '/discs/vexa.iso', msg: '✓ Vexa Clash (QXPT-90417)', tone: 'ok',
      coin: 'Press start', enabled: true },
    { name: 'empty disc path', st: { disc: '', disc_error: 'No disc chosen yet.' }, disc: 'None',
      msg: 'No disc chosen yet.', tone: 'warn', coin: 'Insert disc', enabled: false },
    { name: 'running', st: { running: true }, disc: '/discs/vexa.iso', msg: '✓ Vexa Clash (QXPT-90417)', tone: 'ok',
      coin: '', enabled: false },
    { name: 'game missing', st: { game: null }, disc: '/discs/vexa.iso', msg: '✓ Vexa Clash (QXPT-90417)', tone: 'ok',
      coin: '', enabled: false },
    { name: 'unverified image', st: { disc_digest: DIGEST, disc_warning: 'unrecognised QXPT-90417 image (…)' },
      disc: '/discs/vexa.iso', msg: UNKNOWN + 'Checksum (SHA-256): ' + DIGEST, tone: 'warn', coin: 'Press start',
      enabled: true },
  ];
  for (const c of cases) {
    const page = await load({ state: () => state(c.st) });
    assert.equal(page.$('disc').textContent, c.disc, c.name);
    assert.equal(page.$('discmsg').textContent, c.msg, c.name);
    assert.equal(page.$('discmsg').className, c.tone, c.name);
    assert.equal(page.$('coin').textContent, c.coin, c.name);
    assert.equal(page.$('play').disabled, !c.enabled, c.name);
    assert.equal(page.$('save').textContent, '/u/saves', c.name);
    if (c.st.disc_digest) {
      // The plain words first; the checksum below, in its own small line, the game's log line on hover.
      const [words, digest] = page.$('discmsg').children;
      assert.equal(words.textContent, UNKNOWN);
      assert.equal(digest.className, 'digest');
      assert.equal(digest.getAttribute('title'), c.st.disc_warning);
    }
    checkPolicy(page);
  }
  {  // Back to a good disc: the warning's lines go.
    const page = await load({ state: () => state({ disc_digest: DIGEST }) });
    page.answers.state = () => state();
    await page.focus();
    assert.equal(page.$('discmsg').children.length, 0);
    assert.equal(page.$('discmsg').textContent, '✓ Vexa Clash (QXPT-90417)');
  }
  // Before the first state, and while busy.
  const never = pending();
  let page = await load({ state: () => never.promise });
  assert.equal(page.$('play').disabled, true);
  assert.equal(page.$('coin').textContent, '');
  assert.equal(page.$('disc').textContent, '…');
  const pick = pending();
  page = await load({ pick_plugin: () => pick.promise });
  assert.equal(page.$('play').disabled, false);
  await page.click('import-file');
  assert.equal(page.$('play').disabled, true);
  assert.equal(page.$('coin').textContent, '');
  pick.resolve(null);
  await page.flush();
  assert.equal(page.$('play').disabled, false);
});

pageTest(test, 'a missing game is named on every refresh', { state: () => state({ game: null }) }, async (page) => {
  const text = `The game is missing from this app: rebuild it with ${BUILD}.`;
  assert.equal(page.$('banner').textContent, text);
  assert.equal(page.$('play').getAttribute('title'), `The game is missing from this app (${BUILD})`);
  page.answers.reveal = () => { throw 'cannot open the folder'; };
  await page.click('show-save');
  assert.equal(page.$('banner').textContent, 'cannot open the folder');
  await page.focus();
  assert.equal(page.$('banner').textContent, text);
  page.answers.state = () => state();
  await page.focus();
  assert.equal(page.$('play').getAttribute('title'), '');
});

pageTest(test, 'game-exit, a reloaded page and the banner', {}, async (page) => {
  await page.fire('page-reloaded', null);
  assert.equal(page.$('banner').textContent, "The launcher's page stopped and was reloaded.");
  await page.fire('game-exit', { code: 1, message: 'a\nb', report: null });
  assert.equal(page.$('banner').textContent, 'a\nb');
  assert.equal(page.$('banner').querySelector('button.report'), null);
  await page.fire('game-exit', { code: 134, message: '<b>&amp; "x"', report: '/u/reports/1' });
  const b = page.$('banner');
  assert.equal(b.querySelector('.say').textContent, '<b>&amp; "x"');
  assert.equal(b.querySelector('b'), null);
  const show = b.querySelector('button.report');
  assert.equal(show.textContent, 'Show report');
  await page.click(show);
  assert.deepEqual(page.commands('reveal').pop(), { which: 'report' });
  await page.fire('game-exit', { code: 0, message: '', report: '/u/reports/2' });
  assert.equal(b.textContent, '');
  assert.equal(b.childNodes.length, 0);
  // Each exit refreshes and asks for the helper's state.
  assert.equal(page.commands('state').length, 4);
  assert.deepEqual(page.commands('watch_pads').pop(), { on: false });
});

pageTest(test, 'a focus refresh keeps unchanged controls', () => {
  let plugins = [plugin()];
  return { state: () => state({ plugins }) };
}, async (page) => {
  const before = page.document.querySelector('#plugins input');
  await page.focus();
  assert.equal(page.document.querySelector('#plugins input'), before);
  const cell = page.document.querySelector('.bind');
  await page.focus();
  assert.equal(page.document.querySelector('.bind'), cell);
  page.answers.state = () => state({ plugins: [plugin({ enabled: true })] });
  await page.focus();
  const after = page.document.querySelector('#plugins input');
  assert.notEqual(after, before);
  assert.equal(after.checked, true);
});

pageTest(test, 'Play, the disc pickers and the save folder', {}, async (page) => {
  page.answers.reveal = () => { throw 'old message'; };
  await page.click('show-save');
  assert.deepEqual(page.commands('reveal'), [{ which: 'save' }]);
  page.answers.play = () => { throw 'Choose your disc first.'; };
  await page.click('play');
  assert.equal(page.$('banner').textContent, 'Choose your disc first.');
  page.answers.play = null;
  page.answers.state = () => state({ running: true });
  await page.click('play');
  assert.equal(page.$('banner').textContent, '');
  assert.equal(page.$('play').disabled, true);

  page.answers.pick_disc = () => { throw 'That is not the Vexa Clash disc.'; };
  await page.click('pick-image');
  assert.equal(page.$('banner').textContent, 'That is not the Vexa Clash disc.');
  assert.equal(page.$('disc').textContent, '/discs/vexa.iso');
  await page.click('tab-play');
  assert.equal(page.$('banner').textContent, 'That is not the Vexa Clash disc.');
  page.answers.pick_disc = true;
  page.answers.state = () => state({ disc: '/new.iso' });
  await page.click('pick-folder');
  assert.deepEqual(page.commands('pick_disc'), [{ folder: false }, { folder: true }]);
  assert.equal(page.$('banner').textContent, '');
  assert.equal(page.$('disc').textContent, '/new.iso');
});

pageTest(test, 'tabs show one panel and stop the helper', {}, async (page) => {
  const shown = () => ['play', 'plugins', 'controls'].filter((n) => !page.$('page-' + n).hidden);
  assert.deepEqual(shown(), ['play']);
  for (const n of ['plugins', 'controls', 'controls', 'play']) {
    await page.click('tab-' + n);
    assert.deepEqual(shown(), [n]);
    for (const m of ['play', 'plugins', 'controls'])
      assert.equal(page.$('tab-' + m).getAttribute('aria-selected'), String(m === n));
  }
  assert.deepEqual(page.commands('watch_pads'), [{ on: false }, { on: false }, { on: false }, { on: false }, { on: false }]);
});

pageTest(test, 'paths wrap after their separators', {
  state: () => state({ disc: '/home/player/vexa/discs/QXPT-90417.iso', save_dir: '/home/player/.local/share/vexa' }),
}, async (page) => {
  const pieces = (id) => [...page.$(id).childNodes].map((n) => (n.nodeName === 'WBR' ? '|' : n.nodeValue)).join('');
  assert.equal(page.$('save').textContent, '/home/player/.local/share/vexa');
  assert.equal(pieces('save'), '/|home/|player/|.local/|share/|vexa|');
  assert.equal(pieces('disc'), '/|home/|player/|vexa/|discs/|QXPT-90417.iso|');
});

pageTest(test, 'a failed first state leaves the page as loaded', { state: () => { throw 'cannot read game.ini'; } }, async (page) => {
  assert.equal(page.$('banner').textContent, 'cannot read game.ini');
  assert.equal(page.$('disc').textContent, '…');
  assert.equal(page.$('save').textContent, '…');
  assert.equal(page.$('play').disabled, true);
  page.answers.state = () => state();
  await page.focus();
  assert.equal(page.$('play').disabled, false);
});

// A clip path on a control or around it cuts its focus outline away: keyboard users lose their place.
pageTest(test, 'every focusable control shows its focus ring unclipped', () => ({
  state: () => state({ plugins: [plugin({ enabled: true })], keys: rows({ up: [['Up'], []] }) }),
}), async (page) => {
  const { window, document } = page;
  await page.fire('game-exit', { code: 134, message: 'The game stopped (crash).', report: '/u/saves/reports/x-crash' });
  const controls = [...document.querySelectorAll('button, input, select, textarea, [tabindex]')];
  const kinds = new Set(controls.map((c) => c.className || c.getAttribute('role') || c.id || c.type));
  for (const kind of ['s', 'tab', 'play', 'bind p1', 'clear', 'checkbox', 'p1']) assert.ok(kinds.has(kind), kind);
  for (const c of controls) {
    const what = c.id || c.className || c.outerHTML.slice(0, 60);
    // A control drawn invisible (a switch's checkbox) shows its ring on the part drawn beside it.
    const ring = window.getComputedStyle(c).opacity === '0' ? c.nextElementSibling : c;
    for (let e = ring; e && e !== document.documentElement; e = e.parentElement) {
      const clip = window.getComputedStyle(e).getPropertyValue('clip-path');
      assert.ok(clip === '' || clip === 'none', `${what}: clipped by <${e.tagName} class="${e.className}"> (${clip})`);
    }
    // jsdom matches :focus-visible on buttons only; a disabled one takes no focus.
    if (c.tagName !== 'BUTTON' || c.disabled) continue;
    c.focus();
    assert.equal(document.activeElement, c, what);
    assert.equal(window.getComputedStyle(c).getPropertyValue('outline'), '3px solid #fff', what);
    c.blur();
  }
});

// A message shows on the tab whose action raised it, and only there: elsewhere it would push that
// tab's own buttons down. What concerns the whole page shows on every tab.
pageTest(test, 'a banner stays on the tab whose action raised it', () => ({
  reveal: () => { throw 'cannot open the folder'; },
  watch_pads: (args) => { if (args.on) throw 'cannot read gamepads'; return null; },
  stage_plugin: () => { throw 'a.zip is damaged'; },
}), async (page) => {
  const shownOn = async (expected) => {
    const seen = [];
    for (const tab of ['play', 'plugins', 'controls']) {
      await page.click('tab-' + tab);
      if (!page.$('banner').hidden) seen.push(tab);
    }
    assert.deepEqual(seen, expected, page.$('banner').textContent);
  };
  await page.click('show-save');
  assert.equal(page.$('banner').textContent, 'cannot open the folder');
  await shownOn(['play']);
  await page.fire('dropped', ['/a.zip']);  // moves to the Plugins tab, where the import's answer shows
  assert.equal(page.$('banner').textContent, 'a.zip is damaged');
  assert.equal(page.$('banner').hidden, false);
  await shownOn(['plugins']);
  await page.click('tab-controls');
  await page.click('dev-pad');
  assert.equal(page.$('banner').textContent, 'cannot read gamepads');
  await shownOn(['controls']);
  await page.click('dev-key');
  await page.fire('game-exit', { code: 1, message: 'The game stopped unexpectedly.', report: null });
  await shownOn(['play']);
  await page.fire('page-reloaded', null);
  await shownOn(['play', 'plugins', 'controls']);
  // Any banner is dismissed by its own button, on whichever tab it shows.
  await page.click(page.$('banner').querySelector('button.x'));
  assert.equal(page.$('banner').textContent, '');
});

// The banner takes its own room: it lies in the shown tab's slot, below the buttons that raised it
// (PLAY, Import, the Controls' device row) and above what it pushes down, never over the page.
pageTest(test, 'the banner lies in the slot of the shown tab', () => ({
  stage_plugin: () => { throw 'a.zip is damaged'; },
}), async (page) => {
  const slotOf = () => page.$('dock').parentNode.getAttribute('data-tab');
  assert.equal(slotOf(), 'play');
  const follows = (a, b) => !!(a.compareDocumentPosition(b) & page.window.Node.DOCUMENT_POSITION_FOLLOWING);
  await page.fire('game-exit', { code: 1, message: 'The game stopped unexpectedly.', report: null });
  assert.ok(follows(page.$('play'), page.$('banner')) && follows(page.$('banner'), page.$('pick-image')));
  await page.fire('dropped', ['/a.zip']);
  assert.equal(slotOf(), 'plugins');
  assert.ok(follows(page.$('import-file'), page.$('banner')) && follows(page.$('banner'), page.$('plugins')));
  assert.equal(page.$('banner').hidden, false);
  await page.click('tab-controls');
  assert.equal(slotOf(), 'controls');
  assert.ok(follows(page.$('reset'), page.$('dock')) && follows(page.$('dock'), page.$('binds')));
  assert.equal(page.$('banner').hidden, true);
});
