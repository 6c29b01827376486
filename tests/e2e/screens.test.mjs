// Every main screen and editor as the owner meets them: saved for people to
// look at in a light and a dark theme, in English and German, at 390 and
// 320 px; the forms' captions in German at 320 px show whole words; and in
// the dark themes the screens whose own colours are chosen for light cards
// (the settings sheet's row, the theme list, the editors' fields, the
// garage's cards) keep dark grounds with legible texts. Each test has its
// own program and browser; every screen is reached by its tab or its menu
// row and the add button, as the owner does.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { beforeEach, describe, test } from 'node:test';
import {
  chooseLanguage, chooseTheme, clickText, contrast, isDark, openContacts, openGarage, openMainMenu, openTabAt,
  paintedColours, phoneWithVehicle, programForEachTest, saveScreenshot, screenshots, tapRow, tapToolbarItem, themes,
} from './program.mjs';
import { closeEditor, openEditor, openPlace, places, settle, shownThemes, withEditor } from './walk.mjs';

// The languages by their place in the language page's list.
const languages = [{ code: 'en', index: 0 }, { code: 'de', index: 1 }];
const widths = [390, 320];

// The captions of the form rows of the top layer, its bar's title and the
// tabs' titles that do not show their whole text, or break a word across
// lines, as "caption: why" lines.
function brokenCaptions(page) {
  return page.evaluate(() => {
    const layer = [...document.querySelectorAll('.k-modal')].pop() ?? document.querySelector('#k-screen');
    const captions = [...layer.querySelectorAll('.k-table[data-intent="form"] .k-cell .k-grid > :is(.k-label, .k-button):first-child'),
      ...layer.querySelectorAll('.k-navbar .k-title'), ...document.querySelectorAll('.k-tab-title')]
      .filter((node) => node.checkVisibility() && node.textContent.trim());
    return captions.flatMap((node) => {
      const faults = [];
      if (node.scrollWidth > node.clientWidth + 1 || node.scrollHeight > node.clientHeight + 1) faults.push('cut');
      const text = [...node.childNodes].find((child) => child.nodeType === Node.TEXT_NODE);
      for (const match of text ? text.data.matchAll(/\S+/g) : []) {
        const range = document.createRange();
        range.setStart(text, match.index);
        range.setEnd(text, match.index + match[0].length);
        if (new Set([...range.getClientRects()].map((box) => Math.round(box.top))).size > 1) faults.push(`"${match[0]}" broken`);
      }
      return faults.map((fault) => `${node.textContent.trim()}: ${fault}`);
    });
  });
}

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

describe('the screens as the owner meets them', () => {
  const opened = programForEachTest();
  let page;

  // The editors of the car wash, the maintenance and the services need a vehicle.
  beforeEach(async () => {
    page = await phoneWithVehicle(opened.browser, opened.program, 'Alpha');
  });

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
      await chooseTheme(page, theme);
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
      await chooseTheme(page, theme);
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
      await chooseTheme(page, theme);
      await openGarage(page);
      const [name] = await coloursOf(page, '.k-collection-item .k-vehicle-text > :first-child');
      assert.ok(contrast(name.color, name.background) >= 4.5, `${name.color} on ${name.background}`);
    });
  }

  test('at 320 px the form rows, the bars and the tabs show their titles whole, broken only between words', async () => {
    await page.setViewport({ width: 320, height: 640, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    const faults = [];
    for (const language of [...languages].reverse()) {
      await chooseLanguage(page, language.index, language.code);
      for (const name of ['services', 'maintenance', 'car-wash', 'garage', 'shops', 'expense-groups']) {
        await openPlace(page, places.find((place) => place.name === name));
        await openEditor(page);
        await settle(page);
        faults.push(...(await brokenCaptions(page)).map((fault) => `${language.code} ${name}: ${fault}`));
        await closeEditor(page);
      }
    }
    assert.deepEqual(faults, []);
  });

  test('every main screen and editor is saved in two themes, two languages and two widths', async () => {
    const folder = path.join(screenshots, 'screens');
    mkdirSync(folder, { recursive: true });
    const save = (name) => page.screenshot({ path: path.join(folder, `${name}.png`) });
    let saved = 0;
    for (const language of languages) {
      await chooseLanguage(page, language.index, language.code);
      for (const theme of shownThemes) {
        await chooseTheme(page, theme);
        for (const width of widths) {
          await page.setViewport({ width, height: width === 320 ? 640 : 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
          const prefix = `${language.code}-${theme.name.toLowerCase()}-${width}`;
          for (const place of places) {
            await openPlace(page, place);
            await settle(page);
            await save(`${prefix}-${place.name}`);
            saved += 1;
            if (!withEditor.has(place.name)) continue;
            await openEditor(page);
            await settle(page);
            await save(`${prefix}-${place.name}-editor`);
            saved += 1;
            await closeEditor(page);
          }
        }
      }
    }
    assert.equal(saved, languages.length * shownThemes.length * widths.length * (places.length + withEditor.size));
  });
});
