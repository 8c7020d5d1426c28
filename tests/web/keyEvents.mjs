// The keys the browser tests press, as Chromium's DevTools protocol dispatches them
// (Input.dispatchKeyEvent): the browser's `key` and `code`, modifiers (1 Alt, 2 Ctrl, 4 Meta,
// 8 Shift) and Windows key code. Named as tests/web/reference/PageReference.cpp names keys.
const functionKeys = Object.fromEntries(Array.from({ length: 12 }, (_, i) => [
  `F${i + 1}`, { key: `F${i + 1}`, code: `F${i + 1}`, keyCode: 112 + i },
]));

export const browserKeyEvents = {
  ...functionKeys,
  Esc: { key: 'Escape', code: 'Escape', keyCode: 27 },
  Enter: { key: 'Enter', code: 'Enter', keyCode: 13, text: '\r' },
  Space: { key: ' ', code: 'Space', keyCode: 32, text: ' ' },
  Backspace: { key: 'Backspace', code: 'Backspace', keyCode: 8 },
  // One character of the US layout.
  char(ch) {
    const upper = ch.toUpperCase();
    if (/^[0-9]$/.test(ch)) return { key: ch, code: `Digit${ch}`, keyCode: ch.charCodeAt(0), text: ch };
    if (/^[a-zA-Z]$/.test(ch)) {
      return { key: ch, code: `Key${upper}`, keyCode: upper.charCodeAt(0), text: ch,
               modifiers: ch === upper ? 8 : 0 };
    }
    const named = { '.': ['Period', 190], '-': ['Minus', 189] }[ch];
    if (!named) throw new Error(`no key event for ${ch}`);
    return { key: ch, code: named[0], keyCode: named[1], text: ch };
  },
};
