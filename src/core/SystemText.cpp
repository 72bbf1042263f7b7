/*
 * Turns an errno value into readable text, creating the Japanese locale once, on first use.
 */
#include "core/SystemText.h"

#include <cstring>
#include <locale.h>

QString systemText(int error) {
    static const locale_t japanese = newlocale(LC_ALL_MASK, "ja_JP.UTF-8", locale_t(nullptr));
    return japanese ? QString::fromUtf8(strerror_l(error, japanese))
                    : QString::fromLocal8Bit(std::strerror(error));
}
