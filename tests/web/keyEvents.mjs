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

// A row of the one key table (tests/support/KeyTableRows.h, as key_table_rows prints it) as the
// key event a browser with a US layout gives for it.
const namedKeys = {
  Up: ['ArrowUp', 'ArrowUp', 38], Down: ['ArrowDown', 'ArrowDown', 40],
  Left: ['ArrowLeft', 'ArrowLeft', 37], Right: ['ArrowRight', 'ArrowRight', 39],
  Home: ['Home', 'Home', 36], End: ['End', 'End', 35], PageUp: ['PageUp', 'PageUp', 33],
  PageDown: ['PageDown', 'PageDown', 34], Insert: ['Insert', 'Insert', 45],
  Delete: ['Delete', 'Delete', 46], Enter: ['Enter', 'Enter', 13],
  Backspace: ['Backspace', 'Backspace', 8], Tab: ['Tab', 'Tab', 9], Esc: ['Escape', 'Escape', 27],
  'Keypad Enter': ['Enter', 'NumpadEnter', 13], 'Keypad /': ['/', 'NumpadDivide', 111],
  'Keypad *': ['*', 'NumpadMultiply', 106], 'Keypad -': ['-', 'NumpadSubtract', 109],
  'Keypad +': ['+', 'NumpadAdd', 107],
};
const places = {
  ' ': ['Space', 32], '-': ['Minus', 189], '=': ['Equal', 187], '[': ['BracketLeft', 219],
  ']': ['BracketRight', 221], '\\': ['Backslash', 220], ';': ['Semicolon', 186],
  "'": ['Quote', 222], '`': ['Backquote', 192], ',': ['Comma', 188], '.': ['Period', 190],
  '/': ['Slash', 191],
};

export function keyTableRowEvent(row) {
  const held = new Set(row.modifiers);
  const modifiers = (held.has('alt') ? 1 : 0) | (held.has('ctrl') ? 2 : 0) | (held.has('shift') ? 8 : 0);
  if (row.named) {
    const fn = /^F([0-9]+)$/.exec(row.key);
    if (fn) return { key: row.key, code: row.key, keyCode: 111 + Number(fn[1]), modifiers };
    const [key, code, keyCode] = namedKeys[row.key];
    return { key, code, keyCode, modifiers };
  }
  const ch = row.key;
  if (/^[a-z]$/.test(ch)) {
    const upper = ch.toUpperCase();
    return { key: held.has('shift') ? upper : ch, code: `Key${upper}`, keyCode: upper.charCodeAt(0), modifiers };
  }
  if (/^[0-9]$/.test(ch)) return { key: ch, code: `Digit${ch}`, keyCode: ch.charCodeAt(0), modifiers };
  const [code, keyCode] = places[ch];
  return { key: ch, code, keyCode, modifiers };
}
