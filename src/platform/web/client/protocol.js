// What the tab decides without a page: where a region goes on the screen,
// whether a push fits what the tab shows, how the stream's frames read, the
// queue of events going out, how long to wait before trying again, and the
// sign-in token in the address's fragment. No DOM here, so that each piece
// can be tried alone.

import { EventType, Region } from './wire.js';

// ---- Regions: chrome, page, modal-N, viewer, picker, dialog, banner, in that order on screen.

export function regionRank(id) {
  if (id === Region.Chrome) return 0;
  if (id === Region.Page) return 1;
  if (id.startsWith(Region.ModalPrefix)) return 1 + Number(id.slice(Region.ModalPrefix.length));
  if (id === Region.Viewer) return 1e6 - 2;
  if (id === Region.Picker) return 1e6 - 1;
  if (id === Region.Banner) return 2e6;
  return 1e6;
}

// The place among the regions on screen (their ids, in order) where a new
// region goes: before the first that comes after it, else at the end.
export function regionPlace(shownIds, id) {
  const rank = regionRank(id);
  const place = shownIds.findIndex((shown) => regionRank(shown) > rank);
  return place < 0 ? shownIds.length : place;
}

// A push builds on the revision before it ("base"); one that does not (the
// tab missed one) cannot be applied. The whole screen has no base.
export function fitsShown(message, shownRevision) {
  return message.base === undefined || message.base === shownRevision;
}

// ---- The stream: Server-Sent Events.

// One block: "event:" names it, "data:" lines make its data, lines starting
// with ":" are comments. A block without data is nothing.
export function parseEventBlock(block) {
  let event = 'message';
  const data = [];
  for (const line of block.split('\n')) {
    if (line.startsWith(':')) continue;
    const colon = line.indexOf(':');
    const field = colon < 0 ? line : line.slice(0, colon);
    const value = colon < 0 ? '' : line.slice(colon + 1).replace(/^ /, '');
    if (field === 'event') event = value;
    else if (field === 'data') data.push(value);
  }
  return data.length > 0 ? { event, data: data.join('\n') } : null;
}

// Takes the stream's text as it comes and hands out its whole blocks, which
// end with an empty line. A line may end in CR LF or CR, even one split
// between two pieces.
export class EventStreamReader {
  #buffer = '';
  #pendingCR = false;

  push(text) {
    let chunk = text;
    if (this.#pendingCR) chunk = chunk.startsWith('\n') ? chunk.slice(1) : chunk;
    this.#pendingCR = chunk.endsWith('\r');
    this.#buffer += chunk.replace(/\r\n?/g, '\n');
    const messages = [];
    let end;
    while ((end = this.#buffer.indexOf('\n\n')) >= 0) {
      const message = parseEventBlock(this.#buffer.slice(0, end));
      this.#buffer = this.#buffer.slice(end + 2);
      if (message) messages.push(message);
    }
    return messages;
  }
}

// ---- Events out: one batch at a time, each event numbered. A batch that
// could not be delivered is held and sent again with the same numbers; a
// newer text of a field replaces one still waiting.
// Each render says the number of the tab's last event it was drawn after
// ("ack"). A field whose latest text the render has not seen shows an older
// text of the owner's there, which must not replace what they typed since.

export class EventQueue {
  #waiting = [];
  #held = null;
  #sequence = 0;
  // Per field, the number of its latest text; Infinity while it waits unnumbered.
  #texts = new Map();

  add(event) {
    if (event.t === EventType.Text) {
      const older = this.#waiting.findIndex((e) => e.t === EventType.Text && e.id === event.id);
      if (older >= 0) this.#waiting.splice(older, 1);
      this.#texts.set(event.id, Infinity);
    }
    this.#waiting.push(event);
  }

  // Whether a render drawn after event number `ack` has not yet seen the
  // field's latest text.
  awaitsText(id, ack) {
    const latest = this.#texts.get(id);
    if (latest === undefined) return false;
    if (latest > ack) return true;
    this.#texts.delete(id);
    return false;
  }

  // How many events wait or are held.
  get pending() {
    return this.#waiting.length + (this.#held?.length ?? 0);
  }

  // The batch to send now: the held one again, or what waits, numbered and
  // stamped with the revision the tab shows; null when there is nothing.
  next(revision) {
    if (!this.#held) {
      if (this.#waiting.length === 0) return null;
      this.#held = this.#waiting.splice(0).map((e) => ({ ...e, seq: ++this.#sequence, rev: revision }));
      for (const e of this.#held) if (e.t === EventType.Text) this.#texts.set(e.id, e.seq);
    }
    return this.#held;
  }

  // The held batch was taken, or refused for good: it is not sent again.
  delivered() {
    this.#held = null;
  }

  // The program was restarted: what waits was meant for a screen it no longer has.
  drop() {
    this.#held = null;
    this.#waiting.length = 0;
    this.#texts.clear();
  }
}

// ---- Trying again after 1, 2, 4… up to 30 seconds.

export function backoffSeconds(attempt) {
  return Math.min(30, 2 ** Math.max(0, attempt - 1));
}

// ---- Texts: "{0}", "{1}"… take the values in turn.

export function formatText(text, ...values) {
  return values.reduce((result, value, index) => result.replaceAll(`{${index}}`, String(value)), text);
}

// ---- Signing in: the one-time token travels in the fragment ("#token=…").

export function signInToken(hash) {
  return new URLSearchParams(hash.replace(/^#/, '')).get('token');
}
