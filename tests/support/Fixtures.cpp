/*
 * Reads a fixture through a string stream, so a test gets the whole file as one string.
 */
#include "support/Fixtures.h"
#include "BuildPaths.h"

#include <fstream>
#include <sstream>

namespace testsupport {

std::string ReadFixture(const std::string& relativePath) {
    std::ifstream in(std::string(TESSA_TEST_FIXTURES) + "/" + relativePath);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace testsupport
