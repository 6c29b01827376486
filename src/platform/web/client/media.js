// The photos of a vehicle in the browser: the grid's drag and drop and the
// swipe viewer's strip. Events go out through main.js's queue ("kelo:send").
//
// Drag and drop: a photo ([data-drag]) of a drop list ([data-drop-list]) is
// dragged with the mouse (HTML drag and drop) or, on a touch screen, held
// for a moment and then moved with the finger. The drop sends "drop" with
// the dragged photo's key and the key of the photo it landed on (none below
// the last). While a drag is under way the list is the browser's: the
// server's renders leave it alone.
//
// The strip: it comes to its first item once ([data-start]); where it comes
// to rest it sends "page-end" with its offset and width; a finger that lets
// go of it between two items sends "page-release" first. A tap on an item
// ([data-key="media-toggle"]) is sent once it is sure no second tap makes it
// a double tap (which zooms, see controls.js). A finger or the mouse moved
// upwards over an item that is not zoomed sends the tap of "media-swipe-up".
// A video the browser cannot play shows its download offer instead.

import { Attr, EventType } from './wire.js';

const HOLD_MS = 350;
const TAP_MS = 300;
const MOVE_TOLERANCE = 8;

function send(event) {
  document.dispatchEvent(new CustomEvent('kelo:send', { detail: event }));
}

function elementId(node) {
  return node?.closest('[id^="e"]')?.id;
}

// ---- Drag and drop of the photos grid.

function dragItem(target) {
  return target instanceof Element ? target.closest(`[${Attr.DropList}] [${Attr.Drag}][${Attr.Key}]`) : null;
}

function dropOn(list, source, target) {
  const onItem = target instanceof Element ? target.closest(`[${Attr.Drag}][${Attr.Key}]`) : null;
  const destination = onItem && list.contains(onItem) ? onItem.getAttribute(Attr.Key) : '';
  if (destination === source) return;
  send({ t: EventType.Drop, id: elementId(list), key: source, v: destination });
}

function own(list, owned) {
  if (owned) list.setAttribute(Attr.ClientOwned, '');
  else list.removeAttribute(Attr.ClientOwned);
}

let mouseDrag = null;
document.addEventListener('dragstart', (event) => {
  const item = dragItem(event.target);
  if (!item) return;
  mouseDrag = { list: item.closest(`[${Attr.DropList}]`), key: item.getAttribute(Attr.Key) };
  event.dataTransfer.setData('text/plain', item.getAttribute(Attr.Key));
  event.dataTransfer.effectAllowed = 'move';
  own(mouseDrag.list, true);
});
document.addEventListener('dragover', (event) => {
  if (mouseDrag && event.target instanceof Element && mouseDrag.list.contains(event.target)) {
    event.preventDefault();
    event.dataTransfer.dropEffect = 'move';
  }
});
document.addEventListener('drop', (event) => {
  if (!mouseDrag || !(event.target instanceof Element) || !mouseDrag.list.contains(event.target)) return;
  event.preventDefault();
  dropOn(mouseDrag.list, mouseDrag.key, event.target);
});
document.addEventListener('dragend', () => {
  if (mouseDrag) own(mouseDrag.list, false);
  mouseDrag = null;
});

// A finger: held still for a moment, then moved.
let touchDrag = null;
let suppressClick = false;

function endTouchDrag() {
  if (!touchDrag) return;
  clearTimeout(touchDrag.timer);
  touchDrag.item.classList.remove('k-dragging');
  touchDrag.over?.classList.remove('k-drop-target');
  if (touchDrag.armed) own(touchDrag.list, false);
  touchDrag = null;
}

document.addEventListener('pointerdown', (event) => {
  suppressClick = false;
  if (event.pointerType !== 'touch') return;
  const item = dragItem(event.target);
  if (!item) return;
  touchDrag = { item, list: item.closest(`[${Attr.DropList}]`), key: item.getAttribute(Attr.Key), x: event.clientX, y: event.clientY,
    armed: false, moved: false, over: null, pointer: event.pointerId };
  touchDrag.timer = setTimeout(() => {
    if (!touchDrag) return;
    touchDrag.armed = true;
    own(touchDrag.list, true);
    item.classList.add('k-dragging');
    // A held photo is being dragged: the row menu's long press (lists.js) is off.
    document.dispatchEvent(new PointerEvent('pointercancel', { pointerId: touchDrag.pointer, pointerType: 'touch' }));
  }, HOLD_MS);
});
document.addEventListener('pointermove', (event) => {
  if (!touchDrag || event.pointerId !== touchDrag.pointer) return;
  const far = Math.hypot(event.clientX - touchDrag.x, event.clientY - touchDrag.y) > MOVE_TOLERANCE;
  // Moved before the hold: the finger scrolls; a row menu that opened: no drag.
  if ((!touchDrag.armed && far) || document.querySelector('.k-menu-layer')) {
    endTouchDrag();
    return;
  }
  if (!touchDrag.armed || !far) return;
  touchDrag.moved = true;
  const under = document.elementFromPoint(event.clientX, event.clientY);
  const over = under?.closest(`[${Attr.Drag}][${Attr.Key}]`) ?? null;
  if (over !== touchDrag.over) {
    touchDrag.over?.classList.remove('k-drop-target');
    over?.classList.add('k-drop-target');
    touchDrag.over = over;
  }
});
// The page must not scroll under a held photo.
document.addEventListener('touchmove', (event) => {
  if (touchDrag?.armed) event.preventDefault();
}, { passive: false });
document.addEventListener('pointerup', (event) => {
  if (!touchDrag || event.pointerId !== touchDrag.pointer) return;
  if (touchDrag.armed && touchDrag.moved) {
    suppressClick = true;
    const under = document.elementFromPoint(event.clientX, event.clientY);
    if (under && touchDrag.list.contains(under)) dropOn(touchDrag.list, touchDrag.key, under);
  }
  endTouchDrag();
});
document.addEventListener('pointercancel', (event) => {
  if (event.isTrusted) endTouchDrag();
});
document.addEventListener('click', (event) => {
  if (!suppressClick) return;
  suppressClick = false;
  event.stopImmediatePropagation();
  event.preventDefault();
}, true);

// ---- The swipe viewer's strip.

const started = new WeakSet();
function startStrips() {
  for (const strip of document.querySelectorAll(`.k-media-strip[${Attr.Start}]`)) {
    if (started.has(strip) || strip.clientWidth === 0) continue;
    started.add(strip);
    strip.scrollTo({ left: Number(strip.getAttribute(Attr.Start)) * strip.clientWidth, behavior: 'instant' });
  }
}
new MutationObserver(startStrips).observe(document.getElementById('k-screen'), { childList: true, subtree: true });

// Let go between two items, the strip glides on to one: the title of the
// item left behind must not stay meanwhile.
document.addEventListener('touchend', (event) => {
  const strip = event.target instanceof Element ? event.target.closest('.k-media-strip') : null;
  if (!strip || event.touches.length > 0 || strip.clientWidth === 0) return;
  const between = Math.abs(strip.scrollLeft / strip.clientWidth - Math.round(strip.scrollLeft / strip.clientWidth));
  const id = elementId(strip);
  if (id && between > 0.001) send({ t: EventType.PageRelease, id });
}, { passive: true });

function reportRest(strip) {
  const id = elementId(strip);
  if (id) send({ t: EventType.PageEnd, id, n: [strip.scrollLeft, strip.clientWidth] });
}
if ('onscrollend' in window) {
  document.addEventListener('scrollend', (event) => {
    if (event.target instanceof Element && event.target.classList.contains('k-media-strip')) reportRest(event.target);
  }, true);
} else {
  // Without scrollend: when the strip has not moved for a moment.
  const timers = new WeakMap();
  document.addEventListener('scroll', (event) => {
    const strip = event.target;
    if (!(strip instanceof Element) || !strip.classList.contains('k-media-strip')) return;
    clearTimeout(timers.get(strip));
    timers.set(strip, setTimeout(() => reportRest(strip), 150));
  }, true);
}

// A swipe up: mostly upwards, far enough, one finger, over an item at its
// own size (a zoomed one pans instead). Touch events, not pointer events: the
// browser cancels a finger's pointer once it takes the move for a scroll.
const SWIPE_UP_DISTANCE = 50;
let upward = null;
let swipedUp = false;

function startUpward(target, x, y) {
  const strip = target instanceof Element ? target.closest('.k-media-strip') : null;
  const view = target instanceof Element ? target.closest('.k-media-zoom') : null;
  const zoomed = view && Number(view.style.getPropertyValue('--k-zoom') || 1) > 1;
  upward = strip && !zoomed ? { strip, x, y } : null;
}

function endUpward(x, y) {
  const started = upward;
  upward = null;
  if (!started) return false;
  const rise = started.y - y;
  if (rise < SWIPE_UP_DISTANCE || rise < 2 * Math.abs(x - started.x)) return false;
  const id = elementId(started.strip);
  if (id) send({ t: EventType.Tap, id, i: 1, key: 'media-swipe-up' });
  return true;
}

document.addEventListener('touchstart', (event) => {
  if (event.touches.length !== 1) {
    upward = null;
    return;
  }
  startUpward(event.target, event.touches[0].clientX, event.touches[0].clientY);
}, { passive: true });
document.addEventListener('touchend', (event) => {
  const touch = event.changedTouches[0];
  if (touch && event.touches.length === 0) endUpward(touch.clientX, touch.clientY);
  else upward = null;
}, { passive: true });
document.addEventListener('touchcancel', () => { upward = null; });
document.addEventListener('pointerdown', (event) => {
  swipedUp = false;
  if (event.pointerType === 'mouse' && event.button === 0) startUpward(event.target, event.clientX, event.clientY);
});
document.addEventListener('pointerup', (event) => {
  // The click that ends a swipe of the mouse is no tap.
  if (event.pointerType === 'mouse') swipedUp = endUpward(event.clientX, event.clientY);
});

let pendingTap = null;
document.addEventListener('click', (event) => {
  const view = event.target instanceof Element ? event.target.closest('.k-media-zoom') : null;
  if (!view) return;
  event.stopImmediatePropagation();
  const panned = view.dataset.panned === 'true' || swipedUp;
  delete view.dataset.panned;
  swipedUp = false;
  if (panned) return;
  if (pendingTap) {
    // The second tap of a double tap: the zoom's, not a toggle.
    clearTimeout(pendingTap);
    pendingTap = null;
    return;
  }
  pendingTap = setTimeout(() => {
    pendingTap = null;
    const id = elementId(view);
    if (id) send({ t: EventType.Tap, id, i: 1, key: view.getAttribute(Attr.Key) });
  }, TAP_MS);
}, true);

document.addEventListener('error', (event) => {
  const video = event.target;
  if (!(video instanceof HTMLVideoElement) || !video.classList.contains('k-media-video')) return;
  const offer = video.parentElement?.querySelector('.k-media-unplayable');
  if (!offer) return;
  offer.setAttribute(Attr.ClientOwned, '');
  offer.hidden = false;
  video.hidden = true;
}, true);
