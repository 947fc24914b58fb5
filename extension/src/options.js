'use strict';
// The options page's choice of style and ending. Each change that the library takes is stored
// at once, for the next press of the button; the line below the form always says what is
// stored, so that the page never shows a choice as in use that is not. An empty ending of one's
// own is stored only when the user presses Enter in the empty box; refused text is never
// stored. The style choice and its editor are the web page's (style_choice.js): one's own style
// is stored once it parses, and its fault is shown beside the editor otherwise.
(() => {
  const api = globalThis.browser ?? globalThis.chrome;
  const porope = globalThis[Symbol.for('porope')];
  const { chosen, optionsOf, refusalOf } = porope.settings;
  const { message, translate } = porope.pageText;

  const form = document.getElementById('ending-form');
  const controls = {
    style: document.getElementById('style'),
    ending: document.getElementById('ending'),
    katakana: document.getElementById('katakana'),
    customEnding: document.getElementById('custom-ending'),
  };
  const styleEnding = controls.ending.querySelector('option[value="style"]');
  const status = document.getElementById('status');
  const inUse = document.getElementById('in-use');
  let engine = null;
  let styles = null;
  let stored = chosen({});

  function show(choice) {
    styles.restore({ choice: choice.style, text: choice.styleText });
    styleEnding.hidden = !styles.chosen();
    controls.ending.value = choice.ending === 'style' && styleEnding.hidden ? 'nya' : choice.ending;
    controls.katakana.checked = choice.katakana;
    controls.customEnding.value = choice.customEnding;
    controls.customEnding.disabled = choice.ending !== 'custom';
  }

  // The style part of the choice: a built-in id, or one's own text once it parses (a text
  // with a fault is not stored; the editor says why).
  function styleOnPage() {
    const { style, styleText } = styles.source();
    if (style !== undefined) return { style, styleText: '' };
    return styleText === undefined ? { style: '', styleText: '' } : { style: 'own', styleText };
  }

  const onPage = () => ({
    ending: controls.ending.value,
    katakana: controls.katakana.checked,
    customEnding: controls.customEnding.value,
    ...styleOnPage(),
  });

  const optionText = (select, value) =>
    [...select.options].find((option) => option.value === value)?.textContent ?? value;

  // What the stored style is called: a built-in one by its name, one's own by its name line.
  function styleName(choice) {
    if (choice.style !== 'own') return optionText(controls.style, choice.style);
    let name = '';
    try {
      const style = engine.parseStyle(choice.styleText);
      name = style.name;
      engine.releaseStyle(style);
    } catch {
      // A stored text with a fault is called as one without a name; the press says why.
    }
    return name === '' ? message('ownStyle') : message('ownStyleNamed', [name]);
  }

  // What the stored choice is called on the line below the form.
  function describe(choice) {
    let ending;
    if (choice.ending === 'custom') {
      ending = choice.customEnding === '' ? message('noEnding') : message('ownEnding', [choice.customEnding]);
    } else if (choice.ending === 'style' && choice.style === '') {
      ending = optionText(controls.ending, 'nya');
    } else {
      ending = optionText(controls.ending, choice.ending);
    }
    const form = choice.katakana ? message('inKatakana', [ending]) : ending;
    return choice.style === '' ? message('inUse', [form]) : message('inUseStyled', [styleName(choice), form]);
  }

  async function showStored() {
    stored = chosen(await api.storage.local.get(null));
    inUse.textContent = describe(stored);
  }

  // Why the choice is not stored, or null: the library's objection, or an empty ending of
  // one's own that the user has not asked for.
  function objection(choice, confirmed) {
    const emptyOwn = choice.ending === 'custom' && choice.customEnding === '';
    if (emptyOwn && !confirmed && !(stored.ending === 'custom' && stored.customEnding === '')) return message('notSavedEmpty');
    const refused = refusalOf(engine, optionsOf(choice), message);
    return refused === null ? null : message('refused', [refused]);
  }

  async function store(confirmed) {
    const choice = onPage();
    controls.customEnding.disabled = choice.ending !== 'custom';
    const refused = objection(choice, confirmed);
    if (refused !== null) {
      status.textContent = refused;
      controls.customEnding.setAttribute('aria-invalid', 'true');
    } else {
      controls.customEnding.removeAttribute('aria-invalid');
      try {
        await api.storage.local.set(choice);
        status.textContent = message('saved');
      } catch (error) {
        status.textContent = message('saveFailed', [error.message]);
      }
    }
    await showStored();
  }

  // Changes are stored one after another, in the order they were made.
  let storing = Promise.resolve();
  const storeInTurn = (confirmed) => {
    storing = storing.then(() => store(confirmed));
  };

  // A style chosen where there was none speaks with its own endings, as on the web page; with
  // none, its endings are no choice.
  function styleChanged() {
    const hadStyle = !styleEnding.hidden;
    styleEnding.hidden = !styles.chosen();
    if (styleEnding.hidden && controls.ending.value === 'style') controls.ending.value = 'nya';
    if (!hadStyle && styles.chosen() && controls.ending.value === 'nya') controls.ending.value = 'style';
    storeInTurn(false);
  }

  // The style editor's words in the extension's language.
  const styleWords = {
    japanese: message('htmlLanguage') === 'ja',
    fault: (where) => message('styleNotSaved', [where]),
    faultAt: (line, reason) => message('styleFaultAt', [String(line), reason]),
    notAStyle: (name, why) => message('styleNotAStyle', [name, why]),
    unread: (reason) => message('styleUnread', [reason]),
  };

  translate(document);
  engine = porope.engine.create();
  styles = createStyleChoice({
    engine,
    select: controls.style,
    editor: document.getElementById('style-editor'),
    text: document.getElementById('style-text'),
    lines: document.getElementById('style-lines'),
    mark: document.getElementById('style-mark'),
    fault: document.getElementById('style-fault'),
    openInput: document.getElementById('style-file'),
    saveButton: document.getElementById('style-save'),
    words: styleWords,
    onEdit() {},
    onChange: styleChanged,
  });
  showStored().then(() => {
    show(stored);
    controls.ending.addEventListener('change', () => {
      storeInTurn(false);
      if (controls.ending.value === 'custom') controls.customEnding.focus();
    });
    controls.katakana.addEventListener('change', () => storeInTurn(false));
    controls.customEnding.addEventListener('input', () => storeInTurn(false));
    // Enter in the box stores what it holds, an empty ending too, and the page stays.
    form.addEventListener('submit', (event) => {
      event.preventDefault();
      storeInTurn(true);
    });
    api.storage.onChanged.addListener(() => showStored());
    document.documentElement.dataset.ready = 'true';
  });
})();
