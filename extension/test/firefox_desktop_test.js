'use strict';
// What Firefox's headless mode cannot show: the shortcut and the context menu, in Firefox with
// a window on a display of Xvfb's, with keys and clicks from xdotool as a person gives them;
// and the shortcut is one that Firefox itself does not bind.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startDisplay } = require('./display.js');
const { converted, servePages, page } = require('./harness.js');
const { firefoxWithExtension, waitUntil } = require('./firefox.js');

const html = '<p id="first">雨<b>なのです</b>。</p><p id="second">そうかしら？<i>本当</i>なのです。</p><p id="third">晴れです。</p>';
const texts = { first: '雨なのです。', second: 'そうかしら？本当なのです。', third: '晴れです。' };
const read = `JSON.stringify(${JSON.stringify(Object.keys(texts))}.map((id) => document.getElementById(id).textContent))`;

let display;
let server;
let firefox;

test.before(async () => {
  display = await startDisplay();
  server = await servePages({ '/text': { body: page('text', html) } });
  firefox = await firefoxWithExtension({ headless: false, env: display.env });
});

test.after(async () => {
  await firefox?.close();
  await server?.close();
  display?.stop();
});

const pause = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));
const shown = async () => JSON.parse(await firefox.inTab(read));

// The page loaded afresh and Firefox's window given the keyboard.
async function openFocused() {
  await firefox.navigate(`${server.origin}/text`);
  const window = display.xdotool('search', '--sync', '--onlyvisible', '--class', 'firefox').split('\n').pop();
  display.xdotool('windowfocus', '--sync', window);
  await pause(300);
}

test('the shortcut is none of Firefox\'s own, converts the tab and gives it back', async () => {
  const bound = JSON.parse(await firefox.inBrowser(`JSON.stringify([...document.querySelectorAll('key')]
    .filter((key) => (key.getAttribute('key') ?? '').toUpperCase() === 'L')
    .map((key) => ({ set: key.parentNode.id, modifiers: key.getAttribute('modifiers') })))`));
  const ours = bound.filter(({ set }) => set.startsWith('ext-keyset-'));
  assert.deepEqual(ours.map(({ modifiers }) => modifiers), ['accel,shift']);
  assert.deepEqual(bound.filter(({ set, modifiers }) => !set.startsWith('ext-keyset-') && modifiers === 'accel,shift'), []);
  await openFocused();
  const original = await firefox.inTab('document.body.innerHTML');
  display.xdotool('key', '--clearmodifiers', 'ctrl+shift+l');
  await waitUntil(shown, Object.values(texts).map((text) => converted(text)), 'after the shortcut');
  display.xdotool('key', '--clearmodifiers', 'ctrl+shift+l');
  await waitUntil(shown, Object.values(texts), 'after the shortcut again');
  assert.equal(await firefox.inTab('document.body.innerHTML'), original);
});

// Selects from the middle of the second block to the start of the third, and the point on the
// screen of the selected text, where the menu for a selection opens.
const selectAcross = async () => JSON.parse(await firefox.inTab(`(() => {
  const range = document.createRange();
  range.setStart(document.getElementById('second').firstChild, 3);
  range.setEnd(document.getElementById('third').firstChild, 1);
  getSelection().removeAllRanges();
  getSelection().addRange(range);
  const part = document.createRange();
  part.setStart(range.startContainer, 3);
  part.setEnd(range.startContainer, range.startContainer.length);
  const box = part.getBoundingClientRect();
  return JSON.stringify({ x: Math.round(mozInnerScreenX + box.x + box.width / 2), y: Math.round(mozInnerScreenY + box.y + box.height / 2) });
})()`));

// How many presses of Up from the open menu's end reach the extension's entry.
const upsToEntry = async () => Number(await firefox.inBrowser(`(() => {
  const items = [...document.getElementById('contentAreaContextMenu').children]
    .filter((item) => item.localName === 'menuitem' && item.checkVisibility() && !item.disabled);
  const index = items.findIndex((item) => item.id.endsWith('-menuitem-_porope-selection'));
  return index < 0 ? -1 : items.length - index;
})()`));

test('the context menu\'s entry converts the blocks that the selection touches, and the shortcut gives them back', async () => {
  await openFocused();
  const point = await selectAcross();
  display.xdotool('mousemove', '--sync', String(point.x), String(point.y));
  display.xdotool('click', '3');
  await waitUntil(() => firefox.inBrowser("document.getElementById('contentAreaContextMenu').state"), 'open', 'the menu');
  const ups = await upsToEntry();
  assert.ok(ups > 0, 'the menu has no entry of the extension');
  for (let press = 0; press < ups; press += 1) display.xdotool('key', 'Up');
  display.xdotool('key', 'Return');
  await waitUntil(shown, [texts.first, converted(texts.second), converted(texts.third)], 'after the menu');
  display.xdotool('key', '--clearmodifiers', 'ctrl+shift+l');
  await waitUntil(shown, Object.values(texts), 'after the shortcut');
});
