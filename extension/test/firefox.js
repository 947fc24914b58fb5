'use strict';
// Debian's Firefox with the packed extension installed over WebDriver BiDi, and what the tests
// do with it: evaluate in the tab or in the browser window's own scope, press the button from
// there (where a script can reach the extension's action), and open the extension's pages.
const { launchFirefox } = require('./bidi.js');

const archive = process.env.POROPE_EXTENSION_FIREFOX_ZIP;

async function firefoxWithExtension(options = {}) {
  const { send, close } = await launchFirefox(options);
  try {
    const { extension } = await send('webExtension.install', { extensionData: { type: 'archivePath', path: archive } });
    const { contexts: [tab] } = await send('browsingContext.getTree', {});
    const { contexts: [window] } = await send('browsingContext.getTree', { 'moz:scope': 'chrome' });
    const evaluate = async (context, expression, scope = {}) => {
      const { result, exceptionDetails } = await send('script.evaluate', {
        expression, target: { context }, awaitPromise: true, ...scope,
      });
      if (exceptionDetails) throw new Error(`${expression.slice(0, 60)}…: ${exceptionDetails.text}`);
      return result.value;
    };
    const inBrowser = (expression) => evaluate(window.context, expression, { 'moz:scope': 'chrome' });
    const theExtension = `ChromeUtils.importESModule('resource://gre/modules/ExtensionParent.sys.mjs')
      .ExtensionParent.GlobalManager.getExtension(${JSON.stringify(extension)})`;
    return {
      send,
      close,
      tab: tab.context,
      inTab: (expression) => evaluate(tab.context, expression),
      inBrowser,
      // What Firefox's add-on manager would show against the manifest.
      warnings: async () => JSON.parse(await inBrowser(`JSON.stringify(${theExtension}.warnings)`)),
      pressButton: () => inBrowser(`(() => {
        const { ExtensionParent } = ChromeUtils.importESModule('resource://gre/modules/ExtensionParent.sys.mjs');
        ExtensionParent.apiManager.global.browserActionFor(${theExtension}).triggerAction(window);
      })()`),
      pageUrl: (file) => inBrowser(`${theExtension}.baseURI.resolve(${JSON.stringify(file)})`),
      navigate: (url) => send('browsingContext.navigate', { context: tab.context, url, wait: 'complete' }),
    };
  } catch (error) {
    await close();
    throw error;
  }
}

// Asks until the answer is the expected one, for ten seconds at most.
async function waitUntil(ask, expected, what = '') {
  let answer;
  for (let waited = 0; waited < 10000; waited += 100) {
    answer = await ask();
    if (JSON.stringify(answer) === JSON.stringify(expected)) return;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`${what}: ${JSON.stringify(answer)} is not ${JSON.stringify(expected)}`);
}

module.exports = { firefoxWithExtension, waitUntil };
