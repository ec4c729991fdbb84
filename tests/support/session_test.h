// The base of the fixtures that run win16: a host of the tests (the headless
// host on its virtual clock, or the fake host where nothing is drawn or
// timed) and a session over it, made before the fixture's own members and
// ended after them.
#pragma once

#include <gtest/gtest.h>

#include "host/headless/headless_host.h"
#include "support/fake_host.h"
#include "win16/session.h"

namespace test_support {

template <class Host, class Test = ::testing::Test>
class SessionTest : public Test {
protected:
    template <class... HostArguments>
    explicit SessionTest(HostArguments... hostArguments) : host(hostArguments...), session(host)
    {
    }

    Host host;
    win16::Session session;
};

using HeadlessSessionTest = SessionTest<host::HeadlessHost>;
using FakeSessionTest = SessionTest<FakeHost>;

}  // namespace test_support
