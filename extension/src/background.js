'use strict';
// The extension's worker: the toolbar button, the shortcut and the context menu act on the tab
// they were used in, with the options of the options page; and where the module cannot run in
// a tab, the tab's texts are converted here.
if (typeof importScripts === 'function') importScripts('settings.js', 'engine.js', 'batch.js');

const api = globalThis.browser ?? globalThis.chrome;
const porope = globalThis[Symbol.for('porope')];
const menuEntry = 'porope-selection';
// The module, made when first needed: to judge the stored ending, and to convert for a tab
// whose policy forbids WebAssembly.
let engine = null;
// What runs in the tab, in this order.
const tabScripts = ['engine.js', 'batch.js', 'blocks.js', 'placement.js', 'tab.js'];

api.runtime.onInstalled.addListener(() => {
  api.contextMenus.create({
    id: menuEntry, title: api.i18n.getMessage('menuSelection'), contexts: ['selection'],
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
    const options = porope.settings.optionsOf(await api.storage.local.get(null));
    const target = { tabId: tab.id };
    const call = { target, func: tabCommand, args: [command, options] };
    if (await inTab(call) === 'missing') {
      await api.scripting.executeScript({ target, files: tabScripts });
      await inTab(call);
    }
    if (troubled.delete(tab.id)) await tell(tab.id, '', api.i18n.getMessage('actionTitle'));
  } catch (error) {
    // The button says what went wrong in that tab (a page the browser keeps to itself, an
    // ending the library refused) until a press there works.
    console.error(`porope: tab ${tab.id}: ${error.message}`);
    troubled.add(tab.id);
    await tell(tab.id, '!', api.i18n.getMessage('failure', [await reasonOf(error)])).catch(() => {});
  }
}

// Why a press failed: a stored style or ending that the library refuses (kept by an earlier
// version, say) in the extension's words, else the error's own.
async function reasonOf(error) {
  try {
    engine ??= porope.engine.create();
    const options = porope.settings.optionsOf(await api.storage.local.get(null));
    const message = (name, substitutions) => api.i18n.getMessage(name, substitutions);
    const styleRefused = porope.settings.styleRefusalOf(engine, options, message);
    if (styleRefused !== null) return message('storedStyleRefused', [styleRefused]);
    const refused = porope.settings.refusalOf(engine, options, message);
    return refused === null ? error.message : message('storedRefused', [refused]);
  } catch {
    return error.message;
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

// Runs in the tab, where the extension's scripts keep what they share under a symbol of their
// own world; it hands back a failure as { error }, which every browser passes on.
function tabCommand(name, options) {
  const tab = globalThis[Symbol.for('porope')]?.tab;
  if (tab === undefined) return 'missing';
  return Promise.resolve().then(() => tab[name](options))
    .catch((error) => ({ error: String(error?.message ?? error) }));
}

api.runtime.onMessage.addListener((message, sender, reply) => {
  if (message?.kind !== 'porope-convert' || sender.id !== api.runtime.id) return false;
  try {
    engine ??= porope.engine.create();
    reply({ edits: porope.batch.convertTexts(engine, message.texts, message.options) });
  } catch (error) {
    reply({ error: error.message });
  }
  return false;
});
