// JavaScript the page's program links against. SDL's Web Audio device calls two helpers of
// emscripten's runtime from its inline script, which the linker cannot see; naming them as
// the dependencies of a function the platform calls brings them in.
mergeInto(LibraryManager.library, {
  arcanepaws_web_runtime_deps__deps: ['$autoResumeAudioContext', '$dynCall'],
  arcanepaws_web_runtime_deps: function () {},
});
