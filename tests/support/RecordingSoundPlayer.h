#pragma once

#include "core/voice/SoundPlayer.h"

#include <QFileInfo>
#include <QList>
#include <QString>

// Stands in for the sound player: plays nothing and remembers every request, in order. Like the
// real player it never keeps the caller waiting, so the requests are all there is to see.
class RecordingSoundPlayer final : public SoundPlayer {
  public:
    struct Request {
        QString path;
        PlayMode mode;
        QString fileName() const { return QFileInfo(path).fileName(); }
        bool operator==(const Request &) const = default;
    };

    void play(const QString &path, PlayMode mode) override { requests.append({path, mode}); }

    QStringList fileNames() const {
        QStringList names;
        for (const Request &request : requests) {
            names.append(request.fileName());
        }
        return names;
    }

    // Every request as "file (whole)" or "file (until next)".
    QStringList asked() const {
        QStringList entries;
        for (const Request &request : requests) {
            entries.append(request.fileName() +
                           (request.mode == PlayMode::Whole ? " (whole)" : " (until next)"));
        }
        return entries;
    }

    QList<Request> requests;
};
