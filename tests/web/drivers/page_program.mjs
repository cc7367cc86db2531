// The WebAssembly that the site's page holds, as the page's own script decodes
// it with its loader (web/inline_page.cmake writes both there), read under Node: the bytes that a
// browser compiles, with Uint8Array.fromHex or, where `withoutFromHex`, with the
// page's loop for browsers that lack it.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import vm from 'node:vm';

export function programOfPage(pageFile, {withoutFromHex = false} = {}) {
  const page = fs.readFileSync(pageFile, 'utf8');
  const loader = page.match(/<script>([^]*?)<\/script>/);
  const script = page.match(/<script>(var Module = \{wasmBinary:[^]*?)<\/script>/);
  assert.match(loader?.[1] ?? '', /^var PageLoader = /m, 'the page\'s first script is its loader');
  assert.ok(script, 'the page hands the runtime its WebAssembly');
  // The loader's watch over the page's arrival has no page here to watch.
  const context = vm.createContext({setInterval: () => 0, document: {addEventListener: () => {}}});
  if (withoutFromHex) vm.runInContext('delete Uint8Array.fromHex', context);
  vm.runInContext(loader[1], context);
  vm.runInContext(script[1], context);
  return Buffer.from(context.Module.wasmBinary);
}
