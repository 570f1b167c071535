// The whole export of the largest object of each family the validation
// lets through, as the headless exporter runs it: project read, schedule
// validation (with its generation and the program), the file written to a
// temporary directory. Beside each, the same program formatted and written
// from a path generated beforehand: the export must cost no more than about
// twice that. Counters: program lines and bytes, the time per line.
// BM_Process runs the built pralvex-cnc itself, one process per iteration,
// and reports its peak memory: what an operator's script sees.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cli/cli_core.h"
#include "model/atomicfile.h"
#include "model/insfile.h"
#include "model/records.h"
#include "model/sanitize.h"
#include "model/workspace.h"
#include "nc/export.h"
#include "nc/program.h"
#include "nc/validate.h"
#include "path/generators.h"

namespace {

using namespace pralvex;
namespace fs = std::filesystem;

// A station (state file, tool 1 of radius 5 mm) and a project with one
// object at schedule position 1, in a directory removed afterwards.
struct Station {
    std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
    std::unique_ptr<SideData> side = std::make_unique<SideData>();
    fs::path root, station, project, output;

    Station() {
        root = fs::temp_directory_path() / ("pralvex_bench_export_" + std::to_string(::getpid()));
        fs::remove_all(root);
        station = root / "station";
        fs::create_directories(station);
        project = root / "JOB.INS";
        output = root / "JOB.CNC";
        clearWorkspace(*ws);
        ws->toolRadii[0] = 5000;
    }
    ~Station() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    Station(const Station&) = delete;
    Station& operator=(const Station&) = delete;
};

void fillMill(MillBlock& m, int stepWid) {
    m.ToolNumber = 1;
    m.SpindleRPM = 8000;
    m.UpZ = 5;
    m.CutDir = kCutCW;
    m.StepDepth = 1;
    m.StepWid = stepWid;
    m.Feedrate = 1200;
    m.ZDirFeed = 300;
}

void fillSide(SideBlock& m, double removal) {
    m.ToolNumber = 1;
    m.SpindleRPM = 8000;
    m.UpZ = 5;
    m.CutDir = kCutCW;
    m.RemovalW = removal;
    m.StepDepth = 1;
    m.StepWid = 50;
    m.Feedrate = 1200;
    m.ZDirFeed = 300;
}

void addPoints(PntList& l, std::initializer_list<std::pair<double, double>> pts) {
    bool first = true;
    for (const auto& [x, y] : pts) {
        CntrPnt p{};
        p.posX = x;
        p.posY = y;
        p.pntType = first ? kPntInit : kPntLine;
        first = false;
        l.push_back(p);
    }
}

// Makes (kind, 1) the largest admitted object of its shape: with one level
// per millimetre of depth, the deepest whose path-count estimate stays
// under the limit. False when the record has no estimate to fill.
template <InsKind K> bool deepestAdmitted(Station& st) {
    auto& rec = st.ws->rec<K>(1);
    rec.Depth = 1;
    sanitize(rec, *st.ws);
    const double perLevel = estimatePaths(K, 1, &rec, *st.ws, *st.side);
    if (!(perLevel > 0)) return false;
    double levels = std::floor(kPathCountLimit / perLevel);
    while (levels * perLevel >= kPathCountLimit)
        levels -= 1;
    rec.Depth = levels;
    return true;
}

// The generators stop at the element limit whatever the estimate says, and
// the estimate can count fewer elements than the path holds: levels come off
// until the real path fits. False when not even one level does.
template <InsKind K> bool fitsTheLimit(Station& st) {
    auto& rec = st.ws->rec<K>(1);
    sanitize(rec, *st.ws);
    for (;;) {
        PathJob job = makeObjectJob(K, 1, *st.ws, *st.side);
        try {
            generatePath(job, *st.ws, false);
            return true;
        } catch (const PathLimitExceeded&) {
        }
        if (rec.Depth <= 1) return false;
        rec.Depth -= 1;
    }
}

// The object of one benchmark row, filled into the station.
using Setup = std::function<bool(Station&)>;

bool finish(Station& st, InsKind kind) {
    st.ws->sched[0] = schedCode(kind, 1);
    if (!saveStateFile(*st.ws, st.station)) return false;
    return exportInsFile(st.project, *st.ws, *st.side).ok();
}

const std::vector<std::pair<const char*, Setup>>& rows() {
    static const std::vector<std::pair<const char*, Setup>> r = {
        // 4000.99 square at full step: 100 levels give an estimate of
        // 99,775 but a path past the element limit, so fewer levels.
        {"RectPocket",
         [](Station& st) {
             RPRec& p = st.ws->rec<kRectPocket>(1);
             p.Width = p.Length = 4000.99;
             p.Depth = 100;
             fillMill(p.mfg, 100);
             return fitsTheLimit<kRectPocket>(st) && finish(st, kRectPocket);
         }},
        {"FaceMilling",
         [](Station& st) {
             FMRec& p = st.ws->rec<kFaceMilling>(1);
             p.Width = p.Length = 1000;
             p.ToolNumber = 1;
             p.SpindleRPM = 8000;
             p.UpZ = 5;
             p.FaceMode = kBiDirX;
             p.StepDepth = 1;
             p.StepWid = 50;
             p.Feedrate = 2000;
             p.ZDirFeed = 300;
             p.Depth = 1;
             const double perLevel = estimatePaths(kFaceMilling, 1, &p, *st.ws, *st.side);
             p.Depth = std::floor((kPathCountLimit - 1) / perLevel);
             return fitsTheLimit<kFaceMilling>(st) && finish(st, kFaceMilling);
         }},
        {"RoundPocket",
         [](Station& st) {
             OPRec& p = st.ws->rec<kRoundPocket>(1);
             p.Radius = 500;
             fillMill(p.mfg, 50);
             return deepestAdmitted<kRoundPocket>(st) && fitsTheLimit<kRoundPocket>(st) &&
                    finish(st, kRoundPocket);
         }},
        {"PolygonPocket",
         [](Station& st) {
             PPRec& p = st.ws->rec<kPolygonPocket>(1);
             p.NSided = 8;
             p.Radius = 500;
             p.Rotate = 10;
             fillMill(p.mfg, 50);
             return deepestAdmitted<kPolygonPocket>(st) && fitsTheLimit<kPolygonPocket>(st) &&
                    finish(st, kPolygonPocket);
         }},
        {"ContourPocket",
         [](Station& st) {
             addPoints(st.side->list(kContourPocket, 1),
                       {{0, 0}, {1000, 0}, {1000, 500}, {0, 500}, {0, 0}});
             fillMill(st.ws->rec<kContourPocket>(1).mfg, 50);
             return deepestAdmitted<kContourPocket>(st) && fitsTheLimit<kContourPocket>(st) &&
                    finish(st, kContourPocket);
         }},
        {"RectIsland",
         [](Station& st) {
             RDRec& p = st.ws->rec<kRectIsland>(1);
             p.InWidth = p.InLength = 200;
             p.OutWidth = p.OutLength = 1000;
             fillMill(p.mfg, 50);
             return deepestAdmitted<kRectIsland>(st) && fitsTheLimit<kRectIsland>(st) &&
                    finish(st, kRectIsland);
         }},
        {"RoundIsland",
         [](Station& st) {
             ODRec& p = st.ws->rec<kRoundIsland>(1);
             p.InRadius = 100;
             p.OutRadius = 500;
             fillMill(p.mfg, 50);
             return deepestAdmitted<kRoundIsland>(st) && fitsTheLimit<kRoundIsland>(st) &&
                    finish(st, kRoundIsland);
         }},
        {"PolygonIsland",
         [](Station& st) {
             PDRec& p = st.ws->rec<kPolygonIsland>(1);
             p.NSided = 6;
             p.Radius = 100;
             p.OutWidth = p.OutLength = 1000;
             fillMill(p.mfg, 50);
             return deepestAdmitted<kPolygonIsland>(st) && fitsTheLimit<kPolygonIsland>(st) &&
                    finish(st, kPolygonIsland);
         }},
        {"ContourIsland",
         [](Station& st) {
             addPoints(st.side->list(kContourIsland, 1),
                       {{0, 0}, {1000, 0}, {1000, 500}, {0, 500}, {0, 0}});
             addPoints(st.side->inner(1),
                       {{400, 200}, {600, 200}, {600, 300}, {400, 300}, {400, 200}});
             fillMill(st.ws->rec<kContourIsland>(1).mfg, 50);
             return deepestAdmitted<kContourIsland>(st) && fitsTheLimit<kContourIsland>(st) &&
                    finish(st, kContourIsland);
         }},
        {"RectSide",
         [](Station& st) {
             RSRec& p = st.ws->rec<kRectSide>(1);
             p.Width = p.Length = 1000;
             fillSide(p.mfg, 50);
             return deepestAdmitted<kRectSide>(st) && fitsTheLimit<kRectSide>(st) &&
                    finish(st, kRectSide);
         }},
        {"RoundSide",
         [](Station& st) {
             OSRec& p = st.ws->rec<kRoundSide>(1);
             p.Radius = 500;
             fillSide(p.mfg, 50);
             return deepestAdmitted<kRoundSide>(st) && fitsTheLimit<kRoundSide>(st) &&
                    finish(st, kRoundSide);
         }},
        {"PolygonSide",
         [](Station& st) {
             PSRec& p = st.ws->rec<kPolygonSide>(1);
             p.NSided = 8;
             p.Radius = 500;
             fillSide(p.mfg, 50);
             return deepestAdmitted<kPolygonSide>(st) && fitsTheLimit<kPolygonSide>(st) &&
                    finish(st, kPolygonSide);
         }},
        {"ContourSide",
         [](Station& st) {
             addPoints(st.side->list(kContourSide, 1),
                       {{0, 0}, {1000, 0}, {1000, 500}, {0, 500}, {0, 0}});
             fillSide(st.ws->rec<kContourSide>(1).mfg, 50);
             return deepestAdmitted<kContourSide>(st) && fitsTheLimit<kContourSide>(st) &&
                    finish(st, kContourSide);
         }},
        // The hole limit: 500 holes, 20 x 25.
        {"MatrixDrilling",
         [](Station& st) {
             MDrRec& p = st.ws->rec<kMatrixDrilling>(1);
             p.DeltaX = p.DeltaY = 10;
             p.CountX = 20;
             p.CountY = 25;
             p.Depth = 5;
             p.UpZ = 2;
             p.ToolNumber = 1;
             p.SpindleRPM = 1500;
             p.ZDirFeed = 100;
             return finish(st, kMatrixDrilling);
         }},
    };
    return r;
}

void setCounters(benchmark::State& state, const Station& st) {
    std::string text;
    readFile(st.output, text);
    std::size_t lines = 0;
    for (char c : text)
        lines += c == '\n';
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["per_line"] = benchmark::Counter(static_cast<double>(lines),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

// pralvex-cnc --workspace STATION JOB.INS JOB.CNC, whole.
void exportRow(benchmark::State& state, const Setup& setup, bool checkOnly) {
    Station st;
    if (!setup(st)) {
        state.SkipWithError("object not set up");
        return;
    }
    std::vector<std::string> args = {"--workspace", st.station.string(), st.project.string(),
                                     st.output.string()};
    if (checkOnly) args.insert(args.begin(), "--check");
    for (auto _ : state) {
        std::ostringstream out, err;
        if (runCli(args, out, err) != kCliWritten) {
            state.SkipWithError(("not exported: " + err.str()).c_str());
            return;
        }
    }
    if (checkOnly) {
        std::ostringstream out, err;
        runCli({"--workspace", st.station.string(), st.project.string(), st.output.string()}, out,
               err);
    }
    setCounters(state, st);
}

// The reference: the object's path generated once beforehand; each
// iteration formats its program (one text, as the schedule export makes it)
// and writes the file. The contours of the rows run counter-clockwise,
// which is what the check finds for Contour Pocket and Contour Side.
void formatWriteRow(benchmark::State& state, const Setup& setup) {
    Station st;
    if (!setup(st)) {
        state.SkipWithError("object not set up");
        return;
    }
    const InsKind kind = schedKind(st.ws->sched[0]);
    storeRecord(*st.ws, kind, 1);
    if (kind == kPolygonIsland) {
        // Its outlines are made by the check; the generator reads them.
        PntList(&outline)[2] = st.side->pdOutline[0];
        buildPolygonIslandOutlines(st.ws->rec<kPolygonIsland>(1), outline[0], outline[1]);
    }
    PathJob job = makeObjectJob(kind, 1, *st.ws, *st.side);
    const bool counterClockwise = kind == kContourPocket || kind == kContourSide;
    const Path path = generatePath(job, *st.ws, counterClockwise);
    const ToolCall tc = toolCallOf(kind, job.params);
    for (auto _ : state) {
        const std::vector<std::string> items = {
            ";// Obj-1 starts from this line\n",
            assembleProgramText(kind, tc, path, st.ws->isInch(), true), "\n", "M30"};
        if (!writeCncFile(st.output, items)) {
            state.SkipWithError("cannot write");
            return;
        }
    }
    setCounters(state, st);
}

#ifdef PRALVEX_CNC_EXE
// The peak memory the kernel reports for a process (VmHWM, ru_maxrss) is
// at least that of the process that started it: exec carries the starting
// memory's high-water mark over. The benchmark holds tens of MB by the time
// it runs a row, so the programs are started by a small process forked
// before any of that: it reads one argument list at a time from a pipe,
// runs the program, and writes back its exit status and resource use.
class Spawner {
  public:
    Spawner() {
        int toChild[2], fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(toChild[1]);
            ::close(fromChild[0]);
            serve(toChild[0], fromChild[1]);
            ::_exit(0);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        if (pid_ < 0) {
            ::close(toChild[1]);
            ::close(fromChild[0]);
            return;
        }
        request_ = toChild[1];
        reply_ = fromChild[0];
    }
    ~Spawner() {
        if (pid_ <= 0) return;
        ::close(request_); // the server ends at the end of its requests
        ::close(reply_);
        ::waitpid(pid_, nullptr, 0);
    }
    Spawner(const Spawner&) = delete;
    Spawner& operator=(const Spawner&) = delete;

    // The program's exit status and resource use, and the starting
    // process's own peak (no program it starts can report less); false when
    // it could not be run or did not end normally.
    bool run(const std::vector<std::string>& args, int& exitCode, rusage& ru, long& floorKb) {
        if (pid_ <= 0) return false;
        std::string msg;
        for (const std::string& a : args) {
            msg += a;
            msg += '\0';
        }
        const std::uint32_t n = static_cast<std::uint32_t>(msg.size());
        if (!writeAll(request_, &n, sizeof n) || !writeAll(request_, msg.data(), n)) return false;
        Reply r{};
        if (!readAll(reply_, &r, sizeof r) || !r.ended) return false;
        exitCode = r.exitCode;
        ru = r.ru;
        floorKb = r.serverPeakKb;
        return true;
    }

  private:
    struct Reply {
        int ended;
        int exitCode;
        rusage ru;
        long serverPeakKb;
    };

    static long ownPeakKb() {
        std::string status;
        if (!readFile("/proc/self/status", status)) return 0;
        const std::size_t at = status.find("VmHWM:");
        return at == std::string::npos ? 0 : std::atol(status.c_str() + at + 6);
    }

    static bool writeAll(int fd, const void* data, std::size_t n) {
        const char* p = static_cast<const char*>(data);
        while (n > 0) {
            const ssize_t w = ::write(fd, p, n);
            if (w <= 0) return false;
            p += w;
            n -= static_cast<std::size_t>(w);
        }
        return true;
    }
    static bool readAll(int fd, void* data, std::size_t n) {
        char* p = static_cast<char*>(data);
        while (n > 0) {
            const ssize_t r = ::read(fd, p, n);
            if (r <= 0) return false;
            p += r;
            n -= static_cast<std::size_t>(r);
        }
        return true;
    }

    static void serve(int in, int out) {
        std::uint32_t n = 0;
        while (readAll(in, &n, sizeof n)) {
            std::string msg(n, '\0');
            if (!readAll(in, msg.data(), n)) break;
            std::string exe = PRALVEX_CNC_EXE;
            std::vector<char*> argv{exe.data()};
            for (std::size_t at = 0; at < msg.size(); at = msg.find('\0', at) + 1)
                argv.push_back(msg.data() + at);
            argv.push_back(nullptr);
            // Messages would only disturb the benchmark's table.
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
            posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
            pid_t pid = 0;
            Reply r{};
            if (::posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
                int status = 0;
                if (::wait4(pid, &status, 0, &r.ru) == pid && WIFEXITED(status)) {
                    r.ended = 1;
                    r.exitCode = WEXITSTATUS(status);
                }
            }
            posix_spawn_file_actions_destroy(&actions);
            r.serverPeakKb = ownPeakKb();
            if (!writeAll(out, &r, sizeof r)) break;
        }
    }

    pid_t pid_ = -1;
    int request_ = -1, reply_ = -1;
};

// Made while the benchmark is still small (static initialisation).
Spawner& spawner() {
    static Spawner s;
    return s;
}
const bool spawnerStarted = (spawner(), true);

// pralvex-cnc --workspace STATION JOB.INS JOB.CNC as the operator runs it:
// a process started, the project read, validated, exported and written,
// the process gone. Real time, since the time is the child's. Counters:
// the child's CPU time, its page faults and its peak resident memory (the
// kernel's high-water mark, VmHWM) in MB, and the peak allowed for the
// program's size (twice the file plus 10 MB).
void processRow(benchmark::State& state, const Setup& setup) {
    Station st;
    if (!setup(st)) {
        state.SkipWithError("object not set up");
        return;
    }
    const std::vector<std::string> args = {"--workspace", st.station.string(), st.project.string(),
                                           st.output.string()};
    double cpu = 0, faults = 0;
    long peakKb = 0, floorKb = 0;
    for (auto _ : state) {
        rusage ru{};
        int exitCode = -1;
        if (!spawner().run(args, exitCode, ru, floorKb) || exitCode != kCliWritten) {
            state.SkipWithError("pralvex-cnc did not export");
            return;
        }
        cpu += static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
               1e-6 * static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec);
        faults += static_cast<double>(ru.ru_minflt + ru.ru_majflt);
        peakKb = std::max(peakKb, ru.ru_maxrss);
    }
    setCounters(state, st);
    const double n = static_cast<double>(state.iterations());
    state.counters["child_cpu_ms"] = 1e3 * cpu / n;
    state.counters["faults"] = faults / n;
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
    state.counters["floor_MB"] = static_cast<double>(floorKb) / 1024.0;
    state.counters["peak_allowed_MB"] = (2.0 * state.counters["bytes"] + 10e6) / (1024.0 * 1024.0);
}
#endif

const bool registered = [] {
    for (const auto& [name, setup] : rows()) {
        const Setup s = setup;
        benchmark::RegisterBenchmark((std::string("BM_Export/") + name).c_str(),
                                     [s](benchmark::State& st) { exportRow(st, s, false); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BM_Check/") + name).c_str(),
                                     [s](benchmark::State& st) { exportRow(st, s, true); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BM_FormatWrite/") + name).c_str(),
                                     [s](benchmark::State& st) { formatWriteRow(st, s); })
            ->Unit(benchmark::kMillisecond);
#ifdef PRALVEX_CNC_EXE
        benchmark::RegisterBenchmark((std::string("BM_Process/") + name).c_str(),
                                     [s](benchmark::State& st) { processRow(st, s); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
#endif
    }
    return true;
}();

} // namespace
