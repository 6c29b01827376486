import assert from 'node:assert/strict';
import { after, afterEach, before, beforeEach, describe, test } from 'node:test';
import {
  clickText, clientModule, launchBrowser, openContacts, openMenu, programForEachTest, restingSwipe, saveScreenshot,
  styledMarkupPage, tapToolbarItem, titled,
} from './program.mjs';

// Bottom sheets on a phone: the contact editor opens as a sheet from the
// contact list's add button; it is swiped down with a finger or the mouse,
// closes with Escape, and keeps the keyboard's focus inside while it is up:
// Enter moves from field to field, and the page it covers is out of reach.
// Nothing in the program opens the slide-over menu yet: the renderer tests
// cover the server's side of its drag, and the browser's side is driven here
// on the markup the renderer draws.

const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

async function openEditorSheet(page) {
  await tapToolbarItem(page, '+');
  await page.waitForSelector('.k-modal > .k-sheet [data-aid="NameEntry"]');
  // The sheet's opening animation has ended once its box stops moving.
  await page.waitForFunction(() => !document.querySelector('.k-sheet')?.getAnimations().length, { polling: 50 });
}

function sheetClosed(page) {
  return page.waitForFunction(() => !document.querySelector('.k-modal'), { timeout: 10000, polling: 100 });
}

async function grabberCentre(page) {
  const box = await (await page.$('.k-sheet-grabber')).boundingBox();
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

describe('sheets on a phone', () => {
  const opened = programForEachTest();
  let page;

  // Each test starts on the contact list.
  beforeEach(async () => {
    page = await opened.browser.newPage();
    await page.setViewport(phone);
    await page.goto(opened.program.url);
    await page.waitForSelector('html[data-kelo-ready="true"]');
    await page.waitForSelector('.k-tabbar');
    await openContacts(page);
  });

  test('the tab bar shows a symbol above each tab title', async () => {
    const tabs = await page.$$eval('.k-tab', (buttons) => buttons.map((tab) => {
      const symbol = tab.querySelector(':scope > svg.k-symbol');
      const title = tab.querySelector('.k-tab-title');
      return {
        symbol: symbol?.dataset.symbol,
        paths: symbol?.querySelectorAll('path').length ?? 0,
        above: symbol && title ? symbol.getBoundingClientRect().bottom <= title.getBoundingClientRect().top + 1 : false,
      };
    }));
    assert.deepEqual(tabs.map((tab) => tab.symbol), ['mileage', 'service', 'fuel', 'engine', 'ellipsis']);
    for (const tab of tabs) {
      assert.ok(tab.paths > 0, `${tab.symbol} is drawn`);
      assert.ok(tab.above, `${tab.symbol} stands above its title`);
    }
  });

  test('a sheet stands at the bottom at full height and keeps the focus inside', async () => {
    await openEditorSheet(page);
    await saveScreenshot(page, 'navigation-sheet');
    const box = await page.$eval('.k-sheet', (sheet) => {
      const rect = sheet.getBoundingClientRect();
      return { top: rect.top, bottom: rect.bottom, radius: getComputedStyle(sheet).borderTopLeftRadius };
    });
    assert.equal(Math.round(box.bottom), 844);
    assert.ok(box.top > 0 && box.top < 30, `the sheet starts near the top (${box.top})`);
    assert.equal(box.radius, '12px');

    // Tab after Tab, the focus never leaves the sheet.
    for (let i = 0; i < 12; i += 1) {
      await page.keyboard.press('Tab');
      assert.ok(await page.evaluate(() => !!document.activeElement?.closest('.k-sheet')), `focus left the sheet after ${i + 1} tabs`);
    }
    await page.keyboard.press('Escape');
    await sheetClosed(page);
    assert.equal(await page.$eval('.k-navbar .k-title', (title) => title.textContent), 'Contacts');
  });

  test('in a sheet Enter moves from field to field, and what the sheet covers takes no focus, key or tap', async () => {
    await openEditorSheet(page);
    const focused = () => page.evaluate(() => ({
      aid: document.activeElement?.dataset.aid, inSheet: !!document.activeElement?.closest('.k-sheet'),
    }));
    await page.focus('.k-sheet [data-aid="NameEntry"]');
    await page.keyboard.type('Anna');
    await page.keyboard.press('Enter');
    assert.deepEqual(await focused(), { aid: 'ContactEntry', inSheet: true });
    await page.keyboard.type('0123');
    await page.keyboard.press('Enter');
    assert.deepEqual(await focused(), { aid: 'InfoTextEditor', inSheet: true });
    for (let i = 0; i < 6; i += 1) {
      await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      await page.keyboard.up('Shift');
      assert.ok((await focused()).inSheet, `focus left the sheet after ${i + 1} backward tabs`);
    }

    // The page's back button behind the sheet: neither focus, a key nor a
    // tap on its place reaches it.
    const back = await page.$('[data-region="page"] .k-back');
    assert.ok(back, 'the page behind has a back button');
    assert.equal(await back.evaluate((button) => { button.focus(); return document.activeElement === button; }), false);
    await page.keyboard.press('Enter');
    const box = await back.boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    assert.ok(await page.$('.k-modal > .k-sheet'), 'the sheet is still up');
    assert.equal(await page.$eval('.k-sheet [data-aid="NameEntry"]', (input) => input.value), 'Anna');
    assert.equal(await page.$eval('.k-navbar .k-title', (title) => title.textContent), 'Contacts');
    await page.keyboard.press('Escape');
    await sheetClosed(page);
    assert.equal(await page.$eval('[data-region="page"]', (region) => region.inert), false, 'the page takes the focus again');
  });

  test('a finger swipes the sheet down and away', async () => {
    await openEditorSheet(page);
    const start = await grabberCentre(page);
    await page.touchscreen.touchStart(start.x, start.y);
    for (let step = 1; step <= 8; step += 1) await page.touchscreen.touchMove(start.x, start.y + step * 40);
    // Under the finger the sheet follows it.
    const top = await page.$eval('.k-sheet', (sheet) => sheet.getBoundingClientRect().top);
    assert.ok(top > 250, `the sheet follows the finger (${top})`);
    await page.touchscreen.touchEnd();
    await sheetClosed(page);
  });

  test('a short pull leaves the sheet where it was', async () => {
    await openEditorSheet(page);
    const start = await grabberCentre(page);
    // Whatever the pull asks of the server is sent while the finger lifts.
    await page.evaluate(() => {
      window.sheetEvents = [];
      document.addEventListener('kelo:send', (event) => window.sheetEvents.push(event.detail.t));
    });
    await page.touchscreen.touchStart(start.x, start.y);
    await page.touchscreen.touchMove(start.x, start.y + 30);
    await page.touchscreen.touchEnd();
    await page.waitForFunction(() => !document.querySelector('.k-sheet.k-dragging'));
    assert.deepEqual(await page.evaluate(() => window.sheetEvents), []);
    assert.ok(await page.$('.k-modal > .k-sheet'), 'the sheet is still up');
    assert.equal(await page.$eval('.k-sheet', (sheet) => sheet.style.transform), '');
    await page.keyboard.press('Escape');
    await sheetClosed(page);
  });

  test('the mouse drags the sheet down by its bar', async () => {
    await openEditorSheet(page);
    const bar = await (await page.$('.k-sheet .k-navbar .k-title')).boundingBox();
    const x = bar.x + bar.width / 2;
    const y = bar.y + bar.height / 2;
    await page.mouse.move(x, y);
    await page.mouse.down();
    await page.mouse.move(x, y + 300, { steps: 10 });
    await page.mouse.up();
    await sheetClosed(page);
  });

  test("in the log editor's sheet the date is one Tab stop, its shown value; the browser's input under it is none", async () => {
    await openMenu(page);
    await clickText(page, 'Log entries');
    await titled(page, 'Log entries');
    await tapToolbarItem(page, '+');
    await page.waitForSelector('.k-modal > .k-sheet [data-aid="FirstValueEntry"]');
    const stops = [];
    // More presses than the sheet has stops: the round comes back to the first.
    for (let i = 0; i < 24; i += 1) {
      await page.keyboard.press('Tab');
      stops.push(await page.evaluate(() => {
        const node = document.activeElement;
        if (node?.classList.contains('k-picker-input')) return 'hidden input';
        return node?.closest('.k-date') ? 'date' : 'other';
      }));
    }
    assert.ok(stops.includes('date'), 'the date is reached by its shown value');
    assert.ok(!stops.includes('hidden input'), `the hidden input took the focus: ${stops.join(', ')}`);
    await page.keyboard.press('Escape');
    await sheetClosed(page);
  });
});

// The menu container as its renderer draws it: the menu hidden off the left
// edge (312 of a 390 screen), a strip beyond its edge to take it by.
const drawerMarkup = `<main id="k-screen"><div data-region="page">
  <div class="k-page k-content-page k-menu-container" id="e5" style="position:absolute;inset:0">
    <div class="k-page-body"><p>Page</p></div>
    <div class="k-drawer" data-drawer="hidden"
      style="left:-312px;top:0px;width:312px;height:844px;transition-duration:250ms"><div id="e9" inert><button type="button">Item</button></div></div>
  </div></div></main>`;

describe('the slide-over menu in a browser', () => {
  let browser;
  let page;

  before(async () => {
    browser = await launchBrowser();
  });

  // Each test starts on the markup as drawn, with the menu hidden.
  beforeEach(async () => {
    page = await styledMarkupPage(browser, phone, 'nav.css', drawerMarkup);
    await page.evaluate(() => {
      window.sent = [];
      document.addEventListener('kelo:send', (event) => window.sent.push(event.detail));
    });
    await page.addScriptTag({ type: 'module', content: clientModule('nav.js') });
  });

  afterEach(() => page.close());

  after(async () => {
    await browser?.close();
  });

  // What was sent since the last call: every event is the container's.
  async function drained() {
    const sent = await page.evaluate(() => window.sent.splice(0));
    for (const event of sent) assert.deepEqual([event.t, event.id], ['drawer', 'e5']);
    return sent.map((event) => event.v);
  }

  test('the mouse pulls the menu out by its edge: it follows locally and the server hears begin, moves and end', async () => {
    // The strip just beyond the hidden menu's edge.
    await page.mouse.move(8, 400);
    await page.mouse.down();
    await page.mouse.move(188, 400, { steps: 6 });
    const left = await page.$eval('.k-drawer', (drawer) => drawer.getBoundingClientRect().left);
    assert.equal(Math.round(left), -312 + 180);
    assert.ok(await page.$('.k-drawer[data-client-owned]'), 'renders leave the menu alone under the pointer');
    await page.mouse.up();
    const events = await drained();
    assert.equal(events[0], 'begin');
    assert.equal(events.at(-1), 'end');
    assert.ok(events.slice(1, -1).length >= 1 && events.slice(1, -1).every((v) => v === 'move'));
    assert.equal(await page.$('.k-drawer[data-client-owned]'), null);
  });

  test('a finger drags the shown menu, and a tap on the backdrop or Escape asks to close it', async () => {
    // The server has shown the menu with its backdrop.
    await page.evaluate(() => {
      const drawer = document.querySelector('.k-drawer');
      drawer.firstElementChild.removeAttribute('inert');
      drawer.dataset.drawer = 'shown';
      drawer.setAttribute('role', 'dialog');
      drawer.style.left = '0px';
      const backdrop = document.createElement('div');
      backdrop.className = 'k-backdrop';
      backdrop.dataset.backdrop = 'menu';
      backdrop.style.backgroundColor = 'rgba(0, 0, 0, 0.5)';
      drawer.before(backdrop);
    });
    // It slides in over its animation time.
    await page.waitForFunction(() => document.querySelector('.k-drawer').getBoundingClientRect().left === 0, { polling: 50 });
    await restingSwipe(page, { x: 200, y: 300 }, { x: 50, y: 300 });
    const dragged = await drained();
    assert.equal(dragged[0], 'begin');
    assert.equal(dragged.at(-1), 'end');

    await page.touchscreen.tap(360, 600);
    assert.deepEqual(await drained(), ['backdrop']);
    await page.keyboard.press('Escape');
    assert.deepEqual(await drained(), ['backdrop']);
  });
});
