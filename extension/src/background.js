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
    let [{ result }] = await api.scripting.executeScript(call);
    if (result === 'missing') {
      await api.scripting.executeScript({ target, files: tabScripts });
      [{ result }] = await api.scripting.executeScript(call);
    }
  } catch (error) {
    console.error(`porope: tab ${tab.id}: ${error.message}`);
  }
}

// Runs in the tab.
function tabCommand(name, options) {
  return globalThis.poropeTab === undefined ? 'missing' : globalThis.poropeTab[name](options);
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
