// The two questions a page may ask, answered in a browser: a yes-or-no
// alert and a prompt for a text, on a small page of the web head (no page
// of the logbook prompts yet). Each answer comes back to the page.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  clickText, launchBrowser, pressDialogButton, removeFolder, saveScreenshot, startProgram, temporaryFolder,
} from './program.mjs';

const fixture = process.env.KELO_DIALOG_FIXTURE ?? 'build/dev/tests/kelo_dialog_fixture';

async function answered(page, text) {
  await page.waitForFunction((wanted) => document.querySelector('[data-aid="Answer"]')?.textContent === wanted,
    { polling: 100, timeout: 10000 }, text);
}

describe('questions in a browser', () => {
  let data;
  let program;
  let browser;
  let page;

  before(async () => {
    data = temporaryFolder();
    program = await startProgram(data, 0, { program: fixture });
    browser = await launchBrowser();
    page = await browser.newPage();
    await page.goto(program.url);
    await page.waitForSelector('html[data-kelo-ready="true"]');
  });

  after(async () => {
    await browser?.close();
    await program?.stop();
    if (data) removeFolder(data);
  });

  test('an alert is answered with either button', async () => {
    await clickText(page, 'Ask yes or no');
    await page.waitForSelector('.k-dialog');
    assert.match(await page.$eval('.k-dialog', (node) => node.textContent), /Is the tank full\?/);
    await pressDialogButton(page, 'No');
    await answered(page, 'alert: no');

    await clickText(page, 'Ask yes or no');
    await pressDialogButton(page, 'Yes');
    await answered(page, 'alert: yes');
  });

  test('a prompt gives the typed text, and nothing when cancelled', async () => {
    await clickText(page, 'Ask for a name');
    await page.waitForSelector('.k-dialog input');
    assert.equal(await page.$eval('.k-dialog input', (input) => input.placeholder), 'Tyres');
    assert.equal(await page.evaluate(() => document.activeElement?.matches('.k-dialog input')), true);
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
});
