// Start-up as a player meets it: the real binary launched with a window, from the moment the
// process is spawned to its first drawn frame, and to the first frame that waited for no art
// (the game writes both moments when ARCANEPAWS_FIRST_FRAME names a file). Then half a minute
// of stage 1 in a window for the frame rate and the CPU it costs, and a whole stage played by
// the bot for the peak resident memory (ARCANEPAWS_BENCH_STAGE_MINUTES caps it, default 1.5;
// ARCANEPAWS_BENCH_STAGE_SIZE sizes its window, default 1080x1920).
//
// Needs an X display: DISPLAY when set, else a private Xvfb started here. The window sizes
// are ARCANEPAWS_BENCH_SIZES (default "540x960,1080x1920"); sound goes to the dummy driver.
// ARCANEPAWS_BENCH_EXE runs another build of the game (a before-and-after comparison).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// A private X server when the bench runs without a display; stopped at exit.
struct Display {
    pid_t server = 0;
    std::string name;
    ~Display() {
        if (server > 0) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
        }
    }
    bool ensure() {
        if (const char* d = std::getenv("DISPLAY"); d && *d) {
            name = d;
            return true;
        }
        if (server) return !name.empty();
        for (int n = 91; n < 99; ++n) {
            if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) continue;
            std::string display = ":" + std::to_string(n);
            const char* argv[] = {"Xvfb", display.c_str(), "-screen", "0", "1080x1920x24", "-nolisten", "tcp", nullptr};
            if (posix_spawnp(&server, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return false;
            for (int i = 0; i < 100 && !fs::exists("/tmp/.X11-unix/X" + std::to_string(n)); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            name = display;
            return true;
        }
        return false;
    }
};
Display g_display;

struct Child {
    pid_t pid = 0;
    std::int64_t spawnedNs = 0;
};

Child launch(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        if (v.rfind("DISPLAY=", 0) == 0 || v.rfind("SDL_VIDEODRIVER=", 0) == 0) continue;
        env.push_back(v);
    }
    env.push_back("DISPLAY=" + g_display.name);
    env.push_back("SDL_AUDIODRIVER=dummy");
    for (const auto& e : extraEnv)
        env.push_back(e);
    std::vector<char*> argv, envp;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (auto& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    Child child;
    child.spawnedNs = nowNs();
    // The game's log is not the bench's output.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&child.pid, args[0].c_str(), &quiet, nullptr, argv.data(), envp.data()) != 0) child.pid = 0;
    posix_spawn_file_actions_destroy(&quiet);
    return child;
}

long statusKb(pid_t pid, const std::string& key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + ":", 0) == 0) return std::atol(line.c_str() + key.size() + 1);
    return 0;
}

struct Marks {
    std::int64_t first = 0, art = 0, frames = 0, last = 0;
};

Marks readMarks(const fs::path& file) {
    std::ifstream in(file);
    std::string key;
    std::int64_t value = 0;
    Marks m;
    while (in >> key >> value) {
        if (key == "first_frame_ns") m.first = value;
        if (key == "art_ready_ns") m.art = value;
        if (key == "frames") m.frames = value;
        if (key == "last_frame_ns") m.last = value;
    }
    return m;
}

bool readMarks(const fs::path& file, std::int64_t* first, std::int64_t* art) {
    Marks m = readMarks(file);
    *first = m.first;
    *art = m.art;
    return *first > 0 && *art > 0;
}

std::vector<std::pair<int, int>> sizes() {
    const char* env = std::getenv("ARCANEPAWS_BENCH_SIZES");
    std::string list = env && *env ? env : "540x960,1080x1920";
    std::vector<std::pair<int, int>> out;
    std::stringstream in(list);
    std::string item;
    while (std::getline(in, item, ',')) {
        int w = 0, h = 0;
        if (std::sscanf(item.c_str(), "%dx%d", &w, &h) == 2) out.emplace_back(w, h);
    }
    return out;
}

std::string gameExe() {
    const char* exe = std::getenv("ARCANEPAWS_BENCH_EXE");
    return exe && *exe ? exe : ARCANEPAWS_EXE;
}

std::string sizeText(const benchmark::State& state) {
    return std::to_string(state.range(0)) + "x" + std::to_string(state.range(1));
}

// The game as a player starts it, a new player each run, until its art is on the screen.
void BM_FirstFrame(benchmark::State& state) {
    if (!g_display.ensure()) return state.SkipWithError("no display and no Xvfb");
    fs::path scratch = fs::temp_directory_path() / ("arcanepaws-startup-" + std::to_string(getpid()));
    double firstMs = 0, artMs = 0, hwmMb = 0;
    for (auto _ : state) {
        fs::remove_all(scratch);
        fs::create_directories(scratch);
        fs::path marks = scratch / "marks";
        Child child = launch({gameExe(), "--data-dir", (scratch / "data").string()},
                             {"ARCANEPAWS_FIRST_FRAME=" + marks.string(), "ARCANEPAWS_WINDOW_SIZE=" + sizeText(state)});
        if (!child.pid) return state.SkipWithError("cannot start the game");
        std::int64_t first = 0, art = 0;
        auto deadline = Clock::now() + std::chrono::seconds(20);
        while (!readMarks(marks, &first, &art) && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        hwmMb = double(statusKb(child.pid, "VmHWM")) / 1024.0;
        kill(child.pid, SIGKILL);
        waitpid(child.pid, nullptr, 0);
        if (!first || !art) return state.SkipWithError("the game drew no frame in 20 s");
        firstMs = double(first - child.spawnedNs) / 1e6;
        artMs = double(art - child.spawnedNs) / 1e6;
        state.SetIterationTime(firstMs / 1000.0);
    }
    fs::remove_all(scratch);
    state.counters["first_frame_ms"] = firstMs;
    state.counters["art_ready_ms"] = artMs;
    state.counters["startup_hwm_mb"] = hwmMb;
}

// A whole stage played by the bot in a window at the phone's size: the peak resident set of
// the process (its own memory and the software GL's textures alike).
void BM_StageResident(benchmark::State& state) {
    if (!g_display.ensure()) return state.SkipWithError("no display and no Xvfb");
    fs::path scratch = fs::temp_directory_path() / ("arcanepaws-stage-" + std::to_string(getpid()));
    double peakMb = 0, seconds = 0;
    const char* minutes = std::getenv("ARCANEPAWS_BENCH_STAGE_MINUTES");
    for (auto _ : state) {
        fs::remove_all(scratch);
        Child child = launch({gameExe(), "play", "--stage", "1", "--autoplay", "--max-minutes",
                              minutes && *minutes ? minutes : "1.5", "--data-dir", (scratch / "data").string()},
                             {"ARCANEPAWS_WINDOW_SIZE=" + sizeText(state)});
        if (!child.pid) return state.SkipWithError("cannot start the game");
        int status = 0;
        rusage usage{};
        wait4(child.pid, &status, 0, &usage);
        seconds = double(nowNs() - child.spawnedNs) / 1e9;
        peakMb = double(usage.ru_maxrss) / 1024.0;
        state.SetIterationTime(seconds);
    }
    fs::remove_all(scratch);
    state.counters["peak_rss_mb"] = peakMb;
    state.counters["wall_s"] = seconds;
}

// Clock ticks of CPU used by one thread of a process (user + system).
long threadTicks(pid_t pid, pid_t tid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(tid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    std::size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14) utime = std::atol(field.c_str());
        if (i == 15) {
            stime = std::atol(field.c_str());
            break;
        }
    }
    return utime + stime;
}

// Frame pacing in a window: half a minute of stage 1 with the bot, the frames a second the
// window was shown (counted at the swaps), and the CPU the process used (the software GL's
// threads included) beside what its main thread used.
void BM_WindowPacing(benchmark::State& state) {
    if (!g_display.ensure()) return state.SkipWithError("no display and no Xvfb");
    fs::path scratch = fs::temp_directory_path() / ("arcanepaws-pacing-" + std::to_string(getpid()));
    double fps = 0, cpu = 0, mainCpu = 0;
    for (auto _ : state) {
        fs::remove_all(scratch);
        fs::create_directories(scratch);
        fs::path marks = scratch / "marks";
        Child child = launch({gameExe(), "play", "--stage", "1", "--autoplay", "--max-minutes", "0.5", "--data-dir",
                              (scratch / "data").string()},
                             {"ARCANEPAWS_FIRST_FRAME=" + marks.string(), "ARCANEPAWS_WINDOW_SIZE=" + sizeText(state)});
        if (!child.pid) return state.SkipWithError("cannot start the game");
        long mainTicks = 0;
        int status = 0;
        rusage usage{};
        while (wait4(child.pid, &status, WNOHANG, &usage) == 0) {
            long ticks = threadTicks(child.pid, child.pid);
            if (ticks >= 0) mainTicks = ticks;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        double wall = double(nowNs() - child.spawnedNs) / 1e9;
        Marks m = readMarks(marks);
        double seconds = double(m.last - m.first) / 1e9;
        if (m.frames < 2 || seconds <= 0) return state.SkipWithError("the run drew no frames");
        double frames = double(m.frames - 1);
        fps = frames / seconds;
        auto cpuSeconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
        cpu = 100 * (cpuSeconds(usage.ru_utime) + cpuSeconds(usage.ru_stime)) / wall;
        mainCpu = 100 * double(mainTicks) / double(sysconf(_SC_CLK_TCK)) / wall;
        state.SetIterationTime(seconds / frames);
    }
    fs::remove_all(scratch);
    state.counters["fps"] = fps;
    state.counters["cpu_percent"] = cpu;
    state.counters["main_thread_cpu_percent"] = mainCpu;
}

void registerAll() {
    for (auto [w, h] : sizes()) {
        benchmark::RegisterBenchmark("BM_FirstFrame", BM_FirstFrame)
            ->Args({w, h})
            ->Iterations(1)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true)
            ->ComputeStatistics("max", [](const std::vector<double>& v) {
                double m = 0;
                for (double x : v)
                    m = x > m ? x : m;
                return m;
            })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    for (auto [w, h] : sizes())
        benchmark::RegisterBenchmark("BM_WindowPacing", BM_WindowPacing)
            ->Args({w, h})
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    const char* stageSize = std::getenv("ARCANEPAWS_BENCH_STAGE_SIZE");
    int stageW = 1080, stageH = 1920;
    if (stageSize && std::sscanf(stageSize, "%dx%d", &stageW, &stageH) != 2) stageW = 1080, stageH = 1920;
    benchmark::RegisterBenchmark("BM_StageResident", BM_StageResident)
        ->Args({stageW, stageH})
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kSecond);
}

} // namespace

int main(int argc, char** argv) {
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
