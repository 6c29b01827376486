// Every screen the browser tests reach, in a theme chosen on the theme page:
// the tabs, the menu's pages and their editors, the choosers, the
// documents page, the dialogs, the photos' viewer with its sheets and
// prompt, the statistics with a chart's detail, the settings' cloud, theme
// and language pages, and the sign-in page after signing out. Each screen
// must pass the checks of every screen (no critical or serious
// accessibility fault, every field named by its caption); its picture is
// saved in the themes that are shown. One program with its records added
// through the pages; each theme's walk in a browser context of its own.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { after, before } from 'node:test';
import {
  addExpense, addToPhotosPage, addVehicleInGarage, chooseTheme, clickText, closeProgram, field, makePicture,
  openExpenses, openPhotosPage, openProgram, openRowMenu, openTabAt, pressDialogButton, runKelo, screenshots,
  seriousFaults, shows, swipeStripUp, tapRow, tapToolbarItem, themes, titled, unlabelledFields, waitForPhotosGrid,
  waitForSlide,
} from './program.mjs';
import { closeEditor, openEditor, openPlace, pageBar, places, settle, shownThemes, withEditor } from './walk.mjs';

const noModal = (page) => page.waitForFunction(() => !document.querySelector('.k-modal'), { polling: 50 });

// The settings page, the main menu's eighth row.
const openNamed = (page, name) => openPlace(page, places.find((place) => place.name === name));
const openSettings = (page) => openNamed(page, 'settings');

async function back(page) {
  await page.click(`${pageBar} .k-back`);
}

// Saves the open editor and waits until it is gone.
async function save(page) {
  await page.click('[data-aid="SaveButton"]');
  await page.waitForFunction(() => !document.querySelector('[data-aid="SaveButton"]'), { polling: 100 });
}

// Records for every list to show rows: a vehicle with a photo, a shop,
// expenses of two kinds and a car wash, a contact and a log entry, added
// through their pages.
async function addRecords(page, folder) {
  await addVehicleInGarage(page, 'Alpha');
  await openPhotosPage(page, 'Alpha');
  await addToPhotosPage(page, [await makePicture(page, path.join(folder, 'blue.jpg'), '#2050c0')]);
  await back(page);
  await openNamed(page, 'shops');
  await openEditor(page);
  for (const [aid, text] of [['NameEntry', 'Rapid Repairs'], ['StreetEntry', 'Mill Road 4'], ['CityEntry', 'Leeds'],
    ['RegionEntry', 'West Yorkshire'], ['CountryEntry', 'United Kingdom'], ['PhoneEntry', '+44 113 496 0000']]) {
    await page.$eval(field(aid), (input) => input.select());
    await page.type(field(aid), text, { delay: 5 });
  }
  await page.click('[data-aid="SaveButton"]');
  await shows(page, 'RAPID REPAIRS');
  await openExpenses(page);
  await addExpense(page, 'Alpha', 'Fuel', '45.10');
  await addExpense(page, 'Alpha', 'Tyres', '120');
  await openNamed(page, 'car-wash');
  await openEditor(page);
  await page.type(field('AmountEntry'), '12', { delay: 5 });
  await save(page);
  await openNamed(page, 'contacts');
  await openEditor(page);
  await page.type(field('NameEntry'), 'Rapid Repairs', { delay: 5 });
  await page.type(field('ContactEntry'), '0171 234567', { delay: 5 });
  await save(page);
  await openNamed(page, 'log-entries');
  await openEditor(page);
  await page.type(field('FirstValueEntry'), '42', { delay: 5 });
  await page.type(field('SecondValueEntry'), '1.5', { delay: 5 });
  await save(page);
}

// Walks every screen in the theme; the faults found, as "screen: fault" lines.
async function walk(page, theme, newAddress) {
  const faults = [];
  const shown = shownThemes.includes(theme);
  const folder = path.join(screenshots, 'themes');
  const check = async (name) => {
    await settle(page);
    if (shown) await page.screenshot({ path: path.join(folder, `${theme.name.toLowerCase()}-${name}.png`) });
    faults.push(...[...await seriousFaults(page), ...await unlabelledFields(page)].map((fault) => `${name}: ${fault}`));
  };

  await chooseTheme(page, theme);
  // The tabs and the menu's pages, each with its editor.
  for (const place of places) {
    await openPlace(page, place);
    await check(place.name);
    if (!withEditor.has(place.name)) continue;
    await openEditor(page);
    await check(`${place.name}-editor`);
    await closeEditor(page);
  }

  // A chart's detail page, from its card on the statistics tab.
  await openPlace(page, places[0]);
  await clickText(page, 'Fuel costs');
  await page.waitForSelector('[data-aid="DetailChart"] .k-chart-point');
  await check('chart-detail');
  await back(page);

  // The vehicle's editor after a refused save: its alert, then its messages.
  await openNamed(page, 'garage');
  await openEditor(page);
  await page.click('[data-aid="SaveButton"]');
  await page.waitForSelector('.k-dialog');
  await check('vehicle-editor-alert');
  await page.click('.k-dialog .k-dialog-button');
  await page.waitForFunction(() => !document.querySelector('.k-dialog'));
  await check('vehicle-editor-refused');
  await closeEditor(page);

  // The maintenance editor's choosers and its documents page, with the choice of what to add.
  await openNamed(page, 'maintenance');
  await openEditor(page);
  for (const [button, name] of [['VehicleButton', 'vehicle-chooser'], ['ShopButton', 'shop-chooser']]) {
    await page.click(`[data-aid="${button}"]`);
    await page.waitForSelector('.k-modal .k-cell');
    await check(name);
    await page.keyboard.press('Escape');
    await noModal(page);
  }
  await page.click('[data-aid="DocumentsButton"]');
  await page.waitForSelector(`${pageBar} .k-toolbar-item`);
  await check('documents');
  await tapToolbarItem(page, '+');
  await page.waitForSelector('.k-dialog');
  await check('documents-choice');
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => !document.querySelector('.k-dialog'));
  await back(page);
  await page.waitForSelector(field('FirstTextEntry'));
  await closeEditor(page);

  // The garage card's menu; the photos page, its viewer, the viewer's caption sheet, details, note page and rename prompt.
  await openNamed(page, 'garage');
  await openRowMenu(page, 'Alpha');
  await check('garage-card-menu');
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => !document.querySelector('.k-menu'));
  await openPhotosPage(page, 'Alpha');
  const [key] = await waitForPhotosGrid(page, 1);
  await check('photos');
  await page.click(`.k-collection-item[data-key="${key}"] .k-photo-cell`);
  await page.waitForSelector('.k-media-strip');
  await waitForSlide(page, key);
  await check('viewer');
  await swipeStripUp(page);
  await page.waitForSelector('.k-media-caption-sheet input');
  await check('viewer-caption');
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => !document.querySelector('.k-media-caption-sheet'));
  await page.click('.k-media-tool[data-key="media-info"]');
  await page.waitForSelector('.k-media-info');
  await check('viewer-details');
  await page.click('.k-media-info-close');
  await page.waitForFunction(() => !document.querySelector('.k-media-info'));
  await page.click('.k-media-tool[data-key="media-actions"]');
  await page.waitForSelector('.k-menu');
  await check('viewer-actions');
  await clickText(page, 'Note');
  await page.waitForSelector('textarea.k-description');
  await check('viewer-note');
  await tapToolbarItem(page, 'Cancel');
  await page.waitForFunction(() => !document.querySelector('textarea.k-description'));
  await page.click('.k-media-tool[data-key="media-actions"]');
  await page.waitForSelector('.k-menu');
  await clickText(page, 'Rename');
  await page.waitForSelector('.k-dialog input');
  await check('viewer-rename');
  await pressDialogButton(page, 'Cancel');
  await tapToolbarItem(page, 'Close');
  await page.waitForFunction(() => !document.querySelector('.k-media-strip'));
  await back(page);

  // The settings' sheets and pages: the themes, the tips, the about page, the language, the cloud copy, its
  // synchronisation and actions.
  for (const [row, name] of [[0, 'theme-page'], [1, 'tips'], [2, 'about'], [3, 'language-page']]) {
    await openSettings(page);
    await tapRow(page, row);
    // A sheet over the settings, or a page pushed on them.
    await page.waitForFunction((bar) => document.querySelector('.k-modal .k-toolbar-item')
      || document.querySelector(`${bar} .k-title`)?.textContent !== 'Settings', {}, pageBar);
    await check(name);
    if (await page.$('.k-modal')) {
      await page.keyboard.press('Escape');
      await noModal(page);
    }
  }
  await openSettings(page);
  await clickText(page, 'Cloud copy');
  await page.waitForSelector('.k-modal input.k-switch');
  await check('cloud-copy');
  await page.keyboard.press('Escape');
  await noModal(page);
  await clickText(page, 'Synchronise now');
  await page.waitForSelector('[data-aid="StartSyncButton"]');
  await check('cloud-sync');
  await back(page);
  await clickText(page, 'Cloud actions');
  await clickText(page, 'Delete the cloud copy');
  await page.waitForSelector('.k-dialog');
  await check('cloud-actions-question');
  await pressDialogButton(page, 'Cancel');
  await check('cloud-actions');
  await back(page);

  // Signed out, the sign-in page; signed in again with a new address.
  await page.waitForSelector('#k-sign-out');
  await page.click('#k-sign-out');
  await page.waitForSelector('#k-login-status');
  await page.reload();
  await page.waitForFunction(() => /printed/.test(document.getElementById('k-login-status')?.textContent ?? ''));
  await check('sign-in');
  await page.goto(await newAddress());
  await page.waitForSelector('html[data-kelo-ready="true"]');
  return faults;
}

// A phone's page of 390 by 844 points at one pixel a point, signed in at the address.
async function showProgram(browser, address) {
  const page = await browser.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  await page.goto(address);
  await page.waitForSelector('html[data-kelo-ready="true"]');
  await page.waitForSelector('.k-tabbar');
  return page;
}

// Opens, before the suite it is called in, the program with the records of
// every list, and closes it after; the function it returns walks every
// screen in the theme, in a browser context of its own, and fails on the
// faults found.
export function openWalk() {
  let opened;
  // A new sign-in address of the running program.
  const newAddress = async () => /Open (http:\/\/\S+)/
    .exec(await runKelo(['--data', opened.data, '--port', String(opened.program.port)]))[1];

  before(async () => {
    opened = await openProgram({ files: true });
    const page = await showProgram(opened.browser, opened.program.url);
    await addRecords(page, opened.files);
    await page.close();
    mkdirSync(path.join(screenshots, 'themes'), { recursive: true });
  });

  after(() => closeProgram(opened));

  return async (theme) => {
    const context = await opened.browser.createBrowserContext();
    try {
      const page = await showProgram(context, await newAddress());
      assert.deepEqual(await walk(page, theme, newAddress), []);
    } finally {
      await context.close();
    }
  };
}
