// Every screen the browser tests reach, in the themes 1 and 2 of the list
// (the walk is split by themes so that the files may run side by side).
import { themes } from './program.mjs';
import { walkThemes } from './theme-walk.mjs';

walkThemes(themes.slice(0, 2));
