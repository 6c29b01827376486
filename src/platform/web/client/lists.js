// Lists: a tap on an item of a collection page chooses it; a row's context
// menu opens on a long press (touch), a right click or the row's "⋯" button; the server builds the menu for the row's record
// key and draws it as a popover, which keeps the focus while it is open and
// closes with Escape or a tap beside it. Events go out through main.js's
// queue ("kelo:send").

import { Attr, EventType } from './wire.js';

const LONG_PRESS_MS = 500;
const MOVE_TOLERANCE = 10;

function send(event) {
  document.dispatchEvent(new CustomEvent('kelo:send', { detail: event }));
}

function listIdOf(node) {
  return node.closest(`.k-list, [${Attr.MenuHost}]`)?.id;
}

function openMenu(row) {
  const id = listIdOf(row);
  if (id && row.getAttribute(Attr.Key)) send({ t: EventType.MenuOpen, id, key: row.getAttribute(Attr.Key) });
}

function menuRow(target) {
  const row = target instanceof Element ? target.closest(`[${Attr.Key}][${Attr.Menu}]`) : null;
  return row && !row.closest('.k-menu-layer') ? row : null;
}

// A long press: a finger held still on a row.
let press = null;
let suppressClick = false;

document.addEventListener('pointerdown', (event) => {
  // A click after a long press may never come: the next press starts afresh.
  suppressClick = false;
  if (event.pointerType === 'mouse') return;
  const row = menuRow(event.target);
  if (!row) return;
  const timer = setTimeout(() => {
    press = null;
    suppressClick = true;
    openMenu(row);
  }, LONG_PRESS_MS);
  press = { timer, x: event.clientX, y: event.clientY };
});

function cancelPress() {
  if (press) clearTimeout(press.timer);
  press = null;
}
document.addEventListener('pointermove', (event) => {
  if (press && Math.hypot(event.clientX - press.x, event.clientY - press.y) > MOVE_TOLERANCE) cancelPress();
});
document.addEventListener('pointerup', cancelPress);
// The finger that held a row lifts over the menu: no mouse events, no click
// and no focus change come of it.
document.addEventListener('touchend', (event) => {
  if (suppressClick) event.preventDefault();
}, { passive: false });
document.addEventListener('pointercancel', cancelPress);

document.addEventListener('contextmenu', (event) => {
  const row = menuRow(event.target);
  if (!row) return;
  event.preventDefault();
  // A long press on a touch screen raises this too: one menu is enough, and
  // the click that may follow is not a tap.
  const opened = suppressClick;
  suppressClick = true;
  if (opened) return;
  cancelPress();
  openMenu(row);
});

// Captured before main.js sees the click: the "⋯" button, the menu's
// entries and the backdrop are ours, and the click that ends a long press
// is not a tap on the row.
document.addEventListener('click', (event) => {
  const target = event.target;
  if (!(target instanceof Element)) return;
  // The click that ends a long press is not a tap, neither on the row nor
  // on the menu's backdrop that has appeared under the finger.
  if (suppressClick) {
    suppressClick = false;
    event.stopImmediatePropagation();
    event.preventDefault();
    return;
  }
  const more = target.closest('.k-row-more');
  if (more) {
    event.stopImmediatePropagation();
    const row = menuRow(more);
    if (row) openMenu(row);
    return;
  }
  // A tap on an item of a collection page chooses its record.
  const item = target.closest(`[${Attr.MenuHost}] .k-collection-item[${Attr.Key}]`);
  if (item && !target.closest('.k-menu-layer, button, a, input, select, textarea')) {
    event.stopImmediatePropagation();
    const id = listIdOf(item);
    if (id) send({ t: EventType.Select, id, key: item.getAttribute(Attr.Key) });
    return;
  }
  const layer = target.closest('.k-menu-layer');
  if (!layer) {
    // A tap on a collection's card chooses its record.
    const card = target.closest(`.k-collection-item[${Attr.Key}]`);
    const id = card && listIdOf(card);
    if (id) {
      event.stopImmediatePropagation();
      send({ t: EventType.Select, id, key: card.getAttribute(Attr.Key) });
    }
    return;
  }
  event.stopImmediatePropagation();
  const id = listIdOf(layer);
  if (!id) return;
  const entry = target.closest(`.k-menu-entry, .k-menu-preview[${Attr.Path}]`);
  if (entry) send({ t: EventType.MenuAction, id, v: entry.getAttribute(Attr.Path) });
  else if (!target.closest('.k-menu')) send({ t: EventType.MenuAction, id, v: '' });
}, true);

// The open menu keeps the focus: Tab cycles through its entries, Escape closes it.
document.addEventListener('keydown', (event) => {
  const menu = document.querySelector('.k-menu-layer .k-menu');
  if (!menu) return;
  if (event.key === 'Escape') {
    event.preventDefault();
    const id = listIdOf(menu);
    if (id) send({ t: EventType.MenuAction, id, v: '' });
    return;
  }
  const entries = [...menu.querySelectorAll('.k-menu-entry')];
  if (entries.length === 0) return;
  const at = entries.indexOf(document.activeElement);
  if (event.key === 'Tab' || event.key === 'ArrowDown' || event.key === 'ArrowUp') {
    event.preventDefault();
    const back = event.key === 'ArrowUp' || (event.key === 'Tab' && event.shiftKey);
    const next = at < 0 ? 0 : (at + (back ? entries.length - 1 : 1)) % entries.length;
    entries[next].focus();
  }
}, true);

// The open menu holds the focus: when it appears, changes to its submenu or
// is morphed, the focus goes back to its first entry.
new MutationObserver(() => {
  const menu = document.querySelector('.k-menu-layer .k-menu');
  if (menu && !menu.contains(document.activeElement)) menu.querySelector('.k-menu-entry')?.focus();
}).observe(document.getElementById('k-screen'), { childList: true, subtree: true });

// Rows for the keyboard: Enter on a focused row is its tap, the context-menu
// key or Shift+F10 opens its menu (as a right click does).
document.addEventListener('keydown', (event) => {
  const row = event.target instanceof Element && event.target.matches('.k-cell[tabindex]') ? event.target : null;
  if (!row || event.isComposing) return;
  if (event.key === 'Enter') {
    event.preventDefault();
    // A view of the row that answers taps itself takes the row's tap.
    (row.querySelector(`[${Attr.Tap}]`) ?? row).dispatchEvent(new MouseEvent('click', { bubbles: true, cancelable: true }));
  } else if (event.key === 'ContextMenu' || (event.key === 'F10' && event.shiftKey)) {
    const menuRowFound = menuRow(row);
    if (!menuRowFound) return;
    // Also keeps the browser's own context menu from following.
    event.preventDefault();
    openMenu(menuRowFound);
  }
});

// Long lists: the server draws a window of a long list's rows ([data-start]
// on its rows) between spacers that stand for the rows before and after it
// (.k-rows-space, --k-rows of them). Once the rows in sight come within
// REACH rows of a spacer the tab tells the server which rows they are
// ("rows-shown", [first, end)), and the window follows: after the owner
// scrolls, moves the focus or presses Tab on the window's edge, and after a
// render in the tab the owner uses (two tabs showing the list in different
// places would otherwise pull the window to and fro). A list drawn anew (a
// reload) comes back to the first row the tab showed, kept for the tab's
// session, or else to the one the server was told last ([data-start]).
const REACH = 30; // half the server's margin of rows each side of those in sight
const windowedRows = `.k-rows[${Attr.Start}]`;

function rowPlace(row) {
  return Number(row.getAttribute('aria-posinset')) - 1;
}

function spacerRows(node) {
  return node?.classList.contains('k-rows-space') ? Number(node.style.getPropertyValue('--k-rows')) : 0;
}

// The rows drawn: [first, end) of size.
function drawnRows(rows) {
  const first = spacerRows(rows.firstElementChild);
  const size = Number(rows.querySelector(':scope > .k-cell')?.getAttribute('aria-setsize') ?? first);
  return { first, end: size - spacerRows(rows.lastElementChild), size };
}

// The row at the height y (in the viewport) of the list: a drawn one, or one a spacer stands for.
function rowAt(rows, y) {
  const children = rows.children;
  let low = 0;
  let high = children.length - 1;
  while (low < high) {
    const middle = (low + high + 1) >> 1;
    if (children[middle].getBoundingClientRect().top <= y) low = middle;
    else high = middle - 1;
  }
  const child = children[low];
  const count = spacerRows(child);
  if (!count) return rowPlace(child);
  const before = low === 0 ? 0 : rowPlace(children[low - 1]) + 1;
  const box = child.getBoundingClientRect();
  const within = box.height > 0 ? Math.floor(((y - box.top) / box.height) * count) : 0;
  return before + Math.min(count - 1, Math.max(0, within));
}

function scrollerOf(node) {
  for (let at = node.parentElement; at && at !== document.body; at = at.parentElement) {
    const overflow = getComputedStyle(at).overflowY;
    if ((overflow === 'auto' || overflow === 'scroll') && at.scrollHeight > at.clientHeight) return at;
  }
  return null;
}

// The rows in sight, [first, end), or null when none is.
function shownRows(rows) {
  const box = rows.getBoundingClientRect();
  let top = Math.max(box.top, 0);
  let bottom = Math.min(box.bottom, window.innerHeight);
  const scroller = scrollerOf(rows);
  if (scroller) {
    const view = scroller.getBoundingClientRect();
    top = Math.max(top, view.top);
    bottom = Math.min(bottom, view.bottom);
  }
  if (bottom <= top || rows.children.length === 0) return null;
  return [rowAt(rows, top), rowAt(rows, bottom - 1) + 1];
}

// Lists asked to move, until the next render (or a while, should none come).
const asked = new Map();
const ASK_AGAIN_MS = 1000;

function askRows(rows, shown) {
  const id = listIdOf(rows);
  if (!id || performance.now() - (asked.get(id) ?? -Infinity) < ASK_AGAIN_MS) return;
  asked.set(id, performance.now());
  send({ t: EventType.RowsShown, id, n: shown });
}

const keptPlace = (id) => `kelo-list-row:${id}`;
const started = new WeakSet();
function startList(rows) {
  if (started.has(rows)) return;
  started.add(rows);
  const drawnRow = (place) => rows.querySelector(`:scope > [aria-posinset="${place + 1}"]`);
  const id = listIdOf(rows);
  const kept = id ? sessionStorage.getItem(keptPlace(id)) : null;
  const start = kept !== null && drawnRow(Number(kept)) ? Number(kept) : Number(rows.getAttribute(Attr.Start));
  if (start > 0) drawnRow(start)?.scrollIntoView({ block: 'start', behavior: 'instant' });
}

function followLists() {
  for (const rows of document.querySelectorAll(windowedRows)) {
    startList(rows);
    const shown = shownRows(rows);
    if (!shown) continue;
    const id = listIdOf(rows);
    if (id) sessionStorage.setItem(keptPlace(id), String(shown[0]));
    const drawn = drawnRows(rows);
    if ((drawn.first > 0 && shown[0] - drawn.first < REACH) || (drawn.end < drawn.size && drawn.end - shown[1] < REACH)) askRows(rows, shown);
  }
}

let following = false;
function followSoon() {
  if (following) return;
  following = true;
  requestAnimationFrame(() => {
    following = false;
    followLists();
  });
}
document.addEventListener('scroll', followSoon, { capture: true, passive: true });
document.addEventListener('focusin', followSoon);
document.addEventListener('kelo:rendered', () => {
  asked.clear();
  if (document.hasFocus()) followSoon();
  focusPending();
});
followSoon();

// Tab on the last row drawn (Shift+Tab on the first) with rows beyond it:
// the window moves there first, and the focus follows to the next row.
let pendingFocus = null;
function focusPending() {
  if (!pendingFocus) return;
  // A window that never came leaves the focus where it is.
  if (performance.now() - pendingFocus.at > 2 * ASK_AGAIN_MS) {
    pendingFocus = null;
    return;
  }
  const list = document.getElementById(pendingFocus.id);
  const row = list?.querySelector(`${windowedRows} > .k-cell[aria-posinset="${pendingFocus.place + 1}"]`);
  if (!row) return;
  pendingFocus = null;
  row.focus();
}
document.addEventListener('keydown', (event) => {
  if (event.key !== 'Tab' || !(event.target instanceof Element)) return;
  const row = event.target.closest(`${windowedRows} > .k-cell`);
  if (!row) return;
  // Only a Tab that leaves the row: from its last button, or back from the row itself.
  const last = [...row.querySelectorAll('button, input, select, textarea, [tabindex]')].pop() ?? row;
  if (event.target !== (event.shiftKey ? row : last)) return;
  if (!spacerRows(event.shiftKey ? row.previousElementSibling : row.nextElementSibling)) return;
  const id = listIdOf(row);
  if (!id) return;
  event.preventDefault();
  const place = rowPlace(row) + (event.shiftKey ? -1 : 1);
  pendingFocus = { id, place, at: performance.now() };
  asked.delete(id);
  askRows(row.parentElement, [place, place + 1]);
});
