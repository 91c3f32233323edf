// The page's side of Casebook: it picks the pictures' density for its screen (picture-density.js)
// and from then on fetches that density's set of packages alone: the boot package (with the
// loading bar) while the program loads; then it boots the game, fetches the other packages in
// the order the game asks for (the common package, with the level map, first), and shows what
// the game reports: its first frame, a wait for a package, its end.
"use strict";

(() => {
  const $ = (id) => document.getElementById(id);
  const params = new URLSearchParams(location.search);

  // The page's settings are the program's arguments (the same flags as the desktop program).
  const args = [];
  for (const setting of ["rate-url", "more-apps-url", "seed"]) {
    if (params.has(setting)) args.push("--" + setting, params.get(setting));
  }
  // ?frame-log: every frame drawn is timed into casebookPage.frameLog (for the benchmarks).
  if (params.has("frame-log")) args.push("--frame-log", "page");
  // Decided once: the packages fetched hold the pictures of this density and no other.
  const density = casebookPictureDensity.pick($("canvas"), location.search);
  args.push("--density", String(density));

  let notice = 0;
  const say = (text) => {
    $("notice").textContent = text;
    $("notice").hidden = false;
    clearTimeout(notice);
    notice = setTimeout(() => ($("notice").hidden = true), 4000);
  };

  // --- packages -------------------------------------------------------------------------------
  // The set of packages.json of the page's density.
  let manifest = null;
  const fetched = new Set();
  let queue = [];
  let fetching = false;

  // The package's bytes, reporting progress on the way; retried while the network is away.
  async function download(name, onProgress) {
    for (let attempt = 0; ; ++attempt) {
      try {
        const url = "packages/" + name + "?v=" + manifest.version;
        const response = await fetch(url);
        if (!response.ok) throw new Error("HTTP " + response.status);
        const total = Number(response.headers.get("Content-Length")) || 0;
        if (!onProgress || !response.body || !total) {
          const bytes = new Uint8Array(await response.arrayBuffer());
          keep(url);
          return bytes;
        }
        const reader = response.body.getReader();
        const bytes = new Uint8Array(total);
        let got = 0;
        for (;;) {
          const {done, value} = await reader.read();
          if (done) break;
          bytes.set(value, got);
          got += value.length;
          onProgress(got / total);
        }
        keep(url);
        return bytes;
      } catch (error) {
        console.warn("page: cannot fetch the package " + name + " (" + error.message + "); trying again");
        await new Promise((resolve) => setTimeout(resolve, Math.min(8000, 500 * 2 ** attempt)));
      }
    }
  }

  // The service worker keeps every package fetched; those fetched before it took the page over
  // are handed to it once it has.
  const kept = [];
  function keep(url) {
    kept.push(url);
    if (navigator.serviceWorker && navigator.serviceWorker.controller) {
      navigator.serviceWorker.controller.postMessage({keep: [url]});
    }
  }
  if (navigator.serviceWorker) {
    navigator.serviceWorker.addEventListener("controllerchange", () =>
      navigator.serviceWorker.controller.postMessage({keep: kept}));
  }

  function handOver(name, bytes) {
    const Module = globalThis.Module;
    const at = Module._malloc(bytes.length);
    Module.HEAPU8.set(bytes, at);
    const nameSize = Module.lengthBytesUTF8(name) + 1;
    const nameAt = Module._malloc(nameSize);
    Module.stringToUTF8(name, nameAt, nameSize);
    const ok = Module._casebook_add_package(nameAt, at, bytes.length);
    Module._free(nameAt);
    Module._free(at);
    return ok === 1;
  }

  // Nothing is fetched beside the boot package before the first frame: it has the bandwidth.
  let started = false;
  async function pump() {
    if (fetching || !started) return;
    fetching = true;
    while (queue.length > 0) {
      const name = queue.shift();
      if (fetched.has(name)) continue;
      fetched.add(name);
      handOver(name, await download(name));
    }
    fetching = false;
  }

  const page = (globalThis.casebookPage = {
    // What the level map needs, then what each case of `numbers` needs, in that order
    // (packages.json says which packages each screen needs).
    fetchCases(numbers) {
      const names = [...manifest.map];
      for (const number of numbers) {
        const entry = manifest.cases.find((listed) => listed.case === number);
        if (entry) names.push(...entry.needs.filter((name) => !names.includes(name)));
      }
      page.fetchPackages(names);
    },
    // The game's order: names it asks for again go to the front.
    fetchPackages(names) {
      const fresh = names.filter((name) => !fetched.has(name));
      queue = fresh.concat(queue.filter((name) => !fresh.includes(name)));
      pump();
    },
    showWaiting(names) {
      $("waiting").textContent = names.some((name) => name.startsWith("case")) ? "Loading the case…" : "Loading…";
      $("waiting").hidden = names.length === 0;
    },
    firstFrame() {
      $("loading").hidden = true;
      page.firstFrameAt = performance.now();
      started = true;
      pump();
    },
    ended() {
      $("ended").hidden = false;
      $("fullscreen").hidden = true;
      if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    },
    copyShareText(text) {
      const copied = navigator.clipboard ? navigator.clipboard.writeText(text) : Promise.reject(new Error("no clipboard"));
      copied.then(() => say("The share text is on the clipboard: " + text),
                  () => say("Share Casebook: " + text));
    },
    firstFrameAt: null,
    frameLog: [],
    // The density of the pictures fetched, and the version of its set once the list is read.
    pictureDensity: density,
    packageVersion: null,
  });

  // --- fullscreen ----------------------------------------------------------------------------
  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen({navigationUI: "hide"}).catch(() => {});
    }
  }
  $("fullscreen").addEventListener("click", toggleFullscreen);
  window.addEventListener("keydown", (event) => {
    if (event.key === "F11") {
      event.preventDefault();
      toggleFullscreen();
    }
  });
  $("again").addEventListener("click", () => location.reload());
  // The canvas takes no context menu (a long press on a phone).
  $("canvas").addEventListener("contextmenu", (event) => event.preventDefault());

  // --- start ---------------------------------------------------------------------------------
  // A class declared at a script's top level is no property of the global object: asked by name.
  if (typeof CasebookAudio === "function") globalThis.casebookAudio = new CasebookAudio();

  const runtime = new Promise((resolve) => {
    globalThis.Module = {
      noInitialRun: true,
      canvas: $("canvas"),
      print: (text) => console.log(text),
      printErr: (text) => console.error(text),
      onRuntimeInitialized: resolve,
    };
  });
  const program = document.createElement("script");
  program.src = "casebook.js";
  document.body.appendChild(program);

  (async () => {
    const sets = (await (await fetch("packages/packages.json", {cache: "no-cache"})).json()).sets;
    manifest = sets.find((set) => set.density === density) || sets[0];
    page.packageVersion = manifest.version;
    const bar = $("bar").firstElementChild;
    const boot = download(manifest.boot.file, (part) => (bar.style.width = (100 * part).toFixed(1) + "%"));
    await runtime;
    globalThis.Module.callMain(args);
    fetched.add(manifest.boot.file);
    const cannotStart = () => ($("loading-text").textContent = "Casebook cannot start in this browser (see the console).");
    if (!handOver(manifest.boot.file, await boot)) return cannotStart();
    if (globalThis.Module._casebook_boot() !== 1) return cannotStart();
  })();

  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.register("service-worker.js").catch((error) =>
      console.warn("page: no offline play (" + error.message + ")"));
  }
})();
