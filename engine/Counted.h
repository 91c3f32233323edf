#pragma once

#include <cassert>
#include <cstddef>
#include <utility>

namespace engine {

// Base of everything the scene graph shares: an intrusive reference count. The last Ptr to let go
// destroys the object. Counts are touched only on the engine's main thread.
class Counted {
public:
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;

    void retain() const noexcept { ++references_; }
    void release() const noexcept {
        assert(references_ > 0 && "Counted::release: released more often than retained");
        if (--references_ == 0) {
            delete this;
        }
    }

protected:
    Counted() = default;
    virtual ~Counted() = default;

private:
    mutable int references_ = 0;
};

// An owning pointer to a Counted object.
template <class T>
class Ptr {
public:
    Ptr() = default;
    Ptr(std::nullptr_t) {}
    // Takes a share of `object` (which may be brand new, with a count of 0).
    explicit Ptr(T* object) : object_(object) { grab(); }
    Ptr(const Ptr& other) : object_(other.object_) { grab(); }
    Ptr(Ptr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <class U>
    Ptr(const Ptr<U>& other) : object_(other.get()) {
        grab();
    }
    ~Ptr() { drop(); }

    Ptr& operator=(Ptr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    T* get() const noexcept { return object_; }
    T* operator->() const noexcept { return object_; }
    T& operator*() const noexcept { return *object_; }
    explicit operator bool() const noexcept { return object_ != nullptr; }
    void reset() noexcept {
        drop();
        object_ = nullptr;
    }

    friend bool operator==(const Ptr& a, const Ptr& b) { return a.object_ == b.object_; }

private:
    void grab() const noexcept {
        if (object_ != nullptr) {
            object_->retain();
        }
    }
    void drop() const noexcept {
        if (object_ != nullptr) {
            object_->release();
        }
    }

    T* object_ = nullptr;
};

}  // namespace engine
