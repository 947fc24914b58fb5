'use strict';
// What the extension does in a tab: it converts the page's text (or the blocks a selection
// touches), keeps converting what the page writes afterwards, and gives every text back.
// Only text nodes' data is ever changed. What the scripts share lives under a symbol of the
// extension's own world, where no element's name and no page script reaches.
(() => {
  const porope = (globalThis[Symbol.for('porope')] ??= {});
  if (porope.tab) return;
  const { runsOf, runsWithin, blockOf } = porope.blocks;
  const { placeEdits } = porope.placement;
  const api = extensionApi();
  const followed = { childList: true, subtree: true, characterData: true };
  const isFrame = (element) => element !== null && (element.localName === 'iframe' || element.localName === 'frame');

  // A page may answer a write by taking the text back, at once or in its own time; a node (or,
  // where the page replaces nodes, a block) that it answers this often is left to it.
  const answersAllowed = 3;
  // A change within this many milliseconds of the write counts as an answer, whatever it says.
  const answerWindow = 500;
  // The rounds that follow the page's changes take at most this share of the tab's time.
  const busyShare = 0.05;
  // How often (in milliseconds) and how many times after the last one was found custom elements
  // not yet defined are looked at: defined later, they may make a shadow root that no change of
  // the page's own shows.
  const upgradeCheck = 500;
  const upgradeChecks = 60;

  // The browser's interface for extensions, or null. Chromium leaves out `chrome` or `browser`
  // where the page has an element of that name, which is then found instead: what is found
  // must be the real one.
  function extensionApi() {
    for (const name of ['browser', 'chrome']) {
      const found = Object.getOwnPropertyDescriptor(globalThis, name)?.value ?? globalThis[name];
      if (typeof found?.runtime?.sendMessage === 'function') return found;
    }
    return null;
  }

  // The module, compiled in the tab when the page's policy lets it; null where it does not.
  let engine;
  function localEngine() {
    if (engine === undefined) {
      try {
        engine = porope.engine.create();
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
    if (here !== null) return porope.batch.convertTexts(here, texts, options);
    if (api === null) throw new Error('porope: this page forbids WebAssembly and hides the extension\'s interface (elements named "chrome" and "browser")');
    const answer = await api.runtime.sendMessage({ kind: 'porope-convert', texts, options });
    if (!answer || typeof answer.error === 'string' || !Array.isArray(answer.edits)) {
      throw new Error(api.i18n.getMessage('workerFailed', [answer?.error ?? api.i18n.getMessage('noAnswer')]));
    }
    return answer.edits;
  }

  class Conversion {
    constructor(root, options, follow) {
      this.options = options;
      this.follow = follow;
      // The bodies whose blocks are converted: the page's and its same-origin frames'.
      this.roots = new Set([root]);
      this.root = root;
      // Every node written, with the page's text, ours, and when.
      this.written = new Map();
      this.answers = new WeakMap();
      this.leftToPage = new WeakSet();
      this.reached = new WeakSet();
      this.stopped = false;
      this.observer = follow ? new MutationObserver((records) => this.changed(records)) : null;
      this.blocks = new Set();
      this.added = new Set();
      this.busy = false;
      this.timer = null;
      this.nextRound = 0;
      this.undefinedElements = new Set();
      this.upgrades = null;
      this.upgradeChecksLeft = 0;
      this.reading = {
        textOf: (node) => {
          const mine = this.written.get(node);
          return mine !== undefined && node.data === mine.converted ? mine.original : node.data;
        },
        reach: (found, owner) => this.reach(found, owner),
      };
    }

    async start() {
      this.reach(this.root, null);
      this.awaitUpgrades(this.root);
      await this.convert(runsOf(this.root, true, this.reading));
    }

    // Custom elements in `within` that are not defined yet are looked at now and then, until
    // they are defined or taken away, or for half a minute after the last one was found.
    awaitUpgrades(within) {
      if (!this.follow) return;
      const before = this.undefinedElements.size;
      if (within.matches(':not(:defined)')) this.undefinedElements.add(within);
      for (const element of within.querySelectorAll(':not(:defined)')) this.undefinedElements.add(element);
      if (this.undefinedElements.size === before) return;
      this.upgradeChecksLeft = upgradeChecks;
      this.upgrades ??= setInterval(() => this.checkUpgrades(), upgradeCheck);
    }

    checkUpgrades() {
      for (const element of this.undefinedElements) {
        if (element.isConnected && !element.matches(':defined')) continue;
        this.undefinedElements.delete(element);
        if (element.isConnected && element.shadowRoot !== null) this.added.add(element);
      }
      this.upgradeChecksLeft -= 1;
      if (this.undefinedElements.size === 0 || this.upgradeChecksLeft === 0) {
        clearInterval(this.upgrades);
        this.upgrades = null;
        this.undefinedElements.clear();
      }
      this.schedule();
    }

    // A shadow root or a frame's body met while reading: its changes are followed too, and a
    // frame that loads another document is read again.
    reach(found, owner) {
      if (isFrame(owner) && !this.reached.has(owner)) {
        this.reached.add(owner);
        if (this.follow) {
          owner.addEventListener('load', () => {
            this.added.add(owner);
            this.schedule();
          });
        }
      }
      if (found === null || this.reached.has(found)) return;
      this.reached.add(found);
      if (isFrame(owner)) this.roots.add(found);
      this.observer?.observe(found, followed);
    }

    async convertSelection(selection) {
      const ranges = [];
      for (let index = 0; index < selection.rangeCount; index += 1) ranges.push(selection.getRangeAt(index));
      const runs = runsOf(this.root, true, this.reading);
      const touches = (run) => run.pieces.some((piece) =>
        piece.node !== null && ranges.some((range) => range.intersectsNode(piece.node)));
      const touched = new Set(runs.filter(touches).map((run) => run.block));
      await this.convert(runs.filter((run) => touched.has(run.block)));
    }

    async convert(runs) {
      const left = runs.filter((run) => this.isLeft(run));
      const live = runs.filter((run) => run.length > 0 && !this.isLeft(run));
      const edits = await editsOf(live.map((run) => run.text()), this.options);
      if (this.stopped) return;
      // What the page changed while the texts were away is converted afresh; what this writes
      // is not the page's doing. Where the observer saw nothing, every run is as it was read.
      const meanwhile = this.observer?.takeRecords() ?? null;
      if (meanwhile !== null) this.queue(meanwhile);
      const unchanged = meanwhile !== null && meanwhile.length === 0;
      for (const run of left) this.giveBack(run);
      live.forEach((run, index) => {
        if (this.isLeft(run)) this.giveBack(run);
        else if (unchanged || this.current(run)) this.write(run, edits[index]);
        else this.blocks.add(run.block);
      });
      this.observer?.takeRecords();
      this.schedule();
    }

    isLeft(run) {
      return this.leftToPage.has(run.block) || run.pieces.some((piece) => piece.node !== null && this.leftToPage.has(piece.node));
    }

    current(run) {
      return run.pieces.every((piece) =>
        piece.node === null || (piece.node.isConnected && this.reading.textOf(piece.node) === piece.text));
    }

    write(run, edits) {
      const changed = placeEdits(run, edits);
      const now = performance.now();
      for (const { node, text } of run.pieces) {
        if (node === null) continue;
        const converted = changed.get(node) ?? text;
        if (converted === text) this.written.delete(node);
        else this.written.set(node, { original: text, converted, at: now });
        if (node.data !== converted) node.data = converted;
      }
    }

    // A run left to the page gets back what this wrote into it: the page has it whole.
    giveBack(run) {
      for (const { node } of run.pieces) {
        const mine = node === null ? undefined : this.written.get(node);
        if (mine === undefined) continue;
        if (node.data === mine.converted) node.data = mine.original;
        this.written.delete(node);
      }
    }

    changed(records) {
      this.queue(records);
      this.schedule();
    }

    queue(records) {
      const rewritten = new Set();
      for (const record of records) {
        if (this.leftToPage.has(record.target)) continue;
        const block = blockOf(record.target, this.roots);
        if (block === null) continue;
        this.blocks.add(block);
        if (record.type === 'characterData') {
          rewritten.add(record.target);
          continue;
        }
        // A node taken out may come back elsewhere (a move), so it stays among those written.
        for (const node of record.removedNodes) {
          if (this.answered(node, null)) this.count(block);
        }
        for (const node of record.addedNodes) {
          if (node.nodeType !== Node.ELEMENT_NODE) continue;
          this.added.add(node);
          this.awaitUpgrades(node);
        }
      }
      for (const node of rewritten) if (this.answered(node, node.data)) this.count(node);
    }

    // Whether the page's change to a node that held this extension's text answers the write:
    // its own text put back, or any change made at once.
    answered(node, data) {
      const mine = this.written.get(node);
      if (mine === undefined || data === mine.converted) return false;
      return data === mine.original || performance.now() - mine.at < answerWindow;
    }

    count(key) {
      const answers = (this.answers.get(key) ?? 0) + 1;
      this.answers.set(key, answers);
      if (answers < answersAllowed) return;
      this.leftToPage.add(key);
      this.written.delete(key);
    }

    // One round at a time, each in a task of its own so that the page's own work goes on, and
    // no sooner than the time the last round took allows.
    schedule() {
      if (this.timer !== null || this.busy || this.stopped || (this.blocks.size === 0 && this.added.size === 0)) return;
      this.timer = setTimeout(() => this.round(), Math.max(0, this.nextRound - performance.now()));
    }

    async round() {
      this.timer = null;
      this.busy = true;
      const start = performance.now();
      try {
        await this.convert(this.takeRuns());
      } catch (error) {
        console.error(error);
      } finally {
        const end = performance.now();
        this.nextRound = end + ((end - start) * (1 - busyShare)) / busyShare;
        this.busy = false;
        this.schedule();
      }
    }

    takeRuns() {
      const runs = [];
      for (const block of this.blocks) if (block.isConnected) runsOf(block, false, this.reading, runs);
      for (const element of this.added) if (element.isConnected) runsWithin(element, this.reading, runs);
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
      clearTimeout(this.timer);
      this.timer = null;
      clearInterval(this.upgrades);
      this.undefinedElements.clear();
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

  porope.tab = { press, convertSelection };
})();
