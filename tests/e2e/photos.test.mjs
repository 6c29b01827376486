import assert from 'node:assert/strict';
import path from 'node:path';
import { describe, test } from 'node:test';
import {
  addToPhotosPage, addVehicleInGarage, clickText, emulatePhone, makePicture, openPhotosPage, photosGridKeys,
  programForEachTest, pressDialogButton, saveScreenshot, shows, startProgram, stripBox, swipeStripLeft, swipeStripUp,
  tapToolbarItem, waitForPhotosGrid, waitForSlide,
} from './program.mjs';

// The photos of a vehicle on a phone: three photos added at once through the
// picker sheet, the third dragged to the front with a finger (held, then
// moved), the swipe viewer opened on the first, swiped to the second, zoomed
// with a double tap, captioned in the sheet a swipe up opens, one photo
// deleted there, and after a restart the order and the caption still as
// they were left; on a desktop, a photo dragged with the mouse past the
// last goes to the end, and the mouse dragged up in the viewer opens the
// caption sheet.

function centreOf(page, selector) {
  return page.$eval(selector, (node) => {
    const box = node.getBoundingClientRect();
    return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
  });
}

// The mouse pressed on the element and moved onto the target until the page
// has seen the drag over it, then let go: chromium drops only where a drag
// was over, and a release that comes before the first one ends the drag
// with no drop.
async function mouseDrop(page, element, target) {
  await page.evaluate(() => {
    window.draggedOver = false;
    document.addEventListener('dragover', () => { window.draggedOver = true; });
  });
  await element.hover();
  await page.mouse.down();
  const box = await target.boundingBox();
  const x = box.x + box.width / 2;
  const y = box.y + box.height / 2;
  for (let step = 0; !(await page.evaluate(() => window.draggedOver)); step += 1) {
    assert.ok(step < 50, 'the drag never came over the target');
    await page.mouse.move(x, y + (step % 2), { steps: 2 });
  }
  await page.mouse.up();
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

describe('the photos of a vehicle on a phone', () => {
  const opened = programForEachTest({ files: true });

  test('added, reordered, swiped, zoomed, captioned and deleted, kept over a restart', async () => {
    const page = await opened.browser.newPage();
    await emulatePhone(page);
    await page.goto(opened.program.url);
    await page.waitForSelector('html[data-kelo-ready="true"]');
    await page.waitForSelector('.k-tabbar');

    await addVehicleInGarage(page, 'Camper');
    await openPhotosPage(page, 'Camper');
    await shows(page, 'No photos or files of this vehicle yet.');

    // Three photos at once, with the progress panel while they are added.
    await tapToolbarItem(page, 'Choose photos');
    const input = await page.waitForSelector('.k-picker .k-picker-file');
    assert.equal(await input.evaluate((node) => node.multiple), true);
    const chosen = [];
    for (const [name, colour] of [['red.jpg', '#d03030'], ['green.jpg', '#30a050'], ['blue.jpg', '#3050d0']])
      chosen.push(await makePicture(page, path.join(opened.files, name), colour));
    await input.uploadFile(...chosen);
    const added = await waitForPhotosGrid(page, 3);
    await page.waitForFunction(() => !document.querySelector('.k-progress-layer'), { polling: 100 });
    await saveScreenshot(page, 'photos-grid');

    // The third photo, held and dragged onto the first, goes to the front.
    await fingerDrag(page, added[2], added[0]);
    await page.waitForFunction((first) => document.querySelector('[data-drop-list] .k-collection-item[data-drag]')
      ?.dataset.key === first, { polling: 100, timeout: 10000 }, added[2]);
    const ordered = await photosGridKeys(page);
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
    // Let go between two photos, the strip tells the program so (which
    // clears the title) before it glides on and comes to rest.
    await page.evaluate(() => {
      window.stripEvents = [];
      document.addEventListener('kelo:send', (event) => window.stripEvents.push(event.detail.t));
    });
    await swipeStripLeft(page);
    await waitForSlide(page, ordered[1]);
    const strip = await page.evaluate(() => window.stripEvents.filter((type) => type.startsWith('page-')));
    assert.equal(strip[0], 'page-release', `sent: ${strip.join(', ')}`);
    assert.ok(strip.slice(1).includes('page-end'), `sent: ${strip.join(', ')}`);

    // A double tap zooms the photo in.
    const zoom = `.k-media-slide[data-key="${ordered[1]}"] .k-media-zoom`;
    await page.click(zoom, { count: 2 });
    await page.waitForFunction((selector) => Number(document.querySelector(selector).style.getPropertyValue('--k-zoom')) > 2,
      { polling: 100, timeout: 5000 }, zoom);
    await saveScreenshot(page, 'photos-viewer-zoomed');
    await page.click(zoom, { count: 2 });
    await page.waitForFunction((selector) => Number(document.querySelector(selector).style.getPropertyValue('--k-zoom')) === 1,
      { polling: 100, timeout: 5000 }, zoom);

    // The caption of the second photo, written in the sheet a swipe up opens.
    await swipeStripUp(page);
    const caption = await page.waitForSelector('.k-media-caption-sheet input.k-clear-text-box');
    assert.equal(await caption.evaluate((node) => node.value), '', 'the placeholder is no text');
    await saveScreenshot(page, 'photos-viewer-caption');
    await caption.type('Scratch on the rear door', { delay: 5 });
    await page.click('.k-media-caption-save');
    await page.waitForFunction(() => !document.querySelector('.k-media-caption-sheet'), { polling: 100, timeout: 10000 });
    await page.click('.k-media-tool[data-key="media-info"]');
    await shows(page, 'Scratch on the rear door');
    await saveScreenshot(page, 'photos-viewer-details');
    await page.click('.k-media-info-close');
    await page.waitForFunction(() => !document.querySelector('.k-media-info'), { polling: 100 });
    // Escape closes the details alone, and the caption sheet alone; the viewer stays on the photo.
    for (const [open, panel] of [['.k-media-tool[data-key="media-info"]', '.k-media-info'],
      ['.k-media-tool[data-key="media-caption"]', '.k-media-caption-sheet']]) {
      await page.click(open);
      await page.waitForSelector(panel);
      await page.keyboard.press('Escape');
      await page.waitForFunction((selector) => !document.querySelector(selector), { polling: 100, timeout: 10000 }, panel);
      assert.ok(await page.$('.k-media-strip'), `Escape on ${panel} closed the viewer too`);
    }
    await waitForSlide(page, ordered[1]);

    // The third photo is deleted in the viewer, after the question.
    await swipeStripLeft(page);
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
    assert.deepEqual(await waitForPhotosGrid(page, 2), [ordered[0], ordered[1]]);

    // After a restart: the same order, and the caption.
    await opened.program.stop();
    opened.program = await startProgram(opened.data, opened.program.port);
    await page.reload();
    await page.waitForSelector('html[data-kelo-ready="true"]');
    await openPhotosPage(page, 'Camper');
    assert.deepEqual(await waitForPhotosGrid(page, 2), [ordered[0], ordered[1]]);
    assert.equal(await page.$eval(`.k-collection-item[data-key="${ordered[1]}"] .k-photo-cell`, (cell) => cell.title),
      'Scratch on the rear door');
    await saveScreenshot(page, 'photos-after-restart');
    await page.close();
  });

  test('on a desktop a photo dragged with the mouse past the last goes to the end; a drag up opens the caption sheet', async () => {
    const page = await opened.browser.newPage();
    await page.setViewport({ width: 1280, height: 800 });
    await page.goto(opened.program.url);
    await page.waitForSelector('html[data-kelo-ready="true"]');
    await page.waitForSelector('.k-tabbar');
    await addVehicleInGarage(page, 'Van');
    await openPhotosPage(page, 'Van');
    await addToPhotosPage(page, [await makePicture(page, path.join(opened.files, 'grey.jpg'), '#808080'),
      await makePicture(page, path.join(opened.files, 'white.jpg'), '#f0f0f0')]);
    const [first, second] = await waitForPhotosGrid(page, 2);
    const source = await page.$(`.k-collection-item[data-key="${first}"]`);
    // The grid's middle is past its two photos: a drop there lands on no photo.
    const grid = await page.$('[data-drop-list] .k-collection');
    assert.equal(await page.evaluate((node) => {
      const box = node.getBoundingClientRect();
      return document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2) === node;
    }, grid), true);
    await mouseDrop(page, source, grid);
    await page.waitForFunction((wanted) => [...document.querySelectorAll('[data-drop-list] .k-collection-item[data-drag]')]
      .map((item) => item.dataset.key).join() === wanted, { polling: 100, timeout: 10000 }, [second, first].join());

    // The mouse dragged up over a photo in the viewer opens the caption sheet, and is no tap.
    await page.click(`.k-collection-item[data-key="${second}"] .k-photo-cell`);
    await waitForSlide(page, second);
    const strip = await stripBox(page);
    const centre = strip.left + strip.width / 2;
    await page.mouse.move(centre, strip.top + strip.height * 0.7);
    await page.mouse.down();
    await page.mouse.move(centre, strip.top + strip.height * 0.5, { steps: 4 });
    await page.mouse.move(centre, strip.top + strip.height * 0.3, { steps: 4 });
    await page.mouse.up();
    await page.waitForSelector('.k-media-caption-sheet input.k-clear-text-box');
    await page.click('.k-media-caption-close');
    await page.waitForFunction(() => !document.querySelector('.k-media-caption-sheet'), { polling: 100 });
    // One tap now goes full screen: the drag's own click toggled nothing.
    await page.click(`.k-media-slide[data-key="${second}"] .k-media-zoom`);
    await page.waitForSelector('.k-media-full');
    await page.close();
  });
});
