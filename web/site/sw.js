// Keeps the game and every file it has fetched, so that it starts and plays offline: the shell
// is cached when the worker installs, each later answer is kept as it passes, and once the game
// has started the page asks for the rest of what play needs (offline.json: every level pack,
// the notes and sounds), fetched in the background a few at a time.
var CACHE = "flyout-v1";
// The cipher library is not part of it: the page fetches it only when a text needs it.
var SHELL = ["./", "index.html", "host.js", "flyout.js", "flyout.wasm", "flyout.data", "manifest.webmanifest", "icon.svg", "icon-192.png", "icon-512.png"];

self.addEventListener("install", function (e) {
  e.waitUntil(caches.open(CACHE).then(function (c) { return c.addAll(SHELL); }).then(function () { return self.skipWaiting(); }));
});
self.addEventListener("activate", function (e) {
  e.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k !== CACHE; }).map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});
// The network first, so that a new build is picked up; the cache when offline.
self.addEventListener("fetch", function (e) {
  if (e.request.method !== "GET" || new URL(e.request.url).origin !== location.origin) return;
  e.respondWith(fetch(e.request).then(function (r) {
    if (r.ok) {
      var copy = r.clone();
      caches.open(CACHE).then(function (c) { c.put(e.request, copy); });
    }
    return r;
  }).catch(function () {
    return caches.match(e.request, { ignoreSearch: true }).then(function (hit) { return hit || Response.error(); });
  }));
});

// Only the files not kept yet; the page hears how many are kept of how many.
function keepForOffline() {
  return caches.open(CACHE).then(function (c) {
    return fetch("offline.json", { cache: "no-store" }).then(function (r) {
      if (!r.ok) throw new Error("offline.json: " + r.status);
      return r.json();
    }).then(function (list) {
      if (!Array.isArray(list)) throw new Error("offline.json is not a list");
      var next = 0, kept = 0, failed = 0;
      var one = function () {
        if (next >= list.length) return Promise.resolve();
        var address = String(list[next++]);
        return c.match(address).then(function (hit) {
          if (hit) return;
          return fetch(address).then(function (r) {
            // A body cut short never reaches the cache: it is read whole before it is put.
            if (!r.ok) throw new Error(address + ": " + r.status);
            return c.put(address, r);
          });
        }).then(function () { kept++; }, function () { failed++; }).then(one);
      };
      var lanes = [];
      for (var i = 0; i < 6; i++) lanes.push(one());
      return Promise.all(lanes).then(function () { return { kept: kept, failed: failed, total: list.length }; });
    });
  });
}
var keeping = null;
self.addEventListener("message", function (e) {
  if (!e.data || e.data.type !== "keep-offline") return;
  if (!keeping) keeping = keepForOffline().then(function (r) { keeping = null; return r; }, function (err) {
    keeping = null;
    return { kept: 0, failed: 1, total: 0, error: String(err && err.message || err) };
  });
  var source = e.source;
  e.waitUntil(keeping.then(function (r) { if (source) source.postMessage({ type: "kept-offline", result: r }); }));
});
