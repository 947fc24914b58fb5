'use strict';
// The extension's worker: the toolbar button, the shortcut and the context menu act on the tab
// they were used in, with the options of the options page; and where the module cannot run in
// a tab, the tab's texts are converted here.
if (typeof importScripts === 'function') importScripts('settings.js', 'engine.js', 'batch.js');

const api = globalThis.browser ?? globalThis.chrome;
const menuEntry = 'porope-selection';
// What runs in the tab, in this order.
const tabScripts = ['engine.js', 'batch.js', 'blocks.js', 'placement.js', 'tab.js'];

api.runtime.onInstalled.addListener(() => {
  api.contextMenus.create({
    id: menuEntry, title: 'ぽろぺで選んだところを変換', contexts: ['selection'],
  });
});

api.action.onClicked.addListener((tab) => act(tab, 'press'));
api.contextMenus.onClicked.addListener((info, tab) => {
  if (info.menuItemId === menuEntry) act(tab, 'convertSelection');
});

// One call into the tab when its scripts are there from an earlier press, else the scripts
// and then the call.
async function act(tab, command) {
  if (!tab || tab.id === undefined) return;
  try {
    const options = globalThis.poropeSettings.optionsOf(await api.storage.local.get(null));
    const target = { tabId: tab.id };
    const call = { target, func: tabCommand, args: [command, options] };
    if (await inTab(call) === 'missing') {
      await api.scripting.executeScript({ target, files: tabScripts });
      await inTab(call);
    }
    if (troubled.delete(tab.id)) await tell(tab.id, '', api.runtime.getManifest().action.default_title);
  } catch (error) {
    // The button says what went wrong in that tab (a page the browser keeps to itself, an
    // ending the library refused) until a press there works.
    console.error(`porope: tab ${tab.id}: ${error.message}`);
    troubled.add(tab.id);
    await tell(tab.id, '!', `ぽろぺ: ${error.message}`).catch(() => {});
  }
}

const troubled = new Set();

async function tell(tabId, text, title) {
  await api.action.setBadgeText({ tabId, text });
  await api.action.setTitle({ tabId, title });
}

// A call's result; what failed in the tab fails here.
async function inTab(call) {
  const [answer] = await api.scripting.executeScript(call);
  const result = answer?.result;
  if (answer?.error !== undefined) throw new Error(String(answer.error?.message ?? answer.error));
  if (typeof result === 'object' && result !== null && typeof result.error === 'string') throw new Error(result.error);
  return result;
}

// Runs in the tab; it hands back a failure as { error }, which every browser passes on.
function tabCommand(name, options) {
  if (globalThis.poropeTab === undefined) return 'missing';
  return Promise.resolve().then(() => globalThis.poropeTab[name](options))
    .catch((error) => ({ error: String(error?.message ?? error) }));
}

let engine = null;
api.runtime.onMessage.addListener((message, sender, reply) => {
  if (message?.kind !== 'porope-convert' || sender.id !== api.runtime.id) return false;
  try {
    engine ??= globalThis.poropeEngine.create();
    reply({ edits: globalThis.poropeBatch.convertTexts(engine, message.texts, message.options) });
  } catch (error) {
    reply({ error: error.message });
  }
  return false;
});
