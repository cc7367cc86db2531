// What the two WebDriver engines share (WebDriver BiDi in Firefox, classic
// WebDriver in WebKit): the keys and mouse buttons of puppeteer's names as
// WebDriver's input actions name them.

// The values of WebDriver's keys for puppeteer's key names; a single
// character stands for itself.
const keyValues = {
  Backspace: '\uE003', Tab: '\uE004', Enter: '\uE006', NumpadEnter: '\uE007', Shift: '\uE008', ShiftLeft: '\uE008',
  Control: '\uE009', ControlLeft: '\uE009', Alt: '\uE00A', AltLeft: '\uE00A', Escape: '\uE00C', Space: '\uE00D',
  PageUp: '\uE00E', PageDown: '\uE00F', End: '\uE010', Home: '\uE011', ArrowLeft: '\uE012', ArrowUp: '\uE013',
  ArrowRight: '\uE014', ArrowDown: '\uE015', Insert: '\uE016', Delete: '\uE017', Meta: '\uE03D', MetaLeft: '\uE03D',
  ShiftRight: '\uE050', ControlRight: '\uE051', AltRight: '\uE052', MetaRight: '\uE053',
  NumpadMultiply: '\uE024', NumpadAdd: '\uE025', NumpadSubtract: '\uE027', NumpadDecimal: '\uE028',
  NumpadDivide: '\uE029', '\n': '\uE006', '\r': '\uE006',
};
for (let i = 0; i < 10; ++i) {
  keyValues[`Digit${i}`] = String(i);
  keyValues[`Numpad${i}`] = String.fromCharCode(0xE01A + i);
}
for (let i = 0; i < 12; ++i) keyValues[`F${i + 1}`] = String.fromCharCode(0xE031 + i);
for (const letter of 'abcdefghijklmnopqrstuvwxyz') keyValues[`Key${letter.toUpperCase()}`] = letter;

export function keyValue(key) {
  if (Object.hasOwn(keyValues, key)) return keyValues[key];
  if ([...key].length === 1) return key;
  throw new Error(`Unknown key: "${key}"`);
}

const buttons = {left: 0, middle: 1, right: 2, back: 3, forward: 4};

export function buttonOf(button = 'left') {
  if (!Object.hasOwn(buttons, button)) throw new Error(`Unknown button: "${button}"`);
  return buttons[button];
}
