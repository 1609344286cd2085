/*
 * Decodes page images into RGBA pixels, normally off the asking thread. request() fills a shared
 * Request and hands it to one process-wide pool, whose workers run load() and then raise the
 * request's done flag; where no thread exists, push() does the same work before it returns. load()
 * tries a compressed page first when asked to and otherwise goes through decodeFile(). One mutex
 * guards the queue, the busy count and the stop flag, while a Request's results may be read only
 * once done is seen true.
 */
#include "engine/render/TextureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/platform/Threads.h"
#include "engine/render/CompressedPage.h"

namespace engine {
namespace {

// A handful of threads: the first screen's pages decode side by side, and the rest of the
// machine keeps its cores for the frame.
constexpr unsigned kMaxWorkers = 2;

class Workers {
  public:
    // A worker leaves as soon as it sees _stop, so requests still queued are left undecoded. A
    // decode under way is finished first, and the joins keep the mutex and queue alive until no
    // worker uses them.
    ~Workers() {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _stop = true;
        }
        _wake.notify_all();
        for (SDL_Thread* t : _threads)
            SDL_WaitThread(t, nullptr);
    }

    void push(const std::shared_ptr<TextureDecoder::Request>& request) {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // Threads are made on the first push. They block in run() on the mutex held here until
            // the request is queued. If none could be made, the next push tries again.
            if (_threads.empty()) start();
            if (!_threads.empty()) _queue.push_back(request);
        }
        if (_threads.empty()) {
            // No thread could be made: the file is decoded here and now.
            TextureDecoder::load(request.get());
            ++decoded;
            request->done.store(true, std::memory_order_release);
            return;
        }
        _wake.notify_one();
    }

    // An empty queue is not enough: a worker may still be decoding the last request it took, which
    // _busy shows.
    void waitIdle() {
        std::unique_lock<std::mutex> lock(_mutex);
        _idle.wait(lock, [&] { return _queue.empty() && _busy == 0; });
    }

    bool waitIdleFor(double seconds) {
        std::unique_lock<std::mutex> lock(_mutex);
        return _idle.wait_for(lock, std::chrono::duration<double>(seconds),
                              [&] { return _queue.empty() && _busy == 0; });
    }

    std::atomic<std::uint64_t> decoded{0};

  private:
    void start() {
        // The image library sets itself up once, here on the asking thread, not in a race
        // between workers.
        IMG_Init(IMG_INIT_PNG);
        // Without threads (a web page that is not cross-origin isolated) every page decodes
        // on the asking thread.
        if (!Threads::available()) return;
        // hardware_concurrency() may return 0, hence the floor of 2. One core gives min(2, 2 - 1)
        // = 1 worker, eight give min(2, 7) = 2.
        unsigned cores = std::max(2u, std::thread::hardware_concurrency());
        unsigned count = std::min(kMaxWorkers, cores - 1);
        // SDL's threads, not std::thread: SDL keeps a thread's error text until the thread
        // ends, and frees it only for the threads it made.
        for (unsigned i = 0; i < count; ++i)
            if (SDL_Thread* t = SDL_CreateThread(&Workers::entry, "page decode", this)) _threads.push_back(t);
    }

    static int entry(void* self) {
        static_cast<Workers*>(self)->run();
        return 0;
    }

    void run() {
        std::unique_lock<std::mutex> lock(_mutex);
        for (;;) {
            _wake.wait(lock, [&] { return _stop || !_queue.empty(); });
            if (_stop) return;
            // The queue holds weak references, so a request its caller has dropped locks to null
            // and is skipped undecoded.
            std::shared_ptr<TextureDecoder::Request> request = _queue.front().lock();
            _queue.pop_front();
            if (!request) {
                // Dropping the last item can leave the pool idle, and no decode follows that would
                // wake waitIdle().
                if (_queue.empty() && _busy == 0) _idle.notify_all();
                continue;
            }
            ++_busy;
            lock.unlock();
            TextureDecoder::load(request.get());
            ++decoded;
            // The release store publishes what load() wrote; a reader that loads done with acquire
            // sees the results complete.
            request->done.store(true, std::memory_order_release);
            // Let go before the lock is retaken: if this is the last reference, the pixels are
            // freed without holding up the queue.
            request.reset();
            lock.lock();
            --_busy;
            if (_queue.empty() && _busy == 0) _idle.notify_all();
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake, _idle;
    std::deque<std::weak_ptr<TextureDecoder::Request>> _queue;
    std::vector<SDL_Thread*> _threads;
    int _busy = 0;
    bool _stop = false;
};

Workers& workers() {
    static Workers w;
    return w;
}

} // namespace

// The caller must keep the returned pointer, since the queue does not keep the request alive.
std::shared_ptr<TextureDecoder::Request> TextureDecoder::request(const std::filesystem::path& file, int width,
                                                                 int height, bool compressed) {
    auto request = std::make_shared<Request>();
    request->file = file;
    request->width = width;
    request->height = height;
    request->compressed = compressed;
    workers().push(request);
    return request;
}

// An unreadable compressed page is not an error: the reason goes to notice, and the PNG decides
// whether error is set.
void TextureDecoder::load(Request* request) {
    if (request->compressed) {
        std::string why;
        if (compressed_page::read(compressed_page::besidePng(request->file), request->width, request->height,
                                  &request->pixels, &why)) {
            request->isCompressed = true;
            return;
        }
        request->notice = why + "; the PNG is used";
    }
    decodeFile(request->file, request->width, request->height, &request->pixels, &request->error);
}

void TextureDecoder::waitIdle() { workers().waitIdle(); }
bool TextureDecoder::waitIdleFor(double seconds) { return workers().waitIdleFor(seconds); }

std::uint64_t TextureDecoder::decodedCount() { return workers().decoded.load(); }

// The image must match width and height exactly. On failure rgba is left untouched.
bool TextureDecoder::decodeFile(const std::filesystem::path& file, int width, int height,
                                std::vector<std::uint8_t>* rgba, std::string* error) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    SDL_Surface* converted = nullptr;
    // The baker writes RGBA pages, which need no conversion.
    if (loaded && loaded->format->format != SDL_PIXELFORMAT_RGBA32)
        converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // A failed conversion leaves surface null, so the message takes the library's error text
    // instead of a size.
    SDL_Surface* surface = converted ? converted : (loaded && loaded->format->format == SDL_PIXELFORMAT_RGBA32 ? loaded : nullptr);
    bool ok = surface && surface->w == width && surface->h == height;
    if (ok) {
        rgba->resize(std::size_t(width) * std::size_t(height) * 4);
        const std::size_t rowBytes = std::size_t(width) * 4;
        // Rows are copied one by one because a surface row may be padded: 3 pixels need 12 bytes,
        // but the pitch may be 16.
        for (int row = 0; row < height; ++row)
            std::memcpy(rgba->data() + std::size_t(row) * rowBytes,
                        static_cast<const std::uint8_t*>(surface->pixels) + std::size_t(row) * std::size_t(surface->pitch),
                        rowBytes);
    } else if (error) {
        *error = file.string() + ": cannot be decoded (" +
                 (surface ? "it is " + std::to_string(surface->w) + "x" + std::to_string(surface->h) : std::string(IMG_GetError())) +
                 ")";
    }
    if (converted) SDL_FreeSurface(converted);
    if (loaded) SDL_FreeSurface(loaded);
    return ok;
}

} // namespace engine
