'use strict';
// The options page: shows the stored choice and stores each change at once, for the next press
// of the button. An ending of the user's own is stored only once the library takes it; what the
// library says against it is shown instead.
const api = globalThis.browser ?? globalThis.chrome;
const { chosen, optionsOf } = globalThis.poropeSettings;
const controls = {
  ending: document.getElementById('ending'),
  katakana: document.getElementById('katakana'),
  customEnding: document.getElementById('custom-ending'),
};
const status = document.getElementById('status');
let engine = null;

function show(choice) {
  controls.ending.value = choice.ending;
  controls.katakana.checked = choice.katakana;
  controls.customEnding.value = choice.customEnding;
  controls.customEnding.disabled = choice.ending !== 'custom';
}

// The library's objection to the choice, or null.
function objection(choice) {
  try {
    engine ??= globalThis.poropeEngine.create();
    engine.convertEdits('', optionsOf(choice));
    return null;
  } catch (error) {
    return error.message;
  }
}

async function store() {
  const choice = {
    ending: controls.ending.value,
    katakana: controls.katakana.checked,
    customEnding: controls.customEnding.value,
  };
  controls.customEnding.disabled = choice.ending !== 'custom';
  const refused = objection(choice);
  if (refused !== null) {
    status.textContent = `この語尾は使えません: ${refused}`;
    controls.customEnding.setAttribute('aria-invalid', 'true');
    return;
  }
  controls.customEnding.removeAttribute('aria-invalid');
  try {
    await api.storage.local.set(choice);
    status.textContent = '保存しました。次に押したときから使います。';
  } catch (error) {
    status.textContent = `保存できませんでした: ${error.message}`;
  }
}

api.storage.local.get(null).then((stored) => {
  show(chosen(stored));
  controls.ending.addEventListener('change', store);
  controls.katakana.addEventListener('change', store);
  controls.customEnding.addEventListener('input', store);
  document.documentElement.dataset.ready = 'true';
});
