// Copies of the site for the tests of the service worker: a folder of its
// own with the page under any name, and its worker written again, as the
// build writes it, for a new version of the files there.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {site} from '../drivers/sites.mjs';

// A copy of the site in a folder of its own, with the page under `page`.
export function copySite(page) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'algebra-solver-site-'));
  fs.cpSync(site, folder, {recursive: true});
  fs.renameSync(path.join(folder, 'algebra-solver.html'), path.join(folder, page));
  return folder;
}

// Writes the folder's service worker as the build does, for every file there
// or those `files` in their order, and gives the version it names.
export function writeWorker(folder, files = fs.readdirSync(folder).sort()) {
  const web = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../../../web');
  const list = `${folder}.list`;
  execFileSync('cmake', [`-DSITE=${folder}`, `-DFILES=${files.join('|')}`,
    '-DPAGE=algebra-solver.html', '-DWORKER=service-worker.js', `-DTEMPLATE=${web}/service-worker.js`,
    `-DLIST=${list}`, '-P', `${web}/write_service_worker.cmake`]);
  fs.rmSync(list);
  return fs.readFileSync(path.join(folder, 'service-worker.js'), 'utf8').match(/^const version = '([0-9a-f]+)';$/m)[1];
}
