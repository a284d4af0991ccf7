// Installing a large store into a fresh install folder, beside a plain `cp -r` of the same
// tree in the same run. The tree has KZ_BENCH_FILES files (10000 by default) in folders of a
// hundred, KZ_BENCH_MB megabytes in all (500 by default), made once in a scratch machine
// folder below the system's temporary folder and removed at the end.
#include "pack.h"

#include "platform/controls.h"
#include "platform/creation.h"
#include "platform/file_numbers.h"
#include "platform/files.h"
#include "platform/machine.h"

#include <benchmark/benchmark.h>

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

    void freshTargets() {
        fs::remove_all(copy);
        fs::remove_all(installed);
        Platform::Files::createDirectory(kInstall);
    }

    double copySeconds() {
        auto start = std::chrono::steady_clock::now();
        std::string command = "cp -r '" + source.string() + "' '" + copy.string() + "'";
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("cp -r failed");
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    // One install pass: the record, the four sections, the folders and the files.
    void install() {
        ObjectRef record = Automation::createObject("VeskInstallerFileTools.FileRegistry");
        record->put("InstallLocation", Variant(kInstall));
        record->put("InstallationSource", Variant(kStore));
        record->put("InstallationLevel", Variant(std::int32_t(0)));
        auto label = std::make_shared<Platform::Label>();
        auto bar = std::make_shared<Platform::PictureBox>();
        std::int32_t n = Platform::FileNumbers::freeFile();
        Platform::FileNumbers::open(n, kStore, Platform::Files::OpenMode::Read);
        Variant number = n;
        std::vector<ObjectRef> lists;
        for (const char* list : {"AutoLoadInfos", "Icons", "Directories", "Files"}) {
            lists.push_back(
                Automation::createObject(std::string("VeskInstallerFileTools.") + list));
            lists.back()->call("Read", {Automation::ref(number)});
        }
        lists[2]->call("Install", {Variant(ObjectRef(bar))});
        bool ok = lists[3]
                      ->call("Install", {Automation::ref(number), Variant(ObjectRef(label)),
                                         Variant(ObjectRef(bar))})
                      .toBool();
        Platform::FileNumbers::close(n);
        if (!ok || label->shown().size() != files)
            throw std::runtime_error("the install pass failed");
    }
};

Scenario& scenario() {
    static Scenario s;
    return s;
}

void BM_InstallStoreBesideCopy(benchmark::State& state) {
    Scenario& s = scenario();
    double installTotal = 0, copyTotal = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.freshTargets();
        copyTotal += s.copySeconds();
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        s.install();
        installTotal +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["files"] = static_cast<double>(s.files);
    state.counters["MB"] = static_cast<double>(s.bytes) / (1 << 20);
    state.counters["install_s"] = installTotal / static_cast<double>(state.iterations());
    state.counters["cp_s"] = copyTotal / static_cast<double>(state.iterations());
    state.counters["ratio_to_cp"] = installTotal / copyTotal;
}

BENCHMARK(BM_InstallStoreBesideCopy)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
