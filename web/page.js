// The page around the game: shows the download's progress and any failure,
// starts the program with the arguments the page's address gives, and lets a
// test read what the program printed and the files an automation script wrote.
//
// Address parameters:
//   ?args=--seed%207%20--clock%202026-03-14   command-line arguments, split at spaces
//   ?script=PATH   an automation script fetched from this origin and run as --script
// A test may also set window.glidepuckScript (the script's text) before the page loads.
//
// window.Glidepuck, for tests:
//   output       every line the program printed (stdout and stderr), in order
//   ended        true once the game is over; exitStatus is then its status
//   readFile(p)  a file of the page's file system (e.g. a screenshot) as base64, or null
//   download(p)  saves such a file through the browser
//   state()      the game's state now, as a script's `state` line gives it
//                (docs/automation.md), with a script or without one; null
//                before the game runs
//   where(path)  where a tap would click the object a script's `tap PATH`
//                names: { path, x, y, width, height, alpha } in the page's
//                CSS pixels (the part of it in view; alpha below 1 while it
//                fades in), or { path, blocked } naming why a tap would not
//                click it (hidden, covered by a dialog, not interactable...);
//                null before the game runs
'use strict';
(function () {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('canvas');
  const statusBox = document.getElementById('status');
  const statusText = document.getElementById('status-text');
  const progressBar = document.querySelector('#progress > div');

  const api = {
    output: [],
    ended: false,
    exitStatus: null,
    readFile(path) {
      try {
        const bytes = Module.FS.readFile(path);
        let text = '';
        for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        return btoa(text);
      } catch (e) {
        return null;
      }
    },
    state() {
      const text = askGame('page_state', [], []);
      return text === null ? null : JSON.parse(text);
    },
    where(path) {
      const text = askGame('page_where', ['string'], [String(path)]);
      const spot = text === null ? null : JSON.parse(text);
      if (!spot || spot.blocked !== undefined) return spot;
      // The game answers in the canvas's own CSS pixels; the page may have placed it anywhere.
      const box = canvas.getBoundingClientRect();
      const sx = box.width / spot.windowW;
      const sy = box.height / spot.windowH;
      return { path: spot.path, x: box.left + spot.x * sx, y: box.top + spot.y * sy, width: spot.w * sx, height: spot.h * sy, alpha: spot.alpha };
    },
    download(path) {
      const bytes = Module.FS.readFile(path);
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([bytes]));
      link.download = path.split('/').pop();
      link.click();
    },
  };
  window.Glidepuck = api;

  let runtimeReady = false;
  // Asks the running game between two frames (engine/script's PageBridge); null before it runs.
  function askGame(name, types, args) {
    if (!runtimeReady || api.ended) return null;
    return Module.ccall(name, 'string', types, args);
  }

  function showStatus(text, { progress = null, button = null } = {}) {
    statusBox.hidden = false;
    statusText.textContent = text;
    progressBar.parentElement.hidden = progress === null;
    if (progress !== null) progressBar.style.width = `${Math.round(progress * 100)}%`;
    const old = statusBox.querySelector('button');
    if (old) old.remove();
    if (button) {
      const b = document.createElement('button');
      b.textContent = button.label;
      b.addEventListener('click', button.action);
      statusBox.appendChild(b);
    }
  }

  function ended(status) {
    if (api.ended) return;
    api.ended = true;
    api.exitStatus = status;
    canvas.style.visibility = 'hidden';
    showStatus(status === 0 ? 'The game has ended.' : `The game stopped (status ${status}).`,
      { button: { label: 'Play again', action: () => location.reload() } });
  }

  // The script, from the address or the test, written where --script reads it.
  const scriptPath = '/run/script.txt';
  async function fetchScript() {
    if (typeof window.glidepuckScript === 'string') return window.glidepuckScript;
    const source = params.get('script');
    if (source === null) return null;
    const url = new URL(source, location.href);
    if (url.origin !== location.origin) throw new Error(`the script must come from this page's own site, not ${url.origin}`);
    const reply = await fetch(url);
    if (!reply.ok) throw new Error(`cannot fetch the script ${source}: ${reply.status} ${reply.statusText}`);
    return reply.text();
  }

  const args = (params.get('args') || '').split(/\s+/).filter(Boolean);
  // A mouse's right button or a long press opens no menu over the game.
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  document.addEventListener('gesturestart', (e) => e.preventDefault());
  // Browsers let sound start only from a gesture, and the start of a touch is
  // none (SDL listens for that one): its end, a click or a key resume it.
  for (const type of ['pointerup', 'touchend', 'click', 'keydown']) {
    document.addEventListener(type, () => {
      const audio = Module.SDL2 && Module.SDL2.audioContext;
      if (audio && audio.state === 'suspended') audio.resume();
    }, { capture: true, passive: true });
  }

  window.Module = {
    canvas,
    arguments: args,
    print(line) { api.output.push(line); console.log(line); },
    printErr(line) { api.output.push(line); console.error(line); },
    setStatus(text) {
      // emscripten reports the download as "Downloading data... (done/total)".
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (m) showStatus('Loading…', { progress: Number(m[1]) / Number(m[2]) });
      else if (text) showStatus(text, { progress: null });
    },
    preRun: [() => {
      Module.addRunDependency('script');
      fetchScript().then((script) => {
        if (script !== null) {
          Module.FS.mkdirTree('/run');
          Module.FS.writeFile(scriptPath, script);
          Module.arguments.push('--script', scriptPath);
        }
        Module.removeRunDependency('script');
      }, (error) => {
        Module.printErr(`glidepuck: ${error.message}`);
        ended(2);
      });
    }],
    onRuntimeInitialized() {
      statusBox.hidden = true;
      runtimeReady = true;
    },
    onGameEnded: ended,
    // Every exit passes here, main() returning into the frame loop too; only
    // one without the loop running ends the game (a bad argument, --help).
    quit(status, toThrow) {
      if (!Module.frameLoopRunning) ended(status);
      throw toThrow;
    },
    onAbort(what) {
      showStatus(`The game stopped: ${what}`, { button: { label: 'Reload', action: () => location.reload() } });
      api.ended = true;
      api.exitStatus = api.exitStatus === null ? 1 : api.exitStatus;
    },
  };
  if (typeof WebAssembly !== 'object') showStatus('This browser cannot run the game (it has no WebAssembly).');
})();
