'use strict';
// The extension's icon, drawn once on a 128-unit square: a cat's face. Shapes are painted in
// this order, each over the ones before it. Colours are [red, green, blue, alpha].
const orange = [240, 150, 60, 255];
const dark = [60, 40, 30, 255];
const pink = [240, 130, 150, 255];

const whisker = (x0, y0, x1, y1) => ({ kind: 'line', from: [x0, y0], to: [x1, y1], width: 3.5, colour: dark });

const drawing = [
  { kind: 'polygon', points: [[14, 62], [22, 6], [60, 34]], colour: orange },
  { kind: 'polygon', points: [[114, 62], [106, 6], [68, 34]], colour: orange },
  { kind: 'polygon', points: [[25, 46], [29, 20], [48, 35]], colour: pink },
  { kind: 'polygon', points: [[103, 46], [99, 20], [80, 35]], colour: pink },
  { kind: 'ellipse', centre: [64, 74], radii: [54, 48], colour: orange },
  { kind: 'ellipse', centre: [44, 66], radii: [7, 10], colour: dark },
  { kind: 'ellipse', centre: [84, 66], radii: [7, 10], colour: dark },
  { kind: 'polygon', points: [[57, 84], [71, 84], [64, 92]], colour: pink },
  whisker(6, 80, 38, 86), whisker(6, 98, 38, 93),
  whisker(122, 80, 90, 86), whisker(122, 98, 90, 93),
];

module.exports = { drawing, size: 128 };
