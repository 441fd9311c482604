// Runs before the game starts: loads the stored preferences, so that the game's synchronous calls
// find them ready. The cipher library is loaded before the start only under node (the suites call
// it at once); the page fetches it when a text first needs it, since most players never do.
(function () {
  var M = Module;
  M.preRun = M.preRun || [];
  if (typeof M.preRun === "function") M.preRun = [M.preRun];
  var isNode = typeof process === "object" && process.versions && process.versions.node && typeof window === "undefined";
  // import() kept out of the build's own parser.
  var load = new Function("p", "return import(p)");

  function nobleBase() {
    if (M.flyoutNobleBase) return M.flyoutNobleBase;
    if (isNode) return "file://" + (process.env.FLYOUT_NOBLE || require("path").resolve(__dirname, "node_modules/@noble")) + "/";
    return new URL("noble/", document.baseURI).href;
  }

  // One load at a time; a failed one may be tried again by the next text that needs it.
  var cryptoLoading = null;
  M.flyoutLoadCrypto = function () {
    if (M.flyoutCrypto) return Promise.resolve(M.flyoutCrypto);
    if (cryptoLoading) return cryptoLoading;
    var base = nobleBase();
    cryptoLoading = Promise.all([load(base + "ciphers/aes.js"), load(base + "hashes/pbkdf2.js"), load(base + "hashes/legacy.js")]).then(function (m) {
      M.flyoutCrypto = { cbc: m[0].cbc, pbkdf2: m[1].pbkdf2, sha1: m[2].sha1 };
      cryptoLoading = null;
      return M.flyoutCrypto;
    }, function (e) {
      err("[Cipher] the cipher library did not load: " + e);
      cryptoLoading = null;
      return null;
    });
    return cryptoLoading;
  };

  function loadCrypto() {
    if (M.flyoutCrypto || !isNode) return;
    addRunDependency("flyout-crypto");
    M.flyoutLoadCrypto().then(function () { removeRunDependency("flyout-crypto"); });
  }

  // Preferences: one IndexedDB database "flyout" with the store "prefs"; every text is read
  // before the game starts and each write is one transaction.
  function loadPrefs() {
    if (M.flyoutPrefs) return;
    var P = { texts: {}, db: null, latest: {} };
    P.write = function (key, text) {
      P.texts[key] = text;
      P.latest[key] = text;
      if (!P.db) return;
      try {
        var tx = P.db.transaction("prefs", "readwrite", { durability: "strict" });
        tx.objectStore("prefs").put(text, key);
        tx.oncomplete = function () { if (P.latest[key] === text) delete P.latest[key]; if (M.onPrefsDurable) M.onPrefsDurable(key); };
        tx.onerror = function () { err("[Prefs] IndexedDB write of " + key + " failed: " + (tx.error && tx.error.message)); };
      } catch (e) {
        err("[Prefs] IndexedDB write of " + key + " failed: " + e);
      }
    };
    P.aside = function (key) {
      var where = key + ".unreadable." + Date.now();
      var old = P.texts[key];
      if (P.db) {
        var tx = P.db.transaction("prefs", "readwrite");
        var store = tx.objectStore("prefs");
        store.put(old === undefined ? null : old, where);
        store.delete(key);
      }
      P.texts[where] = old;
      delete P.texts[key];
      return "IndexedDB flyout/prefs/" + where;
    };
    // Texts not yet durable are written again as the page goes away.
    P.flush = function () {
      for (var k in P.latest) P.write(k, P.latest[k]);
    };
    M.flyoutPrefs = P;
    if (typeof indexedDB === "undefined") return;  // node: preferences live in memory
    addRunDependency("flyout-prefs");
    var open = indexedDB.open("flyout", 1);
    open.onupgradeneeded = function () { open.result.createObjectStore("prefs"); };
    open.onerror = function () {
      err("[Prefs] IndexedDB is not available (" + (open.error && open.error.message) + "); preferences last until the page closes");
      removeRunDependency("flyout-prefs");
    };
    open.onsuccess = function () {
      P.db = open.result;
      var tx = P.db.transaction("prefs", "readonly");
      var req = tx.objectStore("prefs").openCursor();
      req.onsuccess = function () {
        var c = req.result;
        if (c) {
          P.texts[c.key] = c.value;
          c.continue();
        } else {
          removeRunDependency("flyout-prefs");
        }
      };
      req.onerror = function () {
        err("[Prefs] IndexedDB read failed: " + (req.error && req.error.message));
        removeRunDependency("flyout-prefs");
      };
    };
    if (typeof addEventListener === "function") addEventListener("pagehide", P.flush);
  }

  M.preRun.push(loadCrypto, loadPrefs);
})();
