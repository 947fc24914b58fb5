'use strict';
// Many texts converted in one call of the library, as each call has a cost of its own. The
// texts are joined with a line feed and a mark between them: the line feed stops the stripping
// of the text in front of the mark, and the mark ends the segment, so that each text converts
// exactly as it would alone. The edits that fall in the joins are dropped.
(() => {
  const join = '\n\u3002';
  const tooLong = 'ERR_POROPE_SEGMENT_TOO_LONG';

  // The edits of one text that holds a segment past the read limit: those in front of it.
  function editsUpToLimit(engine, text, options) {
    try {
      return engine.convertEdits(text, options).edits;
    } catch (error) {
      if (error.code !== tooLong) throw error;
      return Array.isArray(error.edits) ? error.edits : [];
    }
  }

  // The edits of each text, in the order of the texts; positions are the text's own.
  function convertTexts(engine, texts, options) {
    if (texts.length === 0) return [];
    if (texts.length === 1) return [editsUpToLimit(engine, texts[0], options)];
    let result;
    try {
      result = engine.convertEdits(texts.join(join), options);
    } catch (error) {
      if (error.code !== tooLong) throw error;
      // Only a text with a segment past the limit, or one whose end runs into the join past
      // it, fails: the halves go on their own until the failing text is alone.
      const half = texts.length >> 1;
      return [...convertTexts(engine, texts.slice(0, half), options),
        ...convertTexts(engine, texts.slice(half), options)];
    }
    return split(result.edits, texts);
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
      const end = start + texts[index].length;
      if (edit.start >= start && edit.end <= end) {
        lists[index].push({ start: edit.start - start, end: edit.end - start, text: edit.text });
      }
    }
    return lists;
  }

  globalThis.poropeBatch = { convertTexts };
})();
