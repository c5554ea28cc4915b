// Reading a Standard MIDI File into the player: header, tracks, events, then the beat items,
// the times in milliseconds and the final numbering.
#include <algorithm>
#include <cmath>

#include "midi/event_kind.h"
#include "midi/midi_play_v.h"
#include "midi/tick_keys.h"
#include "platform/files.h"

namespace midi {

namespace {

// A read that ran into the end of the data: the track ends and no further chunk is read.
bool pastEnd(const std::exception& e) { return dynamic_cast<const EMidiEndOfData*>(&e) != nullptr; }

// Round half to even, exact for |x| < 2^51 in the default rounding mode, without a libm call.
inline double roundHalfEven(double x) {
    constexpr double magic = 6755399441055744.0;  // 1.5 * 2^52
    return x >= 0 ? (x + magic) - magic : (x - magic) + magic;
}

// The running state of ComputeTimes: milliseconds per tick as a 32-bit float, and the rounded
// time at the start of the current tempo segment.
struct SegmentClock {
    float factor;
    std::int64_t base = 0;
    std::int64_t baseTick = 0;
    std::int32_t division;

    explicit SegmentClock(std::int32_t div)
        : factor(static_cast<float>((1.0 / div) * 500000.0 / 1000.0)), division(div) {}

    std::int32_t TimeOf(TMidiEventItemStanderd* item, std::int64_t tick) {
        if (item->Kind == kind::Tempo) {
            base += static_cast<std::int64_t>(
                roundHalfEven(static_cast<double>(tick - baseTick) * static_cast<double>(factor)));
            baseTick = tick;
            std::int32_t tempo;
            if (auto* t = dynamic_cast<TMidiEventItemTempo*>(item))
                tempo = t->Tempo;
            else if (auto* l = dynamic_cast<TMidiEventItemLong*>(item))
                tempo = l->DataNumber(0, 3);
            else
                tempo = 500000;
            factor = static_cast<float>(static_cast<double>(tempo) /
                                        (static_cast<double>(division) * 1000.0));
        }
        const std::int64_t t = base + static_cast<std::int64_t>(roundHalfEven(
                                          static_cast<double>(tick - baseTick) *
                                          static_cast<double>(factor)));
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(t));  // wraps like int32
    }
};

// A beat every quarter note: more than this many is no song but a corrupt length.
constexpr std::int64_t kMaxBeats = std::int64_t{1} << 22;

}  // namespace

void TMidiPlayV::ClearSong() {
    TempoItems.Clear();
    BeatItems.Clear();
    RhythmItems.Clear();
    Events.Clear();
    Tracks.Clear();
    LyricItems.Clear();
    MarkerItems.Clear();
    PortConfigs.Clear();
    PortConfigs.AddConfig();
    // Nothing may keep pointing into the items just freed.
    CurrentTrack = nullptr;
    CurrentBeat = nullptr;
    CurrentRhythm = nullptr;
    LcdDots = nullptr;
    LoadWarnings.clear();
    EndTick = 0;
    EndTime = 0;
}

bool TMidiPlayV::LoadFile(const std::string& fileName) {
    ClearSong();
    return LoadFromMemory(plat::readFile(fileName), fileName);
}

bool TMidiPlayV::LoadFromMemory(std::vector<unsigned char> data, const std::string& name) {
    ClearSong();
    TMidiFileStream stream(std::move(data));
    try {
        bool header = false;
        try {
            header = ReadHeader(stream);
        } catch (const EMidiFileError& e) {
            throw EMidiFileError(std::string("header chunk cut short: ") + e.what());
        }
        if (!header) throw EMidiFileError("not a Standard MIDI File (no \"MThd\" header)");
        if (Division & 0x8000)
            throw EMidiFileError("time-code division (SMPTE frames, 0x" +
                                 HexByte(Division >> 8) + HexByte(Division) +
                                 ") is not supported; only ticks per quarter note are");
        if (Division == 0) throw EMidiFileError("division is 0 ticks per quarter note");
        Events.Reserve(stream.Size() / 3 + 16);
        loadTicks_.clear();
        loadTicks_.reserve(stream.Size() / 3 + 16);
        collectKeys_ = true;
        for (int k = 0; k < TrackCount; ++k) {
            if (stream.AtEnd()) {
                LoadWarnings.push_back("the header names " + std::to_string(TrackCount) +
                                       " track chunks, the data ends after " + std::to_string(k));
                break;
            }
            endOfData_ = false;
            ReadTrack(stream, k);
            if (endOfData_) break;
        }
        collectKeys_ = false;
        if (Events.Empty()) throw EMidiFileError("the file holds no events");
        // SortByTime, MakeBeatItems, SortByTime, ComputeTimes and Renumber, with the ticks
        // kept while reading, so that each item is touched once after it was made.
        if (loadTicks_.size() == static_cast<std::size_t>(Events.Count())) {
            EndTick = *std::max_element(loadTicks_.begin(), loadTicks_.end());
            MakeBeatItems();
            MergeBeatsAndTime();
        } else {  // a subclass added items of its own while reading: the steps one by one
            loadTicks_ = {};
            Events.SortByTime();
            EndTick = Events.Last()->Tick;
            MakeBeatItems();
            Events.SortByTime();
            ComputeTimes();
            Renumber();
        }
        EndTime = Events.Last()->Time;
    } catch (const plat::Error& e) {
        collectKeys_ = false;
        loadTicks_ = {};
        ClearSong();
        throw EMidiFileError(name + ": " + e.what());
    }
    PlayTime = 0;
    UpdatePositionState();
    return true;
}

bool TMidiPlayV::ReadHeader(TMidiFileStream& stream) {
    if (stream.Size() < 4 || stream.ReadChars(4) != "MThd") return false;
    stream.ReadNumber(4);  // the chunk length: the tracks are looked for at offset 14 anyway
    Format = stream.ReadNumber(2);
    TrackCount = stream.ReadNumber(2);
    Division = stream.ReadNumber(2);
    return true;
}

bool TMidiPlayV::ReadTrack(TMidiFileStream& stream, int track) {
    try {
        if (stream.ReadChars(4) != "MTrk") return true;
        auto* t = Tracks.Create<TMidiEventItemTrack>();
        t->Track = track;
        Tracks.Add(t);
        CurrentTrack = t;
        const std::int32_t n = stream.ReadNumber(4);
        stream.SetRemaining(n);
        bool ended = n == 0;
        std::uint32_t tick = 0;  // wraps like the int32 it is kept in
        int previous = 0;
        while (!ended && !stream.ChunkDone()) {
            tick += static_cast<std::uint32_t>(stream.ReadVarLen());
            int status = stream.ReadByte();
            if (status < 0x80) {  // running status: this was the first data byte
                stream.UnreadByte();
                status = previous;
            }
            ended = ParseEvent(Events, stream, track, static_cast<std::int32_t>(tick), status);
            if (collectKeys_) loadTicks_.push_back(static_cast<std::int32_t>(tick));
            previous = status;
        }
        return true;
    } catch (const plat::Error& e) {
        if (pastEnd(e)) endOfData_ = true;
        LoadWarnings.push_back("track " + std::to_string(track) + " ends early: " + e.what());
        return false;
    }
}

namespace {

template <class T>
TMidiEventItemShort* createShort(TMidiEventItems& events) {
    return events.Create<T>();
}

template <class T>
TMidiEventItemLong* createLong(TMidiEventItems& events) {
    return events.Create<T>();
}

}  // namespace

bool TMidiPlayV::ParseEvent(TMidiEventItems& events, TMidiFileStream& stream, int track, int tick,
                            int status) {
    bool ok;
    TMidiEventItemStanderd* made;
    if (status >= 0x80 && status <= 0xEF) {
        TMidiEventItemShort tmp;
        ok = tmp.ReadFromStream(stream, status, track);
        tmp.Owner = &events;
        tmp.Tick = tick;
        tmp.Track = track;
        TMidiEventItemShort* item;
        switch (tmp.Kind) {
            case kind::NoteOn: item = createShort<TMidiEventItemNoteOn>(events); break;
            case kind::NoteOff: item = createShort<TMidiEventItemNoteOff>(events); break;
            case kind::ControlChange: item = createShort<TMidiEventItemCtrlChange>(events); break;
            case kind::ProgramChange:
                item = createShort<TMidiEventItemProgramChange>(events);
                tmp.Wait = 10;
                break;
            case kind::PitchBend: item = createShort<TMidiEventItemPitchBend>(events); break;
            default: item = createShort<TMidiEventItemShort>(events); break;
        }
        item->AssignShort(tmp);
        made = item;
    } else {
        TMidiEventItemLong tmp;
        ok = tmp.ReadFromStream(stream, status, track);
        MatchWaitItems(events, &tmp);
        tmp.Owner = &events;
        tmp.Tick = tick;
        tmp.Track = track;
        TMidiEventItemLong* item;
        switch (tmp.Kind) {
            case kind::GMReset: item = createLong<TMidiEventItemGMReset>(events); break;
            case kind::GSReset: item = createLong<TMidiEventItemGSReset>(events); break;
            case kind::Tempo: item = createLong<TMidiEventItemTempo>(events); break;
            case kind::TrackName: item = createLong<TMidiEventItemTrackName>(events); break;
            case kind::Lyric: item = createLong<TMidiEventItemLyric>(events); break;
            case kind::Marker: item = createLong<TMidiEventItemMarker>(events); break;
            case kind::TimeSignature: item = createLong<TMidiEventItemRhythm>(events); break;
            case kind::Port: item = createLong<TMidiEventItemPort>(events); break;
            case kind::LcdDots: item = createLong<TMidiEventItemLcdDot>(events); break;
            case kind::LcdText: item = createLong<TMidiEventItemLcdStr>(events); break;
            default:
                item = createLong<TMidiEventItemLong>(events);
                tmp.Wait = 10;
                break;
        }
        item->Bytes.Raw() = std::move(tmp.Bytes.Raw());
        item->Wait = tmp.Wait;
        item->AssignBase(tmp);
        made = item;
    }
    try {
        made->Prepare();
    } catch (...) {
        events.Drop(made);
        throw;
    }
    events.Add(made);
    return ok;
}

void TMidiPlayV::MatchWaitItems(TMidiEventItems&, TMidiEventItemLong* item) {
    const auto& bytes = item->Bytes.Raw();
    for (int i = 0; i < WaitItems.Count(); ++i) {
        const TMidiWaitItem& w = WaitItems.Items(i);
        const auto& pattern = w.Bytes.Raw();
        if (pattern.size() > bytes.size()) continue;
        if (std::equal(pattern.begin(), pattern.end(), bytes.begin())) {
            item->Wait = w.Wait;
            item->Kind = w.Kind;
        }
    }
}

void TMidiPlayV::MakeBeatItems() {
    if (EndTick <= 0) return;
    const std::int64_t beats = (static_cast<std::int64_t>(EndTick) - 1) / Division + 1;
    if (beats > kMaxBeats)
        throw EMidiFileError("song too long: its last event lies " + std::to_string(beats) +
                             " quarter notes from the start");
    Events.Reserve(static_cast<std::size_t>(Events.Count() + beats));
    // The time signature in effect moves forward with the beats; a song without one counts 4/4.
    const int rhythms = RhythmItems.Count();
    int cursor = 0;
    std::int32_t beat = 0;
    std::int32_t bar = 0;
    for (std::int64_t tick = 0; tick < EndTick; tick += Division) {
        while (cursor < rhythms && RhythmItems[cursor]->Tick < tick) ++cursor;
        std::int32_t numerator = 4;
        if (rhythms > 0) {
            const auto* r = RhythmItems[cursor == rhythms ? rhythms - 1 : (cursor == 0 ? 0 : cursor - 1)];
            numerator = static_cast<const TMidiEventItemRhythm*>(r)->Numerator;
        }
        auto* v = Events.Create<TMidiEventItemVibrant>();
        v->Tick = static_cast<std::int32_t>(tick);
        v->Beat = beat;
        v->Bar = bar;
        BeatItems.Add(v);
        Events.Add(v);
        if (++beat >= numerator) {
            beat = 0;
            ++bar;
        }
    }
}

void TMidiPlayV::ComputeTimes() {
    SegmentClock clock(Division);
    const int n = Events.Count();
    for (int i = 0; i < n; ++i) Events[i]->Time = clock.TimeOf(Events[i], Events[i]->Tick);
}

namespace {

// One run of ascending ticks during the final merge: its next position and its end.
struct RunHead {
    std::uint64_t key;  // TickKey(tick, position): equal ticks leave by position
    std::uint32_t end;
};

// Restores the min-heap order of `heap` below its top after the top changed.
void siftDown(std::vector<RunHead>& heap) {
    const std::size_t n = heap.size();
    std::size_t i = 0;
    const RunHead moving = heap[0];
    for (;;) {
        std::size_t c = 2 * i + 1;
        if (c >= n) break;
        if (c + 1 < n && heap[c + 1].key < heap[c].key) ++c;
        if (moving.key <= heap[c].key) break;
        heap[i] = heap[c];
        i = c;
    }
    heap[i] = moving;
}

}  // namespace

void TMidiPlayV::MergeBeatsAndTime() {
    // Events holds the read items track after track, then the beat items. Each track (each
    // ascending stretch of ticks) is a run; merging the runs by (tick, position) gives exactly
    // the stable tick order of two SortByTime calls, and the times and numbers are set on the
    // way.
    std::vector<TMidiEventItemStanderd*>& items = Events.items_;
    const std::size_t total = items.size();
    for (std::size_t p = loadTicks_.size(); p < total; ++p) loadTicks_.push_back(items[p]->Tick);
    std::vector<RunHead> heap;
    std::size_t start = 0;
    for (std::size_t p = 1; p <= total; ++p)
        if (p == total || loadTicks_[p] < loadTicks_[p - 1]) {
            heap.push_back({TickKey(loadTicks_[start], start), static_cast<std::uint32_t>(p)});
            start = p;
        }
    std::make_heap(heap.begin(), heap.end(),
                   [](const RunHead& a, const RunHead& b) { return a.key > b.key; });
    std::vector<TMidiEventItemStanderd*> merged(total);
    SegmentClock clock(Division);
    for (std::size_t pos = 0; pos < total; ++pos) {
        RunHead& top = heap.front();
        const std::size_t from = KeyPosition(top.key);
        TMidiEventItemStanderd* item = items[from];
        item->Time = clock.TimeOf(item, loadTicks_[from]);
        item->Index = static_cast<std::int32_t>(pos);
        merged[pos] = item;
        if (from + 1 < top.end) {
            // This run's next item is wanted again after the other runs had their turn; ask
            // for its memory now, so that the tracks' items interleaved do not stall the merge.
            __builtin_prefetch(items[from + 1], 1);
            top.key = TickKey(loadTicks_[from + 1], from + 1);
        } else {
            top = heap.back();
            heap.pop_back();
            if (heap.empty()) continue;
        }
        siftDown(heap);
    }
    items.swap(merged);
    loadTicks_ = {};
}

void TMidiPlayV::Renumber() {
    const int n = Events.Count();
    for (int i = 0; i < n; ++i) Events[i]->Index = i;
}

void TMidiPlayV::UpdatePositionState() {
    CurrentBeat = static_cast<TMidiEventItemVibrant*>(BeatItems.ItemAtTick(PlayTick));
    CurrentRhythm = static_cast<TMidiEventItemRhythm*>(RhythmItems.ItemAtTick(PlayTick));
    auto* tempo = static_cast<TMidiEventItemTempo*>(TempoItems.ItemAtTick(PlayTick));
    // A song without tempo events runs at the standard 500000 us per quarter note.
    CurrentTempo = tempo != nullptr ? tempo->Tempo : 500000;
    auto* lyric = static_cast<TMidiEventItemLyric*>(LyricItems.ItemBeforeTick(PlayTick));
    CurrentLyric = lyric != nullptr ? lyric->Text : std::string();
}

}  // namespace midi
