// SPDX-License-Identifier: MIT
// Turns the Land Board's three shapefiles of the settlement units, municipalities and counties
// into the catalogue's source lists, with mapshaper:
//
//   node tools/places/convert.mjs IN OUT
//
// IN holds one folder per download, as unpacked: asustusyksus/, omavalitsus/, maakond/, each with
// <name>_<YYYYMMDD>.shp, .dbf and .prj. OUT receives asustusyksus.csv, omavalitsus.csv, maakond.csv,
// asustusyksus.topo.json and date.txt (see data/README.md). The text of the .dbf files is read as
// Windows-1257 whatever they say of themselves. The geometry must be in L-EST97 (EPSG:3301) or in
// WGS84 longitude and latitude: the areas are taken in L-EST97's metres, each unit's point is
// placed inside its area at full resolution, and the settlement units' outlines are simplified
// with the borders they share kept shared, no unit's outline dropped, then stored in WGS84.
// Anything wrong with a download ends the run with a message that names its file.
import fs from 'node:fs';
import path from 'node:path';
import { codesAsText, findShapefile, Refusal, refuse, run } from './downloads.mjs';

// What each download must hold, in the order of its list.
const LAYERS = {
  asustusyksus: { code: 'AKOOD', fields: ['ANIMI', 'AKOOD', 'TYYP', 'ONIMI', 'OKOOD', 'MNIMI', 'MKOOD'] },
  omavalitsus: { code: 'OKOOD', fields: ['ONIMI', 'OKOOD', 'MNIMI', 'MKOOD', 'TYYP'], optional: ['TYYP'] },
  maakond: { code: 'MKOOD', fields: ['MNIMI', 'MKOOD'] },
};

// The tolerance of the outlines' simplification, in metres: finer than the map ever shows a
// border, coarse enough to keep the map file small.
const SIMPLIFY_METRES = 15;

// Whether the .prj is L-EST97 or WGS84 longitude and latitude: two points of Estonia projected
// with it must land where EPSG:3301 puts them, or stay where they are.
async function coordinateSystem(file, scratch) {
  const points = path.join(scratch, 'reference.json');
  fs.writeFileSync(points, JSON.stringify({
    type: 'FeatureCollection',
    features: [[22.5, 57.8], [28.0, 59.5]].map((c, n) => ({
      type: 'Feature', properties: { n }, geometry: { type: 'Point', coordinates: c },
    })),
  }));
  const projected = async (how, out) => {
    await run(['-i', points, '-proj', ...how, '-o', path.join(scratch, out), 'precision=0.000001']);
    return JSON.parse(fs.readFileSync(path.join(scratch, out))).features.map((f) => f.geometry.coordinates);
  };
  let theirs;
  try {
    theirs = await projected([`match=${file.prj}`], 'theirs.json');
  } catch (failure) {
    refuse(file.prjName, `its coordinate system cannot be read (${failure.message})`);
  }
  const grid = await projected(['EPSG:3301'], 'grid.json');
  const near = (a, b, tolerance) => a.every((p, i) => Math.hypot(p[0] - b[i][0], p[1] - b[i][1]) < tolerance);
  if (near(theirs, grid, 1)) return 'L-EST97';
  if (near(theirs, [[22.5, 57.8], [28.0, 59.5]], 1e-5)) return 'WGS84';
  refuse(file.prjName,
    'the coordinate system is neither L-EST97 (EPSG:3301) nor WGS84 longitude and latitude');
}

// Reads one download in L-EST97 with Windows-1257 text: its records with AREA (m²) and, for
// `withPoints`, each unit's point inside its full-resolution area (LON, LAT in WGS84), and for
// `outlines` the simplified TopoJSON of its areas.
async function convert(name, file, scratch, { withPoints, outlines }) {
  const layer = LAYERS[name];
  const system = await coordinateSystem(file, scratch);
  const records = path.join(scratch, `${name}.records.json`);
  const points = path.join(scratch, `${name}.points.json`);
  const topo = path.join(scratch, `${name}.topo.json`);
  const commands = ['-i', file.shp, 'encoding=win1257', `name=${name}`];
  if (system === 'WGS84') commands.push('-proj', 'EPSG:3301', 'init=wgs84');
  else commands.push('-proj', 'init=EPSG:3301', 'EPSG:3301');
  // Codes as the list writes them, four digits with their leading zeros, also where the .dbf
  // keeps them as numbers.
  const codes = ['AKOOD', 'OKOOD', 'MKOOD'].filter((f) => layer.fields.includes(f));
  commands.push('-each', codesAsText(codes));
  commands.push('-each', 'AREA = Math.round(this.area * 100) / 100');
  commands.push('-o', records, 'format=json');
  if (withPoints) {
    commands.push('-points', 'inner', '+', 'name=points', '-proj', 'wgs84', 'target=points',
      '-each', 'LON = +this.x.toFixed(7), LAT = +this.y.toFixed(7)', 'target=points',
      '-filter-fields', `${layer.code},LON,LAT`, 'target=points',
      '-o', points, 'format=json', 'target=points');
  }
  if (outlines) {
    commands.push('-simplify', 'dp', `interval=${SIMPLIFY_METRES}`, 'keep-shapes', `target=${name}`,
      '-proj', 'wgs84', `target=${name}`,
      '-filter-fields', layer.code, `target=${name}`,
      '-o', topo, 'format=topojson', 'quantization=100000', `target=${name}`);
  }
  try {
    await run(commands);
  } catch (failure) {
    refuse(file.name, `cannot be read (${failure.message})`);
  }
  const rows = JSON.parse(fs.readFileSync(records, 'utf8'));
  if (rows.length === 0) refuse(file.name, 'holds no units');
  const dbf = file.dbfName;
  for (const field of layer.fields) {
    if (!(field in rows[0]) && !(layer.optional || []).includes(field))
      refuse(dbf, `has no attribute ${field}`);
  }
  const seen = new Map();
  for (const row of rows) {
    for (const field of layer.fields) {
      if (field in rows[0] && (row[field] === null || String(row[field]).trim() === ''))
        refuse(dbf, `a unit (${row[layer.code] ?? 'without a code'}) has no ${field}`);
      if (field in row) row[field] = String(row[field]).trim();
    }
    for (const field of codes)
      if (!/^\d{4}$/.test(row[field])) refuse(dbf, `the ${field} "${row[field]}" of ${row[layer.fields[0]]} is not a code of four digits`);
    const code = row[layer.code];
    if (seen.has(code)) refuse(dbf, `the unit code ${code} is given twice (${seen.get(code)}, ${row[layer.fields[0]]})`);
    seen.set(code, row[layer.fields[0]]);
  }
  if (withPoints) {
    const byCode = new Map(JSON.parse(fs.readFileSync(points, 'utf8')).map((r) => [r[layer.code], r]));
    for (const row of rows) {
      const point = byCode.get(row[layer.code]);
      if (!point || point.LON == null || point.LAT == null) refuse(file.name, `the unit ${row[layer.code]} has no area`);
      row.LON = point.LON;
      row.LAT = point.LAT;
    }
  }
  return rows;
}

function csvField(value) {
  const text = String(value);
  return /[",\r\n]/.test(text) ? `"${text.replace(/"/g, '""')}"` : text;
}

function writeCsv(file, columns, rows) {
  const lines = [columns.join(','), ...rows.map((r) => columns.map((c) => csvField(r[c])).join(','))];
  fs.writeFileSync(file, lines.join('\n') + '\n');
}

const byCode = (code) => (a, b) => (a[code] < b[code] ? -1 : a[code] > b[code] ? 1 : 0);

async function main() {
  const [input, output] = process.argv.slice(2);
  if (!input || !output) {
    console.error('usage: node tools/places/convert.mjs IN OUT');
    process.exit(2);
  }
  const scratch = fs.mkdtempSync(path.join(output, '.convert-'));
  try {
    const files = Object.fromEntries(Object.keys(LAYERS).map((name) => [name, findShapefile(path.join(input, name), name, scratch)]));
    const dates = new Set(Object.values(files).map((f) => f.date));
    if (dates.size !== 1)
      throw new Refusal(`the downloads are of different dates (${Object.values(files).map((f) => f.name).join(', ')})`);

    const settlements = await convert('asustusyksus', files.asustusyksus, scratch, { withPoints: true, outlines: true });
    const municipalities = await convert('omavalitsus', files.omavalitsus, scratch, { withPoints: true, outlines: false });
    const counties = await convert('maakond', files.maakond, scratch, { withPoints: false, outlines: false });

    const countyCodes = new Set(counties.map((c) => c.MKOOD));
    const municipalityCodes = new Set(municipalities.map((m) => m.OKOOD));
    for (const m of municipalities)
      if (!countyCodes.has(m.MKOOD))
        refuse(files.omavalitsus.dbfName, `the municipality ${m.ONIMI} (${m.OKOOD}) lies in the county ${m.MKOOD}, which maakond does not hold`);
    const municipality = new Map(municipalities.map((m) => [m.OKOOD, m]));
    const settlementsDbf = files.asustusyksus.dbfName;
    const withUnits = new Set();
    for (const s of settlements) {
      const m = municipality.get(s.OKOOD);
      if (!m)
        refuse(settlementsDbf, `the unit ${s.ANIMI} (${s.AKOOD}) belongs to the municipality ${s.ONIMI} (${s.OKOOD}), which omavalitsus does not hold`);
      if (m.ONIMI !== s.ONIMI)
        refuse(settlementsDbf, `the unit ${s.ANIMI} (${s.AKOOD}) names its municipality ${s.OKOOD} ${s.ONIMI}, which omavalitsus names ${m.ONIMI}`);
      if (m.MKOOD !== s.MKOOD || m.MNIMI !== s.MNIMI)
        refuse(settlementsDbf, `the unit ${s.ANIMI} (${s.AKOOD}) lies in the county ${s.MNIMI} (${s.MKOOD}), its municipality ${m.ONIMI} in ${m.MNIMI} (${m.MKOOD})`);
      withUnits.add(s.OKOOD);
    }
    for (const m of municipalities)
      if (!withUnits.has(m.OKOOD))
        refuse(files.omavalitsus.dbfName, `the municipality ${m.ONIMI} (${m.OKOOD}) holds no settlement unit`);

    writeCsv(path.join(output, 'asustusyksus.csv'),
      ['ANIMI', 'AKOOD', 'TYYP', 'ONIMI', 'OKOOD', 'MNIMI', 'MKOOD', 'AREA', 'LON', 'LAT'], settlements.sort(byCode('AKOOD')));
    const municipalityColumns = ['ONIMI', 'OKOOD', 'MNIMI', 'MKOOD', ...('TYYP' in municipalities[0] ? ['TYYP'] : []), 'AREA', 'LON', 'LAT'];
    writeCsv(path.join(output, 'omavalitsus.csv'), municipalityColumns, municipalities.sort(byCode('OKOOD')));
    writeCsv(path.join(output, 'maakond.csv'), ['MNIMI', 'MKOOD', 'AREA'], counties.sort(byCode('MKOOD')));
    fs.copyFileSync(path.join(scratch, 'asustusyksus.topo.json'), path.join(output, 'asustusyksus.topo.json'));
    fs.writeFileSync(path.join(output, 'date.txt'), `${[...dates][0]}\n`);
  } finally {
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

main().catch((failure) => {
  console.error(failure instanceof Refusal ? failure.message : failure.stack || String(failure));
  process.exit(1);
});
