#include "platform/Utf8CharacterType.h"

#include <array>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <string>

namespace {

bool characterTypeIsUtf8() {
    const char *codeset = nl_langinfo(CODESET);
    return codeset != nullptr &&
           (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// LC_ALL outranks every category: where it is set, it is spelt out category by category, so that
// the character type alone can change.
void spreadAllCategories() {
    const char *all = std::getenv("LC_ALL");
    if (all == nullptr || *all == '\0') {
        return;
    }
    const std::string value = all;
    constexpr std::array categories{"LC_COLLATE",     "LC_MESSAGES",      "LC_MONETARY",
                                    "LC_NUMERIC",     "LC_TIME",          "LC_PAPER",
                                    "LC_NAME",        "LC_ADDRESS",       "LC_TELEPHONE",
                                    "LC_MEASUREMENT", "LC_IDENTIFICATION"};
    for (const char *category : categories) {
        ::setenv(category, value.c_str(), 1);
    }
    ::unsetenv("LC_ALL");
}

} // namespace

void useUtf8CharacterType() {
    if (std::setlocale(LC_ALL, "") != nullptr && characterTypeIsUtf8()) {
        std::setlocale(LC_ALL, "C");
        return;
    }
    // The user's own language in UTF-8 where that locale is there, else C's.
    const char *current = std::setlocale(LC_CTYPE, nullptr);
    std::string name = current != nullptr ? current : "C";
    name = name.substr(0, name.find_first_of(".@"));
    std::string utf8 = name + ".UTF-8";
    if (name == "C" || name == "POSIX" || std::setlocale(LC_CTYPE, utf8.c_str()) == nullptr) {
        utf8 = "C.UTF-8";
    }
    std::setlocale(LC_ALL, "C");
    spreadAllCategories();
    ::setenv("LC_CTYPE", utf8.c_str(), 1);
}
