'use strict';
// The Firefox package in Debian's Firefox: installed from its zip over WebDriver BiDi, with no
// warning against its manifest; its button converts a page as the command converts its text
// and gives it back, also under a strict policy, on pages that take their text back, name
// elements as the extension's own, or are built of components and frames; and its options
// page stores the choice, a style too, that the next press uses.
const test = require('node:test');
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const { converted, servePages, page } = require('./harness.js');
const { firefoxWithExtension, waitUntil } = require('./firefox.js');
const pages = require('./pages.js');

const html = '<p class="case">雨<b>なのです</b>。</p><p class="case"><a href="#x">本当なのです</a>。そうかしら？</p>' +
  '<p class="case"><ruby>猫<rt>ねこ</rt></ruby>ですよね<br>です。</p><pre>です。</pre>';
const blocksExpression = `JSON.stringify([...document.querySelectorAll('.case')].map((element) => {
  const copy = element.cloneNode(true);
  copy.querySelectorAll('rt').forEach((reading) => reading.remove());
  copy.querySelectorAll('br').forEach((line) => line.replaceWith('\\n'));
  return copy.textContent;
}))`;

let server;
let otherServer;
let firefox;

test.before(async () => {
  otherServer = await servePages({ '/inner': { body: pages.inner } });
  server = await servePages({
    '/text': { body: page('text', html) },
    '/strict': { body: page('strict', html), policy: "default-src 'none'" },
    '/fighting': { body: pages.fighting },
    '/named': { body: pages.named() },
    '/named-strict': { body: pages.named(), policy: "default-src 'none'; script-src 'unsafe-inline'" },
    '/components': { body: pages.components(otherServer.origin) },
    '/inner': { body: pages.inner },
  });
  firefox = await firefoxWithExtension();
});

test.after(async () => {
  await firefox?.close();
  await server?.close();
  await otherServer?.close();
});

const pause = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));
const json = async (expression) => JSON.parse(await firefox.inTab(expression));

test('Firefox shows no warning against the manifest', async () => {
  assert.deepEqual(await firefox.warnings(), []);
});

test('the button converts pages and gives them back, also under a strict policy', async () => {
  for (const name of ['/text', '/strict']) {
    await firefox.navigate(`${server.origin}${name}`);
    const original = await json(blocksExpression);
    const originalHtml = await firefox.inTab('document.body.innerHTML');
    await firefox.pressButton();
    await waitUntil(() => json(blocksExpression), original.map((text) => converted(text)), name);
    assert.equal(await firefox.inTab('document.querySelector("pre").textContent'), 'です。');
    await firefox.pressButton();
    await waitUntil(() => json(blocksExpression), original, name);
    assert.equal(await firefox.inTab('document.body.innerHTML'), originalHtml);
  }
});

test('a page that takes its text back is left to it, and the second press gives back', async () => {
  await firefox.navigate(`${server.origin}/fighting`);
  const original = await firefox.inTab(pages.deepHtml);
  const other = await firefox.inTab('document.getElementById("other").textContent');
  await firefox.pressButton();
  await waitUntil(() => firefox.inTab('document.getElementById("other").textContent'), converted(other));
  await pause(1000);
  const state = async () => json('JSON.stringify({ rewrites: window.rewrites, ticks: window.ticks })');
  const first = await state();
  await pause(1000);
  const second = await state();
  assert.equal(second.rewrites, first.rewrites, 'the page still has to take its text back');
  assert.ok(second.ticks - first.ticks >= 30, `the page's 10 ms timer ran ${second.ticks - first.ticks} times in a second`);
  await firefox.pressButton();
  await waitUntil(() => firefox.inTab(pages.deepHtml), original);
});

test('elements and scripts named as the extension\'s own change nothing', async () => {
  for (const name of ['/named', '/named-strict']) {
    await firefox.navigate(`${server.origin}${name}`);
    const original = await firefox.inTab(pages.deepHtml);
    const texts = 'JSON.stringify([...document.querySelectorAll(".case")].map((element) => element.textContent))';
    const before = await json(texts);
    await firefox.pressButton();
    await waitUntil(() => json(texts), before.map((text) => converted(text)), name);
    assert.equal(await firefox.inTab('document.title'), 'named');
    await firefox.pressButton();
    await waitUntil(() => firefox.inTab(pages.deepHtml), original, name);
  }
});

test('open shadow roots and same-origin frames convert with the page and are given back with it', async () => {
  await firefox.navigate(`${server.origin}/components`);
  const original = await firefox.inTab(pages.deepHtml);
  const before = await json(pages.componentTexts);
  await firefox.pressButton();
  await waitUntil(() => json(pages.componentTexts),
    before.map((text, index) => (pages.componentConverts[index] ? converted(text) : text)));
  await firefox.inTab('window.addLater()');
  const laterOriginal = ['定義の後なのです。', '後の題なのです。', '後の枠なのです。'];
  await waitUntil(() => json(pages.laterTexts), laterOriginal.map((text) => converted(text)), 'made after the press');
  await firefox.pressButton();
  await waitUntil(() => json(pages.componentTexts), before);
  assert.deepEqual(await json(pages.laterTexts), laterOriginal);
  await firefox.inTab("['later-card', 'later-frame'].forEach((id) => document.getElementById(id).remove())");
  assert.equal(pages.beforeDefinition(await firefox.inTab(pages.deepHtml)), original);
});

test('the options page stores the choice that the next press uses', async () => {
  await firefox.navigate(await firefox.pageUrl('options.html'));
  await waitUntil(() => firefox.inTab('document.documentElement.dataset.ready ?? ""'), 'true', 'the options page');
  const inUse = () => firefox.inTab('document.getElementById("in-use").textContent');
  const before = await inUse();
  await firefox.inTab(`(() => {
    const ending = document.getElementById('ending');
    ending.value = 'nyan';
    ending.dispatchEvent(new Event('change'));
  })()`);
  await waitUntil(async () => (await inUse()) !== before && (await inUse()).includes('にゃん'), true, 'the line of what is stored');
  await firefox.navigate(`${server.origin}/text`);
  const original = await json(blocksExpression);
  await firefox.pressButton();
  await waitUntil(() => json(blocksExpression), original.map((text) => converted(text, { ending: 'nyan' })));
});

test('a style chosen on the options page is what the next press uses', async () => {
  await firefox.navigate(await firefox.pageUrl('options.html'));
  await waitUntil(() => firefox.inTab('document.documentElement.dataset.ready ?? ""'), 'true', 'the options page');
  await firefox.inTab(`(() => {
    const style = document.getElementById('style');
    style.value = 'samurai';
    style.dispatchEvent(new Event('change'));
    const ending = document.getElementById('ending');
    ending.value = 'style';
    ending.dispatchEvent(new Event('change'));
  })()`);
  await waitUntil(async () => (await firefox.inTab('document.getElementById("in-use").textContent')).includes('侍'), true,
    'the line of what is stored');
  await firefox.navigate(`${server.origin}/text`);
  const original = await json(blocksExpression);
  const samurai = (text) => spawnSync(process.env.POROPE_NATIVE_COMMAND, ['-u', '-f', 'samurai'], { input: text, encoding: 'utf8' }).stdout;
  await firefox.pressButton();
  await waitUntil(() => json(blocksExpression), original.map(samurai));
});
