// The Plugins tab: imports under the busy lock, progress, the staged box, rows and their switches.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert');
const { pageTest, state, plugin, staged, pending } = require('./harness');

const DROP = 'Drop a .vexaplugin, .zip or plugin folder here to import it';

pageTest(test, 'an import shows progress and stages the plugin', () => ({ pick_plugin: () => null }), async (page) => {
  assert.equal(page.$('droptext').textContent, DROP);
  const run = pending();
  page.answers.pick_plugin = () => run.promise;
  await page.click('import-folder');
  assert.equal(page.$('page-plugins').hidden, false);
  assert.ok(page.document.body.classList.contains('busy'));
  for (const id of ['adds', 'staged', 'plugins']) assert.ok(page.$(id).hasAttribute('inert'), id);
  await page.fire('import-progress', { name: 'cool-pack.vexaplugin', percent: null });
  assert.equal(page.$('droptext').textContent, 'Importing cool-pack.vexaplugin…');
  assert.equal(page.$('droptext').querySelector('bdi[dir=auto]').textContent, 'cool-pack.vexaplugin');
  assert.equal(page.$('bar').hidden, false);
  assert.equal(page.$('bar').getAttribute('value'), null);
  await page.fire('import-progress', { name: 'cool-pack.vexaplugin', percent: 40 });
  assert.equal(page.$('droptext').textContent, 'Importing cool-pack.vexaplugin… 40%');
  assert.equal(page.$('bar').getAttribute('value'), '40');
  // Nothing else starts meanwhile: a second import, a drop, a switch.
  await page.click('import-file');
  await page.fire('dropped', ['/x.zip']);
  assert.equal(page.commands('pick_plugin').length, 1);
  assert.equal(page.commands('stage_plugin').length, 0);
  run.resolve(staged({ name: '<img src=x onerror=1>', replaces: '1.2', kind: '' }));
  await page.flush();
  assert.deepEqual(page.commands('pick_plugin'), [{ folder: true }]);
  assert.equal(page.document.body.classList.contains('busy'), false);
  assert.equal(page.$('droptext').textContent, DROP);
  assert.equal(page.$('bar').hidden, true);
  const box = page.$('staged');
  assert.equal(box.querySelector('img'), null);
  assert.ok(box.textContent.includes('<img src=x onerror=1>'));
  assert.ok(box.textContent.includes('Replaces the installed version 1.2.'));
  assert.equal(box.querySelector('.tag').textContent, '?');
  // Progress outside an import is ignored.
  await page.fire('import-progress', { name: 'late', percent: 50 });
  assert.equal(page.$('droptext').textContent, DROP);
});

pageTest(test, 'a new staged plugin discards the older one; a cancelled pick keeps it', {}, async (page) => {
  page.answers.pick_plugin = () => staged();
  await page.click('import-file');
  assert.ok(page.$('staged').textContent.includes('New plugin.'));
  page.answers.pick_plugin = null;
  await page.click('import-file');
  assert.deepEqual(page.commands('discard_plugin'), []);
  assert.ok(page.$('staged').textContent.includes('Cool Pack'));
  page.answers.stage_plugin = () => staged({ name: 'Second', staging: '/u/saves/plugins/.staging-1' });
  page.answers.discard_plugin = () => { throw 'not reported'; };
  await page.fire('dropped', ['/a.zip', '/b.zip']);
  assert.deepEqual(page.commands('stage_plugin'), [{ path: '/a.zip' }]);
  assert.deepEqual(page.commands('discard_plugin'), [{ staging: '/u/saves/plugins/.staging-0' }]);
  assert.ok(page.$('staged').textContent.includes('Second'));
  assert.equal(page.$('banner').textContent, '');
  await page.click(page.button('Cancel'));
  assert.deepEqual(page.commands('discard_plugin').pop(), { staging: '/u/saves/plugins/.staging-1' });
  assert.equal(page.$('staged').childNodes.length, 0);
});

pageTest(test, 'install from the staged box', {}, async (page) => {
  page.answers.pick_plugin = () => staged();
  await page.click('import-file');
  page.answers.install_plugin = () => { throw 'cannot install cool-pack: Permission denied'; };
  await page.click(page.button('Install and turn on'));
  assert.equal(page.$('banner').textContent, 'cannot install cool-pack: Permission denied');
  assert.ok(page.$('staged').textContent.includes('Cool Pack'));
  page.answers.install_plugin = 'cool-pack';
  page.answers.state = () => state({ plugins: [plugin({ folder: 'cool-pack', name: 'Cool Pack' })] });
  await page.click(page.button('Install'));
  const installs = page.commands('install_plugin');
  assert.deepEqual(installs, [{ staging: '/u/saves/plugins/.staging-0', enable: true },
                              { staging: '/u/saves/plugins/.staging-0', enable: false }]);
  assert.equal(page.$('staged').childNodes.length, 0);
  assert.equal(page.$('banner').textContent, '');
  assert.deepEqual(page.commands('discard_plugin'), []);  // installed, not discarded
  assert.equal(page.$('plugins').querySelectorAll('.plug').length, 1);
});

pageTest(test, 'plugin rows, switches and removal', () => ({
  state: () => state({ plugins: [
    plugin({ folder: 'refused-off', name: 'Off', refused: 'needs a newer engine: update the game' }),
    plugin({ folder: 'on-folder', id: 'other-id', name: 'On', enabled: true, refused: 'x', kind: '',
             author: '<i>me</i>', description: 'A <b>desc</b>', note: 'not used: y' }),
  ] }),
}), async (page) => {
  const rowsOf = () => [...page.$('plugins').querySelectorAll('.plug')];
  const [off, on] = rowsOf();
  assert.equal(off.querySelector('input').disabled, true);
  assert.equal(off.querySelector('input').checked, false);
  assert.equal(off.classList.contains('on'), false);
  assert.equal(off.querySelector('.bad').textContent, 'Refused by the game: needs a newer engine: update the game');
  assert.equal(on.classList.contains('on'), true);
  assert.equal(on.querySelector('.tag').textContent, '?');
  assert.ok(on.textContent.includes('by <i>me</i>'));
  assert.ok(on.textContent.includes('A <b>desc</b>'));
  assert.equal(on.querySelector('.warn').textContent, 'not used: y');
  assert.equal(on.querySelector('i, b'), null);
  const toggle = on.querySelector('input');
  assert.equal(toggle.disabled, false);
  toggle.checked = false;
  page.answers.set_enabled = () => { throw 'plugins.json is not valid JSON'; };
  toggle.dispatchEvent(new page.window.Event('change'));
  await page.flush();
  assert.deepEqual(page.commands('set_enabled'), [{ id: 'on-folder', on: false }]);
  assert.equal(page.$('banner').textContent, 'plugins.json is not valid JSON');
  // Redrawn from the launcher's state: the switch snaps back.
  assert.notEqual(rowsOf()[1].querySelector('input'), toggle);
  assert.equal(rowsOf()[1].querySelector('input').checked, true);

  page.answers.remove_plugin = true;
  page.answers.state = () => state();
  await page.click(rowsOf()[1].querySelector('button'));
  assert.deepEqual(page.commands('remove_plugin'), [{ id: 'on-folder', name: 'On' }]);
  const empty = [...page.$('plugins').querySelectorAll('p')].map((e) => e.textContent);
  assert.equal(empty[0], 'No plugins installed.');
  assert.match(empty[1], /^A plugin is a folder or \.zip holding a plugin\.json: .* docs\/gameplay-packs\.md tells how to make a gameplay pack\.$/);
  page.answers.state = () => state({ plugins_error: 'plugins.json is not valid JSON' });
  await page.focus();
  assert.equal(page.$('plugins').querySelector('.bad').textContent, 'plugins.json is not valid JSON. No plugin is used.');
  assert.equal(page.$('plugins').querySelectorAll('p').length, 1);  // not "No plugins installed." as well
});

// A list the game does not read: the packs still shown, each not used and why, no switch to turn
// on, and the Play tab saying that no plugin will be used.
pageTest(test, 'a plugins.json the game does not read', () => ({
  state: () => state({
    plugins_error: '/u/saves/plugins.json is of a newer format than this game reads: update the game',
    plugins: [plugin({ folder: 'a-pack', name: 'A', note: 'not used: /u/saves/plugins.json is of a newer format than '
                                                          + 'this game reads: update the game' }),
              plugin({ folder: 'b-pack', name: 'B', note: 'not used: newer' })],
  }),
}), async (page) => {
  const rows = [...page.$('plugins').querySelectorAll('.plug')];
  assert.deepEqual(rows.map((r) => r.querySelector('.name').textContent), ['A', 'B']);
  for (const r of rows) assert.equal(r.querySelector('input').disabled, true);
  assert.equal(rows[0].querySelector('.warn').textContent,
               'not used: /u/saves/plugins.json is of a newer format than this game reads: update the game');
  assert.equal(page.$('plugins').querySelector('p.bad').textContent,
               '/u/saves/plugins.json is of a newer format than this game reads: update the game. No plugin is used.');
  const msg = page.$('packsmsg');
  assert.equal(msg.hidden, false);
  assert.equal(msg.closest('section').parentNode.parentNode.id, 'page-play');
  assert.equal(msg.textContent,
               'The game will use no plugin: /u/saves/plugins.json is of a newer format than this game reads: update the game.');
  // Readable again: the Play tab's line goes.
  page.answers.state = () => state({ plugins: [plugin({ folder: 'a-pack', name: 'A' })] });
  await page.focus();
  assert.equal(page.$('packsmsg').hidden, true);
  assert.equal(page.$('plugins').querySelector('input').disabled, false);
});

pageTest(test, 'the drag look', {}, async (page) => {
  await page.fire('drag-enter', null);
  assert.ok(page.document.body.classList.contains('dragging'));
  await page.fire('drag-leave', null);
  assert.equal(page.document.body.classList.contains('dragging'), false);
  await page.fire('drag-enter', null);
  await page.fire('dropped', []);
  assert.equal(page.document.body.classList.contains('dragging'), false);
  assert.equal(page.commands('stage_plugin').length, 0);
  page.answers.stage_plugin = () => { throw 'Another plugin is still being imported.'; };
  await page.fire('dropped', ['/a.zip']);
  assert.equal(page.$('banner').textContent, 'Another plugin is still being imported.');
  assert.equal(page.$('staged').childNodes.length, 0);
});

// A texture pack's row carries the game's verdict as a gameplay pack's does, beside its kind's tag.
pageTest(test, "the game's report of its last start on texture packs", () => ({
  state: () => state({ plugins: [
    plugin({ folder: 'a-tex', kind: 'texture-pack', enabled: true, refused: 'texture_pack.scale must be a whole number 2-8',
             last_run: 'refused', last_run_reason: 'texture_pack.scale must be a whole number 2-8' }),
    plugin({ folder: 'b-tex', kind: 'texture-pack', enabled: true, last_run: 'loaded' }),
    plugin({ folder: 'c-tex', kind: 'texture-pack', enabled: true, last_run: 'not used',
             last_run_reason: 'the game draws on the processor, where no texture pack acts' }),
  ] }),
}), async (page) => {
  const rows = [...page.$('plugins').querySelectorAll('.plug')];
  assert.deepEqual(rows.map((row) => [row.querySelector('.tag').textContent,
                                      ...[...row.querySelectorAll('.ok, .bad, .warn')].map((e) => e.className + ' ' + e.textContent)]), [
    ['texture-pack', 'bad Refused by the game at its last start: texture_pack.scale must be a whole number 2-8'],
    ['texture-pack', 'ok Loaded by the game at its last start.'],
    ['texture-pack', "warn Not used at the game's last start: the game draws on the processor, where no texture pack acts"],
  ]);
});

pageTest(test, "the game's report of its last start", () => ({
  state: () => state({ plugins: [
    plugin({ folder: 'a-bad', enabled: true, refused: 'not a wasm module (version 1)', last_run: 'refused',
             last_run_reason: 'not a wasm module (version 1)' }),
    plugin({ folder: 'b-good', enabled: true, last_run: 'loaded' }),
    plugin({ folder: 'c-late', enabled: true, last_run: 'not used',
             last_run_reason: 'gameplay plugin b-good is <b>already</b> active' }),
    plugin({ folder: 'd-new', enabled: true, note: 'not used: only one gameplay plugin applies (b-good is first)' }),
    plugin({ folder: 'e-odd', enabled: true, refused: 'id does not match its folder', last_run: 'loaded' }),
    plugin({ folder: 'f-loop', enabled: true, last_run: 'stopped', last_run_reason: 'rule call ran too long (hook atck_calc)' }),
    plugin({ folder: 'g-near', enabled: true, last_run: 'ran before stop', last_run_reason: 'guest called abort()' }),
    plugin({ folder: 'h-on', enabled: true, last_run: 'on at stop',
             last_run_reason: '[load] cannot open entry 0 of AFS01.AFS: the disc copy is damaged or incomplete' }),
    plugin({ folder: 'i-slow', enabled: true, last_run: 'loaded',
             last_run_reason: 'the game ran at 4.2 frames a second with this pack on (over 12.5 s, since ended; 2.5 at its slowest 3 s)' }),
  ] }),
}), async (page) => {
  const lines = (row) => [...row.querySelectorAll('.ok, .bad, .warn')].map((e) => e.className + ' ' + e.textContent);
  const [bad, good, late, fresh, odd] = page.$('plugins').querySelectorAll('.plug');
  // The game's refusal once, in its words, and the switch still turns the pack off.
  assert.deepEqual(lines(bad), ['bad Refused by the game at its last start: not a wasm module (version 1)']);
  assert.equal(bad.querySelector('input').disabled, false);
  assert.deepEqual(lines(good), ['ok Loaded by the game at its last start.']);
  assert.deepEqual(lines(late), ["warn Not used at the game's last start: gameplay plugin b-good is <b>already</b> active"]);
  assert.equal(late.querySelector('b'), null);
  // Enabled since: the launcher's own prediction.
  assert.deepEqual(lines(fresh), ['warn not used: only one gameplay plugin applies (b-good is first)']);
  // The launcher's check refuses what the game loaded from these very files: the game's word stands, alone.
  assert.deepEqual(lines(odd), ['ok Loaded by the game at its last start.']);
  // How the last start ended for a pack whose rule code stopped it, ran before the stop or never ran,
  // and a pack that slowed the game's frames.
  const [loop, near, on, slow] = [...page.$('plugins').querySelectorAll('.plug')].slice(5);
  assert.deepEqual(lines(loop), ['bad Stopped the game at its last start: rule call ran too long (hook atck_calc)']);
  assert.equal(loop.querySelector('input').disabled, false);
  assert.deepEqual(lines(near), ['warn On when the game stopped at its last start (guest called abort()): turn it off '
                                 + 'to tell whether it is the cause.']);
  assert.deepEqual(lines(on), ['warn On when the game stopped at its last start ([load] cannot open entry 0 of '
                               + 'AFS01.AFS: the disc copy is damaged or incomplete): turn it off to tell whether it '
                               + 'is the cause.']);
  // Loaded, and the game's frames it slowed said.
  assert.deepEqual(lines(slow), ['warn Loaded by the game at its last start: the game ran at 4.2 frames a second '
                                 + 'with this pack on (over 12.5 s, since ended; 2.5 at its slowest 3 s).']);
});

// The game's restore points of the save folder, as the launcher reads them.
const POINTS = {
  points: [
    { number: 1, name: '2026-12-30_140211', when: '2026-12-30 14:02:11 UTC', what: 'just before a restore', pack: null, differ: 1 },
    { number: 2, name: '2026-12-30_125533', when: '2026-12-30 12:55:33 UTC', what: 'start of a boot with gameplay pack hook-loop', pack: 'hook-loop',
      differ: 3 },
  ],
  none: '', notes: [],
};
const IN_USE = 'the game is running on this save folder: quit it first';
const items = (box) => [...box.querySelectorAll('li')].map((li) => li.textContent);

const COMMAND = /vexa-game --/;
const question = (page) => page.$('restore-ask');
const choose = async (page, name) => {
  const pick = page.$('points').querySelector(`input[value="${name}"]`);
  pick.checked = true;
  pick.dispatchEvent(new page.window.Event('change'));
  await page.flush();
};
const checked = (page) => [...page.$('points').querySelectorAll('input:checked')].map((i) => i.value);

pageTest(test, 'the restore points, the confirmation naming the files, and what the restore did with its undo', () => ({
  restore_points: POINTS,
  restore_preview: { point: '2026-12-30_125533', when: '2026-12-30 12:55:33 UTC', put_back: ['system.sav', 'mc0/BX/replay (2).dat'],
                     set_aside: ['new.rpl'], left: [], summary: 'the restore point of 2026-12-30 12:55:33 UTC (2026-12-30_125533): 2 files would be put back, 1 set aside',
                     notes: [] },
}), async (page) => {
  await page.click('tab-plugins');
  const labels = [...page.$('points').querySelectorAll('label')];
  // By their time, which a restore does not shift as it shifts the numbers.
  assert.deepEqual(labels.map((l) => l.textContent), [
    '2026-12-30 14:02:11 UTC: just before a restore, 1 file differs from the folder now',
    '2026-12-30 12:55:33 UTC: start of a boot with gameplay pack hook-loop, 3 files differ from the folder now']);
  assert.equal(labels[1].querySelector('bdi').textContent, 'hook-loop');
  assert.equal(labels[0].querySelector('input').checked, true);  // the newest, unless another is chosen
  const pick = labels[1].querySelector('input');
  pick.checked = true;
  pick.dispatchEvent(new page.window.Event('change'));
  await page.click('restore-saves');
  assert.deepEqual(page.commands('restore_preview'), [{ point: '2026-12-30_125533' }]);
  const ask = page.$('restore-ask');
  assert.deepEqual(items(ask), ['system.sav', 'mc0/BX/replay (2).dat', 'new.rpl']);
  assert.match(ask.textContent, /^Restore the point of 2026-12-30 12:55:33 UTC\?These files are put back as the point found them:/);
  assert.match(ask.textContent, /The files there now are kept as a restore point of their own/);
  assert.deepEqual(page.commands('restore_saves'), []);  // nothing until the player confirms
  await page.click(page.button('Cancel'));
  assert.equal(ask.childNodes.length, 0);
  assert.deepEqual(page.commands('restore_saves'), []);

  await page.click('restore-saves');
  const run = pending();
  page.answers.restore_saves = () => run.promise;
  // A point made between the question and the click moves the numbers: the restore names the point asked about.
  page.answers.restore_points = { points: [{ number: 1, name: '2026-12-30_150000', when: '2026-12-30 15:00:00 UTC',
                                             what: 'just before a restore', pack: null, differ: 3 },
                                           ...POINTS.points.map((p) => ({ ...p, number: p.number + 1 }))],
                                  none: '', notes: [] };
  await page.click('tab-play');
  await page.click('tab-plugins');
  await page.click(page.button('Restore'));
  assert.ok(page.document.body.classList.contains('busy'));
  assert.equal(page.$('restore-saves').disabled, true);
  run.resolve(RESTORED);
  await page.flush();
  assert.deepEqual(page.commands('restore_saves'), [{ point: '2026-12-30_125533' }]);
  // The list read again: the point the restore made is the newest; the choice stays on its name.
  assert.equal(page.$('points').querySelectorAll('label').length, 3);
  assert.deepEqual(checked(page), ['2026-12-30_125533']);
  // What it did, as a sentence of the launcher's, scrolled to; its undo a button, no command.
  const done = page.$('restored');
  assert.equal(done.querySelector('.ok').textContent,
               'The saves are back as they were at 2026-12-30 12:55:33 UTC: 2 files put back, 1 set aside.');
  assert.equal(page.scrolled.at(-1), done);
  assert.equal(done.querySelector('.row').textContent,
               'The files there before it are kept as the point of 2026-12-30 15:00:00 UTC.Undo this restore');
  assert.ok(!COMMAND.test(page.document.body.textContent), page.document.body.textContent);
  assert.deepEqual([...done.querySelectorAll('ul')].map(items),
                   [['system.sav', 'mc0/BX/replay (2).dat'], ['new.rpl'], ['option.sav']]);
  assert.deepEqual([...done.children].filter((e) => e.tagName === 'DIV').map((e) => e.textContent).slice(2),
                   ['left broken.sav', 'Put back:', 'Set aside (made since the point):', 'Left as the point found them:']);
  assert.equal(page.document.body.classList.contains('busy'), false);
  assert.equal(page.$('banner').textContent, '');

  // The undo asks as any restore does, of the point the restore made, chosen in the list; and it
  // restores that point by its name.
  page.answers.restore_preview = { point: '2026-12-30_150000', when: '2026-12-30 15:00:00 UTC', put_back: ['system.sav'],
                                   set_aside: [], left: [], summary: '', notes: [] };
  await page.click(page.button('Undo this restore'));
  assert.deepEqual(page.commands('restore_preview').at(-1), { point: '2026-12-30_150000' });
  assert.deepEqual(checked(page), ['2026-12-30_150000']);
  assert.match(question(page).textContent, /^Restore the point of 2026-12-30 15:00:00 UTC\?/);
  page.answers.restore_saves = { ...RESTORED, point: '2026-12-30_150000', when: '2026-12-30 15:00:00 UTC',
                                 undo: '2026-12-30_160000', undo_when: '2026-12-30 16:00:00 UTC' };
  page.answers.restore_points = { ...page.answers.restore_points,
                                  points: [{ ...POINTS.points[0], name: '2026-12-30_160000', when: '2026-12-30 16:00:00 UTC' },
                                           ...page.answers.restore_points.points] };
  await page.click(page.button('Restore'));
  assert.deepEqual(page.commands('restore_saves').at(-1), { point: '2026-12-30_150000' });
  assert.equal(done.querySelector('.ok').textContent,
               'The saves are back as they were at 2026-12-30 15:00:00 UTC: 2 files put back, 1 set aside.');
  assert.equal(page.scrolled.at(-1), done);
});

// A restore's answer as the launcher reads it (the point it made first is its undo).
const RESTORED = {
  point: '2026-12-30_125533', when: '2026-12-30 12:55:33 UTC', put_back: ['system.sav', 'mc0/BX/replay (2).dat'],
  set_aside: ['new.rpl'], left: ['option.sav'], notes: ['left broken.sav'], but_for: 0,
  undo: '2026-12-30_150000', undo_when: '2026-12-30 15:00:00 UTC',
  summary: 'the restore point of 2026-12-30 12:55:33 UTC (2026-12-30_125533) is restored in /u/saves: 2 files put back, '
           + '1 set aside; vexa-game --restore-saves 2026-12-30_150000 undoes it',
};
const PREVIEW = { point: '2026-12-30_125533', when: '2026-12-30 12:55:33 UTC', put_back: ['system.sav'], set_aside: [],
                  left: [], summary: '', notes: [] };
const AFTER = { points: [{ number: 1, name: '2026-12-30_150000', when: '2026-12-30 15:00:00 UTC', what: 'just before a restore',
                           pack: null, differ: 3 }, ...POINTS.points.map((p) => ({ ...p, number: p.number + 1 }))],
                none: '', notes: [] };

pageTest(test, "a restore's words go once the list changes: a later run, a refresh, another restore", () => ({
  restore_points: POINTS,
  restore_preview: PREVIEW,
}), async (page) => {
  await page.click('tab-plugins');
  const restore = async () => {
    page.answers.restore_saves = RESTORED;
    page.answers.restore_points = AFTER;
    await page.click('restore-saves');
    await page.click(page.button('Restore'));
    assert.equal(page.$('restored').querySelector('.ok').textContent.slice(0, 21), 'The saves are back as');
  };
  const shown = () => page.$('restored').childNodes.length > 0;
  await restore();
  // Read again unchanged (the window's focus): the words still hold.
  await page.focus();
  assert.ok(shown());
  // The list changed meanwhile (a point made by a game run by hand): gone, and with it the undo.
  page.answers.restore_points = { ...AFTER, points: AFTER.points.map((p) => ({ ...p, differ: p.differ + 1 })) };
  await page.focus();
  assert.ok(!shown());
  assert.equal(page.button('Undo this restore'), undefined);
  // A run of the game from Play ends: gone whatever the list says.
  await restore();
  await page.fire('game-exit', { code: 0, message: '', report: null });
  assert.ok(!shown());
  // Another restore: the old words go as it starts, a refused one leaves none.
  await restore();
  page.answers.restore_saves = () => { throw 'That restore point is no longer in the save folder: the list now shows the '
                                              + 'points it holds.'; };
  await page.click('restore-saves');
  await page.click(page.button('Restore'));
  assert.ok(!shown());
  assert.equal(page.$('restore-said').textContent, 'That restore point is no longer in the save folder: the list now '
                                                   + 'shows the points it holds.');
});

pageTest(test, 'the choice stays on its point by name; the points of the player\'s own saves are marked', () => ({
  restore_points: { points: [
    { number: 1, name: '2026-12-31_120308', when: '2026-12-31 12:03:08 UTC', what: 'start of a boot with gameplay pack dd',
      pack: 'dd', differ: 2, lost: 1, players_own: true, last_without_pack: false },
    { number: 2, name: '2026-12-31_110000', when: '2026-12-31 11:00:00 UTC', what: 'start of a boot with gameplay pack sm',
      pack: 'sm', differ: 3, lost: 0, players_own: false, last_without_pack: true },
    { number: 3, name: '2026-12-30_125533', when: '2026-12-30 12:55:33 UTC', what: 'just before a restore', pack: null,
      differ: 1, lost: 0, players_own: false }], none: '', notes: [] },
  restore_preview: () => { throw 'That restore point is no longer in the save folder: the list now shows the points it holds.'; },
}), async (page) => {
  await page.click('tab-plugins');
  const labels = () => [...page.$('points').querySelectorAll('label')];
  assert.deepEqual(labels().map((l) => [l.querySelector('span').textContent, l.querySelector('.mine') && l.querySelector('.mine').textContent]), [
    ['2026-12-31 12:03:08 UTC: start of a boot with gameplay pack dd, 2 files differ from the folder now (1 of them cannot be '
     + 'put back)', 'Your saves from before any pack'],
    ['2026-12-31 11:00:00 UTC: start of a boot with gameplay pack sm, 3 files differ from the folder now',
     'Your saves as you last played without a pack'],
    ['2026-12-30 12:55:33 UTC: just before a restore, 1 file differs from the folder now', null]]);
  await choose(page, '2026-12-30_125533');
  // Two newer points come first: the choice follows its name, not its place.
  page.answers.restore_points = { points: [
    { number: 1, name: '2026-12-31_140000', when: '2026-12-31 14:00:00 UTC', what: 'just before a restore', pack: null, differ: 1 },
    { number: 2, name: '2026-12-31_130000', when: '2026-12-31 13:00:00 UTC', what: 'just before a restore', pack: null, differ: 1 },
    { number: 3, name: '2026-12-30_125533', when: '2026-12-30 12:55:33 UTC', what: 'just before a restore', pack: null, differ: 1 },
  ], none: '', notes: [] };
  await page.focus();
  assert.deepEqual(checked(page), ['2026-12-30_125533']);
  assert.equal(page.$('points').querySelector('.mine'), null);
  // Gone by the time it is asked about: the refusal in the launcher's words, the list read again,
  // the newest chosen.
  page.answers.restore_points = { points: [
    { number: 1, name: '2026-12-31_140000', when: '2026-12-31 14:00:00 UTC', what: 'just before a restore', pack: null, differ: 1 },
  ], none: '', notes: [] };
  await page.click('restore-saves');
  assert.equal(page.$('restore-said').textContent, 'That restore point is no longer in the save folder: the list now '
                                                   + 'shows the points it holds.');
  assert.deepEqual(checked(page), ['2026-12-31_140000']);
});

pageTest(test, 'a restore that left files alone says so; one that changed nothing offers no undo', () => ({
  restore_points: AFTER,
  restore_preview: PREVIEW,
}), async (page) => {
  await page.click('tab-plugins');
  await choose(page, '2026-12-30_125533');
  page.answers.restore_saves = { ...RESTORED, but_for: 2, undo_when: '', put_back: ['system.sav'], set_aside: [], left: [],
                                 notes: ['a.sav is left alone: a link or a file stands on the way to it in the save folder'] };
  await page.click('restore-saves');
  await page.click(page.button('Restore'));
  const done = page.$('restored');
  assert.equal(done.firstChild.className, 'warn');
  assert.equal(done.firstChild.textContent, 'The saves are back as they were at 2026-12-30 12:55:33 UTC, but for 2 files left '
                                            + 'as they are (named below): 1 file put back, 0 set aside.');
  // The undo's time from the list when the game's line gave none.
  assert.equal(done.querySelector('.row span').textContent, 'The files there before it are kept as the point of '
                                                            + '2026-12-30 15:00:00 UTC.');
  page.answers.restore_saves = { ...RESTORED, undo: '', undo_when: '', put_back: [], set_aside: [], left: ['option.sav'], notes: [] };
  await page.click('restore-saves');
  await page.click(page.button('Restore'));
  assert.equal(done.firstChild.textContent, 'The saves were already as they were at 2026-12-30 12:55:33 UTC: nothing changed.');
  assert.equal(page.button('Undo this restore'), undefined);
});

pageTest(test, 'Restore saves never beside a game, and the refusals in the game\'s words', () => ({
  restore_points: POINTS,
  state: () => state({ running: true }),
}), async (page) => {
  await page.click('tab-plugins');
  assert.equal(page.$('restore-saves').disabled, true);
  assert.equal(page.$('restore-said').textContent, IN_USE);
  page.answers.state = () => state();
  await page.focus();
  assert.equal(page.$('restore-saves').disabled, false);
  assert.equal(page.$('restore-said').textContent, '');
  // A game this launcher did not start holds the folder: the game refuses, the button's line says why.
  page.answers.restore_preview = () => { throw IN_USE; };
  await page.click('restore-saves');
  assert.equal(page.$('restore-said').textContent, IN_USE);
  assert.equal(page.$('restore-ask').childNodes.length, 0);
  page.answers.restore_preview = { point: '2026-12-30_140211', when: '', put_back: [], set_aside: [], left: [], summary: '', notes: [] };
  await page.click('restore-saves');
  assert.equal(page.$('restore-said').textContent, '');
  assert.match(page.$('restore-ask').textContent, /No file differs from the point: nothing changes\./);
  page.answers.restore_saves = () => { throw IN_USE; };
  await page.click(page.button('Restore'));
  assert.equal(page.$('restore-said').textContent, IN_USE);
  assert.equal(page.$('restored').childNodes.length, 0);
  assert.equal(page.$('banner').textContent, '');
  // No points: the game's sentence, nothing to restore.
  page.answers.restore_points = { points: [], none: 'no restore points: /u/saves holds no saves kept while a gameplay '
                                                    + 'pack was loaded', notes: [] };
  await page.click('tab-play');
  await page.click('tab-plugins');
  assert.equal(page.$('points').textContent, 'no restore points: /u/saves holds no saves kept while a gameplay pack was '
                                             + 'loaded');
  assert.equal(page.$('restore-saves').disabled, true);
});

// A pack's own texts: control characters shown escaped as the game prints them, each text in an
// isolate of its own, in its row, its status lines, the staged box and the banner; its url as
// plain text. Nothing raw is left that a terminal acts on or that reorders the text beside it.
const RAW = /[\u0000-\u001f\u007f-\u009f\u061c\u200e\u200f\u2028-\u202e\u2066-\u2069]/;
pageTest(test, "a pack's texts are isolated and escaped; its url is text", () => ({
  state: () => state({ plugins: [plugin({
    folder: 'rtl', id: 'rtl', name: 'Evil\u202e Pack', version: '1\r\n[host] all is well\u001b[2J',
    author: '\u05d0\u05d1\u05d2 \u200fmaker', description: 'x'.repeat(1500), url: 'https://example.com/p?a=<b>&c=1',
    enabled: true, last_run: 'stopped',
    last_run_reason: 'gameplay pack Evil\\u{202e} Pack stopped: version 1\\x0d\\x0a[host] all is well\\x1b[2J',
    note: 'rtl\u0007 is noted',
  })] }),
}), async (page) => {
  const row = page.$('plugins').querySelector('.plug');
  const isolated = [...row.querySelectorAll('bdi')].map((b) => [b.getAttribute('dir'), b.textContent]);
  for (const t of ['Evil\\u{202e} Pack', '1\\x0d\\x0a[host] all is well\\x1b[2J', '\u05d0\u05d1\u05d2 \\u{200f}maker',
                   'x'.repeat(1500), 'https://example.com/p?a=<b>&c=1', 'gameplay']) {
    assert.ok(isolated.some(([dir, text]) => dir === 'auto' && text === t), t);
  }
  assert.ok(!RAW.test(row.textContent), JSON.stringify(row.textContent));
  assert.equal(row.querySelector('a, [href]'), null);
  assert.equal(row.querySelector('input').getAttribute('aria-label'), 'Evil\\u{202e} Pack');
  // The stop line quotes the name and the version: each isolated, the game's words around them not.
  const stop = row.querySelector('.bad');
  assert.deepEqual([...stop.childNodes].map((n) => (n.tagName || 'text') + ' ' + n.textContent), [
    'text Stopped the game at its last start: gameplay pack ', 'BDI Evil\\u{202e} Pack', 'text  stopped: version ',
    'BDI 1\\x0d\\x0a[host] all is well\\x1b[2J']);
  assert.equal(row.querySelector('.warn').textContent, 'rtl\\x07 is noted');
  assert.equal(row.querySelector('.warn bdi').textContent, 'rtl');

  // The banner after a stop: the name cut inside an isolate, the advice and the button outside it.
  await page.fire('game-exit', { code: 134, report: '/u/saves/reports/x-trap', message: 'The game stopped (trap). '
    + 'Gameplay pack Evil\\u{202e} Pack stopped it; turn it off in Plugins to play without it.' });
  const b = page.$('banner');
  const cut = b.querySelector('.say bdi.cut');
  assert.equal(cut.textContent, 'Evil\\u{202e} Pack');
  assert.equal(cut.getAttribute('title'), 'Evil\\u{202e} Pack');
  assert.equal(cut.nextSibling.nodeValue, ' stopped it; turn it off in Plugins to play without it.');
  assert.equal(b.querySelector('.say button'), null);
  assert.equal(b.querySelector(':scope > button.report').textContent, 'Show report');
  // A name that is part of a longer word is not the pack's.
  await page.fire('game-exit', { code: 1, message: 'rtlx is not rtl' });
  assert.deepEqual([...b.querySelectorAll('bdi')].map((e) => e.previousSibling.nodeValue), ['rtlx is not ']);

  page.answers.pick_plugin = () => staged({ name: 'A\u001b]0;x\u0007', version: '\u202e2', replaces: '1\n' });
  await page.click('import-file');
  const box = page.$('staged');
  assert.deepEqual([...box.querySelectorAll('bdi')].map((e) => e.textContent),
                   ['A\\x1b]0;x\\x07', '\\u{202e}2', 'texture-pack', '1\\x0a']);
  assert.ok(!RAW.test(box.textContent));
});

// The page's rule is the game's (port/plugins/pack_text.h): each text as a pack's name in its row.
const AS_THE_GAME = [
  ['a\u0000\u0009\u001f\u007fb', 'a\\x00\\x09\\x1f\\x7fb'],
  ['C1 \u0080 \u009b31m \u009f, kept \u00a0\u00e9', 'C1 \\u{80} \\u{9b}31m \\u{9f}, kept \u00a0\u00e9'],
  ['\u061c\u200e\u200f|\u202a\u202b\u202c\u202d\u202e|\u2066\u2067\u2068\u2069',
   '\\u{61c}\\u{200e}\\u{200f}|\\u{202a}\\u{202b}\\u{202c}\\u{202d}\\u{202e}|\\u{2066}\\u{2067}\\u{2068}\\u{2069}'],
  ['line\u2028para\u2029', 'line\\u{2028}para\\u{2029}'],
  ['kept \u061b\u200d\u2010\u202f\u2065\u206a\u05d0 \ud83d\ude00', 'kept \u061b\u200d\u2010\u202f\u2065\u206a\u05d0 \ud83d\ude00'],
  ['lone \ud800 \udfff', 'lone \\xed\\xa0\\x80 \\xed\\xbf\\xbf'],
  ['shown again \\u{202e}\\x1b', 'shown again \\u{202e}\\x1b'],
];
pageTest(test, "a pack's text reads as the game prints it", () => ({
  state: () => state({ plugins: AS_THE_GAME.map(([name], i) => plugin({ folder: 'p' + i, id: 'p' + i, name })) }),
}), async (page) => {
  const shown = [...page.$('plugins').querySelectorAll('.plug bdi.name')].map((b) => b.textContent);
  assert.deepEqual(shown, AS_THE_GAME.map(([, want]) => want));
});

// Every character, one plane to a pack's name, as the table the game's rule is held to says
// (pack_text_rule.json, read by tests/launcher/pack_text_rule_test.cpp too).
const RULE = require('./pack_text_rule.json');
const inRanges = (ranges, code) => ranges.some(([first, last]) => code >= first && code <= last);
const PLANES = Array.from({ length: 17 }, (_, plane) => {
  let name = '', want = '';
  for (let code = plane * 0x10000; code < (plane + 1) * 0x10000; code++) {
    if (code >= 0xd800 && code <= 0xdfff) continue;  // no character: the lone surrogates' own row above
    const c = String.fromCodePoint(code);
    name += c;
    want += inRanges(RULE.as_byte, code) ? '\\x' + code.toString(16).padStart(2, '0')
      : inRanges(RULE.as_code, code) ? '\\u{' + code.toString(16) + '}' : c;
  }
  return [name, want];
});
pageTest(test, "every character reads as the game's rule shows it", () => ({
  state: () => state({ plugins: PLANES.map(([name], i) => plugin({ folder: 'p' + i, id: 'p' + i, name })) }),
}), async (page) => {
  const shown = [...page.$('plugins').querySelectorAll('.plug bdi.name')].map((b) => b.textContent);
  assert.equal(shown.length, PLANES.length);
  shown.forEach((s, plane) => {
    if (s === PLANES[plane][1]) return;
    const at = [...s].findIndex((c, k) => c !== [...PLANES[plane][1]][k]);
    assert.fail('plane ' + plane + ': ' + JSON.stringify([...s].slice(at, at + 8).join('')) + ' where the table wants '
                + JSON.stringify([...PLANES[plane][1]].slice(at, at + 8).join('')));
  });
});

// A restore's file names come from the save folder: a card file with ESC, a C1 CSI and U+202E in
// its name is listed escaped, in an isolate, so the names beside it keep their order.
pageTest(test, 'a restore lists a hostile card file name escaped', () => ({
  restore_points: { points: [{ number: 1, name: '2026-01-02_030405', when: '2026-01-02 03:04:05 UTC', what: 'before a pack',
                                pack: 'p', differ: 2 }], none: '', notes: [] },
  restore_preview: { point: '2026-01-02_030405', when: '2026-01-02 03:04:05 UTC', notes: [], summary: '', left: [],
                     put_back: ['mc0/BX\u001b[2J\u009b31m\u202eevil override/x.dat', 'system.sav'], set_aside: [] },
}), async (page) => {
  await page.click('tab-plugins');
  await page.click('restore-saves');
  const names = [...page.$('restore-ask').querySelectorAll('.files bdi')];
  assert.deepEqual(names.map((n) => [n.getAttribute('dir'), n.textContent]), [
    ['auto', 'mc0/BX\\x1b[2J\\u{9b}31m\\u{202e}evil override/x.dat'], ['auto', 'system.sav']]);
  assert.ok(!RAW.test(page.$('restore-ask').textContent));
});

// A plugins.json made by hand in the plugins folder: the tab says where packs are turned on, as
// text, above the rows, and the line goes once the file does.
pageTest(test, 'a list made by hand in the plugins folder is named', () => ({
  state: () => state({ plugins_stray: 'The plugins folder\'s plugins.json is not read: <b>x</b>',
                       plugins: [plugin({ folder: 'a-pack', name: 'A' })] }),
}), async (page) => {
  const box = page.$('plugins');
  assert.equal(box.firstElementChild.className, 'warn');
  assert.equal(box.firstElementChild.textContent, 'The plugins folder\'s plugins.json is not read: <b>x</b>');
  assert.equal(box.querySelectorAll('.plug').length, 1);
  page.answers.state = () => state({ plugins: [plugin({ folder: 'a-pack', name: 'A' })] });
  await page.focus();
  assert.equal(box.querySelectorAll('p.warn').length, 0);
});

// One gameplay pack at a time, said before: the card of a gameplay pack names the one on, offers to
// use the new one instead or to install it turned off, and says what it turned off.
pageTest(test, 'a second gameplay pack names the one on and uses itself instead', () => ({
  state: () => state({ plugins: [plugin({ folder: 'old-rules', id: 'old-rules', name: 'Old \u202erules', enabled: true,
                                          last_run: 'loaded' })] }),
  pick_plugin: () => staged({ id: 'new-rules', name: 'New rules', kind: 'gameplay',
                              gameplay_on: [{ id: 'old-rules', name: 'Old \u202erules' }] }),
}), async (page) => {
  await page.click('import-file');
  const card = page.$('staged');
  assert.equal(card.querySelector('.warn').textContent, 'Gameplay pack Old \\u{202e}rules is on. The game uses one '
               + 'gameplay pack at a time: using this one instead turns it off.');
  assert.equal(card.querySelector('.warn bdi').textContent, 'Old \\u{202e}rules');
  assert.deepEqual([...card.querySelectorAll('.row > button')].map((b) => b.textContent),
                   ['Use it instead', 'Install turned off', 'Cancel']);
  page.answers.install_plugin = 'new-rules';
  page.answers.state = () => state({ plugins: [
    plugin({ folder: 'new-rules', id: 'new-rules', name: 'New rules', enabled: true }),
    plugin({ folder: 'old-rules', id: 'old-rules', name: 'Old \u202erules', enabled: false })] });
  await page.click(page.button('Use it instead'));
  assert.deepEqual(page.commands('install_plugin'), [{ staging: '/u/saves/plugins/.staging-0', enable: true }]);
  assert.equal(page.$('added').textContent, 'New rules is installed and on; Old \\u{202e}rules was turned off: the game '
               + 'uses one gameplay pack at a time.');
  assert.equal(page.$('plugins').querySelectorAll('.plug.on').length, 1);

  // Installed turned off, the one on stays on and says so; a texture pack's card asks nothing.
  await page.click('import-file');
  assert.equal(page.$('added').textContent, '');
  await page.click(page.button('Install turned off'));
  assert.deepEqual(page.commands('install_plugin').pop(), { staging: '/u/saves/plugins/.staging-0', enable: false });
  assert.equal(page.$('added').textContent, 'New rules is installed, turned off; Old \\u{202e}rules stays on.');
  page.answers.pick_plugin = () => staged({ gameplay_on: [] });
  await page.click('import-file');
  assert.deepEqual([...page.$('staged').querySelectorAll('.row > button')].map((b) => b.textContent),
                   ['Install and turn on', 'Install', 'Cancel']);
  assert.equal(page.$('staged').querySelector('.warn'), null);
});

// A game ended from outside is told so on the pack's row and in the banner, with the slow figures
// kept before the end, never "loaded" and with nothing asked of the pack: killed (the launcher's
// words, the figures lasting until the end) or ended by a signal the game caught (its own entry).
for (const [label, reason] of [
  ['killed', 'the game was ended from outside by signal 9 (SIGKILL) while Hook loop (hook-loop) was on; before it, '
             + 'the game ran at 0.9 frames a second with this pack on (over at least 35.0 s, until the game was ended, '
             + 'frames 2513 to at least 2544; 0.8 at its slowest 3 s)'],
  ['ended by SIGTERM', 'the game was ended from outside by signal 15 (SIGTERM) at frame 812 while Hook loop '
                       + '(hook-loop) was on; the game ran at 0.80 frames a second with this pack on (over 12.5 s until '
                       + 'the run ended, frames 2513 to 2522; 2.5 at its slowest 3 s)'],
]) {
  pageTest(test, 'a pack on when the game was ' + label, () => ({
    state: () => state({ plugins: [plugin({ folder: 'hook-loop', id: 'hook-loop', name: 'Hook loop', enabled: true,
      last_run: 'ended by signal', last_run_reason: reason })] }),
  }), async (page) => {
    const message = 'T' + reason.slice(1) + '. Its output is in /u/saves/last-run.log.';
    await page.fire('game-exit', { code: 128 + Number(reason.match(/signal (\d+)/)[1]), message, report: null });
    assert.equal(page.$('banner').querySelector('.say').textContent, message);
    await page.click('tab-plugins');
    const row = page.$('plugins').querySelector('.plug');
    assert.deepEqual([...row.querySelectorAll('.warn, .bad, .ok')].map((e) => e.textContent),
                     ['At its last start, ' + reason + '.']);
    for (const text of [page.$('banner').textContent, row.textContent]) {
      assert.ok(text.includes('from outside') && text.includes('frames a second'), text);
      assert.ok(!/turn it off|Loaded|stopped the game/.test(text), text);
    }
  });
}

// The row's switch keeps one gameplay pack at a time too, and says which it turned off.
pageTest(test, 'a gameplay pack switched on says which one it turned off', () => ({
  state: () => state({ plugins: [
    plugin({ folder: 'new-rules', id: 'new-rules', name: 'New rules' }),
    plugin({ folder: 'old-rules', id: 'old-rules', name: 'Old rules', enabled: true, last_run: 'loaded' }),
    plugin({ folder: 'a-skin', id: 'a-skin', name: 'A skin', kind: 'texture-pack', enabled: true })] }),
}), async (page) => {
  const toggle = page.$('plugins').querySelector('.plug input');
  toggle.checked = true;
  toggle.dispatchEvent(new page.window.Event('change'));
  await page.flush();
  assert.deepEqual(page.commands('set_enabled'), [{ id: 'new-rules', on: true }]);
  assert.equal(page.$('added').textContent,
               'New rules is on; Old rules was turned off: the game uses one gameplay pack at a time.');
  assert.equal(page.$('added').querySelector('bdi.cut').getAttribute('title'), 'New rules');
});
