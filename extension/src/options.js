'use strict';
// The options page's choice of ending. Each change that the library takes is stored at once,
// for the next press of the button; the line below the form always says what is stored, so
// that the page never shows a choice as in use that is not. An empty ending of one's own is
// stored only when the user presses Enter in the empty box; refused text is never stored.
(() => {
  const api = globalThis.browser ?? globalThis.chrome;
  const porope = globalThis[Symbol.for('porope')];
  const { chosen, optionsOf, refusalOf } = porope.settings;
  const { message, translate } = porope.pageText;

  const form = document.getElementById('ending-form');
  const controls = {
    ending: document.getElementById('ending'),
    katakana: document.getElementById('katakana'),
    customEnding: document.getElementById('custom-ending'),
  };
  const status = document.getElementById('status');
  const inUse = document.getElementById('in-use');
  let engine = null;
  let stored = chosen({});

  function show(choice) {
    controls.ending.value = choice.ending;
    controls.katakana.checked = choice.katakana;
    controls.customEnding.value = choice.customEnding;
    controls.customEnding.disabled = choice.ending !== 'custom';
  }

  const onPage = () => ({
    ending: controls.ending.value,
    katakana: controls.katakana.checked,
    customEnding: controls.customEnding.value,
  });

  // What the stored choice is called on the line below the form.
  function describe(choice) {
    let ending;
    if (choice.ending !== 'custom') {
      ending = [...controls.ending.options].find((option) => option.value === choice.ending)?.textContent ?? choice.ending;
    } else {
      ending = choice.customEnding === '' ? message('noEnding') : message('ownEnding', [choice.customEnding]);
    }
    return message('inUse', [choice.katakana ? message('inKatakana', [ending]) : ending]);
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
    engine ??= porope.engine.create();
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

  translate(document);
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
