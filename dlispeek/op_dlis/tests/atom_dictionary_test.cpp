/*
 * Checks the atom dictionary's count and name, that its entries are distinct, and that ten atoms
 * sit at the positions their constants give.
 */
#include "dlispeek/op_dlis/atom_dictionary.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(AtomDictionary, HoldsDistinctNamesWithTheClassesWhereTheLayerReadsThem) {
  // This one is an ASSERT because the count bounds the reads of the names array below.
  ASSERT_EQ(odl_atom_dictionary_.count, 138);
  EXPECT_STREQ(odl_atom_dictionary_.name, "odl_atom_dictionary_");
  std::set<std::string> names(odl_atom_dictionary_.names,
                              odl_atom_dictionary_.names + odl_atom_dictionary_.count);
  // The set drops repeats, so a single duplicate would leave 137.
  EXPECT_EQ(names.size(), 138u);
  struct Case {
    int32_t position;
    const char* name;
  };
  for (const Case& c :
       {Case{odl_atoms::k372Auxiliary, "372-AUXILIARY"}, Case{odl_atoms::k372Basic, "372-BASIC"},
        Case{odl_atoms::k372Customer, "372-CUSTOMER"},
        Case{odl_atoms::k372Internal, "372-INTERNAL"},
        Case{odl_atoms::k372Producer, "372-PRODUCER"},
        Case{odl_atoms::k372Proprietary, "372-PROPRIETARY"}, Case{odl_atoms::kBasic, "BASIC"},
        Case{odl_atoms::kCustomer, "CUSTOMER"}, Case{odl_atoms::kInternal, "INTERNAL"},
        Case{odl_atoms::kProducer, "PRODUCER"}}) {
    EXPECT_STREQ(odl_atom_dictionary_.names[c.position], c.name) << c.position;
  }
}

}  // namespace
