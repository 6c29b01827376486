// A tap that changes one label on a small page, from the tap to the painted
// change in chromium (the event goes to the server, which pushes the label's
// patch), against the same change to the page's DOM made by a script in the
// page alone, in turns in one run. The page is the browser tests' small
// page of the web head, whose "Count" button writes the taps so far into the
// label "Answer". Not a test: run it by hand after building it (the ci
// preset builds it; KELO_DIALOG_FIXTURE names it).
//
//   KELO_DIALOG_FIXTURE=build/ci/tests/kelo_dialog_fixture node bench/tap_paint.mjs
import {
  launchBrowser, removeFolder, startProgram, temporaryFolder,
} from '../tests/e2e/program.mjs';

const fixture = process.env.KELO_DIALOG_FIXTURE ?? 'build/ci/tests/kelo_dialog_fixture';
const TAPS = 41;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const data = temporaryFolder();
const program = await startProgram(data, 0, { program: fixture });
const browser = await launchBrowser();
try {
  const page = await browser.newPage();
  await page.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: false } });
  await page.goto(program.url);
  await page.waitForSelector('html[data-kelo-ready="true"]');
  await page.waitForSelector('[data-aid="Answer"]');

  // From the click to the first frame painted after the label shows `wanted`.
  const tapped = (wanted) => page.evaluate((text) => new Promise((resolve) => {
    const label = document.querySelector('[data-aid="Answer"]');
    const button = Array.from(document.querySelectorAll('button')).find((node) => node.textContent === 'Count');
    const start = performance.now();
    const observer = new MutationObserver(() => {
      if (document.querySelector('[data-aid="Answer"]')?.textContent !== text) return;
      observer.disconnect();
      requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - start), 0));
    });
    observer.observe(document.getElementById('k-screen'), { childList: true, subtree: true, characterData: true });
    if (label.textContent === text) observer.disconnect();
    button.click();
  }), wanted);

  // The same text set by the page's own script, to the next painted frame.
  const scripted = (wanted) => page.evaluate((text) => new Promise((resolve) => {
    const start = performance.now();
    const label = document.querySelector('[data-aid="Answer"]');
    label.textContent = text;
    requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - start), 0));
  }), wanted);

  const server = [];
  const local = [];
  for (let tap = 1; tap <= TAPS; tap += 1) {
    server.push(await tapped(`taps: ${tap}`));
    // Put back what the server drew, so that the next tap's patch is a change.
    local.push(await scripted(`taps: ${tap} (local)`));
    await scripted(`taps: ${tap}`);
  }
  const ratio = median(server) / median(local);
  console.log(`tap to painted label, ms: median ${median(server).toFixed(1)} (${Math.min(...server).toFixed(1)}–${Math.max(...server).toFixed(1)})`);
  console.log(`script to painted label, ms: median ${median(local).toFixed(1)} (${Math.min(...local).toFixed(1)}–${Math.max(...local).toFixed(1)})`);
  console.log(`ratio: ${ratio.toFixed(2)}x (aim 2x)`);
} finally {
  await browser.close();
  await program.stop();
  removeFolder(data);
}
