'use strict';
// The options page: shows the stored choice and stores each change at once, for the next press
// of the button. An ending of the user's own, and one's own style, are stored only once the
// library takes them; what the library says against them is shown instead. The style choice and
// its editor are the web page's (style_choice.js).
const api = globalThis.browser ?? globalThis.chrome;
const { chosen, optionsOf } = globalThis.poropeSettings;
const controls = {
  ending: document.getElementById('ending'),
  katakana: document.getElementById('katakana'),
  customEnding: document.getElementById('custom-ending'),
};
const styleOption = controls.ending.querySelector('option[value="style"]');
const status = document.getElementById('status');
let engine = null;
let styles = null;

function show(choice) {
  styles.restore({ choice: choice.style, text: choice.styleText });
  styleOption.hidden = !styles.chosen();
  controls.ending.value = choice.ending === 'style' && styleOption.hidden ? 'nya' : choice.ending;
  controls.katakana.checked = choice.katakana;
  controls.customEnding.value = choice.customEnding;
  controls.customEnding.disabled = choice.ending !== 'custom';
}

// The library's objection to the choice, or null.
function objection(choice) {
  try {
    const { styleText, ...options } = optionsOf(choice);
    const style = styleText === undefined ? {} : { style: engine.parseStyle(styleText) };
    engine.convertEdits('', { ...options, ...style });
    return null;
  } catch (error) {
    return error.message;
  }
}

// The style part of the choice: the built-in id, or one's own text once it parses (a text
// with a fault is not stored; the editor says why).
function styleChoice() {
  const { style, styleText } = styles.source();
  if (style !== undefined) return { style, styleText: '' };
  return styleText === undefined ? { style: '', styleText: '' } : { style: 'own', styleText };
}

async function store() {
  const choice = {
    ending: controls.ending.value,
    katakana: controls.katakana.checked,
    customEnding: controls.customEnding.value,
    ...styleChoice(),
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

// A style chosen for the first time speaks with its own endings, as on the web page.
function styleChanged() {
  const hadStyle = !styleOption.hidden;
  styleOption.hidden = !styles.chosen();
  if (styleOption.hidden && controls.ending.value === 'style') controls.ending.value = 'nya';
  if (!hadStyle && styles.chosen() && controls.ending.value === 'nya') controls.ending.value = 'style';
  store();
}

api.storage.local.get(null).then((stored) => {
  engine = globalThis.poropeEngine.create();
  styles = createStyleChoice({
    engine,
    select: document.getElementById('style'),
    editor: document.getElementById('style-editor'),
    text: document.getElementById('style-text'),
    lines: document.getElementById('style-lines'),
    mark: document.getElementById('style-mark'),
    fault: document.getElementById('style-fault'),
    openInput: document.getElementById('style-file'),
    saveButton: document.getElementById('style-save'),
    onEdit() {},
    onChange: styleChanged,
  });
  show(chosen(stored));
  controls.ending.addEventListener('change', store);
  controls.katakana.addEventListener('change', store);
  controls.customEnding.addEventListener('input', store);
  document.documentElement.dataset.ready = 'true';
});
