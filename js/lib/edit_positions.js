'use strict';
// The module reports edits in bytes of the text's UTF-8 form; strings count UTF-16 code units.
// One walk over the input turns the offsets into positions, and the result is the input with the
// edits applied, so it is put together from the input's own pieces and the edits' few texts
// rather than decoded from the module's bytes, which costs more than the conversion.

const replacementCharacter = '\ufffd';

// The unit reached from unit on after size bytes of the text's UTF-8 form, as TextEncoder writes
// it: a lone surrogate takes the three bytes of U+FFFD, and onLone (if given) hears of it. size
// ends on a character, as every offset the converter reports does.
function unitAfter(text, unit, size, onLone) {
  let left = size;
  while (left > 0) {
    const code = text.charCodeAt(unit);
    if (code < 0x80) {
      left -= 1;
    } else if (code < 0x800) {
      left -= 2;
    } else if (code < 0xd800 || code > 0xdfff) {
      left -= 3;
    } else if (code <= 0xdbff && isLowSurrogate(text.charCodeAt(unit + 1))) {
      left -= 4;
      unit += 1;
    } else {
      if (onLone) onLone(unit);
      left -= 3;
    }
    unit += 1;
  }
  return unit;
}

function isLowSurrogate(unit) {
  return unit >= 0xdc00 && unit <= 0xdfff;
}

// The result, the edits as { start, end, text } in code units and the unit where the part not
// converted starts, from the module's table (three numbers an edit: start and end in the input's
// bytes, and the index of its text in texts) and the byte where that part starts. A lone
// surrogate in the converted part, which the conversion turned into U+FFFD, is an edit of its own.
function editsInUnits(input, table, texts, restByte) {
  const edits = [];
  // Appending makes a rope that V8 flattens once, which costs half of what a join of the pieces does.
  let result = '';
  let unit = 0; // the input is in result up to here
  const lone = (at) => {
    result += input.slice(unit, at);
    result += replacementCharacter;
    edits.push({ start: at, end: at + 1, text: replacementCharacter });
    unit = at + 1;
  };
  let walked = 0; // the unit that the walk has reached, and its byte
  let byte = 0;
  for (let k = 0; k < table.length; k += 3) {
    const start = unitAfter(input, walked, table[k] - byte, lone);
    const end = unitAfter(input, start, table[k + 1] - table[k]);
    const text = texts[table[k + 2]];
    result += input.slice(unit, start);
    result += text;
    edits.push({ start, end, text });
    unit = end;
    walked = end;
    byte = table[k + 1];
  }
  const rest = unitAfter(input, walked, restByte - byte, lone);
  result += input.slice(unit, rest);
  return { text: result, edits, rest };
}

module.exports = { editsInUnits };
