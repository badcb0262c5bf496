// SPDX-License-Identifier: MIT
// The one-voice sound player: conversion to the device format, replacing the current sound, the
// callback running a sound out, the sound setting, and the files it refuses to hand to SDL's loader.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "media/sound.h"
#include "support/test_support.h"

namespace {

std::string le32(uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
std::string le16(uint16_t v) { return {char(v), char(v >> 8)}; }

// The parts of a WAV file a test may want to get wrong.
struct WavShape {
  uint16_t tag = 1;
  uint16_t channels = 1;
  uint32_t rate = 22050;
  uint16_t bits = 16;
};

std::string chunk(const std::string& id, const std::string& body) { return id + le32(uint32_t(body.size())) + body; }

std::string fmtBody(const WavShape& s) {
  uint16_t align = uint16_t(s.channels * s.bits / 8);
  return le16(s.tag) + le16(s.channels) + le32(s.rate) + le32(s.rate * align) + le16(align) + le16(s.bits);
}

std::string riff(const std::string& chunks) { return "RIFF" + le32(uint32_t(4 + chunks.size())) + "WAVE" + chunks; }

std::string wav(const WavShape& shape, const std::string& data) {
  return riff(chunk("fmt ", fmtBody(shape)) + chunk("data", data));
}

// Little-endian 16-bit samples as bytes.
std::string samples16(const std::vector<int16_t>& values) {
  std::string out;
  for (int16_t v : values) out += le16(uint16_t(v));
  return out;
}

// A device-format sound (22050 Hz stereo 16-bit) of frames frames, every sample equal to value.
std::string deviceWav(int frames, int16_t value) {
  WavShape stereo;
  stereo.channels = 2;
  return wav(stereo, samples16(std::vector<int16_t>(size_t(frames) * 2, value)));
}

// Builds the program's player on SDL's dummy driver and keeps the device paused, so only the
// test calls the callback and the voice moves only when the test says so.
std::unique_ptr<SoundPlayer> quietPlayer() {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto player = std::make_unique<SoundPlayer>();
  SDL_PauseAudio(1);
  SDL_LockAudio();  // waits out a callback the audio thread may already be in
  SDL_UnlockAudio();
  return player;
}

std::vector<Uint8> callback(int len, Uint8 fill = 0) {
  std::vector<Uint8> stream(size_t(len), fill);
  SoundPlayer::audioCallback(nullptr, stream.data(), len);
  return stream;
}

int16_t sampleAt(const Uint8* bytes, size_t index) { return int16_t(bytes[2 * index] | (bytes[2 * index + 1] << 8)); }

class SoundTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    player_ = quietPlayer();
  }
  void TearDown() override {
    player_.reset();
    TempDirTest::TearDown();
  }
  std::unique_ptr<SoundPlayer> player_;
};

}  // namespace

TEST(SoundDevice, OpensInTheDeviceFormatAndRunsAtOnce) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  static SDL_AudioSpec asked;
  static bool askedBack;
  std::memset(&asked, 0, sizeof asked);
  askedBack = true;
  openAudioDevice = [](SDL_AudioSpec* wanted, SDL_AudioSpec* obtained) {
    asked = *wanted;
    askedBack = obtained != nullptr;
    return SDL_OpenAudio(wanted, obtained);
  };
  {
    SoundPlayer player;
    EXPECT_EQ(asked.freq, 22050);
    EXPECT_EQ(asked.format, AUDIO_S16LSB);
    EXPECT_EQ(asked.channels, 2);
    EXPECT_EQ(asked.samples, 512);
    EXPECT_EQ(asked.callback, &SoundPlayer::audioCallback);
    EXPECT_EQ(asked.userdata, nullptr);
    EXPECT_FALSE(askedBack) << "the library converts; nothing is asked back";
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PLAYING);
  }
  openAudioDevice = SDL_OpenAudio;
  EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_STOPPED) << "the player closes the device";
}

TEST_F(SoundTest, HalfRateMono8BitIsConvertedToDeviceFormat) {
  WavShape shape;
  shape.rate = 11025;
  shape.bits = 8;
  const std::string data = {char(0x80), char(0xC0), char(0x40), char(0xFF), char(0x00), char(0x81)};
  writeFile("low.wav", wav(shape, data));
  player_->play("low.wav");

  ASSERT_NE(player_->currentSound(), nullptr);
  ASSERT_EQ(player_->length(), data.size() * 8);  // twice the rate, two channels, two bytes a sample
  EXPECT_EQ(player_->position(), 0u);
  // Each 8-bit sample becomes two stereo frames of the same signed 16-bit value.
  for (size_t i = 0; i < data.size(); ++i) {
    int expected = (int(Uint8(data[i])) - 128) * 256;
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(sampleAt(player_->currentSound(), 4 * i + k), expected) << i << "," << k;
  }
}

// Twice the device rate in stereo keeps the first frame of each pair, left and right apart, as
// classic SDL 1.2 converts (sdl12-compat's own converter would filter them).
TEST_F(SoundTest, DoubleRateStereoKeepsEveryOtherFrameOnBothSides) {
  WavShape shape;
  shape.rate = 44100;
  shape.channels = 2;
  writeFile("fast.wav", wav(shape, samples16({1000, -2000, 7, 9, 3000, -4000, 11, 13})));
  player_->play("fast.wav");
  ASSERT_NE(player_->currentSound(), nullptr);
  ASSERT_EQ(player_->length(), 8u);
  const int expected[] = {1000, -2000, 3000, -4000};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(sampleAt(player_->currentSound(), i), expected[i]) << i;
}

TEST_F(SoundTest, SecondPlayCutsOffFirstAndStartsFromTheBeginning) {
  writeFile("first.wav", deviceWav(2000, 1000));
  writeFile("second.wav", deviceWav(700, -3000));
  player_->play("first.wav");
  const Uint8* first = player_->currentSound();
  callback(2048);
  EXPECT_EQ(player_->position(), 2048u);

  player_->play("second.wav");
  EXPECT_NE(player_->currentSound(), first);
  EXPECT_EQ(player_->length(), 700u * 4);
  EXPECT_EQ(player_->position(), 0u);
  std::vector<Uint8> stream = callback(64);
  for (size_t i = 0; i < 32; ++i) EXPECT_EQ(sampleAt(stream.data(), i), -3000);
}

TEST_F(SoundTest, SoundShorterThanOneBufferIsMixedOnceThenSilent) {
  writeFile("short.wav", deviceWav(250, 1234));  // 1000 bytes in the device format
  player_->play("short.wav");
  ASSERT_EQ(player_->length(), 1000u);

  std::vector<Uint8> stream = callback(2048);
  EXPECT_EQ(player_->position(), 1000u);
  for (size_t i = 0; i < 500; ++i) ASSERT_EQ(sampleAt(stream.data(), i), 1234) << i;
  for (size_t i = 500; i < 1024; ++i) ASSERT_EQ(sampleAt(stream.data(), i), 0) << i;

  // Later buffers are left exactly as the library handed them over.
  for (int pass = 0; pass < 2; ++pass) {
    stream = callback(2048, 0x5A);
    EXPECT_EQ(player_->position(), 1000u);
    for (Uint8 b : stream) ASSERT_EQ(b, 0x5A);
  }
}

TEST_F(SoundTest, FilesThatAreNotPlainPcmAreNotPlayed) {
  WavShape good;
  const std::string data = samples16({100, 200, 300, 400});
  auto with = [&](auto change) {
    WavShape s = good;
    change(s);
    return wav(s, data);
  };
  std::string truncatedData = wav(good, data);
  truncatedData.resize(truncatedData.size() - 2);
  std::string riffTooLong = wav(good, data);
  riffTooLong.replace(4, 4, le32(1000));
  std::string fmtTooLong = riff("fmt " + le32(4000) + fmtBody(good) + chunk("data", data));
  std::string dataTooLong = riff(chunk("fmt ", fmtBody(good)) + "data" + le32(0xFFFFFFF0u) + data);
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty file", ""},
      {"not RIFF", "RIFX" + wav(good, data).substr(4)},
      {"not WAVE", wav(good, data).replace(8, 4, "AVI ")},
      {"ADPCM", with([](WavShape& s) { s.tag = 2; })},
      {"IMA ADPCM", with([](WavShape& s) { s.tag = 0x11; })},
      {"24-bit", with([](WavShape& s) { s.bits = 24; })},
      {"no channels", with([](WavShape& s) { s.channels = 0; })},
      {"three channels", with([](WavShape& s) { s.channels = 3; })},
      {"rate 0", with([](WavShape& s) { s.rate = 0; })},
      {"absurd rate", with([](WavShape& s) { s.rate = 4000000; })},
      {"short fmt chunk", riff(chunk("fmt ", fmtBody(good).substr(0, 12)) + chunk("data", data))},
      {"unknown chunk before fmt", riff(chunk("junk", "abcd") + chunk("fmt ", fmtBody(good)) + chunk("data", data))},
      {"no fmt", riff(chunk("data", data))},
      {"no data", riff(chunk("fmt ", fmtBody(good)))},
      {"empty data", wav(good, "")},
      {"data past the end", truncatedData},
      {"data size near 4 GiB", dataTooLong},
      {"fmt size past the end", fmtTooLong},
      {"RIFF size past the end", riffTooLong},
  };
  writeFile("current.wav", deviceWav(3000, 77));
  player_->play("current.wav");
  callback(512);
  const Uint8* current = player_->currentSound();
  const uint32_t length = player_->length();

  player_->play("missing.wav");
  EXPECT_EQ(player_->currentSound(), current);
  for (const auto& c : cases) {
    writeFile("bad.wav", c.bytes);
    player_->play("bad.wav");
    EXPECT_EQ(player_->currentSound(), current) << c.what;
    EXPECT_EQ(player_->length(), length) << c.what;
    EXPECT_EQ(player_->position(), 512u) << c.what;
  }
}

TEST_F(SoundTest, PlainPcmWithExtraChunksIsPlayed) {
  WavShape stereo8;
  stereo8.channels = 2;
  stereo8.bits = 8;
  stereo8.rate = 44100;
  writeFile("extra.wav", riff(chunk("LIST", "INFOabcd") + chunk("fmt ", fmtBody(stereo8)) + chunk("cue ", "12345678") +
                              chunk("data", std::string(400, char(0x90)))));
  player_->play("extra.wav");
  ASSERT_NE(player_->currentSound(), nullptr);
  EXPECT_EQ(player_->length(), 400u);  // half the rate, twice the sample size
  EXPECT_EQ(sampleAt(player_->currentSound(), 0), 0x10 * 256);
}

TEST_F(SoundTest, ProgramPlayerIsTheLastOneBuilt) {
  EXPECT_EQ(soundPlayer(), player_.get());
  writeFile("a.wav", deviceWav(10, 5));
  playSound("a.wav");
  EXPECT_EQ(player_->length(), 40u);
  player_.reset();
  EXPECT_EQ(soundPlayer(), nullptr);
  playSound("b.wav");  // nothing to play on: only the request is recorded
  EXPECT_STREQ(lastSoundRequested(), "b.wav");
}

class SoundSettingTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    player_ = quietPlayer();
  }
  void TearDown() override {
    player_.reset();
    GameTest::TearDown();
  }
  std::unique_ptr<SoundPlayer> player_;
};

TEST_F(SoundSettingTest, SoundOffKeepsTheCurrentSoundPlaying) {
  writeFile("first.wav", deviceWav(1000, 9));
  writeFile("second.wav", deviceWav(500, -9));
  ASSERT_TRUE(g().menu.soundOn);
  player_->play("first.wav");
  callback(256);
  const Uint8* first = player_->currentSound();
  ASSERT_NE(first, nullptr);

  g().menu.soundOn = 0;
  player_->play("second.wav");
  EXPECT_EQ(player_->currentSound(), first);
  EXPECT_EQ(player_->length(), 4000u);
  EXPECT_EQ(player_->position(), 256u);
  callback(256);
  EXPECT_EQ(player_->position(), 512u);

  g().menu.soundOn = 1;
  player_->play("second.wav");
  EXPECT_EQ(player_->length(), 2000u);
  EXPECT_EQ(player_->position(), 0u);
}
