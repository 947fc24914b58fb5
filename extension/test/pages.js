'use strict';
// Pages that make a reader's life hard, shared by the tests in Chromium and Firefox: each has
// the texts to look at (an expression evaluated in the page), which of them the press converts
// and which stay, and what a second press must give back exactly (`deepHtml`: the body, every
// open shadow root and every same-origin frame's body).
const { page } = require('./harness.js');

// Read in the page: the markup of the body with each open shadow root and same-origin frame.
const deepHtml = `(() => {
  const parts = [];
  const walk = (root, name) => {
    parts.push(name + ':' + root.innerHTML);
    for (const element of root.querySelectorAll('*')) {
      if (element.shadowRoot) walk(element.shadowRoot, name + '/' + element.localName + '#shadow');
      const frame = element.localName === 'iframe' ? element.contentDocument : null;
      if (frame?.body) walk(frame.body, name + '/' + (element.id || 'frame'));
    }
  };
  walk(document.body, 'body');
  if (window.closedRoot) walk(window.closedRoot, 'closed');
  return JSON.stringify(parts);
})()`;

// The page writes its text back at once, in a later task, and by replacing the node, each
// time the text is not its own; its own timer goes on meanwhile.
const fighting = page('fighting', `
<p id="at-once">この文は元に戻されます。</p>
<p id="later">この文も<b>あとで</b>戻されます。</p>
<p id="replaced">この文は作り直されます。</p>
<p id="other">ほかの文なのです。</p>
<script>
  window.rewrites = 0;
  window.ticks = 0;
  setInterval(() => { window.ticks += 1; }, 10);
  const atOnce = document.getElementById('at-once').firstChild;
  const later = document.getElementById('later').lastChild;
  const replaced = document.getElementById('replaced');
  const texts = [atOnce.data, later.data, replaced.textContent];
  new MutationObserver(() => {
    if (atOnce.data !== texts[0]) { window.rewrites += 1; atOnce.data = texts[0]; }
    if (later.data !== texts[1]) setTimeout(() => { window.rewrites += 1; later.data = texts[1]; }, 0);
    if (replaced.textContent !== texts[2]) { window.rewrites += 1; replaced.textContent = texts[2]; }
  }).observe(document.body, { subtree: true, characterData: true });
</script>`);

// Elements named as the extension's scripts once named what they share, or as the names the
// module's script looks for, and page scripts that offer their own of what the scripts share.
const names = ['poropeTab', 'poropeEngine', 'poropeBlocks', 'poropeBatch', 'poropePlacement', 'poropeSettings',
  'browser', 'chrome', 'exports', 'module', 'define', 'process', 'createPoropeModule', 'importScripts'];
const named = (ids = names) => page('named', `
${ids.map((name) => `<p class="case" id="${name}">${name}なのです。</p>`).join('\n')}
<form name="porope"><p class="case">フォームの中ですよね。</p></form>
<script>
  const fake = { press() { document.title = 'taken'; }, convertSelection() { document.title = 'taken'; } };
  window.poropeTab = fake;
  window[Symbol.for('porope')] = { tab: fake };
  Object.defineProperty(Object.prototype, Symbol.for('porope'), { get() { return { tab: fake }; } });
</script>`);

// A component with an open shadow root (slots, a code block inside), one with a closed root,
// a frame from srcdoc and one of the same origin, a frame of another origin, and an element
// whose definition comes later; after the press the page defines it, and adds another
// component and another frame.
const componentScript = `
  customElements.define('porope-card', class extends HTMLElement {
    constructor() {
      super();
      this.attachShadow({ mode: 'open' }).innerHTML =
        '<h2><slot name="title"></slot></h2><p class="inside">影の中<b>なのです</b>。<code>です。</code></p><p class="slotted"><slot></slot></p>';
    }
  });
  window.closedRoot = document.getElementById('closed').attachShadow({ mode: 'closed' });
  window.closedRoot.innerHTML = '<p>閉じた影なのです。</p>';
  window.defineLater = () => customElements.define('porope-late', class extends HTMLElement {
    constructor() {
      super();
      this.attachShadow({ mode: 'open' }).innerHTML = '<p>定義の後なのです。</p>';
    }
  });
  window.addLater = () => {
    document.body.insertAdjacentHTML('beforeend', '<porope-card id="later-card"><span slot="title">後の題なのです。</span></porope-card>' +
      '<iframe id="later-frame" srcdoc="<p>後の枠なのです。</p>"></iframe>');
    window.defineLater();
    return new Promise((resolve) => document.getElementById('later-frame').addEventListener('load', resolve));
  };`;
const components = (otherOrigin) => page('components', `
<p class="case">外の文なのです。</p>
<porope-card id="card"><span slot="title">題なのです。</span>本文ですよね。</porope-card>
<div id="closed"></div>
<porope-late id="late"></porope-late>
<iframe id="srcdoc-frame" srcdoc="<p>枠の中なのです。</p><pre>です。</pre>"></iframe>
<iframe id="same-frame" src="/inner"></iframe>
<iframe id="other-frame" src="${otherOrigin}/inner"></iframe>
<script>${componentScript}</script>`);
const inner = page('inner', '<p id="inner">同じ所の枠なのです。</p>');

// The texts of the components page, and whether each converts: the frame of another origin and
// the closed root do not, nor does the code inside the shadow root.
const componentTexts = `JSON.stringify((() => {
  const shadow = document.getElementById('card').shadowRoot;
  const frame = (id) => document.getElementById(id).contentDocument;
  return [
    document.querySelector('.case').textContent,
    document.querySelector('#card [slot=title]').textContent,
    shadow.querySelector('.inside').firstChild.data + shadow.querySelector('.inside b').textContent + shadow.querySelector('.inside b').nextSibling.data,
    shadow.querySelector('.inside code').textContent,
    document.getElementById('card').lastChild.data,
    frame('srcdoc-frame').querySelector('p').textContent,
    frame('srcdoc-frame').querySelector('pre').textContent,
    frame('same-frame').getElementById('inner').textContent,
    window.closedRoot.querySelector('p').textContent,
  ];
})())`;
const componentConverts = [true, true, true, false, true, true, false, true, false];
const laterTexts = `JSON.stringify([
  document.getElementById('late').shadowRoot.querySelector('p').textContent,
  document.querySelector('#later-card [slot=title]').textContent,
  document.getElementById('later-frame').contentDocument.querySelector('p').textContent,
])`;

// A paragraph, and a text node on its own, that the page moves into another block after the press.
const moving = page('moving', '<div id="here"><p id="soon">すぐ動くのです。</p><p id="later">後で動くのです。</p></div>' +
  '<div id="there"><p id="there-too"></p></div>');

// The markup of the components page but for the shadow root that the later definition made.
const beforeDefinition = (html) => JSON.stringify(JSON.parse(html).filter((part) => !part.startsWith('body/porope-late#shadow')));

module.exports = {
  beforeDefinition, moving, deepHtml, fighting, named, names, components, inner, componentTexts, componentConverts, laterTexts };
