'use strict';
// A zip archive that is the same bytes for the same files: the entries in the order given, one
// fixed time stamp, the same mode for every file, no owner, no extra fields, each deflated at
// zlib's level 9 (or stored where that is smaller).
const zlib = require('node:zlib');
const { crc32 } = require('./crc32.js');

// 2000-01-01 00:00:00 in the MS-DOS form that zip headers carry: date, then time.
const dosDate = ((2000 - 1980) << 9) | (1 << 5) | 1;
const dosTime = 0;
const utf8Names = 0x0800;
const unixFile = (0o100644 << 16) >>> 0;

// `entries` are { name, data } with '/' between folders; the archive as one Buffer.
function zipArchive(entries) {
  const locals = [];
  const centrals = [];
  let offset = 0;
  for (const { name, data } of entries) {
    const nameBytes = Buffer.from(name, 'utf8');
    const deflated = zlib.deflateRawSync(data, { level: 9 });
    const [method, stored] = deflated.length < data.length ? [8, deflated] : [0, data];
    const fields = { method, crc: crc32(data), size: stored.length, length: data.length, nameBytes };
    const local = Buffer.concat([header(0x04034b50, fields, false), nameBytes, stored]);
    centrals.push(Buffer.concat([header(0x02014b50, fields, true, offset), nameBytes]));
    locals.push(local);
    offset += local.length;
  }
  const directory = Buffer.concat(centrals);
  const end = Buffer.alloc(22);
  end.writeUInt32LE(0x06054b50, 0);
  end.writeUInt16LE(entries.length, 8);
  end.writeUInt16LE(entries.length, 10);
  end.writeUInt32LE(directory.length, 12);
  end.writeUInt32LE(offset, 16);
  return Buffer.concat([...locals, directory, end]);
}

// A local header, or with `central` an entry of the central directory at `offset`.
function header(signature, { method, crc, size, length, nameBytes }, central, offset = 0) {
  const bytes = Buffer.alloc(central ? 46 : 30);
  let at = bytes.writeUInt32LE(signature, 0);
  if (central) at = bytes.writeUInt16LE((3 << 8) | 20, at); // made on Unix, zip 2.0
  at = bytes.writeUInt16LE(20, at);
  at = bytes.writeUInt16LE(utf8Names, at);
  at = bytes.writeUInt16LE(method, at);
  at = bytes.writeUInt16LE(dosTime, at);
  at = bytes.writeUInt16LE(dosDate, at);
  at = bytes.writeUInt32LE(crc, at);
  at = bytes.writeUInt32LE(size, at);
  at = bytes.writeUInt32LE(length, at);
  at = bytes.writeUInt16LE(nameBytes.length, at);
  if (central) {
    bytes.writeUInt32LE(unixFile, 38);
    bytes.writeUInt32LE(offset, 42);
  }
  return bytes;
}

module.exports = { zipArchive };
