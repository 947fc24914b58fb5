'use strict';
// Paints a drawing of shapes into a square of pixels and writes it as a PNG: each pixel is the
// share of 8 by 8 sample points that each shape covers, painted over what lies below.
const zlib = require('node:zlib');
const { crc32 } = require('../crc32.js');

const samples = 8;

function covers(shape, x, y) {
  switch (shape.kind) {
    case 'ellipse': {
      const dx = (x - shape.centre[0]) / shape.radii[0];
      const dy = (y - shape.centre[1]) / shape.radii[1];
      return dx * dx + dy * dy <= 1;
    }
    case 'polygon': return insidePolygon(shape.points, x, y);
    case 'line': return distanceToSegment(shape.from, shape.to, x, y) <= shape.width / 2;
    default: throw new Error(`unknown shape ${shape.kind}`);
  }
}

// Even-odd rule: a ray to the right crosses the edges an odd number of times.
function insidePolygon(points, x, y) {
  let inside = false;
  for (let i = 0, j = points.length - 1; i < points.length; j = i, i += 1) {
    const [xi, yi] = points[i];
    const [xj, yj] = points[j];
    if ((yi > y) !== (yj > y) && x < ((xj - xi) * (y - yi)) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

function distanceToSegment([x0, y0], [x1, y1], x, y) {
  const dx = x1 - x0;
  const dy = y1 - y0;
  const t = Math.max(0, Math.min(1, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)));
  return Math.hypot(x - (x0 + t * dx), y - (y0 + t * dy));
}

// Straight (not premultiplied) RGBA, row by row.
function paint(drawing, units, pixels) {
  const image = new Float64Array(pixels * pixels * 4);
  const scale = units / pixels;
  for (let py = 0; py < pixels; py += 1) {
    for (let px = 0; px < pixels; px += 1) {
      const at = (py * pixels + px) * 4;
      for (const shape of drawing) {
        let hits = 0;
        for (let sy = 0; sy < samples; sy += 1) {
          for (let sx = 0; sx < samples; sx += 1) {
            if (covers(shape, (px + (sx + 0.5) / samples) * scale, (py + (sy + 0.5) / samples) * scale)) hits += 1;
          }
        }
        if (hits > 0) over(image, at, shape.colour, hits / (samples * samples));
      }
    }
  }
  return Uint8Array.from(image, (value) => Math.round(value));
}

function over(image, at, colour, coverage) {
  const alpha = (colour[3] / 255) * coverage;
  const below = image[at + 3] / 255;
  const result = alpha + below * (1 - alpha);
  for (let c = 0; c < 3; c += 1) {
    image[at + c] = result === 0 ? 0 : (colour[c] * alpha + image[at + c] * below * (1 - alpha)) / result;
  }
  image[at + 3] = result * 255;
}

function chunk(type, data) {
  const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

function png(rgba, pixels) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(pixels, 0);
  header.writeUInt32BE(pixels, 4);
  header.set([8, 6, 0, 0, 0], 8); // 8 bits, RGBA, deflate, no filter choice, no interlace
  const rows = Buffer.alloc(pixels * (pixels * 4 + 1));
  for (let y = 0; y < pixels; y += 1) {
    rows.set(rgba.subarray(y * pixels * 4, (y + 1) * pixels * 4), y * (pixels * 4 + 1) + 1);
  }
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(rows, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

function iconPng(drawing, units, pixels) {
  return png(paint(drawing, units, pixels), pixels);
}

module.exports = { iconPng };
