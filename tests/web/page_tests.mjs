// The page in headless Chromium (Debian's, driven by playwright-core): the
// test mode's traces against the native runner's, the picture and the music
// the same on every load, the saves kept across reloads and tabs, and the
// player's keys and pad reaching the game. run_page_tests.sh serves the page.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { inflateSync } from 'node:zlib';

const here = dirname(fileURLToPath(import.meta.url));
const require = createRequire(join(here, '../../web/package.json'));
const { chromium } = require('playwright-core');

const base = process.env.PELIKOR_PAGE_URL;
const nativeRunner = process.env.PELIKOR_NATIVE_RUN;
const scripts = process.env.PELIKOR_SCRIPTS || join(here, 'scripts');
const runTimeout = 180000;
const viewport = { width: 1280, height: 900 };

let browser;
before(async () => {
    const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
    browser = await chromium.launch({ executablePath });
});
after(async () => {
    if (browser) await browser.close();
});

// A fresh profile: storage of its own, the page's errors collected.
async function freshContext() {
    const context = await browser.newContext({ viewport, deviceScaleFactor: 1 });
    context.errors = [];
    context.on('page', (page) => {
        page.on('pageerror', (error) => context.errors.push(error.message));
    });
    return context;
}

function testUrl(script, until, extra = '') {
    return `${base}index.html?script=test-scripts/${script}&until=${until}${extra}`;
}

// The test mode's run to its end: the trace it wrote into the page.
async function runInPage(page, script, until, extra = '') {
    await page.goto(testUrl(script, until, extra));
    await page.waitForFunction(() => document.title === 'pelikor: done', null, { timeout: runTimeout });
    return page.textContent('#trace');
}

function runNative(script, until, options = [], cwd = undefined) {
    return execFileSync(nativeRunner, ['--script', join(scripts, script), '--until', String(until), ...options], {
        encoding: 'utf8',
        maxBuffer: 256 << 20,
        cwd,
    });
}

// The page with the game started and waiting for the player.
async function openGame(context) {
    const page = await context.newPage();
    await page.goto(`${base}index.html`);
    await page.waitForFunction(() => document.getElementById('loading').hidden, null, { timeout: runTimeout });
    return page;
}

// ---- Pictures: Chromium's PNG screenshots, decoded (8-bit, not interlaced).
function decodePng(bytes) {
    let at = 8;
    let width = 0, height = 0, colourType = 0;
    const data = [];
    while (at < bytes.length) {
        const length = bytes.readUInt32BE(at);
        const kind = bytes.toString('latin1', at + 4, at + 8);
        const body = bytes.subarray(at + 8, at + 8 + length);
        if (kind === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            assert.equal(body[8], 8, 'an 8-bit picture');
            colourType = body[9];
            assert.equal(body[12], 0, 'not interlaced');
        } else if (kind === 'IDAT') {
            data.push(body);
        }
        at += 12 + length;
    }
    const channels = { 2: 3, 6: 4 }[colourType];
    assert.ok(channels, `colour type ${colourType}`);
    const raw = inflateSync(Buffer.concat(data));
    const stride = width * channels;
    const pixels = Buffer.alloc(width * height * 4);
    let previous = Buffer.alloc(stride);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
        for (let i = 0; i < stride; ++i) {
            const left = i >= channels ? line[i - channels] : 0;
            const up = previous[i];
            const upLeft = i >= channels ? previous[i - channels] : 0;
            let add = 0;
            if (filter === 1) add = left;
            else if (filter === 2) add = up;
            else if (filter === 3) add = (left + up) >> 1;
            else if (filter === 4) {
                const p = left + up - upLeft;
                const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
                add = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
            }
            line[i] = (line[i] + add) & 0xFF;
        }
        for (let x = 0; x < width; ++x) {
            for (let c = 0; c < 3; ++c) pixels[(y * width + x) * 4 + c] = line[x * channels + c];
            pixels[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
        }
        previous = line;
    }
    return { width, height, pixels };
}

function distinctColours(picture) {
    const colours = new Set();
    for (let i = 0; i < picture.pixels.length; i += 4) colours.add(picture.pixels.readUInt32BE(i));
    return colours.size;
}

// The share of pixels that differ between two pictures of one size.
function changedShare(a, b) {
    assert.deepEqual([a.width, a.height], [b.width, b.height]);
    let changed = 0;
    for (let i = 0; i < a.pixels.length; i += 4) if (a.pixels.readUInt32BE(i) !== b.pixels.readUInt32BE(i)) ++changed;
    return changed / (a.width * a.height);
}

async function canvasPicture(page) {
    return decodePng(await page.locator('#canvas').screenshot());
}

// PELIKOR_PAGE_PICTURES=DIR keeps the real-time cases' pictures there.
async function keepPicture(page, name) {
    if (process.env.PELIKOR_PAGE_PICTURES) await page.screenshot({ path: join(process.env.PELIKOR_PAGE_PICTURES, `${name}.png`) });
}

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

// ---- The test mode against the native runner.
for (const [name, script, until, extra, options] of [
    ['palette', 'stage_boss_name.txt', 100000, '', []],
    ['true colour', 'stage_boss_name.txt', 100000, '&display=truecolor', ['--display', 'truecolor']],
]) {
    test(`a scripted run in the page traces as the native runner does (${name} display)`, async () => {
        const expected = runNative(script, until, options);
        assert.match(expected, / dialog-end "Your score is rank in!" 1\n/, 'the script enters a name');
        assert.match(expected, / sound EDAMAGE /, 'the script fights the boss');
        const context = await freshContext();
        const trace = await runInPage(await context.newPage(), script, until, extra);
        assert.equal(trace, expected);
        assert.deepEqual(context.errors, []);
        await context.close();
    });
}

test('a bad test-mode URL ends the run with the reason', async () => {
    const context = await freshContext();
    const page = await context.newPage();
    await page.goto(`${base}index.html?script=test-scripts/no-such-script.txt&until=1000`);
    await page.waitForFunction(() => document.title === 'pelikor: done', null, { timeout: runTimeout });
    assert.match(await page.textContent('#trace'), /^error: the script cannot be loaded .*404/);
    await page.goto(`${base}index.html?script=test-scripts/stage_boss_name.txt&until=soon`);
    await page.waitForFunction(() => document.title === 'pelikor: done', null, { timeout: runTimeout });
    assert.match(await page.textContent('#trace'), /^error: until=soon: not a number of milliseconds/);
    await context.close();
});

// ---- The same on every load. A scripted run's frames are drawn as the
// runner draws them: a script's png line writes the native runner's picture
// byte for byte, and the canvas, left with the run's last frame, is the same
// picture on every load.
function nativePicture(script, until, options) {
    const folder = mkdtempSync(join(tmpdir(), 'pelikor-page-'));
    try {
        runNative(script, until, options, folder);
        return readFileSync(join(folder, 'play.png'));
    } finally {
        rmSync(folder, { recursive: true, force: true });
    }
}

for (const [name, extra, options] of [['palette', '', []], ['true colour', '&display=truecolor', ['--display', 'truecolor']]]) {
    test(`the picture after the same virtual frames is the same on every load (${name} display)`, async () => {
        const expected = nativePicture('picture.txt', 9000, options);
        assert.ok(distinctColours(decodePng(expected)) > 16, 'a picture of play');
        const canvases = [];
        for (let load = 0; load < 2; ++load) {
            const context = await freshContext();
            const page = await context.newPage();
            await runInPage(page, 'picture.txt', 9000, extra);
            // The runner writes it where it was started, as the native one does.
            const bytes = Buffer.from(await page.evaluate(() => Array.from(FS.readFile(`${FS.cwd()}/play.png`))));
            assert.equal(sha256(bytes), sha256(expected), `load ${load + 1}`);
            const canvas = await page.locator('#canvas').screenshot();
            assert.ok(distinctColours(decodePng(canvas)) > 16, 'the canvas holds the last frame');
            canvases.push(sha256(canvas));
            await context.close();
        }
        assert.equal(canvases[0], canvases[1]);
    });
}

// A phrase over piano, strings, bass and drums, with a bend and a
// controller, as the game's sequencer sends them.
const phrase = [
    [0, 0xC0, 0, 0], [0, 0xC1, 48, 0], [0, 0xC2, 33, 0], [0, 0xB1, 7, 90],
    [0, 0x90, 60, 100], [0, 0x90, 64, 100], [0, 0x91, 55, 80], [0, 0x92, 36, 110], [0, 0x99, 36, 120],
    [0.5, 0x99, 38, 110], [0.75, 0xE1, 0, 80], [1.0, 0x80, 60, 0], [1.0, 0x80, 64, 0], [1.0, 0x90, 67, 100],
    [1.0, 0x99, 42, 100], [1.5, 0x81, 55, 0], [1.5, 0x82, 36, 0], [1.5, 0x80, 67, 0],
];

test('the music rendered offline is not silent and is the same on every load', async () => {
    const results = [];
    for (let load = 0; load < 2; ++load) {
        const context = await freshContext();
        const page = await openGame(context);
        const rendered = await page.evaluate(async (events) => {
            const channels = await pelikorSynth.renderOffline(events, 2.5, 44100);
            let sum = 0, peak = 0;
            for (const c of channels) for (const v of c) sum += v * v, peak = Math.max(peak, Math.abs(v));
            const bytes = new Uint8Array(channels[0].length * 8);
            bytes.set(new Uint8Array(channels[0].buffer), 0);
            bytes.set(new Uint8Array(channels[1].buffer), channels[0].length * 4);
            const digest = await crypto.subtle.digest('SHA-256', bytes);
            const hex = [...new Uint8Array(digest)].map((b) => b.toString(16).padStart(2, '0')).join('');
            // The tail, after every note is released, dies away.
            let tail = 0;
            for (const c of channels) for (let i = c.length - 4410; i < c.length; ++i) tail = Math.max(tail, Math.abs(c[i]));
            return { rms: Math.sqrt(sum / (channels[0].length * 2)), peak, tail, hash: hex };
        }, phrase);
        results.push(rendered);
        assert.deepEqual(context.errors, []);
        await context.close();
    }
    assert.ok(results[0].rms > 0.01, `rms ${results[0].rms}`);
    assert.ok(results[0].peak < 1, `peak ${results[0].peak}: no clipping`);
    assert.ok(results[0].tail < results[0].peak / 4, `the tail ${results[0].tail} dies away`);
    assert.equal(results[0].hash, results[1].hash);
});

// Each of the synthesizer's files missing: the game plays on, the music
// off, and the page says why.
for (const [missing, opens, why] of [
    ['TimGM6mb.sf2', false, /music is silent: the soundfont cannot be loaded/],
    ['js-synthesizer.min.js', false, /music is silent: js-synthesizer is not loaded/],
    ['libfluidsynth-2.4.6.js', true, /music is silent: the synthesizer cannot be started/],
]) {
    test(`without ${missing} the page plays on with the music off`, async () => {
        const context = await freshContext();
        await context.route(`**/${missing}`, (route) => route.fulfill({ status: 404, body: 'missing' }));
        // A worklet's scripts are fetched past the test driver's routes.
        await context.addInitScript((name) => {
            if (typeof AudioWorklet === 'undefined') return;  // the blank page before the game's
            const add = AudioWorklet.prototype.addModule;
            AudioWorklet.prototype.addModule = function (url, ...options) {
                if (String(url).endsWith(name)) return Promise.reject(new Error(`${name}: 404 File not found`));
                return add.call(this, url, ...options);
            };
        }, missing);
        const page = await context.newPage();
        const said = [];
        page.on('console', (m) => said.push(m.text()));
        const trace = await runInPage(page, 'picture.txt', 9000);
        assert.match(trace, / mode ModePlaying\n/);
        assert.equal(await page.evaluate(() => pelikorPage.synthOpen()), opens);
        // The worklet's failure comes as its scripts fail to load.
        for (let i = 0; i < 50 && !said.some((line) => why.test(line)); ++i) await page.waitForTimeout(100);
        assert.ok(said.some((line) => why.test(line)), said.join('\n'));
        assert.deepEqual(context.errors, []);
        await context.close();
    });
}

// ---- Saves.
async function savedFile(page, name) {
    return page.evaluate((path) => {
        try {
            return new TextDecoder().decode(FS.readFile(path));
        } catch (error) {
            return null;
        }
    }, `/pelikor/${name}`);
}

test('a score entered survives a reload', async () => {
    const context = await freshContext();
    const page = await context.newPage();
    await runInPage(page, 'stage_boss_name.txt', 100000, '&keep');
    assert.match(await savedFile(page, 'pelikor.ini'), /GOLDEN/);
    await page.evaluate(() => pelikorPage.kept());
    // The next visit: the table is read back from the browser's storage
    // before the game starts, and its own save keeps the name.
    await page.goto(testUrl('picture.txt', 9000, '&keep'));
    await page.waitForFunction(() => document.title === 'pelikor: done', null, { timeout: runTimeout });
    assert.match(await savedFile(page, 'pelikor.ini'), /GOLDEN/);
    // A fresh profile has none of it.
    const other = await freshContext();
    const stranger = await other.newPage();
    await runInPage(stranger, 'picture.txt', 9000, '&keep');
    assert.doesNotMatch((await savedFile(stranger, 'pelikor.ini')) || '', /GOLDEN/);
    await other.close();
    await context.close();
});

test("a tab gets another tab's save, so its own next save merges with it", async () => {
    const context = await freshContext();
    const waiting = await context.newPage();
    await runInPage(waiting, 'picture.txt', 9000, '&keep');
    assert.doesNotMatch((await savedFile(waiting, 'pelikor.ini')) || '', /GOLDEN/);
    const playing = await context.newPage();
    await runInPage(playing, 'stage_boss_name.txt', 100000, '&keep');
    const written = await savedFile(playing, 'pelikor.ini');
    assert.match(written, /GOLDEN/);
    await waiting.waitForFunction(
        (text) => {
            try {
                return new TextDecoder().decode(FS.readFile('/pelikor/pelikor.ini')) === text;
            } catch (error) {
                return false;
            }
        },
        written,
        { timeout: 10000 });
    await context.close();
});

// ---- The game played in the page, in real time.
// The play's display: the three bomb rows at the top (pure blue, red and
// green boxes).
function inPlay(picture) {
    const counts = { '0,0,255': 0, '255,0,0': 0, '0,255,0': 0 };
    const rows = Math.floor(picture.height / 5);
    for (let i = 0; i < picture.width * rows * 4; i += 4) {
        const key = `${picture.pixels[i]},${picture.pixels[i + 1]},${picture.pixels[i + 2]}`;
        if (key in counts) ++counts[key];
    }
    return Object.values(counts).every((n) => n > 500);
}

// Presses on with `press` (Enter, or the pad's Start) until play begins.
async function intoPlay(page, press) {
    for (let i = 0; i < 40; ++i) {
        await press();
        await page.waitForTimeout(300);
        if (inPlay(await canvasPicture(page))) return;
    }
    assert.fail('the game never came into play');
}

// The share of the canvas that is a dialog's panel (ImGui's light style,
// 240 grey): the palette display's colours are multiples of 51, so the
// game's own picture, flashes and all, has no area of it. Only the edges of
// its scaled picture pass through 240 (the big white "STAGE 1" has many), so
// a pixel counts only inside a 2x2 block of panel.
function panelShare(picture) {
    const { width, height, pixels } = picture;
    const grey = (x, y) => {
        const i = (y * width + x) * 4;
        return pixels[i] === 240 && pixels[i + 1] === 240 && pixels[i + 2] === 240;
    };
    let panel = 0;
    for (let y = 0; y + 1 < height; ++y)
        for (let x = 0; x + 1 < width; ++x)
            if (grey(x, y) && grey(x + 1, y) && grey(x, y + 1) && grey(x + 1, y + 1)) ++panel;
    return panel / (width * height);
}

async function waitForPicture(page, wanted, what, timeout = 10000) {
    const end = Date.now() + timeout;
    for (;;) {
        const picture = await canvasPicture(page);
        if (wanted(picture)) return picture;
        if (Date.now() > end) assert.fail(`never: ${what}`);
        await page.waitForTimeout(250);
    }
}

// What the game's mixer hands Web Audio (SDL's script processor), measured
// as it goes out: the loudest sample so far.
function tapEffects() {
    if (typeof ScriptProcessorNode === 'undefined') return;  // the blank page before the game's
    const handler = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, 'onaudioprocess');
    const make = BaseAudioContext.prototype.createScriptProcessor;
    globalThis.effectsPeak = 0;
    BaseAudioContext.prototype.createScriptProcessor = function (...options) {
        const node = make.apply(this, options);
        Object.defineProperty(node, 'onaudioprocess', {
            get: () => handler.get.call(node),
            set: (process) => handler.set.call(node, (event) => {
                process(event);
                for (let c = 0; c < event.outputBuffer.numberOfChannels; ++c)
                    for (const v of event.outputBuffer.getChannelData(c))
                        globalThis.effectsPeak = Math.max(globalThis.effectsPeak, Math.abs(v));
            }),
        });
        return node;
    };
}

test('the keys reach the game, its sound starts, and Help and About are drawn inside the canvas', async () => {
    const context = await freshContext();
    await context.addInitScript(tapEffects);
    const page = await openGame(context);
    // The music's messages, counted on their way to the synthesizer.
    await page.evaluate(() => {
        const send = pelikorPage.synthMessage;
        globalThis.musicMessages = 0;
        pelikorPage.synthMessage = (...message) => {
            ++globalThis.musicMessages;
            send(...message);
        };
    });
    assert.ok(await page.isVisible('#sound-line'), 'the page says how to start the sound');
    await page.waitForTimeout(500);
    assert.equal(await page.evaluate(() => globalThis.effectsPeak), 0, 'no sound before the first gesture');
    await intoPlay(page, () => page.keyboard.press('Enter'));
    assert.ok(await page.isHidden('#sound-line'), 'the first key started it');
    await page.waitForFunction(() => pelikorSynth.started && globalThis.musicMessages > 0, null, { timeout: 10000 });
    // Fire held: its sound goes through the mixer into Web Audio.
    await page.keyboard.down('Space');
    await page.waitForFunction(() => globalThis.effectsPeak > 0.01, null, { timeout: 10000 });
    await page.keyboard.up('Space');
    await page.keyboard.press('p');
    await page.waitForTimeout(300);
    const paused = await canvasPicture(page);
    await page.waitForTimeout(400);
    assert.ok(changedShare(paused, await canvasPicture(page)) < 0.002, 'P paused the game: the picture stands still');
    for (const [key, close, name, share] of [['F1', 'Escape', 'Help', 0.3], ['F10', 'Enter', 'About', 0.05]]) {
        await page.keyboard.press(key);
        await waitForPicture(page, (p) => panelShare(p) > share, `${name} in the canvas`);
        await page.keyboard.press(close);
        await waitForPicture(page, (p) => changedShare(paused, p) < 0.01, `${name} closed, the paused game back`);
    }
    assert.deepEqual(context.errors, []);
    await context.close();
});

test('a message box is drawn inside the canvas and closes with Enter', async () => {
    const context = await freshContext();
    const page = await context.newPage();
    // A damaged table in the page's storage: the game says so as it starts.
    await runInPage(page, 'picture.txt', 9000, '&keep');
    await page.evaluate(async () => {
        FS.writeFile('/pelikor/pelikor.ini', 'not a table\n');
        pelikorPage.saved('/pelikor/pelikor.ini');
        await pelikorPage.kept();
    });
    await page.goto(`${base}index.html`);
    await waitForPicture(page, (p) => panelShare(p) > 0.01, 'the message box in the canvas', 20000);
    await page.keyboard.press('Enter');
    await waitForPicture(page, (p) => panelShare(p) < 0.001, 'the message box closed');
    assert.deepEqual(context.errors, []);
    await context.close();
});

test('the name box is drawn inside the canvas, and the name entered is kept after a reload', async () => {
    const context = await freshContext();
    const page = await openGame(context);
    await intoPlay(page, () => page.keyboard.press('Enter'));
    // Fire held and never steering: the score earns a place before the
    // enemies end the game.
    await page.keyboard.down('Space');
    // The box stays until it is answered: seen three times over a second,
    // it is the box and not a passing picture.
    for (let seen = 0; seen < 3; ++seen) {
        await waitForPicture(page, (p) => panelShare(p) > 0.01, 'the name box in the canvas', 150000);
        if (seen < 2) await page.waitForTimeout(500);
    }
    await keepPicture(page, 'name-box');
    await page.keyboard.up('Space');
    // A player reads the box before typing.
    await page.waitForTimeout(500);
    await page.keyboard.type('WEBNAME');
    await keepPicture(page, 'name-typed');
    await page.keyboard.press('Enter');
    await page.waitForTimeout(1000);
    await keepPicture(page, 'name-entered');
    // The table is saved once the screen after the box has run, in real
    // time: a loaded machine draws it slowly.
    const saved = await page.waitForFunction(
        () => {
            try {
                return /WEBNAME/.test(new TextDecoder().decode(FS.readFile('/pelikor/pelikor.ini')));
            } catch (error) {
                return false;
            }
        },
        null,
        { timeout: 60000 }).catch(() => null);
    if (!saved) {
        await keepPicture(page, 'name-not-saved');
        const table = await page.evaluate(() => {
            try {
                return new TextDecoder().decode(FS.readFile('/pelikor/pelikor.ini'));
            } catch (error) {
                return `no pelikor.ini: ${error}`;
            }
        });
        assert.fail(`WEBNAME is not in the saved table 60 s after Enter; pelikor.ini:\n${table}`);
    }
    await page.evaluate(() => pelikorPage.kept());
    await page.reload();
    await page.waitForFunction(() => document.getElementById('loading').hidden, null, { timeout: runTimeout });
    assert.match(await savedFile(page, 'pelikor.ini'), /WEBNAME/);
    assert.deepEqual(context.errors, []);
    await context.close();
});

// The ship's place across the canvas: the middle of its blue wings in the
// lowest quarter.
function shipX(picture) {
    let sum = 0, count = 0;
    for (let y = Math.floor(picture.height * 0.75); y < picture.height; ++y)
        for (let x = 0; x < picture.width; ++x) {
            const i = (y * picture.width + x) * 4;
            if (picture.pixels[i + 2] >= 180 && picture.pixels[i] <= 80 && picture.pixels[i + 1] <= 80) sum += x, ++count;
        }
    assert.ok(count > 500, 'the ship is in sight');
    return sum / count;
}

// A standard-mapping pad in place of the browser's Gamepad API; the test
// moves its buttons and stick.
function stubPad() {
    const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
    const pad = { id: 'Page Test Pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard',
        axes: [0, 0, 0, 0], buttons, timestamp: 1 };
    globalThis.testPad = {
        button(index, down) {
            pad.buttons[index] = { pressed: down, touched: down, value: down ? 1 : 0 };
            pad.timestamp++;
        },
        axis(index, value) {
            pad.axes[index] = value;
            pad.timestamp++;
        },
    };
    navigator.getGamepads = () => [pad, null, null, null];
}

test('a pad moves the ship, with its stick and its d-pad, and starts and pauses the game', async () => {
    const context = await freshContext();
    await context.addInitScript(stubPad);
    const page = await openGame(context);
    const press = async (button) => {
        await page.evaluate((b) => testPad.button(b, true), button);
        await page.waitForTimeout(120);
        await page.evaluate((b) => testPad.button(b, false), button);
    };
    const [start, back, dpadRight] = [9, 8, 15];
    await intoPlay(page, () => press(start));
    const pausedPicture = async () => {
        await press(back);
        await page.waitForTimeout(300);
        return canvasPicture(page);
    };
    const before = shipX(await pausedPicture());
    await press(back);
    // A stick moves through its travel, as a hand moves it.
    for (const value of [-0.05, -0.4, -0.8, -1]) {
        await page.evaluate((v) => testPad.axis(0, v), value);
        await page.waitForTimeout(60);
    }
    await page.waitForTimeout(500);
    await page.evaluate(() => testPad.axis(0, 0));
    const left = shipX(await pausedPicture());
    assert.ok(left < before - 100, `the stick moved the ship left: ${before} -> ${left}`);
    await press(back);
    await page.evaluate((b) => testPad.button(b, true), dpadRight);
    await page.waitForTimeout(600);
    await page.evaluate((b) => testPad.button(b, false), dpadRight);
    const right = shipX(await pausedPicture());
    assert.ok(right > left + 100, `the d-pad moved the ship right: ${left} -> ${right}`);
    assert.deepEqual(context.errors, []);
    await context.close();
});

test("the canvas fills the page at the 1.51 shape, sharp at the display's pixel ratio, and goes fullscreen", async () => {
    const context = await browser.newContext({ viewport: { width: 900, height: 900 }, deviceScaleFactor: 2 });
    const page = await openGame(context);
    const measure = () => page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        const box = canvas.getBoundingClientRect();
        const stage = document.getElementById('stage').getBoundingClientRect();
        return { box: [box.left, box.top, box.width, box.height], stage: [stage.left, stage.top, stage.width, stage.height],
            store: [canvas.width, canvas.height], ratio: devicePixelRatio };
    });
    const check = async (what) => {
        // The game fits its backing store on its next frame.
        await page.waitForTimeout(300);
        const m = await measure();
        const [left, top, width, height] = m.box;
        const [stageLeft, stageTop, stageWidth, stageHeight] = m.stage;
        assert.ok(Math.abs(width / height - 1.51) < 0.01, `${what}: ${width} x ${height} has the 1.51 shape`);
        assert.ok(Math.abs(width - stageWidth) < 1 || Math.abs(height - stageHeight) < 1, `${what}: as large as fits`);
        assert.ok(Math.abs(left - stageLeft - (stageWidth - width) / 2) < 1, `${what}: centred across`);
        assert.ok(Math.abs(top - stageTop - (stageHeight - height) / 2) < 1, `${what}: centred down`);
        assert.ok(Math.abs(m.store[0] - width * m.ratio) <= 1 && Math.abs(m.store[1] - height * m.ratio) <= 1,
            `${what}: backing store ${m.store} for ${width} x ${height} at ${m.ratio}`);
    };
    await check('a tall page');
    await page.setViewportSize({ width: 1400, height: 600 });
    await check('a wide page');
    await page.click('#fullscreen');
    await page.waitForFunction(() => document.fullscreenElement === document.getElementById('stage'));
    await check('fullscreen');
    await context.close();
});
