/*
 * Plays voices on SDL_mixer channels beside a voice table run on the game clock, which also
 * carries voices that have no channel. Start clears finished voices, takes the decoded chunk from
 * a cache, finds a free channel and records the pairing twice: by voice in channelOf_ and by
 * channel in ownerOf_. Volume, pause, resume and stop look the channel up through ChannelOf, which
 * checks one record against the other. On a silent device both records stay empty and the clock
 * alone answers.
 */
#include "engine/backend/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {

// SDL_mixer is one global mixer; the device that opened it owns it.
bool mixerTaken = false;

constexpr int kFirstChannels = 32;
// The channel count doubles when all are busy: 32, 64, 128, then 256 at most.
constexpr int kMostChannels = 256;

int MixVolume(float gain) {
    // Written as a negation so that NaN gives 0 too, not just zero and negative gains. Above 1 the
    // gain is capped, and 0.5 gives half of MIX_MAX_VOLUME.
    if (!(gain > 0)) return 0;
    return static_cast<int>(std::lround(std::min(gain, 1.0f) * MIX_MAX_VOLUME));
}

// Sound libraries underneath SDL (ALSA's above all) print their own lines to
// standard error while probing devices that are not there; the start is tried
// with standard error muted, so the one line a player sees is the game's note.
class QuietStderr {
public:
    QuietStderr() {
#if defined(__unix__) || defined(__APPLE__)
        // Text buffered before the mute goes out to the real standard error first.
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Redirected only when the copy was made, since without it the descriptor could not be put
        // back.
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
#endif
    }
    ~QuietStderr() {
#if defined(__unix__) || defined(__APPLE__)
        // What was buffered while muted must go to /dev/null before the descriptor is restored.
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
#endif
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

SdlAudioDevice::SdlAudioDevice(const Time& time) : time_(time) {
    if (mixerTaken) {
        GoSilent("another audio device is already open");
        return;
    }
    int started = -1, opened = -1;
    std::string error;
    {
        // The block ends the muting before GoSilent prints, so its note is seen; the error text is
        // copied out for it.
        QuietStderr quiet;
        started = SDL_InitSubSystem(SDL_INIT_AUDIO);
        if (started != 0) error = SDL_GetError();
        else if ((opened = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024)) != 0) error = Mix_GetError();
    }
    if (started != 0) {
        GoSilent("cannot start the audio system: " + error);
        return;
    }
    if (opened != 0) {
        GoSilent("cannot open the audio device: " + error);
        // Undoes the start above. open_ stays false, so the destructor will not do it a second
        // time.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    const int channels = Mix_AllocateChannels(kFirstChannels);
    // An owner of 0 marks a channel that belongs to no voice.
    ownerOf_.assign(static_cast<std::size_t>(channels), 0);
    open_ = true;
    mixerTaken = true;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (!open_) return;
    // Channels stop before the chunks they read are freed, and the chunks go before the mixer
    // closes.
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks_) Mix_FreeChunk(chunk);
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mixerTaken = false;
}

void SdlAudioDevice::GoSilent(std::string reason) {
    silentReason_ = std::move(reason);
    std::fprintf(stderr, "zanbel: no sound (%s); the game goes on without it\n", silentReason_.c_str());
}

Mix_Chunk* SdlAudioDevice::ChunkFor(const std::filesystem::path& file) {
    const std::string key = file.string();
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
    SDL_RWops* rw = SDL_RWFromFile(key.c_str(), "rb");
    // The 1 hands rw over to the loader, which closes it whether or not decoding succeeds.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    // A file that cannot be decoded is remembered too, so it is tried once.
    chunks_.emplace(key, chunk);
    return chunk;
}

int SdlAudioDevice::ChannelOf(VoiceId voice) const {
    auto it = channelOf_.find(voice);
    if (it == channelOf_.end()) return -1;
    // A channel can finish just after Reap and be given to a new voice in the same Start. The old
    // voice then still maps to it, and this check keeps it from controlling the newcomer.
    return ownerOf_[static_cast<std::size_t>(it->second)] == voice ? it->second : -1;
}

void SdlAudioDevice::Reap() {
    for (auto it = channelOf_.begin(); it != channelOf_.end();) {
        const auto ch = static_cast<std::size_t>(it->second);
        // Mix_Playing also counts a paused channel as playing, so paused voices are kept.
        if (ownerOf_[ch] != it->first || !Mix_Playing(it->second)) {
            // Cleared only for its own voice, or a later owner would lose the channel.
            if (ownerOf_[ch] == it->first) ownerOf_[ch] = 0;
            voices_.Remove(it->first);
            it = channelOf_.erase(it);
        } else {
            ++it;
        }
    }
}

VoiceId SdlAudioDevice::Start(const AudioClip& clip, bool loop, float gain) {
    if (!open_) return voices_.Add(clip, loop, gain, Now());
    Reap();
    Mix_Chunk* chunk = ChunkFor(clip.File());
    int channel = -1;
    if (chunk) {
        for (std::size_t i = 0; i < ownerOf_.size() && channel < 0; ++i)
            if (!Mix_Playing(static_cast<int>(i))) channel = static_cast<int>(i);
        if (channel < 0 && ownerOf_.size() < static_cast<std::size_t>(kMostChannels)) {
            const int before = static_cast<int>(ownerOf_.size());
            const int now = Mix_AllocateChannels(std::min(before * 2, kMostChannels));
            ownerOf_.resize(static_cast<std::size_t>(now), 0);
            // The first new channel has the old count as its index: growing from 32 to 64 picks
            // channel 32. If nothing was added, the voice goes unheard.
            if (now > before) channel = before;
        }
        if (channel >= 0) {
            // The volume goes first, so the first samples are already at the right level.
            Mix_Volume(channel, MixVolume(gain));
            if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) channel = -1;
        }
    }
    if (channel < 0) {
        // Undecodable file or every channel busy: the voice still runs its
        // course by the clock, unheard.
        return voices_.Add(clip, loop, gain, Now());
    }
    const VoiceId id = voices_.Add(clip, loop, gain, Now(), /*endsByClock=*/false);
    channelOf_[id] = channel;
    ownerOf_[static_cast<std::size_t>(channel)] = id;
    return id;
}

void SdlAudioDevice::SetGain(VoiceId voice, float gain) {
    auto* v = voices_.Find(voice, Now());
    if (!v || v->gain == gain) return;
    v->gain = gain;
    if (const int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, MixVolume(gain));
}

void SdlAudioDevice::Pause(VoiceId voice) {
    auto* v = voices_.Find(voice, Now());
    if (!v || v->paused) return;
    voices_.Pause(*v, Now());
    if (const int ch = ChannelOf(voice); ch >= 0) Mix_Pause(ch);
}

void SdlAudioDevice::Resume(VoiceId voice) {
    auto* v = voices_.Find(voice, Now());
    if (!v || !v->paused) return;
    voices_.Resume(*v, Now());
    if (const int ch = ChannelOf(voice); ch >= 0) Mix_Resume(ch);
}

void SdlAudioDevice::Stop(VoiceId voice) {
    if (const int ch = ChannelOf(voice); ch >= 0) {
        Mix_HaltChannel(ch);
        // Only a channel the voice still owns is halted, so stopping a stale voice does not cut
        // off the one that replaced it.
        ownerOf_[static_cast<std::size_t>(ch)] = 0;
    }
    channelOf_.erase(voice);
    voices_.Remove(voice);
}

bool SdlAudioDevice::IsVoicePlaying(VoiceId voice) const {
    // For a voice given a channel the mixer decides, so one that has finished reads as not playing
    // even before Reap removes it.
    if (channelOf_.count(voice)) {
        const int ch = ChannelOf(voice);
        return ch >= 0 && Mix_Playing(ch) && !Mix_Paused(ch);
    }
    const auto* v = voices_.Find(voice, Now());
    return v && !v->paused;
}

double SdlAudioDevice::VoicePosition(VoiceId voice) const {
    if (channelOf_.count(voice) && ChannelOf(voice) < 0) return 0.0;
    const auto* v = voices_.Find(voice, Now());
    return v ? v->Position(Now()) : 0.0;
}

double SdlAudioDevice::MeasureDuration(const std::filesystem::path& file) {
    if (!open_) return 0.0;
    Mix_Chunk* chunk = ChunkFor(file);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!chunk || !Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0) return 0.0;
    const int bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    if (bytesPerFrame <= 0) return 0.0;
    // The chunk is held in the mixer's output format, hence the queried spec. With 16-bit stereo
    // at 44100 Hz a frame is 4 bytes, so 176400 bytes are 44100 frames, or 1.0 second.
    return static_cast<double>(chunk->alen / static_cast<Uint32>(bytesPerFrame)) / frequency;
}

void SdlAudioDevice::Release(const std::filesystem::path& file) {
    auto it = chunks_.find(file.string());
    if (it == chunks_.end()) return;
    // A voice still sounding keeps its sound.
    for (const auto& [id, ch] : channelOf_) {
        const auto* v = voices_.Find(id, Now());
        if (v && v->file == file && ChannelOf(id) >= 0 && Mix_Playing(ch)) return;
    }
    if (it->second) Mix_FreeChunk(it->second);
    // Forgetting the entry, even a null one from a failed decode, makes the next ChunkFor read the
    // file again.
    chunks_.erase(it);
}

}  // namespace engine
