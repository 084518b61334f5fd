#pragma once
// Naming the cases of parameterised tests, so a failure names its case (the
// adapter it ran on, say) rather than a number. A case struct also gives
// itself a PrintTo that prints its label, or the test list dumps its bytes.

#include <gtest/gtest.h>

#include <string>

namespace vel::testing {

/// Names each case of a parameterised suite by its `label` (letters,
/// digits and underscores, unique in the suite).
struct ByLabel {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.label;
  }
};

}  // namespace vel::testing
