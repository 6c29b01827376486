// Two installations, each with its own data folder, keep their cloud copy on
// one PostgreSQL database (the throw-away server of scripts/with-postgres):
// a contact made on the first reaches the second with its synchronisation.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { after, before, describe, test } from 'node:test';
import {
  clickText, field, launchBrowser, pressDialogButton, removeFolder, saveScreenshot, shows, startProgram,
  tapToolbarItem, temporaryFolder, titled,
} from './program.mjs';

const server = process.env.KELO_TEST_POSTGRES;
const ci = process.env.CI && process.env.CI !== 'false';
const missing = 'NO POSTGRESQL TEST SERVER (KELO_TEST_POSTGRES is not set): run the tests through scripts/with-postgres';
if (!server && !ci) console.error(`*** ${missing} ***`);

function psql(...commands) {
  const quiet = { ...process.env, PGOPTIONS: '-c client_min_messages=warning' };
  execFileSync('psql', [server, '-q', ...commands.flatMap((command) => ['-c', command])], { env: quiet });
}

// A fresh database on the test server; its URI, as `--cloud` takes it.
function freshDatabase() {
  const name = `kelo_e2e_${process.pid}`;
  psql(`DROP DATABASE IF EXISTS ${name}`, `CREATE DATABASE ${name}`);
  return { name, uri: server.replace(/^(postgres(?:ql)?:\/\/[^/]*\/)[^?]*/, `$1${name}`) };
}

// One installation with the cloud switch on, in a browser of its own (a
// page in the background of a shared browser does not paint).
async function install(uri) {
  const data = temporaryFolder();
  const program = await startProgram(data, 0, { options: ['--cloud', uri] });
  const browser = await launchBrowser();
  const page = await browser.newPage();
  await page.setViewport({ width: 390, height: 844 });
  await page.goto(program.url);
  await page.waitForSelector('html[data-kelo-ready="true"]');
  await page.click('.k-tab[data-index="4"]');
  await clickText(page, 'Settings');
  await clickText(page, 'Cloud copy');
  await page.waitForSelector('.k-modal input.k-switch');
  await page.click('.k-modal input.k-switch');
  for (const item of await page.$$('.k-modal .k-toolbar-item')) {
    if ((await item.evaluate((node) => node.textContent)) === 'Done') await item.click();
  }
  await page.waitForFunction(() => document.querySelector('.k-modal') === null, { polling: 100 });
  return { data, program, browser, page };
}

// From the settings: synchronise, and return the log once it is finished.
async function synchronise(page) {
  await clickText(page, 'Synchronise now');
  await page.waitForFunction(() => document.querySelector('[data-aid="StartSyncButton"]')?.disabled === false,
    { polling: 100 });
  await page.click('[data-aid="StartSyncButton"]');
  await pressDialogButton(page, 'OK');
  await page.waitForFunction(() => document.querySelector('[data-aid="StatusLabel"]')?.textContent
    === 'Finished: every kind was synchronised.', { polling: 100, timeout: 60000 });
  return page.$eval('[data-aid="SyncLogLabel"]', (label) => label.textContent);
}

// From the synchronisation page back through the settings to the menu.
async function backToContacts(page) {
  await page.click('.k-back');
  await titled(page, 'Settings');
  await page.click('.k-back');
  await titled(page, 'Menu');
  await clickText(page, 'Contacts');
  await titled(page, 'Contacts');
}

describe('the cloud copy on a PostgreSQL server', { skip: !server && !ci ? missing : false }, () => {
  let database;
  const installations = [];

  before(async () => {
    assert.ok(server, missing);
    database = freshDatabase();
    installations.push(await install(database.uri), await install(database.uri));
  });

  after(async () => {
    for (const { program, browser, data } of installations) {
      await browser?.close();
      await program?.stop();
      removeFolder(data);
    }
    if (database) psql(`DROP DATABASE IF EXISTS ${database.name} WITH (FORCE)`);
  });

  test('a contact made on one installation reaches the other with its next synchronisation', async () => {
    const [first, second] = installations;
    assert.match(await synchronise(first.page), /^Contacts: 0 in the cloud, 0 sent up, 0 left out\.$/m);

    // The first adds a contact; with the cloud on it goes up at once.
    await backToContacts(first.page);
    await tapToolbarItem(first.page, '+');
    await first.page.waitForSelector(field('NameEntry'));
    await first.page.type(field('NameEntry'), 'Garage Lang');
    await first.page.type(field('ContactEntry'), '0171 2345');
    await first.page.click('[data-aid="SaveButton"]');
    await shows(first.page, 'Garage Lang');

    const log = await synchronise(second.page);
    assert.match(log, /^Contacts: 1 in the cloud, 0 sent up, 0 left out\.$/m);
    await backToContacts(second.page);
    await shows(second.page, 'Garage Lang');
    await shows(second.page, '0171 2345');
    await saveScreenshot(second.page, 'cloud-server-contact');
  });
});
