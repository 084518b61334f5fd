#pragma once
// The rows of the data listing for the chosen lines of the store, into any
// listing output. The listing dialogue and the batch listing both write
// through it, so a listing file is the same whichever made it.

#include <functional>
#include <string>

#include "core/profile_store.h"
#include "platform/status.h"
#include "textout/listing_output.h"

namespace vel {

struct ListingWriteOutcome {
  bool completed = false;  // every chosen line was listed
  Status fetchFailure;     // reading a point from the store failed
  std::string lastName;    // the line listed last
};

/// Writes the heading and point rows of every line named `profile` (all
/// lines when it is empty). `stopRequested`, when given, is asked every
/// output.pollEvery() points; true stops the listing.
ListingWriteOutcome WriteListingLines(const ProfileStore& store, const std::string& profile,
                                      ListingOutput& output,
                                      const std::function<bool()>& stopRequested = {});

}  // namespace vel
