#pragma once
// In a page (the web build): the preferences store in the browser's own database, IndexedDB. The
// page (web/pre.js, Module.runchaseStore) reads every key before the game starts and writes each
// save's keys in one durable transaction; the game hears back through runchase_stored.
#include "prefs/PlayerPrefs.h"

#ifdef __EMSCRIPTEN__
PlayerPrefs::PlatformStore& BrowserStore();
#endif
