// The ES module entry: the same functions as the CommonJS one, from one instance of the module.
import porope from './index.js';

export const {
  convert, convertBytes, convertEdits, createConvertStream, endingText, parseStyle, builtInStyle,
  builtInStyles, Style,
} = porope;
export default porope;
