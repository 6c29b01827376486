import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  addVehicleInGarage, chooseMenuEntry, clickText, closeProgram, field, openMenu, openProgram, pressDialogButton, saveScreenshot, shows,
  signIn, startProgram, tapToolbarItem,
} from './program.mjs';

// The scheduled services on a phone: a shop and a vehicle first, then a
// service due tomorrow with a reminder (the first reminder asks for the
// calendar once) and one due yesterday; the filter sheet shows each under
// upcoming and overdue; the first one's calendar event is downloaded from
// its card's menu and read; marking it done is refused (it lies ahead), the
// one due yesterday is marked done, and all of it is still there after a
// restart.

function isoDate(daysFromToday) {
  const date = new Date();
  date.setDate(date.getDate() + daysFromToday);
  const pad = (value) => String(value).padStart(2, '0');
  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
}

async function openServices(page) {
  await page.click('.k-tab[data-index="1"]');
  await page.waitForSelector('.k-tab[data-index="1"][aria-selected="true"]');
  await page.waitForFunction(() => document.querySelector('.k-navbar .k-title')?.textContent === 'Scheduled services',
    { polling: 100 });
}

async function addShop(page, name) {
  await openMenu(page);
  await clickText(page, 'Shops');
  await tapToolbarItem(page, '+');
  await page.waitForSelector(field('NameEntry'));
  for (const [aid, text] of [['NameEntry', name], ['StreetEntry', 'Mill Road 4'], ['CityEntry', 'Leeds'],
    ['RegionEntry', 'West Yorkshire'], ['PhoneEntry', '0113']]) {
    await page.type(field(aid), text);
  }
  // The country starts as the machine's, which may have none.
  await page.$eval(field('CountryEntry'), (input) => input.select());
  await page.keyboard.type('United Kingdom');
  await page.click('[data-aid="SaveButton"]');
  await shows(page, name.toUpperCase());
}

async function addService(page, title, date) {
  await tapToolbarItem(page, '+');
  await page.waitForSelector(field('SubjectEntry'));
  await shows(page, 'Golf');
  await page.type(field('SubjectEntry'), title);
  await page.$eval('[data-aid="ServiceDatePicker"] .k-picker-input', (input, value) => {
    input.value = value;
    input.dispatchEvent(new Event('change', { bubbles: true }));
  }, date);
  await page.waitForFunction((value) => document.querySelector('[data-aid="ServiceDatePicker"] .k-picker-input')?.value === value,
    { polling: 100 }, date);
  await page.click('[data-aid="SaveButton"]');
}

const shownCards = (page) => page.$$eval('.k-service-cell .k-service-header div:first-child',
  (nodes) => nodes.map((node) => node.textContent));

function cards(page, titles) {
  return page.waitForFunction((wanted) => {
    const shown = [...document.querySelectorAll('.k-service-cell .k-service-header div:first-child')].map((node) => node.textContent);
    return JSON.stringify(shown) === JSON.stringify(wanted);
  }, { timeout: 10000, polling: 100 }, titles);
}

async function chooseFilter(page, label) {
  await tapToolbarItem(page, 'Filter');
  await page.waitForSelector('.k-filter-row');
  await clickText(page, label);
  await page.waitForFunction((wanted) => [...document.querySelectorAll('.k-filter-row[aria-pressed="true"]')]
    .some((row) => row.textContent.includes(wanted)), { polling: 100 }, label);
}

async function closeSheet(page) {
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => !document.querySelector('.k-filter-row'), { polling: 100 });
}

async function markDone(page, title) {
  await clickText(page, title);
  await page.waitForSelector(field('SubjectEntry'));
  await page.click('[data-aid="DoneSwitch"]');
  await page.click('[data-aid="SaveButton"]');
}

async function cardAction(page, title, action) {
  for (const item of await page.$$('.k-collection-item')) {
    if ((await item.evaluate((node) => node.textContent)).includes(title)) {
      await (await item.$('.k-row-more')).click();
      await page.waitForSelector('.k-menu-entry');
      await clickText(page, action);
      return;
    }
  }
  throw new Error(`no card ${title}`);
}

describe('the scheduled services in a browser', () => {
  let data;
  let program;
  let browser;

  before(async () => {
    ({ data, program, browser } = await openProgram());
  });

  after(() => closeProgram({ data, program, browser }));

  test('services due tomorrow and yesterday under upcoming and overdue, a calendar event read back, done and restarted', async () => {
    const page = await signIn(browser, program, { phone: true });
    await page.evaluateOnNewDocument(() => {
      window.keloDownloads = [];
      HTMLAnchorElement.prototype.click = function follow() { window.keloDownloads.push(this.href); };
    });
    await page.reload();
    await page.waitForSelector('html[data-kelo-ready="true"]');
    await addVehicleInGarage(page, 'Golf');
    await addShop(page, 'Rapid Repairs');

    await openServices(page);
    await shows(page, 'No entries yet.');
    await addService(page, 'Oil change', isoDate(1));
    // The first reminder asks once whether it may become a calendar event.
    await page.waitForSelector('.k-dialog');
    assert.match(await page.$eval('.k-dialog', (node) => node.textContent), /calendar events/);
    await pressDialogButton(page, 'OK');
    await cards(page, ['OIL CHANGE']);
    await addService(page, 'Tyres', isoDate(-1));
    await cards(page, ['OIL CHANGE', 'TYRES']);
    assert.equal(await page.$$eval('.k-dialog', (nodes) => nodes.length), 0, 'asked only once');
    await saveScreenshot(page, 'services');

    await chooseFilter(page, 'Upcoming');
    await cards(page, ['OIL CHANGE']);
    await saveScreenshot(page, 'service-filter');
    await chooseFilter(page, 'Overdue');
    await cards(page, ['TYRES']);
    await closeSheet(page);
    await cards(page, ['TYRES']);

    await chooseFilter(page, 'All');
    await closeSheet(page);
    await cards(page, ['OIL CHANGE', 'TYRES']);
    await cardAction(page, 'OIL CHANGE', 'Calendar event');
    await page.waitForFunction(() => window.keloDownloads.length === 1, { polling: 100 });
    const address = new URL(await page.evaluate(() => window.keloDownloads[0]), program.url);
    const calendar = await page.evaluate(async (url) => (await fetch(url)).text(), address.href);
    // One event in UTC with its one alarm, as libical wrote it.
    assert.match(calendar, /BEGIN:VEVENT[\s\S]*SUMMARY:Oil change[\s\S]*BEGIN:VALARM[\s\S]*END:VEVENT/);
    assert.equal((calendar.match(/BEGIN:VALARM/g) ?? []).length, 1);
    assert.match(calendar, /DTSTART:\d{8}T\d{6}Z/);

    // A service due tomorrow cannot be done yet; the one due yesterday can.
    await markDone(page, 'OIL CHANGE');
    await page.waitForSelector('.k-dialog');
    assert.match(await page.$eval('.k-dialog', (node) => node.textContent), /cannot be marked as done/);
    await pressDialogButton(page, 'OK');
    await page.waitForFunction(() => !document.querySelector('[data-aid="SubjectEntry"]'), { polling: 100 });
    await markDone(page, 'TYRES');
    await page.waitForFunction(() => !document.querySelector('[data-aid="SubjectEntry"]'), { polling: 100 });
    await chooseFilter(page, 'Done');
    await cards(page, ['TYRES']);
    await saveScreenshot(page, 'services-done');
    await closeSheet(page);

    await program.stop();
    program = await startProgram(data, program.port);
    await page.reload();
    await page.waitForSelector('html[data-kelo-ready="true"]');
    await openServices(page);
    await cards(page, ['OIL CHANGE']);
    assert.deepEqual(await shownCards(page), ['OIL CHANGE'], 'the start view leaves out a past done service');
    await saveScreenshot(page, 'services-after-restart');
    await page.close();
  });
});

const reminderShown = (page) => page.$eval(field('ReminderPicker'), (select) => select.selectedOptions[0]?.textContent);

async function chooseReminder(page, text) {
  const value = await page.$eval(field('ReminderPicker'),
    (select, wanted) => [...select.options].find((option) => option.textContent === wanted)?.value, text);
  await page.select(field('ReminderPicker'), value);
  await page.waitForFunction((wanted) => document.querySelector('[data-aid="ReminderPicker"] select, select[data-aid="ReminderPicker"]')
    ?.selectedOptions[0]?.textContent === wanted, { polling: 100 }, text);
}

// The description page over the form, and back.
async function writeDescription(page, text) {
  await page.click('[data-aid="DescriptionButton"]');
  const area = await page.waitForSelector('textarea.k-description');
  await area.click({ clickCount: 3 });
  await page.keyboard.press('Backspace');
  await area.type(text);
  await tapToolbarItem(page, 'Save');
  await page.waitForSelector(field('SubjectEntry'));
  await shows(page, text);
}

async function feedEvents(feed) {
  const text = await (await fetch(feed)).text();
  assert.match(text, /^BEGIN:VCALENDAR\r\n/);
  return text.match(/BEGIN:VEVENT[\s\S]*?END:VEVENT/g) ?? [];
}

describe('a service edited with its description and a chooser in between', () => {
  let data;
  let program;
  let browser;

  before(async () => {
    ({ data, program, browser } = await openProgram());
  });

  after(() => closeProgram({ data, program, browser }));

  test('keeps the title as typed and the reminder as chosen, has one event, and takes it along when deleted', async () => {
    let output = program.output;
    program.child.stdout.on('data', (chunk) => { output += chunk; });
    const page = await signIn(browser, program, { phone: true });
    await addVehicleInGarage(page, 'Golf');
    await addShop(page, 'Rapid Repairs');
    await openServices(page);

    const title = "Oil Change at Jo's";
    await tapToolbarItem(page, '+');
    await page.waitForSelector(field('SubjectEntry'));
    await shows(page, 'Golf');
    await page.type(field('SubjectEntry'), title);
    await chooseReminder(page, '1 hour before');
    await writeDescription(page, 'Bring the key');
    await page.click('[data-aid="VehicleButton"]');
    await page.waitForSelector('.k-sheet');
    await clickText(page, 'Golf');
    await page.waitForFunction(() => !document.querySelector('.k-sheet'), { polling: 100 });
    assert.equal(await reminderShown(page), '1 hour before', 'the choice survives the form showing again');
    await page.$eval('[data-aid="ServiceDatePicker"] .k-picker-input', (input, value) => {
      input.value = value;
      input.dispatchEvent(new Event('change', { bubbles: true }));
    }, isoDate(3));
    await page.click('[data-aid="SaveButton"]');
    await page.waitForSelector('.k-dialog');
    await pressDialogButton(page, 'OK');
    await cards(page, ["OIL CHANGE AT JO'S"]);

    await clickText(page, "OIL CHANGE AT JO'S");
    await page.waitForSelector(field('SubjectEntry'));
    assert.equal(await page.$eval(field('SubjectEntry'), (input) => input.value), title, 'the editor shows it as typed');
    assert.equal(await reminderShown(page), '1 hour before');
    await chooseReminder(page, '1 day before');
    await writeDescription(page, 'Bring the key and the manual');
    assert.equal(await reminderShown(page), '1 day before');
    await saveScreenshot(page, 'service-edited');
    await page.click('[data-aid="SaveButton"]');
    await page.waitForFunction(() => !document.querySelector('[data-aid="SubjectEntry"]'), { polling: 100 });

    const feed = /webcal:\/\/(\S+\.ics)/.exec(output)?.[1];
    assert.ok(feed, 'the feed address is printed');
    const events = await feedEvents(`http://${feed}`);
    assert.equal(events.length, 1, 'one event for the one service');
    assert.match(events[0], /SUMMARY:Oil Change at Jo's /);
    assert.match(events[0], /DESCRIPTION:Bring the key and the manual\r\n/);
    const [, start] = /DTSTART:(\d{8}T\d{6}Z)/.exec(events[0]);
    const [, alarm] = /TRIGGER;VALUE=DATE-TIME:(\d{8}T\d{6}Z)/.exec(events[0]);
    const time = (text) => Date.UTC(+text.slice(0, 4), +text.slice(4, 6) - 1, +text.slice(6, 8), +text.slice(9, 11),
      +text.slice(11, 13));
    assert.equal(time(start) - time(alarm), 24 * 3600 * 1000, 'the alarm a day before, as chosen last');

    await cardAction(page, "OIL CHANGE AT JO'S", 'Delete');
    await page.waitForFunction(() => document.querySelector('.k-menu .k-menu-entry')?.textContent.trim() === 'Cancel',
      { polling: 100 });
    await chooseMenuEntry(page, 'Delete');
    await page.waitForSelector('.k-dialog');
    await pressDialogButton(page, 'Confirm');
    await shows(page, 'No entries yet.');
    assert.equal((await feedEvents(`http://${feed}`)).length, 0, 'the deleted service left the feed');
    await page.close();
  });
});
