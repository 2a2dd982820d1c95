#pragma once

// Runs a program as a child process and times it from the spawn to its exit, for the start-up
// benchmarks (a start is a whole process: the loader's work counts).

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace tc::bench {

struct ChildRun {
    int exitCode = -1;
    double wallMs = 0.0;
    std::string output; // standard output and error together
};

// argv[0] is the program's path; extraEnv entries ("NAME=value") are added to this process's
// environment.
inline ChildRun RunChild(const std::vector<std::string>& argv,
                         const std::vector<std::string>& extraEnv = {}) {
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> env(extraEnv.size());
    for (std::size_t i = 0; i < extraEnv.size(); ++i)
        env[i] = const_cast<char*>(extraEnv[i].c_str());
    for (char** e = environ; *e; ++e)
        env.push_back(*e);
    env.push_back(nullptr);

    ChildRun run;
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    auto started = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned == 0) {
        char buffer[4096];
        ssize_t n = 0;
        while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
            run.output.append(buffer, static_cast<std::size_t>(n));
        int status = 0;
        waitpid(pid, &status, 0);
        run.wallMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    close(pipeFds[0]);
    return run;
}

} // namespace tc::bench
