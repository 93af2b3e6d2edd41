// The page around the game's canvas: loading progress, the save folder kept
// in the browser's storage and shared with the other tabs, the test mode's
// script and trace, and the calls the game makes into the page
// (globalThis.pelikorPage). Loaded before pelikor.js, which reads Module.
'use strict';

(() => {
    const saveFolder = '/pelikor';
    const scriptPath = '/run/script.txt';
    const channelName = 'pelikor-saves';
    const params = new URLSearchParams(location.search);
    const element = (id) => document.getElementById(id);

    // The runtime's own functions: globals of pelikor.js (Module's own
    // property of the name may be a stand-in that only says it was not
    // exported), else exported on Module.
    const runtime = (name) => (typeof globalThis[name] !== 'undefined' ? globalThis[name] : Module[name]);

    // ---- Loading progress: the game's files and the soundfont, by bytes.
    const loading = { game: [0, 0], soundfont: [0, 0] };
    function showProgress() {
        const bar = element('progress');
        if (!bar) return;
        const done = loading.game[0] + loading.soundfont[0];
        const total = loading.game[1] + loading.soundfont[1];
        if (total > 0) {
            bar.max = total;
            bar.value = done;
        } else {
            bar.removeAttribute('value');
        }
    }
    function setStatus(text) {
        const status = element('status');
        // emscripten says "Downloading data... (DONE/TOTAL)" as the data file comes.
        const counts = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text);
        if (counts) loading.game = [Number(counts[1]), Number(counts[2])];
        if (status) status.textContent = text ? text.replace(/\s*\(.*\)$/, '') : '';
        showProgress();
    }
    function loaded() {
        const box = element('loading');
        if (box) box.hidden = true;
    }

    // ---- The test mode: ?script=URL&until=MS[&display=truecolor][&autopilot]
    // as the runner's options; &keep runs it in the save folder, kept as the
    // game's own files are (the runner's working folder is otherwise a
    // fresh one).
    const script = params.get('script');
    const testMode = script !== null;
    function runnerArguments() {
        const args = ['--script', scriptPath];
        const until = params.get('until');
        if (until !== null) {
            if (!/^\d+$/.test(until)) throw new Error(`until=${until}: not a number of milliseconds`);
            args.push('--until', until);
        }
        const display = params.get('display');
        if (display !== null) args.push('--display', display);
        if (params.has('autopilot')) args.push('--autopilot');
        if (params.has('keep')) args.push('--workdir', saveFolder);
        return args;
    }
    const scriptText = testMode
        ? fetch(script).then((r) => {
            if (!r.ok) throw new Error(`${script}: ${r.status} ${r.statusText}`);
            return r.text();
        })
        : null;

    // A failure the page can't go on from: said on the page, and in the
    // test mode as the run's end, so a waiting test stops at once.
    function fail(message) {
        console.error(`pelikor: ${message}`);
        setStatus(message);
        const box = element('loading');
        if (box) box.hidden = false;
        if (testMode) finish(`error: ${message}\n`);
    }

    function finish(text) {
        const trace = element('trace');
        if (trace) trace.textContent = text;
        document.title = 'pelikor: done';
    }

    // ---- The save folder, kept in IndexedDB. One sync at a time: a save
    // made while one runs is synced again after it.
    let syncing = false;
    let syncAgain = false;
    let keptWaiters = [];
    function syncOut() {
        if (syncing) {
            syncAgain = true;
            return;
        }
        syncing = true;
        runtime('FS').syncfs(false, (error) => {
            syncing = false;
            if (error) console.error(`pelikor: the save folder cannot be kept in the browser's storage (${error})`);
            if (syncAgain) {
                syncAgain = false;
                syncOut();
                return;
            }
            for (const resolve of keptWaiters) resolve();
            keptWaiters = [];
        });
    }
    // Resolves once every save so far is in the browser's storage.
    function kept() {
        return syncing ? new Promise((resolve) => keptWaiters.push(resolve)) : Promise.resolve();
    }

    // The folder's files by name, only those directly in it.
    function savedName(path) {
        const full = path.startsWith('/') ? path : `${saveFolder}/${path}`;
        const name = full.slice(saveFolder.length + 1);
        if (!full.startsWith(`${saveFolder}/`) || name === '' || name.includes('/') || name === '..' || name === '.')
            return null;
        return name;
    }

    // Another tab's save: the new bytes go into this tab's folder, so this
    // game's next save merges with them and keeps both players' scores.
    const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(channelName) : null;
    if (channel) {
        channel.onmessage = (event) => {
            const { name, bytes } = event.data || {};
            if (typeof name !== 'string' || savedName(name) !== name || !(bytes instanceof Uint8Array)) return;
            const FS = runtime('FS');
            if (!FS || !mounted) return;
            const path = `${saveFolder}/${name}`;
            const temporary = `${path}.tab`;
            try {
                FS.writeFile(temporary, bytes);
                FS.rename(temporary, path);
            } catch (error) {
                console.error(`pelikor: another tab's ${name} cannot be taken (${error})`);
            }
        };
    }

    let mounted = false;
    function mountSaveFolder() {
        const FS = runtime('FS');
        const IDBFS = runtime('IDBFS');
        try {
            FS.mkdir(saveFolder);
        } catch (error) {
            // there already
        }
        if (!IDBFS || typeof indexedDB === 'undefined') {
            console.error('pelikor: this browser keeps no storage for the page: saves last until the page closes');
            return;
        }
        FS.mount(IDBFS, {}, saveFolder);
        const add = runtime('addRunDependency');
        const remove = runtime('removeRunDependency');
        add('pelikor-saves');
        FS.syncfs(true, (error) => {
            if (error) console.error(`pelikor: the saves kept in the browser's storage cannot be read (${error})`);
            mounted = true;
            remove('pelikor-saves');
        });
    }

    function writeScript() {
        const add = runtime('addRunDependency');
        const remove = runtime('removeRunDependency');
        add('pelikor-script');
        scriptText.then(
            (text) => {
                const FS = runtime('FS');
                FS.mkdirTree(scriptPath.slice(0, scriptPath.lastIndexOf('/')));
                FS.writeFile(scriptPath, text);
                remove('pelikor-script');
            },
            (error) => fail(`the script cannot be loaded (${error.message})`));
    }

    // The soundfont comes with the page, beside the game's files, and the
    // game starts once it is in, so its question whether there is music has
    // its true answer.
    const soundfontLoaded = typeof pelikorSynth === 'undefined'
        ? Promise.resolve(false)
        : pelikorSynth.prepare((done, total) => {
            loading.soundfont = [done, total];
            showProgress();
        });
    function waitForMusic() {
        const add = runtime('addRunDependency');
        const remove = runtime('removeRunDependency');
        add('pelikor-soundfont');
        soundfontLoaded.then(() => remove('pelikor-soundfont'));
    }

    // ---- The first gesture starts the sound (browsers allow no sooner).
    function listenForFirstGesture() {
        const line = element('sound-line');
        if (testMode) {
            if (line) line.hidden = true;
            return;
        }
        const kinds = ['keydown', 'mousedown', 'pointerdown', 'touchstart'];
        const started = () => {
            for (const kind of kinds) window.removeEventListener(kind, started, true);
            if (typeof pelikorSynth !== 'undefined') pelikorSynth.resume();
            if (line) line.hidden = true;
        };
        for (const kind of kinds) window.addEventListener(kind, started, true);
    }

    function listenForFullscreen() {
        const button = element('fullscreen');
        const stage = element('stage');
        if (!button || !stage) return;
        if (!document.fullscreenEnabled) {
            button.hidden = true;
            return;
        }
        button.addEventListener('click', () => {
            stage.requestFullscreen().catch((error) => console.error(`pelikor: no fullscreen (${error.message})`));
            // The keys go on reaching the game.
            button.blur();
        });
    }

    // ---- What the game calls.
    globalThis.pelikorPage = {
        testMode,
        kept,
        // After a save replaced `path` in the save folder.
        saved(path) {
            if (!mounted) return;
            const name = savedName(String(path));
            if (name === null) return;
            syncOut();
            if (channel) {
                try {
                    channel.postMessage({ name, bytes: runtime('FS').readFile(`${saveFolder}/${name}`) });
                } catch (error) {
                    console.error(`pelikor: ${name} cannot be passed to the other tabs (${error})`);
                }
            }
        },
        // The test mode's run has ended with this trace.
        runDone(traceText) { finish(String(traceText)); },
        // Music: false when js-synthesizer or the soundfont is missing.
        synthOpen() {
            if (typeof pelikorSynth === 'undefined') return false;
            const open = pelikorSynth.open();
            if (!open) console.warn(`pelikor: music is silent: ${pelikorSynth.why}`);
            return open;
        },
        synthMessage(status, data1, data2) { pelikorSynth.message(status, data1, data2); },
        synthReset() { pelikorSynth.reset(); },
    };

    let args = [];
    try {
        if (testMode) args = runnerArguments();
    } catch (error) {
        fail(error.message);
    }

    globalThis.Module = {
        canvas: element('canvas'),
        arguments: args,
        preRun: [mountSaveFolder, ...(testMode ? [writeScript] : []), waitForMusic],
        onRuntimeInitialized: loaded,
        postRun: [],
        print: (text) => console.log(text),
        printErr: (text) => console.error(text),
        setStatus,
        onAbort: (what) => fail(`the game stopped (${what})`),
    };

    listenForFirstGesture();
    listenForFullscreen();
    setStatus('Downloading...');
    // A context menu over the game would take its right clicks.
    element('canvas').addEventListener('contextmenu', (event) => event.preventDefault());
})();
