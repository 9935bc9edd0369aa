// The web page in a real browser (Debian's Chromium, headless, driven by puppeteer-core), against
// the desktop program: a whole run answered by keyboard equal to `--bild` at the same size in
// every pixel outside the text and in at least 97 % of all pixels (1024x768); the downloads; the
// controls by accessible name; a size change mid-run; a device pixel ratio of 2; every date label
// of a run.
// Usage: node page_test.js run|downloads|controls|resize|hidpi|dates|bench
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const page = process.env.ZEIT_PAGE;
const program = process.env.ZEIT_PROGRAM;
const numbers = process.env.ZEIT_NUMBERS;
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'zeit-page-'));

function fail(message) {
  throw new Error(message);
}

async function open(width, height, ratio) {
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required',
           '--window-size=' + width + ',' + height],
    defaultViewport: { width, height, deviceScaleFactor: ratio }
  });
  const tab = (await browser.pages())[0] || (await browser.newPage());
  const session = await tab.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: work });
  const errors = [];
  tab.on('pageerror', (error) => errors.push(String(error)));
  // Everything the page needs is inside it: any other request would fail offline.
  const requests = [];
  tab.on('request', (request) => {
    const url = request.url();
    if (url !== 'file://' + page && !/^(data|blob):/.test(url)) {
      requests.push(url);
    }
  });
  const started = Date.now();
  await tab.goto('file://' + page);
  return { browser, tab, errors, requests, started };
}

// Waits until the question dialog is open with its field focused, then types the answer.
async function answer(tab, text) {
  await tab.waitForFunction(() => {
    const dialog = document.getElementById('eingabe');
    return dialog.open && document.activeElement === document.getElementById('antwort');
  }, { timeout: 20000 });
  const asked = await tab.evaluate(() => Zeit.questionsAsked());
  await tab.keyboard.type(text);
  await tab.keyboard.press('Enter');
  // The dialog closes, or the next question follows at once.
  await tab.waitForFunction((asked) => !document.getElementById('eingabe').open ||
                                       Zeit.questionsAsked() > asked, { timeout: 5000 }, asked);
}

async function answerAll(tab) {
  for (let i = 0; i < 3; ++i) {
    await answer(tab, 'n');
  }
}

// The desktop's picture of a finished run as base64 PNG.
function desktopPicture(width, height, ratio) {
  const file = path.join(work, `bild-${width}x${height}-${ratio}.png`);
  const args = ['--bild', file, '--groesse', `${width}x${height}`];
  if (ratio !== 1) {
    args.push('--skalierung', String(ratio));
  }
  execFileSync(program, args, { cwd: work });
  return fs.readFileSync(file).toString('base64');
}

// Compares the page's canvas with a PNG: pixels equal outside the letters drawn (with a pixel of
// margin), and the share of equal pixels overall.
async function compareWithPicture(tab, png) {
  return tab.evaluate(async (png) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + png;
    await image.decode();
    const canvas = document.getElementById('bild');
    if (canvas.width !== image.width || canvas.height !== image.height) {
      return { sizeDiffers: true, page: [canvas.width, canvas.height],
               desktop: [image.width, image.height] };
    }
    const scratch = document.createElement('canvas');
    scratch.width = image.width;
    scratch.height = image.height;
    const c = scratch.getContext('2d');
    c.drawImage(image, 0, 0);
    const want = c.getImageData(0, 0, image.width, image.height).data;
    const got = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const inText = new Uint8Array(canvas.width * canvas.height);
    for (const r of Zeit.textAreas) {
      for (let y = Math.max(0, r[1] - 1); y < Math.min(canvas.height, r[1] + r[3] + 1); ++y) {
        for (let x = Math.max(0, r[0] - 1); x < Math.min(canvas.width, r[0] + r[2] + 1); ++x) {
          inText[y * canvas.width + x] = 1;
        }
      }
    }
    let equal = 0;
    let outsideDiffers = 0;
    let firstOutside = null;
    for (let i = 0; i < inText.length; ++i) {
      const o = i * 4;
      const same = got[o] === want[o] && got[o + 1] === want[o + 1] && got[o + 2] === want[o + 2];
      if (same) {
        ++equal;
      } else if (!inText[i]) {
        ++outsideDiffers;
        if (!firstOutside) {
          firstOutside = [i % canvas.width, Math.floor(i / canvas.width)];
        }
      }
    }
    return { share: equal / inText.length, outsideDiffers, firstOutside };
  }, png);
}

// Waits until the run is finished: the page equals the desktop's picture outside the text.
// Returns the comparison, with the share of all pixels that are equal.
async function waitForPicture(tab, png, timeoutMs) {
  const end = Date.now() + timeoutMs;
  let last = null;
  while (Date.now() < end) {
    last = await compareWithPicture(tab, png);
    if (!last.sizeDiffers && last.outsideDiffers === 0) {
      return last;
    }
    await new Promise((resolve) => setTimeout(resolve, 500));
  }
  fail('the page never equalled the desktop picture: ' + JSON.stringify(last));
}

async function waitForFile(name, timeoutMs) {
  const file = path.join(work, name);
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    if (fs.existsSync(file) && !fs.existsSync(file + '.crdownload')) {
      return fs.readFileSync(file);
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  fail('no download ' + name);
}

const tests = {
  // A whole run answered by keyboard, against --bild at the same size; no script errors.
  async run() {
    const { browser, tab, errors, requests } = await open(1024, 768, 1);
    // The title page behind the first question: the title file's first lines, drawn.
    await tab.waitForFunction(() => Zeit.questionsAsked() > 0, { timeout: 20000 });
    const drawn = await tab.evaluate(() => Zeit.textLog.slice());
    const titleLines = fs.readFileSync(path.join(__dirname, '../../data/zeitgleichung.txt'), 'utf8')
      .split(/\r?\n/).slice(0, 2);
    for (const line of titleLines) {
      if (!drawn.includes(line)) {
        fail(`the title page lacks its line "${line}" (drawn: ${JSON.stringify(drawn.slice(0, 5))})`);
      }
    }
    await answerAll(tab);
    const result = await waitForPicture(tab, desktopPicture(1024, 768, 1), 60000);
    console.log(`equal pixels: ${(result.share * 100).toFixed(2)} %`);
    if (result.share < 0.97) {
      fail(`only ${(result.share * 100).toFixed(2)} % of the pixels equal the desktop's`);
    }
    if (errors.length > 0) {
      fail('script errors: ' + errors.join('; '));
    }
    if (requests.length > 0) {
      fail('the page asked for more than itself: ' + requests.join(', '));
    }
    await browser.close();
  },

  // "s" gives zeitgleichung01.bmp, then 02, equal to the canvas; "Tabelle speichern" gives the
  // table byte for byte as --tabelle writes it; Ctrl+C ends with the closing page.
  async downloads() {
    const { browser, tab } = await open(800, 600, 1);
    await answerAll(tab);
    await waitForPicture(tab, desktopPicture(800, 600, 1), 60000);
    await tab.keyboard.press('s');
    const first = await waitForFile('zeitgleichung01.bmp', 10000);
    await tab.keyboard.press('s');
    await waitForFile('zeitgleichung02.bmp', 10000);
    const same = await tab.evaluate((bmp) => {
      const bytes = Uint8Array.from(atob(bmp), (c) => c.charCodeAt(0));
      const view = new DataView(bytes.buffer);
      const width = view.getInt32(18, true);
      const height = view.getInt32(22, true);
      const offset = view.getUint32(10, true);
      const canvas = document.getElementById('bild');
      if (width !== canvas.width || height !== canvas.height || view.getUint16(28, true) !== 24) {
        return false;
      }
      const rgba = canvas.getContext('2d').getImageData(0, 0, width, height).data;
      const row = Math.ceil(width * 3 / 4) * 4;
      for (let y = 0; y < height; ++y) {
        for (let x = 0; x < width; ++x) {
          const b = offset + (height - 1 - y) * row + x * 3;
          const p = (y * width + x) * 4;
          if (bytes[b] !== rgba[p + 2] || bytes[b + 1] !== rgba[p + 1] || bytes[b + 2] !== rgba[p]) {
            return false;
          }
        }
      }
      return true;
    }, first.toString('base64'));
    if (!same) {
      fail('the screenshot differs from the page');
    }
    await tab.click('aria/Tabelle speichern');
    const table = await waitForFile('zeitgleichung.csv', 10000);
    const reference = path.join(work, 'tabelle.csv');
    execFileSync(program, ['--tabelle', reference], { cwd: work });
    if (!table.equals(fs.readFileSync(reference))) {
      fail('the table differs from --tabelle');
    }
    await tab.keyboard.down('Control');
    await tab.keyboard.press('c');
    await tab.keyboard.up('Control');
    await tab.waitForSelector('aria/Neu starten', { timeout: 5000 });
    await browser.close();
  },

  // The controls by their accessible names (those of the desktop's control panel, and the page's
  // own two), faded as well as shown: a pause holds the picture, a value control redraws the run
  // with its value, the projector's colours change the picture, "Neue Parameter" asks again,
  // "Beenden" ends.
  async controls() {
    const { browser, tab, errors } = await open(1024, 768, 1);
    await answerAll(tab);
    const faded = await tab.$eval('#bedienung', (bar) => bar.classList.contains('blass'));
    if (!faded) {
      fail('the controls show before the pointer moved');
    }
    for (const name of ['Pause', 'Einzelschritt', 'Schritt', 'Neue Parameter', 'Bild speichern',
                        'Beamer-Farben', 'Beenden', 'Exzentrizität', 'Schiefe der Ekliptik',
                        'Phasenverschiebung', 'Tabelle speichern', 'Vollbild']) {
      if (!(await tab.$('aria/' + name))) {
        fail('no control named ' + name);
      }
    }
    const picture = () => tab.evaluate(() => document.getElementById('bild').toDataURL());
    const pressed = (name) => tab.$eval('aria/' + name, (b) => b.getAttribute('aria-pressed'));
    await new Promise((resolve) => setTimeout(resolve, 1000));
    await tab.click('aria/Pause'); // clickable while faded
    await tab.waitForFunction(() => document.querySelector('[data-aktion="1"]')
                                      .getAttribute('aria-pressed') === 'true', { timeout: 5000 });
    const before = await picture();
    await new Promise((resolve) => setTimeout(resolve, 700));
    if (before !== (await picture())) {
      fail('the picture went on during the pause');
    }
    await tab.click('aria/Pause');
    if ((await pressed('Pause')) !== 'false') {
      fail('"Pause" stays pressed after the pause');
    }

    // A value control: the run is drawn again with the new obliquity, its text shown beside.
    await tab.$eval('aria/Schiefe der Ekliptik', (input) => {
      input.value = '35';
      input.dispatchEvent(new Event('input', { bubbles: true }));
    });
    await tab.waitForFunction(() => document.getElementById('wert1-zeige').textContent === '35°',
                              { timeout: 5000 });
    await tab.waitForFunction(() => Zeit.textLog.some((t) => /Ekliptik: *35/.test(t)),
                              { timeout: 5000 });
    // The table has the run's values as they now stand, as --tabelle writes it for them.
    await tab.click('aria/Tabelle speichern');
    const table = await waitForFile('zeitgleichung.csv', 10000);
    const reference = path.join(work, 'tabelle-35.csv');
    execFileSync(program, ['--tabelle', reference, '--schiefe', '35'], { cwd: work });
    if (!table.equals(fs.readFileSync(reference))) {
      fail('the table after the value control differs from --tabelle --schiefe 35');
    }

    const colours = await picture();
    await tab.click('aria/Beamer-Farben');
    await tab.waitForFunction((old) => document.getElementById('bild').toDataURL() !== old,
                              { timeout: 5000 }, colours);
    if ((await pressed('Beamer-Farben')) !== 'true') {
      fail('"Beamer-Farben" does not show as pressed');
    }

    await tab.click('aria/Neue Parameter');
    await answer(tab, 'n');
    await tab.mouse.move(100, 100);
    await tab.mouse.move(200, 150);
    const shown = await tab.$eval('#bedienung', (bar) => !bar.classList.contains('blass'));
    if (!shown) {
      fail('the controls did not show when the pointer moved');
    }
    await answer(tab, 'n');
    await answer(tab, 'n');
    await tab.click('aria/Beenden');
    await tab.waitForSelector('aria/Neu starten', { timeout: 5000 });
    if (errors.length > 0) {
      fail('script errors: ' + errors.join('; '));
    }
    await browser.close();
  },

  // The window made smaller mid-run: the finished run equals --bild at the new size.
  async resize() {
    const { browser, tab } = await open(1024, 768, 1);
    await answerAll(tab);
    await new Promise((resolve) => setTimeout(resolve, 2500));
    await tab.setViewport({ width: 900, height: 700, deviceScaleFactor: 1 });
    await waitForPicture(tab, desktopPicture(900, 700, 1), 60000);
    await browser.close();
  },

  // At a device pixel ratio of 2 the canvas has twice the pixels in each direction and equals
  // --bild --skalierung 2: sharp, not an enlarged picture.
  async hidpi() {
    const { browser, tab } = await open(640, 480, 2);
    await answerAll(tab);
    const result = await waitForPicture(tab, desktopPicture(640, 480, 2), 60000);
    console.log(`equal pixels at 200 %: ${(result.share * 100).toFixed(2)} %`);
    await browser.close();
  },

  // Every date label of a run, in order, as the desktop computes them.
  async dates() {
    const lines = execFileSync(numbers).toString().split('\n');
    const curve = [];
    for (const line of lines) {
      const m = /^(\d+) \S+ (.{2})\.(.{2})\.\d+ /.exec(line);
      if (m && curve.length < 122) {
        curve.push(`${m[2]}.${m[3]}.`);
      }
    }
    // Three curves of the equation of time to day 363, the day length to day 360.
    const expected = [...curve, ...curve, ...curve, ...curve.slice(0, 121)];
    const { browser, tab } = await open(1024, 768, 1);
    await answerAll(tab);
    await waitForPicture(tab, desktopPicture(1024, 768, 1), 60000);
    const drawn = await tab.evaluate(() =>
      Zeit.textLog.filter((text) => /^[ \d]\d\.[ \d]\d\.$/.test(text)));
    if (JSON.stringify(drawn) !== JSON.stringify(expected)) {
      const at = drawn.findIndex((label, i) => label !== expected[i]);
      fail(`date labels differ at ${at}: page "${drawn[at]}", desktop "${expected[at]}" ` +
           `(${drawn.length} against ${expected.length})`);
    }
    console.log(`${drawn.length} date labels equal`);
    await browser.close();
  },

  // Load to first frame (from the start of the navigation to the first picture on the canvas;
  // budget 500 ms) and to the title page (the first tick's picture, which waits for the fonts),
  // as a teacher opens the page in a browser already running: each load in a fresh browser
  // context (its own renderer, no cache), the browser's own start-up settled before. Then the
  // time of a step in the browser with its repaint, at 1920x1080 as the desktop's step benchmark.
  async bench() {
    const loads = [];
    const titles = [];
    {
      const browser = await puppeteer.launch({
        executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox']
      });
      await new Promise((resolve) => setTimeout(resolve, 2000));
      for (let round = 0; round < 9; ++round) {
        const context = await browser.createBrowserContext();
        const tab = await context.newPage();
        await tab.setViewport({ width: 1920, height: 1080, deviceScaleFactor: 1 });
        await tab.goto('file://' + page);
        await tab.waitForFunction(() => Zeit.titleAt() > 0, { timeout: 20000 });
        loads.push(await tab.evaluate(() => Zeit.firstFrameAt()));
        titles.push(await tab.evaluate(() => Zeit.titleAt()));
        await context.close();
      }
      await browser.close();
    }
    const median = (times) => times.slice().sort((a, b) => a - b)[Math.floor(times.length / 2)];
    const list = (times) => times.slice().sort((a, b) => a - b).map((t) => t.toFixed(0)).join(', ');
    const load = median(loads);
    console.log(`load to first frame: median ${load.toFixed(1)} ms over ${loads.length} loads ` +
                `(${list(loads)}; budget 500 ms): ` + (load <= 500 ? 'within budget' : 'OVER BUDGET'));
    console.log(`load to the title page: median ${median(titles).toFixed(1)} ms (${list(titles)})`);
    const { browser, tab } = await open(1920, 1080, 1);
    await answerAll(tab);
    await waitForPicture(tab, desktopPicture(1920, 1080, 1), 60000);
    const step = await tab.evaluate(() => Zeit.stepTimes());
    console.log(`step in the browser: median ${step.median.toFixed(1)} us over ${step.count} ` +
                'steps (1920x1080, a tick with its repaint onto the canvas)');
    await browser.close();
    if (load > 500) {
      fail('load to first frame over budget');
    }
  }
};

(async () => {
  const name = process.argv[2];
  if (!tests[name]) {
    fail('unknown test ' + name);
  }
  try {
    await tests[name]();
    console.log(name + ': passed');
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
})().catch((error) => {
  console.error(error.message || error);
  process.exit(1);
});
