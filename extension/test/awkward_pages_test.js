'use strict';
// The extension in headless Chromium on pages that make it hard: a page that takes its text
// back (the extension leaves it be, the page's timers go on, the second press still works),
// elements and scripts named as the extension's own, and pages built of components and frames.
const test = require('node:test');
const assert = require('node:assert/strict');
const { converted, servePages, launchWithExtension, openInFront, press, settled } = require('./harness.js');
const pages = require('./pages.js');

let server;
let otherServer;
let browser;
let extension;
let closeBrowser;

test.before(async () => {
  otherServer = await servePages({ '/inner': { body: pages.inner } });
  server = await servePages({
    '/fighting': { body: pages.fighting },
    '/named': { body: pages.named() },
    // Where the module runs in the worker, elements named `chrome` and `browser` both would
    // leave it no way there; one of them is enough.
    '/named-strict': { body: pages.named(pages.names.filter((name) => name !== 'chrome')), policy: "default-src 'none'; script-src 'unsafe-inline'" },
    '/named-strict-too': { body: pages.named(pages.names.filter((name) => name !== 'browser')), policy: "default-src 'none'; script-src 'unsafe-inline'" },
    '/components': { body: pages.components(otherServer.origin) },
    '/inner': { body: pages.inner },
    '/moving': { body: pages.moving },
  });
  ({ browser, extension, close: closeBrowser } = await launchWithExtension());
});

test.after(async () => {
  await closeBrowser?.();
  await server?.close();
  await otherServer?.close();
});

const pause = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));
const evaluate = async (tab, expression) => tab.evaluate(expression);
const texts = async (tab, expression) => JSON.parse(await evaluate(tab, expression));

test('a page that takes its text back is left to it, its timers go on, and the second press gives back', { timeout: 60000 }, async () => {
  const tab = await openInFront(browser, `${server.origin}/fighting`);
  const original = await evaluate(tab, pages.deepHtml);
  const read = () => tab.evaluate(() => ['at-once', 'later', 'replaced', 'other'].map((id) => document.getElementById(id).textContent));
  const before = await read();
  await press(extension, tab);
  await pause(1000);
  const state = () => tab.evaluate(() => ({ rewrites: window.rewrites, ticks: window.ticks }));
  const first = await state();
  await pause(1000);
  const second = await state();
  assert.equal(second.rewrites, first.rewrites, 'the page still has to take its text back');
  assert.ok(first.rewrites <= 30, `${first.rewrites} rewrites`);
  assert.ok(second.ticks - first.ticks >= 30, `the page's 10 ms timer ran ${second.ticks - first.ticks} times in a second`);
  assert.deepEqual(await read(), [...before.slice(0, 3), converted(before[3])]);
  await press(extension, tab);
  assert.equal(await evaluate(tab, pages.deepHtml), original);
  await tab.close();
});

test('elements and scripts named as the extension\'s own change nothing, with the module in the tab or in the worker', async () => {
  for (const name of ['/named', '/named-strict', '/named-strict-too']) {
    const tab = await openInFront(browser, `${server.origin}${name}`);
    const original = await evaluate(tab, pages.deepHtml);
    const before = await tab.$$eval('.case', (elements) => elements.map((element) => element.textContent));
    await press(extension, tab);
    assert.deepEqual(await tab.$$eval('.case', (elements) => elements.map((element) => element.textContent)),
      before.map((text) => converted(text)), name);
    assert.equal(await tab.title(), 'named');
    await press(extension, tab);
    assert.equal(await evaluate(tab, pages.deepHtml), original, name);
    await tab.close();
  }
});

test('open shadow roots and same-origin frames convert with the page and are given back with it', async () => {
  const tab = await openInFront(browser, `${server.origin}/components`);
  const original = await evaluate(tab, pages.deepHtml);
  const otherFrame = tab.frames().find((frame) => frame.url().startsWith(otherServer.origin));
  const otherText = () => otherFrame.$eval('#inner', (element) => element.textContent);
  const otherBefore = await otherText();
  const before = await texts(tab, pages.componentTexts);
  await press(extension, tab);
  assert.deepEqual(await texts(tab, pages.componentTexts),
    before.map((text, index) => (pages.componentConverts[index] ? converted(text) : text)));
  assert.equal(await otherText(), otherBefore);

  // Made after the press: a shadow root by a definition that came late, a component and a
  // frame, converted as they come.
  await evaluate(tab, 'window.addLater()');
  await settled(tab);
  const laterOriginal = ['定義の後なのです。', '後の題なのです。', '後の枠なのです。'];
  await tab.waitForFunction((expression, expected) => eval(expression) === expected, { timeout: 10000 },
    pages.laterTexts, JSON.stringify(laterOriginal.map((text) => converted(text))));
  await press(extension, tab);
  assert.deepEqual(await texts(tab, pages.componentTexts), before);
  assert.deepEqual(await texts(tab, pages.laterTexts), laterOriginal);
  await tab.evaluate(() => ['later-card', 'later-frame'].forEach((id) => document.getElementById(id).remove()));
  assert.equal(pages.beforeDefinition(await evaluate(tab, pages.deepHtml)), original);
  await tab.close();
});

test('text that the page moves, at once or later, is given back where it went', async () => {
  const tab = await openInFront(browser, `${server.origin}/moving`);
  const original = await evaluate(tab, pages.deepHtml);
  await press(extension, tab);
  const texts = () => tab.evaluate(() => [...document.querySelectorAll('p')].map((element) => element.textContent));
  assert.deepEqual(await texts(), [converted('すぐ動くのです。'), converted('後で動くのです。'), '']);
  // The paragraph itself, and a text node on its own.
  await tab.evaluate(() => document.getElementById('there').append(document.getElementById('soon')));
  await pause(700);
  await tab.evaluate(() => document.getElementById('there-too').append(document.getElementById('later').firstChild));
  await settled(tab);
  await press(extension, tab);
  assert.deepEqual(await tab.evaluate(() => [document.getElementById('soon').textContent, document.getElementById('there-too').textContent]),
    ['すぐ動くのです。', '後で動くのです。']);
  await tab.evaluate(() => {
    document.getElementById('here').prepend(document.getElementById('soon'));
    document.getElementById('later').append(document.getElementById('there-too').firstChild);
  });
  assert.equal(await evaluate(tab, pages.deepHtml), original);
  await tab.close();
});
