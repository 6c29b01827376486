// Navigation in the browser: the bars' pull-down menus, the slide-over
// menu dragged with a finger or the mouse, bottom sheets swiped down, and
// the keyboard rules of layers (focus stays inside, Escape closes). Events
// go to the server through the shell's "kelo:send" hook.

import { Attr, EventType, Region } from './wire.js';

const screenRoot = document.getElementById('k-screen');

function send(event) {
  document.dispatchEvent(new CustomEvent('kelo:send', { detail: event }));
}

function elementId(node) {
  return node?.closest('[id^="e"]')?.id;
}

// ---- Pull-down menus: open state belongs to this tab, so it is put back
// after every render that redraws the bar.

let openMenu = null; // { pulldown: the data-pulldown value, submenu: bool }

function menuOf(button) {
  return button.parentElement.querySelector(':scope > .k-bar-menu');
}

function showMenu(button, open) {
  const menu = menuOf(button);
  if (!menu) return;
  menu.hidden = !open;
  button.setAttribute('aria-expanded', String(open));
}

function closeMenus(focusButton) {
  if (!openMenu) return;
  const button = screenRoot.querySelector(`[${Attr.Pulldown}="${CSS.escape(openMenu.pulldown)}"]`);
  openMenu = null;
  if (!button) return;
  showMenu(button, false);
  for (const sub of button.parentElement.querySelectorAll(`[${Attr.Submenu}]`)) showMenu(sub, false);
  if (focusButton) button.focus();
}

function restoreMenus() {
  if (!openMenu) return;
  const button = screenRoot.querySelector(`[${Attr.Pulldown}="${CSS.escape(openMenu.pulldown)}"]`);
  if (!button) { openMenu = null; return; }
  if (menuOf(button)?.hidden) showMenu(button, true);
  const sub = button.parentElement.querySelector(`[${Attr.Submenu}]`);
  if (sub && openMenu.submenu && menuOf(sub)?.hidden) showMenu(sub, true);
}

// A drag is not a tap on what it dragged, which the browser may report
// when the pointer is let go.
let dragged = null;
let clicksSuppressedUntil = 0;
function suppressClicks(node) {
  dragged = node;
  clicksSuppressedUntil = performance.now() + 350;
}

document.addEventListener('click', (event) => {
  const target = event.target instanceof Element ? event.target : null;
  if (!target) return;
  if (dragged && performance.now() < clicksSuppressedUntil && (dragged.contains(target) || target.contains(dragged))) {
    event.stopPropagation();
    event.preventDefault();
    return;
  }
  const pulldown = target.closest(`[${Attr.Pulldown}]`);
  const submenu = target.closest(`[${Attr.Submenu}]`);
  const action = target.closest(`.k-bar-menu [${Attr.Action}]`);
  const backdrop = target.closest('.k-backdrop');
  const grabber = target.closest(`[${Attr.SheetGrabber}]`);
  if (pulldown) {
    const wasOpen = openMenu?.pulldown === pulldown.getAttribute(Attr.Pulldown);
    closeMenus(false);
    if (!wasOpen) {
      openMenu = { pulldown: pulldown.getAttribute(Attr.Pulldown), submenu: false };
      showMenu(pulldown, true);
      menuOf(pulldown)?.querySelector('.k-menu-item')?.focus();
    }
  } else if (submenu) {
    const open = menuOf(submenu)?.hidden ?? false;
    showMenu(submenu, open);
    if (openMenu) openMenu.submenu = open;
    if (open) menuOf(submenu).querySelector('.k-menu-item')?.focus();
  } else if (action) {
    const id = elementId(action.closest('.k-navigation'));
    if (id) send({ t: EventType.MenuAction, id, v: action.getAttribute(Attr.Action) });
    closeMenus(true);
  } else if (backdrop) {
    const id = elementId(backdrop.closest('.k-menu-container'));
    if (id) send({ t: EventType.Drawer, id, v: 'backdrop' });
  } else if (grabber) {
    dismissSheet(grabber.closest('.k-sheet'));
  } else {
    if (openMenu && !target.closest('.k-pulldown')) closeMenus(false);
    return;
  }
  // Taken here: the shell must not send it as a tap as well.
  event.stopPropagation();
  event.preventDefault();
}, true);

// ---- The slide-over menu: moved here under the pointer, while the server
// hears begin, the latest move once per frame, and end; the server's drag
// helper then places it.

const dragStartDistance = 8;
let drawerDrag = null;

function containerPoint(container, event) {
  const box = container.getBoundingClientRect();
  return [event.clientX - box.left, event.clientY - box.top];
}

screenRoot.addEventListener('pointerdown', (event) => {
  const drawer = event.target instanceof Element ? event.target.closest('.k-drawer') : null;
  if (!drawer || event.button > 0) return;
  const container = drawer.closest('.k-menu-container');
  const id = elementId(container);
  if (!id) return;
  drawerDrag = {
    drawer, container, id, pointer: event.pointerId, started: false, frame: 0, point: null,
    startX: event.clientX, startY: event.clientY, startLeft: drawer.offsetLeft, width: drawer.offsetWidth,
    origin: containerPoint(container, event),
  };
});

screenRoot.addEventListener('pointermove', (event) => {
  const drag = drawerDrag;
  if (!drag || event.pointerId !== drag.pointer) return;
  const dx = event.clientX - drag.startX;
  if (!drag.started) {
    if (Math.abs(dx) < dragStartDistance || Math.abs(dx) < Math.abs(event.clientY - drag.startY)) return;
    drag.started = true;
    drag.drawer.setAttribute(Attr.ClientOwned, '');
    drag.drawer.classList.add('k-dragging');
    try { drag.drawer.setPointerCapture(drag.pointer); } catch { /* the pointer is already gone */ }
    send({ t: EventType.Drawer, id: drag.id, v: 'begin', n: [...drag.origin, 1] });
  }
  const left = Math.min(0, Math.max(-drag.width, drag.startLeft + dx));
  drag.drawer.style.left = `${left}px`;
  drag.point = containerPoint(drag.container, event);
  if (!drag.frame) {
    drag.frame = requestAnimationFrame(() => {
      drag.frame = 0;
      if (drag.point) send({ t: EventType.Drawer, id: drag.id, v: 'move', n: [...drag.point, 1] });
    });
  }
});

function endDrawerDrag(event) {
  const drag = drawerDrag;
  if (!drag || event.pointerId !== drag.pointer) return;
  drawerDrag = null;
  if (!drag.started) return;
  cancelAnimationFrame(drag.frame);
  const point = containerPoint(drag.container, event);
  send({ t: EventType.Drawer, id: drag.id, v: 'move', n: [...point, 1] });
  send({ t: EventType.Drawer, id: drag.id, v: 'end' });
  drag.drawer.classList.remove('k-dragging');
  drag.drawer.removeAttribute(Attr.ClientOwned);
  suppressClicks(drag.drawer);
}
screenRoot.addEventListener('pointerup', endDrawerDrag);
screenRoot.addEventListener('pointercancel', endDrawerDrag);

// ---- Sheets: the grabber or the bar drags the sheet; far enough down it
// closes (or drops to half height when it may stand there), up it grows.
// The height a sheet stands at belongs to this tab.

const sheetDetents = new Map(); // sheet id -> 'medium' | 'large'
let sheetDrag = null;

function dismissSheet(sheet) {
  const id = sheet?.id;
  if (!id) return;
  sheetDetents.delete(id);
  sheet.style.transform = 'translateY(100%)';
  send({ t: EventType.SheetDismiss, id });
}

function restoreSheets() {
  for (const [id, detent] of sheetDetents) {
    const sheet = document.getElementById(id);
    if (!sheet) sheetDetents.delete(id);
    else if (sheet.getAttribute(Attr.Detent) !== detent) sheet.setAttribute(Attr.Detent, detent);
  }
}

screenRoot.addEventListener('pointerdown', (event) => {
  const target = event.target instanceof Element ? event.target : null;
  const handle = target?.closest(`[${Attr.SheetGrabber}], .k-sheet-navigation > .k-navbar`);
  if (!handle || event.button > 0 || target.closest(`button:not([${Attr.SheetGrabber}]), input, select, textarea`)) return;
  const sheet = handle.closest('.k-sheet');
  if (!sheet) return;
  sheetDrag = { sheet, pointer: event.pointerId, startY: event.clientY, dy: 0, started: false };
});

screenRoot.addEventListener('pointermove', (event) => {
  const drag = sheetDrag;
  if (!drag || event.pointerId !== drag.pointer) return;
  drag.dy = event.clientY - drag.startY;
  if (!drag.started) {
    if (Math.abs(drag.dy) < dragStartDistance) return;
    drag.started = true;
    // The server's renders leave the sheet alone while the finger holds it.
    drag.sheet.setAttribute(Attr.ClientOwned, '');
    drag.sheet.classList.add('k-dragging');
    try { drag.sheet.setPointerCapture(drag.pointer); } catch { /* the pointer is already gone */ }
  }
  drag.sheet.style.transform = `translateY(${Math.max(0, drag.dy)}px)`;
});

function endSheetDrag(event) {
  const drag = sheetDrag;
  if (!drag || event.pointerId !== drag.pointer) return;
  sheetDrag = null;
  if (!drag.started) return;
  const { sheet, dy } = drag;
  sheet.removeAttribute(Attr.ClientOwned);
  sheet.classList.remove('k-dragging');
  sheet.style.transform = '';
  const detents = (sheet.getAttribute(Attr.Detents) ?? 'large').split(' ');
  const detent = sheet.getAttribute(Attr.Detent);
  const far = dy > Math.min(120, sheet.offsetHeight / 4);
  if (far && detent === 'large' && detents.includes('medium')) {
    sheetDetents.set(sheet.id, 'medium');
  } else if (far) {
    dismissSheet(sheet);
  } else if (dy < -dragStartDistance && detent === 'medium' && detents.includes('large')) {
    sheetDetents.set(sheet.id, 'large');
  }
  restoreSheets();
  suppressClicks(sheet);
}
screenRoot.addEventListener('pointerup', endSheetDrag);
screenRoot.addEventListener('pointercancel', endSheetDrag);

// ---- Layers and the keyboard: the topmost open layer keeps the focus, and
// Escape closes it.

const focusable = 'a[href], button:not([disabled]), input:not([disabled]), select:not([disabled]), textarea:not([disabled]), [tabindex]:not([tabindex="-1"])';

function topLayer() {
  const dialog = screenRoot.querySelector(`:scope > [${Attr.Region}="${Region.Dialog}"]`);
  if (dialog && dialog.querySelector('.k-dialog')) return dialog;
  const modals = screenRoot.querySelectorAll(':scope > .k-modal');
  if (modals.length) return modals[modals.length - 1];
  return screenRoot.querySelector('.k-popup') ?? screenRoot.querySelector(`.k-drawer[${Attr.Drawer}="shown"]`);
}

// What the browser's own Tab order skips (tabindex -1: a date picker's
// hidden input, which its visible button stands for) is no stop here either.
function focusablesIn(layer) {
  return Array.from(layer.querySelectorAll(focusable))
    .filter((node) => node.tabIndex >= 0 && !node.closest('[hidden], [inert]') && node.getClientRects().length);
}

// The control Escape presses (aria-keyshortcuts): a panel's close button
// inside the layer, or a page's own close icon where no layer is open. The
// last one in the document is the innermost.
function escapeControl(scope) {
  const controls = Array.from(scope.querySelectorAll('[aria-keyshortcuts="Escape"]'))
    .filter((node) => !node.closest('[hidden], [inert]') && node.getClientRects().length);
  return controls[controls.length - 1];
}

// A dialog's field, else its preferred answer (the one the owner most
// likely wants), else the layer's first control.
function firstFocus(layer) {
  const dialog = layer.querySelector('.k-dialog:last-of-type');
  return dialog?.querySelector('.k-dialog-input') ?? dialog?.querySelector('.k-dialog-button.k-preferred') ?? focusablesIn(layer)[0];
}

function keepFocusIn(layer) {
  if (layer && !layer.contains(document.activeElement)) firstFocus(layer)?.focus();
}

document.addEventListener('keydown', (event) => {
  if (event.key === 'Escape') {
    if (openMenu) { closeMenus(true); event.preventDefault(); return; }
    // Other menus (a row's context menu) close themselves first.
    if (document.activeElement?.closest('[role="menu"]:not(.k-bar-menu)')) return;
    const layer = topLayer();
    const control = escapeControl(layer ?? screenRoot);
    if (control) {
      event.preventDefault();
      // An icon (svg) has no click() of its own.
      control.dispatchEvent(new MouseEvent('click', { bubbles: true, cancelable: true }));
      return;
    }
    if (!layer) return;
    event.preventDefault();
    if (layer.getAttribute(Attr.Region) === Region.Dialog) {
      layer.querySelector('.k-dialog:last-of-type .k-dialog-button.k-cancel')?.click();
    } else if (layer.classList.contains('k-modal')) {
      // A file shown or a pick asked for closes by its own button; under
      // it, the page it was opened from stays as it was.
      const own = layer.querySelector(':scope > .k-viewer-sheet .k-viewer-close, :scope > .k-picker-sheet .k-picker-cancel');
      const sheet = layer.querySelector(':scope > .k-sheet');
      if (own) own.click();
      else if (sheet) dismissSheet(sheet);
      else send({ t: EventType.Back });
    } else {
      const id = elementId(layer.closest('.k-menu-container'));
      if (id) send({ t: EventType.Drawer, id, v: 'backdrop' });
    }
    return;
  }
  if (event.key !== 'Tab' || document.activeElement?.closest('[role="menu"]:not(.k-bar-menu)')) return;
  const layer = topLayer();
  if (!layer) return;
  const items = focusablesIn(layer);
  if (!items.length) { event.preventDefault(); return; }
  const index = items.indexOf(document.activeElement);
  const next = event.shiftKey ? (index <= 0 ? items.length - 1 : index - 1) : (index < 0 || index === items.length - 1 ? 0 : index + 1);
  items[next].focus();
  event.preventDefault();
});

// What a sheet or a dialog covers takes no focus, tap or key. Under a
// dialog the regions are inert. A modal page's layer covers the whole
// screen, so no tap reaches under it, and sends back the focus that goes
// under it: making a long list inert and back would restyle every row. A
// render puts a region's own attributes back, so this runs after each one.
function shieldCovered(layer) {
  const covering = layer?.parentElement === screenRoot && !layer.classList.contains('k-modal') ? layer : null;
  let below = covering !== null;
  for (const region of screenRoot.children) {
    if (region === covering) below = false;
    if (region.inert !== below) region.inert = below;
  }
}

document.addEventListener('focusin', (event) => {
  const layer = topLayer();
  if (!layer?.classList.contains('k-modal') || layer.contains(event.target)) return;
  const region = event.target instanceof Element ? event.target.closest('#k-screen > *') : null;
  if (!region || !(region.compareDocumentPosition(layer) & Node.DOCUMENT_POSITION_FOLLOWING)) return;
  const before = event.relatedTarget;
  (before instanceof HTMLElement && layer.contains(before) ? before : focusablesIn(layer)[0])?.focus();
});

// After each render: put this tab's menu and sheet states back, keep what a
// layer covers out of reach, and bring the focus into a layer that has just
// opened.
let lastLayer = null;
// The control that had the focus when a layer opened over the page, and the
// one that had it last: the focus goes back to what opened a layer once it
// closes, and never stays on the document's body after a render.
let opener = null;
let lastFocused = null;
document.addEventListener('focusin', (event) => {
  if (event.target instanceof HTMLElement) lastFocused = event.target;
});

// The shown page's heading (made focusable for it), else its first control.
function pageStart() {
  const page = screenRoot.querySelector(`:scope > [${Attr.Region}="${Region.Page}"]`);
  if (!page) return null;
  const heading = [...page.querySelectorAll('.k-navbar:not([hidden]) .k-title')].filter((node) => node.checkVisibility?.() ?? true).pop();
  if (heading) {
    if (!heading.hasAttribute('tabindex')) heading.setAttribute('tabindex', '-1');
    return heading;
  }
  return focusablesIn(page)[0] ?? null;
}

function focusLost() {
  const active = document.activeElement;
  return !active || active === document.body || !active.isConnected;
}

new MutationObserver(() => {
  restoreMenus();
  restoreSheets();
  const layer = topLayer();
  shieldCovered(layer);
  if (layer !== lastLayer) {
    if (layer && !lastLayer) opener = lastFocused?.isConnected ? lastFocused : null;
    const closed = lastLayer && !layer;
    lastLayer = layer;
    keepFocusIn(layer);
    if (closed && focusLost()) {
      const back = opener?.isConnected ? opener : (opener?.id ? document.getElementById(opener.id) : null);
      opener = null;
      (back && !back.closest('[inert]') ? back : pageStart())?.focus({ preventScroll: true });
    }
  }
  // A navigation took the focused control away: the new page's start takes it.
  if (!layer && focusLost() && lastFocused && !lastFocused.isConnected) pageStart()?.focus({ preventScroll: true });
}).observe(screenRoot, { childList: true, subtree: true, attributes: true, attributeFilter: ['hidden', 'inert', Attr.Detent, Attr.Drawer] });
