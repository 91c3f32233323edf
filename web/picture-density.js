// Which of the two sets of packages the page fetches: the pictures drawn at the design size (1),
// or those of twice its pixels (2). The game is drawn into the largest 4:3 area of the canvas; a
// screen that gives a design point more than kSharpAbove of its pixels there draws the second
// set (so 1.0 and 1.25 take the first, 1.5, 2.0 and 3.0 the second). The same rule as the
// desktop's, read here once, when the page starts: the set is fetched before the game runs.
"use strict";

globalThis.casebookPictureDensity = (() => {
  const kDesignWidth = 1024;
  const kDesignHeight = 768;
  const kSharpAbove = 1.25;

  // Device pixels a design point takes in the largest 4:3 area of a canvas of this CSS size, on a
  // screen of `ratio` device pixels a CSS pixel; 0 for a canvas laid out at nothing.
  function pixelsPerPoint(cssWidth, cssHeight, ratio) {
    const width = Math.max(0, cssWidth * ratio);
    const height = Math.max(0, cssHeight * ratio);
    return Math.min(width / kDesignWidth, height / kDesignHeight);
  }

  // 2 for more than kSharpAbove pixels a point, 1 otherwise.
  function densityFor(pointPixels) {
    return pointPixels > kSharpAbove ? 2 : 1;
  }

  // The density for `canvas` on this screen, unless the page's address names one ("?density=2").
  function pick(canvas, search) {
    const asked = new URLSearchParams(search || "").get("density");
    if (asked === "1" || asked === "2") return Number(asked);
    const box = canvas.getBoundingClientRect();
    return densityFor(pixelsPerPoint(box.width, box.height, globalThis.devicePixelRatio || 1));
  }

  return {kSharpAbove, pixelsPerPoint, densityFor, pick};
})();
