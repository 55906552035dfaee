// SPDX-License-Identifier: MIT
// The shapefile of one of the Land Board's downloads, as unpacked: the one <name>_<YYYYMMDD>.shp
// with its .shx, .dbf and .prj, in any folder of the zip and in either letter case, linked into a
// scratch folder under the names mapshaper looks for (lower-case extensions beside each other);
// and mapshaper's commands run quietly, as the place data's tools run them.
import fs from 'node:fs';
import path from 'node:path';
import mapshaper from 'mapshaper';

export async function run(commands) {
  // The words as they are, one argument each: no shell's quoting between.
  await mapshaper.runCommands(['-quiet', ...commands]);
}

export class Refusal extends Error {}

export function refuse(file, what) {
  throw new Refusal(`${file}: ${what}`);
}

export function findShapefile(folder, name, scratch) {
  const shown = `${name}_shp.zip`;
  const files = fs.existsSync(folder) ? fs.readdirSync(folder, { recursive: true }).map(String) : [];
  const shps = files.filter((f) => new RegExp(`(^|/)${name}_\\d{8}\\.shp$`, 'i').test(f));
  if (shps.length === 0) refuse(shown, `holds no ${name}_<YYYYMMDD>.shp`);
  if (shps.length > 1) refuse(shown, `holds more than one ${name}_<YYYYMMDD>.shp`);
  const base = shps[0].slice(0, -4);
  const stem = path.basename(base);
  const digits = stem.slice(-8);
  const canonical = path.join(scratch, name, `${name}_${digits}`);
  fs.mkdirSync(path.dirname(canonical), { recursive: true });
  const sibling = (ext, required) => {
    const found = files.find((f) => f.toLowerCase() === `${base}.${ext}`.toLowerCase());
    if (!found) {
      if (required) refuse(shown, `holds ${path.basename(shps[0])} without its .${ext}`);
      return null;
    }
    fs.symlinkSync(path.resolve(folder, found), `${canonical}.${ext}`);
    return `${canonical}.${ext}`;
  };
  // The messages name the .dbf and .prj after the .shp.
  return {
    shown,
    name: path.basename(shps[0]),
    dbfName: `${stem}.dbf`,
    prjName: `${stem}.prj`,
    shp: sibling('shp', true),
    dbf: sibling('dbf', true),
    prj: sibling('prj', true),
    shx: sibling('shx', false),
    date: `${digits.slice(0, 4)}-${digits.slice(4, 6)}-${digits.slice(6, 8)}`,
  };
}

// A mapshaper expression that writes the code fields as the lists write them, four digits with
// their leading zeros, also where the .dbf keeps them as numbers; a field it lacks stays lacking.
export function codesAsText(fields) {
  return fields
    .map((f) => `this.properties.${f} != null && (this.properties.${f} = String(this.properties.${f}).trim().padStart(4, '0'))`)
    .join(', ');
}
