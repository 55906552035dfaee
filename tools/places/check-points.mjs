// SPDX-License-Identifier: MIT
// Checks, with mapshaper, that each point the map gives a settlement unit or a municipality lies
// inside that unit's area as the Land Board published it, at full resolution:
//
//   node tools/places/check-points.mjs IN POINTS.csv
//
// IN holds the unpacked downloads as convert.mjs reads them; POINTS.csv is what
// `make-catalogue --points` writes (KIND,CODE,LON,LAT). Names every unit whose point lies
// outside and fails; prints how many were checked otherwise.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { codesAsText, findShapefile, run } from './downloads.mjs';

const KINDS = { asustusyksus: 'AKOOD', omavalitsus: 'OKOOD' };

async function main() {
  const [input, points] = process.argv.slice(2);
  if (!input || !points) {
    console.error('usage: node tools/places/check-points.mjs IN POINTS.csv');
    process.exit(2);
  }
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'pindora-points-'));
  try {
    let checked = 0;
    const outside = [];
    for (const [kind, code] of Object.entries(KINDS)) {
      const { shp } = findShapefile(path.join(input, kind), kind, work);
      const result = path.join(work, `${kind}.json`);
      const commands = [
        '-i', shp, 'encoding=win1257', 'name=areas',
        '-each', codesAsText([code]), 'target=areas',
        '-proj', 'wgs84', 'target=areas',
        '-i', points, 'string-fields=KIND,CODE', 'name=points',
        '-filter', `KIND == '${kind}'`, 'target=points',
        '-points', 'x=LON', 'y=LAT', 'target=points',
        '-join', 'areas', 'target=points', `calc=HELD = collect(${code})`,
        '-o', result, 'format=json', 'target=points',
      ];
      await run(commands);
      for (const row of JSON.parse(fs.readFileSync(result, 'utf8'))) {
        ++checked;
        if (![].concat(row.HELD ?? []).map(String).includes(row.CODE))
          outside.push(`${kind} ${row.CODE} (${row.LON}, ${row.LAT})`);
      }
    }
    if (outside.length) {
      console.error(`points outside their unit's area as published:\n  ${outside.join('\n  ')}`);
      process.exit(1);
    }
    console.log(`${checked} points, each inside its unit's area as published`);
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
}

main().catch((failure) => {
  console.error(failure.stack || String(failure));
  process.exit(1);
});
