'use strict';
// Where a run's edits go among its text nodes. The text an edit replaces leaves every node that
// holds part of it; the new text goes into the node where the edit starts or, for an insertion,
// into the node whose text it follows. Line feeds of <br> are never edited.
(() => {
  const porope = (globalThis[Symbol.for('porope')] ??= {});
  // The new text of each node that changes, as a Map from node to text.
  function placeEdits(run, edits) {
    const changes = new Map();
    const texts = run.pieces.filter((piece) => piece.node !== null);
    const change = (piece, from, to, text) => {
      if (!changes.has(piece)) changes.set(piece, []);
      changes.get(piece).push({ from: from - piece.start, to: to - piece.start, text });
    };
    let first = 0;
    for (const edit of edits) {
      while (first < texts.length && texts[first].start + texts[first].text.length < edit.start) first += 1;
      const anchor = anchorOf(texts, first, edit);
      if (anchor === null) continue;
      let placed = false;
      const last = Math.max(edit.end, edit.start + 1);
      for (let index = first; index < texts.length && texts[index].start < last; index += 1) {
        const piece = texts[index];
        const from = Math.max(edit.start, piece.start);
        const to = Math.min(edit.end, piece.start + piece.text.length);
        if (from > to || (from === to && piece !== anchor)) continue;
        change(piece, from, to, piece === anchor ? edit.text : '');
        if (piece === anchor) placed = true;
      }
      if (!placed) {
        const at = Math.min(Math.max(edit.start, anchor.start), anchor.start + anchor.text.length);
        change(anchor, at, at, edit.text);
      }
    }
    const result = new Map();
    for (const [piece, list] of changes) result.set(piece.node, applied(piece.text, list));
    return result;
  }

  // The node an edit's text goes into: the one that holds its first unit or, for an insertion,
  // the one that ends where it stands; failing those, the next node.
  function anchorOf(texts, first, edit) {
    for (let index = first; index < texts.length; index += 1) {
      const piece = texts[index];
      const end = piece.start + piece.text.length;
      if (edit.start === edit.end ? piece.start < edit.start && edit.start <= end
        : piece.start <= edit.start && edit.start < end) return piece;
      if (piece.start >= edit.start) return piece;
    }
    return texts.length > 0 ? texts[texts.length - 1] : null;
  }

  function applied(text, list) {
    let result = '';
    let at = 0;
    for (const { from, to, text: replacement } of list) {
      result += text.slice(at, from) + replacement;
      at = to;
    }
    return result + text.slice(at);
  }

  porope.placement = { placeEdits };
})();
