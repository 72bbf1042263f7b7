/*
 * Builds WAV files in memory and saves them on request. A tone is computed as 16-bit samples,
 * which become little-endian bytes and are then wrapped in a 44-byte header. Sample data in
 * another format, such as float, can go straight to the wrapping step.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>
#include <cmath>
#include <numbers>
#include <vector>

// Small WAV files made on the spot, for tests that need real sound files.
namespace wav {

constexpr quint16 pcmFormat = 1;
constexpr quint16 floatFormat = 3;

inline void appendLe16(QByteArray &bytes, quint16 value) {
    const quint16 le = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char *>(&le), sizeof le);
}

inline void appendLe32(QByteArray &bytes, quint32 value) {
    const quint32 le = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char *>(&le), sizeof le);
}

// A RIFF WAVE file around sample data that is already in the given format.
inline QByteArray file(quint16 formatTag, quint16 bitsPerSample, int sampleRate, int channels,
                       const QByteArray &data) {
    // Bytes in one frame, a sample for each channel: 2 channels of 16 bits give 4.
    const quint16 blockAlign = static_cast<quint16>(channels * bitsPerSample / 8);
    QByteArray bytes("RIFF");
    // Counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk, 8 of the data
    // chunk's header, then the samples.
    appendLe32(bytes, static_cast<quint32>(36 + data.size()));
    bytes.append("WAVEfmt ");
    appendLe32(bytes, 16);
    appendLe16(bytes, formatTag);
    appendLe16(bytes, static_cast<quint16>(channels));
    appendLe32(bytes, static_cast<quint32>(sampleRate));
    appendLe32(bytes, static_cast<quint32>(sampleRate * blockAlign));
    appendLe16(bytes, blockAlign);
    appendLe16(bytes, bitsPerSample);
    bytes.append("data");
    appendLe32(bytes, static_cast<quint32>(data.size()));
    bytes.append(data);
    return bytes;
}

// Samples go out in the order given, so those of several channels must come interleaved.
inline QByteArray pcm16(int sampleRate, int channels, const std::vector<qint16> &samples) {
    QByteArray data;
    for (const qint16 sample : samples) {
        appendLe16(data, static_cast<quint16>(sample));
    }
    return file(pcmFormat, 16, sampleRate, channels, data);
}

// A quiet mono 440 Hz tone.
inline QByteArray tone(double seconds, int sampleRate = 8000) {
    // A fraction of a sample is dropped; 0.5 seconds at 8000 Hz gives 4000.
    std::vector<qint16> samples(static_cast<std::size_t>(seconds * sampleRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double phase = 2.0 * std::numbers::pi * 440.0 * static_cast<double>(i) / sampleRate;
        samples[i] = static_cast<qint16>(std::lround(3000.0 * std::sin(phase)));
    }
    return pcm16(sampleRate, 1, samples);
}

inline bool write(const QString &path, const QByteArray &bytes) {
    QFile out(path);
    // A short write counts as failure too.
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

} // namespace wav
