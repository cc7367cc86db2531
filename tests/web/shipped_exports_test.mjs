// What the shipped page's program offers: the page's calls into it and what
// emscripten's runtime needs, and nothing else; a hook of the tests (the
// behaviour rows, a handler observer, the kind code) lives in the test site's
// program only. The program is read from the page, which holds it.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import {programOfPage} from './drivers/page_program.mjs';
import {site} from './drivers/sites.mjs';

const expected = [
  // The page's calls, one for each event.
  'controlClicked', 'controlDoubleClicked', 'failureDialogOk', 'failureDialogCancel', 'languageChanged',
  // The runtime's: the start, the memory and its allocator, the stack, and the exceptions.
  'main', '__wasm_call_ctors', 'memory', '__indirect_function_table', 'malloc', 'free', 'stackSave', 'stackRestore',
  'setThrew', '__cxa_can_catch', '__cxa_is_pointer_type',
];

test('the shipped program exports the page\'s calls and the runtime\'s, and nothing for tests', () => {
  const program = new WebAssembly.Module(programOfPage(path.join(site, 'algebra-solver.html')));
  const exports = WebAssembly.Module.exports(program).map(({name}) => name);
  assert.deepEqual(exports.toSorted(), expected.toSorted());
});
