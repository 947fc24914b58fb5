'use strict';
// The options page's choice as kept in storage, and the conversion options it stands for.
(() => {
  const defaults = { ending: 'nya', katakana: false };

  // Stored values that are missing or of the wrong kind count as never chosen.
  function chosen(stored) {
    const choice = { ...defaults };
    if (typeof stored?.ending === 'string') choice.ending = stored.ending;
    if (typeof stored?.katakana === 'boolean') choice.katakana = stored.katakana;
    return choice;
  }

  function optionsOf(stored) {
    const { ending, katakana } = chosen(stored);
    return { ending, katakana };
  }

  globalThis.poropeSettings = { defaults, chosen, optionsOf };
})();
