#pragma once
// An audio clip as loaded from the resources: the encoded file (WAV or OGG) and what its header
// tells. Decoding for playback is the audio device's business (audio/AudioDevice), so clips load
// and keep their length on machines without a sound card too.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AudioClip {
  public:
    // Reads the header of a WAV file for its length; other formats keep length 0 (unknown).
    static std::shared_ptr<AudioClip> FromBytes(std::string name, std::string bytes);

    const std::string& name() const { return _name; }
    const std::string& bytes() const { return _bytes; }
    // Seconds; 0 when the format gives no length without decoding.
    float length() const { return _length; }

  private:
    std::string _name;
    std::string _bytes;
    float _length = 0;
};
