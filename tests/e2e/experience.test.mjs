// What the owner meets moving about a page on a phone: the screen's frame
// (the bar and the tabs) stays where it is whatever scrolls, and the tabs'
// titles stay whole and legible on the narrowest phone, a field too narrow
// for its text shows that the text goes on, a row's symbols sit level with
// its caption, and the fields of a form are boxes of one height.
import assert from 'node:assert/strict';
import { beforeEach, describe, test } from 'node:test';
import {
  addExpense, addVehicleInGarage, chooseLanguage, openExpenses, openGarage, openMainMenu, openTabAt, phoneWithVehicle,
  programForEachTest, tapRow,
} from './program.mjs';

const settle = (ms) => new Promise((resolve) => { setTimeout(resolve, ms); });

// Every element but a page's body that is scrolled, the document's scroller
// among them, as "element: offset" lines; and whether the bar starts at the
// top and the tab bar ends at the foot of the window.
function frame(page) {
  return page.evaluate(() => {
    const scrolled = [...document.querySelectorAll('*')].filter((node) => !node.matches('.k-page-body'))
      .filter((node) => node.scrollTop !== 0 || node.scrollLeft !== 0)
      .map((node) => `${node.tagName.toLowerCase()}.${[...node.classList].join('.')}[${node.dataset.region ?? ''}]: ${node.scrollLeft},${node.scrollTop}`);
    const root = document.scrollingElement;
    if (root.scrollTop !== 0) scrolled.push(`document: ${root.scrollTop}`);
    const bar = document.querySelector('[data-region="page"] .k-navbar').getBoundingClientRect();
    const tabs = document.querySelector('[data-region="page"] .k-tabbar').getBoundingClientRect();
    return { scrolled, barTop: Math.round(bar.top), tabsBottom: Math.round(tabs.bottom), height: innerHeight };
  });
}

// What is wrong with the tab titles, as "title: fault" lines: letters smaller
// than 11 px, a title cut or beyond the bar, a word broken across lines.
function tabTitleFaults(page) {
  return page.$$eval('.k-tab-title', (titles) => titles.flatMap((title) => {
    const faults = [];
    const size = parseFloat(getComputedStyle(title).fontSize);
    if (size < 11) faults.push(`${size} px`);
    const bar = title.closest('.k-tabbar').getBoundingClientRect();
    const tab = title.closest('.k-tab').getBoundingClientRect();
    if (title.scrollWidth > title.clientWidth + 1 || tab.left < bar.left || tab.right > bar.right + 0.5) faults.push('cut');
    const text = title.firstChild;
    for (const match of text.data.matchAll(/\S+/g)) {
      const range = document.createRange();
      range.setStart(text, match.index);
      range.setEnd(text, match.index + match[0].length);
      if (new Set([...range.getClientRects()].map((box) => Math.round(box.top))).size > 1) faults.push(`"${match[0]}" broken`);
    }
    return faults.map((fault) => `${title.textContent}: ${fault}`);
  }));
}

// The fields of the top layer whose text (value, hint or chosen item) is
// wider than their box, each with how its end is drawn.
function narrowFields(page) {
  return page.evaluate(() => {
    const layer = [...document.querySelectorAll('.k-modal')].pop() ?? document.querySelector('#k-screen');
    const measure = document.createElement('canvas').getContext('2d');
    return [...layer.querySelectorAll('input.k-entry, input.k-search-field, select.k-picker')]
      .filter((field) => field.checkVisibility())
      .flatMap((field) => {
        const style = getComputedStyle(field);
        const text = field.tagName === 'SELECT' ? field.selectedOptions[0]?.textContent ?? '' : field.value || field.placeholder;
        measure.font = `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
        const room = field.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
        return measure.measureText(text).width > room ? [{ text, end: style.textOverflow }] : [];
      });
  });
}

describe('the screen\'s frame', () => {
  const opened = programForEachTest();
  let page;

  beforeEach(async () => {
    page = await phoneWithVehicle(opened.browser, opened.program, 'Alpha');
  });

  test('a long page scrolled past its end, a focus far down it and a keyboard that shrinks the window move only the page\'s body', async () => {
    // Two expenses give the statistics page its charts, a page several screens long.
    await openExpenses(page);
    await addExpense(page, 'Alpha', 'Fuel', '45.10');
    await addExpense(page, 'Alpha', 'Tyres', '120');
    await openTabAt(page, 0);
    await page.waitForSelector('.k-chart-point');
    const steady = async (what) => {
      await settle(300);
      const shown = await frame(page);
      assert.deepEqual(shown, { scrolled: [], barTop: 0, tabsBottom: shown.height, height: shown.height }, what);
    };

    // A wheel (or a finger) goes on past the body's end.
    await page.mouse.move(200, 400);
    for (let turn = 0; turn < 20; turn += 1) await page.mouse.wheel({ deltaY: 600 });
    await steady('scrolled past the end');
    const body = '[data-region="page"] .k-page-body';
    assert.ok(await page.$eval(body, (node) => node.scrollTop > 0), 'the body itself scrolled');

    // Back at the top, the last chart's last point takes the focus, under a
    // window an on-screen keyboard has made smaller.
    await page.$eval(body, (node) => { node.scrollTop = 0; });
    await page.setViewport({ width: 390, height: 400, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    await page.$$eval('.k-chart-point', (points) => points.pop().focus());
    await steady('a point far down focused under the keyboard');
    await page.keyboard.press('Tab');
    await steady('the next control focused by the keyboard');
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    await steady('the keyboard gone');
  });

  test('a garage longer than the screen scrolls under the bar, the frame staying, to its last card', async () => {
    // The garage shows its first vehicle's card.
    for (const name of ['Bravo', 'Charlie', 'Delta', 'Echo']) await addVehicleInGarage(page, name);
    await page.waitForFunction(() => document.querySelectorAll('.k-collection-item').length === 5);
    await page.mouse.move(200, 400);
    for (let turn = 0; turn < 10; turn += 1) await page.mouse.wheel({ deltaY: 600 });
    await settle(300);
    const shown = await frame(page);
    assert.deepEqual(shown, { scrolled: [shown.scrolled.find((line) => line.startsWith('div.k-collection-page'))].filter(Boolean),
      barTop: 0, tabsBottom: shown.height, height: shown.height });
    assert.equal(shown.scrolled.length, 1, 'the garage scrolled');
    // The last card is on the screen, above the tab bar.
    const last = await page.$$eval('.k-collection-item', (cards) => {
      const box = cards.pop().getBoundingClientRect();
      return { bottom: box.bottom, tabs: document.querySelector('.k-tabbar').getBoundingClientRect().top };
    });
    assert.ok(last.bottom <= last.tabs + 1, JSON.stringify(last));
  });

  test('at 320 px the tab titles are whole words of at least 11 px, in English and German', async () => {
    await page.setViewport({ width: 320, height: 640, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    // A second tap on the menu's tab leaves the page pushed on it.
    await openTabAt(page, 4);
    await openTabAt(page, 4);
    for (const [index, code] of [[1, 'de'], [0, 'en']]) {
      await chooseLanguage(page, index, code);
      assert.deepEqual(await tabTitleFaults(page), [], code);
    }
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  });

  test('at 320 px a field too narrow for its text ends it in an ellipsis', async () => {
    const pageBar = '#k-screen [data-region="page"] .k-navbar';
    // The add button is the bar's last item.
    const add = `${pageBar} .k-toolbar-item:last-child`;
    await page.setViewport({ width: 320, height: 640, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    await chooseLanguage(page, 1, 'de');
    const found = [];
    // The garage's search field; the new shop's hints; the new service's reminder choice.
    await openGarage(page, 'Fahrzeuge', 'Garage');
    found.push(...await narrowFields(page));
    await openMainMenu(page);
    await tapRow(page, 1);
    await page.waitForSelector(`${pageBar} .k-back`);
    await page.click(add);
    await page.waitForSelector('[data-aid="MarkedSwitch"]');
    found.push(...await narrowFields(page));
    await openTabAt(page, 1);
    await page.click(add);
    await page.waitForSelector('[data-aid="ReminderPicker"]');
    found.push(...await narrowFields(page));
    assert.ok(found.length >= 3, JSON.stringify(found));
    assert.deepEqual(found.filter((field) => field.end !== 'ellipsis'), []);
  });

  test('the main menu\'s and the settings\' rows show their symbols level with their captions', async () => {
    // A second tap on the menu's tab leaves the page pushed on it.
    await openTabAt(page, 4);
    await openTabAt(page, 4);
    await page.waitForFunction(() => !document.querySelector('[data-region="page"] .k-navbar .k-back'));
    const rows = () => page.$$eval('[data-region="page"] .k-rows > .k-cell', (cells) => cells.map((cell) => {
      const middle = (node) => { const box = node.getBoundingClientRect(); return Math.round(box.top + box.height / 2); };
      const caption = cell.querySelector('.k-label');
      return { caption: caption.textContent, at: middle(caption), symbols: [...cell.querySelectorAll('svg.k-symbol')].map(middle) };
    }));
    const faults = (shown) => shown.filter((row) => row.symbols.length === 0 || row.symbols.some((at) => Math.abs(at - row.at) > 1))
      .map((row) => JSON.stringify(row));
    const menu = await rows();
    assert.ok(menu.length >= 8);
    assert.deepEqual(faults(menu), []);
    await tapRow(page, 7);
    await page.waitForSelector('#k-screen [data-region="page"] .k-navbar .k-back');
    assert.deepEqual(faults(await rows()), []);
  });

  test('the car wash\'s vehicle, date and price are boxes of one height, the date\'s target whole inside its box', async () => {
    await openTabAt(page, 2);
    await openTabAt(page, 2);
    await page.click('#k-screen [data-region="page"] .k-navbar .k-toolbar-item:last-child');
    await page.waitForSelector('[data-aid="AmountEntry"]');
    const heights = await page.evaluate(() => Object.fromEntries(['VehiclePicker', 'DatePicker', 'AmountEntry'].map((aid) => {
      const box = document.querySelector(`[data-aid="${aid}"]`);
      return [aid, Math.round(box.getBoundingClientRect().height)];
    })));
    const target = await page.$eval('[data-aid="DatePicker"] .k-picker-value', (value) => Math.round(value.getBoundingClientRect().height));
    assert.deepEqual(heights, { VehiclePicker: 44, DatePicker: 44, AmountEntry: 44 });
    assert.equal(target, heights.DatePicker - 2, 'the target fills the box inside its border');
  });
});
