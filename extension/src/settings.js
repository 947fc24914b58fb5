'use strict';
// The options page's choice as kept in storage, and the conversion options it stands for. A
// style is kept as a built-in style's id, or as 'own' with its text (options cross to a tab as
// plain data, so one's own style goes as styleText and is parsed where it is used).
(() => {
  const defaults = { ending: 'nya', katakana: false, customEnding: '', style: '', styleText: '' };

  // Stored values that are missing or of the wrong kind count as never chosen.
  function chosen(stored) {
    const choice = { ...defaults };
    if (typeof stored?.ending === 'string') choice.ending = stored.ending;
    if (typeof stored?.katakana === 'boolean') choice.katakana = stored.katakana;
    if (typeof stored?.customEnding === 'string') choice.customEnding = stored.customEnding;
    if (typeof stored?.style === 'string') choice.style = stored.style;
    if (typeof stored?.styleText === 'string') choice.styleText = stored.styleText;
    return choice;
  }

  // An ending of the user's own goes to the library as it is; the library judges it.
  // The ending 'style' is the style's own endings: no ending option, as -f without one.
  function optionsOf(stored) {
    const { ending, katakana, customEnding, style, styleText } = chosen(stored);
    const styled = style === '' ? {} : style === 'own' ? { styleText } : { style };
    if (ending === 'custom') return { customEnding, katakana, ...styled };
    return ending === 'style' && style !== '' ? { katakana, ...styled } : { ending: ending === 'style' ? 'nya' : ending, katakana, ...styled };
  }

  globalThis.poropeSettings = { defaults, chosen, optionsOf };
})();
