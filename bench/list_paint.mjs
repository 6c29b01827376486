// The browser's side of a change to one row of a 5,000-row list, against the
// same on a 50-row list in the same run: from the owner's save of an edited
// contact to the editor gone and the row's new text painted in the list,
// measured in chromium on a phone-sized page; and when the last render
// message before the paint arrived, which tells the server's part from the
// browser's. The row follows the editor's fields
// while the owner types (the editor works on the row's model), so the save
// waits for the editor to close and the list to reload. Not a test: run it
// by hand after building the program (KELO_BINARY names it).
//
//   KELO_BINARY=build/release/src/head/kelo node bench/list_paint.mjs
//
// KELO_LIST_ROWS chooses the lists' row counts (default "50,5000"); one
// count, as in KELO_LIST_ROWS=5000 when bisecting, prints no ratio.
import { execFileSync } from 'node:child_process';
import { readdirSync, statSync } from 'node:fs';
import path from 'node:path';
import {
  clickText, launchBrowser, removeFolder, shows, startProgram, temporaryFolder,
} from '../tests/e2e/program.mjs';

const LISTS = (process.env.KELO_LIST_ROWS ?? '50,5000').split(',').map(Number);
const EDITS = 7;
const field = (aid) => `[data-aid="${aid}"]:is(input, textarea), [data-aid="${aid}"] :is(input, textarea)`;

function findDatabase(folder) {
  for (const name of readdirSync(folder)) {
    const full = path.join(folder, name);
    if (statSync(full).isDirectory()) {
      const found = findDatabase(full);
      if (found) return found;
    } else if (!/-(wal|shm|journal)$/.test(name) && execFileSync('sqlite3', [full, "select count(*) from sqlite_master where name = 'RecordT03'"], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }).trim() === '1') {
      return full;
    }
  }
  return null;
}

async function openContacts(page) {
  await page.click('.k-tab[data-index="4"]');
  page.setDefaultTimeout(180000);
  await clickText(page, 'Contacts');
  await page.waitForFunction(() => document.querySelector('.k-navbar .k-title')?.textContent === 'Contacts', { timeout: 180000, polling: 100 });
}

async function addFirstContact(page) {
  for (const item of await page.$$('.k-toolbar-item')) {
    if ((await item.evaluate((node) => node.textContent.trim())) === '+') await item.click();
  }
  await page.waitForSelector(field('NameEntry'));
  await page.type(field('NameEntry'), 'Contact 0');
  await page.type(field('ContactEntry'), '0170');
  await page.click('[data-aid="SaveButton"]');
  await shows(page, 'Contact 0');
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The save-to-paint times on a list of `ROWS` contacts, after printing what was measured.
async function measure(browser, ROWS) {
  const data = temporaryFolder();
  let program = await startProgram(data);
  try {
    let page = await browser.newPage();
    await page.goto(program.url);
    await page.waitForSelector('html[data-kelo-ready="true"]');
    await openContacts(page);
    await addFirstContact(page);
    await page.close();
    await program.stop();

    // The other rows go straight into the store, in one transaction.
    const database = findDatabase(data);
    const rows = [];
    for (let i = 1; i < ROWS; i += 1) {
      const id = crypto.randomUUID();
      rows.push(`('${id}','Contact ${i}','Street ${i}','0171 ${i}',NULL,0)`);
    }
    execFileSync('sqlite3', [database], {
      input: `begin; insert into RecordT03 (Id, Name, Detail1, Detail2, ChangeStamp, RecordFlag) values ${rows.join(',')}; commit;`,
    });

    program = await startProgram(data, program.port);
    page = await browser.newPage();
    await page.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: false } });
    // Counts the streams a tab opens (a second one would mean a push missed
    // its base) and notes when each render message arrives, and its size.
    await page.evaluateOnNewDocument(() => {
      const originalFetch = window.fetch;
      window.keloStreams = 0;
      window.keloRenders = [];
      window.fetch = async (...args) => {
        const response = await originalFetch(...args);
        if (!String(args[0]).startsWith('/events?tab=') || !response.body) return response;
        window.keloStreams += 1;
        const decoder = new TextDecoder();
        const head = 'event: render\ndata: ';
        let buffer = '';
        const tap = new TransformStream({
          transform(chunk, controller) {
            buffer += decoder.decode(chunk, { stream: true });
            for (let end = buffer.indexOf('\n\n'); end >= 0; end = buffer.indexOf('\n\n')) {
              const block = buffer.slice(0, end);
              buffer = buffer.slice(end + 2);
              if (block.startsWith(head)) window.keloRenders.push({ at: performance.now(), bytes: block.length - head.length });
            }
            controller.enqueue(chunk);
          },
        });
        return new Response(response.body.pipeThrough(tap), { status: response.status, headers: response.headers });
      };
    });
    await page.goto(program.url);
    await page.waitForSelector('html[data-kelo-ready="true"]');
    await openContacts(page);
    // Each row tells the list's size: a long list draws only the rows near sight.
    await page.waitForFunction((count) => Number(document.querySelector('[data-region="page"] .k-rows > .k-cell')?.getAttribute('aria-setsize') ?? 0) >= count, { timeout: 180000, polling: 200 }, ROWS);

    const times = [];
    // When the last render message before the paint arrived, and the bytes of all since the save.
    const arrivals = [];
    const sizes = [];
    for (let edit = 1; edit <= EDITS; edit += 1) {
      const name = `Contact 0 edited ${edit}`;
      const key = await page.evaluate(() => {
        const row = document.querySelector('.k-cell');
        row.click();
        return row.dataset.key;
      });
      await page.waitForSelector(field('NameEntry'));
      await page.$eval(field('NameEntry'), (input) => input.select());
      await page.keyboard.type(name);
      await new Promise((resolve) => { setTimeout(resolve, 300); });
      const { elapsed, arrived, bytes } = await page.evaluate((wanted, rowKey) => new Promise((resolve) => {
        const start = performance.now();
        const observer = new MutationObserver(() => {
          const row = document.querySelector(`[data-region="page"] .k-cell[data-key="${rowKey}"]`);
          if (!row?.textContent.includes(wanted) || document.querySelector('.k-modal')) return;
          observer.disconnect();
          requestAnimationFrame(() => setTimeout(() => {
            const since = window.keloRenders.filter((render) => render.at >= start);
            resolve({
              elapsed: performance.now() - start,
              arrived: since.length ? since[since.length - 1].at - start : NaN,
              bytes: since.reduce((sum, render) => sum + render.bytes, 0),
            });
          }, 0));
        });
        observer.observe(document.getElementById('k-screen'), { childList: true, subtree: true, characterData: true });
        document.querySelector('[data-aid="SaveButton"]').click();
      }), name, key);
      times.push(elapsed);
      arrivals.push(arrived);
      sizes.push(bytes);
    }
    const streams = await page.evaluate(() => window.keloStreams);
    console.log(`rows: ${await page.$eval('[data-region="page"] .k-rows > .k-cell', (row) => row.getAttribute('aria-setsize'))} (${await page.$$eval('.k-cell', (cells) => cells.length)} drawn)`);
    console.log(`save to painted row, ms: ${times.map((t) => t.toFixed(0)).join(', ')} (median ${median(times).toFixed(0)})`);
    console.log(`save to the last render message, ms: ${arrivals.map((t) => t.toFixed(0)).join(', ')} (median ${median(arrivals).toFixed(0)})`);
    console.log(`render messages since the save, bytes: ${sizes.join(', ')}`);
    console.log(`streams opened by the tab: ${streams} (1: every push built on the one before, no resync)`);
    await page.close();
    return times;
  } finally {
    await program.stop();
    removeFolder(data);
  }
}

const browser = await launchBrowser();
try {
  const medians = [];
  for (const rows of LISTS) medians.push(median(await measure(browser, rows)));
  if (LISTS.length > 1) console.log(`save to painted row, ${LISTS[1]} rows against ${LISTS[0]}: ${(medians[1] / medians[0]).toFixed(2)}x (goal 1.5x)`);
} finally {
  await browser.close();
}
