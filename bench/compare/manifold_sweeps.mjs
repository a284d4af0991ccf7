// The shapes of sweep_bench.cpp through the manifold-3d package: the rectangle x 1..2, z 0..1
// revolved once round the z axis in n segments (Manifold.revolve), and the square -1..1 extruded
// to height 2 in n segments twisting by 90 degrees (Manifold.extrude with n - 1 divisions), for
// n = 16 to 4,096 by factors of 4.
//
//   node manifold_sweeps.mjs
//
// Prints "RESULT <shape>/<n> <seconds> <volume>", the time being the best of up to five runs
// (fewer once they take a second in all), each forced to evaluate before the clock stops.
import Module from 'manifold-3d';

const wasm = await Module();
wasm.setup();
const { Manifold } = wasm;

const rectangle = [[[1, 0], [2, 0], [2, 1], [1, 1]]];
const square = [[[-1, -1], [1, -1], [1, 1], [-1, 1]]];
const shapes = {
  revolve: (n) => Manifold.revolve(rectangle, n, 360),
  extrude: (n) => Manifold.extrude(square, 2, n - 1, 90),
};

for (const [name, make] of Object.entries(shapes)) {
  for (let n = 16; n <= 4096; n *= 4) {
    let best = Infinity;
    let total = 0;
    let volume = 0;
    for (let run = 0; run < 5 && total < 1.0; ++run) {
      const start = process.hrtime.bigint();
      const m = make(n);
      m.numTri();
      const seconds = Number(process.hrtime.bigint() - start) / 1e9;
      volume = m.volume();
      m.delete();
      total += seconds;
      best = Math.min(best, seconds);
    }
    console.log(`RESULT ${name}/${n} ${best.toPrecision(6)} ${volume.toPrecision(12)}`);
  }
}
