#pragma once

#include <functional>
#include <memory>
#include <utility>

// A window made at its first use, so that one the user may never open costs nothing at start-up.
template <class Window> class OnDemand {
  public:
    using Make = std::function<std::unique_ptr<Window>()>;

    OnDemand() = default;
    explicit OnDemand(Make make) : make_(std::move(make)) {}

    bool made() const { return window_ != nullptr; }
    Window &operator*() { return get(); }
    Window *operator->() { return &get(); }

  private:
    Window &get() {
        if (!window_) {
            window_ = make_();
        }
        return *window_;
    }

    Make make_;
    std::unique_ptr<Window> window_;
};
