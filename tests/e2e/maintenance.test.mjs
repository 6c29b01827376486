import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';
import {
  addVehicleInGarage, chooseMenuEntry, clickText, field, gone, openExpenses, openMenu, openRowMenu, openTabAt,
  pressDialogButton, programForEachTest, saveScreenshot, setCloudSwitch, shows, startProgram, tapToolbarItem, titled,
} from './program.mjs';

// The maintenance log as its owner keeps it: an entry added in the
// maintenance tab with a PDF and a photo as its documents, both shown in the
// viewer; the log searched as the owner types; its cost changed under a German culture and seen among the
// expenses; the entry deleted after confirming, and gone after a restart.
// With the cloud copy on, a new entry left unsaved takes its two documents
// along; a log entry keeps the decimals of its quantity and unit price.

async function openMaintenance(page, name) {
  await openTabAt(page, 3);
  await titled(page, name);
}

// The row of the shown list whose text holds the text.
async function rowWith(page, text) {
  await shows(page, text);
  for (const cell of await page.$$('.k-cell[data-key]')) {
    if ((await cell.evaluate((node) => node.textContent)).includes(text)) return cell;
  }
  throw new Error(`no row with ${text}`);
}

async function replaceEntry(page, aid, text) {
  await page.$eval(field(aid), (input) => input.select());
  await page.keyboard.press('Backspace');
  await page.type(field(aid), text, { delay: 20 });
}

// Adds a document through the documents page's add item, its choice and the picker sheet.
async function addDocument(page, choice, file) {
  await tapToolbarItem(page, '+');
  await pressDialogButton(page, choice);
  const input = await page.waitForSelector('.k-picker .k-picker-file');
  await input.uploadFile(file);
  await page.waitForFunction(() => !document.querySelector('.k-picker'), { polling: 100 });
}

// The files the program stored as documents: named by a key of their own.
function storedDocumentFiles(folder) {
  return fs.readdirSync(folder, { recursive: true })
    .filter((name) => /^[0-9a-f-]{36}\.(pdf|png)$/.test(path.basename(name)));
}

async function closeViewer(page) {
  await clickText(page, 'Close');
  await page.waitForFunction(() => !document.querySelector('.k-viewer'), { polling: 100 });
}

describe('the maintenance log in a browser', () => {
  const opened = programForEachTest({ files: true });

  async function showProgram() {
    const page = await opened.browser.newPage();
    await page.setViewport({ width: 390, height: 844 });
    await page.goto(opened.program.url);
    await page.waitForSelector('html[data-kelo-ready="true"]');
    await page.waitForSelector('.k-tabbar');
    return page;
  }

  test('an entry with a PDF and a photo is added, its cost changed in German, seen among the expenses, and deleted', async () => {
    const { data, files } = opened;
    const page = await showProgram();
    await addVehicleInGarage(page, 'Camper');

    // The entry's workshop, added in the shop list.
    await page.click('.k-tab[data-index="4"]');
    await page.click('.k-navbar .k-back').catch(() => {});
    await clickText(page, 'Shops');
    await titled(page, 'Shops');
    await tapToolbarItem(page, '+');
    await page.waitForSelector(field('NameEntry'));
    for (const [aid, text] of [['NameEntry', 'Rapid Repairs'], ['StreetEntry', 'Mill Road 4'], ['CityEntry', 'Leeds'],
      ['RegionEntry', 'West Yorkshire'], ['PhoneEntry', '+44 113 496 0000']]) {
      await page.type(field(aid), text, { delay: 5 });
    }
    await replaceEntry(page, 'CountryEntry', 'United Kingdom');
    await page.click('[data-aid="SaveButton"]');
    await shows(page, 'RAPID REPAIRS');

    await openMaintenance(page, 'Maintenance');
    await shows(page, 'Camper');
    await shows(page, 'No entries yet.');
    await saveScreenshot(page, 'maintenance-empty');
    await tapToolbarItem(page, '+');
    await page.waitForSelector(field('FirstTextEntry'));
    await shows(page, 'Rapid Repairs');
    // Each choice is made on its sheet, which closes with the pick, also
    // when the tap lands on the mark of the current choice.
    for (const [button, list] of [['VehicleButton', 'VehiclesList'], ['ShopButton', 'ShopsList']]) {
      await page.click(`[data-aid="${button}"]`);
      const mark = await page.waitForSelector(`.k-modal [data-aid="${list}"] .k-cell .k-checkbox:checked`);
      await saveScreenshot(page, `maintenance-${list.toLowerCase()}`);
      const box = await mark.boundingBox();
      await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
      await page.waitForFunction(() => !document.querySelector('.k-modal'), { polling: 100, timeout: 10000 });
    }
    await page.type(field('FirstTextEntry'), 'Inspection', { delay: 10 });
    await page.type(field('CostEntry'), '250', { delay: 10 });
    // The due date marks this entry in the log once it has come; it plans no scheduled service.
    assert.equal(await page.$eval('[data-aid="SwitchLabel"]', (label) => label.textContent), 'Mark the entry when due');
    await page.click('[data-aid="SecondDateSwitch"]');
    await page.waitForSelector('[data-aid="SecondDateField"]', { visible: true });
    await saveScreenshot(page, 'maintenance-form');

    // The documents: a PDF through the document choice, a photo through the photo choice.
    await page.click('[data-aid="DocumentsButton"]');
    await titled(page, 'Documents');
    const pdf = path.join(files, 'Invoice.pdf');
    fs.writeFileSync(pdf, '%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n'
      + '2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 200]>>endobj\n'
      + 'trailer<</Root 1 0 R>>\n%%EOF\n');
    await addDocument(page, 'Import document', pdf);
    await shows(page, 'Invoice.pdf');
    const dataUrl = await page.evaluate(() => {
      const canvas = document.createElement('canvas');
      canvas.width = 32;
      canvas.height = 24;
      canvas.getContext('2d').fillRect(0, 0, 32, 24);
      return canvas.toDataURL('image/png');
    });
    const photo = path.join(files, 'dashboard.png');
    fs.writeFileSync(photo, Buffer.from(dataUrl.slice(dataUrl.indexOf(',') + 1), 'base64'));
    await addDocument(page, 'Photo', photo);
    await page.waitForFunction(() => document.querySelectorAll('.k-cell[data-key]').length === 2, { polling: 100 });
    await saveScreenshot(page, 'maintenance-documents');

    // Each opens in the viewer: the PDF inline, the photo as a picture.
    await (await rowWith(page, 'Invoice.pdf')).click();
    await page.waitForSelector('.k-viewer iframe.k-viewer-pdf');
    // Shown and downloaded under its own name, not the name it is stored under.
    assert.equal(await page.$eval('.k-viewer-download', (link) => link.getAttribute('download')), 'Invoice.pdf');
    assert.equal(await page.$eval('.k-viewer-title', (title) => title.textContent), 'Invoice.pdf');
    await saveScreenshot(page, 'maintenance-document-pdf');
    await closeViewer(page);
    await (await rowWith(page, 'Photo')).click();
    await page.waitForFunction(() => document.querySelector('.k-viewer img')?.naturalWidth === 32, { polling: 100 });
    await closeViewer(page);

    // A document's menu shows its card, 140 high and up to 400 wide as the
    // phone allows, with its name whole; a tap on the card opens the document.
    await openRowMenu(page, 'Invoice.pdf');
    await page.waitForSelector('.k-menu-preview .k-document-panel');
    const card = await page.$eval('.k-menu-preview .k-document-panel', (panel) => {
      const box = panel.getBoundingClientRect();
      const title = panel.querySelector('.k-document-title');
      const titleBox = title.getBoundingClientRect();
      return {
        left: box.left, right: box.right, width: box.width, height: box.height, screen: window.innerWidth,
        title: title.textContent, titleInside: titleBox.left >= box.left && titleBox.right <= box.right
          && titleBox.right <= window.innerWidth && title.scrollWidth <= title.clientWidth + 1,
      };
    });
    assert.equal(card.height, 140);
    assert.ok(card.width <= 400 && card.width >= Math.min(400, card.screen) - 40, `the card is as wide as it may be: ${JSON.stringify(card)}`);
    assert.ok(card.left >= 0 && card.right <= card.screen, `the card lies on the screen: ${JSON.stringify(card)}`);
    assert.equal(card.title, 'Invoice.pdf');
    assert.ok(card.titleInside, `the name shows whole: ${JSON.stringify(card)}`);
    await saveScreenshot(page, 'maintenance-document-card');
    await page.click('.k-menu-preview .k-document-panel');
    await page.waitForSelector('.k-viewer iframe.k-viewer-pdf');
    assert.equal(await page.$eval('.k-viewer-title', (title) => title.textContent), 'Invoice.pdf');
    await closeViewer(page);

    await page.click('.k-navbar .k-back');
    await page.waitForSelector(field('FirstTextEntry'));
    await page.click('[data-aid="SaveButton"]');
    await page.waitForFunction(() => !document.querySelector('[data-aid="FirstTextEntry"]'), { polling: 100 });
    await shows(page, 'INSPECTION');
    // Due today: the row carries the mark.
    assert.ok(await (await rowWith(page, 'INSPECTION')).$('svg[aria-label="Service"]'), 'the due entry is marked');
    await saveScreenshot(page, 'maintenance-list');

    // The search above the log narrows it as the owner types, and cancel brings it back.
    await page.type('.k-search-field', 'tyr', { delay: 80 });
    await gone(page, 'INSPECTION');
    await shows(page, 'No entries yet.');
    await page.click('.k-search-cancel');
    await shows(page, 'INSPECTION');

    // Under a German culture the cost is typed its way, and the expense lists see it.
    await opened.program.stop();
    opened.program = await startProgram(data, opened.program.port, { culture: 'de-DE' });
    await page.reload();
    await page.waitForSelector('html[data-kelo-ready="true"]');
    await openMaintenance(page, 'Wartung');
    await (await rowWith(page, 'INSPECTION')).click();
    await page.waitForSelector(field('CostEntry'));
    await page.waitForFunction((selector) => document.querySelector(selector)?.value === '250', { polling: 100 }, field('CostEntry'));
    await replaceEntry(page, 'CostEntry', '1.234,50');
    await page.click('[data-aid="SaveButton"]');
    await page.waitForFunction(() => !document.querySelector('[data-aid="CostEntry"]'), { polling: 100 });
    await page.waitForFunction(() => document.querySelector('#k-screen').textContent.includes('1.234,50'), { polling: 100, timeout: 10000 });
    await saveScreenshot(page, 'maintenance-german');
    await openExpenses(page, 'Ausgabengruppen', 'Ausgabengruppen');
    await shows(page, 'Wartung');
    await page.waitForFunction(() => document.querySelector('#k-screen').textContent.includes('1.234,50'), { polling: 100, timeout: 10000 });

    // A delete asks first, and takes the entry's cost along.
    await openMaintenance(page, 'Wartung');
    await (await (await rowWith(page, 'INSPECTION')).$('.k-row-more')).click();
    await chooseMenuEntry(page, 'Löschen');
    await page.waitForFunction(() => document.querySelector('.k-menu .k-menu-entry')?.textContent.trim() === 'Abbrechen', { polling: 100 });
    await chooseMenuEntry(page, 'Löschen');
    await page.waitForSelector('.k-dialog');
    assert.match(await page.$eval('.k-dialog', (node) => node.textContent), /Wartung mit Kosten und Dokumenten löschen/);
    const accept = await page.$$eval('.k-dialog .k-dialog-button', (buttons) => buttons.map((button) => button.textContent));
    await pressDialogButton(page, accept.find((text) => text !== 'Abbrechen'));
    await gone(page, 'INSPECTION');

    await opened.program.stop();
    opened.program = await startProgram(data, opened.program.port, { culture: 'de-DE' });
    await page.reload();
    await page.waitForSelector('html[data-kelo-ready="true"]');
    await openMaintenance(page, 'Wartung');
    await shows(page, 'Noch keine Einträge.');
    await gone(page, 'INSPECTION');
    await openExpenses(page, 'Ausgabengruppen', 'Ausgabengruppen');
    await page.waitForFunction(() => !document.querySelector('#k-screen').textContent.includes('1.234,50'), { polling: 100, timeout: 10000 });
    await page.close();
  });

  test('an entry left unsaved takes its two documents along, and a log entry keeps its decimals', async () => {
    const { data, files } = opened;
    const page = await showProgram();
    await addVehicleInGarage(page, 'Camper');
    await openMenu(page);
    await clickText(page, 'Settings');
    await shows(page, 'Synchronise now');
    await setCloudSwitch(page, true);
    await page.click('.k-navbar .k-back');

    await openMaintenance(page, 'Maintenance');
    await tapToolbarItem(page, '+');
    await page.waitForSelector(field('FirstTextEntry'));
    await page.click('[data-aid="DocumentsButton"]');
    await titled(page, 'Documents');
    const pdf = path.join(files, 'Receipt.pdf');
    fs.writeFileSync(pdf, '%PDF-1.4\n%%EOF\n');
    await addDocument(page, 'Import document', pdf);
    await addDocument(page, 'Import document', pdf);
    await page.waitForFunction(() => document.querySelectorAll('.k-cell[data-key]').length === 2, { polling: 100 });
    assert.equal(storedDocumentFiles(data).length, 2);

    // Back to the form, and back again without saving: the deletes wait for
    // the cloud while the form is gone.
    await page.click('.k-navbar .k-back');
    await page.waitForSelector(field('FirstTextEntry'));
    await page.click('.k-navbar .k-back');
    await page.waitForFunction(() => !document.querySelector('[data-aid="FirstTextEntry"]'), { polling: 100 });
    await shows(page, 'No entries yet.');
    for (let tries = 0; storedDocumentFiles(data).length > 0 && tries < 50; tries += 1) {
      await new Promise((resolve) => { setTimeout(resolve, 100); });
    }
    assert.deepEqual(storedDocumentFiles(data), []);

    // The program is still there to serve the log entries.
    await openMenu(page);
    await clickText(page, 'Log entries');
    await titled(page, 'Log entries');
    await tapToolbarItem(page, '+');
    await page.waitForSelector(field('FirstValueEntry'));
    await page.type(field('FirstValueEntry'), '42.375', { delay: 10 });
    await page.type(field('SecondValueEntry'), '1.789', { delay: 10 });
    await page.click('[data-aid="SaveButton"]');
    await page.waitForFunction(() => !document.querySelector('[data-aid="FirstValueEntry"]'), { polling: 100 });
    await shows(page, '75.808875');
    await saveScreenshot(page, 'log-entries-exact');
    await (await rowWith(page, '75.808875')).click();
    await page.waitForSelector(field('FirstValueEntry'));
    assert.equal(await page.$eval(field('FirstValueEntry'), (input) => input.value), '42.375');
    assert.equal(await page.$eval(field('SecondValueEntry'), (input) => input.value), '1.789');
    await page.close();
  });
});
