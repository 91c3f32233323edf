// A tab put in the background and brought back. Headless chromium keeps every tab visible: no
// other tab in front, no frozen life-cycle state, no minimised window, no focus emulation fires
// visibilitychange there. So the page is told, as a browser tells it: document.visibilityState
// and document.hidden say so, then visibilitychange comes to the document.

export function setHidden(page, hidden) {
    return page.evaluate((isHidden) => {
        const state = isHidden ? 'hidden' : 'visible';
        Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => state});
        Object.defineProperty(document, 'hidden', {configurable: true, get: () => isHidden});
        document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
}
