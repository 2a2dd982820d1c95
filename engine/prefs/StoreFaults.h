#pragma once

#include <string>
#include <string_view>

namespace tc {

// Failures a test asks the SQLite store to act out: killed after its N-th commit, a setter
// throwing after the N-th write, a full disk for a range of commit attempts, or an open that
// fails. Off unless a test sets it, or the variable TIMBERCREW_TEST_STORE_FAULT names one; the store warns
// when one is armed.
//   kill-after-commit:N   throw-after-write:N   full-commits:FIRST-LAST
//   open:cantopen   open:full   open:busy
struct StoreFaults {
    enum class Open { None, CantOpen, Full, Busy };

    int killAfterCommit = 0; // SIGKILL right after this commit (1 is the first); 0 never
    int throwAfterWrite = 0; // a setter throws std::runtime_error after this write; 0 never
    int fullFirst = 0;       // commits fullFirst..fullLast fail as on a full disk; 0 never
    int fullLast = 0;
    Open open = Open::None;

    bool Armed() const {
        return killAfterCommit > 0 || throwAfterWrite > 0 || fullFirst > 0 || open != Open::None;
    }
    // Parses one of the forms above; false (and faults left off) for anything else.
    static bool Parse(std::string_view text, StoreFaults& faults);
    // The faults named by TIMBERCREW_TEST_STORE_FAULT, none when it is unset or malformed.
    static StoreFaults FromEnvironment();
};

} // namespace tc
