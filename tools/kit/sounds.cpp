// SPDX-License-Identifier: MIT
// The sound synthesizer of the kit: parses sound recipes, renders their voices (simple waves with
// sweeps, envelopes, vibrato and a soft low-pass), and writes the default sounds as PCM WAV files.
// It only writes under the output folder's sounds/.
#include "sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "util/safe_file.h"

namespace {

// Recipe text becomes sound in two passes: every line is first parsed into a list of voices, then
// the voices are added into one floating-point mix whose length is the latest voice end. Values
// pass through a per-word check and then a whole-voice check before rendering, so the renderer
// relies on those limits. The finished mix is scaled by its own peak, turned into 16-bit samples
// and serialized in memory as a WAV. The default sounds run through this path one by one, and the
// first failure ends the run, leaving files already written in place. A slash in a name below
// becomes a subfolder.
const char* const kSoundNames[] = {
    "movebox",   "boxdestroy", "freezeboxes", "gravepickup", "hit",       "purplepickup", "crunch/c1", "crunch/c2",
    "crunch/c3", "crunch/c4",  "crunch/c5",   "crunch/c6",   "crunch/c7", "crunch/c8",    "crunch/c9", "lastred",
    "bde",       "death",      "wellshow",    "well",        "init",      "go"};

constexpr double kPi = 3.14159265358979323846;
constexpr double kMaxSeconds = 10.0;

enum class Wave { Square, Triangle, Sine, Saw, Noise };

struct Voice {
  Wave wave = Wave::Square;
  // A zero "to" means no sweep: the pitch stays at freq.
  double at = 0, len = 0.1, freq = 440, to = 0, gain = 1;
  // A few milliseconds of ramp at both ends keep the voice from clicking.
  double attack = 0.003, release = 0.01, decay = 0;
  // Zero switches vib and soft off, and vibdepth has no effect while vib is zero.
  double duty = 0.5, vib = 0, vibdepth = 0, soft = 0;
  uint32_t seed = 1;
};

bool parseWave(const std::string& word, Wave& wave) {
  static const struct {
    const char* name;
    Wave wave;
  } kWaves[] = {{"square", Wave::Square},
                {"triangle", Wave::Triangle},
                {"sine", Wave::Sine},
                {"saw", Wave::Saw},
                {"noise", Wave::Noise}};
  for (const auto& w : kWaves)
    if (word == w.name) {
      wave = w.wave;
      return true;
    }
  return false;
}

// The whole word must be a number: "0.1s" fails because parsing stops at the s, yet value already
// holds 0.1 by then. Infinities and NaN are refused, so later range checks compare ordinary
// numbers.
bool parseNumber(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return *end == '\0' && std::isfinite(value);
}

// Frequency of a note such as "A4", "C#5" or "Bb3"; false for anything else.
bool noteFrequency(const std::string& name, double& freq) {
  static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return false;
  int semitone = kSemitone[name[0] - 'A'];
  size_t i = 1;
  if (name[i] == '#') {
    ++semitone;
    ++i;
  } else if (name[i] == 'b') {
    --semitone;
    ++i;
  }
  // Exactly one octave digit must remain after the optional sharp or flat.
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return false;
  // A4 gives 12 * 5 + 9 = 69, hence 440 Hz; C5 gives 72, about 523.25 Hz. An accidental may leave
  // the octave without special handling: Cb4 has semitone -1 and gives 59, the same as B3.
  int midi = 12 * (name[i] - '0' + 1) + semitone;
  freq = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
  return true;
}

// Applies one key=value word to the voice (and to step, for melodies). False with a reason otherwise.
bool applyKey(const std::string& word, Voice& voice, double& step, std::string& error) {
  size_t eq = word.find('=');
  if (eq == std::string::npos) {
    error = "expected key=value, found \"" + word + "\"";
    return false;
  }
  std::string key = word.substr(0, eq);
  std::string text = word.substr(eq + 1);
  if (key == "wave") {
    if (parseWave(text, voice.wave)) return true;
    error = "unknown wave \"" + text + "\"";
    return false;
  }
  double value = 0;
  if (!parseNumber(text, value) || value < 0) {
    error = "bad value for " + key + ": \"" + text + "\"";
    return false;
  }
  struct Field {
    const char* name;
    double* target;
  };
  // The table points into the caller's voice and step, so it is built anew on each call. A key
  // given twice keeps its last value.
  const Field fields[] = {{"at", &voice.at},           {"len", &voice.len},         {"freq", &voice.freq},
                          {"to", &voice.to},           {"gain", &voice.gain},       {"attack", &voice.attack},
                          {"release", &voice.release}, {"decay", &voice.decay},     {"duty", &voice.duty},
                          {"vib", &voice.vib},         {"vibdepth", &voice.vibdepth}, {"soft", &voice.soft},
                          {"step", &step}};
  for (const Field& f : fields)
    if (key == f.name) {
      *f.target = value;
      return true;
    }
  if (key == "seed") {
    // Checked before the cast, since converting a double outside the range of uint32_t is
    // undefined.
    if (value > 4294967295.0) {
      error = "seed must fit in 32 bits";
      return false;
    }
    // Setting the lowest bit keeps the seed from being zero; as a result seed=4 and seed=5 make
    // the same noise.
    voice.seed = uint32_t(value) | 1u;
    return true;
  }
  error = "unknown key \"" + key + "\"";
  return false;
}

// Runs once all keys of a voice are known, because its end depends on both at and len. The upper
// frequency limit is half the sample rate.
bool checkVoice(const Voice& v, std::string& error) {
  if (v.len <= 0 || v.at + v.len > kMaxSeconds) {
    error = "voice must last more than 0 s and end within 10 s";
    return false;
  }
  if (v.freq <= 0 || v.freq > kRecipeRate / 2 || v.to > kRecipeRate / 2) {
    error = "frequency must lie between 0 and 11025 Hz";
    return false;
  }
  if (v.duty <= 0 || v.duty >= 1) {
    error = "duty must lie between 0 and 1";
    return false;
  }
  return true;
}

// A xorshift step: a nonzero state never becomes zero, while a zero state would stay zero forever.
uint32_t nextRandom(uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

void renderVoice(const Voice& v, std::vector<double>& mix) {
  size_t start = size_t(std::lround(v.at * kRecipeRate));
  size_t count = size_t(std::lround(v.len * kRecipeRate));
  double endFreq = v.to > 0 ? v.to : v.freq;
  // The filter coefficient for one stage: soft=1000 gives about 0.25, so each sample moves a
  // quarter of the way to its input. With soft off it is 1 and both stages pass the wave through.
  double smoothing = v.soft > 0 ? 1.0 - std::exp(-2.0 * kPi * v.soft / kRecipeRate) : 1.0;
  uint32_t random = v.seed ? v.seed : 1;
  double phase = 0, held = 0, smoothed = 0, filtered = 0;
  // Start and count are rounded separately and can together run one sample past the rounded length
  // of the mix, so the second test is needed.
  for (size_t i = 0; i < count && start + i < mix.size(); ++i) {
    double t = double(i) / kRecipeRate;
    // The sweep is even in pitch, not in Hz: from 880 to 220 the halfway point is 440.
    double f = v.freq * std::pow(endFreq / v.freq, t / v.len);
    if (v.vib > 0) f *= 1.0 + v.vibdepth * std::sin(2.0 * kPi * v.vib * t);
    double x = 0;
    switch (v.wave) {
      case Wave::Square: x = phase < v.duty ? 1.0 : -1.0; break;
      case Wave::Triangle: x = 4.0 * std::fabs(phase - 0.5) - 1.0; break;
      case Wave::Sine: x = std::sin(2.0 * kPi * phase); break;
      case Wave::Saw: x = 2.0 * phase - 1.0; break;
      case Wave::Noise:
        // A new value is drawn on the first sample and whenever this step would complete a cycle,
        // so freq=2205 holds each value for about ten samples. The low 16 bits map 0..65535 onto
        // -1..1.
        if (i == 0 || phase + f / kRecipeRate >= 1.0) held = (nextRandom(random) & 0xFFFF) / 32767.5 - 1.0;
        x = held;
        break;
    }
    // Phase is accumulated rather than computed from t, so a changing frequency bends the wave
    // without jumps. Dropping whole cycles keeps it in 0..1, as the wave formulas expect.
    phase += f / kRecipeRate;
    phase -= std::floor(phase);
    // Two gentle stages take the edge off square and noise voices.
    smoothed += smoothing * (x - smoothed);
    filtered += smoothing * (smoothed - filtered);
    double envelope = 1.0;
    // The envelope factors multiply, so ramps that overlap in a short voice lower its top: with
    // len, attack and release all 0.01, the middle reaches only 0.25.
    if (v.attack > 0 && t < v.attack) envelope *= t / v.attack;
    double left = v.len - t;
    if (v.release > 0 && left < v.release) envelope *= left / v.release;
    if (v.decay > 0) envelope *= std::exp(-t / v.decay);
    mix[start + i] += v.gain * envelope * filtered;
  }
}

}  // namespace

// Voices are rendered only after the last line is parsed, since the mix length depends on all of
// them. samples is left untouched on failure.
bool renderSoundRecipe(const std::string& text, std::vector<int16_t>& samples, std::string& error) {
  std::vector<Voice> voices;
  double volume = 0.5;
  std::istringstream lines(text);
  std::string line;
  int lineNumber = 0;
  // The reason passed in may be error itself; the new text is fully built before it is assigned.
  auto fail = [&](const std::string& reason) {
    error = "line " + std::to_string(lineNumber) + ": " + reason;
    return false;
  };
  while (std::getline(lines, line)) {
    ++lineNumber;
    // A comment starts with a word beginning with '#', so sharps such as F#4 stay notes.
    for (size_t i = 0; i < line.size(); ++i)
      if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
        line.erase(i);
        break;
      }
    std::istringstream words(line);
    std::string first;
    // Blank and comment-only lines are skipped but still counted, so reported line numbers match
    // the recipe.
    if (!(words >> first)) continue;
    if (first == "volume") {
      std::string value, extra;
      if (!(words >> value) || (words >> extra) || !parseNumber(value, volume) || volume <= 0 || volume > 1)
        return fail("volume takes one number above 0 and at most 1");
      continue;
    }
    Voice voice;
    // Each line gets its own noise unless it names a seed, so two noise lines never cancel out.
    voice.seed = uint32_t(lineNumber) * 2654435761u | 1u;
    double step = 0;
    bool melody = first == "notes";
    if (!melody && !parseWave(first, voice.wave)) return fail("unknown wave or command \"" + first + "\"");
    std::string word;
    bool sawColon = false;
    while (words >> word) {
      // The colon must stand alone as a word; in "step=0.1:" it would be read as part of the
      // number and refused.
      if (melody && word == ":") {
        sawColon = true;
        break;
      }
      if (!applyKey(word, voice, step, error)) return fail(error);
    }
    if (!melody) {
      if (!checkVoice(voice, error)) return fail(error);
      voices.push_back(voice);
      continue;
    }
    if (!sawColon || step <= 0) return fail("notes needs step=seconds and ': ' before the notes");
    double at = voice.at;
    int noteCount = 0;
    while (words >> word) {
      size_t star = word.find('*');
      double steps = 1;
      std::string name = word.substr(0, star);
      if (star != std::string::npos && (!parseNumber(word.substr(star + 1), steps) || steps < 1))
        return fail("bad note length in \"" + word + "\"");
      // A rest adds no voice, but still moves the time on and counts as a note below.
      if (name != "-") {
        Voice note = voice;
        if (!noteFrequency(name, note.freq)) return fail("bad note \"" + word + "\"");
        // Each note holds its own pitch; a sweep target given on the line is dropped.
        note.to = 0;
        note.at = at;
        // Extra steps lengthen the note but keep the usual gap: with len=0.1 and step=0.12, "G5*3"
        // lasts 0.34 s and the next note starts 0.36 s after it began.
        note.len = voice.len + (steps - 1) * step;
        // Adding an even number keeps the seed odd, hence nonzero, and gives each note different
        // noise.
        note.seed = voice.seed + uint32_t(noteCount) * 2u;
        if (!checkVoice(note, error)) return fail(error);
        voices.push_back(note);
      }
      at += steps * step;
      ++noteCount;
    }
    if (noteCount == 0) return fail("notes without any note");
  }

  double seconds = 0;
  for (const Voice& v : voices) seconds = std::max(seconds, v.at + v.len);
  if (voices.empty()) {
    error = "no voices";
    return false;
  }
  std::vector<double> mix(size_t(std::lround(seconds * kRecipeRate)), 0.0);
  for (const Voice& v : voices) renderVoice(v, mix);
  double peak = 0;
  for (double s : mix) peak = std::max(peak, std::fabs(s));
  // Guards the division by peak below, for instance when every gain is 0.
  if (peak < 1e-6) {
    error = "the sound is silent";
    return false;
  }
  // Scaling by the peak makes gain purely relative between voices: a lone voice sounds the same at
  // gain=0.2 as at 1. As volume is at most 1, no sample exceeds 32767.
  double scale = volume * 32767.0 / peak;
  samples.resize(mix.size());
  for (size_t i = 0; i < mix.size(); ++i) samples[i] = int16_t(std::lround(mix[i] * scale));
  return true;
}

bool writeWavFile(const std::string& path, const std::vector<int16_t>& samples) {
  std::ostringstream out;
  auto put32 = [&](uint32_t v) {
    // Bytes are put out lowest first by shifting, so the file is little-endian on any host.
    for (int i = 0; i < 4; ++i) out.put(char((v >> (8 * i)) & 0xFF));
  };
  auto put16 = [&](uint16_t v) {
    out.put(char(v & 0xFF));
    out.put(char(v >> 8));
  };
  uint32_t dataBytes = uint32_t(samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the
  // data header make 36.
  put32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  put32(16);
  put16(1);  // PCM
  put16(1);  // mono
  put32(kRecipeRate);
  // Bytes per second, then bytes per sample frame and bits per sample; all three must change
  // together with the sample format.
  put32(kRecipeRate * 2);
  put16(2);
  put16(16);
  out.write("data", 4);
  put32(dataBytes);
  for (int16_t s : samples) put16(uint16_t(s));
  const std::string bytes = out.str();
  return replaceFile(path.c_str(), bytes.data(), bytes.size());
}

bool writeDefaultSounds(const std::string& assetsDir, const std::string& outDir, std::string& error) {
  namespace fs = std::filesystem;
  for (const char* name : kSoundNames) {
    std::string recipePath = assetsDir + "/sounds/" + name + ".txt";
    std::ifstream in(recipePath, std::ios::binary);
    if (!in) {
      error = "missing sound recipe " + recipePath;
      return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<int16_t> samples;
    std::string reason;
    if (!renderSoundRecipe(text.str(), samples, reason)) {
      error = recipePath + ": " + reason;
      return false;
    }
    fs::path wavPath = fs::path(outDir) / "sounds" / (std::string(name) + ".wav");
    std::error_code ec;
    // The error code overload keeps a failure from throwing; the result is not looked at here, and
    // the write that follows decides success.
    fs::create_directories(wavPath.parent_path(), ec);
    if (!writeWavFile(wavPath.string(), samples)) {
      error = "cannot write " + wavPath.string();
      return false;
    }
  }
  return true;
}
