'use strict';
// The same extension in Debian's Firefox: installed over WebDriver BiDi, its button pressed from
// the browser window's own scope, where a script can reach the extension's action; it converts a
// page as the command converts its text and gives it back.
const test = require('node:test');
const assert = require('node:assert/strict');
const { converted, extensionDir, servePages, page } = require('./harness.js');
const { launchFirefox } = require('./bidi.js');

const html = '<p class="case">雨<b>なのです</b>。</p><p class="case"><a href="#x">本当なのです</a>。そうかしら？</p>' +
  '<p class="case"><ruby>猫<rt>ねこ</rt></ruby>ですよね<br>です。</p><pre>です。</pre>';

test('Firefox loads the extension, converts pages with it and gives them back, also under a strict policy', async () => {
  const server = await servePages({
    '/text': { body: page('text', html) },
    '/strict': { body: page('strict', html), policy: "default-src 'none'" },
  });
  const { send, close } = await launchFirefox();
  try {
    const { extension } = await send('webExtension.install', { extensionData: { type: 'path', path: extensionDir } });
    const { contexts: [tab] } = await send('browsingContext.getTree', {});
    const inTab = async (expression) => (await send('script.evaluate', {
      expression, target: { context: tab.context }, awaitPromise: true,
    })).result.value;
    const blocks = () => inTab(`JSON.stringify([...document.querySelectorAll('.case')].map((element) => {
      const copy = element.cloneNode(true);
      copy.querySelectorAll('rt').forEach((reading) => reading.remove());
      copy.querySelectorAll('br').forEach((line) => line.replaceWith('\\n'));
      return copy.textContent;
    }))`);
    const { contexts: [window] } = await send('browsingContext.getTree', { 'moz:scope': 'chrome' });
    const pressButton = () => send('script.evaluate', {
      expression: `(() => {
        const { ExtensionParent } = ChromeUtils.importESModule('resource://gre/modules/ExtensionParent.sys.mjs');
        const extension = ExtensionParent.GlobalManager.getExtension(${JSON.stringify(extension)});
        ExtensionParent.apiManager.global.browserActionFor(extension).triggerAction(window);
      })()`,
      target: { context: window.context }, awaitPromise: false, 'moz:scope': 'chrome',
    });
    const waitFor = async (expected) => {
      for (let waited = 0; waited < 10000; waited += 100) {
        if (await blocks() === JSON.stringify(expected)) return;
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
      assert.equal(await blocks(), JSON.stringify(expected));
    };
    for (const name of ['/text', '/strict']) {
      await send('browsingContext.navigate', { context: tab.context, url: `${server.origin}${name}`, wait: 'complete' });
      const original = JSON.parse(await blocks());
      const originalHtml = await inTab('document.body.innerHTML');
      await pressButton();
      await waitFor(original.map((text) => converted(text)));
      assert.equal(await inTab('document.querySelector("pre").textContent'), 'です。');
      await pressButton();
      await waitFor(original);
      assert.equal(await inTab('document.body.innerHTML'), originalHtml);
    }
  } finally {
    await close();
    await server.close();
  }
});
