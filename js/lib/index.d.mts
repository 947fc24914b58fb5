// The ES module entry's types: those of the CommonJS entry, whose functions it re-exports,
// and the same functions together as its default export.
import * as porope from './index.js';

export * from './index.js';
export default porope;
