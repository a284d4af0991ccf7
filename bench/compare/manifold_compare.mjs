// Runs the comparison's cases through the manifold-3d package on the OFF inputs that
// compare_facetrix wrote.
//
//   node manifold_compare.mjs <folder> [case]
//
// Prints "RESULT <case> <seconds> <volume>" per case, the time being the best of up to five
// runs (fewer once they take a second in all) of the Boolean operations alone, each forced to
// evaluate; reading the files is not timed. A case that fails prints "FAILED <case> <reason>".
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import Module from 'manifold-3d';

const folder = process.argv[2];
const only = process.argv[3];
if (!folder) {
  console.error('usage: node manifold_compare.mjs <folder> [case]');
  process.exit(2);
}

const wasm = await Module();
wasm.setup();
const { Manifold, Mesh } = wasm;

function readOff(path) {
  const words = readFileSync(path, 'utf8').split(/\s+/).filter((w) => w.length > 0);
  if (words[0] !== 'OFF') throw new Error(`${path}: not an OFF file`);
  const nv = Number(words[1]);
  const nf = Number(words[2]);
  let at = 4;
  const vertProperties = new Float32Array(3 * nv);
  for (let i = 0; i < 3 * nv; ++i) vertProperties[i] = Number(words[at++]);
  const triVerts = new Uint32Array(3 * nf);
  for (let f = 0; f < nf; ++f) {
    if (words[at++] !== '3') throw new Error(`${path}: a face that is not a triangle`);
    for (let k = 0; k < 3; ++k) triVerts[3 * f + k] = Number(words[at++]);
  }
  return new Mesh({ numProp: 3, vertProperties, triVerts });
}

function runOnce(op, meshes) {
  const operands = meshes.map((m) => Manifold.ofMesh(m));
  const start = process.hrtime.bigint();
  let result = operands[0];
  const made = [];
  for (let i = 1; i < operands.length; ++i) {
    result = op === 'difference' ? result.subtract(operands[i]) : result.add(operands[i]);
    result.numTri(); // evaluate now, one operation at a time
    made.push(result);
  }
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  const volume = result.volume();
  const status = result.status();
  for (const m of operands.concat(made)) m.delete();
  return { seconds, volume, status };
}

const lines = readFileSync(join(folder, 'cases.txt'), 'utf8').split('\n').filter((l) => l);
for (const line of lines) {
  const [name, op, ...files] = line.split(' ');
  if (only && name !== only) continue;
  try {
    const meshes = files.map((f) => readOff(join(folder, f)));
    let best = Infinity;
    let total = 0;
    let volume = 0;
    for (let run = 0; run < 5 && total < 1.0; ++run) {
      const r = runOnce(op, meshes);
      if (r.status !== 'NoError' && r.status !== 0) throw new Error(`status ${r.status}`);
      total += r.seconds;
      best = Math.min(best, r.seconds);
      volume = r.volume;
    }
    console.log(`RESULT ${name} ${best.toPrecision(6)} ${volume.toPrecision(12)}`);
  } catch (e) {
    console.log(`FAILED ${name} ${String(e.message || e).replace(/\s+/g, '-')}`);
  }
}
