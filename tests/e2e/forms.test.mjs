// The messages of a form's refused save, as a screen reader meets them:
// each tied to its field, which says it is invalid while its message shows.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { closeProgram, field, openGarage, openProgram, signIn, tapToolbarItem } from './program.mjs';

// The field's invalid state and the text of the message that describes it.
function fieldState(page, aid) {
  return page.$eval(field(aid), (input) => ({
    invalid: input.getAttribute('aria-invalid') === 'true',
    message: document.getElementById(input.getAttribute('aria-describedby') ?? '')?.textContent.trim() ?? null,
  }));
}

async function saveRefused(page) {
  await page.click('[data-aid="SaveButton"]');
  await page.waitForSelector('.k-dialog');
  await page.click('.k-dialog .k-dialog-button');
  await page.waitForFunction(() => !document.querySelector('.k-dialog'));
}

describe('the messages of a form', () => {
  let opened;
  before(async () => {
    opened = await openProgram();
  });
  after(() => closeProgram(opened));

  test('a refused save marks the fields whose rules fail, and a field set right is no longer marked', async () => {
    const page = await signIn(opened.browser, opened.program, { phone: true });
    await openGarage(page);
    await tapToolbarItem(page, '+');
    await page.waitForSelector(field('NameEntry'));
    assert.deepEqual(await fieldState(page, 'NameEntry'), { invalid: false, message: '' });

    await saveRefused(page);
    const refused = await fieldState(page, 'NameEntry');
    assert.equal(refused.invalid, true);
    assert.notEqual(refused.message, '');

    await page.type(field('NameEntry'), 'Golf', { delay: 10 });
    await saveRefused(page);
    assert.deepEqual(await fieldState(page, 'NameEntry'), { invalid: false, message: '' });
    // The make is still missing: its field stays marked.
    assert.equal((await fieldState(page, 'Row02Entry')).invalid, true);
  });
});
