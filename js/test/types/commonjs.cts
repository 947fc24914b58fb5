// The CommonJS module's types, as a TypeScript program that requires the package sees them.
import porope = require('porope');

const text: string = porope.convert('です。');
const result: { bytes: Uint8Array; end: 'normal' | 'segment_too_long' } =
  porope.convertBytes(new Uint8Array(0), { katakana: true });
// @ts-expect-error katakana is a boolean
porope.convert('です。', { katakana: 'yes' });

console.log(text, result);
