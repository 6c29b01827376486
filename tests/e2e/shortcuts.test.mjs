import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  programForEachTest, saveScreenshot, selectedTitle, setPassphrase, signIn,
} from './program.mjs';

describe('home-screen shortcuts', () => {
  const context = programForEachTest();

  test('the manifest lists the five quick actions, and one opens its tab', async () => {
    const { browser, program } = context;
    const page = await signIn(browser, program);
    const manifestUrl = await page.$eval('link[rel="manifest"]', (link) => link.href);
    const manifest = await (await fetch(manifestUrl)).json();
    assert.equal(manifest.shortcuts.length, 5);
    for (const shortcut of manifest.shortcuts) {
      assert.match(shortcut.url, /^\/launch\?shortcut=[a-z-]+$/);
      assert.ok(shortcut.name);
    }

    assert.equal(await selectedTitle(page), 'Statistics');
    await page.goto(`${program.origin}/launch?shortcut=expense`);
    await page.waitForFunction(() => document.querySelector('.k-tab[aria-selected="true"] .k-tab-title')?.textContent === 'Car wash');
    assert.equal(new URL(page.url()).pathname, '/');
    await saveScreenshot(page, 'shortcut-expense');
    await page.close();
  });
});

describe('the owner passphrase', () => {
  const context = programForEachTest({ prepare: (data) => setPassphrase(data, 'correct horse') });

  test('signing in asks for it, refuses a wrong one and admits the right one', async () => {
    const { browser, program } = context;
    const page = await browser.newPage();
    await page.goto(program.url);
    await page.waitForSelector('#k-login-form input[type="password"]');
    await page.type('#k-login-form input', 'wrong');
    await page.click('#k-login-form button');
    await page.waitForFunction(() => /wrong/.test(document.getElementById('k-login-status')?.textContent ?? ''));
    await page.type('#k-login-form input', 'correct horse');
    await page.click('#k-login-form button');
    await page.waitForSelector('#k-screen [data-region="page"] .k-tabbar');
    await page.close();
  });
});
