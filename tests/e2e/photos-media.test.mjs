import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';
import {
  addToPhotosPage, addVehicleInGarage, captionInViewer, chooseFiles, clickText, makePicture, makeVideo, openGarage,
  openPhotosPage, pressDialogButton, programForEachTest, saveScreenshot, shows, signIn, swipeStripLeft, tapToolbarItem,
  waitForPhotosGrid, waitForSlide,
} from './program.mjs';

// Videos, files and the search of the photos page, on a phone: an MP4
// added as a file plays in the viewer, and a file the browser cannot play
// offers its download instead; photos and files added through the sheet's
// own buttons, a PDF and an RTF shown as files, searched with and without
// a match and the field emptied by typing, then every item deleted in the
// viewer; a search lists the captions of every vehicle, and the
// cover and the delete act on the photo tapped, whichever vehicle's it is.

// Opens the viewer on the grid's item and waits until it rests there.
async function openViewerOn(page, key) {
  await page.click(`.k-collection-item[data-key="${key}"] .k-photo-cell`);
  await page.waitForSelector('.k-media-strip');
  await waitForSlide(page, key);
}

async function closeViewer(page) {
  await tapToolbarItem(page, 'Close');
  await page.waitForFunction(() => !document.querySelector('.k-media-strip'), { polling: 100 });
}

// The colour in the middle of the picture, as [r, g, b].
function middleColour(page, image) {
  return image.evaluate((node) => {
    const canvas = document.createElement('canvas');
    canvas.width = node.naturalWidth;
    canvas.height = node.naturalHeight;
    const context = canvas.getContext('2d');
    context.drawImage(node, 0, 0);
    return [...context.getImageData(node.naturalWidth / 2, node.naturalHeight / 2, 1, 1).data].slice(0, 3);
  });
}

function near(colour, wanted) {
  return colour.every((value, index) => Math.abs(value - wanted[index]) < 40);
}

// The colour in the middle of the vehicle's cover on its garage card; null without a cover.
async function coverColour(page, vehicle) {
  await openGarage(page);
  await page.waitForFunction((name) => [...document.querySelectorAll('.k-collection-item')]
    .some((item) => item.textContent.includes(name)), { polling: 100 }, vehicle);
  const image = (await page.waitForFunction((name) => {
    const card = [...document.querySelectorAll('.k-collection-item')].find((item) => item.textContent.includes(name));
    const cover = card.querySelector('img');
    if (!cover) return 'none';
    return cover.complete && cover.naturalWidth > 0 ? cover : null;
  }, { polling: 100, timeout: 10000 }, vehicle)).asElement();
  return image ? middleColour(page, image) : null;
}

// The centre of the element is the element's own: nothing lies over it.
function reachable(page, selector) {
  return page.$eval(selector, (node) => {
    const box = node.getBoundingClientRect();
    return node.contains(document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2));
  });
}

// The keys of the grid's items, pictures or files.
function gridKeys(page) {
  return page.$$eval('[data-drop-list] .k-collection-item', (items) => items.map((item) => item.dataset.key));
}

async function waitForGridCount(page, count) {
  await page.waitForFunction((wanted) => document.querySelectorAll('[data-drop-list] .k-collection-item').length === wanted,
    { polling: 100, timeout: 10000 }, count);
  return gridKeys(page);
}

describe('videos and the search of the photos page', () => {
  const opened = programForEachTest({ files: true });

  test('an MP4 plays in the viewer, a file the browser cannot play is offered as a download', async () => {
    const page = await signIn(opened.browser, opened.program, { phone: true });
    await addVehicleInGarage(page, 'Scooter');
    await openPhotosPage(page, 'Scooter');
    await addToPhotosPage(page, [await makeVideo(page, path.join(opened.files, 'ride.mp4'))], 'Add a file');
    const unplayable = path.join(opened.files, 'old camera.mov');
    // A QuickTime file by its first box, with nothing a browser can play after it.
    const movie = Buffer.concat([
      Buffer.from([0, 0, 0, 0x14]), Buffer.from('ftypqt  '), Buffer.alloc(4), Buffer.from('qt  '),
      Buffer.from('not a film this browser knows '.repeat(40)),
    ]);
    writeFileSync(unplayable, movie);
    await addToPhotosPage(page, [unplayable], 'Add a file');
    const [first] = await waitForPhotosGrid(page, 2);

    await openViewerOn(page, first);
    const slides = await page.$$eval('.k-media-slide', (nodes) => nodes.map((node) => node.dataset.key));
    assert.equal(slides.length, 2);
    // The MP4's slide, and the other's.
    const film = await page.$eval('.k-media-slide', (node) => node.closest('.k-media-strip')
      .querySelector('.k-media-video[src]')?.closest('.k-media-slide').dataset.key);
    const other = slides.find((key) => key !== film);
    if (film !== first) await swipeStripLeft(page);
    await waitForSlide(page, film);
    const video = `.k-media-slide[data-key="${film}"] video.k-media-video`;
    await page.$eval(video, (node) => {
      node.muted = true;
      return node.play();
    });
    await page.waitForFunction((selector) => document.querySelector(selector).currentTime > 0, { polling: 100, timeout: 10000 },
      video);
    assert.equal(await page.$eval(`.k-media-slide[data-key="${film}"] .k-media-unplayable`, (node) => node.hidden), true);
    await saveScreenshot(page, 'photos-video-playing');

    if (other === slides[1]) await swipeStripLeft(page);
    else await page.$eval('.k-media-strip', (strip) => strip.scrollTo({ left: 0, behavior: 'instant' }));
    await waitForSlide(page, other);
    const offer = `.k-media-slide[data-key="${other}"] .k-media-unplayable`;
    await page.waitForFunction((selector) => document.querySelector(selector)?.hidden === false, { polling: 100, timeout: 10000 },
      offer);
    assert.equal(await page.$eval(`.k-media-slide[data-key="${other}"] video`, (node) => node.hidden), true);
    const download = await page.$eval(`${offer} a[download]`, async (link) => {
      const response = await fetch(link.href);
      return { name: link.getAttribute('download'), text: link.textContent, ok: response.ok,
        size: (await response.arrayBuffer()).byteLength };
    });
    assert.equal(download.text, 'Download');
    assert.match(download.name, /\.mov$/);
    assert.deepEqual({ ok: download.ok, size: download.size }, { ok: true, size: movie.length });
    await saveScreenshot(page, 'photos-video-download');
    await closeViewer(page);
    await page.close();
  });

  test('photos and files added through the sheet, searched, shown as what they are and all deleted', async () => {
    const page = await signIn(opened.browser, opened.program, { phone: true });
    await addVehicleInGarage(page, 'Estate');
    await openPhotosPage(page, 'Estate');

    // The owner closes the chooser the tap opened: the sheet's own Choose still takes the tap.
    const first = page.waitForFileChooser({ timeout: 10000 });
    await tapToolbarItem(page, 'Choose photos');
    await (await first).cancel();
    await page.waitForSelector('.k-picker .k-picker-choose');
    assert.equal(await reachable(page, '.k-picker .k-picker-choose'), true, 'no progress over the sheet');
    assert.equal(await reachable(page, '.k-picker .k-picker-cancel'), true);
    const photos = [];
    for (const [name, colour] of [['front.jpg', '#d03030'], ['side.jpg', '#30a050'], ['rear.jpg', '#3050d0']])
      photos.push(await makePicture(page, path.join(opened.files, name), colour));
    await chooseFiles(page, photos, () => page.click('.k-picker .k-picker-choose'));
    await waitForPhotosGrid(page, 3);
    await page.waitForFunction(() => !document.querySelector('.k-progress-layer'), { polling: 100, timeout: 20000 });

    const pdf = path.join(opened.files, 'Invoice March.pdf');
    writeFileSync(pdf, '%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n'
      + '2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 200]>>endobj\n'
      + 'trailer<</Root 1 0 R>>\n%%EOF\n');
    await addToPhotosPage(page, [pdf], 'Add a file');
    const rtf = path.join(opened.files, 'Notes.rtf');
    writeFileSync(rtf, '{\\rtf1\\ansi Tyres changed.}');
    await addToPhotosPage(page, [rtf], 'Add a file');
    const all = await waitForGridCount(page, 5);

    // Each file is a tile of its own: its symbol and name, no picture.
    const tiles = await page.$$eval('[data-drop-list] .k-photo-file', (cells) => cells.map((cell) => ({
      name: cell.textContent.trim(), pictures: cell.querySelectorAll('img').length,
      key: cell.closest('.k-collection-item').dataset.key })));
    assert.deepEqual(tiles.map((tile) => tile.name).sort(), ['Invoice March.pdf', 'Notes.rtf']);
    assert.ok(tiles.every((tile) => tile.pictures === 0));
    await saveScreenshot(page, 'photos-file-tiles');

    // The PDF's tile opens the viewer on it: shown where the browser can, always with its download.
    const pdfKey = tiles.find((tile) => tile.name === 'Invoice March.pdf').key;
    await openViewerOn(page, pdfKey);
    const slide = `.k-media-slide[data-key="${pdfKey}"]`;
    assert.equal(await page.$(`${slide} img`), null, 'no broken picture');
    const frameShown = await page.$eval(`${slide} iframe.k-media-document`, (frame) => frame.offsetWidth > 0);
    assert.equal(frameShown, await page.evaluate(() => navigator.pdfViewerEnabled === true));
    const download = await page.$eval(`${slide} a.k-media-download`, async (link) => {
      const response = await fetch(link.href);
      return { name: link.getAttribute('download'), ok: response.ok, head: (await response.text()).slice(0, 8) };
    });
    assert.deepEqual(download, { name: 'Invoice March.pdf', ok: true, head: '%PDF-1.4' });
    await saveScreenshot(page, 'photos-viewer-pdf');
    await closeViewer(page);

    // A search finds the file by its name; one without a match shows nothing but the empty text.
    await page.type('.k-search-field', 'Invoice', { delay: 60 });
    assert.deepEqual(await waitForGridCount(page, 1), [pdfKey]);
    await page.click('.k-search-field', { count: 3 });
    await page.type('.k-search-field', 'zzz', { delay: 60 });
    await waitForGridCount(page, 0);
    await shows(page, 'No photos or files of this vehicle yet.');
    await saveScreenshot(page, 'photos-search-no-match');

    // Emptied by typing, the field brings back the vehicle's own photos and files.
    await page.focus('.k-search-field');
    for (let left = 3; left > 0; left -= 1) await page.keyboard.press('Backspace', { delay: 60 });
    assert.deepEqual((await waitForGridCount(page, 5)).sort(), [...all].sort());

    // Every item deleted in the viewer: the grid is empty and says so.
    await openViewerOn(page, all[0]);
    for (let left = 5; left > 0; left -= 1) {
      await page.click('.k-media-tool[data-key="media-actions"]');
      await page.waitForSelector('.k-menu');
      await clickText(page, 'Delete');
      await pressDialogButton(page, 'Confirm');
      await page.waitForFunction((wanted) => document.querySelectorAll('.k-media-strip .k-media-slide').length === wanted,
        { polling: 100, timeout: 10000 }, left - 1);
    }
    await page.waitForFunction(() => !document.querySelector('.k-media-strip'), { polling: 100 });
    await waitForGridCount(page, 0);
    await shows(page, 'No photos or files of this vehicle yet.');
    await saveScreenshot(page, 'photos-all-deleted');
    await page.close();
  });

  test("the page's title reads in full beside its three symbol buttons on a 390 and a 320 px phone", async () => {
    const page = await signIn(opened.browser, opened.program, { phone: true });
    await addVehicleInGarage(page, 'Roadster');
    await openPhotosPage(page, 'Roadster');
    for (const width of [390, 320]) {
      await page.setViewport({ width, height: 700, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
      await page.waitForFunction((wanted) => window.innerWidth === wanted, {}, width);
      const bar = await page.$eval('.k-navbar', (navbar) => {
        const title = navbar.querySelector('.k-title');
        return {
          title: title.textContent,
          cut: title.scrollWidth > title.clientWidth || title.scrollHeight > title.clientHeight,
          buttons: [...navbar.querySelectorAll('.k-toolbar-item')].map((item) => [item.textContent.trim(), item.dataset.symbol]),
        };
      });
      assert.equal(bar.title, 'Photos and files');
      assert.equal(bar.cut, false, `the title is cut at ${width} px`);
      assert.deepEqual(bar.buttons, [['Choose photos', 'add'], ['Take a photo', 'camera'], ['Add a file', 'file-add']]);
      await saveScreenshot(page, `photos-bar-${width}`);
    }
    await page.close();
  });

  test('a photo taken with the camera joins the grid', async () => {
    const page = await signIn(opened.browser, opened.program, { phone: true });
    await addVehicleInGarage(page, 'Camper');
    await openPhotosPage(page, 'Camper');
    const shot = await makePicture(page, path.join(opened.files, 'shot.jpg'), '#d0a030');
    const chooser = page.waitForFileChooser({ timeout: 10000 });
    await tapToolbarItem(page, 'Take a photo');
    // The phone's browser opens its camera for this input.
    await page.waitForSelector('.k-picker input[type=file]');
    const input = await page.$eval('.k-picker input[type=file]', (node) => ({
      capture: node.getAttribute('capture'), accept: node.getAttribute('accept'), multiple: node.multiple }));
    assert.deepEqual(input, { capture: 'environment', accept: 'image/*', multiple: false });
    await saveScreenshot(page, 'photos-camera-sheet');
    await (await chooser).accept([shot]);
    await page.waitForFunction(() => !document.querySelector('.k-picker'), { polling: 100, timeout: 20000 });
    const [key] = await waitForPhotosGrid(page, 1);
    const image = await page.$(`.k-collection-item[data-key="${key}"] img`);
    assert.ok(near(await middleColour(page, image), [0xd0, 0xa0, 0x30]), 'the photo taken is shown');
    await page.close();
  });

  test("the viewer's note page stores its text on Save and keeps the stored one on Cancel", async () => {
    const page = await signIn(opened.browser, opened.program, { phone: true });
    await addVehicleInGarage(page, 'Van');
    await openPhotosPage(page, 'Van');
    await addToPhotosPage(page, [await makePicture(page, path.join(opened.files, 'van.jpg'), '#30a0d0')]);
    const [key] = await waitForPhotosGrid(page, 1);
    await openViewerOn(page, key);
    const openNote = async () => {
      await page.click('.k-media-tool[data-key="media-actions"]');
      await page.waitForSelector('.k-menu');
      await clickText(page, 'Note');
      return page.waitForSelector('textarea.k-description');
    };
    const leaveNote = async (item) => {
      await tapToolbarItem(page, item);
      await page.waitForFunction(() => !document.querySelector('textarea.k-description'), { polling: 100 });
    };

    await (await openNote()).type('Scratch on the bumper', { delay: 5 });
    await saveScreenshot(page, 'photos-note-page');
    // Cancel on the left of the title, Save on its right, and the focus meets them in that order.
    const bar = await page.evaluate(() => {
      const navbar = [...document.querySelectorAll('#k-screen > .k-modal')].at(-1).querySelector('.k-navbar');
      const item = (text) => [...navbar.querySelectorAll('.k-toolbar-item')].find((node) => node.textContent.trim() === text);
      const box = (node) => node.getBoundingClientRect();
      const cancel = item('Cancel');
      const save = item('Save');
      const title = navbar.querySelector('.k-title');
      return {
        cancelLeft: box(cancel).right <= box(title).left,
        saveRight: box(save).left >= box(title).right,
        focusOrder: !!(cancel.compareDocumentPosition(save) & Node.DOCUMENT_POSITION_FOLLOWING),
      };
    });
    assert.deepEqual(bar, { cancelLeft: true, saveRight: true, focusOrder: true });
    await leaveNote('Save');
    const note = await openNote();
    assert.equal(await note.evaluate((area) => area.value), 'Scratch on the bumper');
    await note.type(' and the hood', { delay: 5 });
    await leaveNote('Cancel');
    assert.equal(await (await openNote()).evaluate((area) => area.value), 'Scratch on the bumper');
    await leaveNote('Cancel');
    await closeViewer(page);
    await page.close();
  });

  test('a search lists the captions of every vehicle; cover and delete act on the photo tapped', async () => {
    const page = await signIn(opened.browser, opened.program, { phone: true });
    const blue = [48, 80, 208];
    await addVehicleInGarage(page, 'Truck');
    await openPhotosPage(page, 'Truck');
    await addToPhotosPage(page, [await makePicture(page, path.join(opened.files, 'truck.jpg'), '#d03030')]);
    const [truckPhoto] = await waitForPhotosGrid(page, 1);
    await openViewerOn(page, truckPhoto);
    await captionInViewer(page, 'Dent in the door');
    await closeViewer(page);

    await addVehicleInGarage(page, 'Bike');
    await openPhotosPage(page, 'Bike');
    await addToPhotosPage(page, [await makePicture(page, path.join(opened.files, 'bike-yellow.jpg'), '#e0c020'),
      await makePicture(page, path.join(opened.files, 'bike-blue.jpg'), '#3050d0')]);
    const bikePhotos = await waitForPhotosGrid(page, 2);
    const bikeColours = [];
    for (const key of bikePhotos)
      bikeColours.push(await middleColour(page, await page.$(`.k-collection-item[data-key="${key}"] img`)));
    const bluePhoto = bikePhotos[bikeColours.findIndex((colour) => near(colour, blue))];
    const yellowPhoto = bikePhotos.find((key) => key !== bluePhoto);
    await openViewerOn(page, bluePhoto);
    await captionInViewer(page, 'Dent in the tank');
    await closeViewer(page);
    const bikeCover = await coverColour(page, 'Bike');
    assert.ok(!bikeCover || !near(bikeCover, blue), 'the blue photo is not the cover yet');
    const truckCover = await coverColour(page, 'Truck');

    // On the truck's page a search finds both captions.
    await openPhotosPage(page, 'Truck');
    await page.type('.k-search-field', 'Dent', { delay: 60 });
    const found = await waitForPhotosGrid(page, 2);
    assert.deepEqual([...found].sort(), [truckPhoto, bluePhoto].sort());
    await saveScreenshot(page, 'photos-search');

    // The bike's photo, made the cover from there: the bike's cover.
    await page.click(`.k-collection-item[data-key="${bluePhoto}"] .k-row-more`);
    await page.waitForSelector('.k-menu');
    await clickText(page, 'Set as cover photo');
    await page.waitForFunction(() => !document.querySelector('.k-menu'), { polling: 100 });
    assert.ok(near(await coverColour(page, 'Bike'), blue));
    assert.deepEqual(await coverColour(page, 'Truck'), truckCover, 'the truck keeps its cover');

    // The bike's photo, deleted in the viewer opened on it from the truck's page.
    await openPhotosPage(page, 'Truck');
    await page.type('.k-search-field', 'Dent', { delay: 60 });
    await waitForPhotosGrid(page, 2);
    await openViewerOn(page, bluePhoto);
    await page.click('.k-media-tool[data-key="media-actions"]');
    await page.waitForSelector('.k-menu');
    await clickText(page, 'Delete');
    await pressDialogButton(page, 'Confirm');
    await page.waitForFunction(() => document.querySelectorAll('.k-media-strip .k-media-slide').length === 1,
      { polling: 100, timeout: 10000 });
    await closeViewer(page);
    assert.deepEqual(await waitForPhotosGrid(page, 1), [truckPhoto]);

    await openPhotosPage(page, 'Bike');
    assert.deepEqual(await waitForPhotosGrid(page, 1), [yellowPhoto]);
    await openPhotosPage(page, 'Truck');
    assert.deepEqual(await waitForPhotosGrid(page, 1), [truckPhoto]);
    await page.close();
  });
});
