// Signs this browser in with the one-time token the program printed: the
// token travels in the address fragment, so it never reaches a log or a
// Referer, and leaves the address bar before anything else happens.
const status = document.getElementById('k-login-status');
const token = new URLSearchParams(location.hash.slice(1)).get('token');
history.replaceState(null, '', location.pathname + location.search);

async function signIn() {
  if (!token) {
    status.textContent = 'Open the address the program printed when it started.';
    return;
  }
  const response = await fetch('/login', {
    method: 'POST',
    credentials: 'same-origin',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ token }),
  });
  if (response.ok) {
    location.reload();
  } else if (response.status === 429) {
    status.textContent = 'Too many attempts. Wait a moment and open the printed address again.';
  } else {
    status.textContent = 'This address has expired. Use the address the program printed most recently.';
  }
}

signIn().catch(() => {
  status.textContent = 'The program cannot be reached.';
});
