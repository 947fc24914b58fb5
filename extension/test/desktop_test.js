'use strict';
// What headless Chromium cannot show: the shortcut and the context menu, in Chromium with a
// window on a display of Xvfb's, with keys and clicks from xdotool as a person gives them.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startDisplay } = require('./display.js');
const { converted, servePages, page, launchWithExtension, openInFront, settled, workerOf } = require('./harness.js');

const html = '<p id="first">雨<b>なのです</b>。</p><p id="second">そうかしら？<i>本当</i>なのです。</p><p id="third">晴れです。</p>';
const texts = { first: '雨なのです。', second: 'そうかしら？本当なのです。', third: '晴れです。' };

let display;
let server;
let browser;
let extension;
let closeBrowser;
let xdotool;

test.before(async () => {
  display = await startDisplay();
  const { env } = display;
  ({ xdotool } = display);
  server = await servePages({ '/text': { body: page('text', html) } });
  ({ browser, extension, close: closeBrowser } = await launchWithExtension({
    // The page fills the window, so that its coordinates lead to the screen's.
    headless: false, env, args: ['--window-position=0,0', '--window-size=1200,850'], defaultViewport: null,
  }));
});

test.after(async () => {
  await closeBrowser?.();
  await server?.close();
  display?.stop();
});

const pause = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

// The page in front (a new one, unless given) and Chromium's window given the keyboard.
async function openFocused(tab = null) {
  if (tab === null) tab = await openInFront(browser, `${server.origin}/text`);
  else await tab.bringToFront();
  const window = xdotool('search', '--sync', '--onlyvisible', '--class', 'chromium').split('\n').pop();
  xdotool('windowfocus', '--sync', window);
  return tab;
}

const until = (tab, expected, timeout = 10000) => tab.waitForFunction((ids, expected) =>
  JSON.stringify(ids.map((id) => document.getElementById(id).textContent)) === expected,
{ timeout }, Object.keys(texts), JSON.stringify(expected));

test('the shortcut is bound, converts the tab and gives it back', async () => {
  const worker = await workerOf(extension);
  const commands = await worker.evaluate(() => chrome.commands.getAll());
  assert.deepEqual(commands.map(({ name, shortcut }) => ({ name, shortcut })), [{ name: '_execute_action', shortcut: 'Ctrl+Shift+Y' }]);
  const tab = await openFocused();
  const original = await tab.evaluate(() => document.body.innerHTML);
  xdotool('key', '--clearmodifiers', 'ctrl+shift+y');
  await until(tab, Object.values(texts).map((text) => converted(text)));
  xdotool('key', '--clearmodifiers', 'ctrl+shift+y');
  await until(tab, Object.values(texts));
  await settled(tab);
  assert.equal(await tab.evaluate(() => document.body.innerHTML), original);
  await tab.close();
});

// Selects from the middle of the second block to the start of the third and gives a point on
// the selected text: the menu for a selection opens only there.
const selectAcross = (tab) => tab.evaluate(() => {
  const range = document.createRange();
  range.setStart(document.getElementById('second').firstChild, 3);
  range.setEnd(document.getElementById('third').firstChild, 1);
  getSelection().removeAllRanges();
  getSelection().addRange(range);
  const part = document.createRange();
  part.setStart(range.startContainer, 3);
  part.setEnd(range.startContainer, range.startContainer.length);
  const box = part.getBoundingClientRect();
  return {
    x: Math.round(screenX + (outerWidth - innerWidth) / 2 + box.x + box.width / 2),
    y: Math.round(screenY + outerHeight - innerHeight + box.y + box.height / 2),
  };
});

test('the context menu\'s entry converts the blocks that the selection touches, and the shortcut gives them back', async () => {
  const tab = await openFocused();
  const expected = [texts.first, converted(texts.second), converted(texts.third)];
  // A busy machine can be slow to show the menu; a try that missed it is closed and made again.
  for (let attempt = 1; ; attempt += 1) {
    const point = await selectAcross(tab);
    xdotool('mousemove', '--sync', String(point.x), String(point.y));
    xdotool('click', '3');
    await pause(1000);
    // The extension's entry stands last but one, above Inspect.
    for (const key of ['Up', 'Up', 'Return']) {
      xdotool('key', key);
      await pause(300);
    }
    try {
      await until(tab, expected, attempt < 3 ? 4000 : 10000);
      break;
    } catch (error) {
      if (attempt === 3) throw error;
      xdotool('key', 'Escape');
      await openFocused(tab);
    }
  }
  xdotool('key', '--clearmodifiers', 'ctrl+shift+y');
  await until(tab, Object.values(texts));
  await tab.close();
});
