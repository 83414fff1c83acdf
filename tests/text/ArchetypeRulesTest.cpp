// Who may save texts, what the status line says, and how an edited text is stored.

#include <gtest/gtest.h>

#include "text/ArchetypeRules.h"

namespace morvelt {
namespace {

// Builds a header with only the fields these tests vary; every other field keeps its default.
TInfoPlantillaArq header(int clase, int canEdit, std::string owner, int canCopy = 1,
                         int forceInfo = 0) {
  TInfoPlantillaArq h;
  h.Clase = clase;
  h.CanEdit = canEdit;
  h.Owner = std::move(owner);
  h.CanCopy = canCopy;
  h.ForceInfo = forceInfo;
  return h;
}

// One row of the permission table; what labels the row in failure messages.
struct PermissionCase {
  const char* what;
  int clase;
  int canEdit;
  const char* owner;
  const char* user;
  bool allowed;
};

class Permission : public ::testing::TestWithParam<PermissionCase> {};

TEST_P(Permission, FollowsClassEditFlagAndOwner) {
  const PermissionCase& c = GetParam();
  const auto h = header(c.clase, c.canEdit, c.owner);
  // archetypeEditAllowed and archetypeSaveEnabled give the same answer whenever the editor holds
  // text.
  EXPECT_EQ(archetypeEditAllowed(h, c.user), c.allowed) << c.what;
  EXPECT_EQ(archetypeSaveEnabled(h, c.user, "texto"), c.allowed) << c.what;
  // An empty editor never enables saving, even for a user who may edit.
  EXPECT_FALSE(archetypeSaveEnabled(h, c.user, "")) << c.what << ": empty editor";
}

// The cases show these rules. Class 0 ignores CanEdit and admits only the owner. The owner match
// ignores letter case and surrounding blanks. In class 1 with CanEdit set, anyone may edit;
// without it, only a user named among owners separated by commas or semicolons. A name must match
// whole, not as a prefix, and an empty owner never matches an empty user.
INSTANTIATE_TEST_SUITE_P(
    Archetype, Permission,
    ::testing::Values(
        PermissionCase{"master, even with CanEdit", 0, 1, "", "ana", false},
        PermissionCase{"master, owner", 0, 0, "ana", "ana", true},
        PermissionCase{"master, owner in other case and blanks", 0, 0, " Ana ", "ANA", true},
        PermissionCase{"master, other user", 0, 0, "ana", "luis", false},
        PermissionCase{"class 1 editable", 1, 1, "", "luis", true},
        PermissionCase{"class 1 not editable, other user", 1, 0, "ana", "luis", false},
        PermissionCase{"class 1 not editable, owner among several", 1, 0, "eva, ana; kim", "ana",
                       true},
        PermissionCase{"class 1 not editable, no owner, no user", 1, 0, "", "", false},
        PermissionCase{"owner only a prefix of the user", 1, 0, "an", "ana", false}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(ArchetypeUser, SettingNameWinsOverLoginName) {
  // A name from the setting is trimmed and used in place of the login name.
  EXPECT_EQ(currentArchetypeUser("  María López "), "María López");
  EXPECT_EQ(currentArchetypeUser(""), loginName());
  // An empty or blank setting falls back to loginName().
  EXPECT_EQ(currentArchetypeUser("   "), loginName());
}

TEST(ArchetypeStatus, MasterFileTellsItMayOnlyBeCopied) {
  // Class 0 gives a fixed status line, even though this header has CanEdit set to 1.
  EXPECT_EQ(archetypeStatusText(header(0, 1, "")),
            "Plantilla maestra. No se permite EDITAR. Solo COPIAR.");
}

TEST(ArchetypeStatus, ClassOneNamesCopyEditAndInfo) {
  // In class 1 the first line reports CanCopy and CanEdit, and the line after the break reports
  // ForceInfo: SIEMPRE when it is 1, OPCIONAL when it is 0.
  EXPECT_EQ(archetypeStatusText(header(1, 1, "", 1, 1)),
            "Se permite COPIAR. Se permite EDITAR.\nINFO Plantilla SIEMPRE visible.");
  EXPECT_EQ(archetypeStatusText(header(1, 0, "", 0, 0)),
            "NO se permite COPIAR. NO se permite EDITAR.\nINFO Plantilla OPCIONAL mostrar.");
}

struct CleanCase {
  const char* typed;
  const char* stored;
};

class Cleaning : public ::testing::TestWithParam<CleanCase> {};

// Blanks and tabs are cut from both ends and inner spacing is kept. Every carriage return is
// dropped, but line breaks stay, even trailing ones.
TEST_P(Cleaning, CutsBlanksAndCarriageReturns) {
  EXPECT_EQ(cleanArchetypeText(GetParam().typed), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(
    Archetype, Cleaning,
    ::testing::Values(CleanCase{"  Texto \r\n", "Texto\n"},  // two leading, one trailing, a break
                      CleanCase{"  Texto \n", "Texto\n"}, CleanCase{"Uno\r\nDos", "Uno\nDos"},
                      CleanCase{"\t Uno  dos \t", "Uno  dos"},
                      CleanCase{"Sin cambios.", "Sin cambios."}, CleanCase{"   ", ""},
                      CleanCase{"Fin\r\n\r\n", "Fin\n\n"}));

}  // namespace
}  // namespace morvelt
