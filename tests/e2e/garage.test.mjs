import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  addExpense, addToPhotosPage, addVehicleInGarage, chooseMenuEntry, clickText, closeProgram, emulatePhone, field,
  gone, menuTexts, openExpenses, openGarage, openProgram, openRowMenu, pressDialogButton, saveScreenshot, shows,
  signIn, startProgram, tapToolbarItem, titled, waitForPhotosGrid,
} from './program.mjs';

// A new owner's first steps on a phone: from an empty data folder, a
// vehicle added in the garage, a photo picked for it on its photos page
// and made its cover, the garage card showing that photo as a thumbnail made for the card (a
// /t/ address, never the photo itself), an expense added to the vehicle,
// and all of it still there after a restart.

// A JPEG picture drawn by the browser, written to a file.
async function photo(page, file) {
  const dataUrl = await page.evaluate(() => {
    const canvas = document.createElement('canvas');
    canvas.width = 800;
    canvas.height = 600;
    const context = canvas.getContext('2d');
    context.fillStyle = '#2072ed';
    context.fillRect(0, 0, 800, 600);
    context.fillStyle = '#ffcc00';
    context.fillRect(200, 150, 400, 300);
    return canvas.toDataURL('image/jpeg', 0.9);
  });
  fs.writeFileSync(file, Buffer.from(dataUrl.slice(dataUrl.indexOf(',') + 1), 'base64'));
  return file;
}

// Whether the screen shows the text anywhere, as part of a longer one too.
function contains(page, text) {
  return page.waitForFunction((wanted) => document.querySelector('#k-screen').textContent.includes(wanted),
    { polling: 100, timeout: 10000 }, text);
}

// The address of the card's picture once the browser has shown it; null while it shows the placeholder.
function coverOf(page, name) {
  return page.evaluate((wanted) => {
    const card = [...document.querySelectorAll('.k-collection-item')].find((item) => item.textContent.includes(wanted));
    const image = card?.querySelector('.k-vehicle-photo img');
    return image && image.complete && image.naturalWidth > 0
      ? { src: image.getAttribute('src'), width: image.naturalWidth, height: image.naturalHeight } : null;
  }, name);
}

async function waitForCover(page, name) {
  await page.waitForFunction((wanted) => {
    const card = [...document.querySelectorAll('.k-collection-item')].find((item) => item.textContent.includes(wanted));
    const image = card?.querySelector('.k-vehicle-photo img');
    return image && image.complete && image.naturalWidth > 0;
  }, { polling: 100, timeout: 20000 }, name);
  return coverOf(page, name);
}

describe('the garage of a new owner on a phone', () => {
  let data;
  let files;
  let program;
  let browser;

  before(async () => {
    ({ data, files, program, browser } = await openProgram({ files: true }));
  });

  after(() => closeProgram({ data, files, program, browser }));

  test('a vehicle with a picked photo and an expense, kept over a restart', async () => {
    const page = await browser.newPage();
    await emulatePhone(page);
    await page.goto(program.url);
    await page.waitForSelector('html[data-kelo-ready="true"]');
    await page.waitForSelector('.k-tabbar');

    await openGarage(page);
    await shows(page, 'No vehicles yet. Add your first one with +.');
    await saveScreenshot(page, 'garage-empty');

    // A number that is no year is refused next to its field.
    await tapToolbarItem(page, '+');
    await page.waitForSelector(field('NameEntry'));
    await page.type(field('Row04Entry'), '20x9', { delay: 10 });
    await shows(page, 'Please enter a whole number.');
    await saveScreenshot(page, 'vehicle-form-refused');
    await page.click('.k-navbar .k-back');
    await page.waitForFunction(() => !document.querySelector('[data-aid="NameEntry"]'), { polling: 100 });

    await addVehicleInGarage(page, 'Camper', { make: 'VW', model: 'California', year: '2021' });
    await shows(page, '2021');

    // The card's menu opens the vehicle's one photo page; a photo is picked there and made the cover.
    const card = await page.waitForSelector('.k-collection-item');
    await (await card.$('.k-row-more')).click();
    await page.waitForSelector('.k-menu');
    await saveScreenshot(page, 'garage-card-menu');
    assert.deepEqual((await menuTexts(page)).filter((text) => text.startsWith('Photos')), ['Photos and files'],
      'one photo page per vehicle');
    await clickText(page, 'Photos and files');
    await titled(page, 'Photos and files');
    await shows(page, 'No photos or files of this vehicle yet.');
    await addToPhotosPage(page, [await photo(page, path.join(files, 'camper.jpg'))]);
    const [added] = await waitForPhotosGrid(page, 1);
    await page.click(`.k-collection-item[data-key="${added}"] .k-row-more`);
    await page.waitForSelector('.k-menu');
    await clickText(page, 'Set as cover photo');
    await page.waitForFunction(() => !document.querySelector('.k-menu'), { polling: 100 });
    await saveScreenshot(page, 'vehicle-photo-list');

    // Back in the garage the photo is the card's cover, as a thumbnail; the
    // garage's back button still names the menu it leads back to.
    assert.equal(await page.$eval('.k-navbar .k-back', (button) => button.textContent), 'Garage');
    await page.click('.k-navbar .k-back');
    await titled(page, 'Garage');
    assert.equal(await page.$eval('.k-navbar .k-back', (button) => button.textContent), 'Menu');
    const cover = await waitForCover(page, 'Camper');
    assert.match(cover.src, /^\/t\/[^?]+\?w=\d+&h=\d+$/);
    assert.ok(cover.width < 800 * 3 && cover.height <= 420, `a thumbnail, not the photo: ${cover.width}x${cover.height}`);
    await saveScreenshot(page, 'garage-with-cover');

    // An expense for the vehicle, from the main menu.
    await page.click('.k-navbar .k-back');
    await clickText(page, 'Expense groups');
    await titled(page, 'Expense groups');
    await shows(page, 'Camper');
    await tapToolbarItem(page, '+');
    await page.waitForSelector(field('AmountEntry'));
    await shows(page, 'Camper');
    const kind = await page.$eval(field('KindPicker'), (select) => [...select.options].find((option) => option.textContent === 'Fuel')?.value);
    await page.select(field('KindPicker'), kind);
    await page.type(field('AmountEntry'), '61.20', { delay: 10 });
    await page.click('[data-aid="SaveButton"]');
    await page.waitForFunction(() => !document.querySelector('[data-aid="AmountEntry"]'), { polling: 100 });
    await contains(page, '61.20');

    // Everything outlives a restart.
    await program.stop();
    program = await startProgram(data, program.port);
    await page.reload();
    await page.waitForSelector('html[data-kelo-ready="true"]');
    await openGarage(page);
    const again = await waitForCover(page, 'Camper');
    assert.match(again.src, /^\/t\//);
    await page.click('.k-navbar .k-back');
    await clickText(page, 'Expense groups');
    await shows(page, 'Camper');
    await contains(page, '61.20');
    await saveScreenshot(page, 'garage-expense-after-restart');
  });
});

// A card's delete asks first, in a submenu of Cancel and Delete, then in a
// confirmation; a vehicle that records still use is refused with the kinds
// of records that use it.
describe('deleting a vehicle from its garage card', () => {
  let opened;

  before(async () => {
    opened = await openProgram();
  });

  after(() => closeProgram(opened));

  // The card's Delete, and the entries the submenu then shows.
  async function openDelete(page, name) {
    await openRowMenu(page, name);
    await chooseMenuEntry(page, 'Delete');
    await page.waitForFunction(() => document.querySelector('.k-menu .k-menu-title')?.textContent === 'Delete',
      { polling: 100 });
    return menuTexts(page);
  }

  test('Cancel keeps the vehicle, Delete removes it, one with records is refused with its record kinds', async () => {
    const page = await signIn(opened.browser, opened.program, { phone: true });
    await addVehicleInGarage(page, 'Roadster');
    await addVehicleInGarage(page, 'Tractor');

    assert.deepEqual(await openDelete(page, 'Roadster'), ['Cancel', 'Delete']);
    await saveScreenshot(page, 'garage-delete-submenu');
    await chooseMenuEntry(page, 'Cancel');
    await page.waitForFunction(() => !document.querySelector('.k-menu'), { polling: 100 });
    await shows(page, 'Roadster');

    await openDelete(page, 'Roadster');
    await chooseMenuEntry(page, 'Delete');
    await pressDialogButton(page, 'Confirm');
    await gone(page, 'Roadster');
    await shows(page, 'Tractor');

    // Two expenses of the tractor: its delete is refused with a notice.
    await openExpenses(page);
    await addExpense(page, 'Tractor', 'Fuel', '40');
    await addExpense(page, 'Tractor', 'Fuel', '35');
    await openGarage(page);
    await openDelete(page, 'Tractor');
    await chooseMenuEntry(page, 'Delete');
    // The notice follows the confirmation at once.
    await page.waitForSelector('.k-dialog');
    await clickText(page, 'Confirm');
    await page.waitForFunction(() => document.querySelector('.k-dialog')?.textContent.includes('This vehicle is still used by:'),
      { polling: 100 });
    const notice = await page.$eval('.k-dialog', (dialog) => dialog.textContent);
    // Each kind in use on a line of its own (the kinds, not their counts); unused kinds are left out.
    assert.match(notice, /This vehicle is still used by:\nExpenses(?!\n)/);
    assert.doesNotMatch(notice, /Maintenance|Photos/);
    await saveScreenshot(page, 'garage-delete-refused');
    await pressDialogButton(page, 'OK');
    await shows(page, 'Tractor');
  });
});
