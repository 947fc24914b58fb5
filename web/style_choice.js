'use strict';
// The style choice and the editor of one's own style, shared by the web page and the browser
// extension's options page: a select of 「猫（標準）」 (no style), the built-in styles by their
// names and 「自分で書く…」, which shows a text area with line numbers. The text is parsed by the
// library as it is typed; a fault shows its line and the library's Japanese reason beside the
// editor and marks that line, and the style in use stays the last good one. The caller keeps
// what is remembered (state and restore) and is told when the style in use changes (onChange)
// and when the text changes at all (onEdit), a faulty text too, so that no typing is lost.
// What it says is the page's Japanese unless the caller gives words of its own (the extension's
// options page speaks the browser's language).

// The page's words: a fault in the text, its line, a file that is no style, a file unread.
const styleChoiceWords = {
  japanese: true,
  fault: (where) => `この口調は使えません。${where}。結果は前のままです。`,
  faultAt: (line, reason) => `${line}行目: ${reason}`,
  notAStyle: (name, why) => `${name} は口調として開けません。${why}。`,
  unread: (reason) => `開けませんでした: ${reason}`,
};

// What a file name may not hold becomes _, and so do dots and spaces at its end.
function safeFileWord(text) {
  return text.replace(/[/\\:*?"<>|\u0000-\u001f\u007f-\u009f]/gu, '_')
    .replace(/[. ]+$/u, (end) => '_'.repeat(end.length));
}

function createStyleChoice({
  engine, select, editor, text, lines, mark, fault, openInput, saveButton, onChange, onEdit, words = styleChoiceWords,
}) {
  const own = 'own';
  const none = '';
  const builtIn = engine.builtInStyles().filter(({ id }) => id !== 'cat');
  // The style in use for the own choice: the last text that parsed, and its Style.
  let good = { text: null, style: null };
  let shownLines = 0;
  let markedLine = 0;

  for (const { id, name } of builtIn) select.insertBefore(new Option(name, id), select.querySelector(`option[value="${own}"]`));

  // The line numbers beside the text, one element a line, the faulty one marked.
  function showLines() {
    const count = text.value.split('\n').length;
    if (count !== shownLines) {
      const numbers = document.createDocumentFragment();
      for (let line = shownLines + 1; line <= count; line += 1) {
        const number = document.createElement('span');
        number.textContent = String(line);
        numbers.append(number);
      }
      while (lines.childElementCount > count) lines.lastElementChild.remove();
      lines.append(numbers);
      shownLines = count;
      markedLine = markedLine > count ? 0 : markedLine;
    }
    lines.scrollTop = text.scrollTop;
    placeMark();
  }

  function markLine(line) {
    lines.querySelector('.fault')?.classList.remove('fault');
    markedLine = line;
    if (line > 0) lines.children[line - 1]?.classList.add('fault');
    placeMark();
  }

  // The band behind the faulty line of the text, where the text area has scrolled it.
  function placeMark() {
    const row = markedLine > 0 ? lines.children[markedLine - 1] : undefined;
    mark.hidden = row === undefined;
    if (!row) return;
    mark.style.top = `${row.offsetTop - text.scrollTop}px`;
    mark.style.height = `${row.offsetHeight}px`;
  }

  // The fault as the page says it: its line and the library's reason in the page's language.
  function faultText(error) {
    const reason = engine.styleReason(error.fault, words.japanese);
    return error.line > 0 ? words.faultAt(error.line, reason) : reason;
  }

  function showFault(error) {
    fault.textContent = error ? words.fault(faultText(error)) : '';
    markLine(error ? error.line : 0);
  }

  function parseTyped() {
    showLines();
    if (text.value === good.text) {
      showFault(null);
      return false;
    }
    try {
      const made = engine.parseStyle(text.value);
      // The one replaced is used nowhere else: its memory goes back now, not at a collection.
      if (good.style) engine.releaseStyle(good.style);
      good = { text: text.value, style: made };
      showFault(null);
      return true;
    } catch (error) {
      if (error.code !== 'ERR_POROPE_INVALID_STYLE') throw error;
      showFault(error);
      return false;
    }
  }

  // The text of a built-in style, or of none (cat), to start one's own from.
  function sourceOf(choice) {
    return engine.builtInStyle(choice === none ? 'cat' : choice).text;
  }
  const untouched = (value) => value === '' || builtIn.some(({ id }) => sourceOf(id) === value) || value === sourceOf(none);

  let previous = select.value;
  function choose() {
    const choice = select.value;
    editor.hidden = choice !== own;
    if (choice === own && untouched(text.value)) {
      text.value = sourceOf(previous === own ? none : previous);
    }
    previous = choice;
    if (choice === own) parseTyped();
    else showFault(null);
    onChange();
  }

  // A style file: UTF-8 text of at most 256 KiB; what the library refuses of its bytes (not
  // UTF-8, too large) is said, and the editor keeps its text.
  async function openFile(file) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    try {
      engine.parseStyle(bytes);
    } catch (error) {
      if (error.code !== 'ERR_POROPE_INVALID_STYLE') throw error;
      if (error.fault === 'not_utf8' || error.fault === 'too_large') {
        fault.textContent = words.notAStyle(file.name, faultText(error));
        markLine(0);
        return;
      }
    }
    text.value = new TextDecoder('utf-8').decode(bytes);
    text.scrollTop = 0;
    const changed = parseTyped();
    onEdit();
    if (changed) onChange();
  }

  // NAME.style: the name line of the text in use, or of the text typed, made safe.
  function saveName() {
    const named = /^[ \t]*name[ \t]+(.+?)[ \t]*$/mu.exec(text.value)?.[1] ?? good.style?.name ?? '';
    return `${safeFileWord(named) || 'my'}.style`;
  }

  function save() {
    const url = URL.createObjectURL(new Blob([text.value], { type: 'text/plain;charset=utf-8' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = saveName();
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  select.addEventListener('change', choose);
  text.addEventListener('input', () => {
    const changed = parseTyped();
    onEdit();
    if (changed) onChange();
  });
  text.addEventListener('scroll', () => {
    lines.scrollTop = text.scrollTop;
    placeMark();
  });
  openInput.addEventListener('change', () => {
    const [file] = openInput.files;
    openInput.value = '';
    if (file) openFile(file).catch((error) => { fault.textContent = words.unread(error.message); });
  });
  saveButton.addEventListener('click', save);

  return {
    // The style in use: a Style, a built-in id, or undefined for none.
    style() {
      if (select.value === none) return undefined;
      if (select.value === own) return good.style ?? undefined;
      return select.value;
    },
    // What a worker needs to make the same style: the id or the text.
    source() {
      if (select.value === none) return {};
      if (select.value === own) return good.style ? { styleText: good.text } : {};
      return { style: select.value };
    },
    // A word for a converted file's name: the built-in id, one's own style's name, or style.
    word() {
      if (select.value === own) return safeFileWord(good.style?.name ?? '') || 'style';
      return select.value;
    },
    chosen: () => select.value !== none,
    showFault,
    state: () => ({ choice: select.value, text: text.value }),
    // The remembered choice and text; a choice that no longer exists is none.
    restore({ choice, text: stored }) {
      if (typeof stored === 'string') text.value = stored;
      select.value = [...select.options].some((option) => option.value === choice) ? choice : none;
      previous = select.value;
      editor.hidden = select.value !== own;
      if (select.value === own) parseTyped();
    },
  };
}
