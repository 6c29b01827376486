// This browser's credential for the program: a signing key made here as not
// extractable, kept in this origin's IndexedDB. The browser signs with it but
// never hands its private half to a script, so a copy of the origin's
// storage and cookie (what another program that held the program's port
// while it was stopped could take) cannot sign. At sign-in the program is
// given the public half; each page load then signs a fresh challenge of the
// program's and gets the session's secret, which stays in this page's memory.

const database = 'kelo';
const store = 'keys';
const entry = 'session';

function openDatabase() {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(database, 1);
    request.onupgradeneeded = () => request.result.createObjectStore(store);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

async function withStore(mode, use) {
  const db = await openDatabase();
  try {
    return await new Promise((resolve, reject) => {
      const transaction = db.transaction(store, mode);
      const request = use(transaction.objectStore(store));
      transaction.oncomplete = () => resolve(request.result);
      transaction.onerror = () => reject(transaction.error);
      transaction.onabort = () => reject(transaction.error);
    });
  } finally {
    db.close();
  }
}

function toBase64(buffer) {
  return btoa(String.fromCharCode(...new Uint8Array(buffer)));
}

// A new key for a new sign-in (never one found in storage, which another
// page of the origin may have put there); the public half, in base64, for
// the program.
export async function newKey() {
  const keys = await crypto.subtle.generateKey({ name: 'ECDSA', namedCurve: 'P-256' }, false, ['sign']);
  await withStore('readwrite', (keysStore) => keysStore.put(keys, entry));
  return toBase64(await crypto.subtle.exportKey('spki', keys.publicKey));
}

export async function forgetKey() {
  try {
    await withStore('readwrite', (keysStore) => keysStore.delete(entry));
  } catch {
    // Nothing stored to forget.
  }
}

async function post(body) {
  return fetch('/proof', {
    method: 'POST',
    credentials: 'same-origin',
    cache: 'no-store',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify(body),
  });
}

// The session's secret, proven with the stored key, or null when this
// browser is not signed in (no key, no live session, or a key the program
// does not know). Throws when the program cannot be reached.
export async function provenSecret() {
  // Where an older version kept the secret, readable by any page of the origin.
  try {
    localStorage.removeItem('kelo-session');
  } catch {
    // No storage: nothing was kept there.
  }
  let keys = null;
  try {
    keys = await withStore('readonly', (keysStore) => keysStore.get(entry));
  } catch {
    return null;
  }
  if (!keys?.privateKey) return null;
  const asked = await post({});
  if (!asked.ok) return null;
  const { challenge } = await asked.json();
  const signature = await crypto.subtle.sign({ name: 'ECDSA', hash: 'SHA-256' }, keys.privateKey,
    new TextEncoder().encode(challenge));
  const proven = await post({ challenge, signature: toBase64(signature) });
  if (!proven.ok) return null;
  return (await proven.json()).session;
}
