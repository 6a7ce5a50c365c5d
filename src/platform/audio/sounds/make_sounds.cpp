// Makes the game's sound effects as WAV files: make_sounds OUTPUT_FOLDER. The build runs it, so
// the sounds need no recording and change only with this file.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/audio/sounds/synth.h"
#include "platform/audio/wav_file.h"

using namespace ta::synth;

namespace {

/// Diesel idle: a buzzing fundamental chopped by the cylinders' firing, over filtered rumble.
/// Every component repeats a whole number of times in the loop, so the loop has no seam.
Samples engineLoop() {
    const float seconds = 1.0f, base = 46.0f, firing = 23.0f;
    Samples s = silence(seconds);
    Noise noise(11);
    Samples rumble(s.size());
    for (float& v : rumble) v = noise.next();
    // The filter warms up on the loop's own noise, so that the filtered noise joins up with
    // itself where the loop starts again.
    LowPass lp;
    for (float v : rumble) lp.process(v, 300);
    for (float& v : rumble) v = lp.process(v, 300);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = timeAt(i);
        float buzz = 0;
        for (int h = 1; h <= 8; ++h) buzz += sine(std::fmod(base * h * t, 1.0f)) / h;
        float pulse = 0.55f + 0.45f * std::pow(0.5f + 0.5f * sine(std::fmod(firing * t, 1.0f)), 3.0f);
        s[i] = (0.6f * buzz + 2.5f * rumble[i]) * pulse;
    }
    normalize(s, 0.8f);
    return s;
}

/// Rocket launch: a sharp crack of noise that darkens quickly, over a falling thump.
Samples shot() {
    Samples s = silence(0.5f);
    Noise noise(21);
    LowPass lp;
    Phase thump;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = timeAt(i);
        float crack = lp.process(noise.next(), glide(t, 7000, 250, 0.25f)) *
                      (attackDecay(t, 0.001f, 0.05f) + 0.25f * attackDecay(t, 0.001f, 0.2f));
        float body = sine(thump.advance(glide(t, 190, 45, 0.18f))) * attackDecay(t, 0.002f, 0.09f);
        s[i] = 1.4f * crack + 0.9f * body;
    }
    saturate(s, 1.5f);
    fadeEdges(s, 0.0005f, 0.05f);
    normalize(s, 0.9f);
    return s;
}

/// A hit on armour: inharmonic ringing partials with a click and a dull knock.
Samples hit() {
    Samples s = silence(0.6f);
    const float partials[] = {310, 787, 1243, 1890, 2560};
    const float decays[] = {0.22f, 0.14f, 0.1f, 0.07f, 0.05f};
    const float levels[] = {1.0f, 0.7f, 0.5f, 0.35f, 0.25f};
    Noise noise(31);
    BandPass click(3200, 1.5f);
    Phase knock;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = timeAt(i);
        float ring = 0;
        for (int p = 0; p < 5; ++p)
            ring += levels[p] * sine(std::fmod(partials[p] * t, 1.0f)) * attackDecay(t, 0.001f, decays[p]);
        float tick = click.process(noise.next()) * attackDecay(t, 0.0005f, 0.006f);
        float thud = sine(knock.advance(glide(t, 120, 70, 0.05f))) * attackDecay(t, 0.001f, 0.05f);
        s[i] = 0.5f * ring + 3.0f * tick + 0.8f * thud;
    }
    fadeEdges(s, 0.0005f, 0.05f);
    normalize(s, 0.85f);
    return s;
}

/// A blast: a roar of noise that closes down, a deep boom, and crackling debris.
Samples explosion() {
    Samples s = silence(2.2f);
    Noise noise(41);
    LowPass roar, crackleTone;
    Phase boom;
    float crackle = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = timeAt(i);
        float body = roar.process(noise.next(), glide(t, 3500, 120, 1.2f)) * attackDecay(t, 0.004f, 0.5f);
        float low = sine(boom.advance(glide(t, 75, 28, 0.6f))) * attackDecay(t, 0.003f, 0.35f);
        // Sparse pops, thinning out as the debris settles.
        if (noise.range(0, 1) < 0.004f * std::exp(-t / 0.5f)) crackle = noise.range(0.4f, 1.0f);
        crackle *= 0.993f;
        float pop = (noise.next() - crackleTone.process(noise.next(), 2000)) * crackle;
        s[i] = 2.2f * body + 1.0f * low + 0.4f * pop;
    }
    saturate(s, 1.8f);
    fadeEdges(s, 0.001f, 0.3f);
    normalize(s, 0.9f);
    return s;
}

/// A bell-like note of a triangle with a little square for bite.
Samples note(float hz, float seconds, float decay, float vibrato) {
    Samples s = silence(seconds);
    Phase phase;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = timeAt(i);
        float wobble = 1.0f + vibrato * std::sin(kTwoPi * 5.5f * t) * std::min(1.0f, t / 0.3f);
        float p = phase.advance(hz * wobble);
        s[i] = (0.8f * triangle(p) + 0.15f * square(p) + 0.2f * sine(std::fmod(2 * p, 1.0f))) *
               attackDecay(t, 0.005f, decay);
    }
    fadeEdges(s, 0.001f, 0.05f);
    return s;
}

/// Level won: a rising major arpeggio that rings out on the octave.
Samples win() {
    Samples s = silence(1.8f);
    const float pitches[] = {523.25f, 659.25f, 783.99f};
    for (int n = 0; n < 3; ++n) addAt(s, note(pitches[n], 0.5f, 0.18f, 0), 0.13f * n);
    addAt(s, note(1046.5f, 1.4f, 0.55f, 0.006f), 0.39f);
    addAt(s, note(1318.5f, 1.3f, 0.5f, 0.006f), 0.39f, 0.35f);
    normalize(s, 0.8f);
    return s;
}

/// Level lost: three falling steps and a long sagging note, a muted brass sound.
Samples lose() {
    Samples s = silence(2.4f);
    const float pitches[] = {392.0f, 370.0f, 349.2f};
    auto brass = [](float hz, float seconds, float bend) {
        Samples n = silence(seconds);
        Phase phase;
        LowPass tone;
        for (size_t i = 0; i < n.size(); ++i) {
            float t = timeAt(i);
            float pitch =
                glide(t, hz, hz * bend, seconds) * (1.0f + 0.01f * std::sin(kTwoPi * 5 * t) * std::min(1.0f, t / 0.4f));
            float swell = std::min(1.0f, t / 0.06f) * (0.75f + 0.25f * std::sin(kTwoPi * 1.5f * t));
            n[i] = tone.process(saw(phase.advance(pitch)), 900 + 700 * swell) * swell;
        }
        fadeEdges(n, 0.005f, 0.12f);
        return n;
    };
    for (int k = 0; k < 3; ++k) addAt(s, brass(pitches[k], 0.36f, 1.0f), 0.38f * k);
    addAt(s, brass(329.6f, 1.25f, 0.94f), 1.14f);
    normalize(s, 0.8f);
    return s;
}

/// A spell: a rising shimmer with sparkles of high pentatonic notes.
Samples spell() {
    Samples s = silence(1.3f);
    Noise noise(71);
    Phase sweep;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = timeAt(i);
        float level = std::min(1.0f, t / 0.15f) * std::exp(-std::max(0.0f, t - 0.5f) / 0.3f);
        float tremolo = 0.6f + 0.4f * std::sin(kTwoPi * 11 * t);
        s[i] = 0.35f * sine(sweep.advance(glide(t, 420, 1700, 0.9f))) * level * tremolo;
    }
    const float scale[] = {1174.7f, 1318.5f, 1568.0f, 1760.0f, 2093.0f, 2349.3f, 2637.0f, 3136.0f};
    for (int k = 0; k < 26; ++k) {
        float at = noise.range(0.0f, 0.95f);
        float hz = scale[static_cast<int>(noise.range(0, 7.99f))];
        Samples sparkle = silence(0.25f);
        for (size_t i = 0; i < sparkle.size(); ++i) {
            float t = timeAt(i);
            sparkle[i] = sine(std::fmod(hz * t, 1.0f)) * attackDecay(t, 0.003f, 0.06f);
        }
        addAt(s, sparkle, at, 0.25f);
    }
    fadeEdges(s, 0.002f, 0.1f);
    normalize(s, 0.8f);
    return s;
}

/// A grain of band-passed noise: the brief crack of something brittle.
Samples grain(Noise& noise, float seconds, float centreHz, float q) {
    Samples g = silence(seconds);
    BandPass band(centreHz, q);
    for (size_t i = 0; i < g.size(); ++i)
        g[i] = band.process(noise.next()) * attackDecay(timeAt(i), 0.0008f, seconds / 4);
    return g;
}

/// Bones breaking: a tight cluster of cracks over a soft thud.
Samples crunch() {
    Samples s = silence(0.5f);
    Noise noise(81);
    float at = 0;
    for (int k = 0; k < 9; ++k) {
        addAt(s, grain(noise, noise.range(0.015f, 0.045f), noise.range(700, 2600), 1.8f), at, 1.0f - 0.08f * k);
        at += noise.range(0.012f, 0.05f);
    }
    Phase thud;
    for (size_t i = 0; i < s.size(); ++i)
        s[i] += 0.25f * sine(thud.advance(90)) * attackDecay(timeAt(i), 0.002f, 0.05f);
    fadeEdges(s, 0.0005f, 0.05f);
    normalize(s, 0.85f);
    return s;
}

/// A skeleton's rattle: quick irregular clicks of dry wood.
Samples skeleton() {
    Samples s = silence(1.0f);
    Noise noise(91);
    float at = 0.01f;
    while (at < 0.82f) {
        float level = std::min(1.0f, at / 0.15f + 0.3f) * (1.0f - at);
        addAt(s, grain(noise, noise.range(0.004f, 0.01f), noise.range(2000, 4500), 3.0f), at, level);
        Samples knock = silence(0.06f);
        float hz = noise.range(600, 1200);
        for (size_t i = 0; i < knock.size(); ++i)
            knock[i] = sine(std::fmod(hz * timeAt(i), 1.0f)) * attackDecay(timeAt(i), 0.0005f, 0.012f);
        addAt(s, knock, at, 0.35f * level);
        at += noise.range(0.025f, 0.07f);
    }
    fadeEdges(s, 0.0005f, 0.05f);
    normalize(s, 0.8f);
    return s;
}

/// A beast's roar: a rough, wavering growl shaped by two throat resonances.
Samples roar() {
    Samples s = silence(1.8f);
    Noise noise(101);
    LowPass wander, dry;
    Phase voice;
    BandPass throat(520, 2.5f), mouth(1150, 3.0f), breathBand(800, 1.2f);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = timeAt(i);
        float contour = t < 0.45f ? glide(t, 80, 112, 0.45f) : glide(t - 0.45f, 112, 68, 1.2f);
        float jitter = 1.0f + 0.25f * wander.process(noise.next(), 12);
        float rough = 0.7f + 0.3f * std::sin(kTwoPi * 31 * t);
        float buzz = saw(voice.advance(contour * jitter)) * rough;
        float breath = breathBand.process(noise.next());
        float level = std::min(1.0f, t / 0.25f) * std::min(1.0f, (1.8f - t) / 0.6f);
        s[i] =
            (1.6f * throat.process(buzz) + 1.0f * mouth.process(buzz) + 0.4f * dry.process(buzz, 400) + 0.5f * breath) *
            level;
    }
    saturate(s, 2.5f);
    fadeEdges(s, 0.005f, 0.05f);
    normalize(s, 0.85f);
    return s;
}

/// A heavy blow: a crack, a short boom and a little room after it.
Samples bang() {
    Samples s = silence(0.7f);
    Noise noise(111);
    LowPass body, tail, crackFilter;
    Phase boom;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = timeAt(i);
        float n = noise.next();
        float crack = (n - crackFilter.process(n, 2500)) * attackDecay(t, 0.0003f, 0.004f);
        float low = sine(boom.advance(glide(t, 130, 40, 0.12f))) * attackDecay(t, 0.001f, 0.11f);
        float thump = body.process(n, 1500) * attackDecay(t, 0.001f, 0.07f);
        float room = tail.process(noise.next(), 900) * attackDecay(t - 0.02f, 0.01f, 0.18f);
        s[i] = 1.5f * crack + 1.0f * low + 1.6f * thump + 0.8f * room;
    }
    saturate(s, 1.6f);
    fadeEdges(s, 0.0003f, 0.05f);
    normalize(s, 0.9f);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds OUTPUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const std::pair<const char*, std::function<Samples()>> sounds[] = {
        {"engine", engineLoop}, {"shot", shot}, {"hit", hit},     {"explosion", explosion},
        {"win", win},           {"lose", lose}, {"spell", spell}, {"crunch", crunch},
        {"skeleton", skeleton}, {"roar", roar}, {"bang", bang},
    };
    for (auto& [name, make] : sounds) {
        auto bytes = ta::encodeWav(make(), static_cast<int>(kRate));
        std::filesystem::path file = folder / (std::string(name) + ".wav");
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
            return 1;
        }
    }
    return 0;
}
