// SPDX-License-Identifier: MIT
// Makes the three downloads the Land Board publishes (asustusyksus_shp.zip, omavalitsus_shp.zip,
// maakond_shp.zip) from a catalogue source folder, with mapshaper, as the tests of
// update-places.sh need them: shapefiles in L-EST97 (EPSG:3301), text in Windows-1257 with no .cpg
// file and no code page mark in the .dbf, the municipalities and counties the union of their
// settlement units.
//
//   node tools/places/make-download.mjs SOURCE OUT YYYYMMDD [CHANGES.json]
//
// CHANGES, where given, changes the lists first:
//   {"rename": {"1005": "Uus küla"},                      a unit's new name
//    "move": {"1004": ["Alutaguse vald", "0130"]},         a unit in another municipality
//    "merge": {"1010": "1013"},                            a unit gone into a neighbour
//    "set": {"1004": {"AKOOD": "1005"}},                   any field of a unit, as given
//    "drop": ["ONIMI"],                                    attributes left out of asustusyksus
//    "omit": ["0130"],                                     municipalities left out of omavalitsus
//    "crs": "EPSG:3035",                                   another coordinate system
//    "numeric": ["OKOOD"],                                 code fields kept as numbers in the .dbf
//    "upper": true,                                        file names in capitals
//    "densify": 4}                                         a point every 4 m of every border,
//                                                          off the straight line by up to 0.5 m,
//                                                          as at full resolution (for benchmarks)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { run } from './downloads.mjs';

function parseCsv(text) {
  const [header, ...rows] = text.trim().split(/\r?\n/).map((line) => line.split(','));
  return { header, rows: rows.map((r) => Object.fromEntries(header.map((h, i) => [h, r[i]]))) };
}

function csv(header, rows) {
  return [header.join(','), ...rows.map((r) => header.map((h) => r[h]).join(','))].join('\n') + '\n';
}

// The same points on a border whichever of its two areas it is walked for: from the lesser end.
function densified(a, b, step) {
  const flip = a[0] > b[0] || (a[0] === b[0] && a[1] > b[1]);
  const [p, q] = flip ? [b, a] : [a, b];
  const length = Math.hypot(q[0] - p[0], q[1] - p[1]);
  const n = Math.floor(length / step);
  const points = [];
  for (let k = 1; k < n; ++k) {
    const t = k / n;
    const wiggle = (Math.sin(p[0] * 12.9898 + p[1] * 78.233 + k * 37.719) * 43758.5453) % 1 * 0.5;
    const nx = -(q[1] - p[1]) / length, ny = (q[0] - p[0]) / length;
    points.push([p[0] + t * (q[0] - p[0]) + wiggle * nx, p[1] + t * (q[1] - p[1]) + wiggle * ny]);
  }
  return flip ? points.reverse() : points;
}

async function densify(shp, step, work) {
  const json = path.join(work, 'dense.json');
  await run(['-i', shp, 'encoding=win1257', '-o', json, 'format=geojson', 'precision=0.01']);
  const collection = JSON.parse(fs.readFileSync(json, 'utf8'));
  const ring = (r) => r.flatMap((p, i) => (i + 1 < r.length ? [p, ...densified(p, r[i + 1], step)] : [p]));
  for (const feature of collection.features) {
    const g = feature.geometry;
    if (g.type === 'Polygon') g.coordinates = g.coordinates.map(ring);
    else if (g.type === 'MultiPolygon') g.coordinates = g.coordinates.map((poly) => poly.map(ring));
  }
  // Written a feature at a time: the whole would be longer than a string may be.
  const out = fs.openSync(json, 'w');
  fs.writeSync(out, '{"type":"FeatureCollection","features":[\n');
  collection.features.forEach((f, i) => fs.writeSync(out, (i ? ',\n' : '') + JSON.stringify(f)));
  fs.writeSync(out, ']}\n');
  fs.closeSync(out);
  const prj = fs.readFileSync(shp.replace(/\.shp$/, '.prj'), 'utf8');
  await run(['-i', json, '-proj', 'init=EPSG:3301', 'EPSG:3301', '-o', shp, 'encoding=win1257']);
  fs.writeFileSync(shp.replace(/\.shp$/, '.prj'), prj);
  fs.rmSync(json);
}

async function main() {
  const [source, out, date, changesFile] = process.argv.slice(2);
  if (!source || !out || !/^\d{8}$/.test(date || '')) {
    console.error('usage: node tools/places/make-download.mjs SOURCE OUT YYYYMMDD [CHANGES.json]');
    process.exit(2);
  }
  const changes = changesFile ? JSON.parse(fs.readFileSync(changesFile, 'utf8')) : {};
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'pindora-download-'));
  try {
    const settlements = parseCsv(fs.readFileSync(path.join(source, 'asustusyksus.csv'), 'utf8'));
    const municipalities = parseCsv(fs.readFileSync(path.join(source, 'omavalitsus.csv'), 'utf8'));
    const byCode = new Map(municipalities.rows.map((m) => [m.OKOOD, m]));
    const gone = changes.merge || {};
    const rows = [];
    for (const row of settlements.rows) {
      const unit = { ...row, PART: row.AKOOD };
      if (changes.rename && changes.rename[row.AKOOD]) unit.ANIMI = changes.rename[row.AKOOD];
      if (changes.move && changes.move[row.AKOOD]) [unit.ONIMI, unit.OKOOD] = changes.move[row.AKOOD];
      Object.assign(unit, (changes.set || {})[row.AKOOD] || {});
      unit.OTYYP = (byCode.get(unit.OKOOD) || {}).TYYP || '1';
      rows.push(unit);
    }
    // Each part is the union of the areas of the units it is made of (a unit gone into a
    // neighbour is part of it), with the attributes of the unit that lives on.
    const fields = ['ANIMI', 'AKOOD', 'TYYP', 'ONIMI', 'OKOOD', 'MNIMI', 'MKOOD'];
    const kept = fields.filter((f) => !(changes.drop || []).includes(f));
    const parts = path.join(work, 'parts.csv');
    fs.writeFileSync(parts, csv(['CODE', 'PART'], rows.map((r) => ({ CODE: r.PART, PART: gone[r.PART] || r.PART }))));
    const units = path.join(work, 'units.csv');
    fs.writeFileSync(units, csv(['PART', ...fields, 'OTYYP'], rows.filter((r) => !gone[r.PART])));

    const crs = changes.crs || 'EPSG:3301';
    const target = (name) => path.join(work, name, `${name}_${date}.shp`);
    for (const name of ['asustusyksus', 'omavalitsus', 'maakond']) fs.mkdirSync(path.join(work, name));
    await run([
      '-i', path.join(source, 'asustusyksus.topo.json'), 'name=a',
      '-filter-fields', 'AKOOD',
      '-join', parts, 'keys=AKOOD,CODE', 'string-fields=CODE,PART',
      '-dissolve2', 'PART',
      '-join', units, 'keys=PART,PART', `string-fields=PART,${fields.join(',')},OTYYP`,
      '-proj', crs,
      '-dissolve2', 'OKOOD', 'copy-fields=ONIMI,MNIMI,MKOOD,OTYYP', '+', 'name=o',
      '-rename-fields', 'TYYP=OTYYP', 'target=o',
      '-dissolve2', 'MKOOD', 'copy-fields=MNIMI', 'target=o', '+', 'name=m',
      '-filter', `[${(changes.omit || []).map((c) => `'${c}'`).join(',')}].indexOf(OKOOD) < 0`, 'target=o',
      ...(changes.numeric || []).flatMap((f) => [
        ['a', ['AKOOD', 'OKOOD', 'MKOOD']], ['o', ['OKOOD', 'MKOOD']], ['m', ['MKOOD']],
      ].filter(([, fields]) => fields.includes(f)).flatMap(([layer]) => ['-each', `${f} = +${f}`, `target=${layer}`])),
      '-filter-fields', kept.join(','), 'target=a',
      '-o', target('asustusyksus'), 'encoding=win1257', 'target=a',
      '-o', target('omavalitsus'), 'encoding=win1257', 'target=o',
      '-o', target('maakond'), 'encoding=win1257', 'target=m',
    ]);
    if (changes.densify) {
      for (const name of ['asustusyksus', 'omavalitsus', 'maakond']) await densify(target(name), changes.densify, work);
    }
    fs.mkdirSync(out, { recursive: true });
    for (const name of ['asustusyksus', 'omavalitsus', 'maakond']) {
      const folder = path.join(work, name);
      for (const file of fs.readdirSync(folder)) {
        if (file.endsWith('.cpg')) fs.rmSync(path.join(folder, file));
        // No code page mark (the language driver byte of the header).
        if (file.endsWith('.dbf')) {
          const dbf = fs.readFileSync(path.join(folder, file));
          dbf[29] = 0;
          fs.writeFileSync(path.join(folder, file), dbf);
        }
      }
      if (changes.upper)
        for (const file of fs.readdirSync(folder)) fs.renameSync(path.join(folder, file), path.join(folder, file.toUpperCase()));
      const zip = path.resolve(out, `${name}_shp.zip`);
      fs.rmSync(zip, { force: true });
      execFileSync('zip', ['-q', '-X', zip, ...fs.readdirSync(folder)], { cwd: folder });
    }
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
}

main().catch((failure) => {
  console.error(failure.stack || String(failure));
  process.exit(1);
});
