// The porope package: Japanese sentence endings made cat-like, byte for byte as the porope
// command converts them.
import type { Transform } from 'node:stream';

export type Ending = 'nya' | 'nyah' | 'nyano' | 'nyan' | 'nyu' | 'nyo' | 'mya' | 'myah';
export type Encoding = 'utf-8' | 'shift_jis';

/** The ids of the styles that come with porope, as the command's -f takes them. */
export type BuiltInStyleId = 'cat' | 'chat' | 'kansai' | 'ojousama' | 'samurai';

/**
 * A style (porope-style(5)): which old endings go in front of a mark and what replaces them,
 * which marks end a sentence and which ending goes in front of each. Parsed and checked once,
 * by parseStyle or builtInStyle; immutable, and reused by every call it is given to.
 */
export class Style {
  #private;
  private constructor();
  /** The display name of its name line; '' without one. */
  readonly name: string;
  /** The text it was made from. */
  readonly text: string;
}

export interface FormOption {
  /** Write the ending in katakana instead of hiragana; false when not given. */
  katakana?: boolean;
  /**
   * A style in place of the built-in rows and marks: a Style or a built-in style's id. Its
   * ending lines give way to `ending` or `customEnding` when one of them is given.
   */
  style?: Style | BuiltInStyleId;
}

export interface BuiltInEndingOptions extends FormOption {
  /** The cat-like ending; 'nya' when not given. */
  ending?: Ending;
  customEnding?: undefined;
}

export interface CustomEndingOptions extends FormOption {
  ending?: undefined;
  /**
   * An ending of your own in place of `ending`: 0 to 16 characters, no controls; with
   * katakana its hiragana are written in katakana. '' strips the endings and puts nothing there.
   */
  customEnding: string;
}

/** One of `ending` and `customEnding`, not both. */
export type TextOptions = BuiltInEndingOptions | CustomEndingOptions;

export type ByteOptions = TextOptions & {
  /** The encoding of the bytes; 'utf-8' when not given. */
  encoding?: Encoding;
};

export type ConversionEnd = 'normal' | 'segment_too_long';

export interface ConvertedBytes {
  /** What the command writes for the same bytes. */
  bytes: Uint8Array;
  /** 'segment_too_long': a segment outgrew the read limit; bytes holds what came before it. */
  end: ConversionEnd;
}

/** Thrown by convert and emitted by the stream when a segment outgrows the read limit. */
export interface SegmentTooLongError extends Error {
  code: 'ERR_POROPE_SEGMENT_TOO_LONG';
  /** From convert: the text converted before the segment. */
  converted?: string;
}

/**
 * Thrown for a customEnding that the library refuses: longer than 16 characters ('too_long'),
 * holding a control ('control') or a lone surrogate ('not_utf8'), or holding a character that
 * the encoding cannot write ('not_in_encoding': Shift_JIS lacks emoji).
 */
export interface InvalidEndingError extends TypeError {
  code: 'ERR_POROPE_INVALID_ENDING';
  reason: 'too_long' | 'control' | 'not_utf8' | 'not_in_encoding';
}

/**
 * Thrown by parseStyle for a fault in a style's text, with the line it is on (0 for the text as
 * a whole, which is over 256 KiB), and by the conversions for a style that Shift_JIS text
 * cannot use (fault 'not_in_shift_jis'; the stream: when it is made).
 */
export interface InvalidStyleError extends SyntaxError {
  code: 'ERR_POROPE_INVALID_STYLE';
  line: number;
  /** The library's reason, in English. */
  reason: string;
  fault: 'too_large' | 'not_utf8' | 'control' | 'unknown_directive' | 'missing_field' | 'extra_field' |
    'bad_name' | 'bad_text' | 'bad_ending' | 'bad_mark' | 'too_many_marks' | 'repeated' |
    'unknown_mark' | 'mark_in_old' | 'not_in_shift_jis';
}

/**
 * Parses and checks a style's text (a string, or its UTF-8 bytes) once; throws an
 * InvalidStyleError for the fault on its earliest line.
 */
export function parseStyle(text: string | Uint8Array): Style;

/** A style that comes with porope, by its id; a TypeError for an unknown id. */
export function builtInStyle(id: BuiltInStyleId): Style;

/** The styles that come with porope: their ids and display names. */
export function builtInStyles(): { id: BuiltInStyleId; name: string }[];

/**
 * Converts a string as the command converts its UTF-8 form (-u); a lone surrogate becomes
 * U+FFFD, as TextEncoder makes it. Throws a SegmentTooLongError when a segment outgrows the
 * read limit, an InvalidEndingError for an unusable customEnding, and a TypeError for an unknown
 * option or value.
 */
export function convert(text: string, options?: TextOptions): string;

/** One change a conversion made: the input's code units [start, end) stand as text in the result. */
export interface TextEdit {
  start: number;
  end: number;
  text: string;
}

export interface ConvertedEdits {
  /** What convert returns; on 'segment_too_long', the text converted before that segment. */
  text: string;
  /**
   * In input order and not overlapping (empty ones may touch), so that the input with each edit
   * applied is `text` followed by `input.slice(rest)`. A rewritten sentence gives one edit (its
   * old endings, or the empty range before its mark, become the ending); a dropped U+0000 and a
   * lone surrogate (which becomes U+FFFD) are edits of their own.
   */
  edits: TextEdit[];
  /** 'segment_too_long': a segment outgrew the read limit; the conversion stopped in front of it. */
  end: ConversionEnd;
  /**
   * Where the part of the input that was not converted starts: `input.length` on a normal end,
   * the start of the segment too long otherwise. Keeping `input.slice(rest)` as it is gives the
   * input converted up to that segment.
   */
  rest: number;
}

/**
 * Converts a string as convert does and tells where it changed it, so that the changes can be
 * put into a text held in pieces (a page's text nodes). A segment too long is no error here: the
 * result says where the conversion stopped. Throws an InvalidEndingError for an unusable
 * customEnding and a TypeError for an unknown option or value. The whole text goes into the
 * module at once: convert many short texts joined in one call rather than one call each.
 */
export function convertEdits(text: string, options?: TextOptions): ConvertedEdits;

/** Converts bytes in the chosen encoding, byte for byte as the command does. */
export function convertBytes(bytes: Uint8Array, options?: ByteOptions): ConvertedBytes;

/** A Transform of bytes; memory stays flat whatever the size of the input. */
export function createConvertStream(options?: ByteOptions): Transform;

/** The ending that the options put in front of each mark. */
export function endingText(options?: ByteOptions): string;
