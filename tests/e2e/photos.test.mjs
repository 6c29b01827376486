import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  addVehicleInGarage, clickText, emulatePhone, launchBrowser, openGarage, pressDialogButton, removeFolder, restingSwipe,
  saveScreenshot, shows, startProgram, tapToolbarItem, temporaryFolder,
} from './program.mjs';

// The photos of a vehicle on a phone: three photos added at once through the
// picker sheet, the third dragged to the front with a finger (held, then
// moved), the swipe viewer opened on the first, swiped to the second, zoomed
// with a double tap, captioned, one photo deleted there, and after a restart
// the order and the caption still as they were left.

// A JPEG of one colour, drawn by the browser.
async function picture(page, file, colour) {
  const dataUrl = await page.evaluate((fill) => {
    const canvas = document.createElement('canvas');
    canvas.width = 640;
    canvas.height = 480;
    const context = canvas.getContext('2d');
    context.fillStyle = fill;
    context.fillRect(0, 0, 640, 480);
    return canvas.toDataURL('image/jpeg', 0.9);
  }, colour);
  fs.writeFileSync(file, Buffer.from(dataUrl.slice(dataUrl.indexOf(',') + 1), 'base64'));
  return file;
}

// The keys of the grid's photos, in order.
function gridKeys(page) {
  return page.$$eval('[data-drop-list] .k-collection-item[data-drag]', (items) => items.map((item) => item.dataset.key));
}

async function waitForGrid(page, count) {
  await page.waitForFunction((wanted) => {
    const images = [...document.querySelectorAll('[data-drop-list] .k-collection-item[data-drag] img')];
    return images.length === wanted && images.every((image) => image.complete && image.naturalWidth > 0);
  }, { polling: 100, timeout: 20000 }, count);
  return gridKeys(page);
}

function centreOf(page, selector) {
  return page.$eval(selector, (node) => {
    const box = node.getBoundingClientRect();
    return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
  });
}

// A finger held on the photo until the grid lets it be dragged, then moved onto the other and lifted.
async function fingerDrag(page, fromKey, toKey) {
  const from = await centreOf(page, `.k-collection-item[data-key="${fromKey}"]`);
  const to = await centreOf(page, `.k-collection-item[data-key="${toKey}"]`);
  const session = await page.createCDPSession();
  const touch = (type, point) => session.send('Input.dispatchTouchEvent', { type, touchPoints: point ? [point] : [] });
  await touch('touchStart', from);
  await page.waitForSelector('.k-dragging', { timeout: 5000 });
  for (let step = 1; step <= 6; step += 1) {
    await touch('touchMove', { x: from.x + ((to.x - from.x) * step) / 6, y: from.y + ((to.y - from.y) * step) / 6 });
  }
  await touch('touchEnd', null);
  await session.detach();
}

// Waits until the viewer's strip rests on the photo and the program has made it the current one.
function waitForSlide(page, key) {
  return page.waitForFunction((wanted) => {
    const strip = document.querySelector('.k-media-strip');
    const index = [...strip.children].findIndex((slide) => slide.dataset.key === wanted);
    return index >= 0 && Math.abs(strip.scrollLeft - index * strip.clientWidth) < 1 && strip.dataset.start === String(index);
  }, { polling: 100, timeout: 10000 }, key);
}

// A finger swiped across most of the strip, from right to left, resting before it lifts.
function swipeLeft(page, strip) {
  const middle = strip.top + strip.height / 2;
  return restingSwipe(page, { x: strip.left + strip.width * 0.95, y: middle }, { x: strip.left + strip.width * 0.02, y: middle });
}

async function openPhotosPage(page) {
  await openGarage(page);
  const card = await page.waitForSelector('.k-collection-item');
  await (await card.$('.k-row-more')).click();
  await page.waitForSelector('.k-menu');
  await clickText(page, 'Photos and files');
  await page.waitForFunction(() => document.querySelector('.k-navbar .k-title')?.textContent === 'Photos and files',
    { polling: 100 });
}

describe('the photos of a vehicle on a phone', () => {
  let data;
  let files;
  let program;
  let browser;

  before(async () => {
    data = temporaryFolder();
    files = temporaryFolder();
    program = await startProgram(data);
    browser = await launchBrowser();
  });

  after(async () => {
    await browser?.close();
    await program?.stop();
    for (const folder of [data, files]) if (folder) removeFolder(folder);
  });

  test('added, reordered, swiped, zoomed, captioned and deleted, kept over a restart', async () => {
    const page = await browser.newPage();
    await emulatePhone(page);
    await page.goto(program.url);
    await page.waitForSelector('html[data-kelo-ready="true"]');
    await page.waitForSelector('.k-tabbar');

    await addVehicleInGarage(page, 'Camper');
    await openPhotosPage(page);
    await shows(page, 'No photos or files of this vehicle yet.');

    // Three photos at once, with the progress panel while they are added.
    await tapToolbarItem(page, 'Add photos');
    const input = await page.waitForSelector('.k-picker .k-picker-file');
    assert.equal(await input.evaluate((node) => node.multiple), true);
    const chosen = [];
    for (const [name, colour] of [['red.jpg', '#d03030'], ['green.jpg', '#30a050'], ['blue.jpg', '#3050d0']])
      chosen.push(await picture(page, path.join(files, name), colour));
    await input.uploadFile(...chosen);
    const added = await waitForGrid(page, 3);
    await page.waitForFunction(() => !document.querySelector('.k-progress-layer'), { polling: 100 });
    await saveScreenshot(page, 'photos-grid');

    // The third photo, held and dragged onto the first, goes to the front.
    await fingerDrag(page, added[2], added[0]);
    await page.waitForFunction((first) => document.querySelector('[data-drop-list] .k-collection-item[data-drag]')
      ?.dataset.key === first, { polling: 100, timeout: 10000 }, added[2]);
    const ordered = await gridKeys(page);
    assert.deepEqual(ordered, [added[2], added[0], added[1]]);

    // The viewer opens on the tapped photo and swipes to the next.
    await page.click(`.k-collection-item[data-key="${ordered[0]}"] .k-photo-cell`);
    await page.waitForSelector('.k-media-strip .k-media-image');
    await page.waitForFunction(() => {
      const images = [...document.querySelectorAll('.k-media-strip .k-media-image')];
      return images.length === 3 && images.every((image) => image.complete && image.naturalWidth > 0);
    }, { polling: 100, timeout: 20000 });
    await waitForSlide(page, ordered[0]);
    await saveScreenshot(page, 'photos-viewer');
    const strip = await page.$eval('.k-media-strip', (node) => {
      const box = node.getBoundingClientRect();
      return { left: box.left, top: box.top, width: box.width, height: box.height };
    });
    await swipeLeft(page, strip);
    await waitForSlide(page, ordered[1]);

    // A double tap zooms the photo in.
    const zoom = `.k-media-slide[data-key="${ordered[1]}"] .k-media-zoom`;
    await page.click(zoom, { count: 2 });
    await page.waitForFunction((selector) => Number(document.querySelector(selector).style.getPropertyValue('--k-zoom')) > 2,
      { polling: 100, timeout: 5000 }, zoom);
    await saveScreenshot(page, 'photos-viewer-zoomed');
    await page.click(zoom, { count: 2 });
    await page.waitForFunction((selector) => Number(document.querySelector(selector).style.getPropertyValue('--k-zoom')) === 1,
      { polling: 100, timeout: 5000 }, zoom);

    // The caption of the second photo, written in its editor.
    await page.click('.k-media-tool[data-key="media-caption"]');
    const caption = await page.waitForSelector('textarea[data-aid="media-caption-text"]');
    assert.equal(await caption.evaluate((node) => node.value), '', 'the placeholder is no text');
    await caption.type('Scratch on the rear door', { delay: 5 });
    await tapToolbarItem(page, 'Save');
    await page.waitForFunction(() => !document.querySelector('textarea[data-aid="media-caption-text"]'), { polling: 100 });
    await page.click('.k-media-tool[data-key="media-info"]');
    await shows(page, 'Scratch on the rear door');
    await saveScreenshot(page, 'photos-viewer-details');
    await page.click('.k-media-info-close');
    await page.waitForFunction(() => !document.querySelector('.k-media-info'), { polling: 100 });

    // The third photo is deleted in the viewer, after the question.
    await swipeLeft(page, strip);
    await waitForSlide(page, ordered[2]);
    await page.click('.k-media-tool[data-key="media-actions"]');
    await page.waitForSelector('.k-menu');
    await clickText(page, 'Delete');
    await page.waitForFunction(() => document.querySelector('.k-dialog')?.textContent.includes('Delete this photo or file?'),
      { polling: 100, timeout: 10000 });
    await saveScreenshot(page, 'photos-viewer-delete');
    await pressDialogButton(page, 'Confirm');
    await page.waitForFunction(() => document.querySelectorAll('.k-media-strip .k-media-slide').length === 2,
      { polling: 100, timeout: 10000 });

    // Closed, the grid shows what is left.
    await tapToolbarItem(page, 'Close');
    await page.waitForFunction(() => !document.querySelector('.k-media-strip'), { polling: 100 });
    assert.deepEqual(await waitForGrid(page, 2), [ordered[0], ordered[1]]);

    // After a restart: the same order, and the caption.
    await program.stop();
    program = await startProgram(data, program.port);
    await page.reload();
    await page.waitForSelector('html[data-kelo-ready="true"]');
    await openPhotosPage(page);
    assert.deepEqual(await waitForGrid(page, 2), [ordered[0], ordered[1]]);
    assert.equal(await page.$eval(`.k-collection-item[data-key="${ordered[1]}"] .k-photo-cell`, (cell) => cell.title),
      'Scratch on the rear door');
    await saveScreenshot(page, 'photos-after-restart');
  });
});
