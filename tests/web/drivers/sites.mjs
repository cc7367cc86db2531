// Where the page's tests find what the wasm preset builds: the site, the
// program its page holds, and the test sites (the same page with another
// program); and what they know of the window, from its rules. CTest names
// each in the environment; by hand, the build folder's.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

const build = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../../../build/wasm');

export const site = process.env.ALGEBRA_SITE || path.join(build, 'web/site');
// The build's list of the site's files, which scripts/package ships (the site
// may be a copy elsewhere, as the zip's check unpacks it).
export const siteFiles = process.env.ALGEBRA_SITE_FILES || path.join(build, 'web/site-files.txt');
export const program = process.env.ALGEBRA_PROGRAM || path.join(build, 'web/program');
// The page with a window whose building fails (sites/failure_probe.cpp).
export const probeSite = process.env.ALGEBRA_PROBE_SITE || path.join(build, 'tests/web/failure-probe-site');
// The page with the behaviour rows and their judge (sites/behaviour_site.cpp).
export const behaviourSite = process.env.ALGEBRA_BEHAVIOUR_SITE || path.join(build, 'tests/web/behaviour-site');

// The window as its rules give it (sites/window_facts.cpp): the controls with
// their kinds, the problem kinds with their tiles, captions and handlers, the
// fields and their prompts, the tab order and the reading order, by name.
const factsProgram = process.env.ALGEBRA_WINDOW_FACTS || path.join(build, 'tests/web/web_window_facts.js');
if (!fs.existsSync(factsProgram)) throw new Error(`No ${factsProgram}: build the wasm preset first`);
export const windowFacts = JSON.parse(execFileSync(process.execPath, [factsProgram], {encoding: 'utf8'}));
// The names of the controls of a kind ('EditBox', 'Label', 'PushButton', 'SpeedButton').
export const controlsOfKind = (kind) => windowFacts.controls.filter((c) => c.kind === kind).map((c) => c.name);
// The problem kind whose title line reads `title` ('Линейное уравнение').
export function kindTitled(title) {
  const kind = windowFacts.kinds.find((k) => k.title === title);
  if (!kind) throw new Error(`no kind titled ${title}`);
  return kind;
}
