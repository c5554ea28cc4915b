// SPDX-License-Identifier: MIT
// Event items: what each kind takes from its bytes, what Play and ApplyToPort ask of the
// player, and the text forms.
#include <gtest/gtest.h>

#include "midi/event_kind.h"
#include "recording_player.h"
#include "smf_bytes.h"

using namespace midi;
using namespace smf;

namespace {

// Loads one track of events and returns the player; items are found by class.
struct Song {
    RecordingPlayer p;
    explicit Song(const Bytes& events) { p.Load(song(0, 480, {cat({events, eot(0)})})); }
    template <class T>
    std::vector<T*> all() {
        std::vector<T*> out;
        for (int i = 0; i < p.Events.Count(); ++i)
            if (auto* t = dynamic_cast<T*>(p.Events[i]); t && typeid(*t) == typeid(T))
                out.push_back(t);
        return out;
    }
    template <class T>
    T* first() {
        auto v = all<T>();
        return v.empty() ? nullptr : v.front();
    }
};

Bytes roland(std::uint8_t addrMid, const Bytes& body) {
    Bytes b{0x41, 0x10, 0x45, 0x12, 0x10, addrMid, 0x00};
    append(b, body);
    return b;
}

}  // namespace

TEST(EventItems, ChannelMessagesGetTheirClassKindAndPacking) {
    Song s(cat({ev(0, {0x91, 0x3C, 0x64}), ev(0, {0x91, 0x3C, 0x00}), ev(0, {0x82, 0x40, 0x10}),
                ev(0, {0xA3, 0x01, 0x02}), ev(0, {0xB4, 0x07, 0x64}), ev(0, {0xC5, 0x05}),
                ev(0, {0xD6, 0x33}), ev(0, {0xE7, 0x00, 0x40})}));
    struct Want {
        const char* cls;
        int kind, count, wait;
        bool skip;
        const char* display;
        const char* data;
    };
    const Want want[] = {
        {"TMidiEventItemNoteOn", 1, 2, 0, true, "91 3C 64", "91 3C 64 "},
        {"TMidiEventItemNoteOff", 2, 2, 0, true, "91 3C 00", "91 3C 00 "},
        {"TMidiEventItemNoteOff", 2, 2, 0, true, "82 40 10", "82 40 10 "},
        {"TMidiEventItemShort", 3, 2, 0, false, "A3 01 02", "A3 01 02 "},
        {"TMidiEventItemCtrlChange", 4, 2, 0, false, "B4 07 64", "B4 07 64 "},
        {"TMidiEventItemProgramChange", 5, 1, 10, false, "C5 05 00", "C5 05 "},
        {"TMidiEventItemShort", 6, 1, 0, false, "D6 33 00", "D6 33 "},
        {"TMidiEventItemPitchBend", 7, 2, 0, false, "E7 00 40", "E7 00 40 "},
    };
    std::vector<TMidiEventItemShort*> items;
    for (int i = 0; i < s.p.Events.Count(); ++i)
        if (auto* x = dynamic_cast<TMidiEventItemShort*>(s.p.Events[i])) items.push_back(x);
    ASSERT_EQ(items.size(), std::size(want));
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(items[i]->ClassName(), want[i].cls);
        EXPECT_EQ(items[i]->Kind, want[i].kind);
        EXPECT_EQ(items[i]->DataCount, want[i].count);
        EXPECT_EQ(items[i]->Wait, want[i].wait);
        EXPECT_EQ(items[i]->SkipInChase, want[i].skip);
        EXPECT_EQ(items[i]->DisplayText(), want[i].display);
        EXPECT_EQ(items[i]->DataText(), want[i].data);
        EXPECT_EQ(items[i]->Channel, i < 2 ? 1 : static_cast<int>(i));
    }
    // Velocity 0 stays a note-on on the wire.
    EXPECT_EQ(items[1]->Status, 0x91);
    EXPECT_EQ(items[1]->Msg, 0x003C91u);
    s.p.calls.clear();
    items[1]->Play();
    EXPECT_EQ(s.p.calls, std::vector<std::string>{"short 91 3C 00"});
}

TEST(EventItems, MetaItemsTakeTheirValues) {
    Song s(cat({meta(0, 0x58, {6, 3, 24, 8}), meta(0, 0x58, {2, 0, 24}), tempo(0, 500000),
                meta(0, 0x05, {'l', 'a'}), meta(0, 0x03, {'P', 'i'}), meta(0, 0x06, {'A'}),
                meta(0, 0x7F, {1, 2}), meta(0, 0x01, {'x'})}));
    auto rh = s.all<TMidiEventItemRhythm>();
    ASSERT_EQ(rh.size(), 2u);
    EXPECT_EQ(rh[0]->Numerator, 6);
    EXPECT_EQ(rh[0]->Denominator, 8);
    EXPECT_EQ(rh[0]->ClocksPerClick, 24);
    EXPECT_EQ(rh[0]->DisplayText(), "6/8");
    EXPECT_EQ(rh[0]->DataText(), "FF 06 03 18 08 ");
    EXPECT_EQ(rh[1]->Denominator, 1);
    auto* t = s.first<TMidiEventItemTempo>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Tempo, 500000);
    EXPECT_EQ(t->DisplayText(), "Tempo:500000");
    EXPECT_EQ(t->DataText(), "FF 07 A1 20 ");
    EXPECT_EQ(s.first<TMidiEventItemLyric>()->DisplayText(), "\x89\xCC\x8E\x8C:la");
    EXPECT_EQ(s.first<TMidiEventItemTrackName>()->DisplayText(), "TrackName:Pi");
    EXPECT_EQ(s.first<TMidiEventItemMarker>()->DisplayText(), "Marker:A");
    // Sequencer-specific and text meta events stay general long items.
    auto longs = s.all<TMidiEventItemLong>();
    ASSERT_EQ(longs.size(), 3u);  // 0x7F, 0x01, end of track
    EXPECT_EQ(longs[0]->Kind, kind::Other);
    EXPECT_EQ(longs[1]->Kind, kind::Text);
    EXPECT_EQ(longs[2]->Kind, kind::EndOfTrack);
    EXPECT_EQ(longs[0]->Wait, 10);
    // Side lists refer to the items in reading order.
    EXPECT_EQ(s.p.RhythmItems.Count(), 2);
    EXPECT_EQ(s.p.TempoItems.Count(), 1);
    EXPECT_EQ(s.p.LyricItems.Count(), 1);
    EXPECT_EQ(s.p.MarkerItems.Count(), 1);
}

TEST(EventItems, LongMetaKeepsAllItsBytes) {
    Bytes data(200);
    for (int i = 0; i < 200; ++i) data[static_cast<size_t>(i)] = static_cast<unsigned char>(i);
    Bytes m = meta(0, 0x01, data);
    ASSERT_EQ(m[3], 0x81);  // length 200 needs two bytes
    ASSERT_EQ(m[4], 0x48);
    Song s(m);
    auto* item = s.all<TMidiEventItemLong>().front();
    ASSERT_EQ(item->Bytes.Count(), 201);
    EXPECT_EQ(item->Bytes.Values(0), 0xFF);
    EXPECT_EQ(item->Bytes.Values(200), 199);
    EXPECT_EQ(item->DataString().size(), 200u);
}

TEST(EventItems, ShortDataMakesPrepareFailAndEndsTheTrack) {
    // A tempo of two bytes, a time signature of two, a port event of none: each ends the track.
    for (const Bytes& bad : {meta(0, 0x51, {7, 0xA1}), meta(0, 0x58, {4, 2}), meta(0, 0x21, {})}) {
        RecordingPlayer p;
        p.Load(song(0, 480, {cat({ev(0, {0x90, 1, 1}), bad, ev(10, {0x90, 2, 2}), eot(0)})}));
        ASSERT_EQ(p.LoadWarnings.size(), 1u);
        EXPECT_NE(p.LoadWarnings[0].find("List index out of bounds"), std::string::npos);
        // The note before stays; nothing after the bad event is read; no half item lingers.
        ASSERT_EQ(p.Events.Count(), 1);  // the note (tick 0 is the end: no beat items)
        EXPECT_EQ(p.Events[0]->DisplayText(), "90 01 01");
        EXPECT_EQ(p.TempoItems.Count() + p.RhythmItems.Count(), 0);
    }
}

TEST(EventItems, ResetPatternsAndDisplayMessages) {
    Bytes body(64);
    // Row 0 col 0: bit 4 of entry 8 (body[0]); row 0 col 15: bit 4 of entry 56 (body[48]);
    // row 15 col 14: bit 0 of entry 55 (body[47]).
    body[0] = 0x10;
    body[48] = 0x10;
    body[47] = 0x01;
    Bytes dots = roland(0x01, body);
    dots.push_back(0x00);  // checksum
    dots.push_back(0xF7);
    Bytes text = roland(0x00, {'H', 'i', 0x55, 0xF7});
    Song s(cat({sysex(0, {0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7}),
                sysex(0, {0x41, 0x11, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7}),
                sysex(0, {0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7}), sysex(0, dots),
                sysex(0, text), sysex(0, roland(0x00, {})), ev(0, {0xF7, 0x01, 0xF7})}));
    auto* gs = s.first<TMidiEventItemGSReset>();
    ASSERT_NE(gs, nullptr);
    EXPECT_EQ(gs->Kind, kind::GSReset);
    EXPECT_EQ(gs->Wait, 100);
    auto* gm = s.first<TMidiEventItemGMReset>();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->Kind, kind::GMReset);  // XG system on is sent and folded like a reset
    auto longs = s.all<TMidiEventItemLong>();
    ASSERT_GE(longs.size(), 2u);
    EXPECT_EQ(longs[0]->Kind, kind::SystemExclusive);  // device 11: no pattern
    EXPECT_EQ(longs[0]->Wait, 10);
    EXPECT_EQ(longs[0]->DisplayText(), "F0 41 11 42 12 40 00 7F 00 41 F7 ");
    EXPECT_EQ(longs[1]->Bytes.Values(0), 0xF7);  // an F7 escape is a system exclusive too
    EXPECT_EQ(longs[1]->Kind, kind::SystemExclusive);

    auto* d = s.first<TMidiEventItemLcdDot>();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->SkipInChase);
    EXPECT_EQ(d->Wait, 1);
    ASSERT_EQ(d->Dots.Count(), 256);
    int set = 0;
    for (int i = 0; i < 256; ++i) set += d->Dots.Values(i);
    EXPECT_EQ(set, 3);
    EXPECT_EQ(d->Dots.Values(0 * 16 + 0), 1);
    EXPECT_EQ(d->Dots.Values(0 * 16 + 15), 1);
    EXPECT_EQ(d->Dots.Values(15 * 16 + 14), 1);

    auto texts = s.all<TMidiEventItemLcdStr>();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->Text, "Hi\x55\xF7");
    EXPECT_EQ(texts[1]->Text, "");  // header only
}

TEST(EventItems, DisplayDotsShorterThanTheirPictureEndTheTrack) {
    RecordingPlayer p;
    p.Load(song(0, 480, {cat({ev(0, {0x90, 1, 1}), sysex(0, roland(0x01, Bytes(30))), eot(0)})}));
    EXPECT_EQ(p.LoadWarnings.size(), 1u);
    EXPECT_EQ(p.Events.Count(), 1);
}

TEST(EventItems, PlayAsksThePlayerForWhatEachKindMeans) {
    Bytes body(64);
    Bytes dots = roland(0x01, body);
    Song s(cat({tempo(0, 250000), meta(0, 0x58, {3, 2, 24, 8}), meta(0, 0x05, {'o', 'h'}),
                meta(0, 0x21, {0}), meta(0, 0x03, {'n'}), meta(0, 0x06, {'m'}),
                meta(0, 0x01, {'t'}), sysex(0, {0x7E, 0x7F, 0x09, 0x01, 0xF7}),
                sysex(0, roland(0x00, {'A', 0xF7})), sysex(0, dots),
                sysex(0, {0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7}),
                ev(480, {0x90, 60, 1})}));
    int rhythm[3] = {};
    s.p.OnRhythm = [&](TMidiPlayV*, int n, int d, int c) {
        rhythm[0] = n;
        rhythm[1] = d;
        rhythm[2] = c;
    };
    s.p.calls.clear();
    for (int i = 0; i < s.p.Events.Count(); ++i) s.p.Events[i]->Play();
    const std::vector<std::string> want{
        "tempo 250000",
        "lyric oh",
        "long F0 7E 7F 09 01 F7 ",
        "long F0 41 10 45 12 10 00 00 41 F7 ",
        "lcdstr A\xF7",
        "lcddots 256",
        "long " + s.first<TMidiEventItemLcdDot>()->DisplayText(),
        "long F0 41 10 42 12 40 00 7F 00 41 F7 ",
        "beat 0-0",
        "short 90 3C 01",
    };
    EXPECT_EQ(s.p.calls, want);
    EXPECT_EQ(rhythm[0], 3);
    EXPECT_EQ(rhythm[1], 4);
    EXPECT_EQ(rhythm[2], 24);
}

TEST(EventItems, ApplyToPortRecordsLastingEffects) {
    Song s(cat({ev(0, {0xB3, 0x00, 8}), ev(0, {0xB3, 0x20, 1}), ev(0, {0xE3, 0x00, 0x40}),
                ev(0, {0xC3, 17}), ev(0, {0xB3, 0x07, 90}), ev(0, {0xB3, 0xC8, 5})}));
    for (int i = 0; i < s.p.Events.Count(); ++i) s.p.Events[i]->ApplyToPort();
    const auto& ch = s.p.PortConfigs.Configs(0).Channels[3];
    EXPECT_EQ(ch.Tone.Bank.Data, 136);
    EXPECT_EQ(ch.PitchBend.Data, 8192);
    EXPECT_EQ(ch.Tone.Program, 17);
    EXPECT_EQ(ch.Controls[7].Value, 90);
    EXPECT_EQ(ch.Controls[0].Value, 127);  // bank select goes to the tone, not the controls
    EXPECT_EQ(s.p.PortConfigs.Configs(0).Channels[2].Controls[7].Value, 127);
}

TEST(EventItems, AssignCopiesFieldsButNotSkipInChase) {
    TMidiEventItems list;
    auto* a = list.Create<TMidiEventItemNoteOn>();
    a->Status = 0x90;
    a->Data1 = 60;
    a->Data2 = 100;
    a->Tick = 33;
    a->Time = 44;
    a->Track = 2;
    a->Kind = 1;
    a->Wait = 5;
    a->Index = 9;
    a->SkipInChase = true;
    auto* b = list.Create<TMidiEventItemNoteOn>();
    b->Assign(*a);
    EXPECT_FALSE(b->SkipInChase);
    EXPECT_EQ(b->Data2, 100);
    EXPECT_EQ(b->Tick, 33);
    EXPECT_EQ(b->Time, 44);
    EXPECT_EQ(b->Track, 2);
    EXPECT_EQ(b->Wait, 5);
    EXPECT_EQ(b->Index, 9);
    EXPECT_EQ(b->Owner, &list);
    auto* l1 = list.Create<TMidiEventItemLong>();
    l1->Bytes.Add(0xF0);
    l1->Bytes.Add(0xF7);
    l1->Wait = 3;
    l1->SkipInChase = true;
    auto* l2 = list.Create<TMidiEventItemLong>();
    l2->Bytes.Add(1);
    l2->Assign(*l1);
    EXPECT_EQ(l2->Bytes, l1->Bytes);
    EXPECT_EQ(l2->Wait, 3);
    EXPECT_FALSE(l2->SkipInChase);
    list.Drop(a);
    list.Drop(b);
    list.Drop(l1);
    list.Drop(l2);
}

TEST(EventItems, BeatItemText) {
    TMidiEventItems list;
    auto* v = list.Create<TMidiEventItemVibrant>();
    v->Bar = 3;
    v->Beat = 0;
    EXPECT_EQ(v->DisplayText(), "3-0");
    EXPECT_EQ(v->DataText(), "");
    EXPECT_EQ(v->Kind, 0);
    list.Drop(v);
}
