/*
 * Plays standard MIDI files through FluidSynth and renders interleaved stereo 16-bit samples on
 * demand. Create builds the settings, synth and SoundFont inside an Engine that owns the handles.
 * Start gives a file's bytes to a new player on that synth. Render pulls frames from the synth
 * whether or not a player exists. Stop deletes the player and resets the synth.
 */
#include "audio/midi_renderer.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "platform/file_bytes.h"

namespace quillon::audio {
namespace {

constexpr std::uint8_t kMidiMagic[] = {'M', 'T', 'h', 'd'};

// The synthesiser writes its messages to standard error; the program has its
// own way of saying what went wrong, so only a failure that stops the
// synthesiser altogether is left to print.
void QuietSynthesiserLog() {
    // FLUID_PANIC is not in the list, so it keeps the library's default handler.
    for (int level : {FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, nullptr, nullptr);
}

std::optional<std::vector<std::uint8_t>> ReadMidiFile(const std::filesystem::path& file) {
    std::optional<std::vector<std::uint8_t>> bytes = platform::ReadFileBytes(file, MidiRenderer::kMaxMidiBytes);
    // Refused when ReadFileBytes returns nothing, or when the first four bytes are not the MIDI
    // header tag.
    if (!bytes || bytes->size() < std::size(kMidiMagic) ||
        !std::equal(std::begin(kMidiMagic), std::end(kMidiMagic), bytes->begin())) {
        return std::nullopt;
    }
    return bytes;
}

std::int16_t ToSample(float value) {
    // Clamped first so loud output cannot overflow: 0.5 gives 16384, and -1.0 gives -32767, never
    // -32768.
    return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

std::optional<std::filesystem::path> FindSoundFont() {
    for (const char* candidate : kSoundFonts) {
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return std::filesystem::path(candidate);
    }
    return std::nullopt;
}

struct MidiRenderer::Engine {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_player_t* player = nullptr;
    std::vector<float> left, right;

    // Released in reverse order of creation, because the player is made from the synth and the
    // synth from the settings. Handles left null by a failed Create are skipped.
    ~Engine() {
        if (player != nullptr) delete_fluid_player(player);
        if (synth != nullptr) delete_fluid_synth(synth);
        if (settings != nullptr) delete_fluid_settings(settings);
    }
};

std::unique_ptr<MidiRenderer> MidiRenderer::Create(const std::filesystem::path& soundFont, int rate,
                                                   std::string& error) {
    QuietSynthesiserLog();
    auto engine = std::make_unique<Engine>();
    engine->settings = new_fluid_settings();
    if (engine->settings == nullptr) {
        error = "the synthesiser cannot start";
        // Returning drops the Engine, whose destructor frees the handles already made.
        return nullptr;
    }
    fluid_settings_setnum(engine->settings, "synth.sample-rate", rate);
    fluid_settings_setnum(engine->settings, "synth.gain", kGain);
    engine->synth = new_fluid_synth(engine->settings);
    if (engine->synth == nullptr) {
        error = "the synthesiser cannot start";
        return nullptr;
    }
    if (fluid_synth_sfload(engine->synth, soundFont.c_str(), 1) == FLUID_FAILED) {
        error = "the SoundFont " + soundFont.string() + " cannot be read";
        return nullptr;
    }
    return std::unique_ptr<MidiRenderer>(new MidiRenderer(std::move(engine)));
}

MidiRenderer::MidiRenderer(std::unique_ptr<Engine> engine) : engine_(std::move(engine)) {}

MidiRenderer::~MidiRenderer() = default;

bool MidiRenderer::Start(const std::filesystem::path& file) {
    // Stopping first deletes any earlier player and resets the synth, so a failed Start leaves no
    // piece playing.
    Stop();
    const std::optional<std::vector<std::uint8_t>> bytes = ReadMidiFile(file);
    if (!bytes) return false;
    engine_->player = new_fluid_player(engine_->synth);
    if (engine_->player == nullptr) return false;
    if (fluid_player_add_mem(engine_->player, bytes->data(), bytes->size()) != FLUID_OK ||
        fluid_player_play(engine_->player) != FLUID_OK) {
        Stop();
        return false;
    }
    return true;
}

void MidiRenderer::Render(std::int16_t* out, int frames) {
    const auto count = static_cast<std::size_t>(frames);
    // The scratch buffers live in the Engine and are only resized, so repeated calls with the same
    // count do not reallocate.
    engine_->left.resize(count);
    engine_->right.resize(count);
    // Offset 0 and stride 1 write each channel contiguously into its own buffer; the loop below
    // interleaves them.
    fluid_synth_write_float(engine_->synth, frames, engine_->left.data(), 0, 1, engine_->right.data(), 0, 1);
    for (std::size_t f = 0; f < count; ++f) {
        out[2 * f] = ToSample(engine_->left[f]);
        out[2 * f + 1] = ToSample(engine_->right[f]);
    }
}

bool MidiRenderer::Ended() const {
    fluid_player_t* player = engine_->player;
    // Any status other than playing counts as ended. With a total of 0 ticks the tick test never
    // passes, so then only the status ends the piece.
    if (player == nullptr || fluid_player_get_status(player) != FLUID_PLAYER_PLAYING) return true;
    const int total = fluid_player_get_total_ticks(player);
    return total > 0 && fluid_player_get_current_tick(player) >= total;
}

bool MidiRenderer::Sounded() const {
    return engine_->player != nullptr && fluid_player_get_current_tick(engine_->player) > 0;
}

void MidiRenderer::Stop() {
    if (engine_->player != nullptr) {
        fluid_player_stop(engine_->player);
        delete_fluid_player(engine_->player);
        engine_->player = nullptr;
    }
    // Runs even without a player, so voices still ringing are cut.
    fluid_synth_system_reset(engine_->synth);
}

}  // namespace quillon::audio
