// A whole FileStore install run of a large store into a fresh install folder, beside a plain
// `cp -r` of the same tree in the same run; the counters are medians of the five runs. The tree has
// KZ_BENCH_FILES files (10000 by default) in folders of a hundred, KZ_BENCH_MB megabytes in all
// (500 by default), made once in a scratch machine folder below the system's temporary folder and
// removed at the end.
#include "pack.h"

#include "platform/controls.h"
#include "platform/creation.h"
#include "platform/files.h"
#include "platform/machine.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Automation::ObjectRef;
using Automation::Variant;

namespace {

const std::string kStore = "C:\\dist\\big.bin";
const std::string kInstall = "C:\\Zeb";

std::size_t setting(const char* name, std::size_t fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::stoul(v) : fallback;
}

// The scratch machine with the source tree C:\src and its store, made on first use.
struct Scenario {
    fs::path machine;
    fs::path source, copy, installed;
    std::size_t files = 0, bytes = 0;

    Scenario() {
        files = setting("KZ_BENCH_FILES", 10000);
        std::size_t total = setting("KZ_BENCH_MB", 500) << 20;
        std::string pattern = (fs::temp_directory_path() / "kz-bench-XXXXXX").string();
        machine = ::mkdtemp(pattern.data());
        Platform::Machine::create(machine);
        ::setenv(Platform::Machine::kFolderVariable, machine.c_str(), 1);
        Platform::Files::createDirectory("C:\\src");
        Platform::Files::createDirectory("C:\\dist");
        zebpack::Manifest manifest;
        manifest.source = "C:\\src";
        std::uint64_t state = 0x9E3779B97F4A7C15ull;
        std::size_t average = total / std::max<std::size_t>(files, 1);
        std::vector<char> buffer;
        for (std::size_t i = 0; i < files; ++i) {
            std::string folder = "\\dir" + std::to_string(i / 100);
            if (i % 100 == 0) {
                Platform::Files::createDirectory("C:\\src" + folder);
                manifest.folders.push_back(folder);
            }
            // Sizes spread from a half to one and a half times the average.
            std::size_t size = average / 2 + (average ? (i * 7919) % (average + 1) : 0);
            buffer.resize(size);
            for (char& c : buffer) {
                state ^= state << 13;
                state ^= state >> 7;
                state ^= state << 17;
                c = static_cast<char>(state);
            }
            std::string name = folder + "\\file" + std::to_string(i) + ".dat";
            fs::path host;
            Platform::Files::hostPath("C:\\src" + name, host);
            std::ofstream(host, std::ios::binary).write(buffer.data(), static_cast<long>(size));
            manifest.files.push_back({name});
            bytes += size;
        }
        if (!zebpack::pack(manifest, kStore))
            throw std::runtime_error("the benchmark store could not be saved");
        source = machine / "drives" / "c" / "src";
        copy = machine / "drives" / "c" / "copy";
        installed = machine / "drives" / "c" / "Zeb";
    }
    ~Scenario() {
        std::error_code ec;
        fs::remove_all(machine, ec);
    }

    // Moves the trees of the last run aside instead of deleting them: the file system makes
    // new files markedly more slowly right after many were deleted, which would fall on
    // whichever of the two runs second.
    void freshTargets() {
        fs::path aside = machine / ("aside" + std::to_string(++runs));
        fs::create_directories(aside);
        if (fs::exists(copy))
            fs::rename(copy, aside / "copy");
        if (fs::exists(installed))
            fs::rename(installed, aside / "installed");
        Platform::Files::createDirectory(kInstall);
    }
    int runs = 0;

    double copySeconds() {
        auto start = std::chrono::steady_clock::now();
        std::string command = "cp -r '" + source.string() + "' '" + copy.string() + "'";
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("cp -r failed");
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    // One whole install run of FileStore with the progress sinks: the store check, the
    // record, the four sections, the folders and the files.
    void install() {
        auto label = std::make_shared<Platform::Label>();
        auto bar = std::make_shared<Platform::PictureBox>();
        ObjectRef store = Automation::createObject("VeskInstallerFileTools.FileStore");
        store->call("Initialise", {Variant(kStore)});
        store->call("Read");
        bool ok =
            store
                ->call("Install", {Variant(kInstall), Variant("Zeb"), Variant(std::int32_t(0)),
                                   Variant(ObjectRef(label)), Variant(ObjectRef(bar)),
                                   Variant(true), Variant(false), Variant(true), Variant(true)})
                .toBool();
        if (!ok || label->shown().size() != files + 10)
            throw std::runtime_error("the install run failed");
    }
};

Scenario& scenario() {
    static Scenario s;
    return s;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void BM_InstallStoreBesideCopy(benchmark::State& state) {
    Scenario& s = scenario();
    std::vector<double> installs, copies, ratios;
    for (auto _ : state) {
        state.PauseTiming();
        s.freshTargets();
        // Each run starts with the other's data written out: the install follows the copy's
        // 500 MB of pending writes, which would otherwise slow it down.
        ::sync();
        double copy = s.copySeconds();
        ::sync();
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        s.install();
        double install =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        installs.push_back(install);
        copies.push_back(copy);
        ratios.push_back(install / copy);
    }
    state.counters["files"] = static_cast<double>(s.files);
    state.counters["MB"] = static_cast<double>(s.bytes) / (1 << 20);
    state.counters["install_s"] = median(installs);
    state.counters["cp_s"] = median(copies);
    state.counters["ratio_to_cp"] = median(ratios);
}

BENCHMARK(BM_InstallStoreBesideCopy)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
