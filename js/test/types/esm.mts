// The ES module's types, as a TypeScript program that imports the package sees them.
import porope, { builtInStyle, builtInStyles, convert, convertBytes, convertEdits, createConvertStream, endingText, parseStyle, Style } from 'porope';
import type { BuiltInStyleId, ByteOptions, ConversionEnd, ConvertedEdits, InvalidEndingError, InvalidStyleError, SegmentTooLongError, TextEdit, TextOptions } from 'porope';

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

// Styles: made once, given to every function, by a Style or a built-in id, beside an ending.
const style: Style = parseStyle('ending ぺこ\nstrip です\n');
const fromBytes: Style = parseStyle(new Uint8Array(0));
const styleName: string = style.name + style.text + builtInStyle('samurai').name;
const listed: { id: BuiltInStyleId; name: string }[] = builtInStyles();
const styled: string = convert('です。', { style }) + convert('です。', { style: 'kansai', ending: 'nyan' }) +
  convert('です。', { style: listed[0].id, customEnding: 'ぺこ', katakana: true }) + endingText({ style: 'chat' });
convertBytes(new Uint8Array(0), { style: fromBytes, encoding: 'shift_jis' });
convertEdits('です。', { style: 'ojousama' });
createConvertStream({ style, encoding: 'utf-8' });
const styleFault = new SyntaxError() as InvalidStyleError;
const faultLine: number = styleFault.line;
const faultReason: string = styleFault.reason;
const faultCode: 'ERR_POROPE_INVALID_STYLE' = styleFault.code;
const faultName: 'not_in_shift_jis' | 'unknown_directive' | string = styleFault.fault;
// @ts-expect-error a Style is made by parseStyle, not new
new Style();
// @ts-expect-error a Style is immutable
style.name = 'x';
// @ts-expect-error a style's id that does not exist
convert('です。', { style: 'pirate' });
// @ts-expect-error the option takes a Style, not its text
convert('です。', { style: { name: '', text: 'strip です\n' } });
// @ts-expect-error parseStyle takes text or bytes
parseStyle(3);
// @ts-expect-error builtInStyle takes an id
builtInStyle('Samurai');
// @ts-expect-error still not both endings beside a style
convert('です。', { style, ending: 'nya', customEnding: 'ぺこ' });

console.log(styleName, styled, faultLine, faultReason, faultCode, faultName);
console.log(text, ended, converted, ending, code, ownText, ownEnding, reason, stopped, editedText, wrongText);
