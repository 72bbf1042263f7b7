#include "core/settings/LegacyCodePage.h"

#include "core/AppError.h"

#include <QList>
#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace {

constexpr const char *legacyCodePage = "CP932";
constexpr const char *hostUtf16 = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? "UTF-16LE" : "UTF-16BE";
constexpr const char *hostUtf32 = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? "UTF-32LE" : "UTF-32BE";

// A conversion descriptor, opened once per thread and direction: opening one costs far more than
// converting a whole settings file.
class Conversion {
  public:
    Conversion(const char *to, const char *from) : handle_(iconv_open(to, from)) {
        if (handle_ == invalidHandle())
            throw AppError(QStringLiteral("文字コード %1 から %2 への変換が使えません")
                               .arg(QLatin1String(from), QLatin1String(to)));
    }
    ~Conversion() { iconv_close(handle_); }
    Conversion(const Conversion &) = delete;
    Conversion &operator=(const Conversion &) = delete;

    // Forgets whatever a conversion cut short left behind.
    void reset() { iconv(handle_, nullptr, nullptr, nullptr, nullptr); }

    // Converts as much as fits; on return the pointers and counts have moved past what was done
    // and errno tells why it stopped (0 when all input was taken).
    void convert(const char *&in, size_t &inLeft, char *&out, size_t &outLeft) {
        char *input = const_cast<char *>(in);
        errno = 0;
        if (iconv(handle_, &input, &inLeft, &out, &outLeft) != static_cast<size_t>(-1))
            errno = 0;
        in = input;
    }

  private:
    static iconv_t invalidHandle() { return reinterpret_cast<iconv_t>(-1); }
    iconv_t handle_;
};

// Runs a whole conversion. For each sequence the converter refuses (EILSEQ, or EINVAL for one cut
// off at the end), onBadInput appends its stand-in to the output and says how many input bytes to
// skip, so that conversion always moves on.
template <typename Output, typename OnBadInput>
void convertAll(Conversion &conversion, const char *in, size_t inLeft, Output &output,
                OnBadInput onBadInput) {
    using Unit = typename Output::value_type;
    Unit chunk[512];
    while (inLeft > 0) {
        char *out = reinterpret_cast<char *>(chunk);
        size_t outLeft = sizeof chunk;
        conversion.convert(in, inLeft, out, outLeft);
        const int error = errno;
        output.append(chunk, static_cast<qsizetype>((sizeof chunk - outLeft) / sizeof(Unit)));
        if (error == EILSEQ || error == EINVAL) {
            const size_t skip = std::min(inLeft, onBadInput(output));
            in += skip;
            inLeft -= skip;
        } else if (error != 0 && error != E2BIG) {
            throw AppError(QStringLiteral("文字コードの変換に失敗しました (%1)").arg(error));
        }
    }
}

} // namespace

QByteArray encodeLegacyCodePage(const QString &text) {
    // Whole code points in, so that a character outside the BMP is refused (and replaced) as one;
    // toUcs4 has already turned lone surrogates into U+FFFD, which CP932 lacks as well.
    const QList<uint> codePoints = text.toUcs4();
    thread_local Conversion conversion(legacyCodePage, hostUtf32);
    conversion.reset();
    QByteArray bytes;
    convertAll(conversion, reinterpret_cast<const char *>(codePoints.constData()),
               static_cast<size_t>(codePoints.size()) * sizeof(uint), bytes, [](QByteArray &out) {
                   out.append('?');
                   return sizeof(uint);
               });
    return bytes;
}

QString decodeLegacyCodePage(const QByteArray &bytes) {
    thread_local Conversion conversion(hostUtf16, legacyCodePage);
    conversion.reset();
    QString text;
    convertAll(conversion, bytes.constData(), static_cast<size_t>(bytes.size()), text,
               [](QString &out) {
                   out.append(QChar::ReplacementCharacter);
                   return size_t{1};
               });
    return text;
}
