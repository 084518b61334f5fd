#pragma once
// "list": the data listing of the entered lines as an ASCII file, the same
// bytes as the listing menu's "(C)reate ASCII file".

#include <string>

#include "cli/batch_session.h"

namespace vel::cli {

struct ListRequest {
  std::string input;
  std::string line;  // "" = all lines
  char mode = 'V';
  char orientation = '1';
  std::string output = "-";
  bool force = false;
};

MaybeFailure RunList(BatchSession& session, const ListRequest& request);

}  // namespace vel::cli
