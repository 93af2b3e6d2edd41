// A General MIDI synthesizer outside the mix (Windows' own, the page's on
// the web), sent the sequencer's messages as short messages as they fall
// due, as the media-control interface did. The mix carries no music. What
// each channel holds is kept here, since the device can't be asked.
#include <cstdio>

#include "platform/audio/audio_internal.h"
#include "platform/system/midi_out.h"
#include "platform/system/synth.h"

namespace plat {

namespace {

// Turns the sequencer's events into packed short messages and sends them through a table of calls,
// while `channels` follows what was sent. The volume kept there is the song's and the one sent is
// scaled by the player's, so a new player's volume can be worked out afresh from the stored
// values. synthOpen and synthClose take the lock themselves.
constexpr int MidiChannels = 16;
constexpr uint8_t ControlSustain = 64, ControlVolume = 7, ControlAllSoundOff = 120, ControlResetAll = 121,
                  ControlAllNotesOff = 123;
constexpr int DefaultVolume = 100, CentredBend = 8192;

const MidiOutCalls* calls = &systemMidiOut.calls;

void* device;
bool open;
MusicChannelView channels[MidiChannels];  // the song's own values
float volume = 1.0f;                      // the player's music volume

// The player's volume goes into each channel's volume controller.
uint8_t scaledVolume(int songVolume) { return uint8_t(float(songVolume) * volume + 0.5f); }

void resetChannelViews() {
    for (MusicChannelView& c : channels) c = MusicChannelView{0, DefaultVolume, CentredBend};
}

// Status goes in the low byte: 0xB3, 7, 50 becomes 0x3207B3. Messages are dropped here while no
// device is open.
void sendMessage(uint8_t status, uint8_t data1, uint8_t data2) {
    if (open) calls->shortMessage(device, uint32_t(status) | uint32_t(data1) << 8 | uint32_t(data2) << 16);
}

void sendControl(int channel, uint8_t control, uint8_t value) { sendMessage(uint8_t(0xB0 | channel), control, value); }

}  // namespace

void useMidiOutCalls(const MidiOutCalls* replacement) { calls = replacement ? replacement : &systemMidiOut.calls; }

bool synthOpen(int) {
    if (calls->deviceCount() == 0) {
        std::fprintf(stderr, "pelikor: music is silent: %s\n", systemMidiOut.noDevice);
        return false;
    }
    void* made = calls->open();
    if (!made) {
        std::fprintf(stderr, "pelikor: music is silent: %s\n", systemMidiOut.cannotOpen);
        return false;
    }
    // The lock is taken only once a device exists, so a failed open leaves the shared state
    // untouched.
    std::lock_guard<std::mutex> hold(audioLock());
    device = made;
    open = true;
    resetChannelViews();
    return true;
}

void synthClose() {
    void* old;
    bool wasOpen;
    {
        std::lock_guard<std::mutex> hold(audioLock());
        // Must come before `open` is cleared, or sendMessage would drop the silencing messages.
        synthSilence(true);
        old = device;
        wasOpen = open;
        open = false;
        device = nullptr;
    }
    if (wasOpen) calls->close(old);
}

bool synthReady() { return open; }

void synthSend(const MidiEvent& e) {
    if (!open) return;
    MusicChannelView& c = channels[e.status & 0x0F];
    uint8_t data2 = e.data2;
    switch (e.status & 0xF0) {
    case 0xB0:
        // At a player's volume of 0.5, a song volume of 100 is kept as 100 and sent as 50.
        if (e.data1 == ControlVolume) c.volume = e.data2, data2 = scaledVolume(e.data2);
        if (e.data1 == ControlResetAll) c.pitchBend = CentredBend;
        break;
    case 0xC0: c.program = e.data1; break;
    case 0xE0: c.pitchBend = e.data1 | e.data2 << 7; break;
    }
    sendMessage(e.status, e.data1, data2);
}

void synthSetVolume(float v) {
    volume = v;
    for (int ch = 0; ch < MidiChannels; ++ch) sendControl(ch, ControlVolume, scaledVolume(channels[ch].volume));
}

void synthSilence(bool cut) {
    for (int ch = 0; ch < MidiChannels; ++ch) {
        // The pedal is lifted first, since a held one would keep notes sounding after they are
        // released.
        sendControl(ch, ControlSustain, 0);
        sendControl(ch, cut ? ControlAllSoundOff : ControlAllNotesOff, 0);
    }
}

void synthResetChannels() {
    if (!open) return;
    for (int ch = 0; ch < MidiChannels; ++ch) {
        sendControl(ch, ControlResetAll, 0);
        sendControl(ch, ControlVolume, scaledVolume(DefaultVolume));
        // The 14-bit centre, 8192, splits into a low part of 0 and a high part of 64.
        sendMessage(uint8_t(0xE0 | ch), CentredBend & 0x7F, CentredBend >> 7);
        sendMessage(uint8_t(0xC0 | ch), 0, 0);
    }
    // The messages above bypass synthSend, so the kept values have to be reset here.
    resetChannelViews();
}

void synthRender(float*, float*, int, int) {}

bool synthChannelView(int channel, MusicChannelView& out) {
    if (!open || channel < 0 || channel >= MidiChannels) return false;
    out = channels[channel];
    return true;
}

}  // namespace plat
