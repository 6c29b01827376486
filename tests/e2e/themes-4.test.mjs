// Every screen the browser tests reach, in the themes 7 and 8 of the list
// (the walk is split by themes so that the files may run side by side).
import { describe, test } from 'node:test';
import { themes } from './program.mjs';
import { openWalk } from './theme-walk.mjs';

describe('every screen in the themes 7 and 8', () => {
  const walk = openWalk();
  for (const theme of themes.slice(6, 8)) {
    test(`${theme.name}: no screen has a serious accessibility fault or a field without its caption`, () => walk(theme));
  }
});
