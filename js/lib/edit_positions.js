'use strict';
// The module reports edits in bytes of the UTF-8 forms; strings count UTF-16 code units. One walk
// over the input turns the offsets into positions, and the edits' texts are cut from the result,
// where the text between edits is the input's own, so only the edits' texts are walked there.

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

// The edits as { start, end, text } in code units, from the module's table (four numbers an edit:
// start and end in the input's bytes, and where its text starts and ends in the result's), and
// the unit where the part not converted starts, from its byte. A lone surrogate in the converted
// part, which the conversion turned into U+FFFD, is an edit of its own.
function editsInUnits(input, result, table, count, restByte) {
  const edits = [];
  const lone = (unit) => edits.push({ start: unit, end: unit + 1, text: replacementCharacter });
  let unit = 0;
  let byte = 0;
  let grown = 0; // how many more units the result has than the input, up to unit
  for (let k = 0; k < 4 * count; k += 4) {
    const start = unitAfter(input, unit, table[k] - byte, lone);
    unit = unitAfter(input, start, table[k + 1] - table[k]);
    byte = table[k + 1];
    const textStart = start + grown;
    const textEnd = unitAfter(result, textStart, table[k + 3] - table[k + 2]);
    edits.push({ start, end: unit, text: result.slice(textStart, textEnd) });
    grown += textEnd - textStart - (unit - start);
  }
  return { edits, rest: unitAfter(input, unit, restByte - byte, lone) };
}

module.exports = { editsInUnits };
