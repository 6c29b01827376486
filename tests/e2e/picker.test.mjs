// Photos picked in a browser through the picker sheet, on the small page of
// the web head the question tests use (no page of the logbook picks photos
// yet): the chooser opens at once inside the tap, the sheet's Choose input
// takes files, Cancel gives nothing, and a second pick ends the first; the
// viewer sheet shows a picked picture.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { beforeEach, describe, test } from 'node:test';
import {
  answered, clickText, programForEachTest, saveScreenshot,
} from './program.mjs';

const fixture = process.env.KELO_DIALOG_FIXTURE ?? 'build/dev/tests/kelo_dialog_fixture';

// A picture drawn by the browser, written to a file.
async function picture(page, folder, name, type) {
  const dataUrl = await page.evaluate((mime) => {
    const canvas = document.createElement('canvas');
    canvas.width = 32;
    canvas.height = 24;
    const context = canvas.getContext('2d');
    context.fillStyle = '#2072ed';
    context.fillRect(0, 0, 32, 24);
    return canvas.toDataURL(mime);
  }, type);
  const file = path.join(folder, name);
  fs.writeFileSync(file, Buffer.from(dataUrl.slice(dataUrl.indexOf(',') + 1), 'base64'));
  return file;
}

// Picks a drawn PNG through the chooser that the tap on "Pick a photo" opens.
async function pickWithChooser(page, files) {
  const png = await picture(page, files, 'drawing.png', 'image/png');
  const chooser = page.waitForFileChooser({ timeout: 10000 });
  await clickText(page, 'Pick a photo');
  await chooser.then((opened) => opened.accept([png]));
  await answered(page, 'photo: png');
  await page.waitForFunction(() => !document.querySelector('.k-picker'), { polling: 100 });
}

describe('picking photos in a browser', () => {
  const opened = programForEachTest({ settings: { program: fixture }, files: true });
  let files;
  let page;

  beforeEach(async () => {
    ({ files } = opened);
    page = await opened.browser.newPage();
    await page.goto(opened.program.url);
    await page.waitForSelector('html[data-kelo-ready="true"]');
  });

  test('the chooser opens within the tap, and the chosen picture comes back written again', async () => {
    await pickWithChooser(page, files);
  });

  test('the viewer shows the picked picture, offers it for download and closes', async () => {
    await pickWithChooser(page, files);
    await clickText(page, 'Show the photo');
    await page.waitForFunction(() => document.querySelector('.k-viewer img')?.naturalWidth === 32, { polling: 100 });
    assert.equal(await page.$eval('.k-viewer-download', (link) => link.download), 'Photo.png');
    await saveScreenshot(page, 'viewer-sheet');
    await clickText(page, 'Close');
    await page.waitForFunction(() => !document.querySelector('.k-viewer'), { polling: 100 });
  });

  test('a picked PDF shows inline where the browser has a PDF viewer', async () => {
    const pdf = path.join(files, 'Bill.pdf');
    fs.writeFileSync(pdf, '%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n'
      + '2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 200]>>endobj\n'
      + 'trailer<</Root 1 0 R>>\n%%EOF\n');
    await clickText(page, 'Pick a file');
    const input = await page.waitForSelector('.k-picker .k-picker-file');
    await input.uploadFile(pdf);
    await answered(page, 'file: Bill.pdf');
    await clickText(page, 'Show the file');
    const frame = await page.waitForSelector('.k-viewer iframe.k-viewer-pdf');
    const viewerShown = await page.evaluate(() => navigator.pdfViewerEnabled);
    assert.equal(await frame.evaluate((node) => node.offsetWidth > 0), viewerShown);
    if (viewerShown) {
      const address = new URL(await frame.evaluate((node) => node.src)).pathname;
      const response = await page.evaluate(async (url) => (await fetch(url)).headers.get('Content-Type'), address);
      assert.equal(response, 'application/pdf');
    }
    // Escape closes the viewer, as its Close button does.
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !document.querySelector('.k-viewer'), { polling: 100 });
  });

  test('the sheet takes a file through its Choose input, refuses what is not a picture, and cancels', async () => {
    await clickText(page, 'Pick a photo');
    const input = await page.waitForSelector('.k-picker .k-picker-file');
    assert.deepEqual(await input.evaluate((node) => [node.accept, node.multiple]), ['image/jpeg,image/png', false]);
    await saveScreenshot(page, 'picker-sheet');

    const text = path.join(files, 'notes.jpg');
    fs.writeFileSync(text, 'these are notes, not a picture at all');
    await input.uploadFile(text);
    // In the words of the texts, not the server's English status line.
    await page.waitForFunction(() => document.querySelector('.k-picker-status')?.textContent === 'This type of file cannot be added.',
      { polling: 100, timeout: 10000 });
    assert.ok(await page.$('.k-picker'), 'the sheet stays for another try');

    await input.uploadFile(await picture(page, files, 'photo.jpeg', 'image/jpeg'));
    await answered(page, 'photo: jpg');

    await clickText(page, 'Pick a photo');
    await page.waitForSelector('.k-picker');
    await clickText(page, 'Cancel');
    await answered(page, 'photo: none');
    await page.waitForFunction(() => !document.querySelector('.k-picker'), { polling: 100 });
  });

  test('a second pick ends the first with nothing', async () => {
    await clickText(page, 'Pick a photo twice');
    await answered(page, 'first: none');
    const input = await page.waitForSelector('.k-picker .k-picker-file');
    await input.uploadFile(await picture(page, files, 'second.png', 'image/png'));
    await answered(page, 'second: png');
  });

  test('several photos come at once, up to the limit', async () => {
    await clickText(page, 'Pick photos');
    const input = await page.waitForSelector('.k-picker .k-picker-file');
    assert.equal(await input.evaluate((node) => node.multiple), true);
    await input.uploadFile(await picture(page, files, 'a.jpg', 'image/jpeg'), await picture(page, files, 'b.png', 'image/png'));
    await answered(page, 'photos: 2');
    // In the record's folder below the data folder.
    const media = fs.readdirSync(opened.data).map((name) => path.join(opened.data, name, 'vehicle', 'Media')).find(fs.existsSync);
    assert.equal(fs.readdirSync(media).length, 2);
  });
});
