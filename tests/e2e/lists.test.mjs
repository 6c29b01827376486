import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  clickText, emulatePhone, field, longPress, menuTexts, openContacts, programForEachTest, rowCentre, saveScreenshot,
  shows, signIn, tapToolbarItem,
} from './program.mjs';

// A row's context menu on a phone-sized touch screen: a long press opens
// it, Delete asks first, a right click opens it too and Escape closes it.

async function addContact(page, name, phone) {
  await tapToolbarItem(page, '+');
  await page.waitForSelector(field('NameEntry'));
  await page.type(field('NameEntry'), name);
  await page.type(field('ContactEntry'), phone);
  await page.click('[data-aid="SaveButton"]');
  await page.waitForFunction(() => !document.querySelector('.k-modal'), { polling: 100 });
  await shows(page, name);
}

describe('list rows in a phone-sized browser', () => {
  const opened = programForEachTest();

  test('a long press opens the row menu, delete asks first, a right click opens it and Escape closes it', async () => {
    const page = await opened.browser.newPage();
    await emulatePhone(page);
    await page.goto(opened.program.url);
    await page.waitForSelector('html[data-kelo-ready="true"]');
    await page.waitForSelector('.k-tabbar');
    await openContacts(page);
    await addContact(page, 'Garage Lang', '0171');
    await addContact(page, 'Tyres Berg', '0172');

    // A finger held on the row opens its menu, which takes the focus; it
    // does not open the editor as a tap would.
    const row = await rowCentre(page, 'Tyres Berg');
    await longPress(page, row);
    await page.waitForSelector('.k-menu .k-menu-entry');
    assert.equal(await page.$eval('.k-menu', (menu) => menu.dataset.key), row.key);
    assert.deepEqual(await menuTexts(page), ['Delete', 'Call']);
    await page.waitForFunction(() => document.activeElement?.classList.contains('k-menu-entry'), { polling: 100 });
    assert.equal(await page.$('.k-modal'), null);
    await saveScreenshot(page, 'lists-row-menu');

    // Delete asks, and the confirmed delete removes that row only.
    await clickText(page, 'Delete');
    await page.waitForSelector('.k-dialog');
    assert.match(await page.$eval('.k-dialog', (node) => node.textContent), /Delete this contact\?/);
    assert.equal(await page.$('.k-menu'), null);
    for (const button of await page.$$('.k-dialog .k-dialog-button')) {
      if ((await button.evaluate((node) => node.textContent)) === 'Confirm') await button.click();
    }
    await page.waitForFunction(() => ![...document.querySelectorAll('.k-cell')].some((cell) => cell.textContent.includes('Tyres Berg')), { polling: 100 });
    await shows(page, 'Garage Lang');

    // A right click opens the menu too; Escape closes it without acting.
    const other = await rowCentre(page, 'Garage Lang');
    await page.mouse.click(other.x, other.y, { button: 'right' });
    await page.waitForSelector('.k-menu .k-menu-entry');
    assert.equal(await page.$eval('.k-menu', (menu) => menu.dataset.key), other.key);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !document.querySelector('.k-menu'), { polling: 100 });
    await shows(page, 'Garage Lang');
    await page.close();
  });

  test('a row is reached with Tab: Shift+F10 opens its menu, Enter its editor', async () => {
    const page = await signIn(opened.browser, opened.program, { phone: true });
    await openContacts(page);
    await addContact(page, 'Garage Lang', '0171');
    // Tab from the bar's last button reaches the rows.
    await page.focus('.k-navbar .k-toolbar-item');
    for (let presses = 0; presses < 10 && !(await page.evaluate(() => document.activeElement?.matches('.k-cell'))); ++presses) {
      await page.keyboard.press('Tab');
    }
    const key = await page.evaluate(() => (document.activeElement?.matches('.k-cell') ? document.activeElement.dataset.key : null));
    assert.ok(key, 'no row takes the focus');
    await page.keyboard.down('Shift');
    await page.keyboard.press('F10');
    await page.keyboard.up('Shift');
    await page.waitForSelector('.k-menu .k-menu-entry');
    assert.equal(await page.$eval('.k-menu', (menu) => menu.dataset.key), key);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !document.querySelector('.k-menu'), { polling: 100 });

    await page.focus(`.k-cell[data-key="${key}"]`);
    await page.keyboard.press('Enter');
    await page.waitForSelector(field('NameEntry'));
    await page.close();
  });
});
