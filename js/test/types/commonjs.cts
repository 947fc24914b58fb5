// The CommonJS module's types, as a TypeScript program that requires the package sees them.
import porope = require('porope');

const text: string = porope.convert('です。');
const result: { bytes: Uint8Array; end: 'normal' | 'segment_too_long' } =
  porope.convertBytes(new Uint8Array(0), { katakana: true });
const own: string = porope.convert('です。', { customEnding: 'でござる' });
const edited: { text: string; edits: { start: number; end: number; text: string }[]; rest: number } =
  porope.convertEdits('です。', { ending: 'nyan' });
// @ts-expect-error convertEdits takes a string
porope.convertEdits(new Uint8Array(0));
// @ts-expect-error katakana is a boolean
porope.convert('です。', { katakana: 'yes' });
// @ts-expect-error customEnding is a string
porope.convert('です。', { customEnding: 3 });
const styled: string = porope.convert('です。', { style: porope.parseStyle('strip です\n') }) +
  porope.convert('です。', { style: 'samurai' });
const style: porope.Style = porope.builtInStyle('chat');
// @ts-expect-error the option takes a Style or a built-in id, not a number
porope.convert('です。', { style: 3 });

console.log(text, result, own, edited, styled, style.name);
