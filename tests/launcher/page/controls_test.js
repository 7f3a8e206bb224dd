// The Controls tab: taking keys and gamepad inputs, moves between cells, messages, rumble and the
// gamepad helper.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert');
const { pageTest, state, rows } = require('./harness');

const cell = (page, player, action) => page.document.querySelector(`.bind[data-cell="${player}:${action}"]`);
const msg = (page) => [page.$('bindmsg').textContent, page.$('bindmsg').className];
const UNUSABLE = "That key can't be used. Press another, or Escape to cancel.";

async function controls(page, dev) {
  await page.click('tab-controls');
  if (dev === 'pad') await page.click('dev-pad');
}

pageTest(test, 'keys are named as the game names them', {}, async (page) => {
  await controls(page);
  const named = [['KeyW', 'W'], ['Digit7', '7'], ['Numpad4', 'Keypad 4'], ['Enter', 'Return'],
                 ['NumpadEnter', 'Keypad Enter'], ['F10', 'F10'], ['F1', 'F1'], ['Space', 'Space'],
                 ['Backslash', '\\'], ['Quote', "'"], ['ShiftRight', 'Right Shift'], ['NumpadDecimal', 'Keypad .']];
  for (const [code, name] of named) {
    await page.click(cell(page, 1, 'hp'));
    await page.key('keydown', code);
    assert.deepEqual(page.commands('set_binding').pop(), { device: 'key', player: 1, action: 'hp', input: name }, code);
    assert.equal(cell(page, 1, 'hp').classList.contains('wait'), false, code);
  }
  const count = page.commands('set_binding').length;
  await page.click(cell(page, 0, 'lp'));
  assert.equal(cell(page, 0, 'lp').textContent, 'Press a key…');
  assert.deepEqual(msg(page), ['Press a key for Player 1 Square, or Escape to cancel.', 'dim']);
  for (const code of ['F11', 'F12', 'CapsLock', 'Backquote', 'KeyW1', 'IntlBackslash', 'MetaLeft']) {
    const e = await page.key('keydown', code);
    assert.ok(e.defaultPrevented, code);
    assert.deepEqual(msg(page), [UNUSABLE, 'warn'], code);
    assert.equal(cell(page, 0, 'lp').textContent, 'Press a key…', code);
  }
  await page.key('keydown', 'KeyQ', { repeat: true });  // a held key's repeat is not a new press
  assert.equal(cell(page, 0, 'lp').textContent, 'Press a key…');
  await page.key('keydown', 'Escape');
  assert.equal(cell(page, 0, 'lp').textContent, '–');
  assert.equal(page.commands('set_binding').length, count);
  // Not waiting: keys pass untouched.
  assert.equal((await page.key('keydown', 'KeyW')).defaultPrevented, false);
});

pageTest(test, 'the key-up of a taken key is swallowed once', {}, async (page) => {
  await controls(page);
  const reset = page.$('reset');
  await page.click(cell(page, 0, 'up'));
  reset.focus();
  const down = await page.key('keydown', 'Space');
  assert.ok(down.defaultPrevented);
  assert.equal(page.commands('set_binding').length, 1);
  assert.ok((await page.key('keyup', 'Space')).defaultPrevented);
  assert.equal((await page.key('keyup', 'Space')).defaultPrevented, false);
  assert.equal(page.commands('reset_bindings').length, 0);
});

pageTest(test, 'moves are named, within the keyboard and per gamepad', () => ({
  state: () => state({
    keys: rows({ up: [['W'], ['Up']], mk: [['K', 'L'], []] }),
    pads: rows({ lp: [[], ['a']], mk: [['x'], []] }),
  }),
}), async (page) => {
  await controls(page);
  assert.equal(cell(page, 0, 'mk').textContent, 'K or L');
  assert.equal(cell(page, 1, 'up').textContent, 'Arrow up');
  assert.equal(cell(page, 1, 'up').getAttribute('aria-label'), 'Player 2 D-pad up: Arrow up');
  assert.equal(cell(page, 0, 'lp').getAttribute('aria-label'), 'Player 1 Square: not set');
  await page.click(cell(page, 0, 'lp'));
  await page.key('keydown', 'ArrowUp');
  assert.deepEqual(page.commands('set_binding').pop(), { device: 'key', player: 0, action: 'lp', input: 'Up' });
  assert.deepEqual(msg(page), ['Arrow up was moved from Player 2 D-pad up.', 'dim']);
  // The "×" clears both inputs of a cell.
  const clear = cell(page, 0, 'mk').parentNode.querySelector('.clear');
  assert.equal(clear.getAttribute('aria-label'), 'Remove Player 1 Circle');
  await page.click(clear);
  assert.deepEqual(page.commands('set_binding').pop(), { device: 'key', player: 0, action: 'mk', input: null });

  await page.click('dev-pad');
  await page.click(cell(page, 0, 'lp'));
  await page.fire('pad', ['press', 'a']);
  assert.deepEqual(page.commands('set_binding').pop(), { device: 'pad', player: 0, action: 'lp', input: 'a' });
  assert.deepEqual(msg(page), ['Click a box, then press the gamepad button for that PS2 button. The left stick also works as the D-pad.', 'dim']);
  await page.click(cell(page, 0, 'lp'));
  await page.fire('pad', ['press', 'X']);
  assert.deepEqual(msg(page), ['X / □ was moved from Player 1 Circle.', 'dim']);
});

pageTest(test, 'gamepad presses', () => ({ state: () => state({ pads: rows({ hp: [['rightx+'], ['paddle3']] }) }) }), async (page) => {
  await page.fire('pad', ['press', 'a']);  // not on the gamepad view: ignored
  assert.equal(page.commands('set_binding').length, 0);
  await controls(page, 'pad');
  assert.equal(cell(page, 0, 'hp').textContent, 'Right stick →');
  assert.equal(cell(page, 1, 'hp').textContent, 'Paddle 3');
  await page.fire('pad', ['press', 'misc1']);
  assert.deepEqual(msg(page), ['You pressed Misc 1.', 'dim']);
  await page.click(cell(page, 1, 'lk'));
  assert.equal(cell(page, 1, 'lk').textContent, 'Press a button…');
  assert.deepEqual(msg(page), ['Press a gamepad button for Player 2 Cross, or Escape to cancel.', 'dim']);
  for (const axis of ['leftx-', 'lefty+']) {
    await page.fire('pad', ['press', axis]);
    assert.deepEqual(msg(page), ['The left stick already works as the D-pad. Press a button, or Escape to cancel.', 'warn']);
    assert.equal(cell(page, 1, 'lk').textContent, 'Press a button…');
  }
  await page.key('keydown', 'KeyW');  // keys other than Escape are swallowed on the gamepad
  assert.equal(cell(page, 1, 'lk').textContent, 'Press a button…');
  await page.fire('pad', ['press', 'rightx+']);
  assert.deepEqual(page.commands('set_binding'), [{ device: 'pad', player: 1, action: 'lk', input: 'rightx+' }]);
  // A pointer press outside the table ends a wait.
  await page.click(cell(page, 0, 'up'));
  page.$('reset').dispatchEvent(new page.window.Event('pointerdown', { bubbles: true }));
  await page.flush();
  assert.equal(cell(page, 0, 'up').textContent, '–');
});

pageTest(test, 'helper lines', {}, async (page) => {
  await controls(page, 'pad');
  assert.equal(page.$('padlist').textContent, 'Looking for gamepads…');
  const lines = [
    [['pads'], 'No gamepad connected. Plug one in or pair it.'],
    [['pads', '?Joy'], 'No gamepad connected. Plug one in or pair it. Not recognised as a gamepad: Joy.'],
    [['pads', 'Pad <b>1</b>', 'Pad 2', '?Wheel', '?Stick'], 'Connected: Pad <b>1</b>, Pad 2. Not recognised as a gamepad: Wheel, Stick.'],
  ];
  for (const [fields, text] of lines) {
    await page.fire('pad', fields);
    assert.equal(page.$('padlist').textContent, text);
    assert.equal(page.$('padlist').querySelector('b'), null);
  }
  const rumbles = [
    [['rumbled', '2', '0', 'Pad'], "Player 2's rumble is off at 0%.", 'dim'],
    [['rumbled', '1', '50', 'Pad <i>'], "Player 1's gamepad (Pad <i>) shook at 50%.", 'dim'],
    [['rumbled', '1', '50', ''], 'Player 1 has no gamepad. The first gamepad connected is Player 1, the second Player 2.', 'warn'],
  ];
  for (const [fields, text, tone] of rumbles) {
    await page.fire('pad', fields);
    assert.deepEqual(msg(page), [text, tone]);
  }
  // Unknown kinds and malformed payloads change nothing.
  for (const bad of [['joy', 'x'], 'pads\tx', [1, 2], null, ['pads', 3]]) await page.fire('pad', bad);
  assert.equal(page.$('padlist').textContent, lines[2][1]);
  assert.equal(page.$('bindmsg').textContent, rumbles[2][1]);
});

pageTest(test, 'rumble, reset, the device switch and the helper', () => ({ state: () => state({ rumble: [40, 100] }) }), async (page) => {
  await controls(page);
  assert.equal(page.$('rumblebox').hidden, true);
  assert.equal(page.$('padlist').hidden, true);
  await page.click('dev-pad');
  assert.equal(page.$('rumblebox').hidden, false);
  assert.equal(page.$('rumble-0').value, '40');
  assert.equal(page.$('rumble-0-value').textContent, '40%');
  assert.equal(page.$('dev-pad').getAttribute('aria-pressed'), 'true');
  const slider = page.$('rumble-1');
  slider.value = '35';
  slider.dispatchEvent(new page.window.Event('input'));
  assert.equal(page.$('rumble-1-value').textContent, '35%');
  slider.dispatchEvent(new page.window.Event('change'));
  await page.flush();
  assert.deepEqual(page.commands('set_rumble'), [{ player: 1, percent: 35 }]);
  await page.click('test-0');
  assert.deepEqual(page.commands('test_rumble'), [{ player: 0, percent: 40 }]);
  await page.click('reset');
  assert.deepEqual(page.commands('reset_bindings'), [{ device: 'pad' }]);
  assert.deepEqual(msg(page), ['Both players have the default gamepad buttons.', 'dim']);
  // The helper runs exactly while the gamepad view shows, and again after a game.
  await page.fire('game-exit', { code: 0, message: '', report: null });
  await page.click('dev-key');
  await page.click('reset');
  assert.deepEqual(msg(page), ['Both players have the default keys.', 'dim']);
  await page.click('dev-pad');
  await page.click('tab-play');
  assert.deepEqual(page.commands('watch_pads').slice(-5), [{ on: true }, { on: true }, { on: false }, { on: true }, { on: false }]);
});

pageTest(test, 'a forced device is explained', () => ({ state: () => state({ input: 'gamepad' }) }), async (page) => {
  await controls(page);
  assert.deepEqual(msg(page), ['These are off: game.ini has input=gamepad. Remove that line to use them.', 'warn']);
  await page.click('dev-pad');
  assert.deepEqual(msg(page)[1], 'dim');
  page.answers.state = () => state({ input: 'keyboard' });
  await page.focus();
  assert.deepEqual(msg(page), ['These are off: game.ini has input=keyboard. Remove that line to use them.', 'warn']);
});
