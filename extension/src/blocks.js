'use strict';
// The page's text as blocks see it. A block is an element that is not laid out inline; its
// text is a run of text nodes in document order, broken by nested blocks, with a line feed for
// each <br>. Form fields, editable regions, code, scripts and ruby readings are left out.
(() => {
  const leftOut = new Set(['input', 'textarea', 'select', 'option', 'script', 'style', 'noscript',
    'template', 'code', 'pre', 'rt', 'rp']);
  const leftOutSelector = [...leftOut].join(',');
  // Layouts whose text flows on in the line around them.
  const inlineDisplays = new Set(['inline', 'contents', 'ruby', 'ruby-base', 'ruby-base-container']);

  const isInline = (element) => inlineDisplays.has(getComputedStyle(element).display);
  const isLeftOut = (element) => leftOut.has(element.localName) || element.isContentEditable;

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

  // The runs of a block's own text and, with `deep`, of every block inside it. `textOf` gives
  // the text that a node is taken to hold.
  function runsOf(block, deep, textOf, runs = []) {
    let run = null;
    const current = () => run ?? (run = runs[runs.push(new Run(block)) - 1]);
    const visit = (parent) => {
      for (let child = parent.firstChild; child !== null; child = child.nextSibling) {
        if (child.nodeType === Node.TEXT_NODE) {
          current().add(child, textOf(child));
        } else if (child.nodeType === Node.ELEMENT_NODE) {
          if (child.localName === 'br') {
            current().add(null, '\n');
            continue;
          }
          const inline = isInline(child);
          if (!inline) run = null;
          if (isLeftOut(child)) continue;
          if (inline) visit(child);
          else if (deep) runsOf(child, true, textOf, runs);
        }
      }
    };
    visit(block);
    return runs;
  }

  // The runs of the blocks inside an element that the page added; its own text, if it is
  // inline, belongs to the block around it.
  function runsWithin(element, textOf, runs = []) {
    if (isLeftOut(element)) return runs;
    if (!isInline(element)) return runsOf(element, true, textOf, runs);
    for (let child = element.firstElementChild; child !== null; child = child.nextElementSibling) {
      runsWithin(child, textOf, runs);
    }
    return runs;
  }

  // The block that holds a node's text, or null where nothing is converted.
  function blockOf(node, root) {
    let element = node.nodeType === Node.ELEMENT_NODE ? node : node.parentElement;
    if (element === null || !root.contains(element)) return null;
    if (element.closest(leftOutSelector) !== null || element.isContentEditable) return null;
    while (element !== root && isInline(element)) element = element.parentElement;
    return element;
  }

  globalThis.poropeBlocks = { runsOf, runsWithin, blockOf };
})();
