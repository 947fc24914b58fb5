'use strict';
// The page's text as blocks see it. A block is an element that is not laid out inline; its
// text is a run of text nodes in the order they are shown, broken by nested blocks, with a line
// feed for each <br>. The order is the one the page is drawn in: an open shadow root stands for
// its host's children, a slot for the nodes given to it, and a same-origin frame's document is
// read as blocks of its own. Form fields, editable regions, code, scripts and ruby readings are
// left out.
(() => {
  const porope = (globalThis[Symbol.for('porope')] ??= {});
  const leftOut = new Set(['input', 'textarea', 'select', 'option', 'script', 'style', 'noscript',
    'template', 'code', 'pre', 'rt', 'rp']);
  const frames = new Set(['iframe', 'frame']);
  // Layouts whose text flows on in the line around them.
  const inlineDisplays = new Set(['inline', 'contents', 'ruby', 'ruby-base', 'ruby-base-container']);

  // The element's own window computes its style, as a frame's element is not of this one.
  const styleOf = (element, view) => (view ?? element.ownerDocument.defaultView ?? window).getComputedStyle(element);
  const isInline = (element, view) => inlineDisplays.has(styleOf(element, view).display);
  const isLeftOut = (element) => leftOut.has(element.localName) || element.isContentEditable;

  // The body of a frame's document where this page may read it (same origin), else null.
  function frameBody(element) {
    try {
      return element.contentDocument?.body ?? null;
    } catch {
      return null;
    }
  }

  // The nodes shown in an element's place, or null where they are its own children: its open
  // shadow root's, or a slot's assigned nodes (its own children are the fallback).
  function shownInstead(node) {
    if (node.nodeType !== Node.ELEMENT_NODE) return null;
    const shadow = node.shadowRoot;
    if (shadow) return shadow.childNodes;
    if (node.localName !== 'slot') return null;
    const assigned = node.assignedNodes();
    return assigned.length > 0 ? assigned : null;
  }

  // Calls `each` with every node shown in an element's place, in order.
  function forShownChildren(node, each) {
    const instead = shownInstead(node);
    if (instead === null) {
      for (let child = node.firstChild; child !== null; child = child.nextSibling) each(child);
    } else {
      for (const child of instead) each(child);
    }
  }

  // Where a node is shown: in its slot, or its shadow root's host, or its parent.
  function shownParent(node) {
    if (node.assignedSlot) return node.assignedSlot;
    const parent = node.parentNode;
    return parent !== null && parent.nodeType === Node.DOCUMENT_FRAGMENT_NODE && parent.host ? parent.host : parent;
  }

  // A run's text and where each piece of it comes from: a text node, or null for a <br>.
  class Run {
    constructor(block) {
      this.block = block;
      this.pieces = [];
      this.length = 0;
    }

    add(node, text) {
      this.pieces.push({ node, start: this.length, text });
      this.length += text.length;
    }

    text() {
      return this.pieces.map((piece) => piece.text).join('');
    }
  }

  // The runs of a block's own text and, with `deep`, of every block inside it. In `reading`,
  // `textOf` gives the text that a node is taken to hold, and `reach` hears of each shadow root
  // and frame met, so that changes in it are followed too.
  function runsOf(block, deep, reading, runs = []) {
    let run = null;
    const view = block.ownerDocument.defaultView;
    const current = () => run ?? (run = runs[runs.push(new Run(block)) - 1]);
    const take = (child) => {
      if (child.nodeType === Node.TEXT_NODE) {
        current().add(child, reading.textOf(child));
      } else if (child.nodeType === Node.ELEMENT_NODE) {
        if (child.localName === 'br') {
          current().add(null, '\n');
        } else if (frames.has(child.localName)) {
          run = null;
          if (deep) runsOfFrame(child, reading, runs);
        } else {
          const inline = isInline(child, view);
          if (!inline) run = null;
          if (isLeftOut(child)) return;
          if (inline) visit(child);
          else if (deep) runsOf(child, true, reading, runs);
        }
      }
    };
    const visit = (parent) => {
      const shadow = parent.shadowRoot;
      if (shadow) reading.reach(shadow, parent);
      forShownChildren(parent, take);
    };
    visit(block);
    return runs;
  }

  function runsOfFrame(element, reading, runs) {
    const body = frameBody(element);
    reading.reach(body, element);
    if (body !== null) runsOf(body, true, reading, runs);
  }

  // The runs of the blocks inside an element that the page added; its own text, if it is
  // inline, belongs to the block around it.
  function runsWithin(element, reading, runs = []) {
    if (frames.has(element.localName)) {
      runsOfFrame(element, reading, runs);
      return runs;
    }
    if (isLeftOut(element)) return runs;
    if (!isInline(element)) return runsOf(element, true, reading, runs);
    if (element.shadowRoot) reading.reach(element.shadowRoot, element);
    forShownChildren(element, (child) => {
      if (child.nodeType === Node.ELEMENT_NODE) runsWithin(child, reading, runs);
    });
    return runs;
  }

  // The block that holds a node's text, or null where nothing is converted: outside the roots
  // (the page's body and the frames' bodies) or inside something left out.
  function blockOf(node, roots) {
    let block = null;
    for (let at = node; at !== null; at = shownParent(at)) {
      if (at.nodeType !== Node.ELEMENT_NODE) continue;
      if (isLeftOut(at)) return null;
      const root = roots.has(at);
      if (block === null && (root || !isInline(at))) block = at;
      if (root) return block;
    }
    return null;
  }

  porope.blocks = { runsOf, runsWithin, blockOf };
})();
