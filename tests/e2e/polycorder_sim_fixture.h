#pragma once
// vel72krt against polycorder-sim over a real pseudo-terminal: the
// simulator serving a copy of the shipped sample files, and the program
// headless on the real clock with its keys from stdin.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/e2e/piped_child.h"
#include "tests/e2e/run_program.h"
#include "tests/support/temp_dir.h"

namespace vel::testing {

// polycorder-sim as a child serving a copy of the shipped sample files and
// any further `files` (name, contents).
class PolycorderSimulator {
 public:
  using NamedFiles = std::vector<std::pair<std::string, std::string>>;
  explicit PolycorderSimulator(const TempDir& dir, std::vector<std::string> extra = {},
                               const NamedFiles& files = {})
      : link_(dir.file("com1")), log_(dir.file("sim.log")) {
    std::filesystem::create_directory(dir.path() / "poly");
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(VEL_SOURCE_DIR) / "data/polycorder")) {
      std::filesystem::copy_file(entry.path(), dir.path() / "poly" / entry.path().filename());
    }
    for (const auto& [name, contents] : files) dir.write("poly/" + name, contents);
    std::vector<std::string> args{"--link", link_, "--folder", dir.file("poly")};
    args.insert(args.end(), extra.begin(), extra.end());
    child_ =
        std::make_unique<PipedChild>(BuiltProgram("polycorder-sim"), args, dir.str(), log_, true);
    ptyPath_ = child_->firstLine(10);
  }
  ~PolycorderSimulator() { child_->send("quit\n"); }

  const std::string& link() const { return link_; }
  bool ready() const { return !ptyPath_.empty(); }
  void command(const std::string& text) { child_->send(text + "\n"); }
  std::string log() const {
    std::ifstream in(log_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::string link_, log_, ptyPath_;
  std::unique_ptr<PipedChild> child_;
};

// vel72krt headless on the real clock with its keys from stdin.
class PolycorderProgram {
 public:
  PolycorderProgram(const TempDir& work, const TempDir& dumps, const PolycorderSimulator& sim)
      : dumps_(dumps) {
    child_ = std::make_unique<PipedChild>(
        BuiltProgram("vel72krt"),
        std::vector<std::string>{"--headless", "--clock", "real", "--com1", sim.link(), "--keys",
                                 "-", "--dump", dumps.str()},
        work.str(), dumps.file("vel72krt.out"));
  }
  void keys(const std::string& script) { child_->send(script + "\n"); }
  // Ends the key script and waits for the program's end.
  int end(double timeoutS) {
    child_->closeInput();
    return child_->wait(timeoutS);
  }
  // A snapshot taken when the program next reads keys, once it is there.
  std::string snap(const std::string& name, double timeoutS = 30) {
    keys("snap:" + name);
    for (double waited = 0; waited < timeoutS; waited += 0.05) {
      if (dumps_.exists(name + ".png")) return dumps_.read(name + ".txt");
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return "";
  }
  pid_t pid() const { return child_->pid(); }

 private:
  const TempDir& dumps_;
  std::unique_ptr<PipedChild> child_;
};

}  // namespace vel::testing
