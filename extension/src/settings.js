'use strict';
// The options page's choice as kept in storage, and the conversion options it stands for. A
// style is kept as a built-in style's id, or as 'own' with its text (options cross to a tab as
// plain data, so one's own style goes as styleText and is parsed where it is used).
(() => {
  const porope = (globalThis[Symbol.for('porope')] ??= {});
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
    if (ending === 'style' && style !== '') return { katakana, ...styled };
    return { ending: ending === 'style' ? 'nya' : ending, katakana, ...styled };
  }

  // The library's reasons against an ending of one's own, in the extension's words; a reason
  // it may add later is shown as the library words it.
  const reasons = {
    too_long: (message) => message('endingTooLong'),
    control: (message) => message('endingControl'),
    not_utf8: (message) => message('endingNotUtf8'),
    not_in_encoding: (message) => message('endingNotInEncoding'),
  };

  // A fault of a style's text as the extension says it: its line and the library's reason, in
  // Japanese where the extension speaks Japanese.
  function styleFaultText(engine, error, message) {
    const reason = engine.styleReason(error.fault, message('htmlLanguage') === 'ja');
    return error.line > 0 ? message('styleFaultAt', [String(error.line), reason]) : reason;
  }

  // Why the library refuses one's own style in the options, or null.
  function styleRefusalOf(engine, options, message) {
    if (options.styleText === undefined) return null;
    try {
      engine.releaseStyle(engine.parseStyle(options.styleText));
      return null;
    } catch (error) {
      if (error.code !== 'ERR_POROPE_INVALID_STYLE') throw error;
      return styleFaultText(engine, error, message);
    }
  }

  // Why the library refuses the conversion options, or null; `message` gives the extension's
  // words. One's own style is taken as the library takes it (styleRefusalOf judges its text).
  function refusalOf(engine, { styleText, ...options }, message) {
    let style;
    try {
      style = styleText === undefined ? undefined : engine.parseStyle(styleText);
    } catch {
      style = undefined;
    }
    try {
      engine.convertEdits('', style === undefined ? options : { ...options, style });
      return null;
    } catch (error) {
      return Object.hasOwn(reasons, error.reason) ? reasons[error.reason](message) : error.message;
    } finally {
      if (style !== undefined) engine.releaseStyle(style);
    }
  }

  porope.settings = { defaults, chosen, optionsOf, refusalOf, styleRefusalOf, styleFaultText };
})();
