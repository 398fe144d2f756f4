#include "ui/pemo/nodes/Handler.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Voice {
    Pemo::Registered<Voice> handle{this};
};

TEST(HandlerTest, AnIdFindsItsObjectOnlyWhileItLives)
{
    auto first = std::make_unique<Voice>();
    auto second = std::make_unique<Voice>();
    const auto firstId = first->handle.id();
    const auto secondId = second->handle.id();

    EXPECT_NE(firstId, secondId);
    EXPECT_EQ(Pemo::Handler<Voice>::find(firstId), first.get());
    EXPECT_EQ(Pemo::Handler<Voice>::find(secondId), second.get());

    first.reset();
    EXPECT_EQ(Pemo::Handler<Voice>::find(firstId), nullptr);
    EXPECT_EQ(Pemo::Handler<Voice>::find(secondId), second.get());

    // A new object never takes the id of one that is gone, so a late callback cannot reach it.
    auto third = std::make_unique<Voice>();
    EXPECT_NE(third->handle.id(), firstId);
    EXPECT_EQ(Pemo::Handler<Voice>::find(firstId), nullptr);
}

}  // namespace
