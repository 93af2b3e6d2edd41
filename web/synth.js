// The page's General MIDI synthesizer: FluidSynth built for the web
// (js-synthesizer) in an AudioWorklet, so its own Module stays apart from the
// game's, sounding the messages of the game's sequencer with the soundfont
// loaded with the page. Without js-synthesizer or the soundfont the music is
// off and the game goes on.
'use strict';

globalThis.pelikorSynth = (() => {
    const workletScripts = ['libfluidsynth-2.4.6.js', 'js-synthesizer.worklet.min.js'];
    const soundfontUrl = 'TimGM6mb.sf2';
    // The desktop's FluidSynth gain: the music as loud beside the effects.
    const gain = 0.56;

    let soundfont = null;  // the soundfont's bytes, once fetched
    let live = null;       // the synthesizer the page hears, once made
    let context = null;
    let making = null;
    // Messages sent while the synthesizer is being made: the channels'
    // state is kept for it, notes are not (they would sound late).
    let waiting = [];
    let why = '';

    function available() { return typeof JSSynth !== 'undefined' && soundfont !== null; }

    // The soundfont, fetched with the page; `progress(done, total)` as it
    // comes. True when it and js-synthesizer are there.
    async function prepare(progress) {
        if (typeof JSSynth === 'undefined') {
            why = 'js-synthesizer is not loaded';
            return false;
        }
        try {
            const response = await fetch(soundfontUrl);
            if (!response.ok) throw new Error(`${soundfontUrl}: ${response.status} ${response.statusText}`);
            const total = Number(response.headers.get('Content-Length')) || 0;
            const reader = response.body.getReader();
            const parts = [];
            let done = 0;
            for (;;) {
                const { value, done: end } = await reader.read();
                if (end) break;
                parts.push(value);
                done += value.length;
                if (progress) progress(done, total);
            }
            const bytes = new Uint8Array(done);
            let at = 0;
            for (const part of parts) bytes.set(part, at), at += part.length;
            soundfont = bytes.buffer;
        } catch (error) {
            why = `the soundfont cannot be loaded (${error.message})`;
            return false;
        }
        return true;
    }

    // A synthesizer sounding into `audio`'s destination, the soundfont
    // loaded.
    async function make(audio) {
        for (const script of workletScripts) await audio.audioWorklet.addModule(script);
        const synth = new JSSynth.AudioWorkletNodeSynthesizer();
        synth.init(audio.sampleRate, { initialGain: gain });
        synth.createAudioNode(audio).connect(audio.destination);
        await synth.loadSFont(soundfont.slice(0));
        return synth;
    }

    function send(synth, status, data1, data2) {
        const channel = status & 0x0F;
        switch (status & 0xF0) {
        case 0x80: synth.midiNoteOff(channel, data1); break;
        case 0x90: synth.midiNoteOn(channel, data1, data2); break;
        case 0xA0: synth.midiKeyPressure(channel, data1, data2); break;
        case 0xB0: synth.midiControl(channel, data1, data2); break;
        case 0xC0: synth.midiProgramChange(channel, data1); break;
        case 0xD0: synth.midiChannelPressure(channel, data1); break;
        case 0xE0: synth.midiPitchBend(channel, data1 | data2 << 7); break;
        }
    }

    function isNote(status) { return (status & 0xE0) === 0x80; }

    // The synthesizer the game hears, made on first use on an audio context
    // of its own (suspended until the player's first gesture).
    function open() {
        if (!available()) {
            if (!why) why = 'the soundfont is not loaded';
            return false;
        }
        if (!making) {
            context = new AudioContext();
            if (gestured) context.resume();
            making = make(context).then(
                (synth) => {
                    live = synth;
                    for (const m of waiting) send(live, ...m);
                    waiting = [];
                },
                (error) => {
                    console.warn(`pelikor: music is silent: the synthesizer cannot be started (${error.message})`);
                    waiting = null;
                });
        }
        return true;
    }

    function message(status, data1, data2) {
        if (live) send(live, status, data1, data2);
        else if (waiting && !isNote(status)) waiting.push([status, data1, data2]);
    }

    // Every sound cut, every channel back to its start.
    function reset() {
        if (live) live.midiSystemReset();
        else if (waiting) waiting = [];
    }

    // Browsers start audio only after a gesture; the synthesizer may be
    // made after it.
    let gestured = false;
    function resume() {
        gestured = true;
        if (context && context.state === 'suspended') context.resume();
    }

    // `seconds` of a synthesizer of its own, rendered offline at `rate`
    // after `events` ([seconds, status, data1, data2], in time order): the
    // two channels' samples.
    async function renderOffline(events, seconds, rate) {
        if (!available()) throw new Error(why || 'the synthesizer is not loaded');
        const audio = new OfflineAudioContext(2, Math.round(seconds * rate), rate);
        const synth = await make(audio);
        // A question to the worklet is answered after every message sent
        // before it: the events are in before the rendering goes on.
        const settled = () => synth.getSFontBankOffset(1);
        const times = [...new Set(events.map((e) => e[0]))].filter((t) => t > 0);
        for (const t of times)
            audio.suspend(t).then(async () => {
                for (const e of events) if (e[0] === t) send(synth, e[1], e[2], e[3]);
                await settled();
                audio.resume();
            });
        for (const e of events) if (e[0] <= 0) send(synth, e[1], e[2], e[3]);
        await settled();
        const rendered = await audio.startRendering();
        return [rendered.getChannelData(0), rendered.getChannelData(1)];
    }

    return {
        prepare, open, message, reset, resume, renderOffline,
        get why() { return why; },
        get started() { return live !== null; },
    };
})();
