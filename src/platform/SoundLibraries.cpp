#include "platform/SoundLibraries.h"

#include <dlfcn.h>

namespace {
constexpr char pulseLibraryName[] = "libpulse-simple.so.0";
constexpr char sndfileLibraryName[] = "libsndfile.so.1";

// One library being opened: the functions are looked up one by one, and the library is closed
// again unless all of them were found, since nothing will ever call into it.
class LibraryLoad {
  public:
    explicit LibraryLoad(const char *name) : handle_(dlopen(name, RTLD_NOW | RTLD_LOCAL)) {}
    ~LibraryLoad() {
        if (handle_ != nullptr && !complete()) {
            dlclose(handle_);
        }
    }
    LibraryLoad(const LibraryLoad &) = delete;
    LibraryLoad &operator=(const LibraryLoad &) = delete;

    template <typename Function> void resolve(Function *&function, const char *name) {
        function =
            handle_ == nullptr ? nullptr : reinterpret_cast<Function *>(dlsym(handle_, name));
        allFound_ = allFound_ && function != nullptr;
    }
    bool complete() const { return handle_ != nullptr && allFound_; }

  private:
    void *handle_;
    bool allFound_ = true;
};
} // namespace

std::optional<PulseFunctions> loadPulseFunctions(const char *libraryName) {
    LibraryLoad library(libraryName);
    PulseFunctions functions{};
    library.resolve(functions.simpleNew, "pa_simple_new");
    library.resolve(functions.simpleWrite, "pa_simple_write");
    library.resolve(functions.simpleDrain, "pa_simple_drain");
    library.resolve(functions.simpleFree, "pa_simple_free");
    library.resolve(functions.usecToBytes, "pa_usec_to_bytes");
    if (!library.complete()) {
        return std::nullopt;
    }
    return functions;
}

std::optional<SndfileFunctions> loadSndfileFunctions(const char *libraryName) {
    LibraryLoad library(libraryName);
    SndfileFunctions functions{};
    library.resolve(functions.openDescriptor, "sf_open_fd");
    library.resolve(functions.close, "sf_close");
    library.resolve(functions.command, "sf_command");
    library.resolve(functions.readfShort, "sf_readf_short");
    if (!library.complete()) {
        return std::nullopt;
    }
    return functions;
}

// Function-local statics: threads that ask at the same time wait for the one that opens it.
const PulseFunctions *pulseLibrary() {
    static const std::optional<PulseFunctions> functions = loadPulseFunctions(pulseLibraryName);
    return functions ? &*functions : nullptr;
}

const SndfileFunctions *sndfileLibrary() {
    static const std::optional<SndfileFunctions> functions =
        loadSndfileFunctions(sndfileLibraryName);
    return functions ? &*functions : nullptr;
}
