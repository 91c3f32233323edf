// What the browser benchmarks share: how chromium is started (software WebGL through ANGLE's
// SwiftShader, as the browser tests run it) and the median of a run's figures.
export const kChromiumArgs = ['--no-sandbox', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                              '--ignore-gpu-blocklist'];

export const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
