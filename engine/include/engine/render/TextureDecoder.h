#pragma once
// Decodes picture files off the main thread. The renderer asks for a page the first time it
// draws with it (or the game asks early, for pages it knows the first screen needs); a worker
// reads and decodes the file, and the main thread uploads the pixels when it next draws.
//
// A request is shared between the texture and the queue: a texture let go before its turn is
// skipped, and one let go while its file decodes only drops the result.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class TextureDecoder {
  public:
    struct Request {
        std::filesystem::path file;
        int width = 0, height = 0;
        // Read the page's ETC2 copy (CompressedPage.h) instead of decoding the PNG; a copy
        // that cannot be read leaves a notice and the PNG is decoded after all.
        bool compressed = false;
        // Set by the worker after the results are written; read on the main thread.
        std::atomic<bool> done{false};
        std::vector<std::uint8_t> pixels; // RGBA rows from the top, or the ETC2 blocks
        bool isCompressed = false;        // `pixels` holds the blocks
        std::string notice;               // why the compressed copy was passed over
        std::string error;
    };

    // Queues the file; the worker threads start with the first request.
    static std::shared_ptr<Request> request(const std::filesystem::path& file, int width, int height,
                                            bool compressed = false);
    // What a worker does with a request: the compressed copy when asked and readable, else the PNG.
    static void load(Request* request);
    // Waits until the queue is empty and no file is being decoded (tests, shutdown).
    static void waitIdle();
    // The same for at most `seconds`; false when the workers were still busy then.
    static bool waitIdleFor(double seconds);
    // Files decoded since the program started (tests: a page asked for twice is read once).
    static std::uint64_t decodedCount();

    // Reads a PNG into RGBA pixels of the expected size; false with a message naming the file.
    static bool decodeFile(const std::filesystem::path& file, int width, int height, std::vector<std::uint8_t>* rgba,
                           std::string* error);
};

} // namespace engine
