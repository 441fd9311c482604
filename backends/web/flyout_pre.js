// Runs before the game starts: loads the stored preferences, so that the game's synchronous calls
// find them ready. The cipher library is loaded before the start only for the unit suites under
// node (suite_pre.js: they call it at once); the game fetches it when a text first needs it, since
// most players never do.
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

  // Under node the game's log level comes from the shell, as it does natively.
  if (isNode && process.env.FLYOUT_LOG) {
    M.preRun.push(function () {
      if (typeof ENV === "object") ENV.FLYOUT_LOG = process.env.FLYOUT_LOG;
    });
  }

  function loadCrypto() {
    if (M.flyoutCrypto || !isNode || !M.flyoutCryptoAtStart) return;
    addRunDependency("flyout-crypto");
    M.flyoutLoadCrypto().then(function () { removeRunDependency("flyout-crypto"); });
  }

  // Opens the database `name` with every store of `stores`; a database of that name that lacks
  // one (made by an older page, or half made) is upgraded to a new version that has them all.
  function openStores(name, stores, onOpen, onFail) {
    var upgrade = function (db) {
      stores.forEach(function (s) { if (!db.objectStoreNames.contains(s.name)) db.createObjectStore(s.name, s.options); });
    };
    var attempt = function (version) {
      var open;
      try {
        open = version ? indexedDB.open(name, version) : indexedDB.open(name);
      } catch (e) {
        return onFail(e);
      }
      open.onupgradeneeded = function () { upgrade(open.result); };
      open.onerror = function () { onFail(open.error); };
      // Another tab of the game still holds the old version: the upgrade goes on once it lets go.
      open.onblocked = function () { err("[Storage] IndexedDB " + name + " waits for another tab to close it"); };
      open.onsuccess = function () {
        var db = open.result;
        var missing = stores.some(function (s) { return !db.objectStoreNames.contains(s.name); });
        if (!missing) return onOpen(db);
        db.close();
        if (version) return onFail(new Error("the upgrade made no store"));
        err("[Storage] IndexedDB " + name + " lacks a store; upgrading it");
        attempt(db.version + 1);
      };
    };
    attempt(0);
  }

  // Says so once on the page; the game plays on with what it holds in memory.
  function tellOnce(P, text) {
    if (P.told) return;
    P.told = true;
    if (M.flyoutHost && typeof M.flyoutHost.toast === "function") M.flyoutHost.toast(text);
  }

  // Preferences: one IndexedDB database "flyout" with the store "prefs"; every text is read
  // before the game starts and each write is one transaction. A connection that closes (site data
  // cleared, the browser evicting it) is opened again and every text written again; when that
  // fails the page says so once and writes report the failure.
  function loadPrefs() {
    if (M.flyoutPrefs) return;
    var P = { texts: {}, db: null, latest: {}, idb: typeof indexedDB !== "undefined", reopening: false, failed: "", reopens: 0, told: false };
    var STORES = [{ name: "prefs" }];
    var put = function (key, text) {
      try {
        var tx = P.db.transaction("prefs", "readwrite", { durability: "strict" });
        tx.objectStore("prefs").put(text, key);
        tx.oncomplete = function () {
          P.reopens = 0;
          if (P.latest[key] === text) delete P.latest[key];
          if (M.onPrefsDurable) M.onPrefsDurable(key);
        };
        var lost = function () {
          err("[Prefs] IndexedDB write of " + key + " failed: " + (tx.error && tx.error.message));
          P.reopen();
        };
        tx.onerror = lost;
        tx.onabort = lost;
        return "";
      } catch (e) {
        err("[Prefs] IndexedDB write of " + key + " failed: " + e);
        P.reopen();
        return "the write could not start (" + e.message + ")";
      }
    };
    var attach = function (db) {
      P.db = db;
      db.onclose = function () {
        err("[Prefs] the IndexedDB connection closed; opening it again");
        P.reopen();
      };
      db.onversionchange = function () { db.close(); P.reopen(); };
    };
    P.fail = function (why) {
      P.failed = why;
      P.db = null;
      err("[Prefs] IndexedDB cannot be written (" + why + "); the record lives in memory and in the cloud until the page closes");
      tellOnce(P, "本地存储不可用，进度暂存于内存和云端");
    };
    P.reopen = function () {
      if (P.reopening || P.failed || !P.idb) return;
      if (++P.reopens > 3) return P.fail("it keeps failing after being opened again");
      P.reopening = true;
      P.db = null;
      openStores("flyout", STORES, function (db) {
        P.reopening = false;
        attach(db);
        // The database may be a new, empty one: every text goes in again.
        for (var k in P.texts) if (typeof P.texts[k] === "string") put(k, P.texts[k]);
      }, function (e) {
        P.reopening = false;
        P.fail(e && e.message ? e.message : String(e));
      });
    };
    // "" once the write has started, else why it could not.
    P.write = function (key, text) {
      P.texts[key] = text;
      P.latest[key] = text;
      if (!P.idb) return "";  // node: preferences live in memory
      if (P.failed) return "IndexedDB cannot be written: " + P.failed;
      if (!P.db) {
        P.reopen();
        return P.failed ? "IndexedDB cannot be written: " + P.failed : "the database is being opened again; the text is written once it is";
      }
      return put(key, text);
    };
    P.aside = function (key) {
      var where = key + ".unreadable." + Date.now();
      var old = P.texts[key];
      if (P.db) {
        try {
          var tx = P.db.transaction("prefs", "readwrite");
          var store = tx.objectStore("prefs");
          store.put(old === undefined ? null : old, where);
          store.delete(key);
        } catch (e) {
          err("[Prefs] IndexedDB could not set " + key + " aside: " + e);
        }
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
    if (!P.idb) return;
    addRunDependency("flyout-prefs");
    openStores("flyout", STORES, function (db) {
      attach(db);
      var req;
      try {
        req = db.transaction("prefs", "readonly").objectStore("prefs").openCursor();
      } catch (e) {
        err("[Prefs] IndexedDB read failed: " + e);
        return removeRunDependency("flyout-prefs");
      }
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
    }, function (e) {
      err("[Prefs] IndexedDB is not available (" + (e && e.message) + "); preferences last until the page closes");
      P.failed = "not available";
      tellOnce(P, "本地存储不可用，进度暂存于内存和云端");
      removeRunDependency("flyout-prefs");
    });
    if (typeof addEventListener === "function") addEventListener("pagehide", P.flush);
  }

  M.preRun.push(loadCrypto, loadPrefs);
})();
