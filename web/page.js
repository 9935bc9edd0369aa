// The page's side of the program: it turns the browser's events (the timer's ticks, keys, size
// changes, the dialog's answers, the controls) into one queue that the program's loop takes them
// from, one at a time and in order, and it does for the program what a desktop's window does:
// shows its pixels on the canvas, asks its questions in the dialog, hands out its files as
// downloads, goes full screen. The program waits for the next event without blocking the
// browser (Asyncify), so a question asked inside a tick waits as a desktop's modal dialog does
// while the ticks go on.

var Zeit = (function () {
  'use strict';

  // Event kinds as the program's loop reads them (web/src/WebHost.hpp).
  var Kind = { Tick: 1, Key: 2, Resize: 3, Answer: 4, Cancel: 5, Table: 6, Quit: 7, Control: 8 };
  // The controls' actions (web/src/WebHost.hpp, Event::Action).
  var Action = { Pause: 1, SingleStep: 2, Step: 3, NewParameters: 4, SavePicture: 5,
                 ProjectorColours: 6, End: 7, Value: 8 };
  // Ticks a second, the desktop timer's pace.
  var TicksPerSecond = 64;

  var queue = [];
  var waiter = null;
  var canvas = null;
  var context = null;
  var fadeTimer = 0;
  var dialogOpen = false;
  var ended = false;
  var pictureCount = 0;
  var ticking = false;
  var ticksWanted = false;
  var fontsLoaded = false;
  var nextTickAt = 0;
  var firstFrameAt = 0;
  var titleAt = 0;
  var scratch = null;
  // For the tests and the benchmark: the letters drawn (texts and device-pixel areas) and the
  // time each tick took with its repaint, milliseconds.
  var textLog = [];
  var textAreas = [];
  var stepTimes = [];
  var tickStartedAt = 0;
  var drewInTick = false;
  var questionsAsked = 0;
  var scratchContext = null;

  function bytesOfBase64(text) {
    var binary = atob(text);
    var bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; ++i) {
      bytes[i] = binary.charCodeAt(i);
    }
    return bytes;
  }

  function push(event) {
    if (ended) {
      return;
    }
    if (waiter) {
      var resolve = waiter;
      waiter = null;
      resolve(event);
    } else {
      queue.push(event);
    }
  }

  // The next event, at once when one is waiting. A tick is never queued twice: a slow step lets
  // the timer skip, as the desktop's timer does.
  function next() {
    if (tickStartedAt && drewInTick) {
      stepTimes.push(performance.now() - tickStartedAt);
    }
    tickStartedAt = 0;
    drewInTick = false;
    var event = queue.length > 0 ? Promise.resolve(queue.shift())
                                 : new Promise(function (resolve) { waiter = resolve; });
    return event.then(function (e) {
      if (e.kind === Kind.Tick) {
        tickStartedAt = performance.now();
      }
      return e;
    });
  }

  function tickPending() {
    for (var i = 0; i < queue.length; ++i) {
      if (queue[i].kind === Kind.Tick) {
        return true;
      }
    }
    return false;
  }

  // The timer: due times on a fixed grid of 1/64 s, so that the pace does not drift with the
  // browser's timer granularity.
  function scheduleTick() {
    if (!ticking || ended) {
      return;
    }
    var now = performance.now();
    if (nextTickAt < now - 250) {
      nextTickAt = now; // after a pause of the page (a hidden tab): no burst of catching up
    }
    nextTickAt += 1000 / TicksPerSecond;
    setTimeout(function () {
      if (!tickPending()) {
        push({ kind: Kind.Tick });
      }
      scheduleTick();
    }, Math.max(0, nextTickAt - performance.now()));
  }

  // The ticks wait for the embedded fonts: the first tick draws the title page, and a letter
  // drawn before the fonts are loaded would come out in a fallback font. The program starts
  // (and shows its first, empty frame) while they load.
  function startTicks() {
    ticksWanted = true;
    if (fontsLoaded && !ticking) {
      ticking = true;
      nextTickAt = performance.now();
      scheduleTick();
    }
  }

  function stopTicks() {
    ticksWanted = false;
    ticking = false;
  }

  // The embedded fonts (web/embed_fonts.py) handed to the browser from memory; a font's data
  // URL in CSS would wait for the browser's loader.
  function loadFonts() {
    var fonts = JSON.parse(document.getElementById('fonts').textContent);
    Promise.all(fonts.map(function (font) {
      var face = new FontFace(font.family, bytesOfBase64(font.woff), { weight: font.weight });
      document.fonts.add(face);
      return face.load();
    }))
      .catch(function () {})
      .then(function () {
        fontsLoaded = true;
        if (ticksWanted) {
          startTicks();
        }
      });
  }

  // The canvas's size in device pixels for its size on the page; the program draws in them.
  function deviceSize() {
    var ratio = window.devicePixelRatio || 1;
    var rect = canvas.getBoundingClientRect();
    return {
      width: Math.max(1, Math.round(rect.width)),
      height: Math.max(1, Math.round(rect.height)),
      ratio: ratio
    };
  }

  function pushResize() {
    var size = deviceSize();
    push({ kind: Kind.Resize, a: size.width, b: size.height, c: Math.round(size.ratio * 1000) });
  }

  // Keys as the desktop's window reads them: a character, or a code for the keys without one.
  var NamedKeys = {
    Escape: 27, Backspace: 8, Tab: 9, Enter: 23, ArrowLeft: 13, ArrowRight: 14, ArrowUp: 15,
    ArrowDown: 16, Home: 17, End: 18, PageUp: 19, PageDown: 20, Insert: 21, Delete: 22
  };
  // Keys that a focused control takes for itself (a slider's arrows, a button's Enter).
  var ControlKeys = { ArrowLeft: true, ArrowRight: true, ArrowUp: true, ArrowDown: true, Home: true,
                      End: true, PageUp: true, PageDown: true, Enter: true, ' ': true, Tab: true };
  // Held down, these count once: a picture, a pause or new parameters per press.
  var OncePerPress = { 27: true, 112: true, 115: true, 80: true, 83: true };

  function keyCode(event) {
    if (NamedKeys[event.key] !== undefined) {
      return NamedKeys[event.key];
    }
    if (event.key.length === 1) {
      var code = Windows1252(event.key);
      return code === undefined ? 0 : code;
    }
    return 0;
  }

  function onKeyDown(event) {
    if (dialogOpen || ended) {
      return; // the dialog's field has the keys
    }
    if (event.ctrlKey && (event.key === 'c' || event.key === 'C')) {
      event.preventDefault();
      push({ kind: Kind.Quit });
      return;
    }
    if (event.ctrlKey || event.altKey || event.metaKey) {
      return; // the browser's own shortcuts
    }
    if (event.target.closest && event.target.closest('#bedienung') && ControlKeys[event.key]) {
      return; // a focused control moves or presses with these keys
    }
    var code = keyCode(event);
    if (code === 0) {
      return;
    }
    event.preventDefault();
    if (event.repeat && OncePerPress[code]) {
      return;
    }
    push({ kind: Kind.Key, a: code });
  }

  // The Windows-1252 byte of a character, or undefined where the code page has none.
  var HighCharacters = '\u20ac\u0081\u201a\u0192\u201e\u2026\u2020\u2021\u02c6\u2030\u0160' +
    '\u2039\u0152\u008d\u017d\u008f\u0090\u2018\u2019\u201c\u201d\u2022\u2013\u2014\u02dc' +
    '\u2122\u0161\u203a\u0153\u009d\u017e\u0178';
  function Windows1252(character) {
    var c = character.charCodeAt(0);
    if (c < 0x80 || (c >= 0xa0 && c <= 0xff)) {
      return c;
    }
    var i = HighCharacters.indexOf(character);
    return i < 0 ? undefined : 0x80 + i;
  }

  function toWindows1252(text) {
    var bytes = [];
    for (var i = 0; i < text.length; ++i) {
      var code = Windows1252(text[i]);
      bytes.push(code === undefined ? 0x3f : code); // "?" as on the desktop
    }
    return bytes;
  }

  function fromWindows1252(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; ++i) {
      var b = bytes[i];
      text += b >= 0x80 && b < 0xa0 ? HighCharacters[b - 0x80] : String.fromCharCode(b);
    }
    return text;
  }

  // The controls: shown while the pointer moves or the screen is touched, faded after 3 s at rest
  // (faded they stay in the accessibility tree and clickable).
  function showControls() {
    var bar = document.getElementById('bedienung');
    bar.classList.remove('blass');
    clearTimeout(fadeTimer);
    fadeTimer = setTimeout(function () { bar.classList.add('blass'); }, 3000);
  }

  var lastPointer = null;
  function onPointerMove(event) {
    // Only a real move: a dialog closing under a resting pointer sends a move to the same place.
    var here = event.clientX + ',' + event.clientY;
    if (here !== lastPointer) {
      lastPointer = here;
      showControls();
    }
  }

  // The controls' state as the program last showed it (showControls).
  var controlState = { enabled: false, singleStep: false };
  var ToggleActions = { 1: true, 2: true, 6: true };

  function onControlClick(button) {
    var action = Number(button.getAttribute('data-aktion'));
    var on = ToggleActions[action] ? button.getAttribute('aria-pressed') !== 'true' : false;
    if (ToggleActions[action]) {
      button.setAttribute('aria-pressed', on ? 'true' : 'false');
    }
    push({ kind: Kind.Control, a: action, b: on ? 1 : 0 });
    canvas.focus();
  }

  // A value control moved: its text as the control's step gives it. A newer position of the same
  // control replaces one that waits, so a drag draws no stale positions.
  function onValueInput(input) {
    var value = Number(input.getAttribute('data-wert'));
    var text = Number(input.value).toFixed(Number(input.getAttribute('data-stellen')));
    for (var i = 0; i < queue.length; ++i) {
      if (queue[i].kind === Kind.Control && queue[i].a === Action.Value && queue[i].b === value) {
        queue[i].text = text;
        return;
      }
    }
    push({ kind: Kind.Control, a: Action.Value, b: value, text: text });
  }

  // A value control, its range and step from the program's table of ranges.
  function defineValue(value, name, unit, lowest, highest, step, decimals) {
    var rows = document.getElementById('werte');
    var id = 'wert' + value;
    var label = document.createElement('label');
    label.htmlFor = id;
    label.textContent = name;
    var input = document.createElement('input');
    input.type = 'range';
    input.id = id;
    input.min = String(lowest);
    input.max = String(highest);
    input.step = String(step);
    input.disabled = true;
    input.setAttribute('aria-label', name);
    input.setAttribute('data-wert', String(value));
    input.setAttribute('data-stellen', String(decimals));
    input.setAttribute('data-einheit', unit);
    input.title = name + ': der Lauf wird sofort neu gezeichnet (mit Tasten: Esc und die Fragen)';
    input.addEventListener('input', function () { onValueInput(input); });
    input.addEventListener('change', function () { canvas.focus(); });
    var shown = document.createElement('output');
    shown.id = id + '-zeige';
    shown.htmlFor = id;
    rows.appendChild(label);
    rows.appendChild(input);
    rows.appendChild(shown);
  }

  // The program's state on the controls: enabled while a run is shown, the toggles, the values.
  function showControlState(enabled, paused, singleStep, projector, values) {
    controlState = { enabled: enabled, singleStep: singleStep };
    var pressed = { 1: paused, 2: singleStep, 6: projector };
    var buttons = document.querySelectorAll('#bedienung button[data-aktion]');
    for (var i = 0; i < buttons.length; ++i) {
      var action = Number(buttons[i].getAttribute('data-aktion'));
      buttons[i].disabled = !enabled || (action === Action.Step && !singleStep);
      if (ToggleActions[action]) {
        buttons[i].setAttribute('aria-pressed', pressed[action] ? 'true' : 'false');
      }
    }
    var inputs = document.querySelectorAll('#werte input');
    for (var j = 0; j < inputs.length; ++j) {
      var input = inputs[j];
      var value = Number(input.getAttribute('data-wert'));
      input.disabled = !enabled;
      if (document.activeElement !== input || !enabled) {
        input.value = values[value];
      }
      input.setAttribute('aria-valuetext', values[value] + input.getAttribute('data-einheit'));
      document.getElementById(input.id + '-zeige').textContent =
        values[value] + input.getAttribute('data-einheit');
    }
    var labels = document.querySelectorAll('#werte label');
    for (var k = 0; k < labels.length; ++k) {
      labels[k].classList.toggle('aus', !enabled);
    }
  }

  // A tap or click on the chart is a step in single-step mode, as on the desktop.
  function onCanvasPointerDown(event) {
    showControls();
    if (event.button === 0 && controlState.enabled && controlState.singleStep && !dialogOpen) {
      push({ kind: Kind.Control, a: Action.Step, b: 0 });
    }
  }

  function fullScreen() {
    var root = document.documentElement;
    var request = root.requestFullscreen ? root.requestFullscreen() : Promise.reject();
    request.then(function () {
      // In full screen the browser takes Esc for itself; the keyboard lock keeps it for the
      // program (where the browser offers it: Chromium). Holding Esc still leaves full screen.
      if (navigator.keyboard && navigator.keyboard.lock) {
        navigator.keyboard.lock(['Escape']).catch(function () {});
      }
    }).catch(function () {});
    canvas.focus();
  }

  function onFullScreenChange() {
    if (!document.fullscreenElement && navigator.keyboard && navigator.keyboard.unlock) {
      navigator.keyboard.unlock();
    }
  }

  // Hands a file to the browser as a download.
  function download(name, bytes, type) {
    var blob = new Blob([bytes], { type: type });
    var url = URL.createObjectURL(blob);
    var link = document.createElement('a');
    link.href = url;
    link.download = name;
    link.style.display = 'none';
    document.body.appendChild(link);
    link.click();
    document.body.removeChild(link);
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
  }

  function setUp() {
    loadFonts();
    canvas = document.getElementById('bild');
    context = canvas.getContext('2d');
    window.addEventListener('keydown', onKeyDown);
    window.addEventListener('resize', pushResize);
    window.addEventListener('pointermove', onPointerMove);
    window.addEventListener('pointerdown', showControls);
    canvas.addEventListener('pointerdown', onCanvasPointerDown);
    document.addEventListener('fullscreenchange', onFullScreenChange);
    var buttons = document.querySelectorAll('#bedienung button[data-aktion]');
    for (var i = 0; i < buttons.length; ++i) {
      buttons[i].addEventListener('click', (function (button) {
        return function () { onControlClick(button); };
      })(buttons[i]));
    }
    document.getElementById('vollbild').addEventListener('click', fullScreen);
    document.getElementById('tabelle').addEventListener('click', function () {
      push({ kind: Kind.Table });
      canvas.focus();
    });
    var dialog = document.getElementById('eingabe');
    dialog.addEventListener('close', function () {
      if (!dialogOpen) {
        return;
      }
      dialogOpen = false;
      if (dialog.returnValue === 'ok') {
        push({ kind: Kind.Answer, text: document.getElementById('antwort').value });
      } else {
        push({ kind: Kind.Cancel }); // Esc in the dialog, or "Abbruch"
      }
      canvas.focus();
    });
    document.getElementById('abbruch').addEventListener('click', function () {
      dialog.close('abbruch');
    });
    document.getElementById('neustart').addEventListener('click', function (event) {
      event.preventDefault();
      location.reload();
    });
    canvas.focus();
  }

  return {
    Kind: Kind,
    next: next,
    push: push,
    startTicks: startTicks,
    stopTicks: stopTicks,
    pushResize: pushResize,
    deviceSize: deviceSize,
    setUp: setUp,
    bytesOfBase64: bytesOfBase64,
    toWindows1252: toWindows1252,
    fromWindows1252: fromWindows1252,
    download: download,
    defineValue: defineValue,
    showControls: showControlState,

    // The program's pixels, for the moment in the canvas's byte order (R, G, B, A; web/src/
    // CanvasOrder.hpp), onto the canvas; its backing store takes the picture's size in device
    // pixels. The image is a view of the program's memory, so only the browser copies.
    show: function (pointer, width, height, left, top, w, h) {
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      }
      var rgba = new Uint8ClampedArray(HEAPU8.buffer, pointer, width * height * 4);
      context.putImageData(new ImageData(rgba, width, height), 0, 0, left, top, w, h);
      drewInTick = true;
      if (!firstFrameAt) {
        firstFrameAt = performance.now();
      }
      if (!titleAt && tickStartedAt) {
        titleAt = performance.now(); // the first tick's picture: the title page
      }
    },

    firstFrameAt: function () { return firstFrameAt; },
    titleAt: function () { return titleAt; },
    textLog: textLog,
    textAreas: textAreas,
    // The median time of a tick with its repaint, microseconds, over the ticks that drew.
    stepTimes: function () {
      var sorted = stepTimes.slice().sort(function (a, b) { return a - b; });
      var median = sorted.length ? sorted[Math.floor(sorted.length / 2)] : 0;
      return { median: median * 1000, count: sorted.length };
    },

    // The coverage of letters (their alpha, 0 to 255) drawn one by one at their places on the
    // grid of advances, in an area of w x h device pixels whose cell begins `margin` pixels in,
    // copied as RGBA bytes to `pointer` in the program's memory; the program blends it into its
    // pixels (web/src/WebText.cpp). x and y: the area's place in the picture, for the tests.
    letterCoverage: function (pointer, x, y, w, h, margin, family, bold, size, baseline, advance,
                              bytes) {
      if (!scratch) {
        scratch = document.createElement('canvas');
        scratchContext = scratch.getContext('2d', { willReadFrequently: true });
      }
      if (scratch.width < w || scratch.height < h) {
        scratch.width = Math.max(scratch.width, w);
        scratch.height = Math.max(scratch.height, h);
      }
      var c = scratchContext;
      c.clearRect(0, 0, w, h);
      c.font = (bold ? 'bold ' : '') + size + 'px "' + family + '"';
      c.fillStyle = '#000';
      c.textBaseline = 'alphabetic';
      var text = fromWindows1252(bytes);
      textLog.push(text);
      textAreas.push([x, y, w, h]);
      for (var i = 0; i < text.length; ++i) {
        // Each letter on a whole device pixel, as the desktop's font engine places them.
        c.fillText(text[i], margin + Math.round(i * advance), margin + baseline);
      }
      HEAPU8.set(c.getImageData(0, 0, w, h).data, pointer);
    },

    questionsAsked: function () { return questionsAsked; },

    ask: function (prompt, text) {
      questionsAsked += 1;
      var dialog = document.getElementById('eingabe');
      document.getElementById('frage').textContent = prompt;
      var field = document.getElementById('antwort');
      field.value = text;
      dialog.returnValue = '';
      dialogOpen = true;
      dialog.showModal();
      field.focus();
      field.select();
    },

    savePicture: function (bytes) {
      pictureCount += 1;
      var number = pictureCount < 10 ? '0' + pictureCount : String(pictureCount);
      var name = 'zeitgleichung' + number + '.bmp';
      download(name, bytes, 'image/bmp');
      return name;
    },

    // A message: an error in a box that goes after a while, a notice (a saved picture) only for
    // screen readers, so that nothing covers the chart.
    say: function (text, isError) {
      var box = document.getElementById(isError ? 'fehler' : 'meldung');
      box.textContent = text;
      if (isError) {
        box.hidden = false;
        clearTimeout(box.timer);
        box.timer = setTimeout(function () { box.hidden = true; }, 6000);
      }
    },

    // The signal of an answer that was not accepted.
    beep: function () {
      try {
        var AudioContext = window.AudioContext || window.webkitAudioContext;
        var audio = Zeit.audio || (Zeit.audio = new AudioContext());
        var tone = audio.createOscillator();
        var volume = audio.createGain();
        volume.gain.value = 0.1;
        tone.frequency.value = 880;
        tone.connect(volume);
        volume.connect(audio.destination);
        tone.start();
        tone.stop(audio.currentTime + 0.12);
      } catch (e) {
        // no sound on this device
      }
    },

    end: function () {
      ended = true;
      stopTicks();
      var dialog = document.getElementById('eingabe');
      if (dialog.open) {
        dialogOpen = false;
        dialog.close();
      }
      document.getElementById('bedienung').hidden = true;
      canvas.hidden = true;
      document.getElementById('ende').hidden = false;
      document.getElementById('neustart').focus();
      if (document.fullscreenElement && document.exitFullscreen) {
        document.exitFullscreen().catch(function () {});
      }
    }
  };
})();

// Emscripten's module: the program's output goes to the browser's console.
Module['print'] = function (text) { console.log(text); };
Module['printErr'] = function (text) { console.warn(text); };

// Before the program starts: the page's handlers. Added to the list, which already holds the
// step that puts the embedded title file into the program's file system.
Module['preRun'] = (Module['preRun'] || []).concat(function () { Zeit.setUp(); });

// The compiled code lies in the page as base64 text in an element of its own (web/make_page.py);
// decoded here and compiled at once.
Module['instantiateWasm'] = function (imports, receiveInstance) {
  var code = Zeit.bytesOfBase64(document.getElementById('code').textContent);
  WebAssembly.instantiate(code, imports).then(function (result) {
    receiveInstance(result.instance, result.module);
  });
  return {};
};
