#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// A tab's event stream read on a thread of its own, as a browser would.
class StreamReader {
public:
    // The headers are a signed-in page's: the session cookie and secret.
    StreamReader(int port, httplib::Headers headers, std::string tab) {
        thread_ = std::thread([this, port, headers = std::move(headers), tab = std::move(tab)] {
            httplib::Client client("127.0.0.1", port);
            client.set_read_timeout(10, 0);
            client.Get(
                "/events?tab=" + tab, headers, [](const httplib::Response&) { return true; },
                [this](const char* data, std::size_t size) {
                    std::lock_guard lock(mutex_);
                    received_.append(data, size);
                    changed_.notify_all();
                    return !closing_;
                });
            std::lock_guard lock(mutex_);
            ended_ = true;
            changed_.notify_all();
        });
    }
    ~StreamReader() {
        Close();
        thread_.join();
    }

    // Waits until the stream holds the text; true when it does.
    bool WaitFor(const std::string& text) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(5),
                                 [&] { return received_.find(text) != std::string::npos || ended_; })
               && received_.find(text) != std::string::npos;
    }
    bool Has(const std::string& text) {
        std::lock_guard lock(mutex_);
        return received_.find(text) != std::string::npos;
    }
    // The data of every event of the type received so far, in order (one
    // line each, as the server's JSON is).
    std::vector<std::string> Data(const std::string& event) {
        std::lock_guard lock(mutex_);
        std::vector<std::string> data;
        const std::string head = "event: " + event + "\ndata: ";
        for (auto at = received_.find(head); at != std::string::npos; at = received_.find(head, at + 1)) {
            const auto start = at + head.size();
            data.push_back(received_.substr(start, received_.find('\n', start) - start));
        }
        return data;
    }
    bool WaitEnded() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(5), [&] { return ended_; });
    }
    // Stops reading at the next data that arrives.
    void Close() {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string received_;
    bool closing_ = false;
    bool ended_ = false;
    std::thread thread_;
};

} // namespace testsupport
