'use strict';
// Many texts converted in one call of the library, as each call has a cost of its own. The
// texts are joined with a line feed and a mark between them: the line feed stops the stripping
// of the text in front of the mark, and the mark ends the segment, so that each text converts
// exactly as it would alone. The edits that fall in the joins are dropped.
(() => {
  const porope = (globalThis[Symbol.for('porope')] ??= {});
  const join = '\n\u3002';

  // The edits of each text, in the order of the texts, with positions in the text itself. A
  // text with a segment past the read limit keeps the edits in front of it; the conversion
  // goes on with the next text.
  function convertTexts(engine, texts, given) {
    const options = withStyle(engine, given);
    // A style may have marks of its own, without 。, so the join would not end a segment:
    // each text is converted alone.
    if (options.style !== undefined) return texts.map((text) => convertAlone(engine, text, options));
    const lists = [];
    while (lists.length < texts.length) {
      const from = lists.length;
      const result = engine.convertEdits(texts.slice(from).join(join), options);
      const last = result.end === 'normal' ? texts.length - 1 : textAt(texts, from, result.rest);
      lists.push(...split(result.edits, texts.slice(from, last + 1)));
    }
    return lists;
  }

  function convertAlone(engine, text, options) {
    return engine.convertEdits(text, options).edits;
  }

  // One's own style comes as its text, parsed once for as long as the text stays the same.
  let parsed = { engine: null, text: null, style: null };
  function withStyle(engine, { styleText, ...options }) {
    if (styleText === undefined) return options;
    if (parsed.engine !== engine || parsed.text !== styleText) parsed = { engine, text: styleText, style: engine.parseStyle(styleText) };
    return { ...options, style: parsed.style };
  }

  // The text whose part of the joined text, or the join after it, holds the unit.
  function textAt(texts, from, unit) {
    let end = 0;
    for (let index = from; index < texts.length; index += 1) {
      end += texts[index].length + join.length;
      if (unit < end) return index;
    }
    return texts.length - 1;
  }

  function split(edits, texts) {
    const lists = texts.map(() => []);
    let index = 0;
    let start = 0;
    for (const edit of edits) {
      while (index < texts.length && edit.start > start + texts[index].length) {
        start += texts[index].length + join.length;
        index += 1;
      }
      if (index >= texts.length) break;
      if (edit.start >= start && edit.end <= start + texts[index].length) {
        lists[index].push({ start: edit.start - start, end: edit.end - start, text: edit.text });
      }
    }
    return lists;
  }

  porope.batch = { convertTexts };
})();
