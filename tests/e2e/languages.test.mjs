// Every text in the chosen language, every value in its culture: a German
// start shows no English button, a language chosen on the language page
// reaches the tab bar, the back labels and the dialogs, and an American
// start shows its dates the American way.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  addVehicleInGarage, clickText, emulatePhone, field, openGarage, openTabAt, pressDialogButton, programForEachTest,
  saveScreenshot, shows, startProgram, tabTitles, tapToolbarItem, titled,
} from './program.mjs';

// The tab bar of a German start.
const germanTabs = ['Statistik', 'Geplante Services', 'Autowäsche', 'Wartung', 'Menü'];

// Texts of the English buttons, bars and menus that have a German text of their own.
const english = ['Delete', 'Cancel', 'Close', 'Edit', 'Done', 'Settings', 'Menu', 'Expenses', 'Statistics', 'Confirm'];

// The English texts that the screen, its dialog layer and its tab bar show
// (as text or as an accessible name).
function englishShown(page) {
  return page.evaluate((words) => [...document.querySelectorAll('body *')]
    .filter((node) => node.checkVisibility?.() ?? true)
    .flatMap((node) => [node.childElementCount === 0 ? node.textContent.trim() : '', node.getAttribute('aria-label') ?? ''])
    .filter((text) => words.includes(text)), english);
}

async function open(browser, program) {
  const page = await browser.newPage();
  await emulatePhone(page);
  await page.goto(program.url);
  await page.waitForSelector('html[data-kelo-ready="true"]');
  await page.waitForSelector('.k-tabbar');
  return page;
}

// The language page, from the settings of an English screen.
async function openLanguagePage(page) {
  await openTabAt(page, 4);
  await clickText(page, 'Settings');
  await clickText(page, 'Language');
  await page.waitForSelector('.k-modal select');
}

// Chooses German in the language page's list: the change a pick in it makes.
function chooseGerman(page) {
  return page.evaluate(() => {
    const select = [...document.querySelectorAll('.k-modal select')].pop();
    select.value = [...select.options].find((item) => item.textContent === 'Deutsch').value;
    select.dispatchEvent(new Event('change', { bubbles: true }));
  });
}

async function dialogButtons(page) {
  await page.waitForSelector('.k-dialog');
  return page.$$eval('.k-dialog .k-dialog-button', (buttons) => buttons.map((button) => button.textContent));
}

describe('texts and values in a German start', () => {
  const opened = programForEachTest({ settings: { culture: 'de-DE' } });

  test('a German start shows no English text on the main screens, the menus and a dialog', async () => {
    const { browser, program: started } = opened;
    const page = await open(browser, started);
    for (const index of [0, 1, 2, 3, 4]) {
      await openTabAt(page, index);
      assert.deepEqual(await englishShown(page), [], `tab ${index}`);
    }
    assert.deepEqual((await tabTitles(page)).map((tab) => tab.title), germanTabs);
    await clickText(page, 'Einstellungen');
    assert.deepEqual(await englishShown(page), []);
    await clickText(page, 'Cloud-Aktionen');
    await clickText(page, 'Cloud-Kopie löschen');
    const buttons = await dialogButtons(page);
    assert.ok(buttons.includes('Abbrechen'), buttons.join(', '));
    assert.deepEqual(await englishShown(page), []);
    await saveScreenshot(page, 'languages-german-dialog');
    await pressDialogButton(page, 'Abbrechen');
    await page.close();

    // A browser not signed in yet meets the sign-in page in German too.
    const stranger = await browser.createBrowserContext();
    const signIn = await stranger.newPage();
    await signIn.goto(started.origin + '/');
    await signIn.waitForFunction(() => /Adresse/.test(document.getElementById('k-login-status')?.textContent ?? ''),
      { polling: 100, timeout: 10000 });
    assert.equal(await signIn.$eval('#k-login-status', (node) => node.textContent),
      'Öffnen Sie die Adresse, die das Programm beim Start ausgegeben hat.');
    await stranger.close();
  });
});

describe('a language chosen on the language page', () => {
  const opened = programForEachTest({ settings: { culture: 'en' } });

  test('a language chosen on the language page reaches the tab bar, the back labels and the dialogs', async () => {
    const page = await open(opened.browser, opened.program);
    await openLanguagePage(page);
    await chooseGerman(page);
    await shows(page, 'Bestätigen');
    await page.click('.k-modal .k-toolbar-item');
    await page.waitForFunction(() => document.querySelector('.k-modal') === null);

    await page.waitForFunction(() => document.querySelector('.k-tab[data-index="4"] .k-tab-title')?.textContent === 'Menü',
      { polling: 100, timeout: 10000 });
    // The tab bar of a German start, on the tab shown before.
    assert.deepEqual((await tabTitles(page)).map((tab) => tab.title), germanTabs);
    assert.ok((await tabTitles(page))[4].selected);
    assert.deepEqual(await englishShown(page), []);
    await saveScreenshot(page, 'languages-switched-menu');

    await clickText(page, 'Einstellungen');
    await page.waitForFunction(() => document.querySelector('.k-navbar .k-back')?.textContent.trim() === 'Menü',
      { polling: 100, timeout: 10000 });
    await clickText(page, 'Cloud-Aktionen');
    await clickText(page, 'Cloud-Kopie löschen');
    const buttons = await dialogButtons(page);
    assert.ok(buttons.includes('Abbrechen') && buttons.includes('Bestätigen'), buttons.join(', '));
    assert.deepEqual(await englishShown(page), []);
    await saveScreenshot(page, 'languages-switched-dialog');
    await pressDialogButton(page, 'Abbrechen');
    await page.close();
  });
});

describe('texts and values in an American start', () => {
  const opened = programForEachTest({ settings: { culture: 'en-US' } });

  test('the language chosen on the language page is kept for the next start, its dates with it', async () => {
    let page = await open(opened.browser, opened.program);
    await openLanguagePage(page);
    // The page shows the language its texts are in as the one chosen.
    assert.equal(await page.$eval('.k-modal select', (select) => select.selectedOptions[0]?.textContent), 'English');
    await chooseGerman(page);
    // Its explanation follows at once.
    await shows(page, 'Wählen Sie die Sprache der Texte. Sie bleibt auch beim nächsten Start erhalten.');
    await page.click('.k-modal .k-toolbar-item');
    await page.waitForFunction(() => document.querySelector('.k-tab[data-index="4"] .k-tab-title')?.textContent === 'Menü',
      { polling: 100, timeout: 10000 });
    await page.close();

    await opened.program.stop();
    opened.program = await startProgram(opened.data, opened.program.port, { culture: 'en-US' });
    page = await open(opened.browser, opened.program);
    assert.deepEqual((await tabTitles(page)).map((tab) => tab.title), germanTabs);
    // A new vehicle's editor shows today in the German way, and stores it.
    await openGarage(page, 'Fahrzeuge', 'Garage');
    await tapToolbarItem(page, '+');
    await page.waitForSelector(field('NameEntry'));
    const today = new Date();
    const german = `${String(today.getDate()).padStart(2, '0')}.${String(today.getMonth() + 1).padStart(2, '0')}.${today.getFullYear()}`;
    await page.waitForFunction((wanted) => [...document.querySelectorAll('.k-date .k-picker-value')].some((node) => node.textContent === wanted),
      { polling: 100, timeout: 10000 }, german);
    await saveScreenshot(page, 'languages-kept-vehicle-editor');
    await page.close();
  });

  test('an American start shows the dates of a list the American way', async () => {
    const page = await open(opened.browser, opened.program);
    await addVehicleInGarage(page, 'Family car');
    await page.click('.k-navbar .k-back');
    await clickText(page, 'Expense groups');
    await titled(page, 'Expense groups');
    await tapToolbarItem(page, '+');
    await page.waitForSelector(field('AmountEntry'));
    await shows(page, 'Family car');
    const fuel = await page.$eval(field('KindPicker'), (select) => [...select.options].find((option) => option.textContent === 'Fuel')?.value);
    await page.select(field('KindPicker'), fuel);
    await page.type(field('AmountEntry'), '45.10', { delay: 20 });
    await page.click('[data-aid="SaveButton"]');
    await page.waitForFunction(() => !document.querySelector('[data-aid="AmountEntry"]'), { polling: 100 });

    const today = new Date();
    const american = `${today.getMonth() + 1}/${today.getDate()}/${today.getFullYear()}`;
    await shows(page, american);
    const dotted = await page.evaluate(() => [...document.querySelectorAll('#k-screen *')]
      .some((node) => node.childElementCount === 0 && /^\d\d\.\d\d\.\d{4}$/.test(node.textContent.trim())));
    assert.equal(dotted, false);
    await saveScreenshot(page, 'languages-american-dates');
    await page.close();
  });
});
