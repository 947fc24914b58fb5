'use strict';
// Styles on the module: a Style is the library's style, parsed and checked once when it is made
// and held in the module's memory until the Style is collected; every conversion with it hands
// the module that object, never the text again. A fault is the library's, with its line.
const { typeError, describe } = require('./options.js');

// The library's style_fault values in order, as the errors name them.
const styleFaults = ['too_large', 'not_utf8', 'control', 'unknown_directive', 'missing_field',
  'extra_field', 'bad_name', 'bad_text', 'bad_ending', 'bad_mark', 'too_many_marks', 'repeated',
  'unknown_mark', 'mark_in_old', 'not_in_shift_jis'];
const outOfMemoryResult = -1;
// Only the module makes Styles; the constructor refuses other callers.
const making = Symbol('making a Style');

function createStyles(wasm, { outOfMemory, utf8Of }) {
  const decoder = new TextDecoder('utf-8');
  const readText = (pointer, size) => decoder.decode(wasm.HEAPU8.subarray(pointer, pointer + size));
  const freed = new FinalizationRegistry((handle) => wasm._porope_style_delete(handle));
  // Where the module writes a fault's line, and where porope_style_new writes the style.
  const scratch = wasm._malloc(8);
  if (scratch === 0) throw outOfMemory();
  const handles = new WeakMap();

  // The library's reason for a fault, given by its name or its number.
  function reasonOf(fault, japanese) {
    const index = typeof fault === 'string' ? styleFaults.indexOf(fault) : fault;
    if (!(index >= 0 && index < styleFaults.length)) throw typeError('ERR_POROPE_INVALID_OPTION', `no style fault ${describe(fault)}`);
    return readText(wasm._porope_style_reason_data(index, japanese ? 1 : 0),
      wasm._porope_style_reason_size(index, japanese ? 1 : 0));
  }

  // The error for the module's result of 1 plus a style_fault; the line is at scratch.
  function invalidStyle(result, context) {
    const fault = result - 1;
    const line = wasm.HEAPU32[scratch >>> 2];
    const reason = reasonOf(fault, false);
    const where = line === 0 ? '' : `line ${line}: `;
    const error = new SyntaxError(`porope: ${context}: ${where}${reason}`);
    return Object.assign(error, { code: 'ERR_POROPE_INVALID_STYLE', line, reason, fault: styleFaults[fault] });
  }

  class Style {
    #handle;
    #text;
    #name;

    constructor(token, handle, text) {
      if (token !== making) {
        throw typeError('ERR_ILLEGAL_CONSTRUCTOR', 'a Style is made by parseStyle or builtInStyle');
      }
      this.#handle = handle;
      this.#text = text;
      this.#name = readText(wasm._porope_style_name_data(handle), wasm._porope_style_name_size(handle));
      handles.set(this, handle);
      freed.register(this, handle, this);
      Object.freeze(this);
    }

    /** The display name of its name line, '' without one. */
    get name() {
      return this.#name;
    }

    /** The text it was made from. */
    get text() {
      return this.#text;
    }

    get [Symbol.toStringTag]() {
      return 'Style';
    }
  }
  Object.freeze(Style.prototype);

  function parseStyle(source) {
    let bytes;
    let text;
    if (typeof source === 'string') {
      bytes = utf8Of(source);
      text = source;
    } else if (source instanceof Uint8Array) {
      bytes = source;
    } else {
      throw typeError('ERR_INVALID_ARG_TYPE',
        `parseStyle takes a string or a Uint8Array, not ${describe(source)}`);
    }
    const pointer = wasm._malloc(Math.max(bytes.length, 1));
    if (pointer === 0) throw outOfMemory();
    let result;
    try {
      wasm.HEAPU8.set(bytes, pointer);
      result = wasm._porope_style_new(pointer, bytes.length, scratch + 4, scratch);
    } finally {
      wasm._free(pointer);
    }
    if (result === outOfMemoryResult) throw outOfMemory();
    if (result !== 0) throw invalidStyle(result, 'the style cannot be used');
    // Well-formed UTF-8, as the library has just said.
    if (text === undefined) text = decoder.decode(bytes);
    return new Style(making, wasm.HEAPU32[(scratch + 4) >>> 2], text);
  }

  // The built-in styles, each made once, when it is first asked for.
  const builtIn = Array.from({ length: wasm._porope_built_in_style_count() }, (_, index) => ({
    id: readText(wasm._porope_built_in_style_id_data(index), wasm._porope_built_in_style_id_size(index)),
    index,
    style: undefined,
  }));
  const builtInIds = builtIn.map(({ id }) => id);

  function builtInAt(entry) {
    if (entry.style === undefined) {
      const handle = wasm._porope_style_built_in(entry.index);
      if (handle === 0) throw outOfMemory();
      const text = readText(wasm._porope_style_text_data(handle), wasm._porope_style_text_size(handle));
      entry.style = new Style(making, handle, text);
    }
    return entry.style;
  }

  function unknownId(id, what) {
    return typeError('ERR_POROPE_INVALID_OPTION',
      `${what} is ${describe(id)}, not one of ${builtInIds.map((item) => `'${item}'`).join(', ')}`);
  }

  function builtInEntry(id, what) {
    const entry = builtIn.find((item) => item.id === id);
    if (entry === undefined) throw unknownId(id, what);
    return builtInAt(entry);
  }

  function builtInStyle(id) {
    return builtInEntry(id, 'the built-in style');
  }

  function builtInStyles() {
    return builtIn.map((entry) => ({ id: entry.id, name: builtInAt(entry).name }));
  }

  // The module's style for the option style: a Style or a built-in style's id.
  function handleOf(value) {
    if (typeof value === 'string') return handles.get(builtInEntry(value, 'option style'));
    const handle = value instanceof Style ? handles.get(value) : undefined;
    if (handle === undefined) {
      throw typeError('ERR_INVALID_ARG_TYPE',
        `option style must be a Style (from parseStyle or builtInStyle) or a built-in style's id, not ${describe(value)}`);
    }
    return handle;
  }

  // Puts the style into the module's settings; the library refuses one that cannot convert in
  // the settings' encoding and form.
  function setStyle(settingsHandle, value, endingWins) {
    const result = wasm._porope_settings_style(settingsHandle, handleOf(value), endingWins ? 1 : 0, scratch);
    if (result === outOfMemoryResult) throw outOfMemory();
    if (result !== 0) throw invalidStyle(result, 'the style cannot be used with Shift_JIS text');
  }

  // Gives the module's memory of a Style back at once, for a caller that makes one at every
  // keystroke (the page's editor): a collection comes late, as the module's memory does not
  // count as the Style's. The Style is unusable afterwards (the option refuses it); settings
  // that hold it keep its tables. Not for built-in styles, which live as long as the module.
  function releaseStyle(style) {
    const handle = handles.get(style);
    if (handle === undefined || builtIn.some((entry) => entry.style === style)) return;
    handles.delete(style);
    freed.unregister(style);
    wasm._porope_style_delete(handle);
  }

  return { Style, parseStyle, builtInStyle, builtInStyles, setStyle, handleOf, reasonOf, releaseStyle };
}

module.exports = { createStyles, styleFaults };
