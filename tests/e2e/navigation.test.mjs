import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  clickText, launchBrowser, removeFolder, saveScreenshot, startProgram, temporaryFolder,
} from './program.mjs';

// Bottom sheets on a phone: the contact editor opens as a sheet from the
// contact list's add button; it is swiped down with a finger or the mouse,
// closes with Escape, and keeps the keyboard's focus inside while it is up.
// (Nothing in the program opens the slide-over menu yet: its drag is
// covered by the renderer tests.)

const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

async function openContacts(page) {
  await page.click('.k-tab[data-index="4"]');
  await clickText(page, 'Contacts');
  await page.waitForFunction(() => document.querySelector('.k-navbar .k-title')?.textContent === 'Contacts', { polling: 100 });
}

async function openEditorSheet(page) {
  const add = await page.waitForFunction(() => [...document.querySelectorAll('.k-toolbar-item')]
    .find((item) => item.textContent.trim() === '+'), { polling: 100 });
  await add.asElement().click();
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
  let data;
  let program;
  let browser;
  let page;

  before(async () => {
    data = temporaryFolder();
    program = await startProgram(data);
    browser = await launchBrowser();
    page = await browser.newPage();
    await page.setViewport(phone);
    await page.goto(program.url);
    await page.waitForSelector('html[data-kelo-ready="true"]');
    await page.waitForSelector('.k-tabbar');
    await openContacts(page);
  });

  after(async () => {
    await browser?.close();
    await program?.stop();
    removeFolder(data);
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
    await page.touchscreen.touchStart(start.x, start.y);
    await page.touchscreen.touchMove(start.x, start.y + 30);
    await page.touchscreen.touchEnd();
    await new Promise((resolve) => setTimeout(resolve, 500));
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
});
