// The dark themes on the screens whose own colours are chosen for light
// cards: the settings sheet's row, the theme list, the editors' fields and
// the garage's cards keep dark grounds with legible texts, in both dark
// themes. One program and one browser; every screen is reached by its
// menus, as the owner does.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  addVehicleInGarage, chooseTheme, clickText, closeProgram, contrast, isDark, openContacts, openGarage, openMainMenu,
  openProgram, openTabAt, paintedColours, saveScreenshot, tapRow, tapToolbarItem, themes,
} from './program.mjs';

const darkThemes = themes.filter((theme) => theme.dark);

async function openSettings(page) {
  await openMainMenu(page);
  // Settings: the main menu's eighth row.
  await tapRow(page, 7);
  await page.waitForSelector('#k-screen [data-region="page"] .k-back');
}

async function closeSheet(page, item) {
  await tapToolbarItem(page, item);
  await page.waitForFunction(() => document.querySelector('.k-modal') === null, { polling: 100 });
}

// The colours of each element the selector finds in the top layer.
async function coloursOf(page, selector) {
  const layer = (await page.$$('.k-modal')).pop() ?? (await page.$('#k-screen'));
  const found = [];
  for (const element of await layer.$$(selector)) found.push({ ...(await paintedColours(element)), element });
  return found;
}

describe('dark themes', () => {
  let opened;
  let page;

  before(async () => {
    opened = await openProgram();
    page = await opened.browser.newPage();
    await page.emulate({
      viewport: { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true },
      userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile',
    });
    await page.goto(opened.program.url);
    await page.waitForSelector('html[data-kelo-ready="true"]');
    await addVehicleInGarage(page, 'Alpha');
  });

  after(() => closeProgram(opened));

  for (const theme of darkThemes) {
    test(`${theme.name}: the cloud sheet's row is a dark card with a legible caption, no empty icon and a switch whose "on" shows`, async () => {
      await chooseTheme(page, theme);
      await openSettings(page);
      await clickText(page, 'Cloud copy');
      await page.waitForSelector('.k-modal input.k-switch');
      const [caption] = await coloursOf(page, '.k-cell .k-label');
      // The icon of the row has no picture: nothing of it is drawn.
      const icons = await page.$$eval('.k-modal .k-cell .k-tinted', (nodes) => nodes.map((node) => getComputedStyle(node).backgroundColor));
      const switchColour = () => page.$eval('.k-modal input.k-switch', (input) => getComputedStyle(input).backgroundColor);
      const off = await switchColour();
      await page.click('.k-modal input.k-switch');
      await page.waitForFunction(() => document.querySelector('.k-modal input.k-switch').checked);
      // The pill's colour changes over 0.2 s.
      await new Promise((resolve) => { setTimeout(resolve, 300); });
      const on = await switchColour();
      await saveScreenshot(page, `dark-${theme.name.toLowerCase()}-cloud-copy-on`);
      await page.click('.k-modal input.k-switch');
      await closeSheet(page, 'Done');

      assert.ok(isDark(caption.background), `the row is ${caption.background}`);
      assert.ok(contrast(caption.color, caption.background) >= 4.5, `${caption.color} on ${caption.background}`);
      assert.ok(icons.every((colour) => colour === 'rgba(0, 0, 0, 0)'), icons.join());
      // Non-text contrast: the pill "on" stands out from the row and from "off".
      assert.ok(contrast(on, caption.background) >= 3, `on ${on} on the row ${caption.background}`);
      assert.notEqual(on, off);
    });

    test(`${theme.name}: the theme list's bands are as wide as the list, and the current theme's mark shows on its band`, async () => {
      await openSettings(page);
      await tapRow(page, 0);
      await page.waitForSelector('.k-modal .k-cell');
      // The list slides into place as the page appears.
      await new Promise((resolve) => { setTimeout(resolve, 600); });
      const bands = await page.$$eval('.k-modal .k-rows > .k-cell', (rows) => rows.map((row) => {
        const band = row.querySelector('.k-box');
        const mark = [...row.querySelectorAll('.k-box')].find((box) => box !== band && box.checkVisibility());
        return {
          width: band.getBoundingClientRect().width,
          row: row.getBoundingClientRect().width,
          band: getComputedStyle(band).backgroundColor,
          mark: mark && getComputedStyle(mark).backgroundColor,
        };
      }));
      await saveScreenshot(page, `dark-${theme.name.toLowerCase()}-themes`);
      await closeSheet(page, 'Close');
      assert.equal(bands.length, themes.length);
      // One width for all, the row's but for its margins and the gaps of its grid.
      assert.equal(new Set(bands.map((band) => Math.round(band.width))).size, 1, JSON.stringify(bands));
      assert.ok(bands[0].width >= bands[0].row - 60, JSON.stringify(bands[0]));
      const marked = bands.filter((band) => band.mark);
      assert.equal(marked.length, 1);
      assert.ok(contrast(marked[0].mark, marked[0].band) >= 3, JSON.stringify(marked[0]));
    });

    test(`${theme.name}: the editors' fields are dark with legible texts`, async () => {
      const fields = [];
      // The car wash's editor: a picker, a date and an entry under their labels.
      await openTabAt(page, 2);
      await openTabAt(page, 2);
      await page.click('#k-screen [data-region="page"] .k-navbar .k-toolbar-item');
      await page.waitForSelector('[data-aid="AmountEntry"]');
      fields.push(...await coloursOf(page, '[data-region="page"] :is(select, .k-date > .k-picker-value, input.k-entry)'));
      await saveScreenshot(page, `dark-${theme.name.toLowerCase()}-car-wash-editor`);
      await page.click('.k-back');
      // The contact's editor: two entries and a text area. A second tap on
      // the menu's tab leaves the settings, still open there.
      await openTabAt(page, 4);
      await openContacts(page);
      await page.click('#k-screen [data-region="page"] .k-navbar .k-toolbar-item');
      await page.waitForSelector('.k-modal textarea');
      fields.push(...await coloursOf(page, ':is(input.k-entry, textarea)'));
      await saveScreenshot(page, `dark-${theme.name.toLowerCase()}-contact-editor`);
      await closeSheet(page, 'Cancel');
      assert.ok(fields.length >= 5);
      const faults = [];
      for (const field of fields) {
        const where = await field.element.evaluate((node) => node.closest('[data-aid]')?.dataset.aid ?? node.tagName);
        if (!isDark(field.background) || contrast(field.color, field.background) < 4.5) faults.push(`${where}: ${field.color} on ${field.background}`);
      }
      assert.deepEqual(faults, []);
    });

    test(`${theme.name}: the garage's cards show their vehicle's name legibly`, async () => {
      await openGarage(page);
      const [name] = await coloursOf(page, '.k-collection-item .k-vehicle-text > :first-child');
      assert.ok(contrast(name.color, name.background) >= 4.5, `${name.color} on ${name.background}`);
    });
  }
});
