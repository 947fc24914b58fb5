'use strict';
// The options page: shows the stored choice and stores every change at once; the next press
// of the button uses it.
const api = globalThis.browser ?? globalThis.chrome;
const { chosen } = globalThis.poropeSettings;
const controls = { ending: document.getElementById('ending'), katakana: document.getElementById('katakana') };
const status = document.getElementById('status');

function show(choice) {
  controls.ending.value = choice.ending;
  controls.katakana.checked = choice.katakana;
}

async function store() {
  const choice = { ending: controls.ending.value, katakana: controls.katakana.checked };
  try {
    await api.storage.local.set(choice);
    status.textContent = '保存しました。';
  } catch (error) {
    status.textContent = `保存できませんでした: ${error.message}`;
  }
}

api.storage.local.get(null).then((stored) => {
  show(chosen(stored));
  for (const control of Object.values(controls)) control.addEventListener('change', store);
  document.documentElement.dataset.ready = 'true';
});
