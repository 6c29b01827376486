// The main screens as the walks of the browser tests reach them: the tabs'
// first pages and the main menu's pages, and the editors their add buttons
// open, reached as the owner does, whatever the language.
import { openTabAt, tapRow, themes } from './program.mjs';

// The themes whose screens are saved for people to look at: the first and the first dark one.
export const shownThemes = [themes[0], themes.find((theme) => theme.dark)];

// The first pages of the tabs and of the main menu's rows, and the editor
// that each one's add button opens.
export const places = [
  ...['statistics', 'services', 'car-wash', 'maintenance', 'menu'].map((name, tab) => ({ name, tab })),
  ...[['garage', 0], ['shops', 1], ['contract-periods', 2], ['providers', 3], ['log-entries', 4], ['expense-groups', 5],
    ['contacts', 6], ['settings', 7]].map(([name, row]) => ({ name, row })),
];
export const withEditor = new Set(['services', 'car-wash', 'maintenance', 'garage', 'shops', 'contract-periods',
  'providers', 'log-entries', 'expense-groups', 'contacts']);

export const pageBar = '#k-screen [data-region="page"] .k-navbar';

export async function openPlace(page, place) {
  if (place.tab !== undefined) {
    await openTabAt(page, place.tab);
    // A second tap on the shown tab goes back to its first page.
    await openTabAt(page, place.tab);
    await page.waitForFunction((bar) => !document.querySelector('.k-modal') && !document.querySelector(`${bar} .k-back`), {}, pageBar);
    return;
  }
  await openPlace(page, places[4]);
  await tapRow(page, place.row);
  await page.waitForSelector(`${pageBar} .k-back`);
}

// The add button is the bar's last item; its editor is a sheet or a page
// pushed over the list.
export async function openEditor(page) {
  const shown = () => ({
    layers: document.querySelectorAll('.k-modal').length,
    title: document.querySelector('#k-screen [data-region="page"] .k-navbar .k-title')?.textContent,
  });
  const before = await page.evaluate(shown);
  // A page sets its bar's items as it first draws, which may follow the tap that showed it.
  await page.waitForSelector(`${pageBar} .k-toolbar-item:last-child`);
  await page.click(`${pageBar} .k-toolbar-item:last-child`);
  await page.waitForFunction((was) => {
    const layers = document.querySelectorAll('.k-modal');
    const title = document.querySelector('#k-screen [data-region="page"] .k-navbar .k-title')?.textContent;
    const top = layers.length > was.layers ? layers[layers.length - 1] : title !== was.title ? document : null;
    return top?.querySelector('input, select, textarea, [data-aid="SaveButton"]');
  }, {}, before);
}

// Leaves an editor without saving: a sheet by its first bar item (Cancel), a page by its back button.
export async function closeEditor(page) {
  if (await page.$('.k-modal')) {
    await page.click('.k-modal .k-navbar .k-toolbar-item');
    await page.waitForFunction(() => !document.querySelector('.k-modal'));
    return;
  }
  await page.click(`${pageBar} .k-back`);
}

// Until the screen has stopped moving: sheets and pages slide in, and the
// statistics draw their charts.
export async function settle(page) {
  await page.waitForFunction(() => !document.querySelector('.k-loading-overlay')
    && document.getAnimations().every((animation) => animation.playState !== 'running'), { polling: 50 });
}
