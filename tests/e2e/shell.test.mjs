// The shell in a browser: the first run, the menus, the language and the
// theme, each across a restart of the program.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  clickText, closeProgram, openProgram, programForEachTest, saveScreenshot, seriousFaults, shows, startProgram,
} from './program.mjs';

// The page with the program's token, once the screen is drawn.
async function open(browser, program) {
  const page = await browser.newPage();
  await page.setViewport({ width: 420, height: 860 });
  await page.goto(program.url);
  await page.waitForSelector('html[data-kelo-ready="true"]');
  return page;
}

async function reopen(page, program) {
  await page.goto(program.origin + '/');
  await page.waitForSelector('html[data-kelo-ready="true"]');
}

async function openMenuTab(page) {
  await page.waitForSelector('.k-tab[data-index="4"]');
  await page.click('.k-tab[data-index="4"]');
  await page.waitForSelector('.k-tab[data-index="4"][aria-selected="true"]');
}

// The program stopped and started again on the same data and port; the
// new one is the test's.
async function restart(opened) {
  await opened.program.stop();
  opened.program = await startProgram(opened.data, opened.program.port);
}

describe('the shell on its first run', () => {
  const opened = programForEachTest({ settings: { firstRun: true } });

  test('the slides are reached by the keyboard and a swipe, and switching on the cloud copy shows it worked', async () => {
    const page = await open(opened.browser, opened.program);
    await page.waitForSelector('.k-carousel[data-position="0"]');
    // Tab reaches the close button first, then the dots.
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement?.dataset.aid), 'FinishIcon');
    for (let presses = 0; presses < 10 && !(await page.evaluate(() => document.activeElement?.matches('.k-indicator'))); ++presses) {
      await page.keyboard.press('Tab');
    }
    assert.ok(await page.evaluate(() => document.activeElement?.matches('.k-indicator')), 'no dot takes the focus');
    await page.keyboard.press('ArrowRight');
    await page.waitForSelector('.k-carousel[data-position="1"]');

    // The cloud slide: its switch shows that the copy is on, with its picture.
    await clickText(page, 'Switch on the cloud copy');
    await shows(page, '\u2713 The cloud copy is on.');
    await page.waitForFunction(() => [...document.querySelectorAll('.k-carousel img.k-image')].some((image) => image.naturalWidth > 0));
    assert.equal(await page.evaluate(() => document.querySelector('.k-carousel').textContent.includes('The cloud copy is off')), false);
    await saveScreenshot(page, 'shell-first-run-cloud-on');
    assert.deepEqual(await seriousFaults(page), []);

    // A swipe from right to left shows the next slide.
    const box = await (await page.$('.k-carousel')).boundingBox();
    const y = box.y + box.height / 3;
    await page.mouse.move(box.x + box.width * 0.8, y);
    await page.mouse.down();
    await page.mouse.move(box.x + box.width * 0.2, y, { steps: 5 });
    await page.mouse.up();
    await page.waitForSelector('.k-carousel[data-position="2"]');
    await page.close();
  });

  test('the first run shows the slides and ends in the tabs; a restart goes straight to the tabs', async () => {
    const page = await open(opened.browser, opened.program);
    await page.waitForSelector('.k-carousel');
    assert.equal(await page.$('.k-tabbar'), null);
    await shows(page, 'WELCOME');
    await saveScreenshot(page, 'shell-first-run');

    await page.click('.k-indicator[data-index="4"]');
    await shows(page, 'Get started');
    await saveScreenshot(page, 'shell-first-run-last-slide');
    await clickText(page, 'Get started');
    await page.waitForSelector('.k-tabbar');
    await openMenuTab(page);
    await saveScreenshot(page, 'shell-main-menu');

    await restart(opened);
    await reopen(page, opened.program);
    await page.waitForSelector('.k-tabbar');
    assert.equal(await page.$('.k-carousel'), null);
    await page.close();
  });
});

describe('the shell in a browser', () => {
  const opened = programForEachTest();

  test('the language page changes the menu texts, and the next start keeps them', async () => {
    const page = await open(opened.browser, opened.program);
    await openMenuTab(page);
    await clickText(page, 'Settings');
    await shows(page, 'Themes');
    await saveScreenshot(page, 'shell-settings');
    await clickText(page, 'Language');
    await page.waitForSelector('.k-modal select');
    await page.evaluate(() => {
      const select = [...document.querySelectorAll('.k-modal select')].pop();
      const option = [...select.options].find((item) => item.textContent === 'Deutsch');
      select.value = option.value;
      select.dispatchEvent(new Event('change', { bubbles: true }));
    });
    await shows(page, 'Bestätigen');
    await saveScreenshot(page, 'shell-language');
    await page.click('.k-modal .k-toolbar-item');
    await page.waitForFunction(() => document.querySelector('.k-modal') === null);
    // The tabs are built again in the new language, on the menu's first page.
    await shows(page, 'Einstellungen');
    await saveScreenshot(page, 'shell-main-menu-german');

    // The choice is kept: the next start shows the menu in it.
    await restart(opened);
    await reopen(page, opened.program);
    await openMenuTab(page);
    await shows(page, 'Einstellungen');
    // And back to English.
    await clickText(page, 'Einstellungen');
    await clickText(page, 'Sprache');
    await page.waitForSelector('.k-modal select');
    await page.evaluate(() => {
      const select = [...document.querySelectorAll('.k-modal select')].pop();
      const option = [...select.options].find((item) => item.textContent === 'English');
      select.value = option.value;
      select.dispatchEvent(new Event('change', { bubbles: true }));
    });
    await page.click('.k-modal .k-toolbar-item');
    await page.waitForFunction(() => document.querySelector('.k-modal') === null);
    await shows(page, 'Settings');
    await page.close();
  });

  test('a theme chosen in the list restyles the open screens and survives a restart', async () => {
    const page = await open(opened.browser, opened.program);
    await openMenuTab(page);
    const background = () => page.$eval('#k-screen .k-navbar', (bar) => getComputedStyle(bar).backgroundColor);
    const before = await background();

    await clickText(page, 'Settings');
    await clickText(page, 'Themes');
    await shows(page, 'Midnight');
    await saveScreenshot(page, 'shell-themes');
    await clickText(page, 'Midnight');
    await page.waitForFunction(() => document.querySelector('.k-modal') === null);
    await page.waitForFunction((old) => getComputedStyle(document.querySelector('#k-screen .k-navbar')).backgroundColor !== old, {}, before);
    const chosen = await background();
    assert.notEqual(chosen, before);
    await saveScreenshot(page, 'shell-settings-midnight');

    await restart(opened);
    await reopen(page, opened.program);
    await page.waitForSelector('#k-screen .k-navbar');
    await page.waitForFunction((wanted) => getComputedStyle(document.querySelector('#k-screen .k-navbar')).backgroundColor === wanted, {}, chosen);
    await page.close();
  });

  test('the information page tells which version runs', async () => {
    const page = await open(opened.browser, opened.program);
    await openMenuTab(page);
    await clickText(page, 'Settings');
    await clickText(page, 'About the logbook');
    await page.waitForFunction(() => [...document.querySelectorAll('#k-screen *')].some((node) => node.childElementCount === 0
      && /^Version \d+(\.\d+)+$/.test(node.textContent.trim())), { polling: 100, timeout: 10000 });
    await page.close();
  });
});

// Escape ends the first run wherever the owner is in the slides, as the close
// icon above them does.
describe('the first run and the keyboard', () => {
  let opened;

  before(async () => {
    opened = await openProgram({ settings: { firstRun: true } });
  });

  after(() => closeProgram(opened));

  test('Escape on a middle slide ends the first run in the tabs', async () => {
    const page = await open(opened.browser, opened.program);
    await page.waitForSelector('.k-carousel[data-position="0"]');
    await page.click('.k-indicator[data-index="2"]');
    await page.waitForSelector('.k-carousel[data-position="2"]');
    await page.keyboard.press('Escape');
    await page.waitForSelector('.k-tabbar', { timeout: 10000 });
    assert.equal(await page.$('.k-carousel'), null);
    await page.close();
  });
});
