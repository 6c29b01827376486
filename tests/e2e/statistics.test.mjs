import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import path from 'node:path';
import {
  addExpense, addToPhotosPage, addVehicleInGarage, chooseTheme, clickText, makePicture, openExpenses, openPhotosPage,
  openTabAt, programForEachTest, saveScreenshot, seriousFaults, shows, signIn, startProgram, tabTitles, themes,
} from './program.mjs';

// The statistics tab in a browser on a phone: the program opens on it. A new
// owner sees the tab's empty state first: the no-vehicle row, and neither
// totals nor chart cards. With a vehicle added in the garage and expenses of
// three kinds over two years added in the expense pages, the tab shows the
// ring of the kind totals, the overall total and the nine cards; a card's
// window chosen on its detail page is kept over a restart. With two
// vehicles, the header shows the picture added on the chosen one's photos
// page (a tap shows it as a PDF document), and choosing the other clears the
// ring's selection; the tab and the chart detail read well in every theme.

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
  const opened = programForEachTest({ settings: { culture: 'en-US' } });

  test('a new owner lands on the statistics tab, which asks for a vehicle first', async () => {
    const page = await signIn(opened.browser, opened.program, { phone: true });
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
    const page = await signIn(opened.browser, opened.program, { phone: true });
    await addVehicleInGarage(page, 'Family car');
    await page.click('.k-navbar .k-back');
    await openExpenses(page);
    await addExpense(page, 'Family car', 'Fuel', '45.10');

    // A ring of one kind is one whole segment, which a key selects and clears as a tap does.
    await page.click('.k-tab[data-index="0"]');
    await showsPoints(page, 'SummaryChart', [['Fuel', '45.10']]);
    const hint = await page.$eval('[data-aid="SelectionInfoLabel"]', (label) => label.textContent);
    const enterOnSegment = async (index, wanted, pressed) => {
      const segment = `[data-aid="SummaryChart"] .k-chart-point[data-index="${index}"]`;
      await page.$eval(segment, (point) => point.focus());
      await page.keyboard.press('Enter');
      await page.waitForFunction((selector, text, state) =>
        document.querySelector('[data-aid="SelectionInfoLabel"]')?.textContent === text
        && document.querySelector(selector)?.getAttribute('aria-pressed') === state,
      { polling: 100, timeout: 10000 }, segment, wanted, pressed).catch(async (error) => {
        const label = await page.$eval('[data-aid="SelectionInfoLabel"]', (node) => node.textContent);
        throw new Error(`${error.message}: Enter on segment ${index} left "${label}"`);
      });
    };
    await enterOnSegment(0, 'Fuel: $45.10', 'true');
    await enterOnSegment(0, hint, 'false');
    // Back to the expense list, still open on the menu's tab.
    await openTabAt(page, 4);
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
    await enterOnSegment(1, 'Tyres: $320.00', 'true');
    await enterOnSegment(1, hint, 'false');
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
    await opened.program.stop();
    opened.program = await startProgram(opened.data, opened.program.port, { culture: 'en-US' });
    await page.reload();
    await page.waitForSelector('html[data-kelo-ready="true"]');
    await shows(page, 'Family car');
    await showsPoints(page, 'KindCardChart3', fiveYears);
    await page.$eval('[data-aid="KindCard3"]', (node) => node.scrollIntoView());
    await saveScreenshot(page, 'statistics-after-restart');
    await page.close();
  });

  test('two vehicles: the header shows the chosen one\'s photo, and choosing the other clears the ring; every theme reads well', async () => {
    const page = await signIn(opened.browser, opened.program, { phone: true });
    await addVehicleInGarage(page, 'Family car');
    await addVehicleInGarage(page, 'Old van');
    await openPhotosPage(page, 'Family car');
    await addToPhotosPage(page, [await makePicture(page, path.join(opened.data, 'blue.jpg'), '#2050c0')]);
    await page.click('.k-navbar .k-back');

    // An expense for each vehicle: the list's vehicle, then the other one chosen in its header.
    await openExpenses(page);
    const first = await page.evaluate(() => (document.querySelector('#k-screen').textContent.includes('Family car') ? 'Family car' : 'Old van'));
    const second = first === 'Family car' ? 'Old van' : 'Family car';
    await addExpense(page, first, 'Fuel', '45.10');
    await addExpense(page, first, 'Tyres', '120');
    await clickText(page, first);
    await page.waitForSelector('.k-modal');
    await clickText(page, second);
    await page.waitForFunction(() => !document.querySelector('.k-modal'), { polling: 100 });
    await addExpense(page, second, 'Fuel', '30');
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
    // A tap on the first segment where its share is written: the centre of
    // a segment's box may lie in the ring's hole.
    const pressFirstSegment = async () => {
      const at = await page.$eval('[data-aid="SummaryChart"] .k-chart-data-label', (text) => {
        text.scrollIntoView({ block: 'center' });
        const box = text.getBoundingClientRect();
        return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
      });
      await page.mouse.click(at.x, at.y);
    };
    // Another vehicle chosen in the header's chooser.
    const chooseInHeader = async (from, to) => {
      await clickText(page, from);
      await page.waitForSelector('.k-modal');
      await clickText(page, to);
      await page.waitForFunction(() => !document.querySelector('.k-modal'), { polling: 100 });
      await page.waitForFunction((name) => document.querySelector('[data-aid="HeaderList"]')?.textContent.includes(name),
        { polling: 100, timeout: 10000 }, to);
    };
    await page.waitForFunction(() => document.querySelector('[data-aid="HeaderList"] .k-cell'), { polling: 100, timeout: 10000 });
    // The tab opens on one of the two; its ring's first segment is selected.
    const firstShown = await page.$eval('[data-aid="HeaderList"]', (list) => (list.textContent.includes('Family car') ? 'Family car' : 'Old van'));
    const other = firstShown === 'Family car' ? 'Old van' : 'Family car';
    const rings = { [first]: [['Fuel', '45.10'], ['Tyres', '120.00']], [second]: [['Fuel', '30.00'], ['Parking', '12.00']] };
    const pictureShown = () => page.waitForFunction(() => {
      const image = document.querySelector('[data-aid="HeaderImage"]');
      return image?.getAttribute('src') && image.complete && image.naturalWidth > 0;
    }, { polling: 100, timeout: 10000 });
    const pictureGone = () => page.waitForFunction(() => {
      const image = document.querySelector('[data-aid="HeaderImage"]');
      return !image || image.getClientRects().length === 0;
    }, { polling: 100, timeout: 10000 });
    // A tap on the header picture shows it as a one-page PDF document, which downloads as one.
    const previewsAsPdf = async () => {
      await page.click('[data-aid="HeaderImage"]');
      await page.waitForSelector('.k-viewer iframe.k-viewer-pdf', { timeout: 10000 });
      const shown = await page.$eval('.k-viewer', (viewer) => ({
        title: viewer.querySelector('.k-viewer-title').textContent,
        download: viewer.querySelector('.k-viewer-download').getAttribute('download'),
        url: viewer.querySelector('iframe.k-viewer-pdf').getAttribute('src'),
      }));
      assert.match(shown.title, /\.pdf$/);
      assert.equal(shown.download, shown.title);
      const start = await page.evaluate(async (url) => (await (await fetch(url)).text()).slice(0, 5), shown.url);
      assert.equal(start, '%PDF-');
      await saveScreenshot(page, 'statistics-picture-pdf');
      await clickText(page, 'Close');
      await page.waitForFunction(() => !document.querySelector('.k-viewer'), { polling: 100 });
    };
    await showsPoints(page, 'SummaryChart', rings[firstShown]);
    await (firstShown === 'Family car' ? pictureShown() : pictureGone());
    if (firstShown === 'Family car') await previewsAsPdf();
    const hint = (await header()).selection;
    await pressFirstSegment();
    await page.waitForFunction((before) => document.querySelector('[data-aid="SelectionInfoLabel"]')?.textContent !== before,
      { polling: 100, timeout: 10000 }, hint).catch(async (error) => {
      await saveScreenshot(page, 'statistics-debug');
      throw new Error(`${error.message}: ${JSON.stringify(await header())} ${await page.evaluate(() => document.activeElement?.outerHTML?.slice(0, 300))}`);
    });
    const selected = await header();
    assert.equal(selected.picture, firstShown === 'Family car', 'the photo added on the photos page heads its vehicle\'s tab');
    assert.match(selected.selection, new RegExp(`^${rings[firstShown][0][0]}: `));
    assert.equal(selected.pressed, 1);
    await saveScreenshot(page, 'statistics-selection');

    await chooseInHeader(firstShown, other);
    await showsPoints(page, 'SummaryChart', rings[other]);
    await (other === 'Family car' ? pictureShown() : pictureGone());
    const switched = await header();
    assert.equal(switched.picture, other === 'Family car', 'the header shows the chosen vehicle\'s picture, or none');
    if (switched.picture) assert.notEqual(switched.alt, '', 'the picture, a button, has a name');
    if (other === 'Family car') await previewsAsPdf();
    assert.deepEqual({ selection: switched.selection, pressed: switched.pressed }, { selection: hint, pressed: 0 },
      'nothing selected under the other vehicle\'s ring');
    await saveScreenshot(page, 'statistics-second-vehicle');

    // The tab and the chart detail of a kind with expenses, in every theme.
    const faults = [];
    // The menu's tab back on its first page (a second tap on the shown tab), where the themes are reached.
    await openTabAt(page, 4);
    await openTabAt(page, 4);
    for (const theme of themes) {
      await chooseTheme(page, theme);
      await openTabAt(page, 0);
      await showsPoints(page, 'SummaryChart', rings[other]);
      const coloursOnly = theme !== themes[0];
      faults.push(...(await seriousFaults(page, coloursOnly)).map((fault) => `${theme.name} statistics: ${fault}`));
      await clickText(page, { Fuel: 'Fuel costs', Parking: 'Parking fees' }[rings[other][0][0]]);
      await page.waitForSelector('[data-aid="OptionSelector"] .k-segment');
      await page.waitForSelector('[data-aid="DetailChart"] .k-chart-point');
      faults.push(...(await seriousFaults(page, coloursOnly)).map((fault) => `${theme.name} chart detail: ${fault}`));
      await saveScreenshot(page, `statistics-detail-${theme.name.toLowerCase()}`);
      await page.click('.k-navbar .k-back');
      await page.waitForFunction(() => !document.querySelector('#k-screen .k-back'), { polling: 100 });
    }
    assert.deepEqual(faults, []);

    // The period selector keeps all six windows on the screen of a phone, 390 and 320 pixels wide.
    await clickText(page, { Fuel: 'Fuel costs', Parking: 'Parking fees' }[rings[other][0][0]]);
    await page.waitForSelector('[data-aid="OptionSelector"] .k-segment');
    for (const width of [390, 320]) {
      await page.setViewport({ width, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
      const outside = await page.$$eval('[data-aid="OptionSelector"] .k-segment', (segments) => segments
        .filter((segment) => {
          const box = segment.getBoundingClientRect();
          return box.left < 0 || box.right > window.innerWidth || segment.scrollWidth > segment.clientWidth + 1;
        }).map((segment) => segment.textContent));
      assert.deepEqual(outside, [], `${width} px: every window can be seen and tapped`);
      const [selectorBottom, captionTop] = await page.evaluate(() => [
        document.querySelector('[data-aid="OptionSelector"]').getBoundingClientRect().bottom,
        document.querySelector('[data-aid="CaptionLabel"]').getBoundingClientRect().top]);
      assert.ok(selectorBottom <= captionTop, `${width} px: the windows lie over nothing`);
      await saveScreenshot(page, `statistics-detail-selector-${width}`);
    }
    await page.click('.k-navbar .k-back');
    await page.close();
  });
});
