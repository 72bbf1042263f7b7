#pragma once

#include <QByteArray>
#include <QString>

// The settings file is kept in CP932 (Microsoft's Shift_JIS), the code page it was written in on
// its first home, so that files move between that system and this one unchanged.

// A character CP932 cannot hold becomes one "?" (a character outside the BMP too).
QByteArray encodeLegacyCodePage(const QString &text);

// Never fails: every byte that does not start a valid sequence becomes U+FFFD and decoding goes on
// with the next byte.
QString decodeLegacyCodePage(const QByteArray &bytes);
