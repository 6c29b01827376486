// The file sheets. The viewer (region "viewer") shows a file and closes
// with "sheet-dismiss"; a PDF shows inline only where the browser has a PDF
// viewer, else its download link is what there is.
//
// The picker sheet: the server draws it (region "picker") with a file input
// as its Choose button. A browser opens its file chooser only inside a tap;
// when the tap that started the pick still counts as the "open-picker"
// command arrives, the chooser opens at once, else the owner taps Choose.
// The chosen files go to /upload/{pick}; the server closes the sheet once
// it has taken them, or the upload's refusal is shown and the sheet stays.
// Cancel sends "pick-cancel".

import { authorizedFetch } from './connection.js';
import { Attr, EventType } from './wire.js';

function send(event) {
  document.dispatchEvent(new CustomEvent('kelo:send', { detail: event }));
}

function inputOf(pick) {
  return document.querySelector(`.k-picker-sheet[${Attr.Pick}="${CSS.escape(pick)}"] .k-picker-file`);
}

function openChooser(input) {
  if (!input || (navigator.userActivation && !navigator.userActivation.isActive)) return;
  try {
    input.showPicker();
  } catch {
    // Not allowed here after all: the sheet's Choose button stays.
  }
}

// The command may come before the render that draws the sheet.
let awaited = null;
const observer = new MutationObserver(() => {
  const input = awaited && inputOf(awaited);
  if (!input) return;
  awaited = null;
  observer.disconnect();
  openChooser(input);
});

document.addEventListener('kelo:cmd', (event) => {
  if (event.detail?.kind !== 'open-picker' || typeof event.detail.pick !== 'string') return;
  const input = inputOf(event.detail.pick);
  if (input) {
    openChooser(input);
    return;
  }
  awaited = event.detail.pick;
  observer.observe(document.body, { childList: true, subtree: true });
});

// The sheet's own words for a refusal, in the language of the texts.
function refusedText(status, code) {
  let texts = {};
  try {
    texts = JSON.parse(status.getAttribute(Attr.RefusedTexts) ?? '{}');
  } catch {
    // A damaged attribute: the code stands in.
  }
  return texts[String(code)] || texts.other || String(code);
}

async function upload(input) {
  const sheet = input.closest('.k-picker-sheet');
  const status = sheet.querySelector('.k-picker-status');
  const body = new FormData();
  for (const file of input.files) body.append('files', file, file.name);
  if (status) status.textContent = '\u2026';
  try {
    const response = await authorizedFetch('/upload/' + encodeURIComponent(sheet.getAttribute(Attr.Pick)), { method: 'POST', body });
    if (response.ok) return;
    if (response.status === 401) location.reload();
    if (status) status.textContent = refusedText(status, response.status);
  } catch {
    if (status) status.textContent = '\u26a0';
  }
  // The same file may be chosen again.
  input.value = '';
}

document.addEventListener('change', (event) => {
  const input = event.target;
  if (input instanceof HTMLInputElement && input.classList.contains('k-picker-file') && input.files.length > 0) upload(input);
});

document.documentElement.dataset.pdfViewer = String(navigator.pdfViewerEnabled === true);

document.addEventListener('click', (event) => {
  if (!(event.target instanceof Element)) return;
  const cancel = event.target.closest('.k-picker-cancel');
  if (cancel) send({ t: EventType.PickCancel, id: cancel.closest('.k-picker-sheet').getAttribute(Attr.Pick) });
  const close = event.target.closest('.k-viewer-close');
  if (close) send({ t: EventType.SheetDismiss, id: close.closest('.k-viewer-sheet').id });
});
