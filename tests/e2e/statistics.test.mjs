import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import path from 'node:path';
import {
  addExpense, addToPhotosPage, addVehicleInGarage, chooseTheme, clickText, closeProgram, makePicture, openExpenses,
  openPhotosPage, openProgram, openTabAt, removeFolder, saveScreenshot, seriousFaults, shows, signIn, startProgram,
  tabTitles, temporaryFolder, themes,
} from './program.mjs';

// The statistics tab in a browser on a phone: the program opens on it. A new
// owner sees the tab's empty state first: the no-vehicle row, and neither
// totals nor chart cards. With a vehicle added in the garage and expenses of
// three kinds over two years added in the expense pages, the tab shows the
// ring of the kind totals, the overall total and the nine cards; a card's
// window chosen on its detail page is kept over a restart. With two
// vehicles, the header shows the picture added on the chosen one's photos
// page, and choosing the other clears the ring's selection; the tab and the
// chart detail read well in every theme.

// A date `months` back from today, as the date picker reports it (yyyy-MM-dd).
function monthsAgo(months) {
  const date = new Date();
  date.setDate(1);
  date.setMonth(date.getMonth() - months);
  return `${date.getFullYear()}-${String(date.getMonth() + 1).padStart(2, '0')}-01`;
}

// The points of a chart as its hidden table of values states them: caption and amount.
function chartPoints(page, aid) {
  return page.$$eval(`[data-aid="${aid}"] table tr`, (rows) => rows.map((row) => [row.querySelector('th')?.textContent, row.querySelector('td')?.textContent]));
}

// Waits until the chart's points are the wanted ones.
async function showsPoints(page, aid, wanted) {
  await page.waitForFunction((selector, expected) => {
    const rows = [...document.querySelectorAll(`${selector} table tr`)].map((row) => [row.querySelector('th')?.textContent, row.querySelector('td')?.textContent]);
    return JSON.stringify(rows) === JSON.stringify(expected);
  }, { polling: 100, timeout: 10000 }, `[data-aid="${aid}"]`, wanted).catch(async (error) => {
    throw new Error(`${error.message}: ${JSON.stringify(await chartPoints(page, aid))}`);
  });
}

describe('the statistics tab in a browser', () => {
  let data;
  let program;
  let browser;

  before(async () => {
    ({ data, program, browser } = await openProgram());
  });

  after(() => closeProgram({ data, program, browser }));

  test('a new owner lands on the statistics tab, which asks for a vehicle first', async () => {
    const page = await signIn(browser, program, { phone: true });
    const tabs = await tabTitles(page);
    assert.deepEqual(tabs[0], { title: 'Statistics', selected: true });
    await shows(page, 'No vehicle yet');
    await shows(page, 'add a vehicle in the garage first');
    // Loaded: the loading text is gone, and what needs a vehicle stays hidden.
    await page.waitForFunction(() => !document.querySelector('[data-aid="LoadingPanel"]:not([hidden])'), { timeout: 10000 });
    const shown = await page.evaluate(() => {
      const visible = (aid) => {
        const node = document.querySelector(`[data-aid="${aid}"]`);
        return Boolean(node && node.getClientRects().length > 0);
      };
      return { cards: visible('ContentStack'), total: visible('CaptionValueLabel'), status: document.querySelector('[data-aid="EmptyStateLabel"]')?.textContent ?? '' };
    });
    // The option rows of the charts exist before the tab's first load, on the very first start too.
    assert.equal(shown.status, '');
    assert.equal(shown.cards, false);
    assert.equal(shown.total, false);
    await saveScreenshot(page, 'statistics-empty');
    await page.close();
  });

  test('expenses of three kinds over two years make the ring and the cards; a card\'s window outlives a restart', async () => {
    const own = temporaryFolder();
    let server = await startProgram(own, 0, { culture: 'en-US' });
    try {
      const page = await signIn(browser, server, { phone: true });
      await addVehicleInGarage(page, 'Family car');
      await page.click('.k-navbar .k-back');
      await openExpenses(page);
      await addExpense(page, 'Family car', 'Fuel', '45.10');
      await addExpense(page, 'Family car', 'Fuel', '60', monthsAgo(12));
      await addExpense(page, 'Family car', 'Tyres', '320', monthsAgo(13));
      await addExpense(page, 'Family car', 'Parking', '1234.5', monthsAgo(1));

      await page.click('.k-tab[data-index="0"]');
      await shows(page, 'Family car');
      // The overall total in the culture's currency format, and a ring of the three kinds.
      await page.waitForFunction(() => document.querySelector('[data-aid="CaptionValueLabel"]')?.textContent === '$1,659.60',
        { polling: 100, timeout: 10000 }).catch(async (error) => {
        throw new Error(`${error.message}: ${await page.$eval('[data-aid="CaptionValueLabel"]', (node) => node.textContent)}`);
      });
      await showsPoints(page, 'SummaryChart', [['Fuel', '105.10'], ['Tyres', '320.00'], ['Parking', '1,234.50']]);
      assert.equal(await page.$$eval('[data-aid="SummaryChart"] .k-chart-point', (nodes) => nodes.length), 3);
      // Nine cards; the fuel card on its first window, three months, by month
      // and year: this month's point has none of last year's same month.
      for (let position = 1; position <= 9; position += 1) {
        await page.waitForSelector(`[data-aid="KindCard${position}"] .k-chart`);
      }
      const months = [2, 1, 0].map((back) => {
        const date = new Date(`${monthsAgo(back)}T12:00:00`);
        return `${date.toLocaleString('en-US', { month: 'short' })} ${String(date.getFullYear()).slice(2)}`;
      });
      await showsPoints(page, 'KindCardChart3', [[months[0], '0.00'], [months[1], '0.00'], [months[2], '45.10']]);
      await saveScreenshot(page, 'statistics-ring');
      await page.$eval('[data-aid="KindCard3"]', (node) => node.scrollIntoView());
      await saveScreenshot(page, 'statistics-cards');

      // The fuel card's window set to five years on its detail page.
      await clickText(page, 'Fuel costs');
      await page.waitForSelector('[data-aid="OptionSelector"] .k-segment');
      await clickText(page, '5 years');
      const year = new Date().getFullYear();
      const years = [4, 3, 2, 1, 0].map((back) => String(year - back));
      const fiveYears = years.map((caption, i) => [caption, i === 3 ? '60.00' : i === 4 ? '45.10' : '0.00']);
      await showsPoints(page, 'DetailChart', fiveYears);
      await saveScreenshot(page, 'statistics-detail-five-years');
      await page.click('.k-navbar .k-back');
      await showsPoints(page, 'KindCardChart3', fiveYears);

      // Restarted, the overview shows the fuel card on the window chosen.
      await server.stop();
      server = await startProgram(own, server.port, { culture: 'en-US' });
      await page.reload();
      await page.waitForSelector('html[data-kelo-ready="true"]');
      await shows(page, 'Family car');
      await showsPoints(page, 'KindCardChart3', fiveYears);
      await page.$eval('[data-aid="KindCard3"]', (node) => node.scrollIntoView());
      await saveScreenshot(page, 'statistics-after-restart');
      await page.close();
    } finally {
      await server.stop();
      removeFolder(own);
    }
  });

  test('two vehicles: the header shows the chosen one\'s photo, and choosing the other clears the ring; every theme reads well', async () => {
    const own = temporaryFolder();
    const server = await startProgram(own, 0, { culture: 'en-US' });
    try {
      const page = await signIn(browser, server, { phone: true });
      await addVehicleInGarage(page, 'Family car');
      await addVehicleInGarage(page, 'Old van');
      await openPhotosPage(page, 'Family car');
      await addToPhotosPage(page, [await makePicture(page, path.join(own, 'blue.jpg'), '#2050c0')]);
      await page.click('.k-navbar .k-back');

      // An expense for each vehicle: the list's vehicle, then the other one chosen in its header.
      await openExpenses(page);
      const first = await page.evaluate(() => (document.querySelector('#k-screen').textContent.includes('Family car') ? 'Family car' : 'Old van'));
      const second = first === 'Family car' ? 'Old van' : 'Family car';
      await addExpense(page, first, 'Fuel', first === 'Family car' ? '45.10' : '30');
      await addExpense(page, first, 'Tyres', '120');
      await clickText(page, first);
      await page.waitForSelector('.k-modal');
      await clickText(page, second);
      await page.waitForFunction(() => !document.querySelector('.k-modal'), { polling: 100 });
      await addExpense(page, second, 'Parking', '12');

      await openTabAt(page, 0);
      const header = () => page.evaluate(() => {
        const image = document.querySelector('[data-aid="HeaderImage"]');
        const shown = Boolean(image && image.getClientRects().length > 0 && image.getAttribute('src'));
        return {
          picture: shown, alt: image?.getAttribute('alt') ?? '',
          selection: document.querySelector('[data-aid="SelectionInfoLabel"]')?.textContent ?? '',
          pressed: document.querySelectorAll('[data-aid="SummaryChart"] .k-chart-point[aria-pressed="true"]').length,
        };
      });
      // Whatever vehicle the tab opens on, the one with the photo is chosen in the header.
      const chooseInHeader = async (from, to) => {
        await clickText(page, from);
        await page.waitForSelector('.k-modal');
        await clickText(page, to);
        await page.waitForFunction(() => !document.querySelector('.k-modal'), { polling: 100 });
        await page.waitForFunction((name) => document.querySelector('[data-aid="HeaderList"]')?.textContent.includes(name),
          { polling: 100, timeout: 10000 }, to);
      };
      await page.waitForFunction(() => document.querySelector('[data-aid="HeaderList"] .k-cell'), { polling: 100, timeout: 10000 });
      const opened = await page.$eval('[data-aid="HeaderList"]', (list) => (list.textContent.includes('Family car') ? 'Family car' : 'Old van'));
      if (opened !== 'Family car') await chooseInHeader(opened, 'Family car');
      await showsPoints(page, 'SummaryChart', first === 'Family car'
        ? [['Fuel', '45.10'], ['Tyres', '120.00']] : [['Fuel', '30.00'], ['Tyres', '120.00']]);
      await page.waitForFunction(() => {
        const image = document.querySelector('[data-aid="HeaderImage"]');
        return image?.getAttribute('src') && image.complete && image.naturalWidth > 0;
      }, { polling: 100, timeout: 10000 });
      const hint = (await header()).selection;
      await page.click('[data-aid="SummaryChart"] .k-chart-point');
      await page.waitForFunction((before) => document.querySelector('[data-aid="SelectionInfoLabel"]')?.textContent !== before,
        { polling: 100, timeout: 10000 }, hint);
      const selected = await header();
      assert.equal(selected.picture, true, 'the photo added on the photos page heads the tab');
      assert.notEqual(selected.alt, '', 'the picture, a button, has a name');
      assert.match(selected.selection, /^Fuel: /);
      assert.equal(selected.pressed, 1);
      await saveScreenshot(page, 'statistics-photo-and-selection');

      await chooseInHeader('Family car', 'Old van');
      await showsPoints(page, 'SummaryChart', [['Parking', '12.00']]);
      const switched = await header();
      assert.deepEqual({ ...switched, alt: undefined }, { picture: false, alt: undefined, selection: hint, pressed: 0 },
        'the other vehicle: no picture of the first, and nothing selected under its ring');
      await page.click('[data-aid="SummaryChart"] .k-chart-point');
      await page.waitForFunction(() => document.querySelector('[data-aid="SelectionInfoLabel"]')?.textContent.startsWith('Parking: '),
        { polling: 100, timeout: 10000 });
      await saveScreenshot(page, 'statistics-second-vehicle');

      // The tab and the chart detail of a kind with expenses, in every theme.
      const faults = [];
      for (const theme of themes) {
        await chooseTheme(page, theme);
        await openTabAt(page, 0);
        await showsPoints(page, 'SummaryChart', [['Parking', '12.00']]);
        const coloursOnly = theme !== themes[0];
        faults.push(...(await seriousFaults(page, coloursOnly)).map((fault) => `${theme.name} statistics: ${fault}`));
        await clickText(page, 'Parking fees');
        await page.waitForSelector('[data-aid="OptionSelector"] .k-segment');
        await page.waitForSelector('[data-aid="DetailChart"] .k-chart');
        faults.push(...(await seriousFaults(page, coloursOnly)).map((fault) => `${theme.name} chart detail: ${fault}`));
        await saveScreenshot(page, `statistics-detail-${theme.name.toLowerCase()}`);
        await page.click('.k-navbar .k-back');
        await page.waitForFunction(() => !document.querySelector('#k-screen .k-back'), { polling: 100 });
      }
      assert.deepEqual(faults, []);
      await page.close();
    } finally {
      await server.stop();
      removeFolder(own);
    }
  });
});
