// The page's side of the browser build: the canvas, the command line from the page's address,
// and the data folder kept in the browser's storage (IndexedDB). The device language reaches the
// game as LANG, which Emscripten takes from the browser.
//   ?autoplay            the built-in player plays the levels in order
//   ?script=FILE         an input script served beside the page (see the README)
//   ?export              writes the progress file (--export-progress) to /export.json
//   ?seed=N  ?frames=N  ?offline  ?lang=CODE   as the desktop flags of the same names
(function () {
  const params = new URLSearchParams(window.location.search);
  const args = ['--data-dir', '/data', '--assets', '/assets'];
  if (params.has('autoplay')) args.push('--autoplay');
  if (params.has('offline')) args.push('--offline');
  if (params.has('export')) args.push('--export-progress', '/export.json');
  for (const flag of ['seed', 'frames', 'lang']) {
    if (params.has(flag)) args.push('--' + flag, params.get(flag));
  }
  const status = document.getElementById('status');
  const canvas = document.getElementById('canvas');

  window.Module = {
    canvas: canvas,
    arguments: args,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus: (text) => { status.textContent = text; status.style.display = text ? 'flex' : 'none'; },
    preRun: [() => {
      FS.mkdir('/data');
      FS.mount(IDBFS, {}, '/data');
      Module.addRunDependency('data');
      FS.syncfs(true, (err) => {
        if (err) console.error('tessa: the stored progress could not be read: ' + err);
        Module.removeRunDependency('data');
      });
      if (params.has('script')) {
        Module.addRunDependency('script');
        fetch(params.get('script')).then((r) => {
          if (!r.ok) throw new Error(r.status + ' ' + r.statusText);
          return r.text();
        }).then((text) => {
          FS.writeFile('/input-script.txt', text);
          args.push('--input-script', '/input-script.txt');
          Module.removeRunDependency('script');
        }).catch((e) => {
          console.error('tessa: input script ' + params.get('script') + ': ' + e.message);
        });
      }
    }],
    onExit: (code) => console.log('tessa: exit ' + code),
  };
  // Browsers start audio only after a gesture: SDL hands its audio context over here, and the
  // first tap or key resumes it.
  const audioContexts = [];
  window.autoResumeAudioContext = (ctx) => { audioContexts.push(ctx); };
  const resumeAudio = () => {
    for (const ctx of audioContexts) if (ctx.state === 'suspended') ctx.resume();
  };
  for (const type of ['pointerdown', 'keydown', 'touchstart']) {
    window.addEventListener(type, resumeAudio, { capture: true });
  }
})();
