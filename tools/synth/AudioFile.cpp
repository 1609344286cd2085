/*
 * Writes a stereo float buffer to disk, either as a 16-bit PCM WAV built byte by byte or, when
 * SYNTH_WITH_VORBIS is defined, as an Ogg Vorbis stream. Both writers report failure through the
 * returned string, which stays empty on success. The Vorbis path hands samples to the encoder in
 * chunks, and finished packets flow through an Ogg stream into pages that go to the file. Without
 * the define, writeOgg returns an error text and oggSupported is false, so callers link either
 * way.
 */
#include "AudioFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#ifdef SYNTH_WITH_VORBIS
#include <vorbis/vorbisenc.h>
#endif

namespace synth {
namespace {

// Emits the lowest byte first whatever the byte order of the host: 44100 is 0xAC44, so with four
// bytes it goes out as 44 AC 00 00.
void putLe(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Clamping comes before the scaling so that an overshoot saturates instead of wrapping to the
// opposite sign. The scale is 32767 on both sides, so -1 becomes -32767 and 0.5 becomes 16384.
int16_t toPcm(float v) {
    return static_cast<int16_t>(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f));
}

} // namespace

std::string writeWav(const StereoBuffer& buffer, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return "cannot open " + path;
    // A frame is two channels of two bytes, so 24000 frames make 96000 bytes.
    const uint32_t dataBytes = static_cast<uint32_t>(buffer.frames() * 4);
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk and
    // 8 of the data chunk's header make 36, then the samples.
    putLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    putLe(out, 16, 4);
    putLe(out, 1, 2); // PCM
    putLe(out, 2, 2);
    putLe(out, static_cast<uint32_t>(buffer.sampleRate), 4);
    putLe(out, static_cast<uint32_t>(buffer.sampleRate) * 4, 4);
    putLe(out, 4, 2);
    putLe(out, 16, 2);
    out.write("data", 4);
    putLe(out, dataBytes, 4);
    for (size_t i = 0; i < buffer.frames(); ++i) {
        putLe(out, static_cast<uint16_t>(toPcm(buffer.left[i])), 2);
        putLe(out, static_cast<uint16_t>(toPcm(buffer.right[i])), 2);
    }
    return out ? std::string() : "cannot write " + path;
}

#ifdef SYNTH_WITH_VORBIS

bool oggSupported() {
    return true;
}

namespace {

// Owns the encoder states for one file. The constructor already writes the stream headers, so ok()
// has to be checked before write(), and write() ends the stream, so it can run once per object.
class VorbisWriter {
  public:
    VorbisWriter(std::ofstream& out, int sampleRate, float quality) : out_(out) {
        vorbis_info_init(&info_);
        ok_ = vorbis_encode_init_vbr(&info_, 2, sampleRate, quality) == 0;
        vorbis_comment_init(&comment_);
        vorbis_comment_add_tag(&comment_, "TITLE", "Arcane Paws BGM");
        if (!ok_) return;
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        ogg_stream_init(&stream_, 0x41505357);
        writeHeaders();
    }
    // The three states inside the condition were set up only if the encoder accepted the settings.
    // The info and comment structs are initialised in both cases and must be cleared in both.
    ~VorbisWriter() {
        if (ok_) {
            ogg_stream_clear(&stream_);
            vorbis_block_clear(&block_);
            vorbis_dsp_clear(&dsp_);
        }
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }
    bool ok() const { return ok_; }

    void write(const StereoBuffer& buffer) {
        constexpr size_t chunk = 4096;
        for (size_t at = 0; at < buffer.frames(); at += chunk) {
            const size_t n = std::min(chunk, buffer.frames() - at);
            float** in = vorbis_analysis_buffer(&dsp_, static_cast<int>(n));
            std::copy_n(buffer.left.begin() + static_cast<long>(at), n, in[0]);
            std::copy_n(buffer.right.begin() + static_cast<long>(at), n, in[1]);
            vorbis_analysis_wrote(&dsp_, static_cast<int>(n));
            drain();
        }
        // A count of zero tells the encoder that the input has ended. The drain after it collects
        // the blocks still held back and the packet that closes the stream.
        vorbis_analysis_wrote(&dsp_, 0);
        drain();
    }

  private:
    void writeHeaders() {
        ogg_packet header, comments, codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &header, &comments, &codebooks);
        ogg_stream_packetin(&stream_, &header);
        ogg_stream_packetin(&stream_, &comments);
        ogg_stream_packetin(&stream_, &codebooks);
        ogg_page page;
        // Flushing forces out a page even if it isn't full, so that the audio starts on a fresh
        // page as the Vorbis mapping of Ogg requires.
        while (ogg_stream_flush(&stream_, &page))
            writePage(page);
    }

    // Takes out as many blocks as the encoder can form from the samples so far. Unlike the flush
    // in writeHeaders, pageout waits for a page to fill up or the stream to end, so a call may
    // write nothing.
    void drain() {
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet)) {
                ogg_stream_packetin(&stream_, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream_, &page))
                    writePage(page);
            }
        }
    }

    void writePage(const ogg_page& page) {
        out_.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out_.write(reinterpret_cast<const char*>(page.body), page.body_len);
    }

    // Borrowed, so the stream has to outlive the writer.
    std::ofstream& out_;
    vorbis_info info_{};
    vorbis_comment comment_{};
    vorbis_dsp_state dsp_{};
    vorbis_block block_{};
    ogg_stream_state stream_{};
    bool ok_ = false;
};

} // namespace

std::string writeOgg(const StereoBuffer& buffer, const std::string& path, float quality) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return "cannot open " + path;
    VorbisWriter writer(out, buffer.sampleRate, quality);
    if (!writer.ok()) return "the Vorbis encoder refused the settings";
    writer.write(buffer);
    return out ? std::string() : "cannot write " + path;
}

#else

bool oggSupported() {
    return false;
}

std::string writeOgg(const StereoBuffer&, const std::string&, float) {
    return "built without Vorbis";
}

#endif

} // namespace synth
