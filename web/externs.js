// Names the page (web/page.js) defines and the wasm side calls (platform/web/web_platform.cpp,
// app/web_main.cpp): the closure compiler keeps them as they are.
/** @externs */
var ScoopPage = {};
ScoopPage.bye = function() {};
ScoopPage.clip = function() {};
ScoopPage.draw = function() {};
ScoopPage.ended = function() {};
ScoopPage.firstFrame = function() {};
ScoopPage.height = function() {};
ScoopPage.openLink = function() {};
ScoopPage.readPrefs = function() {};
ScoopPage.savePicture = function() {};
ScoopPage.setAsidePrefs = function() {};
ScoopPage.sprites = function() {};
ScoopPage.started = function() {};
ScoopPage.trace = function() {};
ScoopPage.voices = function() {};
ScoopPage.width = function() {};
ScoopPage.writePrefs = function() {};
