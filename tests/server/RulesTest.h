#pragma once

#include "battle/engine/requests/StageEndRequests.h"
#include "engine/services/Clock.h"
#include "engine/services/Misses.h"
#include "net/requests/StageBeginRequests.h"
#include "server/areas/Assets.h"
#include "server/areas/Deeds.h"
#include "support/ServerLink.h"

#include <gmock/gmock.h>

/// The game's records and handlers against the server's rules, on a clock that stands at noon.
class RulesTest : public support::ServerLinkTest {
protected:
    using Code = server::ResultCode;
    static constexpr Code DONE{0};

    RulesTest() { clock.setDate(engine::Clock::fromLocal({.tm_hour = 12, .tm_mday = 10, .tm_year = 126})); }

    void TearDown() override
    {
        for (const engine::Miss& miss : engine::Misses::all())
            ADD_FAILURE() << miss.kind << ' ' << miss.name;
    }

    void logIn(const std::string& fixture, const std::string& device = DEVICE)
    {
        signIn(fixture, device);
        reload();
    }

    void reload() { ASSERT_EQ(send("getAllUserData"), 0); }

    Code ask(const std::string& command, const PostPairs& pairs = {}) { return Code{send(command, pairs)}; }
    int32_t held(const std::string& name) { return std::stoi(serverValue(name)); }

    void onServer(const std::function<void(server::Context&)>& work) { server->withAccount(context->getUUID(), work); }
    void give(server::assets::Asset asset)
    {
        onServer([&](server::Context& c) { server::assets::grant(c, asset); });
    }
    /// How often the account has done that, as the missions and the bingo count it.
    int32_t deedsDone(server::Deed deed, int32_t subject = 0)
    {
        int32_t times = 0;
        onServer([&](server::Context& c) { times = server::deeds::count(c, deed, 0, subject); });
        return times;
    }

    template <class T>
    T answered(std::string_view key)
    {
        return json::Document(lastBody).root().get<T>(key);
    }

    Code begin(int32_t stageId)
    {
        entry.m_stage_id = stageId;
        entry.team_no = 1;
        return Code{send(entry)};
    }

    Code end(bool isCleared = true)
    {
        report.m_stage_id = entry.m_stage_id;
        report.result = isCleared;
        return Code{send(report)};
    }

    void clear(int32_t stageId)
    {
        ASSERT_EQ(begin(stageId), DONE);
        ASSERT_EQ(end(), DONE);
    }

    engine::ManualClock clock{0};
    PostDataKVS_beginStage entry;
    PostDataKVS_endStage report;
};
