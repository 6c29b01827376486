// The look in a browser: a theme switch restyles the open screen at once
// (tab bar included), and each main screen is saved in every theme for
// people to look at. One page load in all; the themes are chosen in the list.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  launchBrowser, removeFolder, screenshots, shows, startProgram, temporaryFolder,
} from './program.mjs';

// Each theme by its name in the list, with the background colour of the
// head's tables and whether the theme is dark.
const themes = [
  { name: 'Harbour', background: '#efeff4', dark: false },
  { name: 'Midnight', background: '#2d2d39', dark: true },
  { name: 'Meadow', background: '#8ea47a', dark: false },
  { name: 'Sunset', background: '#edd3c4', dark: false },
  { name: 'Lavender', background: '#8b668b', dark: false },
  { name: 'Crimson', background: '#e38aae', dark: false },
  { name: 'Lagoon', background: '#7093db', dark: false },
  { name: 'Graphite', background: '#4d4770', dark: true },
];

async function openTab(page, index) {
  await page.click(`.k-tab[data-index="${index}"]`);
  await page.waitForSelector(`.k-tab[data-index="${index}"][aria-selected="true"]`);
}

// Chooses the row of the top layer that shows the text; the click goes to
// the row itself, so a layer still sliding in cannot shift it onto its neighbour.
async function choose(page, text) {
  await shows(page, text);
  await page.evaluate((wanted) => {
    const layer = [...document.querySelectorAll('.k-modal')].pop() ?? document.querySelector('#k-screen');
    [...layer.querySelectorAll('*')].find((node) => node.childElementCount === 0 && node.textContent.trim() === wanted).click();
  }, text);
}

// Whether the screen wears the theme whose table background is the colour,
// with no modal page left over it.
function worn(wanted) {
  return document.querySelector('.k-modal') === null
    && getComputedStyle(document.getElementById('k-screen')).getPropertyValue('--theme-id-colour-3').trim() === wanted;
}

// The main menu is the root of its tab: nothing to go back to.
const atMainMenu = () => document.querySelector('.k-modal') === null && document.querySelector('#k-screen .k-back') === null;

// Chooses the theme in the settings' list, waits until the screen wears it
// and goes back to the main menu. Each tap waits until the screen it leads
// to is shown.
async function chooseTheme(page, theme) {
  if (await page.evaluate(worn, theme.background)) return;
  await openTab(page, 4);
  await page.waitForFunction(atMainMenu);
  await choose(page, 'Settings');
  await page.waitForSelector('#k-screen .k-back');
  await choose(page, 'Themes');
  await page.waitForSelector('.k-modal');
  await choose(page, theme.name);
  await page.waitForFunction(worn, {}, theme.background);
  await page.click('.k-back');
  await page.waitForFunction(atMainMenu);
}

// The contrast ratio (1 to 21) of the text of the screen's element that
// shows exactly `text` against the nearest background drawn behind it.
function contrastOf(page, text) {
  return page.evaluate((wanted) => {
    const node = [...document.querySelectorAll('#k-screen *')]
      .find((element) => element.childElementCount === 0 && element.textContent.trim() === wanted && element.offsetParent);
    const channels = (colour) => colour.match(/[\d.]+/g).map(Number);
    const luminance = ([r, g, b]) => {
      const linear = (c) => (c / 255 <= 0.03928 ? c / 255 / 12.92 : ((c / 255 + 0.055) / 1.055) ** 2.4);
      return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
    };
    let back = node;
    while (back && (channels(getComputedStyle(back).backgroundColor)[3] ?? 1) === 0) back = back.parentElement;
    const fore = luminance(channels(getComputedStyle(node).color));
    const behind = luminance(back ? channels(getComputedStyle(back).backgroundColor) : [255, 255, 255]);
    return (Math.max(fore, behind) + 0.05) / (Math.min(fore, behind) + 0.05);
  }, text);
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

describe('the look in a browser', () => {
  let data;
  let program;
  let browser;
  let page;

  before(async () => {
    data = temporaryFolder();
    program = await startProgram(data);
    browser = await launchBrowser();
    page = await browser.newPage();
    await page.emulate({
      viewport: { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true },
      userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile',
    });
    await noteFirstPaint(page);
    await openScreen(page, program.url);
  });

  after(async () => {
    await browser?.close();
    await program?.stop();
    if (data) removeFolder(data);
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

  test('every main screen in every theme', async () => {
    const folder = path.join(screenshots, 'themes');
    mkdirSync(folder, { recursive: true });
    for (const theme of themes) {
      await chooseTheme(page, theme);
      for (let tab = 0; tab < 5; ++tab) {
        await openTab(page, tab);
        await page.screenshot({ path: path.join(folder, `${theme.name.toLowerCase()}-tab${tab}.png`) });
      }
      // The main menu's entries stay legible on its background.
      assert.ok(await contrastOf(page, 'Settings') >= 3, `${theme.name}: the main menu's texts are hard to read`);
      assert.equal(await page.$eval('#k-screen', (screen) => screen.dataset.scheme), theme.dark ? 'dark' : 'light');
    }
  });

  test('after a restart the first screen wears the stored theme from its first paint', async () => {
    const stored = themes.at(-1);
    await chooseTheme(page, stored);
    const dark = await tabBarColour(page);
    await program.stop();
    program = await startProgram(data);
    await openScreen(page, program.url);
    assert.deepEqual(await firstPaint(page), { tabBar: dark, scheme: 'dark', background: stored.background });
  });
});
