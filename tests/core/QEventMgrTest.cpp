#include "core/QEventMgr.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

using QCore::QEventCallback0;
using QCore::QEventCallback1;
using QCore::QEventMgr;

namespace {

// A listener that writes what it hears into a shared log: "<name>0" for callbacks without data,
// "<name>1:<data>" for callbacks with data ("-" for empty data).
struct Listener {
    std::string name;
    std::vector<std::string>* log;

    void OnEvent() { log->push_back(name + "0"); }
    void OnOther() { log->push_back(name + "0b"); }
    void OnData(const std::any& d) {
        log->push_back(name + "1:" + (d.has_value() ? std::any_cast<std::string>(d) : "-"));
    }
    QEventCallback0 Cb0() { return QEventCallback0::Bind(this, &Listener::OnEvent); }
    QEventCallback0 Other() { return QEventCallback0::Bind(this, &Listener::OnOther); }
    QEventCallback1 Cb1() { return QEventCallback1::Bind(this, &Listener::OnData); }
};

class QEventMgrTest : public ::testing::Test {
  protected:
    QEventMgr& mgr = QEventMgr::I();
    std::vector<std::string> log;
    Listener a{"a", &log}, b{"b", &log}, c{"c", &log};

    void TearDown() override {
        for (Listener* l : {&a, &b, &c}) mgr.removeEvent(l);
    }
    // A name no other test uses (the manager is process-wide).
    std::string Name(const std::string& suffix) const {
        return std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "." +
               suffix;
    }
};

TEST_F(QEventMgrTest, TargetsInFirstRegistrationOrderAndCallbacksWithoutDataFirst) {
    const std::string ev = Name("ev");
    mgr.addEvent(ev, &b, b.Cb1());
    mgr.addEvent(ev, &a, a.Cb0());
    mgr.addEvent(ev, &b, b.Cb0());  // same target: joins b's bridge, still ahead of a
    mgr.dispatchEvent(ev, std::string("x"));
    mgr.dispatchEvent(ev);
    mgr.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"b0", "b1:x", "a0", "b0", "b1:-", "a0"}));

    // Removed and registered again: the target comes last.
    log.clear();
    mgr.removeAllEvent(&b);
    mgr.addEvent(ev, &b, b.Cb0());
    mgr.dispatchEvent(ev);
    mgr.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0"}));
}

TEST_F(QEventMgrTest, SameCallbackRegisteredAgainRunsOnceAndMovesToTheEnd) {
    const std::string ev = Name("ev");
    mgr.addEvent(ev, &a, a.Cb0());
    mgr.addEvent(ev, &a, a.Other());
    mgr.addEvent(ev, &a, a.Cb0());
    mgr.addEvent(ev, &a, a.Cb1());
    mgr.addEvent(ev, &a, a.Cb1());
    mgr.dispatchEvent(ev, std::string("d"));
    mgr.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"a0b", "a0", "a1:d"}));

    // Same member function on another object is another callback.
    log.clear();
    mgr.addEvent(ev, &a, b.Cb0());
    mgr.dispatchEvent(ev);
    mgr.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"a0b", "a0", "b0", "a1:-"}));
}

TEST_F(QEventMgrTest, QueuedUntilUpdateInPostingOrderAndUnheardNamesDiscarded) {
    const std::string one = Name("one"), two = Name("two"), nobody = Name("nobody");
    mgr.addEvent(one, &a, a.Cb1());
    mgr.addEvent(two, &b, b.Cb1());
    mgr.dispatchEvent(two, std::string("1"));
    mgr.dispatchEvent(nobody, std::string("lost"));
    mgr.dispatchEvent(one, std::string("2"));
    mgr.dispatchEvent(two, std::any());  // posted with empty data: still an event with data
    EXPECT_TRUE(log.empty());
    mgr.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"b1:1", "a1:2", "b1:-"}));
    log.clear();
    mgr.Update();
    EXPECT_TRUE(log.empty());
}

TEST_F(QEventMgrTest, ListenersAreLookedUpAtDelivery) {
    const std::string ev = Name("ev");
    mgr.addEvent(ev, &a, a.Cb0());
    mgr.addEvent(ev, &b, b.Cb0());
    mgr.dispatchEvent(ev);
    mgr.addEvent(ev, &c, c.Cb0());  // after posting, before delivery: hears it
    mgr.removeEvent(&b);            // removed in that interval: does not
    mgr.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "c0"}));
}

TEST_F(QEventMgrTest, EventPostedByAListenerArrivesInTheNextUpdate) {
    const std::string ev = Name("ev"), echo = Name("echo");
    mgr.addEvent(ev, &a, QEventCallback0({&a, "post"}, [&] {
                     log.push_back("a");
                     mgr.dispatchEvent(echo);
                 }));
    mgr.addEvent(echo, &b, b.Cb0());
    mgr.dispatchEvent(ev);
    mgr.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    mgr.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b0"}));
}

TEST_F(QEventMgrTest, RegistrationsChangedDuringDelivery) {
    const std::string ev = Name("ev");
    // a drops b (later in the list) and adds c; b must not run, c not for this event.
    mgr.addEvent(ev, &a, QEventCallback0({&a, "edit"}, [&] {
                     log.push_back("a");
                     mgr.removeEvent(&b);
                     mgr.addEvent(ev, &c, c.Cb0());
                 }));
    mgr.addEvent(ev, &b, b.Cb0());
    mgr.dispatchEvent(ev);
    mgr.dispatchEvent(ev);
    mgr.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "c0"}));
}

TEST_F(QEventMgrTest, TargetRemovingItselfMidBridgeStopsItsRemainingCallbacks) {
    const std::string ev = Name("ev");
    mgr.addEvent(ev, &a, QEventCallback0({&a, "hide"}, [&] {
                     log.push_back("hide");
                     mgr.removeEvent(&a);
                     mgr.addEvent(ev, &a, a.Cb0());  // back again, as a new registration
                 }));
    mgr.addEvent(ev, &a, a.Cb1());
    mgr.addEvent(ev, &b, b.Cb0());
    mgr.dispatchEvent(ev);
    mgr.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"hide", "b0"}));
    log.clear();
    mgr.dispatchEvent(ev);
    mgr.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"b0", "a0"}));
}

TEST_F(QEventMgrTest, BadRegistrationsThrowAndRegisterNothing) {
    const std::string ev = Name("ev");
    const auto message = [](auto&& f) {
        try {
            f();
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::string("no exception");
    };
    EXPECT_EQ(message([&] { mgr.addEvent("", &a, a.Cb0()); }), "event type can not be null");
    EXPECT_EQ(message([&] { mgr.addEvent("", nullptr, a.Cb1()); }), "event type can not be null");
    EXPECT_EQ(message([&] { mgr.addEvent(ev, nullptr, a.Cb0()); }), "event target can not be null");
    EXPECT_EQ(message([&] { mgr.addEvent(ev, nullptr, a.Cb1()); }), "event target can not be null");
    mgr.addEvent(ev, &b, b.Cb0());
    mgr.removeEvent(nullptr);
    mgr.removeAllEvent(&c);  // never registered
    mgr.dispatchEvent(ev);
    mgr.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"b0"}));
}

TEST_F(QEventMgrTest, ThrowingListenerEndsDeliveryAndTheRestWaitsForANewEvent) {
    const std::string bad = Name("bad"), good = Name("good"), later = Name("later");
    mgr.addEvent(bad, &a, QEventCallback0({&a, "throw"}, [] { throw std::logic_error("boom"); }));
    mgr.addEvent(good, &b, b.Cb1());
    mgr.addEvent(later, &c, c.Cb0());
    mgr.dispatchEvent(bad);
    mgr.dispatchEvent(good, std::string("1"));
    EXPECT_THROW(mgr.Update(), std::logic_error);
    EXPECT_TRUE(log.empty());
    mgr.Update();  // nothing new: the waiting event stays queued
    EXPECT_TRUE(log.empty());
    mgr.dispatchEvent(later);
    mgr.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"b1:1", "c0"}));
}

// The map of names only grows, so a fresh process is needed to see it empty.
TEST(QEventMgrFreshTest, EventPostedBeforeAnyRegistrationIsLost) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            int heard = 0;
            int target = 0;
            const QEventCallback0 count({&target, "count"}, [&] { ++heard; });
            QEventMgr& mgr = QEventMgr::I();
            mgr.dispatchEvent("Fresh.ev");  // no name registered yet: dropped
            mgr.addEvent("Fresh.ev", &target, count);
            mgr.Update();
            const int early = heard;
            // Emptied lists stay, so the map is no longer empty: this one is queued and
            // reaches a listener that registers before the Update.
            mgr.removeEvent(&target);
            mgr.dispatchEvent("Fresh.late");
            mgr.addEvent("Fresh.late", &target, count);
            mgr.Update();
            std::exit(early == 0 && heard == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
