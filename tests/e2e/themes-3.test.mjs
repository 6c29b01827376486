// Every screen the browser tests reach, in the themes 5 and 6 of the list
// (the walk is split by themes so that the files may run side by side).
import { themes } from './program.mjs';
import { walkThemes } from './theme-walk.mjs';

walkThemes(themes.slice(4, 6));
