import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  programForEachTest, saveScreenshot, selectedTitle, signIn, startProgram, tabTitles,
} from './program.mjs';

// The expenses tab shows its root page's title: the name of the kind it lists.
const TabNames = ['Statistics', 'Scheduled services', 'Car wash', 'Maintenance', 'Menu'];

describe('the program in a browser', () => {
  const opened = programForEachTest();

  test('a browser without the token gets the sign-in page, and the token signs it in once', async () => {
    const { browser, program } = opened;
    const stranger = await browser.createBrowserContext();
    const page = await stranger.newPage();
    await page.goto(program.origin + '/');
    await page.waitForFunction(() => /printed/.test(document.getElementById('k-login-status')?.textContent ?? ''));
    assert.equal(await page.$('#k-screen'), null);

    const owner = await signIn(browser, program);
    assert.equal(new URL(owner.url()).hash, '', 'the token leaves the address bar');
    await saveScreenshot(owner, 'main-tabs');

    // The token was good for one sign-in only.
    await page.goto('about:blank');
    await page.goto(program.url);
    await page.waitForFunction(() => /expired/.test(document.getElementById('k-login-status')?.textContent ?? ''));
    assert.equal(await page.$('#k-screen'), null);
    await stranger.close();
    await owner.close();
  });

  test('the five tabs show, switch, and the browser back stays in the program', async () => {
    const page = await signIn(opened.browser, opened.program);
    assert.deepEqual((await tabTitles(page)).map((tab) => tab.title), TabNames);

    for (const [index, name] of TabNames.entries()) {
      await page.click(`.k-tab[data-index="${index}"]`);
      await page.waitForFunction((title) => document.querySelector('.k-tab[aria-selected="true"] .k-tab-title')?.textContent === title, {}, name);
      assert.equal(await page.$eval('.k-navbar .k-title', (title) => title.textContent), name);
      await saveScreenshot(page, `tab-${index}`);
    }

    await page.goBack();
    await page.waitForSelector('html[data-kelo-ready="true"]');
    assert.equal(new URL(page.url()).origin, opened.program.origin);
    assert.equal(await selectedTitle(page), 'Menu');
    await page.close();
  });

  test('two tabs mirror one screen', async () => {
    const first = await signIn(opened.browser, opened.program);
    const second = await opened.browser.newPage();
    await second.goto(opened.program.origin + '/');
    await second.waitForSelector('html[data-kelo-ready="true"]');
    await first.bringToFront();
    await first.click('.k-tab[data-index="2"]');
    await second.bringToFront();
    await second.waitForFunction(() => document.querySelector('.k-tab[aria-selected="true"] .k-tab-title')?.textContent === 'Car wash', { polling: 100 });
    await second.click('.k-tab[data-index="3"]');
    await first.bringToFront();
    await first.waitForFunction(() => document.querySelector('.k-tab[aria-selected="true"] .k-tab-title')?.textContent === 'Maintenance', { polling: 100 });
    await first.close();
    await second.close();
  });

  test('the browser keeps the page for its back button, and the page it shows again is live', async () => {
    const page = await signIn(opened.browser, opened.program);
    // A mark that only the kept page still has when it is shown again.
    await page.evaluate(() => { window.keloKept = true; });
    await page.goto(opened.program.origin + '/manifest-is-not-here');
    await page.goBack();
    await page.waitForSelector('html[data-kelo-ready="true"]');
    assert.equal(await page.evaluate(() => window.keloKept === true), true, 'the page was loaded anew');
    // Its screen follows taps again.
    await page.click('.k-tab[data-index="3"]');
    await page.waitForFunction(() => document.querySelector('.k-tab[aria-selected="true"] .k-tab-title')?.textContent === 'Maintenance',
      { polling: 100 });
    await page.close();
  });

  test('a restarted program keeps the session', async () => {
    const page = await signIn(opened.browser, opened.program);

    await opened.program.stop();
    opened.program = await startProgram(opened.data, opened.program.port);
    await page.reload();
    await page.waitForSelector('#k-screen .k-tabbar');
    assert.deepEqual((await tabTitles(page)).map((tab) => tab.title), TabNames);
    await page.close();
  });

  // Two programs on one data folder would break each other: the second
  // start asks the running one for a new sign-in address instead, for
  // another browser, and ends.
  test('starting the program again prints a new sign-in address for a second browser', async () => {
    const again = await startProgram(opened.data, opened.program.port);
    assert.match(again.output, /already running/);
    assert.equal(await new Promise((resolve) => { again.child.on('exit', resolve); if (again.child.exitCode !== null) resolve(again.child.exitCode); }), 0);
    const second = await opened.browser.createBrowserContext();
    const page = await signIn(second, again);
    assert.deepEqual((await tabTitles(page)).map((tab) => tab.title), TabNames);
    await second.close();
  });
});
