// Starts the real program on a data folder and drives a headless chromium.
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { afterEach, beforeEach } from 'node:test';
import puppeteer from 'puppeteer-core';

const binary = process.env.KELO_BINARY ?? 'build/dev/src/head/kelo';
export const screenshots = process.env.KELO_SCREENSHOTS ?? 'build/ci/e2e-screenshots';

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// The critical and serious faults axe-core finds on the screen, as
// "rule: element" lines: of every WCAG 2.1 AA rule, or only of those on
// colours (all that a theme changes).
export async function seriousFaults(page, coloursOnly = false) {
  if (!(await page.evaluate(() => 'axe' in window))) await page.evaluate(axeSource);
  return page.evaluate(async (colours) => {
    const results = await window.axe.run(document, {
      runOnly: colours ? { type: 'rule', values: ['color-contrast'] }
        : { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] },
      resultTypes: ['violations'],
    });
    return results.violations.filter((violation) => violation.impact === 'critical' || violation.impact === 'serious')
      .flatMap((violation) => violation.nodes
        .map((node) => `${violation.id}: ${node.target.join(' ')} ${node.failureSummary?.split('\n')[1] ?? ''}`));
  }, coloursOnly);
}

// A script of the browser's side for a page that loads it alone: the modules
// it imports are inlined as data: addresses.
export function clientModule(name) {
  const source = readFileSync(new URL(`../../src/platform/web/client/${name}`, import.meta.url), 'utf8');
  return source.replace(/(from |import\(|import )'\.\/([\w.-]+)'/g,
    (_, how, imported) => `${how}'data:text/javascript;base64,${Buffer.from(clientModule(imported)).toString('base64')}'`);
}

// A page of the given markup alone, styled by one of the client's style
// sheets, for what a test checks of the client without the program.
export async function styledMarkupPage(browser, viewport, styleSheet, markup) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const css = readFileSync(new URL(`../../src/platform/web/client/${styleSheet}`, import.meta.url), 'utf8');
  await page.setContent(`<!doctype html><html><head><meta name="viewport" content="width=device-width, initial-scale=1"><style>${css}</style></head><body style="margin:0">${markup}</body></html>`);
  return page;
}

export function temporaryFolder() {
  return mkdtempSync(path.join(tmpdir(), 'kelo-e2e-'));
}

export function removeFolder(folder) {
  rmSync(folder, { recursive: true, force: true });
}

// Marks the first run as done on `data` unless it has properties already,
// so that the program starts on the main tabs.
function skipFirstRun(data) {
  const library = path.join(data, 'Library');
  const properties = path.join(library, 'ApplicationProperties.txt');
  if (existsSync(properties)) return;
  mkdirSync(library, { recursive: true });
  writeFileSync(properties, 'FirstRunShown=b:true\n');
}

// The first port the system hands out to port-0 listeners and outgoing
// connections; ports below it are taken only when asked for by number.
function firstEphemeralPort() {
  try {
    return Number(readFileSync('/proc/sys/net/ipv4/ip_local_port_range', 'utf8').trim().split(/\s+/)[0]);
  } catch {
    return 32768;
  }
}

// The ports above 10000 that Chromium will not load a page from (ERR_UNSAFE_PORT).
const chromiumRestrictedPorts = new Set([10080]);

// The program on `data`; resolves once it has printed its sign-in address.
// Without a port it gets one below the system's ephemeral range, so that a
// restart on the same port (the same origin, with its storage) cannot find
// it taken in between by another test's server or connection.
// Unless `firstRun` is asked for, a new data folder skips the first-run pages.
// The texts, numbers and amounts follow `culture`; `program` is another
// binary that takes the same options; `options` are further ones.
export async function startProgram(data, port = 0, settings = {}) {
  if (port !== 0) return startOnPort(data, port, settings);
  const low = 10000;
  const high = firstEphemeralPort() - 1;
  for (let attempt = 1; ; attempt += 1) {
    const port = low + Math.floor(Math.random() * (high - low + 1));
    // Chromium refuses to load pages from its restricted ports.
    if (chromiumRestrictedPorts.has(port)) continue;
    try {
      return await startOnPort(data, port, settings);
    } catch (error) {
      if (attempt === 20 || !/Cannot listen/.test(error.message)) throw error;
    }
  }
}

function startOnPort(data, port, { firstRun = false, culture = 'en', program = binary, options = [] } = {}) {
  if (!firstRun) skipFirstRun(data);
  const child = spawn(program, ['serve', '--data', data, '--port', String(port), '--culture', culture, ...options], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let output = '';
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('no address printed:\n' + output)), 30000);
    const take = (chunk) => {
      output += chunk;
      const match = /Open (http:\/\/\S+)/.exec(output);
      if (match) {
        clearTimeout(timer);
        const url = new URL(match[1]);
        resolve({ child, url: match[1], origin: url.origin, port: Number(url.port), output, stop: () => stopProgram(child) });
      }
    };
    child.stdout.on('data', take);
    child.stderr.on('data', take);
    child.on('error', (error) => {
      clearTimeout(timer);
      reject(error);
    });
    child.on('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`the program ended (${code}):\n${output}`));
    });
  });
}

function stopProgram(child) {
  if (child.exitCode !== null) return Promise.resolve(child.exitCode);
  return new Promise((resolve) => {
    child.once('exit', (code) => resolve(code));
    child.kill('SIGTERM');
  });
}

// `kelo passphrase` on the data folder, answered on standard input.
export function setPassphrase(data, text) {
  return new Promise((resolve, reject) => {
    const child = spawn(binary, ['passphrase', '--data', data], { stdio: ['pipe', 'pipe', 'pipe'] });
    let output = '';
    child.stdout.on('data', (chunk) => { output += chunk; });
    child.stderr.on('data', (chunk) => { output += chunk; });
    child.on('error', reject);
    child.on('exit', (code) => (code === 0 ? resolve(output) : reject(new Error(`exit ${code}: ${output}`))));
    child.stdin.end(`${text}\n${text}\n`);
  });
}

// The program's command line (`kelo ARGS`) to its end: its output.
export function runKelo(args) {
  return new Promise((resolve, reject) => {
    const child = spawn(binary, args, { stdio: ['ignore', 'pipe', 'pipe'] });
    let output = '';
    child.stdout.on('data', (chunk) => { output += chunk; });
    child.stderr.on('data', (chunk) => { output += chunk; });
    child.on('error', reject);
    child.on('exit', (code) => (code === 0 ? resolve(output) : reject(new Error(`exit ${code}: ${output}`))));
  });
}

export function launchBrowser() {
  return puppeteer.launch({
    executablePath: process.env.KELO_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    // Tabs in the background keep running: two tabs are driven at once.
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-timer-throttling',
      '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows'],
  });
}

// What a file's tests run on: the program on an empty data folder, which
// `prepare` may fill first, started with `settings`, and a browser; with
// `files`, a second empty folder for the files the tests hand over.
export async function openProgram({ settings = {}, files = false, prepare } = {}) {
  const opened = { data: temporaryFolder(), files: files ? temporaryFolder() : undefined };
  try {
    if (prepare) await prepare(opened.data);
    // Both at once: each test pays for the slower of the two, not the sum.
    const [program, browser] = await Promise.allSettled([startProgram(opened.data, 0, settings), launchBrowser()]);
    opened.program = program.value;
    opened.browser = browser.value;
    const failed = [program, browser].find((started) => started.status === 'rejected');
    if (failed) throw failed.reason;
    return opened;
  } catch (error) {
    await closeProgram(opened);
    throw error;
  }
}

// Ends what openProgram opened: the browser, the program (the one running
// now, after any restart) and the folders.
export async function closeProgram({ browser, program, data, files } = {}) {
  await Promise.all([browser?.close(), program?.stop()]);
  for (const folder of [data, files]) if (folder) removeFolder(folder);
}

// Gives each test of the suite it is called in its own program, data
// folder and browser, as openProgram opens them, so that no test builds on
// what another left behind and the tests pass in any order. The object's
// fields are the running test's; a test that restarts the program stores
// the new one in `program`, which is the one stopped after it.
export function programForEachTest(options) {
  const opened = {};
  beforeEach(async () => {
    Object.assign(opened, await openProgram(options));
  });
  afterEach(async () => {
    const ending = { ...opened };
    for (const key of Object.keys(opened)) delete opened[key];
    await closeProgram(ending);
  });
  return opened;
}

// A new page signed in with the program's token, showing the screen.
export async function signIn(browser, program, { phone = false } = {}) {
  const page = await browser.newPage();
  // As a phone from the start: emulating one later reloads the page.
  if (phone) await emulatePhone(page);
  await page.goto(program.url);
  await page.waitForSelector('#k-screen [data-region="page"] .k-tabbar');
  await page.waitForSelector('html[data-kelo-ready="true"]');
  return page;
}

// The fields of the screen whose accessible name (as a screen reader gets
// it) lacks the caption shown beside or above them, as "caption: name"
// lines: a field without a name, one named by its placeholder, one named by
// nothing it shows. A field's caption is the nearest visible label of its
// row or group that ends left of it on its line, or just above it (a
// title further up is none).
export async function unlabelledFields(page) {
  if (!(await page.evaluate(() => 'axe' in window))) await page.evaluate(axeSource);
  return page.evaluate(() => {
    const captionOf = (node) => {
      const box = node.getBoundingClientRect();
      const shown = (label) => label.getClientRects().length > 0 && label.textContent.trim() !== '' && !label.contains(node);
      const distance = (label) => {
        const other = label.getBoundingClientRect();
        const sameLine = other.top < box.bottom && other.bottom > box.top;
        if (sameLine && other.right <= box.left + 4) return box.left - other.right;
        const sameColumn = other.left < box.right && other.right > box.left;
        if (sameColumn && other.bottom <= box.top + 4 && box.top - other.bottom < 16) return box.top - other.bottom;
        return Infinity;
      };
      let group = node.parentElement;
      for (let level = 0; group && level < 4; level += 1, group = group.parentElement) {
        const labels = [...group.querySelectorAll('.k-label:not(.k-field-message)')].filter(shown)
          .map((label) => ({ label, far: distance(label) })).filter(({ far }) => far < Infinity);
        if (labels.length > 0) return labels.sort((a, b) => a.far - b.far)[0].label.textContent.trim();
        if (group.matches('.k-cell, .k-modal, [data-region]')) break;
      }
      return '';
    };
    const plain = (text) => text.replace(/\s+/g, ' ').trim().toLocaleLowerCase();
    const faults = [];
    window.axe.setup(document);
    try {
      for (const node of document.querySelectorAll('input:not([type="hidden"], [type="file"]), select, textarea, .k-picker-value')) {
        if (node.closest('[aria-hidden="true"], [inert], [hidden]') || node.getClientRects().length === 0) continue;
        const caption = captionOf(node);
        if (!caption) continue;
        const name = window.axe.commons.text.accessibleTextVirtual(window.axe.utils.getNodeFromTree(node));
        const placeholder = node.getAttribute('placeholder') ?? '';
        // Named by other texts on the screen (an explanation above a
        // choice, say), the field is named by what the owner sees too.
        const namers = (node.getAttribute('aria-labelledby') ?? '').split(' ').filter(Boolean)
          .map((id) => document.getElementById(id));
        const namedBySeen = namers.length > 0 && namers.every((namer) => namer && namer.getClientRects().length > 0);
        // A placeholder is a hint: one that is the name hides the caption from a screen reader.
        const byPlaceholder = placeholder !== '' && name === placeholder && placeholder !== caption;
        if (byPlaceholder || name.trim() === '' || (!namedBySeen && !plain(name).includes(plain(caption)))) {
          faults.push(`${caption}: named "${name}"`);
        }
      }
    } finally {
      window.axe.teardown();
    }
    return faults;
  });
}

// Saves a picture of the screen for people to look at, and fails on what
// every screen must pass: no critical or serious accessibility fault and
// every field named by its caption.
export async function saveScreenshot(page, name) {
  mkdirSync(screenshots, { recursive: true });
  await page.screenshot({ path: path.join(screenshots, name + '.png') });
  const faults = [...await seriousFaults(page), ...await unlabelledFields(page)];
  if (faults.length > 0) throw new Error(`${name}: accessibility faults\n${faults.join('\n')}`);
}

// Waits until the question fixture's label "Answer" shows the text.
export async function answered(page, text) {
  await page.waitForFunction((wanted) => document.querySelector('[data-aid="Answer"]')?.textContent === wanted,
    { polling: 100, timeout: 10000 }, text);
}

export async function tabTitles(page) {
  return page.$$eval('.k-tab', (tabs) => tabs.map((tab) => ({
    title: tab.querySelector('.k-tab-title')?.textContent,
    selected: tab.getAttribute('aria-selected') === 'true',
  })));
}

// Waits until no element of the top layer shows exactly the text.
export function gone(page, text) {
  return page.waitForFunction((wanted) => {
    const layer = [...document.querySelectorAll('.k-modal')].pop() ?? document.querySelector('#k-screen');
    return ![...layer.querySelectorAll('*')].some((node) => node.childElementCount === 0 && node.textContent.trim() === wanted);
  }, { timeout: 10000 }, text);
}

// Waits until the top layer (the last modal page, else the screen) shows
// an element whose whole text is the text.
export function shows(page, text, root = '#k-screen') {
  return page.waitForFunction((wanted, scope) => {
    const layer = [...document.querySelectorAll('.k-modal')].pop() ?? document.querySelector(scope);
    return layer && [...layer.querySelectorAll('*')].some((node) => node.childElementCount === 0 && node.textContent.trim() === wanted);
  }, { timeout: 10000 }, text, root);
}

// Clicks the innermost element of the top layer that shows exactly the text.
export async function clickText(page, text) {
  await shows(page, text);
  await clickFound(page, (wanted) => {
    const layer = [...document.querySelectorAll('.k-modal')].pop() ?? document.querySelector('#k-screen');
    return [...layer.querySelectorAll('*')].find((node) => node.childElementCount === 0 && node.textContent.trim() === wanted);
  }, text);
}

// Clicks the element `find` returns in the page. A render may replace it
// between finding and clicking, as it may under a finger: then the element
// shown now is found and clicked, within the usual ten seconds.
async function clickFound(page, find, ...args) {
  const end = Date.now() + 10000;
  for (;;) {
    const target = await page.evaluateHandle(find, ...args);
    try {
      if (!(await target.evaluate((node) => node instanceof Element))) throw new Error('Node is detached: not found');
      await target.click();
      return;
    } catch (error) {
      if (Date.now() > end || !/detached|not clickable|not an Element|not found/i.test(error.message)) throw error;
    } finally {
      await target.dispose();
    }
  }
}

// Presses the button of the open dialog that shows the text, and waits
// until the dialog is gone.
export async function pressDialogButton(page, text) {
  await page.waitForSelector('.k-dialog');
  for (const button of await page.$$('.k-dialog .k-dialog-button')) {
    if ((await button.evaluate((node) => node.textContent)) === text) {
      await button.click();
      await page.waitForFunction(() => !document.querySelector('.k-dialog'), { polling: 100 });
      return;
    }
  }
  throw new Error(`no dialog button ${text}`);
}

// A phone-sized touch screen.
export function emulatePhone(page) {
  return page.emulate({
    viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    userAgent: 'Mozilla/5.0 (Linux; Android 14) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/130.0 Mobile Safari/537.36',
  });
}

// A page of the program shown on a phone of 390 by 844 points at one pixel
// a point (screenshots at their size), with one vehicle added in the garage.
export async function phoneWithVehicle(browser, program, vehicle) {
  const page = await browser.newPage();
  await page.emulate({
    viewport: { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true },
    userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile',
  });
  await page.goto(program.url);
  await page.waitForSelector('html[data-kelo-ready="true"]');
  await addVehicleInGarage(page, vehicle);
  return page;
}

// The middle of the row with a menu that shows the text, and the row's key.
export function rowCentre(page, text) {
  return page.evaluate((wanted) => {
    const row = [...document.querySelectorAll('.k-cell[data-menu]')].find((cell) => cell.textContent.includes(wanted));
    const box = row.getBoundingClientRect();
    return { x: box.left + box.width / 3, y: box.top + box.height / 2, key: row.dataset.key };
  }, text);
}

// A finger held still at the point for longer than a long press takes.
export async function longPress(page, point) {
  await page.touchscreen.touchStart(point.x, point.y);
  await new Promise((resolve) => { setTimeout(resolve, 800); });
  await page.touchscreen.touchEnd();
}

// A finger swiped from one point to the other in six steps, then lifted
// after resting there. The events carry times in the recent past, so the
// finger rests without the test waiting: a swipe lifted while still moving
// starts a fling in the browser, and a tap during a fling only stops it.
export async function restingSwipe(page, from, to) {
  const session = await page.createCDPSession();
  const start = Date.now() / 1000 - 2;
  const touch = (type, point, seconds) => session.send('Input.dispatchTouchEvent', {
    type, timestamp: start + seconds, touchPoints: point ? [{ x: point.x, y: point.y }] : [],
  });
  await touch('touchStart', from, 0);
  for (let step = 1; step <= 6; step += 1) {
    const x = from.x + ((to.x - from.x) * step) / 6;
    const y = from.y + ((to.y - from.y) * step) / 6;
    await touch('touchMove', { x, y }, step * 0.016);
  }
  await touch('touchEnd', null, 1);
  await session.detach();
}

// The entries of the open row menu, as shown.
export function menuTexts(page) {
  return page.$$eval('.k-menu .k-menu-entry', (entries) => entries.map((entry) => entry.textContent.trim()));
}

// Opens the menu of the first row (or collection card) whose text holds the
// text, by its "⋯" button.
export async function openRowMenu(page, text) {
  for (const cell of await page.$$('.k-cell, .k-collection-item')) {
    const more = await cell.$('.k-row-more');
    if (more && (await cell.evaluate((node) => node.textContent)).includes(text)) {
      await more.click();
      await page.waitForSelector('.k-menu .k-menu-entry');
      return;
    }
  }
  throw new Error(`no row with ${text}`);
}

// Chooses the entry of the open row menu that shows the text.
export async function chooseMenuEntry(page, text) {
  await page.waitForSelector('.k-menu .k-menu-entry');
  for (const entry of await page.$$('.k-menu .k-menu-entry')) {
    if ((await entry.evaluate((node) => node.textContent.trim())) === text) {
      await entry.click();
      return;
    }
  }
  throw new Error(`no menu entry ${text}`);
}

// The field of the element with the automation id (or the field inside it).
export const field = (aid) => `[data-aid="${aid}"]:is(input, select, textarea), [data-aid="${aid}"] :is(input, select, textarea)`;

// Waits until the page's bar shows the title.
export function titled(page, title) {
  return page.waitForFunction((wanted) => document.querySelector('.k-navbar .k-title')?.textContent === wanted,
    { polling: 100 }, title);
}

// The title of the tab bar's selected tab.
export async function selectedTitle(page) {
  return (await tabTitles(page)).find((tab) => tab.selected)?.title;
}

// Shows the tab bar's tab at the index.
export async function openTabAt(page, index) {
  await page.click(`.k-tab[data-index="${index}"]`);
  await page.waitForSelector(`.k-tab[data-index="${index}"][aria-selected="true"]`);
}

// Taps the toolbar item that shows the text.
export async function tapToolbarItem(page, text) {
  await page.waitForFunction((wanted) => [...document.querySelectorAll('.k-toolbar-item')]
    .some((item) => item.textContent.trim() === wanted), { polling: 100 }, text);
  await clickFound(page, (wanted) => [...document.querySelectorAll('.k-toolbar-item')]
    .find((item) => item.textContent.trim() === wanted), text);
}

// Shows the main menu, the first page of the last tab: a tap on that tab
// when it is shown already goes back to its first page.
export async function openMenu(page) {
  await openTabAt(page, 4);
  await page.waitForFunction(() => !document.querySelector('[data-region="page"] .k-back'), { polling: 100 });
}

// Turns the switch of the option sheet to the state and saves it with Done.
export async function setCloudSwitch(page, on) {
  await clickText(page, 'Cloud copy');
  await page.waitForSelector('.k-modal input.k-switch');
  const checked = await page.$eval('.k-modal input.k-switch', (input) => input.checked);
  if (checked !== on) await page.click('.k-modal input.k-switch');
  await page.waitForFunction((wanted) => document.querySelector('.k-modal input.k-switch')?.checked === wanted,
    { polling: 100 }, on);
  await saveScreenshot(page, on ? 'cloud-switch-on' : 'cloud-switch-off');
  for (const item of await page.$$('.k-modal .k-toolbar-item')) {
    if ((await item.evaluate((node) => node.textContent)) === 'Done') await item.click();
  }
  await page.waitForFunction(() => document.querySelector('.k-modal') === null, { polling: 100 });
}

// Opens the garage from the main menu's Vehicles entry, unless it is shown.
export async function openGarage(page, entry = 'Vehicles', title = 'Garage') {
  if (await page.evaluate((wanted) => document.querySelector('.k-navbar .k-title')?.textContent === wanted, title)) return;
  await openMenu(page);
  await clickText(page, entry);
  await titled(page, title);
}

// Opens the contact list from the main menu.
export async function openContacts(page) {
  await openMenu(page);
  await clickText(page, 'Contacts');
  await titled(page, 'Contacts');
}

// Adds a vehicle in the garage as its owner does: the add button, the
// form's required rows, Save; the garage then shows its card.
export async function addVehicleInGarage(page, name, { make = 'Ford', model = 'Focus', year = '2019' } = {}) {
  await openGarage(page);
  await tapToolbarItem(page, '+');
  await page.waitForSelector(field('NameEntry'));
  for (const [aid, text] of [['NameEntry', name], ['Row02Entry', make], ['Row03Entry', model], ['Row04Entry', year]]) {
    await page.type(field(aid), text, { delay: 10 });
  }
  await page.click('[data-aid="SaveButton"]');
  await page.waitForFunction(() => !document.querySelector('[data-aid="NameEntry"]'), { polling: 100 });
  await shows(page, name);
}

// Opens the expense groups (or another expense list) from the main menu.
export async function openExpenses(page, menu = 'Expense groups', title = menu) {
  await openMenu(page);
  await clickText(page, menu);
  await titled(page, title);
}

// Replaces the text of the expense form's amount field, typed key by key.
export async function typeAmount(page, text) {
  await page.$eval(field('AmountEntry'), (input) => input.select());
  await page.keyboard.press('Backspace');
  await page.type(field('AmountEntry'), text, { delay: 20 });
}

// Adds an expense from the open expense list as its owner does: the add
// item, the form's kind, date (as the browser's date picker reports a
// choice, yyyy-MM-dd; today when not given) and amount, Save. An expense of
// today is then shown in the list (which shows one year). The form opens on
// the vehicle, whose name it shows.
export async function addExpense(page, vehicle, kind, amount, date) {
  await tapToolbarItem(page, '+');
  await page.waitForSelector(field('AmountEntry'));
  await shows(page, vehicle);
  const index = await page.$eval(field('KindPicker'), (select, wanted) => [...select.options].find((option) => option.textContent === wanted)?.value, kind);
  await page.select(field('KindPicker'), index);
  if (date) {
    await page.$eval('[data-aid="ExpenseDatePicker"] .k-picker-input', (input, value) => {
      input.value = value;
      input.dispatchEvent(new Event('change', { bubbles: true }));
    }, date);
    await page.waitForFunction((value) => document.querySelector('[data-aid="ExpenseDatePicker"] .k-picker-input')?.value === value,
      { polling: 100 }, date);
  }
  await typeAmount(page, amount);
  await page.click('[data-aid="SaveButton"]');
  await page.waitForFunction(() => !document.querySelector('[data-aid="AmountEntry"]'), { polling: 100 });
  if (!date) await shows(page, kind);
}

// ---- The photos of a vehicle.

// A JPEG of one colour, 640 by 480, drawn by the browser, written to `file`.
export async function makePicture(page, file, colour) {
  const dataUrl = await page.evaluate((fill) => {
    const canvas = document.createElement('canvas');
    canvas.width = 640;
    canvas.height = 480;
    const context = canvas.getContext('2d');
    context.fillStyle = fill;
    context.fillRect(0, 0, 640, 480);
    return canvas.toDataURL('image/jpeg', 0.9);
  }, colour);
  writeFileSync(file, Buffer.from(dataUrl.slice(dataUrl.indexOf(',') + 1), 'base64'));
  return file;
}

// An MP4 (H.264) of thirty frames of changing colours, recorded by the browser, written to `file`.
export async function makeVideo(page, file) {
  const encoded = await page.evaluate(async () => {
    const canvas = document.createElement('canvas');
    canvas.width = 320;
    canvas.height = 240;
    const context = canvas.getContext('2d');
    const stream = canvas.captureStream(0);
    const recorder = new MediaRecorder(stream, { mimeType: 'video/mp4;codecs=avc1' });
    const chunks = [];
    recorder.ondataavailable = (event) => chunks.push(event.data);
    const stopped = new Promise((resolve) => { recorder.onstop = resolve; });
    recorder.start();
    for (let frame = 0; frame < 30; frame += 1) {
      context.fillStyle = `hsl(${frame * 12} 70% 50%)`;
      context.fillRect(0, 0, 320, 240);
      stream.getVideoTracks()[0].requestFrame();
      await new Promise((resolve) => { requestAnimationFrame(resolve); });
    }
    recorder.stop();
    await stopped;
    const bytes = new Uint8Array(await new Blob(chunks).arrayBuffer());
    let text = '';
    for (const byte of bytes) text += String.fromCharCode(byte);
    return btoa(text);
  });
  writeFileSync(file, Buffer.from(encoded, 'base64'));
  return file;
}

// The keys of the photos grid's items, in order.
export function photosGridKeys(page) {
  return page.$$eval('[data-drop-list] .k-collection-item[data-drag]', (items) => items.map((item) => item.dataset.key));
}

// Waits until the photos grid holds `count` items whose pictures have loaded; their keys.
export async function waitForPhotosGrid(page, count) {
  await page.waitForFunction((wanted) => {
    const items = [...document.querySelectorAll('[data-drop-list] .k-collection-item[data-drag]')];
    return items.length === wanted && items.every((item) => [...item.querySelectorAll('img')]
      .every((image) => image.complete && image.naturalWidth > 0));
  }, { polling: 100, timeout: 20000 }, count);
  return photosGridKeys(page);
}

// Opens the photos page of the vehicle from its card's menu in the garage.
export async function openPhotosPage(page, vehicle) {
  await openGarage(page);
  await page.waitForFunction((name) => [...document.querySelectorAll('.k-collection-item')]
    .some((card) => card.textContent.includes(name)), { polling: 100 }, vehicle);
  const more = await page.evaluateHandle((name) => [...document.querySelectorAll('.k-collection-item')]
    .find((card) => card.textContent.includes(name)).querySelector('.k-row-more'), vehicle);
  await more.click();
  await more.dispose();
  await page.waitForSelector('.k-menu');
  await clickText(page, 'Photos and files');
  await page.waitForFunction(() => document.querySelector('.k-navbar .k-title')?.textContent === 'Photos and files',
    { polling: 100 });
}

// Hands the files to the browser's chooser that the tap opens (the add
// item's tap opens it at once, a tap on the sheet's Choose button too), as
// an owner picks them.
export async function chooseFiles(page, files, tap) {
  const chooser = page.waitForFileChooser({ timeout: 10000 });
  await tap();
  await (await chooser).accept(files);
}

// Adds the files through the picker sheet of the photos page's add item
// ('Choose photos' for photos, several at once; 'Add a file' for one file); returns
// once the progress panel is gone.
export async function addToPhotosPage(page, files, item = 'Choose photos') {
  await chooseFiles(page, files, () => tapToolbarItem(page, item));
  await page.waitForFunction(() => !document.querySelector('.k-picker'), { polling: 100, timeout: 20000 });
  await page.waitForFunction(() => !document.querySelector('.k-progress-layer'), { polling: 100, timeout: 20000 });
}

// Waits until the viewer's strip rests on the item and the program has made it the current one.
export function waitForSlide(page, key) {
  return page.waitForFunction((wanted) => {
    const strip = document.querySelector('.k-media-strip');
    const index = strip ? [...strip.children].findIndex((slide) => slide.dataset.key === wanted) : -1;
    return index >= 0 && Math.abs(strip.scrollLeft - index * strip.clientWidth) < 1 && strip.dataset.start === String(index);
  }, { polling: 100, timeout: 10000 }, key);
}

// The viewer's strip, on screen.
export function stripBox(page) {
  return page.$eval('.k-media-strip', (node) => {
    const box = node.getBoundingClientRect();
    return { left: box.left, top: box.top, width: box.width, height: box.height };
  });
}

// A finger swiped across most of the viewer's strip, from right to left.
export async function swipeStripLeft(page) {
  const strip = await stripBox(page);
  const middle = strip.top + strip.height / 2;
  return restingSwipe(page, { x: strip.left + strip.width * 0.95, y: middle }, { x: strip.left + strip.width * 0.02, y: middle });
}

// A finger swiped up over the middle of the viewer's strip.
export async function swipeStripUp(page) {
  const strip = await stripBox(page);
  const centre = strip.left + strip.width / 2;
  return restingSwipe(page, { x: centre, y: strip.top + strip.height * 0.8 }, { x: centre, y: strip.top + strip.height * 0.3 });
}

// Writes the caption of the viewer's current item in the caption sheet
// that a swipe up opens, and saves it with Enter.
export async function captionInViewer(page, text) {
  await swipeStripUp(page);
  const field = await page.waitForSelector('.k-media-caption-sheet input.k-clear-text-box');
  await field.click({ clickCount: 3 });
  await page.keyboard.press('Backspace');
  await field.type(text, { delay: 5 });
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => !document.querySelector('.k-media-caption-sheet'), { polling: 100, timeout: 10000 });
}

// Each theme by its name in the list (in English, and in German under de),
// with the background colour of the head's tables and whether the theme is dark.
export const themes = [
  { name: 'Harbour', de: 'Hafen', background: '#efeff4', dark: false },
  { name: 'Midnight', de: 'Mitternacht', background: '#2d2d39', dark: true },
  { name: 'Meadow', de: 'Wiese', background: '#8ea47a', dark: false },
  { name: 'Sunset', de: 'Sonnenuntergang', background: '#edd3c4', dark: false },
  { name: 'Lavender', de: 'Lavendel', background: '#8b668b', dark: false },
  { name: 'Crimson', de: 'Karmesin', background: '#e38aae', dark: false },
  { name: 'Lagoon', de: 'Lagune', background: '#7093db', dark: false },
  { name: 'Graphite', de: 'Graphit', background: '#4d4770', dark: true },
];

// The main menu, with nothing over it and no page pushed on its tab.
export const atMainMenu = () => document.querySelector('.k-modal') === null && document.querySelector('#k-screen .k-back') === null
  && document.querySelector('.k-tab[data-index="4"][aria-selected="true"]') !== null;

export async function openMainMenu(page) {
  await page.click('.k-tab[data-index="4"]');
  await page.waitForFunction(atMainMenu);
}

// Taps the row at the index of the top layer's list (the first list, unless given).
export async function tapRow(page, index, list = 0) {
  await page.waitForFunction((wanted, which) => {
    const layer = [...document.querySelectorAll('.k-modal')].pop() ?? document.querySelector('#k-screen [data-region="page"]');
    return layer.querySelectorAll('.k-list')[which]?.querySelectorAll(':scope .k-rows > .k-cell')[wanted] !== undefined;
  }, {}, index, list);
  await page.evaluate((wanted, which) => {
    const layer = [...document.querySelectorAll('.k-modal')].pop() ?? document.querySelector('#k-screen [data-region="page"]');
    const row = layer.querySelectorAll('.k-list')[which].querySelectorAll(':scope .k-rows > .k-cell')[wanted];
    // A row drawn as one button takes the tap on it.
    (row.querySelector('button:not(.k-row-more)') ?? row).click();
  }, index, list);
}

// Chooses the row of the top layer that shows the text; the click goes to
// the row itself, so a layer still sliding in cannot shift it onto its neighbour.
export async function choose(page, text) {
  await shows(page, text);
  await page.evaluate((wanted) => {
    const layer = [...document.querySelectorAll('.k-modal')].pop() ?? document.querySelector('#k-screen');
    [...layer.querySelectorAll('*')].find((node) => node.childElementCount === 0 && node.textContent.trim() === wanted).click();
  }, text);
}

// The language page, from the settings (the main menu's eighth row):
// Themes, Tips, About the logbook, Language.
export async function openLanguagePage(page) {
  await openMainMenu(page);
  await tapRow(page, 7);
  await page.waitForSelector('#k-screen [data-region="page"] .k-back');
  await tapRow(page, 3);
  await page.waitForSelector('.k-modal select');
}

// Chooses the language at the index of the language page's list and closes
// the page; the page then names the language by its code.
export async function chooseLanguage(page, index, code) {
  await openLanguagePage(page);
  await page.evaluate((wanted) => {
    const select = [...document.querySelectorAll('.k-modal select')].pop();
    select.value = String(wanted);
    select.dispatchEvent(new Event('change', { bubbles: true }));
  }, index);
  await page.click('.k-modal .k-toolbar-item');
  await page.waitForFunction(() => document.querySelector('.k-modal') === null);
  await page.waitForFunction((wanted) => document.documentElement.lang === wanted, {}, code);
}

// Whether the screen wears the theme whose table background is the colour,
// with no modal page left over it.
function worn(wanted) {
  return document.querySelector('.k-modal') === null
    && getComputedStyle(document.getElementById('k-screen')).getPropertyValue('--theme-id-colour-3').trim() === wanted;
}

// Chooses the theme in the settings' list (Settings, then its first row,
// Themes), waits until the screen wears it and goes back to the main menu.
// Each tap waits until the screen it leads to is shown.
export async function chooseTheme(page, theme) {
  if (await page.evaluate(worn, theme.background)) return;
  // Settings: the main menu's eighth row.
  await openMainMenu(page);
  await tapRow(page, 7);
  await page.waitForSelector('#k-screen [data-region="page"] .k-back');
  await tapRow(page, 0);
  await page.waitForSelector('.k-modal');
  const language = await page.evaluate(() => document.documentElement.lang);
  await choose(page, language === 'de' ? theme.de : theme.name);
  await page.waitForFunction(worn, {}, theme.background);
  await page.click('.k-back');
  await page.waitForFunction(atMainMenu);
}

// ---- Colours as drawn.

// The red, green and blue (0 to 255) of a computed colour, in either form chromium writes.
function channelsOf(colour) {
  const numbers = colour.match(/[\d.]+/g).map(Number);
  return colour.startsWith('color(') ? numbers.slice(0, 3).map((value) => value * 255) : numbers.slice(0, 3);
}

function luminanceOf(colour) {
  const linear = (c) => (c / 255 <= 0.03928 ? c / 255 / 12.92 : ((c / 255 + 0.055) / 1.055) ** 2.4);
  const [r, g, b] = channelsOf(colour);
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

// The contrast ratio (1 to 21) of two computed colours.
export function contrast(first, second) {
  const [lighter, darker] = [luminanceOf(first), luminanceOf(second)].sort((a, b) => b - a);
  return (lighter + 0.05) / (darker + 0.05);
}

// Whether a computed colour is a dark one.
export const isDark = (colour) => luminanceOf(colour) < 0.18;

// The element's text colour and the nearest background painted behind it
// (its own or an ancestor's), as computed colours.
export function paintedColours(element) {
  return element.evaluate((node) => {
    const painted = (colour) => !/^rgba\(.*,\s*0\)$|^transparent$/.test(colour) && !/^color\(.* \/ 0\)$/.test(colour);
    let back = node;
    while (back && !painted(getComputedStyle(back).backgroundColor)) back = back.parentElement;
    return { color: getComputedStyle(node).color, background: back ? getComputedStyle(back).backgroundColor : 'rgb(255, 255, 255)' };
  });
}
