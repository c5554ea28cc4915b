// SPDX-License-Identifier: MIT
// Reading a Standard MIDI File into the player: header, tracks, events and the beat items.
// Putting the song in time order with its times in ms is play_v_order.cpp.
#include <algorithm>
#include <climits>

#include "cli/i18n.h"
#include "midi/event_kind.h"
#include "midi/midi_play_v.h"
#include "platform/files.h"

namespace midi {

namespace {

// A read that ran into the end of the data: the track ends and no further chunk is read.
bool pastEnd(const std::exception& e) { return dynamic_cast<const EMidiEndOfData*>(&e) != nullptr; }

// A beat every quarter note; past this many (36 hours at 120 beats a minute) the song is
// damaged rather than long, and its beats stop while its events still play.
constexpr std::int64_t kMaxBeats = std::int64_t{1} << 18;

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
    ClearSong();  // a file that cannot be read leaves no song either
    return loadSong(plat::readFile(fileName, plat::limits::kSong), fileName);
}

bool TMidiPlayV::LoadFromMemory(std::vector<unsigned char> data, const std::string& name) {
    ClearSong();
    return loadSong(std::move(data), name);
}

bool TMidiPlayV::loadSong(std::vector<unsigned char> data, const std::string& name) {
    readRuns_.clear();
    maxReadTick_ = INT32_MIN;
    loading_ = true;
    try {
        {
            TMidiFileStream stream(std::move(data));
            bool header = false;
            try {
                header = ReadHeader(stream);
            } catch (const EMidiFileError& e) {
                throw EMidiFileError(std::string(_("header chunk cut short: ")) + e.what());
            }
            if (!header) throw EMidiFileError(_("not a Standard MIDI File (no \"MThd\" header)"));
            if (Division & 0x8000)
                throw EMidiFileError(cli::fmt(_("time-code division (SMPTE frames, 0x%s) is not "
                                                "supported; only ticks per quarter note are"),
                                              (HexByte(Division >> 8) + HexByte(Division)).c_str()));
            if (Division == 0) throw EMidiFileError(_("division is 0 ticks per quarter note"));
            for (int k = 0; k < TrackCount; ++k) {
                if (stream.AtEnd()) {
                    LoadWarnings.push_back(
                        cli::fmt(_("the header names %d track chunks, the data ends after %d"),
                                 static_cast<int>(TrackCount), k));
                    break;
                }
                endOfData_ = false;
                ReadTrack(stream, k);
                if (endOfData_) break;
            }
        }  // the file's bytes are not needed any more: their memory goes before the ordering
        if (readRuns_.empty()) throw EMidiFileError(_("the file holds no events"));
        EndTick = maxReadTick_;
        MakeBeatItems();
        loading_ = false;
        putInTimeOrder();
        EndTime = Events.Last()->Time;
    } catch (const plat::Error& e) {
        loading_ = false;
        readRuns_ = {};
        ClearSong();
        throw EMidiFileError(name + ": " + e.what());
    } catch (...) {
        loading_ = false;
        readRuns_ = {};
        ClearSong();
        throw;
    }
    readRuns_ = {};
    PlayTime = 0;
    UpdatePositionState();
    return true;
}

bool TMidiPlayV::ReadHeader(TMidiFileStream& stream) {
    if (stream.Size() < 4 || stream.ReadChars(4) != "MThd") return false;
    const std::uint32_t length = static_cast<std::uint32_t>(stream.ReadNumber(4));
    Format = stream.ReadNumber(2);
    TrackCount = stream.ReadNumber(2);
    Division = stream.ReadNumber(2);
    // A longer header (a later version of the format) has fields this reader does not know;
    // the first track chunk follows them. A length past the end of the data is not believed.
    if (length > 6) stream.SkipIfThere(length - 6);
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
            // Only channel messages set the status that later data bytes repeat; meta events
            // and system-exclusive messages in between leave it as it was.
            if (status >= 0x80 && status <= 0xEF) previous = status;
        }
        // Bytes after the end of the track belong to no event; the next chunk starts after them.
        stream.SkipRestOfChunk();
        return true;
    } catch (const plat::Error& e) {
        if (pastEnd(e))
            endOfData_ = true;
        else
            stream.SkipRestOfChunk();  // the next track chunk is where this one's length says
        LoadWarnings.push_back(cli::fmt(_("track %d ends early: %s"), static_cast<int>(track), e.what()));
        return false;
    }
}

void TMidiPlayV::noteMade(TMidiEventItemStanderd* item) {
    if (!loading_) {
        Events.Add(item);
        return;
    }
    // A new run wherever the ticks go down (a new track, or a tick sum that wrapped).
    if (readRuns_.empty() || item->Tick < lastRunTick_) readRuns_.push_back({item, 0});
    ++readRuns_.back().count;
    lastRunTick_ = item->Tick;
    maxReadTick_ = std::max(maxReadTick_, item->Tick);
}

namespace {

template <class T>
TMidiEventItemShort* makeShort(TMidiEventItems& events, TMidiEventItemShort& read) {
    T* item = events.Create<T>();
    read.Owner = item->Owner;
    item->AssignShort(read);
    item->T::Prepare();  // the class is known here: no virtual call
    return item;
}

}  // namespace

bool TMidiPlayV::ParseEvent(TMidiEventItems& events, TMidiFileStream& stream, int track, int tick,
                            int status) {
    bool ok;
    TMidiEventItemStanderd* made;
    if (status >= 0x80 && status <= 0xEF) {
        TMidiEventItemShort read;
        ok = read.ReadFromStream(stream, status, track);
        read.Tick = tick;
        read.Track = track;
        switch (read.Kind) {
            case kind::NoteOn:
                made = makeShort<TMidiEventItemNoteOn>(events, read);
                break;
            case kind::NoteOff:
                made = makeShort<TMidiEventItemNoteOff>(events, read);
                break;
            case kind::ControlChange:
                made = makeShort<TMidiEventItemCtrlChange>(events, read);
                break;
            case kind::ProgramChange:
                read.Wait = 10;
                made = makeShort<TMidiEventItemProgramChange>(events, read);
                break;
            case kind::PitchBend:
                made = makeShort<TMidiEventItemPitchBend>(events, read);
                break;
            default:
                made = makeShort<TMidiEventItemShort>(events, read);
                break;
        }
    } else {
        TMidiEventItemLong read;
        ok = read.ReadFromStream(stream, status, track);
        MatchWaitItems(events, &read);
        read.Tick = tick;
        read.Track = track;
        TMidiEventItemLong* item;
        switch (read.Kind) {
            case kind::GMReset:
                item = events.Create<TMidiEventItemGMReset>();
                break;
            case kind::GSReset:
                item = events.Create<TMidiEventItemGSReset>();
                break;
            case kind::Tempo:
                item = events.Create<TMidiEventItemTempo>();
                break;
            case kind::TrackName:
                item = events.Create<TMidiEventItemTrackName>();
                break;
            case kind::Lyric:
                item = events.Create<TMidiEventItemLyric>();
                break;
            case kind::Marker:
                item = events.Create<TMidiEventItemMarker>();
                break;
            case kind::TimeSignature:
                item = events.Create<TMidiEventItemRhythm>();
                break;
            case kind::Port:
                item = events.Create<TMidiEventItemPort>();
                break;
            case kind::LcdDots:
                item = events.Create<TMidiEventItemLcdDot>();
                break;
            case kind::LcdText:
                item = events.Create<TMidiEventItemLcdStr>();
                break;
            default:
                item = events.Create<TMidiEventItemLong>();
                read.Wait = 10;
                break;
        }
        read.Owner = item->Owner;
        item->Bytes.Raw() = std::move(read.Bytes.Raw());
        item->Wait = read.Wait;
        item->AssignBase(read);
        try {
            item->Prepare();
        } catch (...) {
            events.Drop(item);
            throw;
        }
        made = item;
    }
    noteMade(made);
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
    std::int64_t beats = (static_cast<std::int64_t>(EndTick) - 1) / Division + 1;
    if (beats > kMaxBeats) {
        LoadWarnings.push_back(cli::fmt(_("the last event lies %s quarter notes from the start; "
                                          "beat items stop after the first %s"),
                                        std::to_string(beats).c_str(),
                                        std::to_string(kMaxBeats).c_str()));
        beats = kMaxBeats;
    }
    if (!loading_) Events.Reserve(static_cast<std::size_t>(Events.Count() + beats));
    // The time signature in effect moves forward with the beats: one at a beat's own tick
    // counts for that beat. A song without one counts 4/4.
    const int rhythms = RhythmItems.Count();
    int cursor = 0;
    std::int32_t beat = 0;
    std::int32_t bar = 0;
    for (std::int64_t i = 0; i < beats; ++i) {
        const std::int64_t tick = i * Division;
        while (cursor < rhythms && RhythmItems[cursor]->Tick <= tick) ++cursor;
        std::int32_t numerator = 4;
        if (rhythms > 0)
            numerator =
                static_cast<const TMidiEventItemRhythm*>(RhythmItems[cursor == 0 ? 0 : cursor - 1])
                    ->Numerator;
        auto* v = Events.Create<TMidiEventItemVibrant>();
        v->Tick = static_cast<std::int32_t>(tick);
        v->Beat = beat;
        v->Bar = bar;
        BeatItems.Add(v);
        noteMade(v);
        if (++beat >= numerator) {
            beat = 0;
            ++bar;
        }
    }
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
