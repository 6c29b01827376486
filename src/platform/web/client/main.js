// The shell's glue: the server renders the screen into regions and pushes
// the changed ones as Server-Sent Events; this module morphs them into the
// page and sends the owner's taps, text and choices back, one request at a
// time. Events are taken by delegation only: the markup carries no handlers.

import { Idiomorph } from './idiomorph.esm.js';
// The stream, the queue of events going out and the banner.
import * as connection from './connection.js';
import { fitsShown, regionPlace } from './protocol.js';
import { Attr, EventType, Region } from './wire.js';

const { send } = connection;
const screen = document.getElementById('k-screen');

// The last of this tab's events the render being applied was drawn after.
let renderAck = 0;

const morphOptions = {
  morphStyle: 'outerHTML',
  ignoreActiveValue: true,
  restoreFocus: true,
  callbacks: {
    beforeNodeMorphed(oldNode, newNode) {
      if (oldNode.nodeType !== Node.ELEMENT_NODE) return true;
      if (oldNode.hasAttribute(Attr.ClientOwned)) return false;
      if (!('value' in oldNode)) return true;
      const deliberate = oldNode.getAttribute(Attr.Rev) !== newNode.getAttribute(Attr.Rev);
      // A deliberate change from the server (a new data-rev) reaches even
      // the field the owner is typing in.
      if (deliberate && oldNode === document.activeElement) {
        oldNode.value = oldNode.tagName === 'TEXTAREA' ? newNode.textContent : (newNode.getAttribute('value') ?? '');
      }
      // A render drawn before the field's latest text came in shows an older
      // text of the owner's: what they typed since stays, even in a field
      // they have left.
      if (!deliberate && oldNode !== document.activeElement && isTextField(oldNode)
          && connection.awaitsText(elementId(oldNode), renderAck)) {
        if (newNode.tagName === 'TEXTAREA') newNode.value = oldNode.value;
        else newNode.setAttribute('value', oldNode.value);
      }
      return true;
    },
  },
};

const noFieldMorphOptions = { ...morphOptions, ignoreActiveValue: false };

// The theme's colours arrive as custom properties on the "chrome" region,
// with its light or dark scheme; the whole screen inherits them from the
// screen element.
// Only what changed is set: setting the style again, even to the same
// text, restyles every element on the screen (a long list's rows too).
function applyTheme() {
  const chrome = screen.querySelector(`:scope > [${Attr.Region}="${Region.Chrome}"]`);
  const style = chrome?.getAttribute('style') ?? '';
  if (screen.getAttribute('style') !== style) screen.setAttribute('style', style);
  const scheme = chrome?.getAttribute(Attr.Scheme) ?? 'light';
  if (screen.getAttribute(Attr.Scheme) !== scheme) screen.setAttribute(Attr.Scheme, scheme);
  const lang = chrome?.getAttribute(Attr.Lang);
  if (lang && document.documentElement.lang !== lang) document.documentElement.lang = lang;
  applyBadge(Number(chrome?.getAttribute(Attr.Badge) ?? 0));
}

// The number on the installed program's icon, where the browser has one.
let badge;
function applyBadge(number) {
  if (number === badge || !('setAppBadge' in navigator)) return;
  badge = number;
  (number > 0 ? navigator.setAppBadge(number) : navigator.clearAppBadge()).catch(() => {});
}

// A push builds on the revision before it ("base"); its patches replace
// single elements, by id. A tab that missed a push, or lacks an element a
// patch names, asks for the whole screen again.
function regionOf(id) {
  return screen.querySelector(`:scope > [${Attr.Region}="${CSS.escape(id)}"]`);
}

// Idiomorph's ignoreActiveValue keeps both the value and the content of the
// focused element: right for the field the owner is typing in, wrong for a
// focused button, which would keep the label and icon of what it was (a menu
// entry that opened a submenu would show its title on the submenu's first
// entry). Only a focused form field is spared.
function morph(element, html) {
  const focused = document.activeElement;
  const field = focused && ['INPUT', 'TEXTAREA', 'SELECT'].includes(focused.tagName);
  Idiomorph.morph(element, html, field ? morphOptions : noFieldMorphOptions);
}

function applyRegion(id, html) {
  const existing = regionOf(id);
  if (!html) {
    existing?.remove();
  } else if (existing) {
    morph(existing, html);
  } else {
    const template = document.createElement('template');
    template.innerHTML = html;
    const region = template.content.firstElementChild;
    const shown = Array.from(screen.children, (child) => child.getAttribute(Attr.Region));
    screen.insertBefore(region, screen.children[regionPlace(shown, id)] ?? null);
  }
}

function applyRender(message) {
  if (!fitsShown(message, connection.shownRevision())) {
    connection.resynchronise();
    return;
  }
  renderAck = message.ack ?? 0;
  for (const [id, html] of Object.entries(message.regions)) applyRegion(id, html);
  for (const [id, html] of message.patches ?? []) {
    const element = document.getElementById(id);
    if (!element || !screen.contains(element)) {
      connection.resynchronise();
      return;
    }
    morph(element, html);
  }
  connection.setRevision(message.rev);
  // Which render the tab shows, for whoever needs to know it has caught up.
  document.documentElement.dataset.keloRev = String(message.rev);
  applyTheme();
  // The screen is there and answers taps (the shell page brings no screen).
  document.documentElement.dataset.keloReady = 'true';
  document.dispatchEvent(new CustomEvent('kelo:rendered'));
}
applyTheme();

// Other modules of the shell send their events through the same queue.
document.addEventListener('kelo:send', (event) => send(event.detail));

function elementId(node) {
  return node.closest('[id^="e"]')?.id;
}

function isTextField(node) {
  return (node.tagName === 'TEXTAREA' || (node.tagName === 'INPUT' && ['text', 'email', 'search', 'number', 'tel', 'url', 'password'].includes(node.type)))
    && !node.classList.contains('k-dialog-input');
}

function sendText(field) {
  const id = elementId(field);
  if (id) send({ t: EventType.Text, id, v: field.value, sel: [field.selectionStart ?? 0, field.selectionEnd ?? 0] });
}

document.addEventListener('click', (event) => {
  const target = event.target;
  if (!(target instanceof Element)) return;
  const banner = target.closest('.k-banner');
  if (banner) {
    send({ t: EventType.Banner, id: banner.id });
    return;
  }
  const dialogButton = target.closest('.k-dialog-button');
  if (dialogButton) {
    const dialog = dialogButton.closest('.k-dialog');
    const answer = { t: EventType.Alert, id: dialog.id, i: Number(dialogButton.getAttribute(Attr.Button)) };
    const input = dialog.querySelector('.k-dialog-input');
    if (input) answer.v = input.value;
    send(answer);
    return;
  }
  if (target.closest(`[${Attr.Event}="${EventType.Back}"]`)) {
    send({ t: EventType.Back });
    return;
  }
  const tabButton = target.closest('.k-tab');
  if (tabButton) {
    const id = elementId(tabButton);
    if (id) send({ t: EventType.Tab, id, i: Number(tabButton.getAttribute(Attr.Index)) });
    return;
  }
  const step = target.closest(`[${Attr.Step}]`);
  if (step) {
    const carousel = step.closest(`[${Attr.Position}]`);
    const id = elementId(carousel);
    if (id) send({ t: EventType.Select, id, i: Number(carousel.getAttribute(Attr.Position)) + Number(step.getAttribute(Attr.Step)) });
    return;
  }
  const indexed = target.closest('.k-segment, .k-indicator');
  if (indexed) {
    const id = elementId(indexed.parentElement);
    if (id) send({ t: EventType.Select, id, i: Number(indexed.getAttribute(Attr.Index)) });
    return;
  }
  const pickerValue = target.closest('.k-picker-value');
  if (pickerValue) {
    const input = pickerValue.parentElement.querySelector('.k-picker-input');
    try { input.showPicker(); } catch { input.focus(); }
    return;
  }
  if (target.closest('input, select, textarea, label')) return;
  const id = elementId(target);
  // A keyed button (a search field's cancel) tells which one was tapped.
  const keyed = target.closest(`button[${Attr.Key}]`);
  if (id) send(keyed ? { t: EventType.Tap, id, i: 1, key: keyed.getAttribute(Attr.Key) } : { t: EventType.Tap, id, i: 1 });
});

document.addEventListener('input', (event) => {
  const field = event.target;
  if (!isTextField(field) || event.isComposing) return;
  sendText(field);
});

document.addEventListener('compositionend', (event) => {
  if (isTextField(event.target)) sendText(event.target);
});

document.addEventListener('keydown', (event) => {
  const field = event.target;
  if (event.key !== 'Enter' || event.isComposing || !(field instanceof Element)) return;
  if (field.classList.contains('k-dialog-input')) {
    field.closest('.k-dialog').querySelector('.k-dialog-button:last-of-type')?.click();
  } else if (field.tagName === 'INPUT' && isTextField(field)) {
    const id = elementId(field);
    if (id) send({ t: EventType.Completed, id });
  }
});

document.addEventListener('change', (event) => {
  const field = event.target;
  const id = field instanceof Element ? elementId(field) : undefined;
  if (!id) return;
  if (field.type === 'checkbox') send({ t: EventType.Toggle, id, b: field.checked });
  // An option's value is its item's index; the placeholder shown before a
  // first choice is not an item.
  else if (field.tagName === 'SELECT') send({ t: EventType.Select, id, i: Number(field.value) });
  else if (field.classList.contains('k-picker-input') && field.value) send({ t: field.type === 'time' ? EventType.Time : EventType.Date, id, v: field.value });
});

// The browser's own back (a button, a gesture) is the page's back: one guard
// entry in the history catches it and is put back each time.
history.pushState({ keloGuard: true }, '');
window.addEventListener('popstate', () => {
  send({ t: EventType.Back });
  history.pushState({ keloGuard: true }, '');
});

function reportVisibility() {
  send({ t: EventType.Visibility, b: document.visibilityState === 'visible' });
}
document.addEventListener('visibilitychange', reportVisibility);
reportVisibility();

let viewportTimer = 0;
function reportViewport() {
  // The screen's own width: on a wide window it is a column of phone width.
  send({ t: EventType.Viewport, n: [screen.clientWidth || window.innerWidth, window.innerHeight, window.devicePixelRatio] });
}
window.addEventListener('resize', () => {
  clearTimeout(viewportTimer);
  viewportTimer = setTimeout(reportViewport, 150);
});
reportViewport();

// ---- The stream: a (re)connected tab gets the whole screen first. One-shot
// effects for this tab are handled by the module that knows their kind
// (effects.js: links, downloads, sounds).
connection.start(applyRender, (command) => {
  document.dispatchEvent(new CustomEvent('kelo:cmd', { detail: command }));
});
