#pragma once
// Components whose clocks run in step sleep in the Update walk as one cohort: a pass at frame
// start moves the cohort's clock on, and the cohort is woken for the step that changes what its
// members do (a lifetime running out, another picture). This keeps the bookkeeping they share:
// the cohorts with their members, the free ones, the ones made this frame (where the frame's
// first steps look for company) and how many sleep. The member class keeps its clock (`Clock`,
// the fields every member of a cohort has in common) and decides which cohort matches; it
// holds its place in `int _cohort, _member` (-1 when awake) and befriends this class.
#include <cstddef>
#include <cstdint>
#include <vector>

template <class Member, class Clock> class Cohorts {
  public:
    struct Cohort : Clock {
        std::int64_t frame = -1; // made (or woken) in this frame
        // Woken this frame and kept for its members to sleep in again after their steps:
        // empty, but not free.
        bool reserved = false;
        std::vector<Member*> members;
    };

    std::size_t size() const { return _all.size(); }
    Cohort& operator[](std::size_t i) { return _all[i]; }
    std::size_t sleeping() const { return _sleeping; }

    // An engine reset destroyed every member (each left its cohort).
    void clear() {
        _all.clear();
        _free.clear();
        _sleeping = 0;
        _today.clear();
        _todayFrame = -1;
    }

    // The cohorts made in this frame, oldest first.
    const std::vector<int>& today(std::int64_t frame) {
        if (frame != _todayFrame) {
            _today.clear();
            _todayFrame = frame;
        }
        return _today;
    }

    // The cohort `same` takes: the one it woke from (`hint`, -1 for none) if that still fits,
    // else one of the last few made this frame (copies switched on together start together);
    // -1 when none does.
    template <class Same> int find(std::int64_t frame, int hint, Same&& same) {
        if (hint >= 0 && std::size_t(hint) < _all.size() && same(_all[std::size_t(hint)])) return hint;
        const std::vector<int>& fresh = today(frame);
        constexpr std::size_t kLookBack = 8;
        for (std::size_t k = 0; k < fresh.size() && k < kLookBack; ++k) {
            const int i = fresh[fresh.size() - 1 - k];
            if (same(_all[std::size_t(i)])) return i;
        }
        return -1;
    }

    // A cohort for this frame, a free one if there is one; its clock is the caller's to set.
    int make(std::int64_t frame) {
        today(frame);
        int found;
        if (!_free.empty()) {
            found = _free.back();
            _free.pop_back();
        } else {
            found = int(_all.size());
            _all.emplace_back();
        }
        Cohort& c = _all[std::size_t(found)];
        c.frame = frame;
        c.reserved = false;
        _today.push_back(found);
        return found;
    }

    // Puts `m` to sleep in cohort `i`.
    void join(int i, Member* m) {
        Cohort& c = _all[std::size_t(i)];
        c.reserved = false;
        m->_cohort = i;
        m->_member = int(c.members.size());
        c.members.push_back(m);
        ++_sleeping;
        m->sleepUpdate();
    }

    // Takes a sleeper out of its cohort and wakes it; the last member takes its place.
    void leave(Member* m) {
        std::vector<Member*>& members = _all[std::size_t(m->_cohort)].members;
        if (std::size_t(m->_member) + 1 < members.size()) {
            members[std::size_t(m->_member)] = members.back();
            members[std::size_t(m->_member)]->_member = m->_member;
        }
        members.pop_back();
        if (members.empty()) _free.push_back(m->_cohort);
        m->_cohort = m->_member = -1;
        --_sleeping;
        m->wakeUpdate();
    }

    // Wakes every member of cohort `i`, each handed what it needs first (`hand(member)`); the
    // cohort is left empty, neither free nor reserved.
    template <class Hand> void wakeAll(std::size_t i, Hand&& hand) {
        Cohort& c = _all[i];
        for (Member* m : c.members) {
            hand(m);
            m->_cohort = m->_member = -1;
            m->wakeUpdate();
        }
        _sleeping -= c.members.size();
        c.members.clear();
    }

    void release(std::size_t i) { _free.push_back(int(i)); }

  private:
    std::vector<Cohort> _all;
    std::vector<int> _free;
    std::size_t _sleeping = 0;
    std::vector<int> _today;
    std::int64_t _todayFrame = -1;
};
