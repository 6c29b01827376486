// The tab's connection to the program: the session's secret, the event
// stream, the queue of events going out, and the banner that says when the
// logbook cannot be reached.
//
// The session cookie reaches every server on this host, whatever its port,
// so the program also wants the session's secret in a header of every
// request. The page gets it by proving this browser's key (credential.js)
// and holds it in memory only. That is why the stream is a fetch (an
// EventSource cannot send headers) and why no address carries it.
//
// Events go out one batch at a time, each event with its sequence number.
// A batch that could not be delivered is held and sent again, with the same
// numbers, once the stream is back from the same run of the program, so
// that the program never applies it twice; a program that was restarted in
// between knows nothing of the screen they were meant for, so they are
// dropped and the banner says so.

import { forgetKey, provenSecret } from './credential.js';
import { EventQueue, EventStreamReader, backoffSeconds, formatText } from './protocol.js';
import { Attr, Region } from './wire.js';

export const tab = 't' + Array.from(crypto.getRandomValues(new Uint8Array(12)), (b) => b.toString(16).padStart(2, '0')).join('');

let secret = null;

// A request of this page with the session's secret.
export function authorizedFetch(url, init = {}) {
  return fetch(url, {
    ...init,
    credentials: 'same-origin',
    cache: 'no-store',
    headers: { ...(init.headers ?? {}), 'X-Kelo-Session': secret ?? '' },
  });
}

// This browser is signed out (or never signed in): the address shows the
// sign-in page again, which signs in with a token the address still holds.
async function signedOut() {
  secret = null;
  await forgetKey();
  location.replace('/' + location.hash);
}

export async function signOut() {
  try {
    await authorizedFetch('/logout', { method: 'POST' });
  } finally {
    history.replaceState(null, '', location.pathname + location.search);
    signedOut();
  }
}

// ---- The banner: a live status line of its own, outside the regions the
// program draws, so that no render replaces it.

const banner = document.createElement('div');
banner.id = 'k-connection';
banner.className = 'k-connection';
banner.setAttribute('role', 'status');
banner.setAttribute('aria-live', 'polite');
banner.hidden = true;
document.body.append(banner);
let bannerTimer = 0;

function say(state, text, lingerMs = 0) {
  clearTimeout(bannerTimer);
  document.documentElement.dataset.keloConnection = state;
  banner.dataset.state = state;
  banner.textContent = text;
  banner.hidden = !text;
  if (lingerMs > 0) bannerTimer = setTimeout(() => { banner.hidden = true; }, lingerMs);
}

// In the current language, as the last screen brought them; before the
// first screen, in English.
function text(key, fallback, ...values) {
  let texts = {};
  try {
    texts = JSON.parse(document.querySelector(`#k-screen > [${Attr.Region}="${Region.Chrome}"]`)?.getAttribute(Attr.ConnectionTexts) ?? '{}');
  } catch {
    // A damaged attribute: the English texts stand in.
  }
  return formatText(texts[key] ?? fallback, ...values);
}

// ---- Events out.

const queue = new EventQueue();
let inFlight = false;
let revision = 0;
let connected = false;

export function setRevision(rev) {
  revision = rev;
}

// The render the tab shows, which the next push must build on.
export function shownRevision() {
  return revision;
}

// Whether a render drawn after the tab's event number `ack` has not yet
// seen the field's latest text.
export function awaitsText(id, ack) {
  return queue.awaitsText(id, ack);
}

export function send(event) {
  queue.add(event);
  // Before the first connection nothing was lost yet.
  if (!connected && wasLost && banner.dataset.state === 'lost') sayUnreachable();
  flush();
}

async function flush() {
  if (inFlight || !connected) return;
  const batch = queue.next(revision);
  if (!batch) return;
  inFlight = true;
  let retryMs = 0;
  try {
    const response = await authorizedFetch('/events', {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ tab, events: batch }),
    });
    if (response.status === 401) {
      signedOut();
      return;
    }
    // Taken, or refused for good (a batch the program cannot read): either
    // way it is not sent again. One whose earlier copy the program is still
    // taking is tried again shortly.
    if (response.status === 409) retryMs = 200;
    else queue.delivered();
  } catch {
    // The program is gone for now: the batch waits for the stream.
    retryMs = -1;
    lost();
  } finally {
    inFlight = false;
  }
  if (retryMs === 0) flush();
  else if (retryMs > 0) setTimeout(flush, retryMs);
}

// ---- The stream.

let run = null;             // the program's run the screen belongs to
let controller = null;
let attempt = 0;
let retryTimer = 0;
let wasLost = false;
let started = false;
let handlers = { render() {}, command() {} };

function sayUnreachable() {
  say('lost', queue.pending > 0
    ? text('unreachableHeld', 'The logbook cannot be reached. What you did is sent once it is back, unless it was restarted in between.')
    : text('unreachable', 'The logbook cannot be reached. Trying again…'));
}

function scheduleReconnect(seconds) {
  clearTimeout(retryTimer);
  retryTimer = setTimeout(openStream, seconds * 1000);
}

function lost() {
  if (!started) return;
  controller?.abort();
  controller = null;
  if (connected) attempt = 0;
  connected = false;
  wasLost = true;
  sayUnreachable();
  attempt += 1;
  scheduleReconnect(backoffSeconds(attempt));
}

function opened(message) {
  const restarted = run !== null && message.run !== run;
  run = message.run;
  connected = true;
  attempt = 0;
  const unsent = queue.pending > 0;
  // What waits, and the texts the old run had not shown yet, were meant for a screen it no longer has.
  if (restarted) queue.drop();
  if (restarted && unsent) {
    // A loss, not a success: it wears the failure's colour.
    say('failed', text('notSent', 'The logbook was restarted; what you did while it could not be reached was not saved.'), 15000);
  } else if (wasLost) {
    say('back', text('reconnected', 'Connected to the logbook again.'), 4000);
  } else {
    say('open', '');
  }
  wasLost = false;
  flush();
}

function dispatch(event, data) {
  if (event === 'open') opened(JSON.parse(data));
  else if (event === 'render') handlers.render(JSON.parse(data));
  else if (event === 'cmd') handlers.command(JSON.parse(data));
}

async function openStream() {
  clearTimeout(retryTimer);
  controller?.abort();
  const own = new AbortController();
  controller = own;
  try {
    const response = await authorizedFetch('/events?tab=' + encodeURIComponent(tab), { signal: own.signal });
    if (response.status === 401) {
      signedOut();
      return;
    }
    if (response.status === 503) {
      // Too many tabs are open: this one waits for a free place.
      const after = Number(response.headers.get('Retry-After')) || 0;
      attempt += 1;
      const seconds = Math.max(after, backoffSeconds(attempt));
      connected = false;
      wasLost = true;
      say('refused', text('tooManyTabs', 'Too many tabs of the logbook are open. Trying again in {0} s.', seconds));
      scheduleReconnect(seconds);
      return;
    }
    if (!response.ok || !response.body) throw new Error(String(response.status));
    // Signed in already: a sign-in address opened again has done its part.
    if (location.hash) history.replaceState(history.state, '', location.pathname + location.search);
    const reader = response.body.pipeThrough(new TextDecoderStream()).getReader();
    const frames = new EventStreamReader();
    for (;;) {
      const { value, done } = await reader.read();
      if (done) break;
      for (const { event, data } of frames.push(value)) dispatch(event, data);
    }
  } catch {
    // Aborted or cut: handled below, unless a newer stream took over.
  }
  if (controller === own) lost();
}

// Starts the stream once the browser's key has proven the session; a
// (re)connected tab gets the whole screen first. A browser that cannot
// prove it (not signed in here, or signed out elsewhere) signs in first.
export async function start(renderHandler, commandHandler) {
  for (let attempt = 1; secret === null; attempt += 1) {
    try {
      secret = await provenSecret();
    } catch {
      say('lost', text('unreachable', 'The logbook cannot be reached. Trying again…'));
      await new Promise((resolve) => { setTimeout(resolve, backoffSeconds(attempt) * 1000); });
      continue;
    }
    if (secret === null) {
      await forgetKey();
      await import('./login.js');
      return;
    }
  }
  handlers = { render: renderHandler, command: commandHandler };
  started = true;
  openStream();
}

// The tab missed a push and needs the whole screen again.
export function resynchronise() {
  openStream();
}

// A page the browser keeps for its back button lets go of the stream (a
// stream left open would keep it from being kept), and takes it up again,
// with the whole screen, when it is shown again.
window.addEventListener('pagehide', (event) => {
  if (!event.persisted || !started) return;
  const stream = controller;
  controller = null;
  stream?.abort();
});
window.addEventListener('pageshow', (event) => {
  if (event.persisted && started) openStream();
});

// ---- Signing out: on the settings page, under its last line.

function placeSignOut() {
  const footer = document.querySelector(`#k-screen [${Attr.Aid}="FooterLabel"]`);
  const existing = document.getElementById('k-sign-out');
  if (!footer) {
    existing?.remove();
    return;
  }
  const button = existing ?? document.createElement('button');
  button.textContent = text('signOut', 'Sign out of this browser');
  if (existing && existing.previousElementSibling === footer) return;
  button.id = 'k-sign-out';
  button.type = 'button';
  button.className = 'k-sign-out';
  footer.after(button);
}
document.addEventListener('kelo:rendered', placeSignOut);
document.addEventListener('click', (event) => {
  if (event.target instanceof Element && event.target.closest('#k-sign-out')) {
    event.stopPropagation();
    signOut();
  }
}, { capture: true });
