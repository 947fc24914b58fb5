'use strict';
// The options of every function, checked against these lists: an unknown name or value is a
// TypeError that names it, never a default in its place. The lists are in the order of the
// library's enumerators, so that an option's index is the value the module takes. An ending of
// the user's own (customEnding) is checked by the library alone, when the module takes it.

const endings = ['nya', 'nyah', 'nyano', 'nyan', 'nyu', 'nyo', 'mya', 'myah'];
const encodings = ['shift_jis', 'utf-8'];
const hiragana = 1;
const katakana = 2;

function typeError(code, message) {
  const error = new TypeError(`porope: ${message}`);
  error.code = code;
  return error;
}

// A value as a message shows it, whatever it is (String() throws on some objects).
function describe(value) {
  if (typeof value === 'string') return JSON.stringify(value);
  if (typeof value === 'bigint') return `${value}n`;
  try {
    return typeof value === 'object' && value !== null ? JSON.stringify(value) : String(value);
  } catch {
    return Object.prototype.toString.call(value);
  }
}

function chosen(options, name, list, fallback) {
  const value = options[name];
  if (value === undefined) return list.indexOf(fallback);
  const index = typeof value === 'string' ? list.indexOf(value) : -1;
  if (index < 0) {
    throw typeError('ERR_POROPE_INVALID_OPTION',
      `option ${name} is ${describe(value)}, not one of ${list.map((item) => `'${item}'`).join(', ')}`);
  }
  return index;
}

// The settings that options give, for a function that takes the option names in `known`;
// an option set to undefined is as if it were not given.
function settingsOf(options, known) {
  if (options === undefined) options = {};
  if (typeof options !== 'object' || options === null || Array.isArray(options)) {
    throw typeError('ERR_INVALID_ARG_TYPE', `the options must be an object, not ${describe(options)}`);
  }
  for (const name of Object.keys(options)) {
    if (!known.includes(name)) {
      throw typeError('ERR_POROPE_UNKNOWN_OPTION',
        `unknown option ${describe(name)}; the options are ${known.join(', ')}`);
    }
  }
  if (options.katakana !== undefined && typeof options.katakana !== 'boolean') {
    throw typeError('ERR_POROPE_INVALID_OPTION',
      `option katakana is ${describe(options.katakana)}, not true or false`);
  }
  return {
    ending: chosen(options, 'ending', endings, 'nya'),
    form: options.katakana ? katakana : hiragana,
    encoding: chosen(options, 'encoding', encodings, 'utf-8'),
    custom: customOf(options),
    // Checked where it is put into the module's settings, which knows the styles.
    style: options.style,
    // An ending given beside a style goes in front of every mark, as the command's options do.
    endingWins: options.ending !== undefined || options.customEnding !== undefined,
  };
}

// The text of customEnding, or undefined; it takes the place of ending, so not both.
function customOf(options) {
  const text = options.customEnding;
  if (text === undefined) return undefined;
  if (typeof text !== 'string') {
    throw typeError('ERR_INVALID_ARG_TYPE', `option customEnding must be a string, not ${describe(text)}`);
  }
  if (options.ending !== undefined) {
    throw typeError('ERR_POROPE_INVALID_OPTION',
      'options ending and customEnding both choose the ending; give one of them');
  }
  return text;
}

module.exports = { settingsOf, typeError, describe, endings, encodings };
