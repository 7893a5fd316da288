#pragma once
// A named pipe that no one writes to: a reader that opened it and waited for
// a writer would wait for ever. Should one wait, the pipe is opened for
// writing and closed again after a while, so that the reader sees an empty
// file and the test fails on what it finds instead of hanging.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

class SilentPipe {
   public:
    explicit SilentPipe(std::string path) : path_(std::move(path)) {
        if (mkfifo(path_.c_str(), 0600) != 0) throw std::runtime_error("cannot make " + path_);
        watchdog_ = std::thread([this] {
            std::unique_lock lock(mu_);
            if (done_changed_.wait_for(lock, std::chrono::seconds(20), [this] { return done_; })) return;
            // Succeeds only while a reader waits in its open.
            const int fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) close(fd);
        });
    }
    ~SilentPipe() {
        {
            std::lock_guard lock(mu_);
            done_ = true;
        }
        done_changed_.notify_all();
        watchdog_.join();
    }
    SilentPipe(const SilentPipe&) = delete;
    SilentPipe& operator=(const SilentPipe&) = delete;
    const std::string& path() const { return path_; }

   private:
    std::string path_;
    std::mutex mu_;
    std::condition_variable done_changed_;
    bool done_ = false;
    std::thread watchdog_;
};
