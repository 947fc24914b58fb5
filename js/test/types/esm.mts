// The ES module's types, as a TypeScript program that imports the package sees them.
import porope, { convert, convertBytes, createConvertStream, endingText } from 'porope';
import type { ByteOptions, ConversionEnd, SegmentTooLongError } from 'porope';

const text: string = convert('です。', { ending: 'nyan', katakana: true });
const options: ByteOptions = { encoding: 'shift_jis', ending: 'myah' };
const { bytes, end } = convertBytes(new Uint8Array(0), options);
const ended: ConversionEnd = end;
const converted: Uint8Array = bytes;
createConvertStream({ encoding: 'utf-8' }).pipe(process.stdout);
const ending: string = endingText({ ending: 'mya' }) + porope.endingText();
const failure = new Error() as SegmentTooLongError;
const code: 'ERR_POROPE_SEGMENT_TOO_LONG' = failure.code;

// @ts-expect-error an ending that is none of the eight
convert('です。', { ending: 'meow' });
// @ts-expect-error convert converts a string and takes no encoding
convert('です。', { encoding: 'utf-8' });
// @ts-expect-error an encoding that is neither
convertBytes(new Uint8Array(0), { encoding: 'utf8' });
// @ts-expect-error convertBytes takes bytes
convertBytes('です。');

console.log(text, ended, converted, ending, code);
