// The ES module's types, as a TypeScript program that imports the package sees them.
import porope, { convert, convertBytes, convertEdits, createConvertStream, endingText } from 'porope';
import type { ByteOptions, ConversionEnd, ConvertedEdits, InvalidEndingError, SegmentTooLongError, TextEdit, TextOptions } from 'porope';

const text: string = convert('です。', { ending: 'nyan', katakana: true });
const options: ByteOptions = { encoding: 'shift_jis', ending: 'myah' };
const { bytes, end } = convertBytes(new Uint8Array(0), options);
const ended: ConversionEnd = end;
const converted: Uint8Array = bytes;
createConvertStream({ encoding: 'utf-8' }).pipe(process.stdout);
const ending: string = endingText({ ending: 'mya' }) + porope.endingText();
const failure = new Error() as SegmentTooLongError;
const code: 'ERR_POROPE_SEGMENT_TOO_LONG' = failure.code;

// An ending of one's own, in every function; an option set to undefined is not given.
const own: TextOptions = { customEnding: 'でござる', katakana: true };
const ownText: string = convert('です。', own) + convert('です。', { customEnding: '', ending: undefined });
convertBytes(new Uint8Array(0), { customEnding: 'ぺこ', encoding: 'shift_jis' });
createConvertStream({ customEnding: 'だワン' });
const ownEnding: string = endingText({ customEnding: 'ぺこ', katakana: true });
const refused = new TypeError() as InvalidEndingError;
const reason: 'too_long' | 'control' | 'not_utf8' | 'not_in_encoding' = refused.reason;

// The edits of a conversion, in code units, and where it stopped.
const withEdits: ConvertedEdits = convertEdits('雨です。', { customEnding: 'だ。' });
const firstEdit: TextEdit | undefined = withEdits.edits[0];
const stopped: number = withEdits.rest + (firstEdit ? firstEdit.start + firstEdit.end : 0);
const editedText: string = withEdits.text + (firstEdit?.text ?? '') + withEdits.end;
// @ts-expect-error convertEdits converts a string and takes no encoding
convertEdits('です。', { encoding: 'utf-8' });
// @ts-expect-error an edit's text is a string
const wrongText: number = withEdits.edits[0].text;

// @ts-expect-error an ending that is none of the eight
convert('です。', { ending: 'meow' });
// @ts-expect-error convert converts a string and takes no encoding
convert('です。', { encoding: 'utf-8' });
// @ts-expect-error an encoding that is neither
convertBytes(new Uint8Array(0), { encoding: 'utf8' });
// @ts-expect-error convertBytes takes bytes
convertBytes('です。');
// @ts-expect-error one of ending and customEnding, not both
convert('です。', { ending: 'nya', customEnding: 'ぺこ' });
// @ts-expect-error customEnding is a string
endingText({ customEnding: null });
// @ts-expect-error not both, in the byte options either
createConvertStream({ encoding: 'utf-8', ending: 'mya', customEnding: 'ぺこ' });

console.log(text, ended, converted, ending, code, ownText, ownEnding, reason, stopped, editedText, wrongText);
