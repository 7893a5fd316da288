#pragma once
// While it lives, no file of this process may grow beyond `bytes`, as under
// `ulimit -f`: a write past the limit fails with "File too large" (EFBIG).
// The signal the limit raises, which would end the process, is ignored
// meanwhile, as both programs ignore it from the start of their main; a test
// that calls the writers in its own process has no such main. (That the
// programs themselves ignore it, the tests that run them under a limit
// show.) For a test whose file must fail to be written where a link to
// /dev/full would be replaced. Tests run one to a process, so the limit
// reaches nothing else.
#include <sys/resource.h>

#include <csignal>

class FileSizeLimit {
   public:
    explicit FileSizeLimit(rlim_t bytes) {
        previous_signal_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previous_signal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

   private:
    rlimit previous_{};
    void (*previous_signal_)(int) = nullptr;
};
