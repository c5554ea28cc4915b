// SPDX-License-Identifier: MIT
// ALSA sequencer ports: one shared sequencer client, one source port per open device.
#include "platform/alsa_midi.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <mutex>

#include "cli/i18n.h"
#include "platform/alsa_quiet.h"

namespace plat {

namespace {

// The sequencer client and the lock every call on it takes.
struct Sequencer {
    std::mutex mutex;
    snd_seq_t* seq = nullptr;
    // Set before the first attempt, so a failed open is not repeated: later callers get the null
    // handle, and failure still holds the reason.
    bool tried = false;
    std::string failure;  // why it did not open, said when a port is asked for
};

Sequencer& sequencer() {
    static Sequencer* s = new Sequencer;  // never destroyed: devices may be closed at exit
    return *s;
}

// Opens the sequencer on first use; the caller holds the lock.
snd_seq_t* seqLocked(Sequencer& s) {
    if (s.tried) return s.seq;
    s.tried = true;
    quietAlsaLib();
    int err = snd_seq_open(&s.seq, "default", SND_SEQ_OPEN_OUTPUT, 0);
    if (err < 0) {
        // Only a port asked for says so: listing the devices (which every player does) finds none.
        s.seq = nullptr;
        s.failure = snd_strerror(err);
        return nullptr;
    }
    snd_seq_set_client_name(s.seq, "Velmora");
    return s.seq;
}

// One open output: a source port of our own, subscribed to the destination, and the encoder that
// turns raw bytes into sequencer events. It owns both. A device is built only after the shared
// client has opened, so its methods use the handle without a null check.
class AlsaDevice : public MidiOutDevice {
  public:
    AlsaDevice(int port, snd_midi_event_t* encoder) : port_(port), encoder_(encoder) {}
    ~AlsaDevice() override {
        Sequencer& s = sequencer();
        std::lock_guard lock(s.mutex);
        snd_seq_delete_simple_port(s.seq, port_);
        snd_midi_event_free(encoder_);
    }

    // The status byte is the lowest of the message, followed by the two data bytes: 0x643C90 goes
    // out as 90 3C 64. The length says how many of the three are sent and must not exceed 3.
    void shortMsg(std::uint32_t message, int length) override {
        // A data byte with its top bit set would read as a status byte on the wire: send the
        // nearest data value instead.
        auto data = [](std::uint32_t b) {
            return static_cast<unsigned char>(std::min<std::uint32_t>(b & 0xFF, 127));
        };
        unsigned char bytes[3] = {static_cast<unsigned char>(message), data(message >> 8),
                                  data(message >> 16)};
        stream(bytes, static_cast<std::size_t>(length));
    }

    void longMsg(const unsigned char* data, std::size_t length) override {
        // A complete system-exclusive message goes out as one event, without passing through the
        // encoder, whose 256-byte buffer would split a long one. The event only points at the
        // caller's bytes, so they must stay alive until send returns.
        if (length > 0 && data[0] == 0xF0) {
            snd_seq_event_t ev;
            snd_seq_ev_clear(&ev);
            snd_seq_ev_set_sysex(&ev, static_cast<unsigned>(length),
                                 const_cast<unsigned char*>(data));
            send(ev);
            return;
        }
        stream(data, length);
    }

    void reset() override {
        for (unsigned ch = 0; ch < 16; ++ch) {
            // The pedal is released first, because a device may hold its notes through all notes
            // off while sustain is down.
            unsigned char sustainOff[3] = {static_cast<unsigned char>(0xB0 | ch), 64, 0};
            unsigned char allNotesOff[3] = {static_cast<unsigned char>(0xB0 | ch), 123, 0};
            stream(sustainOff, 3);
            stream(allNotesOff, 3);
        }
    }

  private:
    void stream(const unsigned char* data, std::size_t length) {
        // Drops any half-finished message and running status left by an earlier call, so the bytes
        // here are read from a fresh start.
        snd_midi_event_reset_encode(encoder_);
        for (std::size_t i = 0; i < length; ++i) {
            snd_seq_event_t ev;
            snd_seq_ev_clear(&ev);
            // The encoder returns 1 only when a byte completes an event: for a three-byte note on,
            // the first two calls yield nothing and the third sends.
            if (snd_midi_event_encode_byte(encoder_, data[i], &ev) == 1 &&
                ev.type != SND_SEQ_EVENT_NONE)
                send(ev);
        }
    }

    void send(snd_seq_event_t& ev) {
        Sequencer& s = sequencer();
        // The mutex is not recursive, so send must not be called with it already held.
        std::lock_guard lock(s.mutex);
        snd_seq_ev_set_source(&ev, port_);
        snd_seq_ev_set_subs(&ev);
        // Direct delivery bypasses the queues: the player has already done the timing, and the
        // event goes to the port's subscribers at once.
        snd_seq_ev_set_direct(&ev);
        snd_seq_event_output_direct(s.seq, &ev);
    }

    int port_;
    snd_midi_event_t* encoder_;
};

}  // namespace

const std::vector<AlsaPort>& alsaOutputPorts() {
    // The scan runs once, on the first call, and its result is kept, even when it is empty because
    // the sequencer did not open. Ports that appear later are not listed.
    static const std::vector<AlsaPort> ports = [] {
        std::vector<AlsaPort> found;
        Sequencer& s = sequencer();
        std::lock_guard lock(s.mutex);
        snd_seq_t* seq = seqLocked(s);
        if (!seq) return found;
        const int self = snd_seq_client_id(seq);
        // Both bits are required, since openAlsaDevice reaches a port by subscribing to it and
        // then writing.
        const unsigned wanted = SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
        snd_seq_client_info_t* client;
        snd_seq_port_info_t* port;
        snd_seq_client_info_alloca(&client);
        snd_seq_port_info_alloca(&port);
        snd_seq_client_info_set_client(client, -1);
        while (snd_seq_query_next_client(seq, client) >= 0) {
            int id = snd_seq_client_info_get_client(client);
            if (id == self || id == SND_SEQ_CLIENT_SYSTEM) continue;
            snd_seq_port_info_set_client(port, id);
            // Starting from -1 makes the query begin at the first port, so this must be set again
            // for each client.
            snd_seq_port_info_set_port(port, -1);
            while (snd_seq_query_next_port(seq, port) >= 0) {
                if ((snd_seq_port_info_get_capability(port) & wanted) != wanted) continue;
                if (snd_seq_port_info_get_capability(port) & SND_SEQ_PORT_CAP_NO_EXPORT) continue;
                // The address has the client:port form that openAlsaDevice parses, such as
                // "128:0".
                found.push_back(
                    {std::to_string(id) + ":" + std::to_string(snd_seq_port_info_get_port(port)),
                     snd_seq_port_info_get_name(port)});
            }
        }
        return found;
    }();
    return ports;
}

std::unique_ptr<MidiOutDevice> openAlsaDevice(const std::string& address) {
    Sequencer& s = sequencer();
    // Held to the end, since seqLocked needs it and the port is set up on the shared client.
    std::lock_guard lock(s.mutex);
    snd_seq_t* seq = seqLocked(s);
    if (!seq) {
        warnOnce(_("ALSA port ") + address + ": " + _("cannot open the ALSA sequencer") + " (" +
                 s.failure + ")");
        return nullptr;
    }
    snd_seq_addr_t dest;
    if (snd_seq_parse_address(seq, &dest, address.c_str()) < 0) {
        warnOnce(_("ALSA port ") + address + ": " + _("no such port"));
        return nullptr;
    }
    // The port is readable and open to read subscriptions because it is the source that the
    // destination listens to.
    int port = snd_seq_create_simple_port(
        seq, "Velmora out", SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
        SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    if (port < 0) {
        warnOnce(cli::fmt(_("ALSA port %s: cannot create our own port (%s)"), address.c_str(),
                          snd_strerror(port)));
        return nullptr;
    }
    int err = snd_seq_connect_to(seq, port, dest.client, dest.port);
    snd_midi_event_t* encoder = nullptr;
    // The encoder is made only once the connection stands, so both failures share the branch
    // below, where there is no encoder to free and deleting the port also ends any subscription.
    if (err >= 0) err = snd_midi_event_new(256, &encoder);
    if (err < 0) {
        snd_seq_delete_simple_port(seq, port);
        warnOnce(cli::fmt(_("ALSA port %s: cannot connect (%s)"), address.c_str(), snd_strerror(err)));
        return nullptr;
    }
    return std::make_unique<AlsaDevice>(port, encoder);
}

}  // namespace plat
