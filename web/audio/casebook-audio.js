'use strict';

// The game's sound in the browser, on Web Audio: one music track and short effects, named by the
// asset names the game uses ("BackGroundMusic.mp3"). The page makes one player before the game
// runs, as globalThis.casebookAudio, and hands it every sound file of each asset package as the
// package arrives; the game's calls reach it through engine/web/WebAudio.js.
//
// A browser lets sound start only once the player has touched the page, so the AudioContext is
// made, or resumed, on a pointerdown, touchend or keydown (or when the page calls unlock() from a
// gesture of its own). Until the context is there and a sound is decoded:
//   - the music asked for last waits, and starts as soon as both are there, in either order;
//   - an effect is dropped, not kept for later: a tap heard seconds after the tap is worse than
//     none, and effects never pile up.
// Nothing here throws at the game: a sound that is missing or will not decode is one console line
// and silence.
//
// Volumes and an effect's gain are 0 (silent) to 1 (full), clamped, and what is not a number is 0.
// Pan is -1 (left) to 1 (right); pitch is a playback rate, 1 as recorded.
//
// The mix has the desktop's levels (engine/MixLevels.h, whose numbers are repeated here): the
// music and the effects (voices included) each go through a fixed trim under full scale, with
// the game's volume on top, so that a find sound and a praise voice over the music peak below
// the clipper's knee; the sum then goes through the same soft clipper, a WaveShaperNode, which
// leaves it as it is up to the knee and never lets it reach full scale.
class CasebookAudio {
    // The pack's sounds are written at 44.1 kHz: the context runs at that rate where the browser
    // allows it, so that no sound is resampled to play (the browser resamples the mix once, to
    // the device's rate), and sounds that arrive before the context exists are decoded at it too.
    static #kSampleRate = 44100;
    // Playback rates an effect may ask for; outside them a sound is no longer itself.
    static #kLowestPitch = 0.25;
    static #kHighestPitch = 4;
    static #kGestures = ['pointerdown', 'touchend', 'keydown'];
    // As engine/MixLevels.h.
    static #kMusicBusGain = 0.4;
    static #kEffectsBusGain = 0.5;
    static #kClipKnee = 0.8;
    static #kClipCeiling = 0.97;
    // A WaveShaperNode reads its curve for inputs of -1..1 and holds the ends beyond: the sum is
    // scaled down by this before it, so that sums of up to this many times full scale are bent
    // as the desktop bends them (larger ones are held at the ceiling, as there).
    static #kClipRange = 8;
    // Points of the curve, odd so that silence is one of them; it is read between them linearly,
    // which is exact where the curve is straight, up to the knee.
    static #kClipPoints = 8193;

    #context = null;
    // Whether the context was handed in (rendering offline): it plays whatever its state.
    #contextGiven = false;
    #decoder = null;  // an OfflineAudioContext, for sounds that arrive before the context
    #musicGain = null;
    #effectsGain = null;
    #musicMeter = null;
    #effectsMeter = null;
    #musicVolume = 1;
    #effectsVolume = 1;
    // name -> {buffer, failed, decoded}: buffer once decoded, failed if it would not decode,
    // decoded the promise of either.
    #sounds = new Map();
    // The music asked for that has not started yet, {name, loop}, or null.
    #wantedMusic = null;
    // The music started, {name, source, startedAt}, until it ends or another is asked for.
    #music = null;
    // Effect id -> {name, source, level, panner}, from its start until it ends or is stopped.
    #effects = new Map();
    // Names already warned of, so that an effect tapped again and again warns once.
    #warned = new Set();

    // `context` is for rendering the mix rather than hearing it: an OfflineAudioContext (or
    // another) the player plays on from the start, whatever its state, instead of one made at
    // the first gesture. Without it, the page's player.
    constructor({context = null} = {}) {
        if (context) {
            this.#contextGiven = true;
            this.#connect(context);
            return;
        }
        if (typeof document !== 'undefined') {
            // Kept for the page's life: a context the system suspends later (a phone call, a
            // locked screen) is resumed by the next gesture, and a pointerdown of a touch, which
            // does not count as a gesture everywhere, is followed by its touchend.
            const onGesture = () => this.unlock();
            for (const type of CasebookAudio.#kGestures) {
                document.addEventListener(type, onGesture, {passive: true, capture: true});
            }
        }
    }

    // Starts decoding a sound file ahead of its first use. `data` is an ArrayBuffer, which is
    // handed over (decoding detaches it), or a view, whose bytes are copied. Returns a promise of
    // whether it decoded. A name added again keeps its first sound.
    addSound(name, data) {
        const known = this.#sounds.get(name);
        if (known) {
            return known.decoded;
        }
        const sound = {buffer: null, failed: false, decoded: null};
        this.#sounds.set(name, sound);
        sound.decoded = this.#decode(CasebookAudio.#ownBytes(data)).then(
            (buffer) => {
                sound.buffer = buffer;
                this.#startWantedMusic();
                return true;
            },
            (error) => {
                sound.failed = true;
                console.warn(`CasebookAudio: the sound "${name}" does not decode (${error})`);
                if (this.#wantedMusic && this.#wantedMusic.name === name) {
                    this.#wantedMusic = null;
                }
                return false;
            });
        return sound.decoded;
    }

    // Replaces the music. A looping track loops on its decoded samples, with no gap at the seam.
    playMusic(name, loop) {
        this.#stopMusic();
        const sound = this.#sounds.get(name);
        if (!sound) {
            // Kept as wanted all the same: its package may still be on its way.
            console.log(`CasebookAudio: no sound "${name}" has been added for the music`);
        } else if (sound.failed) {
            console.log(`CasebookAudio: the music "${name}" does not decode and is not played`);
            return;
        }
        this.#wantedMusic = {name: String(name), loop: Boolean(loop)};
        this.#startWantedMusic();
    }

    setMusicVolume(volume) {
        this.#musicVolume = CasebookAudio.#unit(volume);
        if (this.#musicGain) {
            this.#musicGain.gain.value = this.#musicVolume;
        }
    }

    // Plays one effect under the game's id. Before the context runs, or while its sound is not
    // decoded, it is not heard at all.
    playEffect(id, name, loop, pitch, pan, gain) {
        const context = this.#context;
        if (!context || (context.state !== 'running' && !this.#contextGiven)) {
            return;
        }
        const sound = this.#sounds.get(name);
        if (!sound || !sound.buffer) {
            if (!this.#warned.has(name)) {
                this.#warned.add(name);
                console.warn(`CasebookAudio: the effect "${name}" is not decoded yet and is not played`);
            }
            return;
        }
        // An id names one sound: one asked for again replaces it.
        this.stopEffect(id);
        const source = context.createBufferSource();
        source.buffer = sound.buffer;
        source.loop = Boolean(loop);
        source.playbackRate.value = CasebookAudio.#pitch(pitch);
        const level = context.createGain();
        level.gain.value = CasebookAudio.#unit(gain);
        source.connect(level);
        let panner = null;
        if (typeof context.createStereoPanner === 'function') {
            panner = context.createStereoPanner();
            panner.pan.value = CasebookAudio.#pan(pan);
            level.connect(panner);
            panner.connect(this.#effectsGain);
        } else {
            level.connect(this.#effectsGain);
        }
        const effect = {name: String(name), source, level, panner};
        // 'ended' comes for a sound that ran out and for one stopped; only the entry that is
        // still this sound's is removed, so the id, once ended, names nothing.
        source.addEventListener('ended', () => {
            if (this.#effects.get(id) === effect) {
                this.#effects.delete(id);
            }
            source.disconnect();
            level.disconnect();
            if (panner) {
                panner.disconnect();
            }
        });
        this.#effects.set(id, effect);
        source.start();
    }

    // Stops the effect of that id if it still plays; an unknown or ended id stops nothing.
    stopEffect(id) {
        const effect = this.#effects.get(id);
        if (!effect) {
            return;
        }
        this.#effects.delete(id);
        effect.source.stop();
    }

    setEffectsVolume(volume) {
        this.#effectsVolume = CasebookAudio.#unit(volume);
        if (this.#effectsGain) {
            this.#effectsGain.gain.value = this.#effectsVolume;
        }
    }

    // Makes the context, or resumes it, and starts the music waiting for it. Called on each
    // gesture; a page may call it from a gesture handler of its own. Outside a gesture the
    // browser may keep the context suspended until the next one.
    unlock() {
        if (this.#contextGiven) {
            return;
        }
        const context = this.#ensureContext();
        if (!context || context.state === 'running' || context.state === 'closed') {
            return;
        }
        const resumed = context.resume();
        if (resumed && typeof resumed.catch === 'function') {
            resumed.catch(() => {});  // refused outside a gesture: the next gesture asks again
        }
    }

    // What plays, for tests and for looking at from the console: a copy, read from the nodes
    // themselves where there are nodes. The levels are the loudest sample the meters see now
    // (0..1 and beyond), after the volumes.
    state() {
        const context = this.#context;
        const music = this.#music;
        return {
            context: context ? context.state : 'none',
            time: context ? context.currentTime : 0,
            sampleRate: context ? context.sampleRate : 0,
            music: music ? {
                name: music.name,
                loop: music.source.loop,
                duration: music.source.buffer.duration,
                startedAt: music.startedAt,
            } : null,
            wantedMusic: this.#wantedMusic ? this.#wantedMusic.name : null,
            musicVolume: this.#musicVolume,
            effectsVolume: this.#effectsVolume,
            musicGain: this.#musicGain ? this.#musicGain.gain.value : null,
            effectsGain: this.#effectsGain ? this.#effectsGain.gain.value : null,
            musicLevel: CasebookAudio.#peak(this.#musicMeter),
            effectsLevel: CasebookAudio.#peak(this.#effectsMeter),
            effects: [...this.#effects].map(([id, effect]) => ({
                id,
                name: effect.name,
                loop: effect.source.loop,
                duration: effect.source.buffer.duration,
                pitch: effect.source.playbackRate.value,
                pan: effect.panner ? effect.panner.pan.value : 0,
                gain: effect.level.gain.value,
            })),
            decoded: [...this.#sounds].filter(([, sound]) => sound.buffer).map(([name]) => name),
        };
    }

    #ensureContext() {
        if (this.#context) {
            return this.#context;
        }
        const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
        if (!Context) {
            return null;
        }
        let context;
        try {
            context = new Context({sampleRate: CasebookAudio.#kSampleRate});
        } catch (error) {
            context = new Context();  // a browser that will not run at that rate
        }
        this.#connect(context);
        this.#startWantedMusic();
        return context;
    }

    // The player's nodes on `context`: music -> its volume -> its trim -> its meter -> the
    // clipper -> the speakers, and the same for the effects.
    #connect(context) {
        this.#context = context;
        const clipper = CasebookAudio.#makeClipper(context);
        const bus = (volume, trim) => {
            const gain = context.createGain();
            gain.gain.value = volume;
            const trimmed = context.createGain();
            trimmed.gain.value = trim;
            const meter = context.createAnalyser();
            gain.connect(trimmed);
            trimmed.connect(meter);
            meter.connect(clipper);
            return {gain, meter};
        };
        ({gain: this.#musicGain, meter: this.#musicMeter} = bus(this.#musicVolume, CasebookAudio.#kMusicBusGain));
        ({gain: this.#effectsGain, meter: this.#effectsMeter} = bus(this.#effectsVolume, CasebookAudio.#kEffectsBusGain));
    }

    // The soft clipper on the summed mix, connected to the speakers; returns its input.
    static #makeClipper(context) {
        const input = context.createGain();
        input.gain.value = 1 / CasebookAudio.#kClipRange;
        const shaper = context.createWaveShaper();
        const points = CasebookAudio.#kClipPoints;
        const curve = new Float32Array(points);
        for (let i = 0; i < points; ++i) {
            const sum = CasebookAudio.#kClipRange * (2 * i / (points - 1) - 1);
            curve[i] = CasebookAudio.softClip(sum);
        }
        shaper.curve = curve;
        input.connect(shaper);
        shaper.connect(context.destination);
        return input;
    }

    // One sample of the summed mix, as engine::softClip: unchanged up to the knee in size, bent
    // smoothly above it towards the ceiling, which it never passes; same sign.
    static softClip(sample) {
        const number = Number(sample);
        if (Number.isNaN(number)) {
            return 0;
        }
        const size = Math.abs(number);
        const knee = CasebookAudio.#kClipKnee;
        if (size <= knee) {
            return number;
        }
        const range = CasebookAudio.#kClipCeiling - knee;
        return Math.sign(number) * (knee + range * Math.tanh((size - knee) / range));
    }

    // Starts the music asked for once the context is there and its sound decoded. Started on a
    // context the browser still holds suspended, it is heard from the moment it resumes.
    #startWantedMusic() {
        const wanted = this.#wantedMusic;
        const context = this.#context;
        if (!wanted || !context) {
            return;
        }
        const sound = this.#sounds.get(wanted.name);
        if (!sound || !sound.buffer) {
            return;
        }
        this.#wantedMusic = null;
        const source = context.createBufferSource();
        source.buffer = sound.buffer;
        source.loop = wanted.loop;
        source.connect(this.#musicGain);
        const music = {name: wanted.name, source, startedAt: context.currentTime};
        source.addEventListener('ended', () => {
            if (this.#music === music) {
                this.#music = null;
            }
            source.disconnect();
        });
        this.#music = music;
        source.start();
    }

    #stopMusic() {
        this.#wantedMusic = null;
        const music = this.#music;
        if (music) {
            this.#music = null;
            music.source.stop();
        }
    }

    #decode(bytes) {
        let decoder = this.#context;
        if (!decoder) {
            const Offline = globalThis.OfflineAudioContext || globalThis.webkitOfflineAudioContext;
            if (!Offline) {
                return Promise.reject(new Error('this browser has no Web Audio'));
            }
            // A context that never renders: decoding alone needs no gesture.
            this.#decoder = this.#decoder || new Offline(1, 1, CasebookAudio.#kSampleRate);
            decoder = this.#decoder;
        }
        return new Promise((resolve, reject) => {
            // The callbacks, which every browser calls; the promise some also return is settled
            // the same way, and its rejection is caught so that it is not reported twice.
            const fail = (error) => reject(error || new Error('not audio'));
            const returned = decoder.decodeAudioData(bytes, resolve, fail);
            if (returned && typeof returned.catch === 'function') {
                returned.catch(() => {});
            }
        });
    }

    // The bytes to decode: an ArrayBuffer itself, a view's bytes copied out of what it views.
    static #ownBytes(data) {
        if (ArrayBuffer.isView(data)) {
            return new Uint8Array(data.buffer, data.byteOffset, data.byteLength).slice().buffer;
        }
        return data;
    }

    static #unit(value) {
        const number = Number(value);
        return Number.isNaN(number) ? 0 : Math.min(1, Math.max(0, number));
    }

    static #pan(value) {
        const number = Number(value);
        return Number.isNaN(number) ? 0 : Math.min(1, Math.max(-1, number));
    }

    static #pitch(value) {
        const number = Number(value);
        if (!(number > 0) || !Number.isFinite(number)) {
            return 1;
        }
        return Math.min(CasebookAudio.#kHighestPitch, Math.max(CasebookAudio.#kLowestPitch, number));
    }

    static #peak(meter) {
        if (!meter || typeof meter.getFloatTimeDomainData !== 'function') {
            return 0;
        }
        const samples = new Float32Array(meter.fftSize);
        meter.getFloatTimeDomainData(samples);
        let peak = 0;
        for (const sample of samples) {
            peak = Math.max(peak, Math.abs(sample));
        }
        return peak;
    }
}

// A class declaration of a script is seen by the page's other scripts but is no property of the
// window; this makes it one too, for a page that looks for it there.
globalThis.CasebookAudio = CasebookAudio;
