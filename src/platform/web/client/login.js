// Signs this browser in with the one-time token the program printed: the
// token travels in the address fragment, so it never reaches a log or a
// Referer, and leaves the address bar before anything else happens. When
// the owner has set a passphrase, the program asks for it as well. The
// program is given the public half of a new key of this browser's
// (credential.js), with which the shell gets its session's secret. The
// shell loads this module too when the browser is not signed in. A new
// sign-in address pasted into this tab later signs in at once.

import { newKey } from './credential.js';
import { formatText, signInToken } from './protocol.js';

// In the language of the texts, as the page brought them; English where
// a text is missing.
let texts = {};
try {
  texts = JSON.parse(document.documentElement.dataset.loginTexts ?? '{}');
} catch {
  // A damaged attribute: the English texts stand in.
}
function text(key, fallback, ...values) {
  return formatText(texts[key] ?? fallback, ...values);
}

function statusLine() {
  const existing = document.getElementById('k-login-status');
  if (existing) return existing;
  const main = document.createElement('main');
  main.id = 'k-login';
  const title = document.createElement('h1');
  title.textContent = 'Kelo';
  const line = document.createElement('p');
  line.id = 'k-login-status';
  main.append(title, line);
  document.body.replaceChildren(main);
  return line;
}

const status = statusLine();
status.textContent = text('signingIn', 'Signing in…');
let token = signInToken(location.hash);
history.replaceState(null, '', location.pathname + location.search);

let form = null;

function askForPassphrase(message) {
  status.textContent = message;
  if (form) {
    form.elements.passphrase.value = '';
    form.elements.passphrase.focus();
    return;
  }
  form = document.createElement('form');
  form.id = 'k-login-form';
  const field = document.createElement('input');
  field.type = 'password';
  field.name = 'passphrase';
  field.autocomplete = 'current-password';
  field.required = true;
  field.setAttribute('aria-label', text('passphrase', 'Passphrase'));
  const button = document.createElement('button');
  button.type = 'submit';
  button.textContent = text('signIn', 'Sign in');
  form.append(field, button);
  form.addEventListener('submit', (event) => {
    event.preventDefault();
    signIn(field.value).catch(unreachable);
  });
  status.after(form);
  field.focus();
}

async function signIn(passphrase) {
  if (!token) {
    status.textContent = text('openAddress', 'Open the address the program printed when it started.');
    return;
  }
  const key = await newKey();
  const body = passphrase === undefined ? { token, key } : { token, key, passphrase };
  const response = await fetch('/login', {
    method: 'POST',
    credentials: 'same-origin',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify(body),
  });
  const reason = response.ok ? '' : await response.text();
  if (response.ok) {
    location.reload();
  } else if (response.status === 401) {
    askForPassphrase(text('enterPassphrase', 'Enter your passphrase.'));
  } else if (response.status === 429) {
    const wait = response.headers.get('Retry-After');
    const message = text('tooMany', 'Too many attempts. Wait {0} seconds and try again.', wait || '30');
    if (form) askForPassphrase(message);
    else status.textContent = message;
  } else if (response.status === 403 && reason === 'Wrong passphrase') {
    askForPassphrase(text('wrongPassphrase', 'That passphrase is wrong.'));
  } else {
    status.textContent = text('expired', 'This address has expired. Use the address the program printed most recently.');
  }
}

function unreachable() {
  status.textContent = text('unreachable', 'The program cannot be reached.');
}

signIn().catch(unreachable);

window.addEventListener('hashchange', () => {
  const pasted = signInToken(location.hash);
  if (!pasted) return;
  token = pasted;
  history.replaceState(null, '', location.pathname + location.search);
  status.textContent = '';
  signIn().catch(unreachable);
});
