// The cold start as the owner meets it: from starting the program to the
// first render of the main tabs pushed to a signed-in tab, on a database of
// 10,000 expenses, against opening that database with SQLite and reading
// those rows once.
#include "BenchSupport.h"

#include "platform/core/DependencyService.h"
#include "shared/data/AppDbContext.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <regex>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// POSIX leaves this declaration to the program. It is passed on so that the started program
// inherits this process's environment.
extern char** environ;

using kelo::Expense;
using platform::core::DateTime;
using platform::core::Decimal;
using platform::core::DependencyService;
using platform::core::Guid;

namespace {

constexpr int Rows = 10'000;

// A data folder as the program keeps it: the database with one vehicle and
// its expenses, and the first run marked as done.
class DataFolder {
public:
    // The first call builds the folder with all its rows, which is slow, so the benchmarks call it
    // before they take the time. The flag is set only after the constructor has succeeded.
    static DataFolder& Get() {
        static DataFolder instance;
        created_ = true;
        return instance;
    }
    // Lets the clean-up ask whether there is a folder at all. Calling Get for that would build the
    // whole database just to delete it.
    static bool Created() { return created_; }

    const std::filesystem::path& Root() const { return root_; }
    const std::filesystem::path& Database() const { return database_; }

private:
    DataFolder()
        : root_(std::filesystem::temp_directory_path() / ("kelo-cold-start-bench-" + std::to_string(::getpid()))),
          database_(root_ / "Data" / "Kelo.db3") {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(database_.parent_path());
        std::filesystem::create_directories(root_ / "Library");
        std::ofstream(root_ / "Library" / "ApplicationProperties.txt") << "FirstRunShown=b:true\n";

        // Must come before the context, which is given no path and finds its database through this
        // service.
        DependencyService::Register<kelo::IFileService>(std::make_shared<bench::FileService>(database_));
        kelo::AppDbContext context;
        auto vehicle = std::make_shared<kelo::Vehicle>();
        vehicle->Id = Guid::NewGuid();
        vehicle->Name = "Bench";
        context.Vehicle().Add(vehicle);
        // The fixed seed gives the same amounts and dates in each run; only the ids differ.
        std::mt19937 random(7);
        const DateTime from(2024, 1, 1);
        for (int i = 0; i < Rows; ++i) {
            auto e = std::make_shared<Expense>();
            e->Id = Guid::NewGuid();
            // The draw counts hundredths: 12345 becomes 123.45, and the range is 0.00 to 999.99.
            e->Amount = Decimal::FromParts(random() % 100'000, 0, 0, false, 2);
            // Every fourth expense has no description, so 2,500 of the rows hold a NULL there.
            if (i % 4) e->Description = "Fuel, station " + std::to_string(i % 97);
            // Picks a whole second within 700 days of the start, so the dates end before 1
            // December 2025. A tick is 100 ns, hence ten million to the second; the product needs
            // 64 bits.
            e->Date = from.AddTicks(static_cast<long long>(random() % (700LL * 24 * 3600)) * 10'000'000LL);
            e->Kind = i % 7;
            e->VehicleId = vehicle->Id;
            e->ChangeStamp = "2026-01-01T10:00:00.0000000Z";
            context.Expense().Add(e);
        }
        context.SaveChanges();
        // As a stopped program leaves the file: every commit in it, none in its log.
        context.GetConnection().Query("PRAGMA wal_checkpoint(TRUNCATE)", {}, [](const platform::orm::RowReader&) {});
    }

    static inline bool created_ = false;
    std::filesystem::path root_, database_;
};

// The program started on the data folder, stopped when this goes.
class Program {
public:
    explicit Program(const std::filesystem::path& data) {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) throw std::runtime_error("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output becomes the pipe's write end, and its copy of the read end
        // is closed.
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        const std::string dataText = data.string();
        // Port 0 asks the system for a free port, which the program then reports in its address.
        // The list owns the text that the argument pointers refer to, so it must not change once
        // they are taken.
        std::vector<std::string> words{KELO_PROGRAM, "serve", "--data", dataText, "--port", "0", "--culture", "en"};
        std::vector<char*> arguments;
        for (auto& word : words) arguments.push_back(word.data());
        // The argument list of a new program has to end in a null pointer.
        arguments.push_back(nullptr);
        const int failed = posix_spawn(&pid_, KELO_PROGRAM, &actions, nullptr, arguments.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeEnds[1]);
        output_ = pipeEnds[0];
        // posix_spawn returns its error instead of setting errno. Since the constructor throws,
        // the destructor does not run, and no signal goes out for a process that never started.
        if (failed != 0) throw std::runtime_error("the program did not start");
    }
    // Waits for the program to end after asking it to stop, so the next iteration does not start
    // while the last program still has the data folder open. This also keeps the ended child from
    // staying behind as a zombie.
    ~Program() {
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        ::close(output_);
    }

    // The address the program prints once it listens.
    std::string WaitForAddress() {
        static const std::regex address(R"(Open (http://127\.0\.0\.1:(\d+)/#token=(\w+)))");
        std::string text;
        char buffer[512];
        for (;;) {
            const auto read = ::read(output_, buffer, sizeof buffer);
            // The constructor closed this side's write end, so read returns 0 once the program has
            // ended, rather than blocking forever. The exception carries the output so far.
            if (read <= 0) throw std::runtime_error("the program ended before it listened: " + text);
            // A read can stop in the middle of a line, so the search runs over everything received
            // up to now.
            text.append(buffer, static_cast<std::size_t>(read));
            std::smatch match;
            if (std::regex_search(text, match, address)) return match[1];
        }
    }

private:
    pid_t pid_ = 0;
    int output_ = -1;
};

// Signs in as the sign-in page does and waits on a tab's event stream for
// the first render that holds the main tabs.
void WaitForMainTabs(const std::string& address) {
    // Expects the address as WaitForAddress returns it and takes it apart again into port and
    // token.
    static const std::regex parts(R"(http://127\.0\.0\.1:(\d+)/#token=(\w+))");
    std::smatch match;
    std::regex_match(address, match, parts);
    const int port = std::stoi(match[1]);
    const std::string origin = "http://127.0.0.1:" + match[1].str();
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(60, 0);
    // An empty result means that no response came at all, so it is tested before the status is
    // read.
    const auto login =
        client.Post("/login", {{"Origin", origin}}, R"({"token":")" + match[2].str() + "\"}", "application/json");
    if (!login || login->status != 200) throw std::runtime_error("the sign-in was refused");
    const auto setCookie = login->get_header_value("Set-Cookie");
    // The session's secret, from {"session":"..."}, goes with the cookie.
    const std::string marker = R"("session":")";
    // Moves past the marker to the secret, which runs up to the next quote: {"session":"abc"}
    // gives "abc".
    const auto at = login->body.find(marker) + marker.size();
    // Only the name and value go back to the server, so "a=b; Path=/" is cut to "a=b".
    const httplib::Headers headers{{"Cookie", setCookie.substr(0, setCookie.find(';'))},
                                   {"X-Kelo-Session", login->body.substr(at, login->body.find('"', at) - at)}};
    std::string received;
    bool shown = false;
    client.Get(
        "/events?tab=bench", headers, [](const httplib::Response&) { return true; },
        [&](const char* data, std::size_t size) {
            // The text looked for may be split between two chunks, so the chunks are joined before
            // the search.
            received.append(data, size);
            shown = received.find("k-tabbar") != std::string::npos;
            // Returning false ends the request, as an event stream would otherwise stay open. Get
            // then reports a cancelled request even on success, so the flag decides and not its
            // result.
            return !shown;
        });
    if (!shown) throw std::runtime_error("no render of the main tabs arrived");
}

void ColdStart_Program(benchmark::State& state) {
    const auto& data = DataFolder::Get();
    for (auto _ : state) {
        try {
            const auto start = std::chrono::steady_clock::now();
            Program program(data.Root());
            WaitForMainTabs(program.WaitForAddress());
            // Taken while the program is still running; stopping it in the destructor does not
            // count towards the start.
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            break;
        }
    }
}
// Manual time makes the benchmark use the value from SetIterationTime, which leaves out the
// shutdown between iterations.
BENCHMARK(ColdStart_Program)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void ColdStart_Baseline(benchmark::State& state) {
    const auto& data = DataFolder::Get();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Opening the file is inside the measured time, as it is for the program.
        SQLite::Database db(data.Database().string(), bench::OpenFlags);
        bench::OpenAsConnectionDoes(db);
        SQLite::Statement select(db, std::string("SELECT ") + bench::ExpenseColumns + " FROM \"Expense\"");
        std::vector<std::shared_ptr<Expense>> rows;
        while (select.executeStep()) rows.push_back(bench::ReadExpense(select));
        // A wrong count means that the two sides did not work on the same data, so no figure is
        // given.
        if (rows.size() != Rows) {
            state.SkipWithError("wrong row count");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(ColdStart_Baseline)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    bench::RatioReporter reporter("start (ms)", {
        {"cold start to the main tabs, 10,000 expenses", "ColdStart_Program", "ColdStart_Baseline"},
    });
    // Runs after the benchmarks and once the file service is unregistered. The error code selects
    // the overload of remove_all that does not throw.
    return bench::RunWithRatios(argc, argv, reporter, [] {
        std::error_code ignored; // a folder left in the temporary directory harms nothing
        if (DataFolder::Created()) std::filesystem::remove_all(DataFolder::Get().Root(), ignored);
    });
}
