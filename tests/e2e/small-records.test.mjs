import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  launchBrowser, removeFolder, saveScreenshot, signIn, startProgram, temporaryFolder,
} from './program.mjs';

// The contact list, reached from the main menu: add, edit, a refused
// value, a confirmed delete, and the data after a restart.

const field = (aid) => `[data-aid="${aid}"]:is(input, textarea), [data-aid="${aid}"] :is(input, textarea)`;

async function shownTexts(page) {
  return page.$$eval('[data-region="page"] .k-cell', (cells) => cells.map((cell) => cell.textContent));
}

async function waitForText(page, text, shown = true) {
  await page.waitForFunction((wanted, expected) => {
    const content = document.querySelector('[data-region="page"]')?.textContent ?? '';
    return content.includes(wanted) === expected;
  }, { polling: 100 }, text, shown);
}

async function openContacts(page) {
  await page.click('.k-tab[data-index="4"]');
  await page.waitForSelector('[data-region="page"] ::-p-text(Contacts)');
  await page.click('[data-region="page"] ::-p-text(Contacts)');
  await page.waitForFunction(() => document.querySelector('.k-navbar .k-title')?.textContent === 'Contacts', { polling: 100 });
}

async function pressDialogButton(page, text) {
  await page.waitForSelector('.k-dialog');
  const buttons = await page.$$('.k-dialog .k-dialog-button');
  for (const button of buttons) {
    if ((await button.evaluate((node) => node.textContent)) === text) {
      await button.click();
      await page.waitForFunction(() => !document.querySelector('.k-dialog'), { polling: 100 });
      return;
    }
  }
  throw new Error(`no dialog button ${text}`);
}

async function save(page) {
  await page.click('[data-aid="SaveButton"]');
}

describe('the contact list in a browser', () => {
  let data;
  let program;
  let browser;

  before(async () => {
    data = temporaryFolder();
    program = await startProgram(data);
    browser = await launchBrowser();
  });

  after(async () => {
    await browser?.close();
    await program?.stop();
    removeFolder(data);
  });

  test('contacts are added, refused without a name, edited, deleted after confirming and kept over a restart', async () => {
    const page = await signIn(browser, program);
    await openContacts(page);
    await waitForText(page, 'No entries yet.');
    await saveScreenshot(page, 'contacts-empty');

    // A contact without a name is refused: the alert, then the message under the field.
    await page.click('.k-toolbar-item ::-p-text(+)');
    await page.waitForSelector(field('NameEntry'));
    await save(page);
    await page.waitForSelector('.k-dialog');
    assert.match(await page.$eval('.k-dialog', (node) => node.textContent), /Please enter a name\./);
    await saveScreenshot(page, 'contact-refused');
    await pressDialogButton(page, 'OK');
    await page.waitForFunction(() => document.querySelector('[data-aid="NameMessageLabel"]')?.textContent === 'Please enter a name.', { polling: 100 });

    // Typing while the server renders keeps the focus, the text and the caret.
    await page.click(field('NameEntry'));
    await page.type(field('NameEntry'), 'Garage Lang', { delay: 30 });
    for (let i = 0; i < 4; i += 1) await page.keyboard.press('ArrowLeft');
    await page.keyboard.type('X', { delay: 30 });
    await new Promise((resolve) => { setTimeout(resolve, 500); });
    const typed = await page.$eval(field('NameEntry'), (input) => ({
      value: input.value, caret: input.selectionStart, focused: document.activeElement === input,
    }));
    assert.deepEqual(typed, { value: 'Garage XLang', caret: 8, focused: true });
    await page.type(field('ContactEntry'), '0171 2345');
    await saveScreenshot(page, 'contact-editor');
    await save(page);
    await waitForText(page, 'Garage XLang');

    // A tap on the row edits it.
    await page.click('[data-region="page"] .k-cell ::-p-text(Garage XLang)');
    await page.waitForSelector(field('NameEntry'));
    await page.waitForFunction((selector) => document.querySelector(selector)?.value === 'Garage XLang', { polling: 100 }, field('NameEntry'));
    await page.$eval(field('NameEntry'), (input) => input.select());
    await page.keyboard.type('Garage Lang');
    await save(page);
    await waitForText(page, 'Garage XLang', false);
    await waitForText(page, 'Garage Lang');

    // A second contact, deleted after confirming.
    await page.click('.k-toolbar-item ::-p-text(+)');
    await page.waitForSelector(field('NameEntry'));
    await page.type(field('NameEntry'), 'Tyres Berg');
    await page.type(field('ContactEntry'), '0172');
    await save(page);
    await waitForText(page, 'Tyres Berg');
    await saveScreenshot(page, 'contacts');
    const cells = await page.$$('[data-region="page"] .k-cell');
    for (const cell of cells) {
      if ((await cell.evaluate((node) => node.textContent)).includes('Tyres Berg')) {
        await (await cell.$('.k-menu-item ::-p-text(Delete)')).click();
        break;
      }
    }
    await page.waitForSelector('.k-dialog');
    assert.match(await page.$eval('.k-dialog', (node) => node.textContent), /Delete this contact\?/);
    await pressDialogButton(page, 'Confirm');
    await waitForText(page, 'Tyres Berg', false);

    // The stored contacts outlive the program.
    await program.stop();
    program = await startProgram(data, program.port);
    await page.reload();
    await page.waitForSelector('html[data-kelo-ready="true"]');
    await openContacts(page);
    await waitForText(page, 'Garage Lang');
    assert.deepEqual((await shownTexts(page)).filter((text) => text.includes('Tyres Berg')), []);
    await saveScreenshot(page, 'contacts-after-restart');
    await page.close();
  });
});
