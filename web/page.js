'use strict';
// The page: typed text is converted at each keystroke on this thread; a file is converted in a
// worker, block by block, and its converted bytes are kept as a Blob for the download. The
// ending chosen, the user's own ending, the form, the style chosen and the text of one's own
// style are remembered across visits, nothing else (never the text converted).
const element = (id) => document.getElementById(id);
const input = element('input');
const output = element('output');
const ending = element('ending');
const katakana = element('katakana');
const customField = element('custom-field');
const customEnding = element('custom-ending');
const customCount = element('custom-count');
const encoding = element('encoding');
const copy = element('copy');
const fileInput = element('file');
const download = element('download');
const status = element('status');
const progress = element('progress');
const styleOption = ending.querySelector('option[value="style"]');

const encodingNames = { 'utf-8': 'UTF-8', shift_jis: 'Shift_JIS' };
const workerUrl = URL.createObjectURL(new Blob(
  [element('porope-engine').textContent, '\n', element('porope-worker').textContent],
  { type: 'text/javascript' }));

const customLength = 16;

let openFile = null;
let worker = null;
let result = null;
// The open file's last finished result, which stays when the library refuses a new ending.
let lastResult = null;

// The style's own endings (the choice 「口調の語尾」) give no ending option, as -f without one.
function endingChoice() {
  if (ending.value === 'custom') return { customEnding: customEnding.value };
  return ending.value === 'style' ? {} : { ending: ending.value };
}

function settings() {
  const style = styles.style();
  return { ...endingChoice(), katakana: katakana.checked, ...(style === undefined ? {} : { style }) };
}

// What the worker is given: a style as its id or text, which it makes its own Style from.
function workerSettings() {
  return { ...endingChoice(), katakana: katakana.checked, ...styles.source() };
}

// The choices in the browser's local storage; where there is none, or it refuses, the page
// works as before and remembers nothing.
const remembered = {
  ending: 'porope.ending', custom: 'porope.customEnding', katakana: 'porope.katakana',
  style: 'porope.style', styleText: 'porope.styleText',
};

function storage() {
  try {
    return window.localStorage;
  } catch {
    return null;
  }
}

function remember() {
  try {
    const stored = storage();
    if (!stored) return;
    stored.setItem(remembered.ending, ending.value);
    stored.setItem(remembered.custom, customEnding.value);
    stored.setItem(remembered.katakana, String(katakana.checked));
    const { choice, text } = styles.state();
    stored.setItem(remembered.style, choice);
    stored.setItem(remembered.styleText, text);
  } catch {
    // Full or switched off: the choices are simply not kept.
  }
}

function recall() {
  try {
    const stored = storage();
    if (!stored) return;
    styles.restore({ choice: stored.getItem(remembered.style), text: stored.getItem(remembered.styleText) });
    showStyleEnding();
    const chosen = stored.getItem(remembered.ending);
    if ([...ending.options].some((option) => option.value === chosen)) ending.value = chosen;
    customEnding.value = stored.getItem(remembered.custom) ?? '';
    katakana.checked = stored.getItem(remembered.katakana) === 'true';
  } catch {
    // As remember.
  }
}

// The box's length as the library counts it, in code points; refused says why typing stopped.
function showCustom(refused = false) {
  customField.hidden = ending.value !== 'custom';
  const length = [...customEnding.value].length;
  customCount.textContent = refused ? `${length}/${customLength}文字: 語尾は${customLength}文字までです。` : `${length}/${customLength}文字`;
  customCount.classList.toggle('over', refused || length > customLength);
}

// 「口調の語尾」 is a choice only with a style, and names the ending the style gives.
function showStyleEnding() {
  styleOption.hidden = !styles.chosen();
  if (styleOption.hidden && ending.value === 'style') ending.value = 'nya';
  labelEndings();
}

// Why the library refused the ending, for the status area.
function refusal(reason) {
  const why = {
    too_long: `${customLength}文字までにしてください（いまは${[...customEnding.value].length}文字です）。`,
    control: '改行やタブなどの制御文字は入れられません。',
    not_in_encoding: 'Shift_JIS で書けない文字（絵文字など）が入っているので、Shift_JIS のファイルには使えません。',
    not_utf8: '文字として読めない部分があります。',
  }[reason];
  return [`この語尾は使えません。${why ?? ''}`, '結果は前のままです。'];
}

// The command's message for a segment that outgrew the read limit, without its line end.
function abnormalEnd() {
  return `★ 異常終了した${poropeEngine.endingText(settings())}…。`;
}

function showStatus(...lines) {
  status.textContent = lines.join('\n');
}

function labelEndings() {
  for (const option of ending.options) {
    if (option.value === 'custom' || option.value === 'style') continue;
    option.textContent = poropeEngine.endingText({ ending: option.value, katakana: katakana.checked });
  }
  const style = styles.style();
  styleOption.textContent = style === undefined ? '口調の語尾'
    : `口調の語尾（${poropeEngine.endingText({ style, katakana: katakana.checked }) || 'なし'}）`;
}

function convertTyped() {
  try {
    output.value = poropeEngine.convert(input.value, settings());
    showStatus();
  } catch (error) {
    if (error.code === 'ERR_POROPE_INVALID_ENDING') {
      showStatus(...refusal(error.reason));
      return;
    }
    if (error.code === 'ERR_POROPE_INVALID_STYLE') {
      styles.showFault(error);
      return;
    }
    if (error.code !== 'ERR_POROPE_SEGMENT_TOO_LONG') throw error;
    output.value = error.converted;
    showStatus(abnormalEnd());
  }
}

function stopWorker() {
  if (worker) worker.terminate();
  worker = null;
  progress.hidden = true;
}

function closeFile() {
  stopWorker();
  openFile = null;
  result = null;
  lastResult = null;
  fileInput.value = '';
  download.disabled = true;
}

// The word that the download's name carries: a built-in ending's own, the user's ending as
// written with what a file name may not hold made _, or plain for no ending at all.
// With a style and no ending of its own choosing, the style's word (its id or name) instead.
function endingWord(options) {
  if (options.customEnding === undefined) return options.ending ?? styles.word();
  const written = poropeEngine.endingText({ customEnding: options.customEnding, katakana: options.katakana });
  if (written === '') return 'plain';
  return safeFileWord(written);
}

// nikki.txt with にゃん is saved as nikki.nyan.txt; a name without an extension gets the word
// at its end.
function downloadName(name, word) {
  const dot = name.lastIndexOf('.');
  return dot > 0 ? `${name.slice(0, dot)}.${word}${name.slice(dot)}` : `${name}.${word}`;
}

function convertFile() {
  stopWorker();
  result = null;
  download.disabled = true;
  progress.value = 0;
  progress.hidden = false;
  showStatus(`${openFile.name} を変換しています…`);
  const file = openFile;
  const options = { ...workerSettings(), encoding: encoding.value };
  const job = new Worker(workerUrl);
  worker = job;
  job.onmessage = ({ data }) => {
    if (worker !== job) return;
    if (data.type === 'progress') progress.value = data.total ? data.done / data.total : 1;
    else if (data.type === 'done') showFileResult(file, options, data);
    else if (data.code === 'ERR_POROPE_INVALID_ENDING') keepResult(refusal(data.reason));
    else if (data.code === 'ERR_POROPE_INVALID_STYLE') keepResult([], data);
    else showFailure(file, data.message);
  };
  job.onerror = (event) => {
    event.preventDefault();
    if (worker === job) showFailure(file, event.message);
  };
  job.postMessage({ file, ...options });
}

function showFileResult(file, options, data) {
  stopWorker();
  output.value = data.preview;
  result = { blob: data.blob, name: downloadName(file.name, endingWord(options)) };
  lastResult = result;
  download.disabled = false;
  const how = options.encoding === 'auto' ? '（自動判別）' : '（指定）';
  showStatus(...[
    data.end === 'segment_too_long' ? abnormalEnd() : '',
    `${file.name}: ${encodingNames[data.encoding]}${how}として ${data.inputSize.toLocaleString()} バイトを変換し、` +
      `${data.outputSize.toLocaleString()} バイトになりました。`,
    data.previewOnly ? `結果の欄には先頭の ${data.previewSize.toLocaleString()} バイトだけを表示しています。全体は「変換したファイルを保存」で保存できます。` : '',
  ].filter(Boolean));
}

// The file's last result stays: with an ending's refusal in the status area, or a style's
// fault beside the editor.
function keepResult(lines, styleFault) {
  stopWorker();
  result = lastResult;
  download.disabled = !result;
  showStatus(...lines);
  if (styleFault) styles.showFault(styleFault);
}

function showFailure(file, message) {
  stopWorker();
  output.value = '';
  showStatus(`${file.name} を変換できませんでした: ${message}`);
}

function open(file) {
  if (!file) return;
  openFile = file;
  lastResult = null;
  input.value = '';
  convertFile();
}

function rerun() {
  if (openFile) convertFile();
  else convertTyped();
}

async function copyResult() {
  try {
    await navigator.clipboard.writeText(output.value);
    showStatus('結果をコピーしました。');
  } catch (error) {
    showStatus(`コピーできませんでした: ${error.message}`);
  }
}

function saveResult() {
  if (!result) return;
  const url = URL.createObjectURL(result.blob);
  const link = document.createElement('a');
  link.href = url;
  link.download = result.name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

input.addEventListener('input', () => {
  if (openFile) closeFile();
  convertTyped();
});
ending.addEventListener('change', () => {
  showCustom();
  remember();
  if (ending.value === 'custom') customEnding.focus();
  rerun();
});
// Typing stops at 16 code points, which maxlength (UTF-16 units) cannot count, and the count
// says why; a longer paste goes in, and the library's refusal says why.
customEnding.addEventListener('beforeinput', (event) => {
  if (event.inputType !== 'insertText' || event.isComposing || !event.data) return;
  const { value, selectionStart, selectionEnd } = customEnding;
  const kept = [...value.slice(0, selectionStart)].length + [...value.slice(selectionEnd)].length;
  if (kept + [...event.data].length > customLength) {
    event.preventDefault();
    showCustom(true);
  }
});
customEnding.addEventListener('input', () => {
  showCustom();
  remember();
  rerun();
});
katakana.addEventListener('change', () => {
  labelEndings();
  remember();
  rerun();
});
encoding.addEventListener('change', () => {
  if (openFile) convertFile();
});
fileInput.addEventListener('change', () => open(fileInput.files[0]));
copy.addEventListener('click', copyResult);
download.addEventListener('click', saveResult);

document.addEventListener('dragover', (event) => {
  event.preventDefault();
  document.body.classList.add('dragging');
});
document.addEventListener('dragleave', () => document.body.classList.remove('dragging'));
document.addEventListener('drop', (event) => {
  event.preventDefault();
  document.body.classList.remove('dragging');
  open(event.dataTransfer.files[0]);
});

// A style chosen for the first time speaks with its own endings, as -f does without an ending
// option; back to none, they are no choice.
const styles = createStyleChoice({
  engine: poropeEngine,
  select: element('style'),
  editor: element('style-editor'),
  text: element('style-text'),
  lines: element('style-lines'),
  mark: element('style-mark'),
  fault: element('style-fault'),
  openInput: element('style-file'),
  saveButton: element('style-save'),
  onEdit: remember,
  onChange() {
    const hadStyle = !styleOption.hidden;
    showStyleEnding();
    if (!hadStyle && styles.chosen() && ending.value === 'nya') ending.value = 'style';
    remember();
    rerun();
  },
});

recall();
showStyleEnding();
showCustom();
convertTyped();
