import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  addExpense, addVehicleInGarage, chooseMenuEntry, clickText, emulatePhone, field, gone, longPress,
  menuTexts, openExpenses, openRowMenu, pressDialogButton, programForEachTest, rowCentre, saveScreenshot, shows,
  startProgram, typeAmount,
} from './program.mjs';

// The full expense list, reached from the main menu: three expenses added
// in the form, one amount changed under a German culture (and texts that are
// no amount there refused next to the field), one deleted after confirming, and the rest kept over
// a restart; the search field narrows the list as the owner types. On a
// phone-sized touch screen a long press opens a row's menu, whose delete
// (confirmed) removes that expense for good.

// Whether the text stands in the same form row as the amount field.
function besideAmount(page, text) {
  return page.evaluate((wanted) => {
    const entry = document.querySelector('[data-aid="AmountEntry"]');
    const message = [...document.querySelectorAll('.k-label')].find((node) => node.textContent === wanted);
    const row = entry?.closest('.k-cell');
    return !!row && !!message && row.contains(message);
  }, text);
}

describe('the expenses in a browser', () => {
  const opened = programForEachTest();

  test('expenses are added, an amount is changed in German, one is deleted after confirming, the rest outlive a restart', async () => {
    const { data } = opened;
    const page = await opened.browser.newPage();
    await page.setViewport({ width: 420, height: 860 });
    await page.goto(opened.program.url);
    await page.waitForSelector('html[data-kelo-ready="true"]');
    await page.waitForSelector('.k-tabbar');
    // The vehicle the expenses need is added in the garage, as a new owner does.
    await addVehicleInGarage(page, 'Family car');
    await page.click('.k-navbar .k-back');
    await openExpenses(page, 'Expense groups', 'Expense groups');
    await shows(page, 'Family car');
    await saveScreenshot(page, 'expenses-empty');

    await addExpense(page, 'Family car', 'Fuel', '45.10');
    await addExpense(page, 'Family car', 'Tyres', '320');
    await addExpense(page, 'Family car', 'Parking', '2.50');
    await saveScreenshot(page, 'expenses-three');

    // The search narrows the list on every keystroke and keeps the caret.
    await page.type('.k-search-field', 'tyr', { delay: 120 });
    await gone(page, 'Fuel');
    await gone(page, 'Parking');
    await shows(page, 'Tyres');
    const caret = await page.$eval('.k-search-field', (input) => [input.value, input.selectionStart, document.activeElement === input]);
    assert.deepEqual(caret, ['tyr', 3, true]);
    await saveScreenshot(page, 'expenses-searched');
    await page.click('.k-search-cancel');
    await shows(page, 'Fuel');
    await shows(page, 'Parking');
    assert.equal(await page.$eval('.k-search-field', (input) => input.value), '');

    // The same expenses under a German culture: amounts are typed its way.
    await opened.program.stop();
    opened.program = await startProgram(data, opened.program.port, { culture: 'de-DE' });
    await page.reload();
    await page.waitForSelector('html[data-kelo-ready="true"]');
    await openExpenses(page, 'Ausgabengruppen', 'Ausgabengruppen');
    await shows(page, 'Reifen');
    await clickText(page, 'Reifen');
    await page.waitForSelector(field('AmountEntry'));
    await page.waitForFunction((selector) => document.querySelector(selector)?.value === '320', { polling: 100 }, field('AmountEntry'));

    // More decimals than the euro shows, and text that is no amount in the
    // German form, are refused next to the field and store nothing.
    await typeAmount(page, '0,001');
    await shows(page, 'Beträge haben höchstens 2 Nachkommastellen.');
    assert.ok(await besideAmount(page, 'Beträge haben höchstens 2 Nachkommastellen.'), 'the message stands in the amount\'s row');
    await saveScreenshot(page, 'expense-amount-decimals');
    const refused = 'Bitte den Betrag wie 1.234,56 schreiben.';
    await typeAmount(page, '12x,5');
    await shows(page, refused);
    assert.ok(await besideAmount(page, refused), 'the message stands in the amount\'s row');
    await page.click('[data-aid="SaveButton"]');
    await page.waitForSelector('.k-dialog');
    assert.ok((await page.$eval('.k-dialog', (node) => node.textContent)).includes(refused));
    await saveScreenshot(page, 'expense-amount-refused');
    await pressDialogButton(page, 'OK');
    assert.ok(await page.$(field('AmountEntry')), 'the form stays open');

    // A keypad's point is the decimal point: 12.50 is twelve euros fifty,
    // and Enter in the last field saves.
    await typeAmount(page, '12.50');
    await gone(page, refused);
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => !document.querySelector('[data-aid="AmountEntry"]'), { polling: 100 });
    await page.waitForFunction(() => document.querySelector('#k-screen').textContent.includes('12,50'), { polling: 100, timeout: 10000 });
    assert.ok(!(await page.$eval('#k-screen', (node) => node.textContent)).includes('1.250'));

    await clickText(page, 'Reifen');
    await page.waitForSelector(field('AmountEntry'));
    await typeAmount(page, '1.234,56');
    await saveScreenshot(page, 'expense-form-german');
    await page.click('[data-aid="SaveButton"]');
    await page.waitForFunction(() => !document.querySelector('[data-aid="AmountEntry"]'), { polling: 100 });
    await page.waitForFunction(() => document.querySelector('#k-screen').textContent.includes('1.234,56'), { polling: 100, timeout: 10000 });
    await saveScreenshot(page, 'expenses-german');

    // A delete asks first: the row's menu, its delete submenu, then the question.
    await openRowMenu(page, 'Parken');
    await chooseMenuEntry(page, 'Löschen');
    await page.waitForFunction(() => document.querySelectorAll('.k-menu .k-menu-entry').length === 2
      && document.querySelector('.k-menu .k-menu-entry').textContent.trim() === 'Abbrechen', { polling: 100 });
    await chooseMenuEntry(page, 'Löschen');
    await page.waitForSelector('.k-dialog');
    assert.match(await page.$eval('.k-dialog', (node) => node.textContent), /Diese Ausgabe löschen\?/);
    await saveScreenshot(page, 'expense-delete-question');
    const accept = await page.$$eval('.k-dialog .k-dialog-button', (buttons) => buttons.map((button) => button.textContent));
    await pressDialogButton(page, accept.find((text) => text !== 'Abbrechen'));
    await gone(page, 'Parken');

    // The stored expenses outlive the program.
    await opened.program.stop();
    opened.program = await startProgram(data, opened.program.port, { culture: 'de-DE' });
    await page.reload();
    await page.waitForSelector('html[data-kelo-ready="true"]');
    await openExpenses(page, 'Ausgabengruppen', 'Ausgabengruppen');
    await shows(page, 'Kraftstoff');
    await shows(page, 'Reifen');
    await gone(page, 'Parken');
    assert.ok((await page.$eval('#k-screen', (node) => node.textContent)).includes('1.234,56'));
    await saveScreenshot(page, 'expenses-after-restart');
    await page.close();
  });

  test('a long press opens the row menu; its delete, confirmed, removes that expense for good', async () => {
    const page = await opened.browser.newPage();
    await emulatePhone(page);
    await page.goto(opened.program.url);
    await page.waitForSelector('html[data-kelo-ready="true"]');
    await page.waitForSelector('.k-tabbar');
    await addVehicleInGarage(page, 'Family car');
    await openExpenses(page, 'Expense groups', 'Expense groups');
    await addExpense(page, 'Family car', 'Fuel', '45.10');
    await addExpense(page, 'Family car', 'Tyres', '320');

    // A finger held on the row opens the menu of that row, not the form.
    const row = await rowCentre(page, 'Tyres');
    await longPress(page, row);
    await page.waitForSelector('.k-menu .k-menu-entry');
    assert.equal(await page.$eval('.k-menu', (menu) => menu.dataset.key), row.key);
    assert.deepEqual(await menuTexts(page), ['Edit', 'Delete']);
    assert.equal(await page.$(field('AmountEntry')), null);
    await saveScreenshot(page, 'expense-row-menu');

    // Delete opens its submenu; its delete asks, and the confirmed delete removes that row only.
    await chooseMenuEntry(page, 'Delete');
    await page.waitForFunction(() => document.querySelector('.k-menu .k-menu-entry')?.textContent.trim() === 'Cancel', { polling: 100 });
    assert.deepEqual(await menuTexts(page), ['Cancel', 'Delete']);
    await saveScreenshot(page, 'expense-row-delete-submenu');
    await chooseMenuEntry(page, 'Delete');
    await page.waitForSelector('.k-dialog');
    assert.match(await page.$eval('.k-dialog', (node) => node.textContent), /Delete this expense\?/);
    assert.equal(await page.$('.k-menu'), null);
    await pressDialogButton(page, 'Confirm');
    await gone(page, 'Tyres');
    await shows(page, 'Fuel');
    await saveScreenshot(page, 'expense-row-deleted');

    // The expense is gone from the store too: it stays gone after a restart and a reload.
    await opened.program.stop();
    opened.program = await startProgram(opened.data, opened.program.port);
    await page.reload();
    await page.waitForSelector('html[data-kelo-ready="true"]');
    await openExpenses(page, 'Expense groups', 'Expense groups');
    await shows(page, 'Fuel');
    await gone(page, 'Tyres');
    await page.close();
  });
});
