// The unit suites call the cipher at once and synchronously: its library is loaded before they
// start. The game (the page, the command line under node) fetches it when a text first needs it.
Module.flyoutCryptoAtStart = true;
