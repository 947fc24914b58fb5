'use strict';
// The page: typed text is converted at each keystroke on this thread; a file is converted in a
// worker, block by block, and its converted bytes are kept as a Blob for the download.
const element = (id) => document.getElementById(id);
const input = element('input');
const output = element('output');
const ending = element('ending');
const katakana = element('katakana');
const encoding = element('encoding');
const copy = element('copy');
const fileInput = element('file');
const download = element('download');
const status = element('status');
const progress = element('progress');

const encodingNames = { 'utf-8': 'UTF-8', shift_jis: 'Shift_JIS' };
const workerUrl = URL.createObjectURL(new Blob(
  [element('porope-engine').textContent, '\n', element('porope-worker').textContent],
  { type: 'text/javascript' }));

let openFile = null;
let worker = null;
let result = null;

function settings() {
  return { ending: ending.value, katakana: katakana.checked };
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
    option.textContent = poropeEngine.endingText({ ending: option.value, katakana: katakana.checked });
  }
}

function convertTyped() {
  try {
    output.value = poropeEngine.convert(input.value, settings());
    showStatus();
  } catch (error) {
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
  fileInput.value = '';
  download.disabled = true;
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
  const options = { ...settings(), encoding: encoding.value };
  const job = new Worker(workerUrl);
  worker = job;
  job.onmessage = ({ data }) => {
    if (worker !== job) return;
    if (data.type === 'progress') progress.value = data.total ? data.done / data.total : 1;
    else if (data.type === 'done') showFileResult(file, options, data);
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
  result = { blob: data.blob, name: downloadName(file.name, options.ending) };
  download.disabled = false;
  const how = options.encoding === 'auto' ? '（自動判別）' : '（指定）';
  showStatus(...[
    data.end === 'segment_too_long' ? abnormalEnd() : '',
    `${file.name}: ${encodingNames[data.encoding]}${how}として ${data.inputSize.toLocaleString()} バイトを変換し、` +
      `${data.outputSize.toLocaleString()} バイトになりました。`,
    data.previewOnly ? `結果の欄には先頭の ${data.previewSize.toLocaleString()} バイトだけを表示しています。全体は「変換したファイルを保存」で保存できます。` : '',
  ].filter(Boolean));
}

function showFailure(file, message) {
  stopWorker();
  output.value = '';
  showStatus(`${file.name} を変換できませんでした: ${message}`);
}

function open(file) {
  if (!file) return;
  openFile = file;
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
ending.addEventListener('change', rerun);
katakana.addEventListener('change', () => {
  labelEndings();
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

labelEndings();
convertTyped();
