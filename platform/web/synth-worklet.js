// SPDX-License-Identifier: MIT
// The synthesizer's audio worklet: FluidSynth (js-synthesizer's libfluidsynth, loaded into this
// scope before this file) renders the game's MIDI messages, each placed at the audio frame the
// page computed from the moment it was due. Messages come through the port as
//   {frame, bytes: Uint8Array}   a short message or a whole system-exclusive one (F0 ... F7)
//   {frame, command}             "power-on", "notes-off" or "sounds-off"
//   {soundfont: ArrayBuffer}     the SoundFont, once, before any message plays
//   {record: frames}             what it renders next, kept for that many frames with the frame
//                                each note began at, then sent back as {recording}
// and a message whose frame has passed plays at the start of the next piece (counted late).
/* global AudioWorkletGlobalScope, sampleRate, currentFrame, registerProcessor, AudioWorkletProcessor */
// js-synthesizer's worklet build hangs its classes on AudioWorkletGlobalScope, not on the global.
const JSSynth = globalThis.JSSynth || AudioWorkletGlobalScope.JSSynth;
class VelmoraSynth extends AudioWorkletProcessor {
  constructor() {
    super();
    this.queue = [];
    this.ready = false;
    this.late = 0;
    this.synth = null;
    this.recording = null;  // {start, samples: Float32Array (both channels' mean), notes, filled}
    this.port.onmessage = (e) => this.receive(e.data);
  }

  receive(m) {
    if (m.soundfont) {
      // libfluidsynth was loaded into this scope before this file and has started by now; the
      // SoundFont loads at once (no promise is awaited here: the audio thread may not run a
      // promise's reactions before it renders).
      try {
        this.synth = new JSSynth.Synthesizer();
        // The desktop's gain: the music sits level with the effects.
        this.synth.init(sampleRate, {initialGain: 0.6});
        this.synth.loadSFont(m.soundfont).catch((err) => this.port.postMessage({error: String(err)}));
        this.ready = true;
        this.port.postMessage({ready: true});
      } catch (err) {
        this.port.postMessage({error: String(err)});
      }
      return;
    }
    if (m.stats) { this.port.postMessage({stats: {late: this.late, frame: currentFrame}}); return; }
    if (m.record) {
      this.recording = {start: null, samples: new Float32Array(m.record), notes: [], filled: 0, late: this.late};
      return;
    }
    // Messages come in the order they were due; keep the queue so when one is out of order.
    let i = this.queue.length;
    while (i > 0 && this.queue[i - 1].frame > m.frame) --i;
    this.queue.splice(i, 0, m);
  }

  play(m, frame) {
    const s = this.synth;
    if (m.command === 'power-on') return s.midiSystemReset();
    if (m.command === 'notes-off') {
      for (let ch = 0; ch < 16; ++ch) { s.midiControl(ch, 64, 0); s.midiAllNotesOff(ch); }
      return;
    }
    if (m.command === 'sounds-off') return s.midiAllSoundsOff();
    const b = m.bytes;
    if (b[0] === 0xF0) {
      let data = b.subarray(1, b[b.length - 1] === 0xF7 ? b.length - 1 : b.length);
      // The songs' GS reset names device 16, as the desktop's synthesizer is set to answer;
      // this one answers the all-call id, so it is sent as such.
      if (data[0] === 0x41 && data[1] === 0x10) { data = Uint8Array.from(data); data[1] = 0x7F; }
      return s.midiSysEx(data);
    }
    const status = b[0], ch = status & 15, d1 = b[1] | 0, d2 = b[2] | 0;
    const r = this.recording;
    if (r && status >> 4 === 0x9 && d2) r.notes.push({frame, ch, key: d1});
    switch (status >> 4) {
      case 0x8: return s.midiNoteOff(ch, d1);
      case 0x9: return d2 ? s.midiNoteOn(ch, d1, d2) : s.midiNoteOff(ch, d1);
      case 0xA: return s.midiKeyPressure(ch, d1, d2);
      case 0xB: return s.midiControl(ch, d1, d2);
      case 0xC: return s.midiProgramChange(ch, d1);
      case 0xD: return s.midiChannelPressure(ch, d1);
      case 0xE: return s.midiPitchBend(ch, d1 | d2 << 7);
      default: return undefined;  // system common and real time: nothing for a synthesizer
    }
  }

  process(inputs, outputs) {
    const out = outputs[0];
    const frames = out[0].length;
    if (!this.ready) return true;
    const end = currentFrame + frames;
    if (this.recording && this.recording.start === null) this.recording.start = currentFrame;
    let done = 0;
    while (done < frames) {
      // Play what is due by here, then render up to where the next message belongs.
      const here = currentFrame + done;
      while (this.queue.length && this.queue[0].frame <= here) {
        const m = this.queue.shift();
        if (m.frame < here && done === 0 && m.frame < currentFrame) ++this.late;
        this.play(m, here);
      }
      const next = this.queue.length ? Math.min(this.queue[0].frame, end) : end;
      const n = next - here;
      this.synth.render(out.map((ch) => ch.subarray(done, done + n)));
      done += n;
    }
    if (this.recording) this.keep(out, frames);
    return true;
  }

  keep(out, frames) {
    const r = this.recording;
    const n = Math.min(frames, r.samples.length - r.filled);
    for (let i = 0; i < n; ++i) {
      let v = 0;
      for (const ch of out) v += ch[i];
      r.samples[r.filled + i] = v / out.length;
    }
    r.filled += n;
    if (r.filled < r.samples.length) return;
    this.recording = null;
    this.port.postMessage({recording: {start: r.start, rate: sampleRate, samples: r.samples, notes: r.notes,
      late: this.late - r.late}}, [r.samples.buffer]);
  }
}
registerProcessor('velmora-synth', VelmoraSynth);
