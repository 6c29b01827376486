import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  chooseMenuEntry, clickText, field, gone, openContacts, openRowMenu, pressDialogButton, programForEachTest,
  saveScreenshot, shows, startProgram, tapToolbarItem,
} from './program.mjs';

// The contact list, reached from the main menu: add, edit, a refused
// value, a confirmed delete, and the data after a restart.

async function save(page) {
  await page.click('[data-aid="SaveButton"]');
}

// A new contact through the list's '+' and its editor, saved.
async function addContact(page, name, phone) {
  await tapToolbarItem(page, '+');
  await page.waitForSelector(field('NameEntry'));
  await page.type(field('NameEntry'), name);
  await page.type(field('ContactEntry'), phone);
  await save(page);
  await shows(page, name);
}

// The row's editor opened with a tap on the row, its name replaced by typing.
async function retypeName(page, row, name) {
  await clickText(page, row);
  await page.waitForSelector(field('NameEntry'));
  await page.$eval(field('NameEntry'), (input) => input.select());
  await page.keyboard.type(name);
}

describe('the contact list in a browser', () => {
  const opened = programForEachTest();

  test('contacts are added, refused without a name, edited, deleted after confirming and kept over a restart', async () => {
    const page = await opened.browser.newPage();
    await page.setViewport({ width: 420, height: 860 });
    await page.goto(opened.program.url);
    await page.waitForSelector('html[data-kelo-ready="true"]');
    await page.waitForSelector('.k-tabbar');
    await openContacts(page);
    await shows(page, 'No entries yet.');
    await saveScreenshot(page, 'contacts-empty');

    // A contact without a name is refused: the alert, then the message under the field.
    await tapToolbarItem(page, '+');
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
    // The server's render of the whole text has reached the page: a second
    // tab, whose field has no focus to keep, shows the text in a render (not
    // only in the page it loaded), and the first has caught up with that render.
    const mirror = await opened.browser.newPage();
    await mirror.setViewport({ width: 420, height: 860 });
    await mirror.goto(opened.program.origin);
    await mirror.waitForFunction((selector) => document.documentElement.dataset.keloRev !== undefined
      && document.querySelector(selector)?.value === 'Garage XLang', {}, field('NameEntry'));
    const shown = Number(await mirror.evaluate(() => document.documentElement.dataset.keloRev));
    await mirror.close();
    await page.waitForFunction((rev) => Number(document.documentElement.dataset.keloRev) >= rev, {}, shown);
    const typed = await page.$eval(field('NameEntry'), (input) => ({
      value: input.value, caret: input.selectionStart, focused: document.activeElement === input,
    }));
    assert.deepEqual(typed, { value: 'Garage XLang', caret: 8, focused: true });
    await page.type(field('ContactEntry'), '0171 2345');
    await saveScreenshot(page, 'contact-editor');
    await save(page);
    await shows(page, 'Garage XLang');

    // A tap on the row edits it.
    await clickText(page, 'Garage XLang');
    await page.waitForSelector(field('NameEntry'));
    await page.waitForFunction((selector) => document.querySelector(selector)?.value === 'Garage XLang', { polling: 100 }, field('NameEntry'));
    await page.$eval(field('NameEntry'), (input) => input.select());
    await page.keyboard.type('Garage Lang');
    await save(page);
    await shows(page, 'Garage Lang');
    await gone(page, 'Garage XLang');

    // A second contact, deleted after confirming.
    await addContact(page, 'Tyres Berg', '0172');
    await saveScreenshot(page, 'contacts');
    await openRowMenu(page, 'Tyres Berg');
    await chooseMenuEntry(page, 'Delete');
    await page.waitForSelector('.k-dialog');
    assert.match(await page.$eval('.k-dialog', (node) => node.textContent), /Delete this contact\?/);
    await pressDialogButton(page, 'Confirm');
    await gone(page, 'Tyres Berg');

    // The stored contacts outlive the program.
    await opened.program.stop();
    opened.program = await startProgram(opened.data, opened.program.port);
    await page.reload();
    await page.waitForSelector('html[data-kelo-ready="true"]');
    await openContacts(page);
    await shows(page, 'Garage Lang');
    await gone(page, 'Tyres Berg');
    await saveScreenshot(page, 'contacts-after-restart');
    await page.close();
  });

  // The row follows the editor's fields while the owner types; the list's
  // reload after the editor closes puts back what is stored.
  test('a cancelled edit leaves the stored contact, a saved one shows as stored', async () => {
    const page = await opened.browser.newPage();
    await page.setViewport({ width: 390, height: 844 });
    await page.goto(opened.program.url);
    await page.waitForSelector('html[data-kelo-ready="true"]');
    await openContacts(page);
    await addContact(page, 'Paint Ost', '0173');

    await retypeName(page, 'Paint Ost', 'Paint West');
    await tapToolbarItem(page, 'Cancel');
    await gone(page, 'Paint West');
    await shows(page, 'Paint Ost');

    // The name is stored without its surrounding spaces, and the row shows it so.
    await retypeName(page, 'Paint Ost', '  Paint Nord  ');
    await save(page);
    await page.waitForFunction(() => !document.querySelector('.k-modal')
      && [...document.querySelectorAll('[data-region="page"] .k-cell *')].some((node) => node.childElementCount === 0 && node.textContent === 'Paint Nord'),
    { polling: 100 });
    await page.close();
  });
});
