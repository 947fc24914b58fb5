'use strict';
// An extension page's words in the browser's language: each element with data-message gets
// that message as its text, the page its language and title.
(() => {
  const porope = (globalThis[Symbol.for('porope')] ??= {});
  const api = globalThis.browser ?? globalThis.chrome;
  const message = (name, substitutions) => api.i18n.getMessage(name, substitutions);

  function translate(page) {
    page.documentElement.lang = message('htmlLanguage');
    for (const element of page.querySelectorAll('[data-message]')) element.textContent = message(element.dataset.message);
  }

  porope.pageText = { message, translate };
})();
