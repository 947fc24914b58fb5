'use strict';
// The options page's choice as kept in storage, and the conversion options it stands for.
(() => {
  const porope = (globalThis[Symbol.for('porope')] ??= {});
  const defaults = { ending: 'nya', katakana: false, customEnding: '' };

  // Stored values that are missing or of the wrong kind count as never chosen.
  function chosen(stored) {
    const choice = { ...defaults };
    if (typeof stored?.ending === 'string') choice.ending = stored.ending;
    if (typeof stored?.katakana === 'boolean') choice.katakana = stored.katakana;
    if (typeof stored?.customEnding === 'string') choice.customEnding = stored.customEnding;
    return choice;
  }

  // An ending of the user's own goes to the library as it is; the library judges it.
  function optionsOf(stored) {
    const { ending, katakana, customEnding } = chosen(stored);
    return ending === 'custom' ? { customEnding, katakana } : { ending, katakana };
  }

  // The library's reasons against an ending of one's own, in the extension's words; a reason
  // it may add later is shown as the library words it.
  const reasons = {
    too_long: (message) => message('endingTooLong'),
    control: (message) => message('endingControl'),
    not_utf8: (message) => message('endingNotUtf8'),
    not_in_encoding: (message) => message('endingNotInEncoding'),
  };

  // Why the library refuses the conversion options, or null; `message` gives the extension's
  // words.
  function refusalOf(engine, options, message) {
    try {
      engine.convertEdits('', options);
      return null;
    } catch (error) {
      return Object.hasOwn(reasons, error.reason) ? reasons[error.reason](message) : error.message;
    }
  }

  porope.settings = { defaults, chosen, optionsOf, refusalOf };
})();
