// A fuzz target: one function that takes any bytes and checks what must hold for them. The same
// function runs under libFuzzer (the "fuzz" build, clang) and in the ordinary test
// test_fuzz_replay, which feeds it every file of tests/fuzz/corpus/<Name>/.
//
//     ZS_FUZZ_TARGET(SaveFile) {            // data, size: the input
//         ...
//         ZS_FUZZ_CHECK(a == b, "what went wrong");
//         return 0;
//     }
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

using TargetFn = int (*)(const uint8_t* data, size_t size);

struct Target {
    const char* name;
    TargetFn run;
};

inline std::vector<Target>& Targets() {
    static std::vector<Target> targets;
    return targets;
}

struct Registration {
    Registration(const char* name, TargetFn run) { Targets().push_back({name, run}); }
};

// What a broken check does: under libFuzzer it aborts (so the input is saved as a crash); the
// replay test records it as a failure of the file it was fed.
using FailureHandler = void (*)(const std::string& what);
void AbortOnFailure(const std::string& what);
inline FailureHandler onFailure = AbortOnFailure;

// A private data folder for the stores, made once per process.
const std::string& DataFolder();

}  // namespace fuzz

#define ZS_FUZZ_TARGET(Name)                                                         \
    static int ZsFuzz##Name(const uint8_t* data, size_t size);                       \
    static const ::fuzz::Registration zsFuzzRegistration##Name(#Name, ZsFuzz##Name); \
    static int ZsFuzz##Name(const uint8_t* data, size_t size)

#define ZS_FUZZ_CHECK(condition, what) \
    do {                               \
        if (!(condition)) {            \
            ::fuzz::onFailure(what);   \
            return 0;                  \
        }                              \
    } while (false)
