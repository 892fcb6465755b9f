// intro-record: the recorder on its own, `intro --record` without the
// other hosts.
#include <iostream>
#include <string>
#include <vector>

#include "hosts/record/record_command.h"

int main(int argc, char** argv) {
  return hosts::RunRecordCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
