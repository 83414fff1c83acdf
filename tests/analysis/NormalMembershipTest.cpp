// Normal-distribution membership of a position in its sign and the neighbouring sign.
// Expected values by hand: 100·exp(-(d/9)²/2).

#include <gtest/gtest.h>

#include "analysis/NormalMembership.h"

namespace morvelt {
namespace {

struct MembershipCase {
  double lon;
  const char* text;
};

class Membership : public ::testing::TestWithParam<MembershipCase> {};

TEST_P(Membership, NamesOwnSignAndNeighbourOnItsSide) {
  EXPECT_EQ(membershipText(normalMembership(GetParam().lon, 9.0)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Kestrane, Membership,
    ::testing::Values(
        // First half of Aries: towards Piscis, its centre 30° back without wrapping (d = 20).
        MembershipCase{5.0, "53.94% Ari+ : 8.47% Pis-"},
        // Second half of Piscis: towards Aries 30° on (d = 20).
        MembershipCase{355.0, "53.94% Pis- : 8.47% Ari+"},
        MembershipCase{15.0, "100.00% Ari : 100.00% Ari"},
        MembershipCase{84.5393178, "57.02% Gém- : 7.55% Cán+"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(MembershipNumbers, FollowTheCurve) {
  const TNormalMembership m = normalMembership(5.0, 9.0);
  EXPECT_EQ(m.sign, 0);
  EXPECT_EQ(m.neighbour, 11);
  EXPECT_NEAR(m.own, 53.9408, 1e-3);
  EXPECT_NEAR(m.neighbourValue, 8.4658, 1e-3);
  EXPECT_EQ(membershipText(m, ','), "53,94% Ari+ : 8,47% Pis-");
}

}  // namespace
}  // namespace morvelt
