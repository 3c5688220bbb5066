#pragma once
#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/EventTrace.h"

namespace hb {

// A multicast slot. Handlers are (target, member function) pairs or plain functions, called in
// subscription order. A raise walks a snapshot of the list taken when it starts, so handlers that
// subscribe or unsubscribe during it change only later raises; the snapshot is shared, not copied,
// so a raise allocates nothing.
template <class... Args>
class Event {
public:
    explicit Event(const char* name = "") : name_(name) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { Release(list_); }

    template <class T, class... MArgs>
    void Subscribe(T* target, void (T::*method)(MArgs...)) {
        Add(MakeMember(target, method));
    }
    void Subscribe(void (*function)(Args...)) { Add(MakeFree(function)); }

    // Removes the last entry equal to the handler; unknown handlers leave the list unchanged.
    template <class T, class... MArgs>
    void Unsubscribe(T* target, void (T::*method)(MArgs...)) {
        Remove(MakeMember(target, method));
    }
    void Unsubscribe(void (*function)(Args...)) { Remove(MakeFree(function)); }

    bool Empty() const { return list_ == nullptr; }
    std::size_t Count() const { return list_ ? list_->handlers.size() : 0; }
    const char* Name() const { return name_; }

    void Raise(const std::decay_t<Args>&... args) {
        if (EventTrace::Active()) EventTrace::Record(name_, args...);
        if (!list_) return;
        Snapshot snapshot(list_);
        for (const Handler& h : snapshot.list->handlers) h.thunk(h, args...);
    }

    // Back to the program-start state: no handlers.
    void Clear() {
        Release(list_);
        list_ = nullptr;
    }

private:
    struct Handler;
    using Thunk = void (*)(const Handler&, const std::decay_t<Args>&...);
    static constexpr std::size_t MethodBytes = 2 * sizeof(void*);

    struct Handler {
        void* target = nullptr;
        alignas(void*) unsigned char method[MethodBytes] = {};
        Thunk thunk = nullptr;
        bool operator==(const Handler& o) const {
            return target == o.target && thunk == o.thunk && std::memcmp(method, o.method, MethodBytes) == 0;
        }
    };

    struct List {
        int refs = 1;
        std::vector<Handler> handlers;
    };

    struct Snapshot {
        explicit Snapshot(List* l) : list(l) { ++list->refs; }
        ~Snapshot() { Release(list); }
        Snapshot(const Snapshot&) = delete;
        Snapshot& operator=(const Snapshot&) = delete;
        List* list;
    };

    static void Release(List* l) {
        if (l && --l->refs == 0) delete l;
    }

    template <class T, class M>
    static Handler MakeMember(T* target, M method) {
        static_assert(sizeof(M) <= MethodBytes, "member function pointer too large");
        Handler h;
        h.target = target;
        std::memcpy(h.method, &method, sizeof(M));
        h.thunk = [](const Handler& self, const std::decay_t<Args>&... a) {
            M m;
            std::memcpy(&m, self.method, sizeof(M));
            (static_cast<T*>(self.target)->*m)(a...);
        };
        return h;
    }

    static Handler MakeFree(void (*function)(Args...)) {
        using F = void (*)(Args...);
        Handler h;
        std::memcpy(h.method, &function, sizeof(F));
        h.thunk = [](const Handler& self, const std::decay_t<Args>&... a) {
            F f;
            std::memcpy(&f, self.method, sizeof(F));
            f(a...);
        };
        return h;
    }

    // Copy-on-write: a list some raise still walks is never changed in place.
    List* Writable() {
        if (!list_) {
            list_ = new List();
        } else if (list_->refs > 1) {
            List* copy = new List();
            copy->handlers = list_->handlers;
            Release(list_);
            list_ = copy;
        }
        return list_;
    }

    void Add(const Handler& h) { Writable()->handlers.push_back(h); }

    void Remove(const Handler& h) {
        if (!list_) return;
        auto& hs = list_->handlers;
        for (std::size_t i = hs.size(); i-- > 0;) {
            if (hs[i] == h) {
                if (hs.size() == 1) {
                    Clear();
                    return;
                }
                Writable()->handlers.erase(list_->handlers.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    const char* name_;
    List* list_ = nullptr;
};

}  // namespace hb
