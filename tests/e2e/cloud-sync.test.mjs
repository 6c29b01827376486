// The cloud copy from the settings, as the owner reaches it: switched off the
// synchronisation page says why it does nothing; switched on it runs every
// kind with a progress bar and a log line per kind; switched off again it
// stops once more.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  clickText, emulatePhone, openMenu, pressDialogButton, programForEachTest, saveScreenshot, setCloudSwitch, shows,
} from './program.mjs';

const offText = 'The cloud copy is off, so nothing is synchronised and nothing leaves this device. '
  + 'Switch it on under Cloud copy.';
const doneText = 'Finished: every kind was synchronised.';

async function openSettings(page) {
  await page.waitForSelector('.k-tab[data-index="4"]');
  await openMenu(page);
  await clickText(page, 'Settings');
  await shows(page, 'Synchronise now');
}

async function goBack(page) {
  await page.click('.k-back');
  await shows(page, 'Cloud actions');
}

const startButton = '[data-aid="StartSyncButton"]';

describe('cloud synchronisation', () => {
  const opened = programForEachTest();

  test('switch the cloud on, synchronise, read the log and the progress, switch it off', async () => {
    const page = await opened.browser.newPage();
    await emulatePhone(page);
    await page.goto(opened.program.url);
    await page.waitForSelector('html[data-kelo-ready="true"]');
    await openSettings(page);

    // Off: the page says why nothing happens, and the button cannot start a run.
    await clickText(page, 'Synchronise now');
    await shows(page, offText);
    assert.equal(await page.$eval(startButton, (button) => button.disabled), true);
    await saveScreenshot(page, 'cloud-sync-off');
    await goBack(page);

    await setCloudSwitch(page, true);
    await clickText(page, 'Synchronise now');
    await page.waitForFunction((selector) => document.querySelector(selector)?.disabled === false,
      { polling: 100 }, startButton);
    await page.click(startButton);
    await pressDialogButton(page, 'OK');
    const title = () => page.$eval('.k-navbar .k-title', (heading) => heading.textContent);
    assert.equal(await title(), 'Synchronise now', 'the bar names the page while it runs');
    await page.waitForFunction((wanted) => document.querySelector('[data-aid="StatusLabel"]')?.textContent === wanted,
      { polling: 100, timeout: 60000 }, doneText);
    const log = await page.$eval('[data-aid="SyncLogLabel"]', (label) => label.textContent);
    const lines = log.split('\n').filter((line) => line.trim() !== '');
    assert.equal(lines.length, 12, log);
    assert.match(lines[0], /^Vehicles: 0 in the cloud, 0 sent up, 0 left out\.$/);
    assert.equal(await page.$eval('[data-aid="SyncProgressBar"]', (bar) => Number(bar.value)), 1);
    assert.equal(await page.$eval(startButton, (button) => button.disabled), false);
    assert.equal(await title(), 'Synchronise now');
    await saveScreenshot(page, 'cloud-sync-done');

    // Coming back clears the status line.
    await goBack(page);
    await setCloudSwitch(page, false);
    await clickText(page, 'Synchronise now');
    await shows(page, offText);
    assert.equal(await page.$eval('[data-aid="StatusLabel"]', (label) => label.textContent), '');
    assert.equal(await page.$eval(startButton, (button) => button.disabled), true);
    await page.close();
  });

  test('the cloud actions page deletes the cloud copy only after a destructive question', async () => {
    const page = await opened.browser.newPage();
    await emulatePhone(page);
    await page.goto(opened.program.url);
    await page.waitForSelector('html[data-kelo-ready="true"]');
    await openSettings(page);
    await clickText(page, 'Cloud actions');
    await clickText(page, 'Delete the cloud copy');
    await page.waitForSelector('.k-dialog');
    const question = await page.$eval('.k-dialog', (dialog) => dialog.textContent);
    assert.match(question, /The records on this device stay/);
    await saveScreenshot(page, 'cloud-actions-question');
    await pressDialogButton(page, 'Cancel');
    assert.equal(await page.$eval('[data-aid="StatusLabel"]', (label) => label.textContent), '');
    await clickText(page, 'Delete the cloud copy');
    await pressDialogButton(page, 'Confirm');
    await page.waitForFunction(() => document.querySelector('[data-aid="StatusLabel"]')?.textContent
      === 'The cloud copy was deleted. The records on this device are unchanged.', { polling: 100, timeout: 30000 });
    await saveScreenshot(page, 'cloud-actions-done');
    await page.close();
  });
});
