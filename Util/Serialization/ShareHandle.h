#pragma once
// The intrusive reference count that archives and type-erased holders share,
// and the owning handle over it.

#include <utility>

// An intrusive reference count; not atomic, everything runs on one thread.
class ShareHandleBase {
public:
    ShareHandleBase() = default;
    ShareHandleBase(const ShareHandleBase&) : references_(0) {}
    ShareHandleBase& operator=(const ShareHandleBase&) { return *this; }
    virtual ~ShareHandleBase() = default;

    void addReference() { ++references_; }
    // Returns true when the last reference went.
    bool releaseReference() { return --references_ == 0; }
    int references() const { return references_; }

private:
    int references_ = 0;
};

// The owning pointer over a ShareHandleBase: the last handle deletes the object.
template <class T>
class ShareHandle {
public:
    ShareHandle() = default;
    ShareHandle(T* object) : object_(object) { acquire(); }
    ShareHandle(const ShareHandle& other) : object_(other.object_) { acquire(); }
    template <class U>
    ShareHandle(const ShareHandle<U>& other) : object_(other.get()) { acquire(); }
    ShareHandle(ShareHandle&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~ShareHandle() { release(); }

    ShareHandle& operator=(ShareHandle other) noexcept
    {
        std::swap(object_, other.object_);
        return *this;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    void acquire()
    {
        if (object_)
            object_->addReference();
    }
    void release()
    {
        if (object_ && object_->releaseReference())
            delete object_;
        object_ = nullptr;
    }

    T* object_ = nullptr;
};
