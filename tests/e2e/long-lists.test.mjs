// A list longer than the browser is given at once, on a phone-sized page of
// the web head's small test program: the page holds a window of its 600
// rows, which follows the owner's scrolling and the keyboard's focus, so
// that the last rows are reached and tapped, Tab goes on row after row, a
// row's menu acts on its row and a reload comes back to where the list was.
import assert from 'node:assert/strict';
import { beforeEach, describe, test } from 'node:test';
import {
  chooseMenuEntry, clickText, emulatePhone, menuTexts, programForEachTest, saveScreenshot,
} from './program.mjs';

const fixture = process.env.KELO_DIALOG_FIXTURE ?? 'build/dev/tests/kelo_dialog_fixture';
const ROWS = 600;
const row = (place) => `.k-modal .k-cell[aria-posinset="${place}"]`;

// The rows drawn now: how many, and the places of the first and the last.
function drawnRows(page) {
  return page.$$eval('.k-modal .k-cell', (cells) => ({
    count: cells.length,
    first: Number(cells[0]?.getAttribute('aria-posinset')),
    last: Number(cells.at(-1)?.getAttribute('aria-posinset')),
    size: Number(cells[0]?.getAttribute('aria-setsize')),
  }));
}

// Scrolls the list's page a screen at a time until the row is drawn, then
// brings it to the top; as a finger would, it waits at the window's edge for
// the window to follow.
async function scrollToRow(page, place) {
  await page.waitForFunction((selector, wanted) => {
    const body = document.querySelector('.k-modal .k-page-body');
    const found = document.querySelector(selector);
    if (found) {
      found.scrollIntoView({ block: 'start', behavior: 'instant' });
      return true;
    }
    const cells = [...body.querySelectorAll('.k-cell')];
    const up = wanted < Number(cells[0].getAttribute('aria-posinset'));
    const edge = (up ? cells[0] : cells.at(-1)).getBoundingClientRect();
    // Not past the rows drawn: the window has yet to follow.
    if (up ? edge.top < window.innerHeight : edge.bottom > 0) body.scrollTop += (up ? -1 : 1) * body.clientHeight;
    return false;
  }, { polling: 50, timeout: 20000 }, row(place), place);
}

function inSight(page, place) {
  return page.waitForFunction((selector) => {
    const box = document.querySelector(selector)?.getBoundingClientRect();
    // Within a pixel: rows may sit at fractions of one.
    return box && box.top > -1 && box.bottom < window.innerHeight + 1;
  }, { polling: 50 }, row(place));
}

describe('a long list in a phone-sized browser', () => {
  const opened = programForEachTest({ settings: { program: fixture } });
  let page;

  // Runs after the program's own set-up: each test's list on its program.
  beforeEach(async () => {
    page = await opened.browser.newPage();
    await emulatePhone(page);
    await page.goto(opened.program.url);
    await page.waitForSelector('html[data-kelo-ready="true"]');
    await clickText(page, 'Show a long list');
    await page.waitForSelector(row(1));
  });

  test('scrolled to its end, the last row is there and takes a tap; its menu deletes it', async () => {
    const first = await drawnRows(page);
    assert.equal(first.size, ROWS, 'each row tells the list\'s size');
    assert.ok(first.count < ROWS / 2, `${first.count} rows drawn of ${ROWS}`);

    await scrollToRow(page, ROWS);
    await inSight(page, ROWS);
    const end = await drawnRows(page);
    assert.equal(end.last, ROWS);
    assert.ok(end.count < ROWS / 2);
    // The end of the list is its end: no room after the last row.
    assert.ok(await page.$eval('.k-modal .k-page-body', (body) => body.scrollHeight - body.scrollTop - body.clientHeight < 2));
    await saveScreenshot(page, 'long-list-end');

    await page.tap(row(ROWS));
    await page.waitForFunction(() => document.querySelector('[data-aid="Tapped"]')?.textContent === 'tapped: Row 600', { polling: 50 });

    await (await page.$(`${row(ROWS)} .k-row-more`)).click();
    await page.waitForSelector('.k-menu .k-menu-entry');
    assert.deepEqual(await menuTexts(page), ['Delete']);
    await chooseMenuEntry(page, 'Delete');
    await page.waitForFunction((selector) => !document.querySelector('.k-menu') && !document.querySelector(selector)
      && document.querySelector('.k-modal .k-cell')?.getAttribute('aria-setsize') === '599', { polling: 50 }, row(ROWS));
    await inSight(page, ROWS - 1);
  });

  test('Tab goes on from row to row past the rows first drawn, and the focus stays on its row', async () => {
    await scrollToRow(page, 1);
    await page.focus(row(1));
    const firstDrawn = await drawnRows(page);
    // Past the end of the window drawn at the start, one Tab at a time:
    // from each row to its "⋯" button, then to the next row.
    for (let place = 2; place <= firstDrawn.last + 20; place += 1) {
      await page.keyboard.press('Tab');
      await page.waitForFunction((wanted) => document.activeElement?.matches(`.k-cell[aria-posinset="${wanted}"] .k-row-more`),
        { polling: 20, timeout: 5000 }, place - 1);
      await page.keyboard.press('Tab');
      await page.waitForFunction((wanted) => document.activeElement?.matches(`.k-cell[aria-posinset="${wanted}"]`),
        { polling: 20, timeout: 5000 }, place);
    }
    const moved = await drawnRows(page);
    assert.ok(moved.first > 1, 'the window followed the focus');
    await inSight(page, firstDrawn.last + 20);
  });

  test('a reload comes back to the rows in sight', async () => {
    await scrollToRow(page, 300);
    // The frame after the scroll, which takes note of the rows in sight.
    await page.evaluate(() => new Promise((resolve) => { requestAnimationFrame(() => requestAnimationFrame(resolve)); }));
    await page.reload();
    await page.waitForSelector('html[data-kelo-ready="true"]');
    await page.waitForSelector(row(300));
    await inSight(page, 300);
  });
});
