#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vela::test {

// A thread-safe record of what tasks did and on which thread: "run a" when
// a task ran, "drop a" when one was destroyed without running.
//
//     TaskLog log;
//     worker.post([t = log.token("a")]() mutable { t.run(); });
//     ...
//     EXPECT_EQ(log.lines(), (std::vector<std::string>{"run a"}));
class TaskLog {
public:
    struct Entry {
        std::string what;
        std::thread::id thread;
    };

    // Rides in a task (moves with it). Logs "drop <name>" when the last
    // holder dies unless run() was called.
    class Token {
    public:
        Token(TaskLog* log, std::string name) : log(log), name(std::move(name)) {}
        Token(Token&& other) noexcept
            : log(std::exchange(other.log, nullptr)), name(std::move(other.name)), ran(other.ran)
        {}
        Token& operator=(Token&&) = delete;
        ~Token()
        {
            if (log && !ran) {
                log->add("drop " + name);
            }
        }

        void run()
        {
            ran = true;
            log->add("run " + name);
        }

    private:
        TaskLog* log;
        std::string name;
        bool ran = false;
    };

    Token token(std::string name) { return Token(this, std::move(name)); }

    void add(std::string what)
    {
        std::lock_guard<std::mutex> lock(mutex);
        log.push_back({std::move(what), std::this_thread::get_id()});
    }

    std::vector<Entry> entries() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return log;
    }

    std::vector<std::string> lines() const
    {
        std::vector<std::string> out;
        for (const Entry& entry : entries()) {
            out.push_back(entry.what);
        }
        return out;
    }

    size_t size() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return log.size();
    }

    void clear()
    {
        std::lock_guard<std::mutex> lock(mutex);
        log.clear();
    }

private:
    mutable std::mutex mutex;
    std::vector<Entry> log;
};

}  // namespace vela::test
