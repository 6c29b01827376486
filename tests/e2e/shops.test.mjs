import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  chooseMenuEntry, clickText, closeProgram, emulatePhone, field, gone, openProgram, openRowMenu, pressDialogButton,
  saveScreenshot, shows, startProgram, tapToolbarItem,
} from './program.mjs';

// The shops, reached from the main menu's Shops entry on a phone: a shop
// added through the form, edited (a tap opens its form once), called,
// shown on the map and its website opened from its row's menu (each link
// opened once, in this tab), deleted after the question, and what remains
// still there after a restart.

async function phoneTab(browser, url) {
  const page = await browser.newPage();
  await emulatePhone(page);
  await page.evaluateOnNewDocument(() => {
    window.keloEffects = [];
    window.open = (address) => { window.keloEffects.push(`window ${address}`); return null; };
    HTMLAnchorElement.prototype.click = function followLink() { window.keloEffects.push(`link ${this.href}`); };
  });
  await page.goto(url);
  await page.waitForSelector('html[data-kelo-ready="true"]');
  await page.waitForSelector('.k-tabbar');
  return page;
}

const effects = (page) => page.evaluate(() => window.keloEffects);

function effectCount(page, count) {
  return page.waitForFunction((wanted) => window.keloEffects.length >= wanted, { timeout: 10000, polling: 100 }, count);
}

async function openShops(page) {
  await page.click('.k-tab[data-index="4"]');
  await clickText(page, 'Shops');
  await page.waitForFunction(() => document.querySelector('.k-navbar .k-title')?.textContent === 'Shops', { polling: 100 });
}

async function rowAction(page, name, action) {
  await openRowMenu(page, name);
  await chooseMenuEntry(page, action);
}

async function replaceText(page, aid, text) {
  await page.$eval(field(aid), (input) => input.select());
  await page.keyboard.type(text);
}

describe('the shops in a browser', () => {
  let data;
  let program;
  let browser;

  before(async () => {
    ({ data, program, browser } = await openProgram());
  });

  after(() => closeProgram({ data, program, browser }));

  test('a shop is added, edited, called, shown on the map, deleted after the question and kept over a restart', async () => {
    const page = await phoneTab(browser, program.url);
    await openShops(page);
    await shows(page, 'No entries yet.');

    await tapToolbarItem(page, '+');
    await page.waitForSelector(field('NameEntry'));
    await page.type(field('NameEntry'), 'Rapid Repairs');
    await page.type(field('StreetEntry'), 'Rue d\'Alésia 12');
    await page.type(field('CityEntry'), 'Paris');
    await page.type(field('RegionEntry'), 'Île-de-France');
    await page.type(field('PostalCodeEntry'), '75014');
    // The country starts as the machine's; this one is in France.
    await replaceText(page, 'CountryEntry', 'France');
    await page.type(field('PhoneEntry'), '+33 1 45 00 00 00');
    await saveScreenshot(page, 'shop-editor');
    await page.click('[data-aid="SaveButton"]');
    await shows(page, 'RAPID REPAIRS');

    // A second shop, to remain after the first is deleted.
    await tapToolbarItem(page, '+');
    await page.waitForSelector(field('NameEntry'));
    await page.type(field('NameEntry'), 'Tyres Berg');
    await page.type(field('StreetEntry'), 'Mill Road 4');
    await page.type(field('CityEntry'), 'Leeds');
    await page.type(field('RegionEntry'), 'West Yorkshire');
    await replaceText(page, 'CountryEntry', 'United Kingdom');
    await page.type(field('PhoneEntry'), '0113');
    await page.click('[data-aid="SaveButton"]');
    await shows(page, 'TYRES BERG');

    // A tap on the row edits it; the list shows the change.
    await clickText(page, 'RAPID REPAIRS');
    await page.waitForFunction((selector) => document.querySelector(selector)?.value === 'Paris', { polling: 100 }, field('CityEntry'));
    await page.type(field('WebsiteEntry'), 'rapid.example.org');
    await replaceText(page, 'NameEntry', 'Rapid Garage');
    await page.click('[data-aid="SaveButton"]');
    await shows(page, 'RAPID GARAGE');
    await gone(page, 'RAPID REPAIRS');
    await shows(page, "Rue d'Alésia 12, 75014 Paris");
    await saveScreenshot(page, 'shops');

    await rowAction(page, 'RAPID GARAGE', 'Call');
    await effectCount(page, 1);
    await rowAction(page, 'RAPID GARAGE', 'Show on map');
    await effectCount(page, 2);
    await rowAction(page, 'RAPID GARAGE', 'Website');
    await effectCount(page, 3);
    assert.deepEqual(await effects(page), [
      'link tel:+33%201%2045%2000%2000%2000',
      'window https://www.openstreetmap.org/search?query=Rue%20d%27Al%C3%A9sia%2012%2C%20Paris%2C%20%C3%8Ele-de-France%2C%20France',
      'window https://rapid.example.org',
    ]);

    // Delete opens its own choice first: cancel or delete.
    await rowAction(page, 'RAPID GARAGE', 'Delete');
    await page.waitForFunction(() => document.querySelector('.k-menu .k-menu-entry')?.textContent.trim() === 'Cancel', { polling: 100 });
    for (const entry of await page.$$('.k-menu .k-menu-entry')) {
      if ((await entry.evaluate((node) => node.textContent.trim())) === 'Delete') await entry.click();
    }
    await page.waitForSelector('.k-dialog');
    assert.match(await page.$eval('.k-dialog', (node) => node.textContent), /Delete this shop\?/);
    await saveScreenshot(page, 'shop-delete');
    await pressDialogButton(page, 'Confirm');
    await gone(page, 'RAPID GARAGE');

    await program.stop();
    program = await startProgram(data, program.port);
    await page.reload();
    await page.waitForSelector('html[data-kelo-ready="true"]');
    await openShops(page);
    await shows(page, 'TYRES BERG');
    await gone(page, 'RAPID GARAGE');
    await saveScreenshot(page, 'shops-after-restart');
    await page.close();
  });
});
