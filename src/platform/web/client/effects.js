// One-shot effects that the server sends to this tab alone: main.js hands
// each "cmd" of the stream on as a "kelo:cmd" event whose detail is
// {kind, ...fields}. This module opens links, downloads and shares files
// and plays sounds; a kind it does not know is another module's (or none's).

// ---- Links. A new window or another program may only be opened within a
// tap's activation; once that has lapsed, the link is offered to be tapped.

const allowedSchemes = new Set(['http', 'https', 'mailto', 'tel']);

function follow(url, downloadName) {
  const link = document.createElement('a');
  link.href = url;
  link.rel = 'noopener';
  if (downloadName !== undefined) link.download = downloadName;
  document.body.append(link);
  link.click();
  link.remove();
}

function offerLink(url, web) {
  document.querySelector('.k-link-offer')?.remove();
  const offer = document.createElement('div');
  offer.className = 'k-link-offer';
  offer.setAttribute('role', 'status');
  const link = document.createElement('a');
  link.href = url;
  if (web) link.target = '_blank';
  link.rel = 'noopener';
  link.textContent = url;
  const close = document.createElement('button');
  close.type = 'button';
  close.textContent = '\u00d7';
  close.setAttribute('aria-label', 'Close');
  offer.append(link, close);
  offer.addEventListener('click', () => offer.remove());
  document.body.append(offer);
}

function openUrl(url) {
  const scheme = String(url).slice(0, Math.max(0, String(url).indexOf(':'))).toLowerCase();
  if (!allowedSchemes.has(scheme)) return;
  const web = scheme === 'http' || scheme === 'https';
  if (navigator.userActivation && !navigator.userActivation.isActive) {
    offerLink(url, web);
  } else if (web) {
    window.open(url, '_blank', 'noopener');
  } else {
    // Mail and telephone links go to the owner's program; the page stays.
    follow(url);
  }
}

// ---- Sounds: short tones made here, as no sound files are shipped. A
// browser lets a page play only after a tap, so the first tap or key starts
// the audio.

let audio = null;

function unlockAudio() {
  if (!audio) {
    try {
      audio = new AudioContext();
    } catch {
      return;
    }
  }
  if (audio.state === 'suspended') audio.resume().catch(() => {});
}
document.addEventListener('pointerdown', unlockAudio, { capture: true });
document.addEventListener('keydown', unlockAudio, { capture: true });

// Each number's notes: [frequency in Hz, start and length in seconds].
const tones = new Map([
  [1329, [[880, 0, 0.09], [1320, 0.09, 0.16]]],
  [1103, [[1400, 0, 0.04]]],
  [1104, [[1800, 0, 0.03]]],
  [1110, [[520, 0, 0.1], [780, 0.1, 0.12]]],
  [1115, [[780, 0, 0.1], [520, 0.1, 0.12]]],
  [1118, [[660, 0, 0.1], [990, 0.1, 0.14]]],
  [1102, [[990, 0, 0.1], [660, 0.1, 0.14]]],
  [1003, [[1046, 0, 0.08], [1318, 0.1, 0.08], [1568, 0.2, 0.14]]],
]);
const otherTone = [[1000, 0, 0.08]];

function playSound(number) {
  if (!audio || audio.state === 'closed') return;
  const now = audio.currentTime;
  for (const [frequency, start, length] of tones.get(number) ?? otherTone) {
    const oscillator = audio.createOscillator();
    const gain = audio.createGain();
    oscillator.frequency.value = frequency;
    gain.gain.setValueAtTime(0.0001, now + start);
    gain.gain.exponentialRampToValueAtTime(0.2, now + start + 0.01);
    gain.gain.exponentialRampToValueAtTime(0.0001, now + start + length);
    oscillator.connect(gain).connect(audio.destination);
    oscillator.start(now + start);
    oscillator.stop(now + start + length + 0.02);
  }
}

// ---- Sharing: the browser's share sheet with the file where it has one,
// else the file is downloaded.

async function share(command) {
  const name = String(command.name ?? '');
  try {
    const response = await fetch(command.url);
    if (!response.ok) return;
    const blob = await response.blob();
    const file = new File([blob], name, { type: blob.type });
    if (navigator.canShare?.({ files: [file] })) {
      await navigator.share({ files: [file], title: String(command.title ?? name) });
      return;
    }
    const url = URL.createObjectURL(blob);
    follow(url, name);
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  } catch {
    // The owner closed the share sheet, or the file could not be fetched.
  }
}

const handlers = new Map([
  ['open-url', (command) => openUrl(command.url)],
  ['download', (command) => follow(command.url, String(command.name ?? ''))],
  ['share', (command) => share(command)],
  ['sound', (command) => playSound(Number(command.n))],
  ['vibrate', (command) => navigator.vibrate?.(Number(command.ms))],
]);

document.addEventListener('kelo:cmd', (event) => handlers.get(event.detail?.kind)?.(event.detail));
