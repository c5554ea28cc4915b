// SPDX-License-Identifier: MIT
// Whether music recorded from the page keeps the song's own time, two ways:
//   notes   each note began (the frame the synthesizer played it at) where the song puts it,
//           against their median offset from the song: the song's times come from `velmora-midi dump`;
//   sound   each note heard clearly begins in the recording where it begins in the same song
//           rendered offline (`velmora-midi render`, the same SoundFont), both measured at the
//           note's own pitch, so that the instrument's attack cancels out.
'use strict';
const {execFileSync} = require('node:child_process');

// The song's note-ons (a velocity above 0), in milliseconds, in order.
function songNoteTimes(midiTool, song) {
  const dump = execFileSync(midiTool, ['dump', song], {maxBuffer: 64 << 20}).toString();
  const times = [];
  for (const line of dump.split('\n')) {
    const f = line.split('\t');
    if (f[5] === 'TMidiEventItemNoteOn' && !/ 00 ?$/.test(f[7])) times.push(Number(f[2]));
  }
  return times;
}

// Mono samples (-1..1) of a 16-bit WAV file of any channel count.
function readWav(bytes) {
  let at = 12, channels = 0, rate = 0, data = null;
  while (at + 8 <= bytes.length) {
    const id = bytes.toString('latin1', at, at + 4), size = bytes.readUInt32LE(at + 4);
    if (id === 'fmt ') { channels = bytes.readUInt16LE(at + 10); rate = bytes.readUInt32LE(at + 12); }
    if (id === 'data') data = bytes.subarray(at + 8, at + 8 + size);
    at += 8 + size + (size & 1);
  }
  if (!data || !channels) throw new Error('not a WAV file with data');
  const n = Math.floor(data.length / 2 / channels), out = new Float32Array(n);
  for (let i = 0; i < n; ++i) {
    let v = 0;
    for (let c = 0; c < channels; ++c) v += data.readInt16LE((i * channels + c) * 2);
    out[i] = v / channels / 32768;
  }
  return {rate, samples: out};
}

// Where a note's sound begins in `samples`: the moment (ms) the power at its pitch (fundamental
// and octave, in a 20 ms Hann window, 1 ms steps) first reaches half the peak it has within
// 80 ms after `ms`, looked for from 30 ms before; and how far (dB) that peak stands above the
// power 30 to 60 ms before, which says whether the note can be told from what sounded already.
function noteOnset(samples, rate, ms, key) {
  const f0 = 440 * Math.pow(2, (key - 69) / 12), at = Math.round(ms * rate / 1000);
  const win = Math.round(0.02 * rate), hop = rate / 1000;
  const power = (centre) => {
    let sum = 0;
    for (const f of [f0, 2 * f0]) {
      const w = 2 * Math.PI * f / rate, c = 2 * Math.cos(w);
      let s1 = 0, s2 = 0;
      for (let i = 0; i < win; ++i) {
        const j = Math.round(centre) - (win >> 1) + i;
        const x = j >= 0 && j < samples.length ? samples[j] : 0;
        const s0 = x * (0.5 - 0.5 * Math.cos(2 * Math.PI * i / win)) + c * s1 - s2;
        s2 = s1; s1 = s0;
      }
      sum += s1 * s1 + s2 * s2 - c * s1 * s2;
    }
    return sum;
  };
  const series = [];
  for (let d = -60; d <= 80; ++d) series.push([d, power(at + d * hop)]);
  const peak = Math.max(...series.filter(([d]) => d >= 0).map(([, p]) => p));
  const before = Math.max(...series.filter(([d]) => d <= -30).map(([, p]) => p), 1e-20);
  const on = series.find(([d, p]) => d > -30 && p >= peak / 2);
  return {ms: ms + on[0], rise: 10 * Math.log10(peak / before)};
}

// The recorded note-on times (ms, in order) against the song's, from the song's first (the
// recording began before it): the offset between the two clocks, the median of the notes' own
// offsets (so that no single note, the first included, sets where the others are measured
// from), and each note's deviation from the song's time in ms.
function noteDeviations(times, songTimes) {
  if (!times.length) return null;
  const n = Math.min(times.length, songTimes.length);
  const offsets = times.slice(0, n).map((t, k) => t - songTimes[k]).sort((a, b) => a - b);
  const offset = offsets[n >> 1];
  return {offset, deviations: times.map((t, k) => (k < songTimes.length ? t - songTimes[k] - offset : Infinity))};
}

module.exports = {songNoteTimes, readWav, noteOnset, noteDeviations};
