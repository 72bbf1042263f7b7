// libFuzzer entry: any bytes as set.DATA. An error the reader reports is an expected outcome;
// a crash, a hang, a sanitizer report or a broken rule is a finding.
#include "SettingsReaderProbe.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const SettingsReaderOutcome outcome = probeSettingsReader(bytes, QDate(2024, 5, 3));
    if (!outcome.broken.isEmpty()) {
        std::fprintf(stderr, "broken rule: %s\n", qPrintable(outcome.broken));
        std::abort();
    }
    return 0;
}
