#include "platform/PulseSoundPlayer.h"

#include <QFileInfo>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {
// A sound played whole holds the ones after it for its length and this much more at the most:
// past that it is stuck on a server that has stopped answering.
constexpr std::chrono::seconds wholeSoundGrace{1};
// A stopped stream ends within a slice or a drain of the short buffer. One that takes longer is
// stuck on a sound server that has stopped answering, and libpulse's own timeouts of half a
// minute would hold every sound after it: such a stream is left to end on its own.
constexpr std::chrono::milliseconds stopGrace{500};

struct Request {
    QString path;
    PlayMode mode;
};

using Listener = PulseSoundPlayer::Listener;

// Shared by the player and every stream, so that a stream left behind on a stuck server finds
// the listener gone instead of calling into a player that no longer exists.
class ListenerLink {
  public:
    explicit ListenerLink(Listener listener) : listener_(std::move(listener)) {}

    void started(const QString &path) {
        const std::scoped_lock lock(mutex_);
        if (listener_.started) {
            listener_.started(path);
        }
    }
    void finished(const QString &path, PlaybackOutcome outcome) {
        const std::scoped_lock lock(mutex_);
        if (listener_.finished) {
            listener_.finished(path, outcome);
        }
    }
    void disconnect() {
        const std::scoped_lock lock(mutex_);
        listener_ = {};
    }

  private:
    std::mutex mutex_;
    Listener listener_;
};

// What the listener hears of one sound. Its stream and the scheduler may both end it, and a
// stream left behind on a stuck server may wake up long after it was given up: the first end
// told is the only one.
class SoundReport {
  public:
    SoundReport(QString path, std::shared_ptr<ListenerLink> listener)
        : path_(std::move(path)), listener_(std::move(listener)) {}

    void started() {
        const std::scoped_lock lock(mutex_);
        if (!ended_) {
            listener_->started(path_);
        }
    }
    void finished(PlaybackOutcome outcome) {
        const std::scoped_lock lock(mutex_);
        if (!ended_) {
            ended_ = true;
            listener_->finished(path_, outcome);
        }
    }
    bool ended() const {
        const std::scoped_lock lock(mutex_);
        return ended_;
    }

  private:
    mutable std::mutex mutex_;
    QString path_;
    std::shared_ptr<ListenerLink> listener_;
    bool ended_ = false;
};

// The sounds asked for and not yet taken. The scheduler waits on `changed` for a new request, for
// the end of the player and for the end of the sound that plays; the player waits on it for the
// scheduler's end. Shared with the scheduler's thread and the streams, which may outlive the
// player.
struct SoundLine {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Request> waiting;
    // The sound the scheduler has taken, until it has ended.
    std::shared_ptr<SoundReport> inHand;
    bool closing = false;
    bool schedulerEnded = false;

    void wake() {
        { const std::scoped_lock lock(mutex); }
        changed.notify_all();
    }
};

} // namespace

// Takes the sounds in line one by one, on the scheduler's thread. It keeps all it needs itself, so
// that the thread may go on once the player has gone.
class SoundTaker {
  public:
    SoundTaker(std::shared_ptr<ListenerLink> listener, std::shared_ptr<SoundLine> line,
               PulseSoundPlayer::Loader load)
        : listener_(std::move(listener)), line_(std::move(line)), load_(std::move(load)) {}

    void run() {
        for (;;) {
            std::unique_lock lock(line_->mutex);
            line_->changed.wait(lock, [this] { return line_->closing || !line_->waiting.empty(); });
            if (line_->closing) {
                break;
            }
            const Request request = line_->waiting.front();
            line_->waiting.pop_front();
            // A sound that would be cut the moment it started is not started at all.
            const bool givenUp = request.mode == PlayMode::UntilNext && !line_->waiting.empty();
            const auto report = std::make_shared<SoundReport>(request.path, listener_);
            line_->inHand = report;
            lock.unlock();

            if (givenUp) {
                report->finished(PlaybackOutcome::Cut);
            } else {
                play(request, report);
            }
            lock.lock();
            line_->inHand.reset();
        }
        std::unique_lock lock(line_->mutex);
        const std::deque<Request> left = std::move(line_->waiting);
        lock.unlock();
        for (const Request &request : left) {
            SoundReport(request.path, listener_).finished(PlaybackOutcome::Cut);
        }
        lock.lock();
        line_->schedulerEnded = true;
        lock.unlock();
        line_->changed.notify_all();
    }

  private:
    // Plays one sound until it ends or gives way, on a stream that may be left behind.
    void play(const Request &request, const std::shared_ptr<SoundReport> &report) {
        SoundClip clip = load_(request.path);
        std::unique_lock lock(line_->mutex);
        // The player may have ended while the sound was read: it does not start after that.
        if (line_->closing) {
            lock.unlock();
            report->finished(PlaybackOutcome::Cut);
            return;
        }
        lock.unlock();
        const auto holdsUntil =
            std::chrono::steady_clock::now() + clip.duration() + wholeSoundGrace;
        std::jthread stream([clip = std::move(clip),
                             streamName = QFileInfo(request.path).fileName().toStdString(), report,
                             line = line_](const std::stop_token &stop) {
            report->finished(streamToServer(clip, streamName, stop, [&] { report->started(); }));
            line->wake();
        });

        lock.lock();
        const auto holds = [&] {
            return request.mode == PlayMode::Whole && std::chrono::steady_clock::now() < holdsUntil;
        };
        const auto givesWay = [&] {
            return line_->closing || (!line_->waiting.empty() && !holds());
        };
        while (!report->ended() && !givesWay()) {
            if (holds()) {
                line_->changed.wait_until(lock, holdsUntil);
            } else {
                line_->changed.wait(lock);
            }
        }
        if (report->ended()) {
            return;
        }
        stream.request_stop();
        if (!line_->changed.wait_for(lock, stopGrace, [&] { return report->ended(); })) {
            stream.detach();
            lock.unlock();
            report->finished(PlaybackOutcome::NoAnswer);
        }
    }

    std::shared_ptr<ListenerLink> listener_;
    std::shared_ptr<SoundLine> line_;
    PulseSoundPlayer::Loader load_;
};

// Starts the scheduler's thread with the first sound: a session that never plays one keeps
// neither its stack nor the memory arena it would get.
class PulseSoundPlayer::Scheduler {
  public:
    Scheduler(Listener listener, Loader load)
        : listener_(std::make_shared<ListenerLink>(std::move(listener))),
          line_(std::make_shared<SoundLine>()), load_(std::move(load)) {}

    // The scheduler ends within the grace of the sound that plays. One that does not is held by
    // the sound it reads, a file that never ends coming in: the player's end, and the program's,
    // does not wait for it. Its sounds are cut, and the thread is left to end on its own.
    ~Scheduler() {
        std::unique_lock lock(line_->mutex);
        line_->closing = true;
        line_->changed.notify_all();
        if (thread_.joinable()) {
            if (line_->changed.wait_for(lock, stopGrace + endGrace,
                                        [this] { return line_->schedulerEnded; })) {
                lock.unlock();
                thread_.join();
            } else {
                const std::shared_ptr<SoundReport> inHand = std::move(line_->inHand);
                const std::deque<Request> left = std::move(line_->waiting);
                lock.unlock();
                thread_.detach();
                if (inHand) {
                    inHand->finished(PlaybackOutcome::Cut);
                }
                for (const Request &request : left) {
                    SoundReport(request.path, listener_).finished(PlaybackOutcome::Cut);
                }
            }
        } else {
            lock.unlock();
        }
        listener_->disconnect();
    }
    Scheduler(const Scheduler &) = delete;
    Scheduler &operator=(const Scheduler &) = delete;

    void add(Request request) {
        {
            const std::scoped_lock lock(line_->mutex);
            line_->waiting.push_back(std::move(request));
            if (!thread_.joinable()) {
                thread_ = std::thread(
                    [taker = SoundTaker(listener_, line_, load_)]() mutable { taker.run(); });
            }
        }
        line_->changed.notify_all();
    }

  private:
    // Beyond the grace of a stopped stream, for the scheduler to tell the sounds in line.
    static constexpr std::chrono::milliseconds endGrace{500};

    std::shared_ptr<ListenerLink> listener_;
    std::shared_ptr<SoundLine> line_;
    Loader load_;
    std::thread thread_;
};

PulseSoundPlayer::PulseSoundPlayer(Listener listener, Loader load)
    : scheduler_(std::make_unique<Scheduler>(std::move(listener), std::move(load))) {}

PulseSoundPlayer::~PulseSoundPlayer() = default;

void PulseSoundPlayer::play(const QString &path, PlayMode mode) {
    scheduler_->add({path, mode});
}
