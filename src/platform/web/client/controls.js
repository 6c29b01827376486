// The browser's side of the head's controls: Enter in an editor's fields,
// the Done key and chip of the entries that ask for one, and the pinch, wheel,
// key and double-tap zoom of zoomable scroll views (a zoomed one follows a
// dragged mouse). Delegated from the document; the
// markup carries no handlers.

import { Attr, EventType } from './wire.js';

// ---- Enter (the Done key) completes the entry, which the shell sends. In a
// page's fields it then moves on to the next field, and on the last one
// presses the page's Save where it has one. Otherwise a Done key's keyboard
// closes as the field lets go of the focus, except inside a sheet or
// dialog, which keeps the focus.

const fieldSelector = 'input:not([type="hidden"], [type="file"], .k-picker-input), select, textarea, .k-picker-value';

function usable(node) {
  return !node.disabled && !node.closest('[hidden], [inert]') && node.getClientRects().length > 0;
}

function nextField(page, field) {
  const fields = Array.from(page.querySelectorAll(fieldSelector)).filter(usable);
  const index = fields.indexOf(field);
  return index >= 0 ? fields[index + 1] : undefined;
}

document.addEventListener('keydown', (event) => {
  const field = event.target;
  if (event.key !== 'Enter' || event.isComposing || !(field instanceof HTMLInputElement)
      || field.matches('.k-dialog-input, .k-search-field, .k-picker-input')) return;
  const page = field.closest('.k-page');
  const next = page && nextField(page, field);
  const save = page?.querySelector(`[${Attr.Aid}="SaveButton"]`);
  if (next) {
    event.preventDefault();
    next.focus();
  } else if (save && usable(save)) {
    event.preventDefault();
    // After the shell has queued the field's completion.
    queueMicrotask(() => save.click());
  } else if (field.classList.contains('k-done-key') && !field.closest('.k-modal')) {
    queueMicrotask(() => field.blur());
  }
});

// Touch keyboards for numbers have no Done key: a chip above the keyboard
// stands in for it while such a field has the focus.
const chip = document.createElement('button');
chip.type = 'button';
chip.className = 'k-done-chip-button';
chip.hidden = true;
document.body.append(chip);
let chipField = null;
chip.addEventListener('pointerdown', (event) => event.preventDefault()); // keep the field focused until Done runs
chip.addEventListener('click', () => {
  const field = chipField;
  if (!field) return;
  field.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));
});
document.addEventListener('focusin', (event) => {
  const field = event.target;
  if (!(field instanceof Element) || !field.classList.contains('k-done-chip') || !matchMedia('(pointer: coarse)').matches) return;
  chipField = field;
  chip.textContent = field.getAttribute(Attr.DoneLabel) ?? 'Done';
  chip.hidden = false;
});
document.addEventListener('focusout', (event) => {
  if (event.target === chipField) {
    chipField = null;
    chip.hidden = true;
  }
});

// ---- Zoom: the scale lives here, per view, and survives the server's renders.

const scales = new Map();

function applyZoom(view) {
  const scale = scales.get(view.id) ?? 1;
  if (view.style.getPropertyValue('--k-zoom') !== String(scale)) view.style.setProperty('--k-zoom', String(scale));
}

function zoomBy(view, factor) {
  const low = Number(view.getAttribute(Attr.ZoomMin) ?? 1);
  const high = Number(view.getAttribute(Attr.ZoomMax) ?? 10);
  const scale = Math.min(high, Math.max(low, (scales.get(view.id) ?? 1) * factor));
  scales.set(view.id, scale);
  applyZoom(view);
}

document.addEventListener('wheel', (event) => {
  const view = event.target instanceof Element ? event.target.closest('.k-zoom') : null;
  if (!view) return;
  event.preventDefault();
  zoomBy(view, Math.exp(-event.deltaY / 300));
}, { passive: false });

document.addEventListener('keydown', (event) => {
  const view = event.target instanceof Element && event.target.classList.contains('k-zoom') ? event.target : null;
  if (!view) return;
  if (event.key === '+' || event.key === '=') zoomBy(view, 1.25);
  else if (event.key === '-') zoomBy(view, 0.8);
  else if (event.key === '0') zoomBy(view, 0);
});

// Two fingers: the scale follows the change of their distance.
const pointers = new Map();
let pinch = null;
document.addEventListener('pointerdown', (event) => {
  const view = event.target instanceof Element ? event.target.closest('.k-zoom') : null;
  if (!view || event.pointerType !== 'touch') return;
  pointers.set(event.pointerId, { x: event.clientX, y: event.clientY });
  if (pointers.size === 2) {
    const [a, b] = [...pointers.values()];
    pinch = { view, distance: Math.hypot(a.x - b.x, a.y - b.y) };
  }
});
document.addEventListener('pointermove', (event) => {
  if (!pointers.has(event.pointerId)) return;
  pointers.set(event.pointerId, { x: event.clientX, y: event.clientY });
  if (!pinch || pointers.size !== 2) return;
  const [a, b] = [...pointers.values()];
  const distance = Math.hypot(a.x - b.x, a.y - b.y);
  if (pinch.distance > 0) zoomBy(pinch.view, distance / pinch.distance);
  pinch.distance = distance;
});
for (const type of ['pointerup', 'pointercancel']) {
  document.addEventListener(type, (event) => {
    pointers.delete(event.pointerId);
    if (pointers.size < 2) pinch = null;
  });
}

// A double tap or double click zooms in, and out again.
const DOUBLE_TAP_SCALE = 2.5;
document.addEventListener('dblclick', (event) => {
  const view = event.target instanceof Element ? event.target.closest('.k-zoom') : null;
  if (!view) return;
  event.preventDefault();
  const scale = scales.get(view.id) ?? 1;
  zoomBy(view, scale > 1 ? 1 / scale : DOUBLE_TAP_SCALE / scale);
});

// A zoomed view follows the mouse dragged over it; a drag is no click.
let pan = null;
document.addEventListener('pointerdown', (event) => {
  const view = event.target instanceof Element ? event.target.closest('.k-zoom') : null;
  if (!view || event.pointerType !== 'mouse' || (scales.get(view.id) ?? 1) <= 1) return;
  event.preventDefault();
  pan = { view, x: event.clientX, y: event.clientY, moved: false };
  view.dataset.panned = 'false';
});
document.addEventListener('pointermove', (event) => {
  if (!pan || event.pointerType !== 'mouse') return;
  const dx = event.clientX - pan.x;
  const dy = event.clientY - pan.y;
  if (Math.abs(dx) + Math.abs(dy) > 3) pan.moved = true;
  pan.view.scrollLeft -= dx;
  pan.view.scrollTop -= dy;
  pan.x = event.clientX;
  pan.y = event.clientY;
});
document.addEventListener('pointerup', () => {
  if (!pan) return;
  pan.view.dataset.panned = String(pan.moved);
  pan = null;
});

// A render replaces the view's style: put the scale back.
new MutationObserver(() => {
  for (const view of document.querySelectorAll('.k-zoom')) if (scales.has(view.id)) applyZoom(view);
}).observe(document.getElementById('k-screen'), { subtree: true, childList: true, attributes: true, attributeFilter: ['style'] });

// ---- Charts: a tap on a column, marker or segment, or Enter or Space on
// the focused one, selects it ("select" with the point's index and its
// series' index). Taken in the capture phase, before the shell's own tap.

function selectChartPoint(point) {
  const id = point.closest('.k-chart')?.closest('[id^="e"]')?.id;
  if (!id) return;
  document.dispatchEvent(new CustomEvent('kelo:send', {
    detail: { t: EventType.Select, id, i: Number(point.getAttribute(Attr.Index)), n: [Number(point.getAttribute(Attr.Series))] },
  }));
}

document.addEventListener('click', (event) => {
  const point = event.target instanceof Element && event.target.closest('.k-chart-point');
  if (!point) return;
  event.stopPropagation();
  selectChartPoint(point);
}, true);

document.addEventListener('keydown', (event) => {
  const point = event.target instanceof Element && event.target.closest('.k-chart-point');
  if (!point || (event.key !== 'Enter' && event.key !== ' ')) return;
  event.preventDefault();
  selectChartPoint(point);
});

// ---- An element that answers a tap (role "button" without being one) is
// pressed with Enter or Space, as a button is, unless a handler of its own
// took the key (a chart point: a second press would undo its selection).
document.addEventListener('keydown', (event) => {
  const target = event.target;
  if (event.defaultPrevented) return;
  if (!(target instanceof Element) || !target.matches('[role="button"][tabindex]:not(button)')) return;
  if (event.key !== 'Enter' && event.key !== ' ') return;
  event.preventDefault();
  target.dispatchEvent(new MouseEvent('click', { bubbles: true, cancelable: true }));
});

// ---- A carousel moves by a swipe of a finger or the mouse, and by the
// arrow keys on its dots ("select" with the new position).
function moveCarousel(carousel, step) {
  const id = carousel.closest('[id^="e"]')?.id;
  const count = carousel.querySelectorAll('.k-indicator').length;
  const next = Number(carousel.getAttribute(Attr.Position)) + step;
  if (!id || next < 0 || (count > 0 && next >= count)) return;
  document.dispatchEvent(new CustomEvent('kelo:send', { detail: { t: EventType.Select, id, i: next } }));
}

const SWIPE_DISTANCE = 50;
let swipe = null;
document.addEventListener('pointerdown', (event) => {
  const carousel = event.target instanceof Element ? event.target.closest('.k-carousel') : null;
  swipe = carousel && event.isPrimary ? { carousel, x: event.clientX, y: event.clientY } : null;
});
document.addEventListener('pointerup', (event) => {
  const started = swipe;
  swipe = null;
  if (!started || !event.isPrimary) return;
  const dx = event.clientX - started.x;
  if (Math.abs(dx) < SWIPE_DISTANCE || Math.abs(dx) < 2 * Math.abs(event.clientY - started.y)) return;
  const rightToLeft = getComputedStyle(started.carousel).direction === 'rtl';
  moveCarousel(started.carousel, (dx < 0) !== rightToLeft ? 1 : -1);
});
document.addEventListener('pointercancel', () => { swipe = null; });

let dotsMoved = false;
document.addEventListener('keydown', (event) => {
  const dot = event.target instanceof Element ? event.target.closest('.k-indicator') : null;
  if (!dot || (event.key !== 'ArrowLeft' && event.key !== 'ArrowRight')) return;
  event.preventDefault();
  dotsMoved = true;
  const carousel = dot.closest('.k-carousel');
  const rightToLeft = getComputedStyle(carousel).direction === 'rtl';
  moveCarousel(carousel, (event.key === 'ArrowRight') !== rightToLeft ? 1 : -1);
});

// The focus follows the current dot when the keys moved the slide.
document.addEventListener('kelo:rendered', () => {
  const focused = document.activeElement;
  if (!dotsMoved || !(focused instanceof Element) || !focused.classList.contains('k-indicator')) return;
  if (focused.classList.contains('k-current')) return;
  dotsMoved = false;
  focused.closest('.k-indicators')?.querySelector('.k-current')?.focus();
});

// ---- A field fails its rule while its message (the label that describes
// it) shows a text. The message is drawn again on its own when it changes,
// so the tab sets the field's state after every render.
document.addEventListener('kelo:rendered', () => {
  for (const field of document.querySelectorAll('#k-screen :is(input, select, textarea)[aria-describedby]')) {
    const message = document.getElementById(field.getAttribute('aria-describedby'));
    if (!message?.classList.contains('k-field-message')) continue;
    const invalid = message.textContent.trim() !== '';
    if (invalid) field.setAttribute('aria-invalid', 'true');
    else field.removeAttribute('aria-invalid');
  }
});

// ---- The on-screen keyboard. Where the browser does not shrink the page for
// it (Safari on a phone lays the keyboard over the page), the height it
// covers goes to --k-keyboard-inset, so a full-page text area ends above it.

function followKeyboard() {
  const view = window.visualViewport;
  // A pinch-zoomed view is smaller than the page without any keyboard.
  const covered = view.scale > 1.01 ? 0 : Math.max(0, Math.round(window.innerHeight - view.height - view.offsetTop));
  document.documentElement.style.setProperty('--k-keyboard-inset', `${covered}px`);
}

if (window.visualViewport) {
  window.visualViewport.addEventListener('resize', followKeyboard);
  window.visualViewport.addEventListener('scroll', followKeyboard);
}
