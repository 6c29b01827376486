// The look in a browser: a theme switch restyles the open screen at once
// (tab bar included); every main screen, in every theme, is saved for people
// to look at and has no serious accessibility fault (axe-core); in every
// language at 320 px nothing lies outside the screen. Each test has its own
// program and browser; themes and languages are chosen on their pages,
// screens are reached by their place in the menus, whatever the language.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { beforeEach, describe, test } from 'node:test';
import {
  chooseLanguage, chooseTheme, contrast, field, isDark, openLanguagePage, openMainMenu, openTabAt, paintedColours,
  programForEachTest, saveScreenshot, screenshots, seriousFaults, startProgram, tapRow, themes,
} from './program.mjs';

// The main screens: the tabs' first pages, the pages of the main menu's
// entries by their row (the log entries' row opens no page yet), the
// garage's editor of a new vehicle, with the messages of a refused save,
// and the editors of a new shop, provider and expense.
const mainScreens = [
  ...['statistics', 'services', 'car-wash', 'maintenance', 'menu'].map((name, tab) => ({ name, tab })),
  ...[['garage', 0], ['shops', 1], ['contract-periods', 2], ['providers', 3], ['expense-groups', 5], ['contacts', 6], ['settings', 7]]
    .map(([name, row]) => ({ name, row })),
  { name: 'vehicle-editor', row: 0, then: openVehicleEditor },
  ...[['shop-editor', 1], ['provider-editor', 3], ['expense-editor', 5]].map(([name, row]) => ({ name, row, then: openAddEditor })),
];

// The editor of a new record, from the page's add item.
async function openAddEditor(page) {
  await page.waitForSelector('#k-screen [data-region="page"] .k-navbar .k-toolbar-item');
  await page.click('#k-screen [data-region="page"] .k-navbar .k-toolbar-item');
  await page.waitForSelector('[data-aid="SaveButton"]');
}

async function openVehicleEditor(page) {
  await page.waitForSelector('#k-screen [data-region="page"] .k-navbar .k-toolbar-item');
  await page.click('#k-screen [data-region="page"] .k-navbar .k-toolbar-item');
  await page.waitForSelector('[data-aid="SaveButton"]');
  await page.click('[data-aid="SaveButton"]');
  await page.waitForSelector('.k-dialog');
  await page.click('.k-dialog .k-dialog-button');
  await page.waitForFunction(() => !document.querySelector('.k-dialog'));
}

async function openMainScreen(page, screen) {
  // An editor shown modally closes with Escape, as a keyboard closes it.
  if (await page.$('.k-modal')) {
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => document.querySelector('.k-modal') === null);
  }
  if (screen.tab !== undefined) {
    await openTabAt(page, screen.tab);
    // A second tap on the shown tab goes back to its first page.
    await openTabAt(page, screen.tab);
    await page.waitForFunction(() => document.querySelector('.k-modal') === null && document.querySelector('#k-screen .k-back') === null);
    return;
  }
  await openMainMenu(page);
  await tapRow(page, screen.row);
  await page.waitForSelector('#k-screen [data-region="page"] .k-back');
  await screen.then?.(page);
}

// The contrast ratio (1 to 21) of the text of the screen's element that
// shows exactly `text` against the nearest background drawn behind it.
async function contrastOf(page, text) {
  const node = await page.evaluateHandle((wanted) => [...document.querySelectorAll('#k-screen *')]
    .find((element) => element.childElementCount === 0 && element.textContent.trim() === wanted && element.offsetParent), text);
  const { color, background } = await paintedColours(node);
  await node.dispose();
  return contrast(color, background);
}

const tabBarColour = (page) => page.$eval('.k-tabbar', (bar) => getComputedStyle(bar).backgroundColor);

// Notes, in every document the page loads, how the screen looked in the
// first frame that drew the tab bar: before any script of the shell could
// restyle it.
function noteFirstPaint(page) {
  return page.evaluateOnNewDocument(() => {
    const note = () => {
      const bar = document.querySelector('.k-tabbar');
      const screen = document.getElementById('k-screen');
      if (!bar || !screen) {
        requestAnimationFrame(note);
        return;
      }
      window.keloFirstPaint = {
        tabBar: getComputedStyle(bar).backgroundColor,
        scheme: screen.dataset.scheme,
        background: getComputedStyle(screen).getPropertyValue('--theme-id-colour-3').trim(),
      };
    };
    requestAnimationFrame(note);
  });
}

async function firstPaint(page) {
  await page.waitForFunction(() => window.keloFirstPaint !== undefined);
  return page.evaluate(() => window.keloFirstPaint);
}

async function openScreen(page, url) {
  await page.goto(url);
  await page.waitForSelector('html[data-kelo-ready="true"]');
  await page.waitForSelector('.k-tabbar');
}

// The languages of the language page's list, by their place in it, with
// the language tag each gives the page.
const languageTags = {
  English: 'en', Deutsch: 'de', Français: 'fr', Español: 'es', Português: 'pt', Dansk: 'da', Italiano: 'it',
  Nederlands: 'nl', Svenska: 'sv', Polski: 'pl',
};

async function languagesOffered(page) {
  await openLanguagePage(page);
  const names = await page.$$eval('.k-modal select option:not([disabled])', (options) => options.map((option) => option.textContent));
  await page.click('.k-modal .k-toolbar-item');
  await page.waitForFunction(() => document.querySelector('.k-modal') === null);
  return names.map((name, index) => ({ name, index, code: languageTags[name] }));
}

// What of the screen lies beyond its edges, or would make it scroll
// sideways: the elements shown, as "class: text" lines.
function outsideTheScreen(page) {
  return page.evaluate(() => {
    const width = document.documentElement.clientWidth;
    const found = [...document.querySelectorAll('#k-screen *')].filter((node) => {
      const box = node.getBoundingClientRect();
      return box.width > 0 && box.height > 0 && (box.right > width + 0.5 || box.left < -0.5) && node.checkVisibility({ visibilityProperty: true });
    }).map((node) => `${node.getAttribute('class') ?? node.tagName}: ${node.textContent.trim().slice(0, 30)}`);
    if (document.documentElement.scrollWidth > width) found.push(`the page is ${document.documentElement.scrollWidth} px wide`);
    return found;
  });
}

// The controls of the screen smaller than 44 px on a side, as "width x height: text" lines.
function smallTargets(page) {
  return page.evaluate(() => [...document.querySelectorAll(
    '#k-screen :is(button, select, input:not([type="hidden"], .k-picker-input), [role="button"], .k-cell[tabindex])')]
    .filter((node) => node.checkVisibility({ visibilityProperty: true }))
    .map((node) => ({ node, box: node.getBoundingClientRect() }))
    .filter(({ box }) => box.width > 0 && (box.width < 43.5 || box.height < 43.5))
    .map(({ node, box }) => `${Math.round(box.width)} x ${Math.round(box.height)}: ${node.getAttribute('class')} ${node.textContent.trim().slice(0, 20)}`));
}

async function saveScreen(page, name) {
  const folder = path.join(screenshots, 'languages');
  mkdirSync(folder, { recursive: true });
  await page.screenshot({ path: path.join(folder, `${name}.png`) });
}

describe('the look in a browser', () => {
  const opened = programForEachTest();
  let page;

  beforeEach(async () => {
    page = await opened.browser.newPage();
    await page.emulate({
      viewport: { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true },
      userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile',
    });
    await noteFirstPaint(page);
    await openScreen(page, opened.program.url);
  });

  test('the first screen wears the default theme from its first paint', async () => {
    const first = await firstPaint(page);
    assert.deepEqual(first, { tabBar: await tabBarColour(page), scheme: 'light', background: themes[0].background });
    assert.notEqual(first.tabBar, 'rgba(0, 0, 0, 0)');
  });

  test('a dark theme restyles the open screen and its tab bar at once, and back', async () => {
    const light = await tabBarColour(page);
    await chooseTheme(page, themes[1]);
    assert.equal(await page.$eval('#k-screen', (screen) => screen.dataset.scheme), 'dark');
    assert.equal(await tabBarColour(page), 'rgba(45, 45, 57, 0.9)');
    assert.equal(await page.$eval('#k-screen', (screen) => getComputedStyle(screen).getPropertyValue('--cell-card').trim()), '#393947');

    await chooseTheme(page, themes[0]);
    assert.equal(await page.$eval('#k-screen', (screen) => screen.dataset.scheme), 'light');
    assert.equal(await tabBarColour(page), light);
  });

  test('every main screen in every theme is saved, and has no serious accessibility fault', async () => {
    const folder = path.join(screenshots, 'themes');
    mkdirSync(folder, { recursive: true });
    const faults = [];
    for (const theme of themes) {
      await chooseTheme(page, theme);
      for (const screen of mainScreens) {
        await openMainScreen(page, screen);
        await page.screenshot({ path: path.join(folder, `${theme.name.toLowerCase()}-${screen.name}.png`) });
        const coloursOnly = theme !== themes[0];
        faults.push(...(await seriousFaults(page, coloursOnly)).map((fault) => `${theme.name} ${screen.name}: ${fault}`));
        if (!coloursOnly) faults.push(...(await smallTargets(page)).map((target) => `${screen.name}: a target of ${target}`));
      }
      await openMainMenu(page);
      // The main menu's entries stay legible on its background.
      assert.ok(await contrastOf(page, 'Settings') >= 4.5, `${theme.name}: the main menu's texts are hard to read`);
      assert.equal(await page.$eval('#k-screen', (screen) => screen.dataset.scheme), theme.dark ? 'dark' : 'light');
    }
    assert.deepEqual(faults, []);
  });

  test('in every language at 320 px, every main screen stays on the screen and names its language', async () => {
    const narrow = await opened.browser.newPage();
    await narrow.emulate({
      viewport: { width: 320, height: 640, deviceScaleFactor: 1, isMobile: true, hasTouch: true },
      userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile',
    });
    await openScreen(narrow, opened.program.url);
    // German is saved in the last theme, then in the first.
    await chooseTheme(narrow, themes.at(-1));
    const languages = await languagesOffered(narrow);
    const outside = [];
    for (const language of [...languages.filter((name) => name.code !== 'en'), languages.find((name) => name.code === 'en')]) {
      await chooseLanguage(narrow, language.index, language.code);
      assert.equal(await narrow.evaluate(() => document.documentElement.lang), language.code);
      // The language is set when it changes only: set again at a render,
      // even to itself, it makes chromium restyle every row of a long list.
      await narrow.evaluate(() => {
        window.keloLangWatch?.disconnect();
        window.keloLangSets = 0;
        window.keloLangWatch = new MutationObserver((records) => { window.keloLangSets += records.length; });
        window.keloLangWatch.observe(document.documentElement, { attributes: true, attributeFilter: ['lang'] });
      });
      for (const screen of mainScreens) {
        await openMainScreen(narrow, screen);
        outside.push(...(await outsideTheScreen(narrow)).map((what) => `${language.code} ${screen.name}: ${what}`));
        if (language.code === 'de') await saveScreen(narrow, `de-${themes.at(-1).name.toLowerCase()}-${screen.name}`);
      }
      assert.equal(await narrow.evaluate(() => window.keloLangSets), 0, `${language.code}: the language was set again`);
      // German in a light theme too, for people to look at.
      if (language.code === 'de') {
        await chooseTheme(narrow, themes[0]);
        for (const screen of mainScreens) {
          await openMainScreen(narrow, screen);
          await saveScreen(narrow, `de-${themes[0].name.toLowerCase()}-${screen.name}`);
        }
        await chooseTheme(narrow, themes.at(-1));
      }
    }
    await narrow.close();
    assert.deepEqual(outside, []);
  });

  test('a name of 10,000 characters wraps: the list keeps its width, its title and its row menu', async () => {
    const name = 'Werkstatt'.repeat(1112).slice(0, 10000);
    await openMainScreen(page, mainScreens.find((screen) => screen.name === 'contacts'));
    await page.click('#k-screen [data-region="page"] .k-navbar .k-toolbar-item');
    // Pasted into the name field, as the owner would.
    await page.waitForSelector(field('NameEntry'));
    await page.$eval(field('NameEntry'), (input, text) => {
      input.focus();
      input.value = text;
      input.dispatchEvent(new Event('input', { bubbles: true }));
    }, name);
    await page.type(field('ContactEntry'), '0171');
    await page.click('[data-aid="SaveButton"]');
    await page.waitForFunction(() => !document.querySelector('.k-modal') && document.querySelector('#k-screen .k-cell[data-menu]'));
    assert.deepEqual(await outsideTheScreen(page), []);
    const more = await page.$eval('#k-screen .k-cell[data-menu] .k-row-more', (button) => {
      const box = button.getBoundingClientRect();
      return { right: box.right, width: box.width, height: box.height };
    });
    assert.ok(more.right <= 390);
    // A target of 44 px, as every other.
    assert.ok(more.width >= 44 && more.height >= 44, JSON.stringify(more));
    await saveScreenshot(page, 'look-long-name');
  });

  test('on a wide screen the program is a centred column of phone width, its dialogs inside it', async () => {
    const wide = await opened.browser.newPage();
    await wide.setViewport({ width: 1280, height: 800 });
    await openScreen(wide, opened.program.url);
    const column = await wide.$eval('#k-screen', (screen) => screen.getBoundingClientRect().toJSON());
    assert.equal(column.width, 480);
    assert.equal(column.left, (1280 - 480) / 2);
    // Not a phone's picture on a grey page: the window around the column is
    // the screen's own ground, in the theme's scheme, and nothing frames it.
    const ground = await wide.evaluate(() => ({
      window: getComputedStyle(document.body).backgroundColor,
      screen: getComputedStyle(document.getElementById('k-screen')).backgroundColor,
      frame: getComputedStyle(document.getElementById('k-screen')).boxShadow,
      dark: document.getElementById('k-screen').dataset.scheme === 'dark',
    }));
    assert.deepEqual(ground, { window: ground.screen, screen: ground.screen, frame: 'none', dark: ground.dark });
    assert.equal(isDark(ground.window), ground.dark);
    // The garage's editor: its bars and its Save inside the column.
    await openMainScreen(wide, { row: 0, then: openVehicleEditor });
    const inside = await wide.evaluate((left, right) => [...document.querySelectorAll('.k-navbar, .k-tabbar, [data-aid="SaveButton"]')]
      .every((node) => { const box = node.getBoundingClientRect(); return box.left >= left && box.right <= right; }), column.left, column.right);
    assert.ok(inside);
    await saveScreenshot(wide, 'look-desktop-vehicle-editor');
    await wide.close();
  });

  test('after a restart the first screen wears the stored theme from its first paint', async () => {
    const stored = themes.at(-1);
    await chooseTheme(page, stored);
    const dark = await tabBarColour(page);
    await opened.program.stop();
    opened.program = await startProgram(opened.data);
    await openScreen(page, opened.program.url);
    assert.deepEqual(await firstPaint(page), { tabBar: dark, scheme: 'dark', background: stored.background });
  });
});
