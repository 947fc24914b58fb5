'use strict';
// The extension loaded in headless Chromium, used on local pages as a reader would: the button
// converts each block as the command converts its text and gives every text back exactly;
// form fields, code and the like stay; the page's links, handlers and later changes go on;
// a page whose policy forbids WebAssembly converts too; and nothing leaves the browser.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { converted, servePages, page, launchWithExtension, openInFront, press, settled } = require('./harness.js');

const escape = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
const prose = fs.readFileSync(path.join(__dirname, '../../tests/text/prose_utf8.txt'), 'utf8')
  .split('\n').filter((line) => line.trim() !== '').slice(0, 60);

// Blocks whose text, read as the extension reads it, the command converts.
const blockCases = [
  '雨<b>なのです</b>。',
  '雨な<b>のです</b>。晴れ<i>ですよ</i>ね！',
  '<a href="#there" id="link">本当なのです</a>。そうかしら？',
  '<ruby>猫<rp>(</rp><rt>ねこ</rt><rp>)</rp></ruby>なのです。',
  '<span>とても<em>そう<strong>です</strong></em></span>よね。',
  'ですよね<br>です。',
  '「そうです」と言った<span class="x">のです</span>…',
  'まだ<span>なのです</span>',
  '<span style="display: block">区切り</span>なのです。',
  ...prose.map(escape),
];

const mainPage = page('blocks', `
<main>
${blockCases.map((html) => `<p class="case">${html}</p>`).join('\n')}
<div id="nested">なのです<p id="inner">ですよね。</p>です。</div>
<p id="excluded">これは<code>です。</code>なのです。<input id="field" value="です。"><textarea id="area">です。</textarea><select><option>です。</option></select></p>
<pre id="pre">です。</pre>
<div contenteditable="true" id="editable">です。</div>
<noscript>です。</noscript>
<template id="template"><p>です。</p></template>
<style>/* です。 */</style>
<p id="long">です。${'あ'.repeat(9000)}です。</p>
</main>
<script>
  window.clicks = 0;
  document.getElementById('link').addEventListener('click', () => { window.clicks += 1; });
</script>`);

// The README's picture: an article as a reader finds it, converted.
const articlePage = page('article', `<style>
  body { font: 17px/1.8 "Noto Sans CJK JP", sans-serif; max-width: 40em; margin: 2em auto; color: #222; }
  h1 { font-size: 1.6em; } .byline { color: #666; font-size: 0.9em; } a { color: #0a58ca; }
</style>
<article><h1>今朝の天気について</h1>
<p class="byline">ぽろぺ新聞 <time>2026年12月21日</time></p>
<p>今朝は冷え込みが厳しく、<b>各地で霜が降りました</b>。日中は晴れて、気温も少しずつ上がる見込みです。</p>
<p>「こんなに寒いのは久しぶりです」と、駅前で<a href="#">花屋を営む方</a>は話していました。</p>
<p>明日は雲が広がり、夕方からは雨になるでしょう。お出かけの際は傘をお持ちください。</p>
<p>週末はどうでしょうか？ 晴れる所が多いので、洗濯日和になりそうですよ！</p></article>`);

const dynamicPage = page('dynamic', '<div id="timeline"><p id="first">最初なのです。</p></div>');
const strictPolicy = "default-src 'none'; style-src 'unsafe-inline'";
const strictPage = page('strict', `<p class="case">雨<b>なのです</b>。</p><p class="case">${escape(prose[0])}</p>`);

// A block's text as the extension reads it: its text nodes without ruby readings, a line feed
// for <br>.
function readText(element) {
  let text = '';
  const walk = (node) => {
    for (const child of node.childNodes) {
      if (child.nodeType === Node.TEXT_NODE) text += child.data;
      else if (child.localName === 'br') text += '\n';
      else if (child.localName !== 'rt' && child.localName !== 'rp') walk(child);
    }
  };
  walk(element);
  return text;
}

const blockTexts = (tab) => tab.$$eval('.case', (elements, reader) => {
  const read = new Function(`return (${reader})`)();
  return elements.map(read);
}, readText.toString());

let server;
let browser;
let extension;
let closeBrowser;
// What the tabs and the extension's worker asked for.
const requested = [];

test.before(async () => {
  server = await servePages({ '/blocks': { body: mainPage }, '/dynamic': { body: dynamicPage }, '/article': { body: articlePage },
    '/strict': { body: strictPage, policy: strictPolicy } });
  ({ browser, extension, close: closeBrowser } = await launchWithExtension());
  // The worker stops when idle and starts again as a new target.
  const watch = async (target) => {
    if (target.type() === 'page') {
      (await target.page())?.on('request', (request) => requested.push(request.url()));
    } else if (target.type() === 'service_worker') {
      const worker = await target.worker();
      worker.client.on('Network.requestWillBeSent', ({ request }) => requested.push(request.url));
      await worker.client.send('Network.enable');
    }
  };
  browser.on('targetcreated', watch);
  await Promise.all(browser.targets().map(watch));
});

test.after(async () => {
  await closeBrowser?.();
  await server?.close();
});

test('each block converts as the command converts its text, across inline elements, ruby and line breaks', async () => {
  const tab = await openInFront(browser, `${server.origin}/blocks`);
  const before = await blockTexts(tab);
  const rubyReading = await tab.$eval('rt', (element) => element.textContent);
  await press(extension, tab);
  const after = await blockTexts(tab);
  before.forEach((text, index) => assert.equal(after[index], converted(text), `block ${index}: ${blockCases[index]}`));
  assert.equal(after[0], '雨にゃ。');
  assert.equal(await tab.$eval('.case b', (element) => element.textContent), 'にゃ');
  assert.equal(await tab.$eval('rt', (element) => element.textContent), rubyReading);
  await tab.close();
});

test('a nested block ends the run of the block around it', async () => {
  const tab = await openInFront(browser, `${server.origin}/blocks`);
  await press(extension, tab);
  const nodes = await tab.$eval('#nested', (element) => [...element.childNodes].map((node) => node.textContent));
  assert.deepEqual(nodes, [converted('なのです'), converted('ですよね。'), converted('です。')]);
  await tab.close();
});

test('form fields, editable regions, code, scripts and templates stay as they are', async () => {
  const tab = await openInFront(browser, `${server.origin}/blocks`);
  const read = () => tab.evaluate(() => ({
    code: document.querySelector('#excluded code').textContent,
    field: document.getElementById('field').value,
    area: document.getElementById('area').value,
    option: document.querySelector('option').textContent,
    pre: document.getElementById('pre').textContent,
    editable: document.getElementById('editable').textContent,
    noscript: document.querySelector('noscript').textContent,
    template: document.getElementById('template').innerHTML,
    style: document.querySelector('style').textContent,
    script: document.querySelector('script').textContent,
  }));
  const before = await read();
  await press(extension, tab);
  assert.deepEqual(await read(), before);
  // The text around the code is one run without it.
  const ownText = await tab.$eval('#excluded', (element) =>
    [...element.childNodes].filter((node) => node.nodeType === Node.TEXT_NODE).map((node) => node.data).join(''));
  assert.equal(ownText, converted('これはなのです。'));
  await tab.close();
});

test('a block with a segment past the read limit converts up to that segment', async () => {
  const tab = await openInFront(browser, `${server.origin}/blocks`);
  await press(extension, tab);
  const text = await tab.$eval('#long', (element) => element.textContent);
  const expected = `${converted('です。')}${'あ'.repeat(9000)}です。`;
  assert.ok(text === expected, `${text.length} units, ${text.slice(0, 8)}…${text.slice(-8)}`);
  await tab.close();
});

test('links and handlers still work, and a second press gives every text back exactly', async () => {
  const tab = await openInFront(browser, `${server.origin}/blocks`);
  const original = await tab.evaluate(() => document.documentElement.outerHTML);
  await press(extension, tab);
  assert.notEqual(await tab.evaluate(() => document.documentElement.outerHTML), original);
  await tab.click('#link');
  assert.equal(await tab.evaluate(() => window.clicks), 1);
  assert.equal(await tab.evaluate(() => location.hash), '#there');
  await press(extension, tab);
  assert.equal(await tab.evaluate(() => document.documentElement.outerHTML), original);
  await tab.close();
});

test('text that the page adds or changes is converted until the tab is given back', async () => {
  const tab = await openInFront(browser, `${server.origin}/dynamic`);
  await press(extension, tab);
  assert.equal(await tab.$eval('#first', (element) => element.textContent), '最初にゃ。');
  await tab.evaluate(() => {
    const added = document.createElement('article');
    added.innerHTML = '<p id="added">増えた<b>のです</b>。</p><div><span id="deep">そうかしら？</span></div>';
    document.getElementById('timeline').append(added);
    document.getElementById('first').firstChild.data = '変わったのですよ！';
  });
  await tab.waitForFunction(() => document.getElementById('added').textContent === '増えたにゃ。');
  await settled(tab);
  assert.equal(await tab.$eval('#deep', (element) => element.textContent), converted('そうかしら？'));
  assert.equal(await tab.$eval('#first', (element) => element.textContent), converted('変わったのですよ！'));
  await press(extension, tab);
  assert.deepEqual(await tab.evaluate(() => ['first', 'added', 'deep'].map((id) => document.getElementById(id).textContent)),
    ['変わったのですよ！', '増えたのです。', 'そうかしら？']);
  // Given back, the page's changes stay its own.
  await tab.evaluate(() => document.getElementById('timeline').insertAdjacentHTML('beforeend', '<p id="later">後なのです。</p>'));
  await settled(tab);
  assert.equal(await tab.$eval('#later', (element) => element.textContent), '後なのです。');
  await tab.close();
});

test('a page whose policy forbids WebAssembly converts through the extension\'s worker', async () => {
  const tab = await openInFront(browser, `${server.origin}/strict`);
  assert.equal(await tab.evaluate(() => {
    try {
      new WebAssembly.Module(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0]));
      return 'compiled';
    } catch {
      return 'refused';
    }
  }), 'refused');
  const before = await blockTexts(tab);
  const original = await tab.evaluate(() => document.body.innerHTML);
  await press(extension, tab);
  assert.deepEqual(await blockTexts(tab), before.map((text) => converted(text)));
  await press(extension, tab);
  assert.equal(await tab.evaluate(() => document.body.innerHTML), original);
  await tab.close();
});

test('the context menu\'s conversion takes the blocks that the selection touches, whole', async () => {
  const tab = await openInFront(browser, `${server.origin}/blocks`);
  const before = await blockTexts(tab);
  // The menu grants the extension the tab, as a press does; the press is given back at once.
  await press(extension, tab);
  await press(extension, tab);
  await tab.evaluate(() => {
    const cases = document.querySelectorAll('.case');
    const range = document.createRange();
    range.setStart(cases[1].firstChild, 1);
    range.setEnd(cases[2].firstChild.firstChild, 2);
    getSelection().removeAllRanges();
    getSelection().addRange(range);
  });
  const [worker] = await extension.workers();
  await worker.evaluate(async () => {
    const [tab] = await chrome.tabs.query({ active: true, lastFocusedWindow: true });
    await act(tab, 'convertSelection');
  });
  await settled(tab);
  const after = await blockTexts(tab);
  assert.deepEqual(after.slice(0, 4), [before[0], converted(before[1]), converted(before[2]), before[3]]);
  await press(extension, tab);
  assert.deepEqual(await blockTexts(tab), before);
  await tab.close();
});

test('an article reads in the chosen voice (the README\'s picture)', async () => {
  const tab = await openInFront(browser, `${server.origin}/article`);
  await tab.setViewport({ width: 760, height: 380 });
  const paragraphs = () => tab.$$eval('article p:not(.byline)', (elements) => elements.map((element) => element.textContent));
  const before = await paragraphs();
  await press(extension, tab);
  assert.deepEqual(await paragraphs(), before.map((text) => converted(text)));
  if (process.env.POROPE_SCREENSHOT) await tab.screenshot({ path: process.env.POROPE_SCREENSHOT });
  await tab.close();
});

test('no request leaves the browser', async () => {
  const tab = await openInFront(browser, `${server.origin}/strict`);
  await press(extension, tab);
  await press(extension, tab);
  await tab.close();
  const pages = ['/blocks', '/dynamic', '/strict', '/article', '/favicon.ico'].map((name) => `${server.origin}${name}`);
  assert.deepEqual(requested.filter((url) => !pages.includes(url)), []);
  assert.ok(requested.length > 0);
});

// Last, as the extensions page's own requests are no page's.
test('Chromium\'s extensions page shows no error and no warning for the package', async () => {
  const list = await browser.newPage();
  await list.goto('chrome://extensions');
  const found = await list.evaluate(async (id) => {
    await chrome.developerPrivate.updateProfileConfiguration({ inDeveloperMode: true });
    const info = await chrome.developerPrivate.getExtensionInfo(id);
    return { installWarnings: info.installWarnings, manifestErrors: info.manifestErrors };
  }, extension.id);
  assert.deepEqual(found, { installWarnings: [], manifestErrors: [] });
  await list.close();
});
