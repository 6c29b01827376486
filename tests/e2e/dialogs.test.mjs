// The questions the program may ask, answered in a browser: a yes-or-no
// alert, a prompt for a text and the unlock sheet, and a notification shown
// while the program is in front, on a small page of the web head (no page
// of the logbook asks these yet). Each answer comes back to the page.
import assert from 'node:assert/strict';
import { beforeEach, describe, test } from 'node:test';
import {
  answered, clickText, pressDialogButton, programForEachTest, saveScreenshot, setPassphrase,
} from './program.mjs';

const fixture = process.env.KELO_DIALOG_FIXTURE ?? 'build/dev/tests/kelo_dialog_fixture';

describe('questions in a browser', () => {
  const opened = programForEachTest({
    settings: { program: fixture },
    prepare: (folder) => setPassphrase(folder, 'correct horse'),
  });
  let page;

  // Runs after the program's own set-up: each test's page on its program.
  beforeEach(async () => {
    page = await opened.browser.newPage();
    // What the page puts on the program's icon.
    await page.evaluateOnNewDocument(() => {
      window.keloBadges = [];
      navigator.setAppBadge = (number) => { window.keloBadges.push(number); return Promise.resolve(); };
      navigator.clearAppBadge = () => { window.keloBadges.push(0); return Promise.resolve(); };
    });
    await page.goto(opened.program.url);
    await page.waitForSelector('html[data-kelo-ready="true"]');
  });

  test('an alert is answered with either button', async () => {
    await clickText(page, 'Ask yes or no');
    await page.waitForSelector('.k-dialog');
    assert.match(await page.$eval('.k-dialog', (node) => node.textContent), /Is the tank full\?/);
    // Tab cycles through the dialog's buttons; what it covers takes no focus.
    for (let i = 0; i < 5; i += 1) {
      await page.keyboard.press('Tab');
      assert.ok(await page.evaluate(() => !!document.activeElement?.closest('.k-dialog')), `focus left the dialog after ${i + 1} tabs`);
    }
    assert.equal(await page.evaluate(() => {
      const covered = [...document.querySelectorAll('[data-region="page"] button')].find((node) => node.textContent === 'Ask yes or no');
      covered.focus();
      return document.activeElement === covered;
    }), false);
    await pressDialogButton(page, 'No');
    await answered(page, 'alert: no');

    await clickText(page, 'Ask yes or no');
    await pressDialogButton(page, 'Yes');
    await answered(page, 'alert: yes');
  });

  test('the focus starts on the likely answer and goes back to the control that asked', async () => {
    const opener = await page.evaluate(() => {
      const button = [...document.querySelectorAll('[data-region="page"] button')].find((node) => node.textContent === 'Ask yes or no');
      button.focus();
      return button.id;
    });
    await page.keyboard.press('Enter');
    await page.waitForSelector('.k-dialog');
    // The accepting answer, not Cancel, is the one Enter would take.
    await page.waitForFunction(() => document.activeElement?.classList.contains('k-preferred'));
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Yes');
    await page.keyboard.press('Escape');
    await answered(page, 'alert: no');
    await page.waitForFunction((id) => document.activeElement?.id === id, { timeout: 5000 }, opener);
  });

  test('a prompt gives the typed text, and nothing when cancelled', async () => {
    await clickText(page, 'Ask for a name');
    await page.waitForSelector('.k-dialog input');
    assert.equal(await page.$eval('.k-dialog input', (input) => input.placeholder), 'Tyres');
    assert.equal(await page.evaluate(() => document.activeElement?.matches('.k-dialog input')), true);
    // The field capitalises words, corrects, and shows a Go key.
    assert.deepEqual(await page.$eval('.k-dialog input', (input) => ['autocapitalize', 'autocorrect', 'spellcheck',
      'inputmode', 'enterkeyhint'].map((name) => input.getAttribute(name))), ['words', 'on', 'true', 'text', 'go']);
    await page.type('.k-dialog input', 'Winter set');
    // Confirming is drawn as the step that cannot be undone.
    assert.deepEqual(await page.$$eval('.k-dialog .k-dialog-button',
      (buttons) => buttons.map((button) => button.classList.contains('k-destructive'))), [false, true]);
    await saveScreenshot(page, 'dialog-prompt');
    await pressDialogButton(page, 'Confirm');
    await answered(page, 'prompt: Winter set');

    await clickText(page, 'Ask for a name');
    await page.waitForSelector('.k-dialog input');
    await page.type('.k-dialog input', 'Summer set');
    await pressDialogButton(page, 'Cancel');
    await answered(page, 'prompt: ');
  });

  test('the unlock sheet lets the owner through with the passphrase only', async () => {
    for (const [typed, button, outcome] of [['wrong', 'OK', 'no'], ['correct horse', 'Cancel', 'no'],
      ['correct horse', 'OK', 'yes']]) {
      await clickText(page, 'Unlock');
      await page.waitForSelector('.k-dialog input[type="password"]');
      await page.type('.k-dialog input', typed);
      if (outcome === 'yes') await saveScreenshot(page, 'dialog-unlock');
      await pressDialogButton(page, button);
      await answered(page, `unlock: ${outcome}`);
      assert.equal(await page.evaluate(() => document.body.innerHTML.includes('correct horse')), false);
    }
  });

  test('a notification shows as a banner and badges the icon until a tab comes to the front', async () => {
    await clickText(page, 'Notify');
    await page.waitForSelector('.k-banner');
    assert.equal(await page.$eval('.k-banner .k-banner-title', (node) => node.textContent), 'Oil change');
    assert.equal(await page.$eval('.k-banner .k-banner-text', (node) => node.textContent), 'The car is due at 60,000 km.');
    await page.waitForFunction(() => window.keloBadges.at(-1) === 2, { polling: 100, timeout: 10000 });
    await saveScreenshot(page, 'notification-banner');
    await page.click('.k-banner');
    await page.waitForFunction(() => !document.querySelector('.k-banner'), { polling: 100, timeout: 10000 });

    // Another tab of the program comes to the front: the badge is cleared in every tab.
    const second = await opened.browser.newPage();
    await second.goto(opened.program.origin + '/');
    await second.waitForSelector('html[data-kelo-ready="true"]');
    await page.waitForFunction(() => window.keloBadges.at(-1) === 0, { polling: 100, timeout: 10000 });
    await second.close();
  });
});
