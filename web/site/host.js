// The page as the game's host: the calls the phone's host application answers (by host class
// and method name) and the messages it sends back to the game's receivers. Advertising is shown
// as cards on the page, analytics go to the console and to IndexedDB, the cloud archives,
// leaderboard scores and used exchange codes live in IndexedDB ("flyout-host").
// With { sim: true } every card answers at once, as the desktop host simulator does.
(function (global) {
  "use strict";

  var ADS_RECEIVER = "AdHandler";
  var CLOUD_RECEIVER = "CloudSaveManager";
  var MAX_ARCHIVE = 1 << 20;
  // Codes this page accepts, each once; the answer is the list of goods to grant.
  var EXCHANGE_CODES = {
    FLYOUT2026: [{ name: "bomb", number: 3 }, { name: "light", number: 3 }],
    BOMBS3: [{ name: "bomb", number: 3 }],
    REFRESH2: [{ name: "magic", number: 2 }],
    HINTS5: [{ name: "light", number: 5 }]
  };
  var STORES = ["cloud", "analytics", "leaderboard", "exchange"];

  var LANGUAGE_KEY = "flyout.lang";

  // The language the page starts in: the game's last choice on this browser, else the
  // browser's first language (Chinese for any zh*, English otherwise), as the game decides.
  function startLanguage() {
    try {
      var kept = global.localStorage && global.localStorage.getItem(LANGUAGE_KEY);
      if (kept === "zh" || kept === "en") return kept;
    } catch (e) {}
    var list = (navigator.languages && navigator.languages.length) ? navigator.languages : [navigator.language || ""];
    for (var i = 0; i < list.length; ++i) {
      var code = String(list[i]).split(/[-_.@]/)[0];
      if (code) return /^zh$/i.test(code) ? "zh" : "en";
    }
    return "zh";
  }

  function FlyoutHost(options) {
    this.sim = !!(options && options.sim);
    this.module = null;
    this.calls = [];  // every call, for tests and the console
    this.dbPromise = null;
    this.texts = null;  // the game's string table by id, once fetched
    this.setLanguage(startLanguage());
    var self = this;
    if (typeof fetch === "function")
      fetch("assets/Cfgs/Texts.json").then(function (r) { return r.json(); }).then(function (table) {
        var byId = {};
        (table.Texts || []).forEach(function (t) { byId[t.id] = t; });
        self.texts = byId;
        self.applyTexts();
      }).catch(function () {});
  }

  // The game tells the page its language at start and after every switch in its settings.
  FlyoutHost.prototype.setLanguage = function (code) {
    this.language = code === "en" ? "en" : "zh";
    document.documentElement.lang = this.language === "zh" ? "zh-CN" : "en";
    try { if (global.localStorage) global.localStorage.setItem(LANGUAGE_KEY, this.language); } catch (e) {}
    this.applyTexts();
  };
  FlyoutHost.prototype.applyTexts = function () {
    var table = this.texts, lang = this.language;
    if (!table) return;
    document.querySelectorAll("[data-text]").forEach(function (el) {
      var t = table[el.getAttribute("data-text")];
      if (t) el.textContent = t[lang];
    });
  };

  FlyoutHost.prototype.attach = function (module) {
    this.module = module;
    var self = this;
    document.querySelectorAll(".card [data-close]").forEach(function (b) {
      b.addEventListener("click", function () { self.closeCard(b.closest(".card")); });
    });
  };

  // ---- storage
  // A database of the right name without every store is upgraded to a version that has them; a
  // connection that closes (site data cleared, eviction) is opened again by the next request.
  FlyoutHost.prototype.db = function () {
    if (this.dbPromise) return this.dbPromise;
    var self = this;
    var promise = new Promise(function (resolve, reject) {
      if (typeof indexedDB === "undefined") return reject(new Error("no IndexedDB"));
      var attempt = function (version) {
        var open;
        try {
          open = version ? indexedDB.open("flyout-host", version) : indexedDB.open("flyout-host");
        } catch (e) {
          return reject(e);
        }
        open.onupgradeneeded = function () {
          STORES.forEach(function (s) {
            if (!open.result.objectStoreNames.contains(s)) open.result.createObjectStore(s, s === "analytics" ? { autoIncrement: true } : undefined);
          });
        };
        open.onsuccess = function () {
          var db = open.result;
          if (STORES.every(function (s) { return db.objectStoreNames.contains(s); })) {
            db.onclose = function () { if (self.dbPromise === promise) self.dbPromise = null; };
            db.onversionchange = function () { db.close(); if (self.dbPromise === promise) self.dbPromise = null; };
            return resolve(db);
          }
          db.close();
          if (version) return reject(new Error("the upgrade made no store"));
          console.warn("[Host] IndexedDB flyout-host lacks a store; upgrading it");
          attempt(db.version + 1);
        };
        open.onerror = function () { reject(open.error); };
        open.onblocked = function () { console.warn("[Host] IndexedDB flyout-host waits for another tab to close it"); };
      };
      attempt(0);
    });
    // A failed open is tried again by the next request.
    promise.catch(function () { if (self.dbPromise === promise) self.dbPromise = null; });
    this.dbPromise = promise;
    return promise;
  };
  FlyoutHost.prototype.request = function (store, mode, fn, again) {
    var self = this;
    return this.db().then(function (db) {
      return new Promise(function (resolve, reject) {
        var tx;
        try {
          tx = db.transaction(store, mode);
        } catch (e) {
          // The connection went away under us: once more on a new one.
          self.dbPromise = null;
          if (!again) return resolve(self.request(store, mode, fn, true));
          return reject(e);
        }
        var req = fn(tx.objectStore(store));
        var result;
        if (req) req.onsuccess = function () { result = req.result; };
        tx.oncomplete = function () { resolve(result); };
        tx.onerror = function () { reject(tx.error); };
        tx.onabort = function () { reject(tx.error); };
      });
    });
  };

  // ---- answers: always later than the call, never inside it
  FlyoutHost.prototype.send = function (receiver, method, text) {
    var m = this.module;
    setTimeout(function () {
      if (m && m.ccall) m.ccall("flyout_host_message", null, ["string", "string", "string"], [receiver, method, String(text)]);
    }, 0);
  };

  FlyoutHost.prototype.call = function (className, method, args) {
    this.calls.push({ className: className, method: method, args: args });
    var name = className.slice(className.lastIndexOf(".") + 1);
    var table = name === "CloudSaveBridge" ? this.cloud : this.ads;
    var fn = table[method];
    if (typeof fn !== "function") {
      console.warn("[Host] unknown call " + className + "." + method);
      return;
    }
    fn.apply(this, args || []);
  };

  // ---- the cloud archives (one text per archive name)
  FlyoutHost.prototype.cloud = {
    registerCallback: function () {
      var self = this;
      this.db().then(function () { self.send(CLOUD_RECEIVER, "OnCloudSaveStatus", "ready"); },
                     function () { self.send(CLOUD_RECEIVER, "OnCloudSaveStatus", "unavailable"); });
    },
    saveToCloud: function (name, json) {
      var self = this;
      if (String(json).length > MAX_ARCHIVE) return this.send(CLOUD_RECEIVER, "OnCloudSaveError", "archive too large");
      this.request("cloud", "readwrite", function (s) { return s.put(String(json), String(name)); }).then(
        function () { self.send(CLOUD_RECEIVER, "OnCloudSaveSuccess", name); },
        function (e) { self.send(CLOUD_RECEIVER, "OnCloudSaveError", "write failed: " + (e && e.message)); });
    },
    loadFromCloud: function (name) {
      var self = this;
      this.request("cloud", "readonly", function (s) { return s.get(String(name)); }).then(
        function (t) { self.send(CLOUD_RECEIVER, "OnCloudLoadResult", typeof t === "string" ? t : ""); },
        function () { self.send(CLOUD_RECEIVER, "OnCloudLoadResult", ""); });
    },
    deleteCloudArchive: function (name) {
      var self = this;
      this.request("cloud", "readwrite", function (s) { return s.delete(String(name)); }).then(
        function () { self.send(CLOUD_RECEIVER, "OnCloudDeleteResult", "success"); },
        function (e) { self.send(CLOUD_RECEIVER, "OnCloudDeleteResult", "delete failed: " + (e && e.message)); });
    }
  };

  // ---- advertising, analytics, leaderboard, rating, login, exchange codes, vibration, links
  FlyoutHost.prototype.ads = {
    InitSdk: function () {},
    ShowBanner: function () { document.getElementById("banner").classList.add("shown"); },
    HideBanner: function () { document.getElementById("banner").classList.remove("shown"); },
    ShowInsert: function () {
      var self = this;
      this.showCard("interstitial", function () { self.send(ADS_RECEIVER, "OnInsert", ""); });
    },
    ShowRewardVideo: function () {
      var self = this;
      if (this.sim) return this.send(ADS_RECEIVER, "OnVideoReward", "true");
      var card = document.getElementById("rewarded");
      var finish = card.querySelector("[data-finish]"), skip = card.querySelector("[data-skip]"), count = card.querySelector("[data-count]");
      var left = 3;
      finish.disabled = true;
      count.textContent = left + " s";
      var timer = setInterval(function () {
        left -= 1;
        count.textContent = left > 0 ? left + " s" : "";
        if (left <= 0) { clearInterval(timer); finish.disabled = false; }
      }, 1000);
      var answer = function (earned) {
        clearInterval(timer);
        finish.onclick = skip.onclick = null;
        card.classList.remove("shown");
        self.send(ADS_RECEIVER, "OnVideoReward", earned ? "true" : "false");
      };
      finish.onclick = function () { answer(true); };
      skip.onclick = function () { answer(false); };
      card.classList.add("shown");
    },
    TrackEvent: function (group, key, name) {
      console.log("TrackEvent: " + group + " " + key + " " + name);
      this.request("analytics", "readwrite", function (s) { return s.add({ time: Date.now(), group: group, key: key, name: name }); })
        .catch(function () {});
    },
    Shake: function () { if (navigator.vibrate) navigator.vibrate(60); },
    ShowRateBox: function (rate) { this.showCard("rate", null); },
    CheckLogin: function () { this.send(ADS_RECEIVER, "OnCheck", "true"); },
    Login: function () { this.send(ADS_RECEIVER, "OnLogin", "true"); },
    SetScore: function (key, score) {
      var self = this;
      this.request("leaderboard", "readwrite", function (s) { return s.get(String(key)); }).then(function (best) {
        if (typeof best === "number" && best >= score) return;
        return self.request("leaderboard", "readwrite", function (s) { return s.put(Number(score) | 0, String(key)); });
      }).catch(function () {});
    },
    OpenRank: function () {
      var self = this;
      var card = document.getElementById("rank"), list = card.querySelector("[data-list]");
      this.request("leaderboard", "readonly", function (s) { return s.getAll(); }).then(function (scores) {
        list.textContent = "";
        (scores || []).sort(function (a, b) { return b - a; }).slice(0, 10).forEach(function (v) {
          var li = document.createElement("li");
          li.textContent = v;
          list.appendChild(li);
        });
        self.showCard("rank", null);
      }, function () { self.showCard("rank", null); });
    },
    ExchangeCode: function (code) {
      var self = this;
      var goods = EXCHANGE_CODES[String(code).trim().toUpperCase()];
      if (!goods) return this.send(ADS_RECEIVER, "OnExchange", "false");
      var key = String(code).trim().toUpperCase();
      this.request("exchange", "readwrite", function (s) { return s.get(key); }).then(function (used) {
        if (used) return self.send(ADS_RECEIVER, "OnExchange", "false");
        return self.request("exchange", "readwrite", function (s) { return s.put(Date.now(), key); }).then(function () {
          self.send(ADS_RECEIVER, "OnExchange", JSON.stringify(goods));
        });
      }).catch(function () { self.send(ADS_RECEIVER, "OnExchange", "false"); });
    },
    OpenUrl: function (url) {
      if (/^https?:\/\//.test(String(url))) global.open(String(url), "_blank", "noopener");
    }
  };

  FlyoutHost.prototype.showCard = function (id, onClose) {
    var card = document.getElementById(id);
    card.onFlyoutClose = onClose;
    if (this.sim) return this.closeCard(card);
    card.classList.add("shown");
  };
  FlyoutHost.prototype.closeCard = function (card) {
    card.classList.remove("shown");
    var fn = card.onFlyoutClose;
    card.onFlyoutClose = null;
    if (fn) fn();
  };

  FlyoutHost.prototype.toast = function (text) {
    var t = document.getElementById("toast");
    t.textContent = text;
    t.classList.add("shown");
    setTimeout(function () { t.classList.remove("shown"); }, 1500);
  };

  global.FlyoutHost = FlyoutHost;
})(this);
