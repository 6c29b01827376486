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
  const entry = target.closest('.k-menu-entry');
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
