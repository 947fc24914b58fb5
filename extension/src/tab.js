'use strict';
// What the extension does in a tab: it converts the page's text (or the blocks a selection
// touches), keeps converting what the page writes afterwards, and gives every text back.
// Only text nodes' data is ever changed.
(() => {
  if (globalThis.poropeTab) return;
  const { runsOf, runsWithin, blockOf } = globalThis.poropeBlocks;
  const { placeEdits } = globalThis.poropePlacement;
  const api = globalThis.browser ?? globalThis.chrome;

  // The module, compiled in the tab when the page's policy lets it; null where it does not.
  let engine;
  function localEngine() {
    if (engine === undefined) {
      try {
        engine = globalThis.poropeEngine.create();
      } catch {
        engine = null;
      }
    }
    return engine;
  }

  // The edits of each text, made here or, where the module cannot run in the tab, by the
  // extension's own worker, all texts in one message.
  async function editsOf(texts, options) {
    const here = localEngine();
    if (here !== null) return globalThis.poropeBatch.convertTexts(here, texts, options);
    const answer = await api.runtime.sendMessage({ kind: 'porope-convert', texts, options });
    if (!answer || typeof answer.error === 'string' || !Array.isArray(answer.edits)) {
      throw new Error(`porope: the extension's worker did not convert: ${answer?.error ?? 'no answer'}`);
    }
    return answer.edits;
  }

  class Conversion {
    constructor(root, options, follow) {
      this.root = root;
      this.options = options;
      this.follow = follow;
      // Every node written, with the page's text and ours.
      this.written = new Map();
      this.stopped = false;
      this.observer = follow ? new MutationObserver((records) => this.changed(records)) : null;
      this.blocks = new Set();
      this.added = new Set();
      this.busy = null;
      this.textOf = (node) => {
        const mine = this.written.get(node);
        return mine !== undefined && node.data === mine.converted ? mine.original : node.data;
      };
    }

    async start() {
      this.observer?.observe(this.root, { childList: true, subtree: true, characterData: true });
      await this.convert(runsOf(this.root, true, this.textOf));
    }

    async convertSelection(selection) {
      const ranges = [];
      for (let index = 0; index < selection.rangeCount; index += 1) ranges.push(selection.getRangeAt(index));
      const runs = runsOf(this.root, true, this.textOf);
      const touches = (run) => run.pieces.some((piece) =>
        piece.node !== null && ranges.some((range) => range.intersectsNode(piece.node)));
      const touched = new Set(runs.filter(touches).map((run) => run.block));
      await this.convert(runs.filter((run) => touched.has(run.block)));
    }

    async convert(runs) {
      const live = runs.filter((run) => run.length > 0);
      const edits = await editsOf(live.map((run) => run.text()), this.options);
      if (this.stopped) return;
      // What the page changed while the texts were away is converted afresh; what this writes
      // is not the page's doing. Where the observer saw nothing, every run is as it was read.
      const meanwhile = this.observer?.takeRecords() ?? null;
      if (meanwhile !== null) this.queue(meanwhile);
      const unchanged = meanwhile !== null && meanwhile.length === 0;
      live.forEach((run, index) => {
        if (unchanged || this.current(run)) this.write(run, edits[index]);
        else this.blocks.add(run.block);
      });
      this.observer?.takeRecords();
      this.schedule();
    }

    current(run) {
      return run.pieces.every((piece) =>
        piece.node === null || (piece.node.isConnected && this.textOf(piece.node) === piece.text));
    }

    write(run, edits) {
      const changed = placeEdits(run, edits);
      for (const { node, text } of run.pieces) {
        if (node === null) continue;
        const converted = changed.get(node) ?? text;
        if (converted === text) this.written.delete(node);
        else this.written.set(node, { original: text, converted });
        if (node.data !== converted) node.data = converted;
      }
    }

    changed(records) {
      this.queue(records);
      this.schedule();
    }

    queue(records) {
      for (const record of records) {
        const block = blockOf(record.target, this.root);
        if (block === null) continue;
        this.blocks.add(block);
        if (record.type !== 'childList') continue;
        for (const node of record.addedNodes) {
          if (node.nodeType === Node.ELEMENT_NODE) this.added.add(node);
        }
      }
    }

    // One round at a time; a round picks up whatever came in while the last one ran.
    schedule() {
      if (this.busy !== null || this.stopped || (this.blocks.size === 0 && this.added.size === 0)) return;
      this.busy = (async () => {
        while (!this.stopped && (this.blocks.size > 0 || this.added.size > 0)) {
          await this.convert(this.takeRuns());
        }
      })().catch((error) => console.error(error)).finally(() => {
        this.busy = null;
      });
    }

    takeRuns() {
      const runs = [];
      for (const block of this.blocks) if (block.isConnected) runsOf(block, false, this.textOf, runs);
      for (const element of this.added) if (element.isConnected) runsWithin(element, this.textOf, runs);
      this.blocks.clear();
      this.added.clear();
      // A text node belongs to one run; a block reached twice gives the same runs twice.
      const seen = new Set();
      return runs.filter((run) => {
        const first = run.pieces.find((piece) => piece.node !== null);
        if (first === undefined || seen.has(first.node)) return false;
        seen.add(first.node);
        return true;
      });
    }

    restore() {
      this.stopped = true;
      this.observer?.disconnect();
      for (const [node, { original, converted }] of this.written) {
        if (node.data === converted) node.data = original;
      }
      this.written.clear();
    }
  }

  let conversion = null;
  const root = () => document.body ?? document.documentElement;

  // The toolbar button and the shortcut: convert the tab, or give it back.
  async function press(options) {
    if (conversion !== null) {
      conversion.restore();
      conversion = null;
      return 'restored';
    }
    conversion = new Conversion(root(), options, true);
    try {
      await conversion.start();
    } catch (error) {
      // A conversion that failed leaves nothing behind: the next press starts afresh.
      conversion.restore();
      conversion = null;
      throw error;
    }
    return 'converted';
  }

  // The context menu's entry: convert the blocks that the selection touches.
  async function convertSelection(options) {
    if (conversion?.follow) return 'converted';
    conversion ??= new Conversion(root(), options, false);
    try {
      await conversion.convertSelection(document.getSelection());
    } catch (error) {
      conversion.restore();
      conversion = null;
      throw error;
    }
    return 'converted';
  }

  globalThis.poropeTab = { press, convertSelection };
})();
