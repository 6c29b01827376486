// A writer killed with SIGKILL in the middle of its saves: the database file
// it leaves behind is sound, and every record it had reported saved is there.
// The writer is a child process saving through the shops' data facade, as the
// program does, one record per save.
#include "shared/data/facades/FacadeTestSupport.h"

#include "platform/orm/Connection.h"
#include "shared/data/facades/ShopFacade.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

namespace facadetest {
namespace {

// Saves shops until it is killed, writing each key to `out` once its save
// has returned. Never returns.
[[noreturn]] void WriteShopsUntilKilled(int out) {
    try {
        ShopFacade shops;
        for (int i = 0; i < 100'000; ++i) {
            auto shop = std::make_shared<Shop>();
            shop->Id = Guid::NewGuid();
            shop->Name = "Shop " + std::to_string(i);
            if (Await(shops.AddAsync(shop)) != 1) ::_exit(2);
            const std::string line = shop->Id.ToString() + "\n";
            if (::write(out, line.data(), line.size()) != static_cast<ssize_t>(line.size())) ::_exit(3);
        }
    } catch (...) {
        ::_exit(4);
    }
    ::_exit(0);
}

// Reads the child's lines until `wanted` keys came (or, with wanted 0, until
// the pipe ends); gives up after 30 s without data.
void ReadKeys(int in, std::string& pending, std::vector<std::string>& keys, std::size_t wanted) {
    char buffer[4096];
    while (wanted == 0 || keys.size() < wanted) {
        pollfd ready{in, POLLIN, 0};
        if (::poll(&ready, 1, 30'000) <= 0) return;
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got <= 0) return;
        pending.append(buffer, static_cast<std::size_t>(got));
        for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            keys.push_back(pending.substr(0, end));
            pending.erase(0, end + 1);
        }
    }
}

class KilledWriterTest : public FacadeTest {};

TEST_F(KilledWriterTest, ASaveCutShortBySigkillLeavesASoundFileWithEveryReportedRecord) {
    // The parent opens the file only after the child is gone: a connection
    // must not be shared across a fork.
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeEnds[0]);
        WriteShopsUntilKilled(pipeEnds[1]);
    }
    ::close(pipeEnds[1]);

    std::vector<std::string> reported;
    std::string pending;
    ReadKeys(pipeEnds[0], pending, reported, 300);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // What the child wrote before it died was reported saved as well.
    ReadKeys(pipeEnds[0], pending, reported, 0);
    ::close(pipeEnds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended by itself: " << status;
    ASSERT_GE(reported.size(), 300u);

    // Opening the file again rolls back the save that was cut short.
    std::set<std::string> stored;
    for (const auto& shop : Await(ShopFacade().GetAllAsync(false))) stored.insert(shop->Id.ToString());
    for (const auto& key : reported) EXPECT_TRUE(stored.contains(key)) << "lost: " << key;
    // At most the one save the kill interrupted got in without being reported.
    EXPECT_LE(stored.size(), reported.size() + 1);

    platform::orm::Connection connection(DatabasePath());
    std::vector<std::string> problems;
    connection.Query("PRAGMA integrity_check", {},
                     [&](const platform::orm::RowReader& row) { problems.emplace_back(row.TextAt(0)); });
    EXPECT_EQ(problems, std::vector<std::string>{"ok"});
}

} // namespace
} // namespace facadetest
